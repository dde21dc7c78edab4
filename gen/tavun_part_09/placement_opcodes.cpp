// Placement and reference-point opcodes. Bounds set 0 selects the view bounds, any other value
// the stage bounds; facing bit 1 picks the horizontal reference, bit 0 the vertical one. All
// sums are stored as 16 bits; the motion fractions are cleared as the word 0. None calls.
#include "gen/tavun_part_09/placement_opcodes.h"

#include "gen/records/action_branches.h"
#include "gen/records/objects.h"
#include "gen/tavun_part_09/opcode_frame.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace actor;
using namespace branches;
using namespace script;

namespace {

// 0xA08F and 0xA09A: 20 bytes.
constexpr u32 kModeFrame = 20;
constexpr u32 kModeBounds = 6;  // u16
constexpr u32 kModeMode = 4;    // u16
constexpr u32 kModeDx = 2;      // u16: twice the x offset
constexpr u32 kModeDy = 0;      // u16: twice the y offset

// 0xA095 to 0xA097: 16 bytes.
constexpr u32 kEdgeFrame = 16;
constexpr u32 kEdgeBounds = 2;  // u16
constexpr u32 kEdgeOffset = 0;  // u16

// The rectangle of a bounds set.
u32 bounds(u32 set) { return (set & 0xffff) == 0 ? objects::kViewLimits : objects::kStageLimits; }

// r1 = the operand doubled, stored in the frame slot as 16 bits.
void doubled_operand_to(Fn& f, u32 slot) {
    next_operand(f, kModeFrame);
    f.r[1] = f.r[1] * 2;
    f.st16(f.r[15] + slot, f.r[1]);
}

// Reads the four operands and works out (r4, r5) = (nx, ny) by the mode; false for a mode
// outside 0 to 3. r6 = the mode.
bool mode_position(Fn& f) {
    u32* r = f.r;
    operand_to(f, kModeFrame, kModeBounds);
    operand_to(f, kModeFrame, kModeMode);
    doubled_operand_to(f, kModeDx);
    doubled_operand_to(f, kModeDy);
    r[6] = f.ld16(r[15] + kModeMode);
    if (r[6] > 3) return false;
    const u32 dx = f.ld16(r[15] + kModeDx);
    const u32 dy = f.ld16(r[15] + kModeDy);
    frame_actor(f, kModeFrame);
    const bool absolute = r[6] == 0 || r[6] == 2;
    const bool by_facing = r[6] >= 2;
    r[3] = by_facing ? f.ld8(r[2] + kFacing) : 0;
    const bool right = !by_facing || (r[3] & kFacingRight) != 0;
    const bool down = by_facing && (r[3] & kFacingDown) != 0;
    if (absolute) {
        r[1] = bounds(f.ld16(r[15] + kModeBounds));
        r[4] = right ? f.ld16(r[1] + objects::kLeft) + dx : f.ld16(r[1] + objects::kRight) - dx;
        r[5] = down ? f.ld16(r[1] + objects::kTop) + dy : f.ld16(r[1] + objects::kBottom) - dy;
    } else {
        r[4] = right ? f.ld16(r[2] + kX) + dx : f.ld16(r[2] + kX) - dx;
        r[5] = down ? f.ld16(r[2] + kY) + dy : f.ld16(r[2] + kY) - dy;
    }
    return true;
}

// 0xA095 and 0xA096: x at the offset from x_max (facing bit 1 set for 0xA095, clear for
// 0xA096) or from x_min; the fraction +0x48 cleared. r0 = 2.
void edge_x(Fn& f, bool from_max_when_right) {
    u32* r = f.r;
    open_top_frame(f, kEdgeFrame);
    operand_to(f, kEdgeFrame, kEdgeBounds);
    operand_to(f, kEdgeFrame, kEdgeOffset);
    r[3] = f.ld8(frame_actor(f, kEdgeFrame) + kFacing);
    r[1] = bounds(f.ld16(r[15] + kEdgeBounds));
    const bool from_max = ((r[3] & kFacingRight) != 0) == from_max_when_right;
    if (from_max) {
        r[1] = f.ld16(r[1] + objects::kRight) - f.ld16(r[15] + kEdgeOffset);
    } else {
        r[1] = f.ld16(r[1] + objects::kLeft) + f.ld16(r[15] + kEdgeOffset);
    }
    f.st16(r[2] + kX, r[1]);
    f.st32(r[2] + kFraction48, 0);
    r[0] = 2;
    close_top_frame(f, kEdgeFrame);
}

}  // namespace

