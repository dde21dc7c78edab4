// Object-script operations on the object itself: reserved words, signals posted to the object
// when a condition on it, its layer, its parent, the stage or the view holds (the run goes on),
// the frame counter reset, the placement at the parent, the wait point and the object step.
#include "gen/tavun_part_07/object_conditions.h"

#include "gen/records/layer_script_state.h"
#include "gen/records/object_script.h"
#include "gen/records/stage_globals.h"
#include "gen/records/stage_object.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_07/layer_motion_ops.h"
#include "gen/tavun_part_07/object_ops.h"
#include "gen/tavun_part_07/stage_data.h"
#include "gen/tavun_part_07/stage_object_step.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

using namespace object_ops;
namespace so = stage_object;
namespace os = object_script;

inline constexpr u32 kViewTop = 0x8c27cab4, kViewBottom = 0x8c27cab6;  // s16
inline constexpr u32 kViewLeft = 0x8c27cab8, kViewRight = 0x8c27caba;  // s16
inline constexpr u32 kFrameCount = 16;  // b79e: the lowered count

s32 vel(Fn& f, u32 field) { return s32(f.ld32(object(f) + field)); }
s32 limit(Fn& f) { return s32(operand(f, 1) << 16); }

bool frames_reached(Fn& f) { return (f.ld16(object(f) + so::kFrameCount) & 0xffff) >= (operand(f, 1) & 0xffff); }
bool vel_x_at_most(Fn& f) { return vel(f, so::kVelX) <= limit(f); }
bool vel_x_at_least(Fn& f) { return vel(f, so::kVelX) >= limit(f); }
bool vel_y_at_most(Fn& f) { return vel(f, so::kVelY) <= limit(f); }
bool vel_y_at_least(Fn& f) { return vel(f, so::kVelY) >= limit(f); }

// Out of the stage (mode not 0) or the view (mode 0), once the object has been inside it.
bool left_area(Fn& f) {
    const u32 mode = operand(f, 1) & 0xffff;
    const u32 obj = object(f);
    const u32 flags = f.ld8(obj + so::kScriptFlags);
    u32 outside = 0;
    if (mode != 0) {
        if ((flags & so::kInsideStage) == 0) return false;
        const s32 y = s32(f.ld16(obj + so::kPosY)), x = s32(f.ld16(obj + so::kPosX));
        if (y < 0) ++outside;
        if (y > s32(f.ld16(stage::kHeight) & 0xffff)) ++outside;
        if (x < 0) ++outside;
        if (x > s32(f.ld16(stage::kWidth) & 0xffff)) ++outside;
    } else {
        if ((flags & so::kInsideView) == 0) return false;
        const s32 y = s32(f.ld16(obj + so::kPosY)), x = s32(f.ld16(obj + so::kPosX));
        if (y < s32(f.ld16(kViewTop))) ++outside;
        if (y > s32(f.ld16(kViewBottom))) ++outside;
        if (x < s32(f.ld16(kViewLeft))) ++outside;
        if (x > s32(f.ld16(kViewRight))) ++outside;
    }
    return outside != 0;
}

}  // namespace

TAVUN_FUNCTION(fn_8c08b676) { reserved<0x8c08b676, 0x00>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c08b814) { reserved<0x8c08b814, 0x02>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c08b898) { reserved<0x8c08b898, 0x03>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c08b8ae) { reserved<0x8c08b8ae, 0x03>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c08b8c4) { reserved<0x8c08b8c4, 0x03>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c08b8da) { reserved<0x8c08b8da, 0x03>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c08b8f0) { reserved<0x8c08b8f0, 0x03>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c08b906) { reserved<0x8c08b906, 0x03>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c08b91c) { reserved<0x8c08b91c, 0x03>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c08b9d8) { reserved<0x8c08b9d8, 0x06>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c08b932) { signal_when<0x8c08b932, 0x02, frames_reached>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c08b9ee) { signal_when<0x8c08b9ee, 0x02, left_area>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c08bba4) { signal_when<0x8c08bba4, 0x02, vel_x_at_most>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c08bbea) { signal_when<0x8c08bbea, 0x02, vel_x_at_least>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c08bc30) { signal_when<0x8c08bc30, 0x02, vel_y_at_most>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c08bc76) { signal_when<0x8c08bc76, 0x02, vel_y_at_least>(ctx, mem, resume_pc); }

