#pragma once

#include <functional>

#include "runtime/ctx.h"

// The process-wide guest call hooks that the developer traces layer on each run. Every layer
// first calls the hook it replaced, then its own body. A new run peels off the previous run's
// layers, and a layer that someone else has wrapped goes quiet, so no layer ever reaches a
// machine of an earlier run.
namespace tavun::hooks {

using CallHook = std::function<void(orvex::sh4::Ctx&, orvex::Memory&, orvex::u32 target)>;
using ReturnHook = std::function<void(orvex::sh4::Ctx&, orvex::Memory&, orvex::u32 target,
                                      orvex::u32 call_pc, orvex::u32 return_address)>;

// Start of a run: performs what is left of the previous run's withdrawals, then silences and
// removes every layer of earlier runs.
void begin_run();
// Registers a step that puts back what a tool of this run replaced (an observer, a process-wide
// object); end_run performs them, latest first, so each slot gets back its earlier occupant.
void on_withdraw(std::function<void()> undo);
// End of a run: performs the run's withdrawals. Safe to call more than once.
void end_run();
// Layers a body over orvex::sh4::guest_call_hook / guest_call_return_hook for this run.
void chain_call(CallHook body);
void chain_return(ReturnHook body);
// Layers of the current run on each hook (for tests and diagnostics).
int call_layers();
int return_layers();

}  // namespace tavun::hooks
