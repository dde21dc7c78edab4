#pragma once

// A guest thread switch at one poll, for tests of resume points: the run is stopped at the n-th
// poll at `pc` as the runtime's unwind to run_guest would stop it (registers and guest memory as
// they are there), then the function is resumed at `pc` through its resume entry.

#include "runtime/guest_calls.h"
#include "tests/gen/kit/hooks_double.h"

namespace orvex::gen::test {

struct SwitchedAway {};

// Runs `entry` until the `nth` poll at `pc`, then `resume` from `pc`; false when the run ended
// without reaching that poll (it then ran to its end once).
inline bool run_switched_at(HooksDouble& hooks, sh4::Ctx& ctx, Memory& mem, sh4::GuestFn entry,
                            sh4::ResumeFn resume, u32 pc, u32 nth = 1) {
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
    if (switched) resume(ctx, mem, pc);
    return switched;
}

}  // namespace orvex::gen::test