// frame_count := 0.
TAVUN_FUNCTION(fn_8c08b68c) {
    Fn f(ctx, mem, resume_pc, 0x8c08b68c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08b68c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f, kFrame);
    f.st16(object(f) + so::kFrameCount, 0);
    r[15] += kFrame;
    r[0] = 0x00;
    return f.rts();
}

// The parent's direction copied; each axis at the parent's position plus (or, mirrored, minus)
// the spawn offset and the operand, its remainder cleared. r8 = the parent.
TAVUN_FUNCTION(fn_8c08b6ac) {
    Fn f(ctx, mem, resume_pc, 0x8c08b6ac);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08b6ac: goto entry;
    case 0x8c08b6d0: goto parent_found;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[8]);
    open_frame(f, kFrame);
    r[4] = task(f);
    f.call(0x8c079830, fn_8c079830, 0x8c08b6d0);
parent_found:
    r[8] = r[0];
    {
        const u32 obj = object(f);
        const u32 dx = operand(f, 0), dy = operand(f, 1);
        f.st8(obj + so::kDirection, f.ld8(r[8] + so::kDirection));
        const u32 spawn_x = f.ld16(obj + so::kSpawnDx), spawn_y = f.ld16(obj + so::kSpawnDy);
        const u32 parent_x = f.ld16(r[8] + so::kPosX);
        if (f.ld8(r[8] + so::kDirection) & 2) f.st16(obj + so::kPosX, parent_x - spawn_x - dx);
        else f.st16(obj + so::kPosX, parent_x + spawn_x + dx);
        f.st32(obj + so::kFracX, 0);
        const u32 parent_y = f.ld16(r[8] + so::kPosY);
        if (f.ld8(r[8] + so::kDirection) & 1) f.st16(obj + so::kPosY, parent_y - spawn_y - dy);
        else f.st16(obj + so::kPosY, parent_y + spawn_y + dy);
        f.st32(obj + so::kFracY, 0);
    }
    r[15] += kFrame;
    r[8] = f.pop();
    ctx.pr = f.pop();
    r[0] = 0x02;
    return f.rts();
}

// On the last frame of a looping layer command, once loop_count has reached count - 1 (a count
// of 0 as 1); the count compared unsigned, so counts above 256 never fire.
TAVUN_FUNCTION(fn_8c08b79e) {
    Fn f(ctx, mem, resume_pc, 0x8c08b79e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08b79e: goto entry;
    case 0x8c08b7d0: goto tested;
    case 0x8c08b7f0: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f, kFrameExtra + 4);
    keep_signal(f);
    r[1] = operand(f, 1);
    if ((r[1] & 0xffff) != 0) r[1] -= 1;
    f.st32(r[15] + kFrameCount, r[1] & 0xffff);
    r[4] = object(f) + so::kLayer;
    f.call(0x8c08a546, fn_8c08a546, 0x8c08b7d0);
tested:
    if ((r[0] & 0xffff) == 0) goto done;
    if ((f.ld8(object(f) + so::kLayer + layer_script_state::kLoopCount) & 0xff) < f.ld32(r[15] + kFrameCount))
        goto done;
    post_args(f);
    f.call(0x8c08b14a, fn_8c08b14a, 0x8c08b7f0);
done:
    r[15] += kFrameExtra + 4;
    ctx.pr = f.pop();
    r[0] = 0x02;
    return f.rts();
}

// While rising (vel_y < 0), when the point is on a floor item of level `level` less `margin`.
TAVUN_FUNCTION(fn_8c08b82a) {
    Fn f(ctx, mem, resume_pc, 0x8c08b82a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08b82a: goto entry;
    case 0x8c08b860: goto tested;
    case 0x8c08b880: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f, kFrameExtra);
    keep_signal(f);
    if (s32(f.ld32(object(f) + so::kVelY)) >= 0) goto done;
    r[4] = operand(f, 1) & 0xffff;
    r[6] = operand(f, 2) & 0xffff;
    r[5] = object(f);
    f.call(0x8c0879d6, fn_8c0879d6, 0x8c08b860);
tested:
    if (r[0] == 0) goto done;
    post_args(f);
    f.call(0x8c08b14a, fn_8c08b14a, 0x8c08b880);
done:
    r[15] += kFrameExtra;
    ctx.pr = f.pop();
    r[0] = 0x03;
    return f.rts();
}

