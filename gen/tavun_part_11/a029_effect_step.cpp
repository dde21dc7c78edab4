// The effect step. Each frame the callback animates the effect actor, then runs opcodes of its
// byte program through the effect-op table until one yields (result bit 7) or the program
// ends (opcode 0xff, or for the full step bit 15 of effect_state), which deletes the task. The
// step loop has no bound of its own: it polls at its head on every pass.
#include "gen/tavun_part_11/a029_effect_step.h"

#include "gen/records/a029.h"
#include "gen/records/actor_context.h"
#include "gen/tavun_part_07/frame_step.h"
#include "gen/tavun_part_10/effect_objects.h"
#include "gen/tavun_part_10/projectile_pair.h"
#include "gen/tavun_part_11/effect_frame_ops.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace a029;

namespace {

constexpr u32 kEffectAnimation = 0x8c0bf42c;     // r4 cursor, r5 actor, r6 task
constexpr u32 kEffectRegistration = 0x8c0bf4ac;  // r4 cursor, r5 actor
constexpr u32 kTaskDelete = 0x8c0b1788;          // r4 task
constexpr u32 kObjectTaskEnd = 0x8c0b162c;       // r4 task

// Frame: pr pushed, then 16 bytes.
constexpr u32 kFrame = 16;
constexpr u32 kOp = 0;       // u16
constexpr u32 kResult = 3;   // u8
constexpr u32 kActor = 4;    // u32
constexpr u32 kCursor = 8;   // u32
constexpr u32 kTask = 12;    // u32

// The body of both callbacks; kFull is the step with the end test and the registration. Resume
// points: kSelf + 0x20 after the animation, + 0x30 the loop head, + 0x50 after an opcode, + 0x60
// after the registration, + 0x70 and + 0x80 after the two ends.
template <u32 kSelf, bool kFull>
void effect_step(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr u32 kAnimated = kSelf + 0x20;
    constexpr u32 kLoop = kSelf + 0x30;
    constexpr u32 kStepped = kSelf + 0x50;
    constexpr u32 kRegistered = kSelf + 0x60;
    constexpr u32 kDeleted = kSelf + 0x70;
    constexpr u32 kEnded = kSelf + 0x80;
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case kAnimated: goto step;
    case kLoop: goto step;
    case kStepped: goto stepped;
    case kRegistered: goto registered;
    case kDeleted: goto done;
    case kEnded: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kFrame;
    f.st32(r[15] + kTask, r[4]);
    r[2] = f.ld32(r[4] + actor_context::kTaskData);
    f.st32(r[15] + kActor, r[2]);
    f.st32(r[15] + kCursor, f.ld32(r[2] + kEffectProgram));
    if (kFull) {
        r[4] = f.ld32(r[15] + kCursor);
        r[5] = f.ld32(r[15] + kActor);
        r[6] = f.ld32(r[15] + kTask);
        f.call(kEffectAnimation, fn_8c0bf42c, kAnimated);
    } else {
        r[4] = f.ld32(r[15] + kActor);
        r[5] = f.ld32(r[15] + kTask);
        f.call(0x8c082712, fn_8c082712, kAnimated);
    }
step:
    r[1] = f.ld8(f.ld32(r[15] + kCursor)) & 0xff;
    f.st16(r[15] + kOp, r[1]);
    if (r[1] == 0xff) goto end;
    if (kFull && (f.ld16(f.ld32(r[15] + kActor) + kEffectState) & kEndEffect)) goto end;
    r[1] = f.ld16(r[15] + kOp) & 0xffff;
    r[2] = f.ld32(kEffectOpTable + 4 * r[1]);
    r[4] = f.ld32(r[15] + kCursor) + 1;
    r[5] = f.ld32(r[15] + kActor);
    f.call_reg(r[2], kStepped);
stepped:
    f.st8(r[15] + kResult, r[0]);
    r[1] = f.ld8(r[15] + kResult) & 0xff;
    f.st32(r[15] + kCursor, f.ld32(r[15] + kCursor) + (r[1] & 0x7f));
    if ((r[1] & 0x80) == 0) {
        f.loop_head(kLoop);
        goto step;
    }
    if (kFull) {
        r[4] = f.ld32(r[15] + kCursor);
        r[5] = f.ld32(r[15] + kActor);
        f.call(kEffectRegistration, fn_8c0bf4ac, kRegistered);
    }
registered:
    r[2] = f.ld32(r[15] + kActor);
    f.st32(r[2] + kEffectProgram, f.ld32(r[15] + kCursor));
    goto done;
end:
    r[4] = f.ld32(r[15] + kTask);
    r[1] = f.ld32(f.ld32(r[15] + kActor) + actor::kDescriptor);
    if (r[1] & kPlainDeleteClasses) {
        f.call(kTaskDelete, fn_8c0b1788, kDeleted);
    } else {
        f.call(kObjectTaskEnd, fn_8c0b162c, kEnded);
    }
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c0c6056) { effect_step<0x8c0c6056, true>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0c613c) { effect_step<0x8c0c613c, false>(ctx, mem, resume_pc); }

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0c6056, fn_8c0c6056, 0x8c0c613c),
    TAVUN_ROW(0x8c0c613c, fn_8c0c613c, 0x8c0c6200),
};

}  // namespace orvex::gen
