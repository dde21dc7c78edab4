// Camera steps. The fighter scans visit player 0-3, team slot 0-2 (r13, r12) through the fighter
// look-up; the distances, pushes and extremes are kept as signed 16-bit words in the frame.
#include "gen/tavun_part_12/camera_steps.h"

#include "gen/records/camera.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

using namespace camera;

// Frame words, each a signed 16-bit value (flags bytes).
constexpr u32 kMinLeft = 0, kMaxRight = 2, kLeftPush = 4, kRightPush = 6, kNearLeft = 8, kNearRight = 9;
constexpr u32 kTarget = 4;  // the step toward a stage x: its argument
constexpr u32 kTop = 0;     // the default vertical step: the highest fighter's y
constexpr u32 kFrame = 12;
constexpr u32 kHardMargin = 32, kSoftMargin = 160;

s32 sx16(u32 v) { return s32(s16(v)); }
s32 frame16(Fn& f, u32 off) { return sx16(f.ld16(f.r[15] + off)); }
void set16(Fn& f, u32 off, s32 v) {
    f.r[1] = u32(v);
    f.st16(f.r[15] + off, f.r[1]);
}
s32 limit(s32 v, s32 bound) { return v > bound ? bound : v < -bound ? -bound : v; }

void push_registers(Fn& f) {
    f.push(f.r[14]);
    f.push(f.r[13]);
    f.push(f.r[12]);
    f.push(f.c.pr);
    f.r[15] -= kFrame;
}
void pop_registers(Fn& f) {
    f.r[15] += kFrame;
    f.c.pr = f.pop();
    f.r[12] = f.pop();
    f.r[13] = f.pop();
    f.r[14] = f.pop();
}

// The next team slot of the scan; false after player 3, slot 2.
bool next_slot(Fn& f) {
    u32* r = f.r;
    r[12] += 1;
    if (r[12] < 3) return true;
    r[12] = 0;
    r[13] += 1;
    return r[13] < 4;
}

// minL and maxR of the fighter in r14, and with `zones` its pushes and edge flags.
void visit_horizontal(Fn& f, bool zones) {
    const s32 x = sx16(f.ld16(f.r[14] + kFocusX));
    const s32 left = sx16(f.ld16(kViewLeft));
    const s32 right = sx16(f.ld16(kViewRight));
    const s32 left_distance = x - left - s32(kHardMargin);
    const s32 right_distance = x - right + s32(kHardMargin);
    if (left_distance < frame16(f, kMinLeft)) set16(f, kMinLeft, left_distance);
    if (right_distance > frame16(f, kMaxRight)) set16(f, kMaxRight, right_distance);
    if (!zones) return;
    if (x <= left + s32(kSoftMargin)) {
        const s32 push = x < left + s32(kHardMargin) ? left_distance : x - left - s32(kSoftMargin);
        if (push < frame16(f, kLeftPush)) set16(f, kLeftPush, push);
        f.r[1] = 1;
        f.st8(f.r[15] + kNearLeft, f.r[1]);
    }
    if (x >= right - s32(kSoftMargin)) {
        const s32 push = x > right - s32(kHardMargin) ? right_distance : x - right + s32(kSoftMargin);
        if (push > frame16(f, kRightPush)) set16(f, kRightPush, push);
        f.r[1] = 1;
        f.st8(f.r[15] + kNearRight, f.r[1]);
    }
}

void start_extremes(Fn& f) {
    set16(f, kMinLeft, 640);
    set16(f, kMaxRight, -640);
}

}  // namespace

// Default horizontal step: keeps every fighter inside the view's margins.
TAVUN_FUNCTION(fn_8c0db6e8) {
    Fn f(ctx, mem, resume_pc, 0x8c0db6e8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0db6e8: goto entry;
    case 0x8c0db710: goto slot;
    case 0x8c0db720: goto looked_up;
    default: return f.miss();
    }
entry:
    f.enter();
    push_registers(f);
    start_extremes(f);
    set16(f, kLeftPush, 0);
    set16(f, kRightPush, 0);
    r[1] = 0;
    f.st8(r[15] + kNearLeft, r[1]);
    f.st8(r[15] + kNearRight, r[1]);
    r[13] = 0;
    r[12] = 0;
slot:
    r[4] = r[13];
    r[5] = r[12];
    f.call(0x8c0a38ca, fn_8c0a38ca, 0x8c0db720);
looked_up:
    r[14] = r[0];
    if (r[14] != 0 && !(f.ld8(r[14] + kFacing) & 0x08)) visit_horizontal(f, true);
    if (next_slot(f)) {
        f.loop_head(0x8c0db710);
        goto slot;
    }
    {
        const bool near_left = f.ld8(r[15] + kNearLeft) != 0;
        const bool near_right = f.ld8(r[15] + kNearRight) != 0;
        const s32 min_left = frame16(f, kMinLeft), max_right = frame16(f, kMaxRight);
        s32 step = 0;
        if (near_left && near_right) {
            const s32 mid = min_left + (max_right - min_left) / 2;
            if ((mid < 0 && max_right < 0) || (mid > 0 && min_left > 0)) step = mid;
        } else if (near_left) {
            step = std::max(frame16(f, kLeftPush), max_right);
        } else if (near_right) {
            step = std::min(min_left, frame16(f, kRightPush));
        }
        r[0] = u32(limit(step, 16));
    }
    pop_registers(f);
    return f.rts();
}

