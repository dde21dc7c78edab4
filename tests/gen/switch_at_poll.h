#pragma once

// A guest thread switch at one poll, for tests of resume points: the run is stopped at the n-th
// poll at `pc` as the runtime's unwind to run_guest would stop it (registers and guest memory as
// they are there), then the function that polled is resumed at `pc` and, as each returns, its
// callers at their return addresses, as run_guest resumes a switched-in thread.

#include <initializer_list>

#include "runtime/guest_calls.h"
#include "tests/gen/kit/hooks_double.h"

namespace orvex::gen::test {

struct SwitchedAway {};

// Runs `entry` until the `nth` poll at `pc`, then the resume entries of `chain` (the function
// that polled first, `entry`'s own last); false when the run ended without reaching that poll
// (it then ran to its end once).
inline bool run_switched_at(HooksDouble& hooks, sh4::Ctx& ctx, Memory& mem, sh4::GuestFn entry,
                            std::initializer_list<sh4::ResumeFn> chain, u32 pc, u32 nth = 1) {
    u32 seen = 0;
    hooks.poll_every_check = true;
    ctx.deadline = 0;
    hooks.on_poll_at(pc, [&](sh4::Ctx&, Memory&) {
        if (++seen == nth) throw SwitchedAway{};
    });
    bool switched = false;
    try {
        entry(ctx, mem);
    } catch (const SwitchedAway&) {
        switched = true;
    }
    hooks.on_poll_at(pc, [](sh4::Ctx&, Memory&) {});
    if (!switched) return false;
    u32 at = pc;
    for (sh4::ResumeFn resume : chain) {
        resume(ctx, mem, at);
        at = ctx.pr;  // the return address into the caller
    }
    return true;
}

inline bool run_switched_at(HooksDouble& hooks, sh4::Ctx& ctx, Memory& mem, sh4::GuestFn entry,
                            sh4::ResumeFn resume, u32 pc, u32 nth = 1) {
    return run_switched_at(hooks, ctx, mem, entry, {resume}, pc, nth);
}

}  // namespace orvex::gen::test
