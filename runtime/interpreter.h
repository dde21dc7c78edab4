#pragma once

#include "runtime/ctx.h"

// The development interpreter: runs guest SH-4 code one instruction at a time on the same context
// and memory as the translated code, handing calls to translated functions where allowed, and
// keeping the cycle counter and interrupt polls going.
namespace orvex::devinterp {

struct Options {
    bool call_translated = false;  // hand calls and jumps to any translated function
    u32 translated_lo = 0;         // otherwise only targets in [lo, hi)
    u32 translated_hi = 0;
    bool follow_nonlocal = false;  // catch a handed-over function's non-local return and go on
    u64 max_instructions = 0;      // 0: no limit
};

// Accumulated across the calls that share a record.
struct Stats {
    u64 runs = 0;
    u64 instructions = 0;      // fetched, delay slots included
    u64 translated_calls = 0;  // hand-offs to translated functions
};

// Results of run.
inline constexpr int kReachedStop = 0;
inline constexpr int kExceptionFrameEnded = 1;
inline constexpr int kInstructionLimit = 2;

// Interprets from ctx.pc until control reaches stop_pc by a branch, a return or a hand-off (0;
// ctx.pc still holds that branch's address), an interpreted RTE ends the running exception frame
// (1), or the instruction limit is reached (2; ctx.pc is the next instruction). Errors are thrown
// with the context as it was at the failing instruction.
int run(sh4::Ctx& ctx, Memory& mem, u32 stop_pc, const Options& options, Stats* stats = nullptr);

}  // namespace orvex::devinterp
