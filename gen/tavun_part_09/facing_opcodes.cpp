// Orientation opcodes: each change of the facing byte is its own read-modify-write. None is
// gated by the fresh position. 0xA098 without a fighter leaves the byte as it is.
#include "gen/tavun_part_09/facing_opcodes.h"

#include "gen/records/action_branches.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_09/opcode_frame.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace actor;
using namespace branches;
using namespace script;

namespace {

constexpr u32 kFacingFrame = 16;
constexpr u32 kFirstOperand = 2;   // u16
constexpr u32 kSecondOperand = 0;  // u16
constexpr u32 kFighterSlot = 0;    // u32 (0xA098)

// By the operand in the frame slot: 1 clears `bit`, 2 sets it, anything else leaves it.
void set_or_clear(Fn& f, u32 slot, u32 bit) {
    u32* r = f.r;
    r[1] = f.ld16(r[15] + slot);
    if (r[1] != 1 && r[1] != 2) return;
    r[3] = f.ld8(frame_actor(f, kFacingFrame) + kFacing);
    r[3] = r[1] == 1 ? (r[3] & ~bit) : (r[3] | bit);
    f.st8(r[2] + kFacing, r[3]);
}

// 0xA09B and 0xA09C: the operand read into the frame (the cursor stays), then `bit` set.
void set_bit(Fn& f, u32 bit) {
    u32* r = f.r;
    open_top_frame(f, kFacingFrame);
    operand_to(f, kFacingFrame, kFirstOperand, false);
    r[3] = f.ld8(frame_actor(f, kFacingFrame) + kFacing) | bit;
    f.st8(r[2] + kFacing, r[3]);
    r[0] = 1;
    close_top_frame(f, kFacingFrame);
}

}  // namespace

// Frame: 16 bytes: +12 r4, +8 r5, +4 r6, +2 and +0 the operands. r0 = 2.
TAVUN_FUNCTION(fn_8c09d7fc) {
    Fn f(ctx, mem, resume_pc, 0x8c09d7fc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09d7fc: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    open_top_frame(f, kFacingFrame);
    operand_to(f, kFacingFrame, kFirstOperand);
    operand_to(f, kFacingFrame, kSecondOperand);
    set_or_clear(f, kFirstOperand, kFacingBit3);
    set_or_clear(f, kSecondOperand, kFacingBit2);
    r[0] = 2;
    close_top_frame(f, kFacingFrame);
    return f.rts();
}

// Frame: pr pushed, then 16 bytes: +12 r4, +8 r5, +4 r6, +0 the fighter. r0 = 0.
TAVUN_FUNCTION(fn_8c09db36) {
    Fn f(ctx, mem, resume_pc, 0x8c09db36);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09db36: goto entry;
    case 0x8c09db52: goto found;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_top_frame(f, kFacingFrame);
    r[4] = f.ld32(frame_actor(f, kFacingFrame) + kDescriptor);
    f.call(0x8c0a3806, fn_8c0a3806, 0x8c09db52);
found:
    f.st32(r[15] + kFighterSlot, r[0]);
    if (r[0] == 0) goto done;
    r[3] = f.ld8(frame_actor(f, kFacingFrame) + kFacing) & ~kFacingAxes;
    f.st8(r[2] + kFacing, r[3]);
    r[1] = f.ld32(r[15] + kFighterSlot);
    r[1] = f.ld8(r[1] + kFacing) & kFacingAxes;
    r[3] = f.ld8(r[2] + kFacing) | r[1];
    f.st8(r[2] + kFacing, r[3]);
done:
    r[0] = 0;
    close_top_frame(f, kFacingFrame);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c09de68) {
    Fn f(ctx, mem, resume_pc, 0x8c09de68);
    switch (f.at()) {
    case 0x8c09de68: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    set_bit(f, kFacingBit5);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c09deaa) {
    Fn f(ctx, mem, resume_pc, 0x8c09deaa);
    switch (f.at()) {
    case 0x8c09deaa: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    set_bit(f, kFacingBit4);
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c09d7fc, fn_8c09d7fc, 0x8c09d8a2),
    TAVUN_ROW(0x8c09db36, fn_8c09db36, 0x8c09db8c),
    TAVUN_ROW(0x8c09de68, fn_8c09de68, 0x8c09deaa),
    TAVUN_ROW(0x8c09deaa, fn_8c09deaa, 0x8c09df02),
};

}  // namespace orvex::gen
