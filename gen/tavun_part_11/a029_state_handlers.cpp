// a029 handlers that change state or forward a request through the dispatcher (the inner
// request runs to completion inside the handler). Each stores the index byte, r5 and r6 in its
// frame first and returns 0. Stores carry the function's own address. fn_8c0c45d0 without an
// opponent actor writes no cell and forwards nothing.
#include "gen/tavun_part_11/a029_state_handlers.h"

#include "gen/records/a029.h"
#include "gen/records/actor_context.h"
#include "gen/tavun_part_07/stage_shake.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_11/a029_dispatch.h"
#include "gen/tavun_part_11/a029_operand.h"
#include "gen/tavun_part_12/palette_records.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace a029;

namespace {

constexpr u32 kComboFlag = 0x8c27cbab;  // PlayerRecord u8 of side 0
constexpr u32 kPlayerStride = 0x1f8;
constexpr u32 kBoxByte5 = 0x319;        // byte 5 of collision box 0; boxes 10 bytes apart
constexpr u32 kBoxStride = 10;
constexpr u32 kBoxMark = 0x80;
constexpr u32 kCells = 0x28c;           // u16 cells of the actor
constexpr u32 kSubstateNumber = 0x4f8;  // u16
constexpr u32 kSubstateFrames = 0x4f6;  // u16
constexpr u32 kSubstateLength = 8;
constexpr u32 kStageByte = 0x8c12a91d;  // u8: bits 2 and 3 read by the stage reaction check
constexpr u32 kGameByte = 0x8c27cad6;   // u8
constexpr u32 kSlotByte18 = 0x18;       // TeamSlot u8
constexpr u32 kWorldShiftX = 0x8c21797c;  // i16
constexpr u32 kWorldShiftY = 0x8c21797e;  // i16
constexpr u32 kCellWrite = 0x8c0cf610;  // r4 cells, r5 index, r6 value
constexpr u32 kStageFlags = 0x8c086f54;  // r4 mode

// Opens a frame of `size` bytes (below pr when `pr` is true) with the index byte, r5 and r6.
void open_handler(Fn& f, u32 size, bool pr, u32 index, u32 task, u32 cursor) {
    u32* r = f.r;
    if (pr) f.push(f.c.pr);
    r[15] -= size;
    f.st8(r[15] + index, r[4]);
    f.st32(r[15] + task, r[5]);
    f.st32(r[15] + cursor, r[6]);
}
void close_handler(Fn& f, u32 size, bool pr) {
    f.r[0] = 0;
    f.r[15] += size;
    if (pr) f.c.pr = f.pop();
}

// r2 = the target actor (the data word of the task in the frame slot).
u32 target_actor(Fn& f, u32 task) {
    f.r[2] = f.ld32(f.ld32(f.r[15] + task) + actor_context::kTaskData);
    return f.r[2];
}

}  // namespace