// Frame: 12 bytes: +8 r4, +4 r5, +0 r6. r0 = 0.
TAVUN_FUNCTION(fn_8c09d298) {
    Fn f(ctx, mem, resume_pc, 0x8c09d298);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09d298: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    open_top_frame(f, kHandlerFrameSize);
    if (fresh_position(f, kHandlerFrameSize)) {
        f.st8(r[2] + kMotionState65, 0);
        f.st32(r[2] + kRotation, 0);
        f.st32(r[2] + kRotationStep, 0);
        f.st32(r[2] + kRotationScale, 0);
        f.st8(r[2] + kRotationMode, 0);
        f.st32(r[2] + kHeading, 0);
        f.st32(r[2] + kTurnStep, 0);
        f.st32(r[2] + kTurnLimit, 0);
        f.st16(r[2] + kTargetOffsetX, 0);
        f.st16(r[2] + kTargetOffsetY, 0);
    }
    r[0] = 0;
    close_top_frame(f, kHandlerFrameSize);
    return f.rts();
}

// Frame: 20 bytes: +16 r4, +12 r5, +8 r6, +6 bounds set, +4 mode, +2 and +0 the doubled
// offsets. Stores the reference point only. r0 = 4.
TAVUN_FUNCTION(fn_8c09d528) {
    Fn f(ctx, mem, resume_pc, 0x8c09d528);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09d528: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    open_top_frame(f, kModeFrame);
    if (mode_position(f)) {
        f.st16(r[2] + kTargetX, r[4]);
        f.st16(r[2] + kTargetY, r[5]);
    }
    r[0] = 4;
    close_top_frame(f, kModeFrame);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c09d994) {
    Fn f(ctx, mem, resume_pc, 0x8c09d994);
    switch (f.at()) {
    case 0x8c09d994: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    edge_x(f, true);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c09da30) {
    Fn f(ctx, mem, resume_pc, 0x8c09da30);
    switch (f.at()) {
    case 0x8c09da30: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    edge_x(f, false);
    return f.rts();
}

// Frame: 16 bytes: +12 r4, +8 r5, +4 r6, +2 bounds set, +0 offset. y = y_min + offset while
// the i32 +0x1c is above 0; the fraction +0x4c cleared in every case. r0 = 2.
TAVUN_FUNCTION(fn_8c09dacc) {
    Fn f(ctx, mem, resume_pc, 0x8c09dacc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09dacc: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    open_top_frame(f, kEdgeFrame);
    operand_to(f, kEdgeFrame, kEdgeBounds);
    operand_to(f, kEdgeFrame, kEdgeOffset);
    r[1] = f.ld32(frame_actor(f, kEdgeFrame) + kMotionWord1c);
    if (s32(r[1]) > 0) {
        r[1] = bounds(f.ld16(r[15] + kEdgeBounds));
        r[1] = f.ld16(r[1] + objects::kTop) + f.ld16(r[15] + kEdgeOffset);
        f.st16(r[2] + kY, r[1]);
    }
    f.st32(r[2] + kFraction4c, 0);
    r[0] = 2;
    close_top_frame(f, kEdgeFrame);
    return f.rts();
}

// Frame as 0xA08F. Stores x, then y; modes 0 and 2 then clear the fractions +0x48 and +0x4c.
// r0 = 4.
TAVUN_FUNCTION(fn_8c09dc38) {
    Fn f(ctx, mem, resume_pc, 0x8c09dc38);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09dc38: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    open_top_frame(f, kModeFrame);
    if (mode_position(f)) {
        f.st16(r[2] + kX, r[4]);
        f.st16(r[2] + kY, r[5]);
        if (r[6] == 0 || r[6] == 2) {
            f.st32(r[2] + kFraction48, 0);
            f.st32(r[2] + kFraction4c, 0);
        }
    }
    r[0] = 4;
    close_top_frame(f, kModeFrame);
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c09d298, fn_8c09d298, 0x8c09d312),
    TAVUN_ROW(0x8c09d528, fn_8c09d528, 0x8c09d774),
    TAVUN_ROW(0x8c09d994, fn_8c09d994, 0x8c09da30),
    TAVUN_ROW(0x8c09da30, fn_8c09da30, 0x8c09dacc),
    TAVUN_ROW(0x8c09dacc, fn_8c09dacc, 0x8c09db36),
    TAVUN_ROW(0x8c09dc38, fn_8c09dc38, 0x8c09de68),
};

}  // namespace orvex::gen