// Default vertical step: the view rises by a quarter of the height by which the highest fighter
// stands above the floor line.
TAVUN_FUNCTION(fn_8c0db9e0) {
    Fn f(ctx, mem, resume_pc, 0x8c0db9e0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0db9e0: goto entry;
    case 0x8c0dba00: goto slot;
    case 0x8c0dba10: goto looked_up;
    default: return f.miss();
    }
entry:
    f.enter();
    push_registers(f);
    set16(f, kTop, kFloorLine);
    r[13] = 0;
    r[12] = 0;
slot:
    r[4] = r[13];
    r[5] = r[12];
    f.call(0x8c0a38ca, fn_8c0a38ca, 0x8c0dba10);
looked_up:
    r[14] = r[0];
    if (r[14] != 0 && !(f.ld8(r[14] + kFacing) & 0x04) && !(f.ld32(r[14] + kActionFlags494) & 1)) {
        const s32 y = sx16(f.ld16(r[14] + kActorY));
        if (y < frame16(f, kTop)) set16(f, kTop, y);
    }
    if (next_slot(f)) {
        f.loop_head(0x8c0dba00);
        goto slot;
    }
    {
        const s32 top = frame16(f, kTop);
        const s32 camera_y = sx16(f.ld16(kCameraY));
        s32 step;
        if (top >= s32(kFloorLine)) {
            step = s32(kFloorLine) - camera_y;
        } else {
            const s32 target = s32(f.ld16(kStageHeight) & 0xffff) - (s32(kFloorLine) - top) / 4 - s32(kViewHeight);
            step = target - camera_y;
        }
        r[0] = u32(limit(step, 16));
    }
    pop_registers(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0dbaf0) {
    Fn f(ctx, mem, resume_pc, 0x8c0dbaf0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0dbaf0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = u32(limit(s32(r[4]) - sx16(f.ld16(kCameraY)), 16));
    return f.rts();
}

// Step toward a stage x: the move that centres r4, stopped where a fighter would pass the
// opposite view limit.
TAVUN_FUNCTION(fn_8c0dbb2c) {
    Fn f(ctx, mem, resume_pc, 0x8c0dbb2c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0dbb2c: goto entry;
    case 0x8c0dbb50: goto slot;
    case 0x8c0dbb60: goto looked_up;
    default: return f.miss();
    }
entry:
    f.enter();
    push_registers(f);
    f.st32(r[15] + kTarget, r[4]);
    start_extremes(f);
    r[13] = 0;
    r[12] = 0;
slot:
    r[4] = r[13];
    r[5] = r[12];
    f.call(0x8c0a38ca, fn_8c0a38ca, 0x8c0dbb60);
looked_up:
    r[14] = r[0];
    if (r[14] != 0 && !(f.ld8(r[14] + kFacing) & 0x08)) visit_horizontal(f, false);
    if (next_slot(f)) {
        f.loop_head(0x8c0dbb50);
        goto slot;
    }
    {
        const s32 d = s32(s16(f.ld32(r[15] + kTarget) - kViewWidth / 2 - f.ld16(kCameraX)));
        const s32 min_left = frame16(f, kMinLeft), max_right = frame16(f, kMaxRight);
        s32 step = 0;
        if (d < 0 && max_right < 0) step = std::max(d, max_right);
        else if (d > 0 && min_left > 0) step = std::min(d, min_left);
        r[0] = u32(limit(step, 32));
    }
    pop_registers(f);
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0db6e8, fn_8c0db6e8, 0x8c0db9e0),
    TAVUN_ROW(0x8c0db9e0, fn_8c0db9e0, 0x8c0dbaf0),
    TAVUN_ROW(0x8c0dbaf0, fn_8c0dbaf0, 0x8c0dbb2c),
    TAVUN_ROW(0x8c0dbb2c, fn_8c0dbb2c, 0x8c0dbcb4),
};

}  // namespace orvex::gen