// Frame: 16 bytes: +15 index, +8 r5, +4 r6, +0 the target actor.
TAVUN_FUNCTION(fn_8c0c428a) {
    Fn f(ctx, mem, resume_pc, 0x8c0c428a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c428a: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    open_handler(f, 16, false, 15, 8, 4);
    f.st32(r[15], target_actor(f, 8));
    r[1] = actor_context::descriptor_side(f.ld32(f.ld32(r[15]) + actor::kDescriptor));
    r[3] = kComboFlag + kPlayerStride * r[1];
    f.st8(r[3], f.ld8(r[3]) + 1);
    close_handler(f, 16, false);
    return f.rts();
}

// Frame: 12 bytes: +11 index, +4 r5, +0 r6.
TAVUN_FUNCTION(fn_8c0c43c0) {
    Fn f(ctx, mem, resume_pc, 0x8c0c43c0);
    switch (f.at()) {
    case 0x8c0c43c0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    open_handler(f, 12, false, 11, 4, 0);
    close_handler(f, 12, false);
    return f.rts();
}

// Frame: 20 bytes: +19 index, +12 r5, +8 r6, +0 the target actor, +4 the box counter.
TAVUN_FUNCTION(fn_8c0c4576) {
    Fn f(ctx, mem, resume_pc, 0x8c0c4576);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c4576: goto entry;
    case 0x8c0c45a0: goto box;
    default: return f.miss();
    }
entry:
    f.enter();
    open_handler(f, 20, false, 19, 12, 8);
    if (f.ld32(r[15] + 12) == 0) goto done;
    f.st32(r[15], target_actor(f, 12));
    f.st32(r[15] + 4, 0);
box:
    r[1] = f.ld32(r[15] + 4);
    if (s32(r[1]) < 4) {
        r[3] = f.ld32(r[15]) + kBoxByte5 + kBoxStride * r[1];
        f.st8(r[3], f.ld8(r[3]) | kBoxMark);
        f.st32(r[15] + 4, f.ld32(r[15] + 4) + 1);
        f.loop_head(0x8c0c45a0);
        goto box;
    }
done:
    close_handler(f, 20, false);
    return f.rts();
}

// Frame: pr, then 32 bytes: +31 index, +24 r5, +20 r6, +12 the target then the opponent actor,
// +8 the target actor, +4 and +2 the operands. Two words pushed for the request.
TAVUN_FUNCTION(fn_8c0c45d0) {
    Fn f(ctx, mem, resume_pc, 0x8c0c45d0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c45d0: goto entry;
    case 0x8c0c4610: goto opponent_found;
    case 0x8c0c4640: goto cell_written;
    case 0x8c0c4660: goto fighter_found;
    case 0x8c0c4680: goto forwarded;
    default: return f.miss();
    }
entry:
    f.enter();
    open_handler(f, 32, true, 31, 24, 20);
    f.st32(r[15] + 12, target_actor(f, 24));
    if (r[2] == 0) goto done;
    f.st32(r[15] + 8, target_actor(f, 24));
    r[4] = f.ld32(f.ld32(r[15] + 12) + actor::kDescriptor);
    f.call(0x8c0a3836, fn_8c0a3836, 0x8c0c4610);
opponent_found:
    f.st32(r[15] + 12, r[0]);
    read_operand(f, 20);
    f.st16(r[15] + 4, r[1]);
    read_operand(f, 20);
    f.st16(r[15] + 2, r[1]);
    if (f.ld32(r[15] + 12) == 0) goto done;
    r[4] = f.ld32(r[15] + 12) + kCells;
    r[5] = 1;
    r[6] = f.ld16(r[15] + 2) + 2;
    f.call(kCellWrite, fn_8c0cf610, 0x8c0c4640);
cell_written:
    f.push(f.ld16(r[15] + 2));
    r[4] = f.ld32(f.ld32(r[15] + 4 + 12) + actor::kDescriptor);
    f.call(0x8c0a377a, fn_8c0a377a, 0x8c0c4660);
fighter_found:
    f.push(r[0]);
    r[4] = kFlagged | 2;
    f.call(0x8c0c6338, fn_8c0c6338, 0x8c0c4680);
forwarded:
    r[15] += 8;
done:
    close_handler(f, 32, true);
    return f.rts();
}

// Frame: pr, then 28 bytes: +27 index, +20 r5, +16 r6, +8 and +4 the target actor, +2 the
// operand, then the operand + 1.
TAVUN_FUNCTION(fn_8c0c46c0) {
    Fn f(ctx, mem, resume_pc, 0x8c0c46c0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c46c0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    open_handler(f, 28, true, 27, 20, 16);
    f.st32(r[15] + 8, target_actor(f, 20));
    if (r[2] == 0) goto done;
    f.st32(r[15] + 4, target_actor(f, 20));
    read_operand(f, 16);
    f.st16(r[15] + 2, r[1]);
    f.st16(r[15] + 2, f.ld16(r[15] + 2) + 1);
    r[2] = f.ld32(r[15] + 4);
    f.st16(r[2] + kSubstateNumber, f.ld16(r[15] + 2));
    f.st16(r[2] + kSubstateFrames, kSubstateLength);
done:
    close_handler(f, 28, true);
    return f.rts();
}

// Frame: pr, then 16 bytes: +15 index, +8 r5, +4 r6, +0 the target actor. Three words pushed
// for the request.
TAVUN_FUNCTION(fn_8c0c4756) {
    Fn f(ctx, mem, resume_pc, 0x8c0c4756);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c4756: goto entry;
    case 0x8c0c4860: goto forwarded;
    default: return f.miss();
    }
entry:
    f.enter();
    open_handler(f, 16, true, 15, 8, 4);
    f.st32(r[15], target_actor(f, 8));
    read_byte_operand(f, 4);
    f.st8(kStageByte, r[1]);
    f.st8(kStageByte, (f.ld8(kStageByte) & 0xff) >> 1);
    f.st8(kStageByte, f.ld8(kStageByte) & 3);
    if (f.ld8(f.ld32(r[15]) + actor::kFacing) & 2) {
        f.st8(kStageByte, 4 - f.ld8(kStageByte));
        f.st8(kStageByte, f.ld8(kStageByte) & 3);
    }
    read_byte_operand(f, 4);
    f.st8(kGameByte, r[1]);
    f.st8(kGameByte, u32(s32(f.ld8(kGameByte)) / 2));
    f.st8(kGameByte, f.ld8(kGameByte) & 3);
    r[1] = f.ld32(f.ld32(r[15]) + actor::kDescriptor);
    r[3] = actor_context::team_slot(actor_context::descriptor_side(r[1]),
                                    actor_context::descriptor_slot(r[1]));
    f.st8(r[3] + kSlotByte18, 5);
    f.push(0);
    f.push(60);
    f.push(f.ld32(r[15] + 8 + 8));
    r[4] = 0x33;
    f.call(0x8c0c6338, fn_8c0c6338, 0x8c0c4860);
forwarded:
    r[15] += 12;
    close_handler(f, 16, true);
    return f.rts();
}

// Frame: 20 bytes: +19 index, +12 r5, +8 r6, +4 the target actor, +2 half the operand.
TAVUN_FUNCTION(fn_8c0c4884) {
    Fn f(ctx, mem, resume_pc, 0x8c0c4884);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c4884: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    open_handler(f, 20, false, 19, 12, 8);
    f.st32(r[15] + 4, target_actor(f, 12));
    read_operand(f, 8);
    f.st16(r[15] + 2, u32(s32(r[1]) / 2));
    r[1] = f.ld16(r[15] + 2);
    r[2] = f.ld32(r[15] + 4);
    r[3] = f.ld16(r[2] + actor::kX);
    if (r[1] == 0) {
        f.st16(kWorldShiftX, 768 - r[3]);
    } else if (r[1] == 1 || r[1] == 2) {
        const bool right = (f.ld8(r[2] + actor::kFacing) & 2) != 0;
        f.st16(kWorldShiftX, (right == (r[1] == 1) ? 1504 : 32) - r[3]);
    }
    f.st16(kWorldShiftY, 0);
    close_handler(f, 20, false);
    return f.rts();
}

// Frame: pr, then 20 bytes: +19 index, +12 r5, +8 r6, +4 the target actor, +0 the side's
// effect actor.
TAVUN_FUNCTION(fn_8c0c5b42) {
    Fn f(ctx, mem, resume_pc, 0x8c0c5b42);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c5b42: goto entry;
    case 0x8c0c5b90: goto stage_flagged;
    default: return f.miss();
    }
entry:
    f.enter();
    open_handler(f, 20, true, 19, 12, 8);
    f.st32(r[15] + 4, target_actor(f, 12));
    r[1] = actor_context::descriptor_side(f.ld32(r[2] + actor::kDescriptor));
    r[3] = f.ld32(side_record(r[1]) + kSideTask);
    if (r[3] == 0) goto done;
    f.st32(r[15], f.ld32(r[3] + actor_context::kTaskData));
    r[2] = f.ld32(r[15]);
    f.st16(r[2] + kEffectState, f.ld16(r[2] + kEffectState) | kEndEffect);
    r[4] = 1;
    f.call(kStageFlags, fn_8c086f54, 0x8c0c5b90);
stage_flagged:
    r[1] = actor_context::descriptor_side(f.ld32(f.ld32(r[15] + 4) + actor::kDescriptor));
    f.st8(kSideBytes + r[1], 0);
    f.st8(side_record(r[1]) + kSideState0, 0);
    ctx.fr[3] = 0.0f;
    f.fst(3, side_record(r[1]) + kSideLevel);
    f.st32(side_record(r[1]) + kSideTask, 0);
done:
    close_handler(f, 20, true);
    return f.rts();
}

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0c428a, fn_8c0c428a, 0x8c0c42cc),
    TAVUN_ROW(0x8c0c43c0, fn_8c0c43c0, 0x8c0c43d2),
    TAVUN_ROW(0x8c0c4576, fn_8c0c4576, 0x8c0c45d0),
    TAVUN_ROW(0x8c0c45d0, fn_8c0c45d0, 0x8c0c46c0),
    TAVUN_ROW(0x8c0c46c0, fn_8c0c46c0, 0x8c0c4756),
    TAVUN_ROW(0x8c0c4756, fn_8c0c4756, 0x8c0c4884),
    TAVUN_ROW(0x8c0c4884, fn_8c0c4884, 0x8c0c496e),
    TAVUN_ROW(0x8c0c5b42, fn_8c0c5b42, 0x8c0c5c38),
};

}  // namespace orvex::gen