// Not on a first pass: when the parent's last run switched its script. One word either way.
TAVUN_FUNCTION(fn_8c08b97e) {
    Fn f(ctx, mem, resume_pc, 0x8c08b97e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08b97e: goto entry;
    case 0x8c08b9a8: goto parent_found;
    case 0x8c08b9c0: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f, kFrameExtra);
    if (f.ld8(object(f) + so::kScriptFlags) & os::kFirstPass) goto done;
    keep_signal(f);
    r[4] = task(f);
    f.call(0x8c079830, fn_8c079830, 0x8c08b9a8);
parent_found:
    if ((f.ld32(r[0] + so::kObjectFlags) & os::kSwitched) == 0) goto done;
    post_args(f);
    f.call(0x8c08b14a, fn_8c08b14a, 0x8c08b9c0);
done:
    r[15] += kFrameExtra;
    ctx.pr = f.pop();
    r[0] = 0x01;
    return f.rts();
}

// Ends the run; once the 0xFFFF signal has come, the script resumes behind it on a first pass.
TAVUN_FUNCTION(fn_8c08bb14) {
    Fn f(ctx, mem, resume_pc, 0x8c08bb14);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08bb14: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f, kFrame);
    pass_handshake(f);
    r[15] += kFrame;
    r[0] = os::kEndRun;
    return f.rts();
}

// The object step while auto_step is not 0.
TAVUN_FUNCTION(fn_8c08bb6e) {
    Fn f(ctx, mem, resume_pc, 0x8c08bb6e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08bb6e: goto entry;
    case 0x8c08bb90: goto stepped;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f, kFrame);
    if (f.ld8(object(f) + so::kAutoStep) == 0) goto stepped;
    r[4] = object(f);
    f.call(0x8c086920, fn_8c086920, 0x8c08bb90);
stepped:
    r[15] += kFrame;
    ctx.pr = f.pop();
    r[0] = 0x00;
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c08b676, fn_8c08b676, 0x8c08b68c),
    TAVUN_ROW(0x8c08b68c, fn_8c08b68c, 0x8c08b6ac),
    TAVUN_ROW(0x8c08b6ac, fn_8c08b6ac, 0x8c08b79e),
    TAVUN_ROW(0x8c08b79e, fn_8c08b79e, 0x8c08b814),
    TAVUN_ROW(0x8c08b814, fn_8c08b814, 0x8c08b82a),
    TAVUN_ROW(0x8c08b82a, fn_8c08b82a, 0x8c08b898),
    TAVUN_ROW(0x8c08b898, fn_8c08b898, 0x8c08b8ae),
    TAVUN_ROW(0x8c08b8ae, fn_8c08b8ae, 0x8c08b8c4),
    TAVUN_ROW(0x8c08b8c4, fn_8c08b8c4, 0x8c08b8da),
    TAVUN_ROW(0x8c08b8da, fn_8c08b8da, 0x8c08b8f0),
    TAVUN_ROW(0x8c08b8f0, fn_8c08b8f0, 0x8c08b906),
    TAVUN_ROW(0x8c08b906, fn_8c08b906, 0x8c08b91c),
    TAVUN_ROW(0x8c08b91c, fn_8c08b91c, 0x8c08b932),
    TAVUN_ROW(0x8c08b932, fn_8c08b932, 0x8c08b97e),
    TAVUN_ROW(0x8c08b97e, fn_8c08b97e, 0x8c08b9d8),
    TAVUN_ROW(0x8c08b9d8, fn_8c08b9d8, 0x8c08b9ee),
    TAVUN_ROW(0x8c08b9ee, fn_8c08b9ee, 0x8c08bb14),
    TAVUN_ROW(0x8c08bb14, fn_8c08bb14, 0x8c08bb6e),
    TAVUN_ROW(0x8c08bb6e, fn_8c08bb6e, 0x8c08bba4),
    TAVUN_ROW(0x8c08bba4, fn_8c08bba4, 0x8c08bbea),
    TAVUN_ROW(0x8c08bbea, fn_8c08bbea, 0x8c08bc30),
    TAVUN_ROW(0x8c08bc30, fn_8c08bc30, 0x8c08bc76),
    TAVUN_ROW(0x8c08bc76, fn_8c08bc76, 0x8c08bcbc),
};

}  // namespace orvex::gen
