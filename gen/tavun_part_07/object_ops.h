#pragma once

// The frame every object-script operation keeps its arguments in, and the forms most of them
// share: the reserved operations, and the conditional signal to the operation's own object.
// An operation (r4 its operands, r5 the StageObjectRecord, r6 the TaskRecord) lowers r15 by its
// frame (pr pushed first when it calls) and stores r4 at +8, r5 at +4 and r6 at +0; the words
// above +12 hold what it keeps across its calls. Its result: operand words in bits 0-3, what
// the interpreter does next in bits 4-7.

#include "gen/guest.h"
#include "gen/records/object_script.h"
#include "gen/records/stage_object.h"
#include "gen/tavun_part_07/stage_object_task.h"

namespace orvex::gen::object_ops {

inline constexpr u32 kFrame = 12;
inline constexpr u32 kFrameArgs = 8, kFrameObject = 4, kFrameTask = 0;
inline constexpr u32 kFrameSignal = 12;  // the signal word, in frames that keep it
inline constexpr u32 kFrameExtra = 16;   // one more word

inline void open_frame(Fn& f, u32 size) {
    u32* r = f.r;
    r[15] -= size;
    f.st32(r[15] + kFrameArgs, r[4]);
    f.st32(r[15] + kFrameObject, r[5]);
    f.st32(r[15] + kFrameTask, r[6]);
}
inline u32 object(Fn& f) { return f.ld32(f.r[15] + kFrameObject); }
inline u32 task(Fn& f) { return f.ld32(f.r[15] + kFrameTask); }
// Operand word k, sign-extended.
inline u32 operand(Fn& f, u32 k) { return f.ld16(f.ld32(f.r[15] + kFrameArgs) + 2 * k); }
// Operand 0 is the signal: kept in the frame.
inline void keep_signal(Fn& f) { f.st32(f.r[15] + kFrameSignal, operand(f, 0)); }
// The post of the kept signal to the operation's own object.
inline void post_args(Fn& f) {
    f.r[4] = object(f);
    f.r[5] = f.ld32(f.r[15] + kFrameSignal);
}

// The hand-shake of the wait and pass points: once the 0xFFFF signal has come, the script
// resumes at the word after the op (r4 kept in the frame) on a first pass; else no first pass.
inline void pass_handshake(Fn& f) {
    const u32 flags = object(f) + stage_object::kScriptFlags;
    if (f.ld8(flags) & object_script::kWaitReleased) {
        f.st32(object(f) + stage_object::kScriptResume, f.ld32(f.r[15] + kFrameArgs));
        f.st8(flags, f.ld8(flags) & ~object_script::kWaitReleased);
        f.st8(flags, f.ld8(flags) | object_script::kFirstPass);
    } else {
        f.st8(flags, f.ld8(flags) & ~object_script::kFirstPass);
    }
}

// A reserved operation: stores its arguments in a 12-byte frame and answers `Result`.
template <u32 Self, u32 Result>
void reserved(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    switch (f.at()) {
    case Self: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f, kFrame);
    f.r[15] += kFrame;
    f.r[0] = Result;
    f.rts();
}

// The post's return, at the same distance from every conditional operation's start.
inline constexpr u32 kPostReturn = 0x30;

// Signals its object when `Holds` (which calls nothing) answers true; answers `Result`.
template <u32 Self, u32 Result, bool (*Holds)(Fn&)>
void signal_when(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    switch (f.at()) {
    case Self: goto entry;
    case Self + kPostReturn: goto posted;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f, kFrameExtra);
    keep_signal(f);
    if (!Holds(f)) goto posted;
    post_args(f);
    f.call(0x8c08b14a, fn_8c08b14a, Self + kPostReturn);
posted:
    f.r[15] += kFrameExtra;
    ctx.pr = f.pop();
    f.r[0] = Result;
    f.rts();
}

}  // namespace orvex::gen::object_ops
