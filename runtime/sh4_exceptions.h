#pragma once

#include "runtime/ctx.h"

// The runtime operations through which translated code and the interpreter reach the machine for
// polls, traps, exception returns and instructions they cannot perform. Each forwards to the
// installed hooks (runtime/hooks.h) and has a bare behaviour of its own without them.
namespace orvex::sh4 {

// The deadline has passed: the hooks' on_poll; without hooks nothing is ever due again.
void deliver_irq(Ctx& ctx, Memory& mem);
// TRAPA #imm with the handler run to completion; throws std::runtime_error without hooks.
void trapa(Ctx& ctx, Memory& mem, u32 imm);
// RTE. True: return to the native caller (an exception frame ended, or the RTE returns from the
// innermost guarded call); false: make a non-local return to ctx.pc.
bool rte(Ctx& ctx, Memory& mem);
// An instruction that cannot be performed: sets ctx.pc and throws std::runtime_error.
[[noreturn]] void unimplemented(Ctx& ctx, u32 opcode, u32 pc);

// The register effects of RTE: SR from SSR (bank swap, poll on a BL or IMASK change), pc from SPC.
void rte_registers(Ctx& ctx);

}  // namespace orvex::sh4
