// Side-tracked effect handlers. Each new effect replaces the side's tracked one; the older
// effect is told to end only when its a029 parameter word was the matching flag-table call.
#include "gen/tavun_part_11/side_tracked_handlers.h"

#include "gen/records/task.h"
#include "gen/tavun_part_07/animation_state.h"
#include "gen/tavun_part_09/event_dispatch.h"
#include "gen/tavun_part_10/effect_objects.h"
#include "gen/tavun_part_11/effect_handler.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace a029;

namespace {

constexpr u32 kPlacedProgram = 0x8c12ca66;
constexpr u32 kEmitterProgram = 0x8c12ca68;
constexpr u32 kPlacedClass = 0x40000;
constexpr u32 kEmitterClass = 0x10000;
constexpr u32 kFirstWaitScale = 0x8c0c16d8;  // f32 K
constexpr u32 kSpecialChar = 28;
constexpr u32 kSpawnSmall = 41;
constexpr u32 kSpawnLarge = 44;

// Frame of both (offsets from r15): target, owner, operand area, new task, operands.
constexpr u32 kTarget = 0;
constexpr u32 kOwnerSlot = 4;
constexpr u32 kArea = 8;
constexpr u32 kNewTask = 12;
constexpr u32 kX = 16;
constexpr u32 kY = 20;
constexpr u32 kVariant = 24;
constexpr u32 kMode = 28;
constexpr u32 kIndex = 35;  // u8
constexpr u32 kFrame = 36;

// Retires the side's tracked effect (word `word` of the record): bit 15 of its effect flags
// when its parameter word has bit 0x100 and low byte `low`, and the word cleared.
void retire(Fn& f, u32 record, u32 word, u32 low) {
    u32* r = f.r;
    r[1] = f.ld32(record + word);
    if (r[1] == 0) return;
    r[2] = f.ld32(r[1] + task::kData);
    r[3] = f.ld16(r[2] + kParam);
    if ((r[3] & kFlagged) && (r[3] & 0xff) == low)
        f.st16(r[2] + kEffectState, f.ld16(r[2] + kEffectState) | kEndEffect);
    f.st32(record + word, 0);
}

// The new effect's descriptor, program, facing and fresh state.
void finish(Fn& f, u32 effect, u32 owner, u32 class_bit, u32 program) {
    owner_descriptor(f, effect, owner, class_bit);
    f.st32(effect + kEffectProgram, program);
    owner_facing(f, effect, owner);
    fresh_effect(f, effect);
}

void open_frame(Fn& f) {
    open_handler_frame(f, {kFrame, kIndex, kTarget, kArea});
    f.st32(f.r[15] + kOwnerSlot, f.ld32(f.r[5] + task::kData));
}

u32 owner_record(Fn& f) { return side_record(side_of(f, f.ld32(f.r[15] + kOwnerSlot))); }

}  // namespace

TAVUN_FUNCTION(fn_8c0c1214) {
    Fn f(ctx, mem, resume_pc, 0x8c0c1214);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c1214: goto entry;
    case 0x8c0c1240: goto allocated;
    case 0x8c0c1280: goto announced;
    case 0x8c0c1270: goto announce;
    case 0x8c0c12c0: goto animated;
    case 0x8c0c1300: goto posted;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    stand_alone_allocation(f, f.ld32(r[15] + kTarget), kEffectStep);
    f.call(0x8c0b16d4, fn_8c0b16d4, 0x8c0c1240);
allocated:
    r[15] += 8;
    f.st32(r[15] + kNewTask, r[0]);
    if (r[0] == 0) {
        f.st32(owner_record(f) + kSideTracked14, 0);
        goto done;
    }
    r[6] = f.ld32(r[15] + kArea);
    f.st32(r[15] + kX, operand16(f, r[6], 1));
    f.st32(r[15] + kY, operand16(f, r[6], 2));
    f.st32(r[15] + kVariant, operand8(f, r[6], 3));
    f.st32(r[15] + kMode, operand8(f, r[6], 4));
    r[5] = f.ld32(f.ld32(r[15] + kNewTask) + task::kData) + kAnimRecord;
    if (f.ld32(r[15] + kMode) != 1) goto other_mode;
    r[4] = 72;
    f.call(0x8c0825e4, fn_8c0825e4, 0x8c0c1270);
announce:
    r[4] = 0x135;
    r[5] = 0;
    f.call(0x8c0a2060, fn_8c0a2060, 0x8c0c1280);
announced:
    retire(f, owner_record(f), kSideTracked14, 1);
    goto finish_block;
other_mode:
    r[1] = f.ld32(r[15] + kVariant) & 3;
    r[4] = 15 + (r[1] == 3 ? 2 : r[1]);
    f.call(0x8c0825e4, fn_8c0825e4, 0x8c0c12c0);
animated:
    r[2] = f.ld32(r[15] + kOwnerSlot);
    if ((f.ld16(r[2] + actor::kCharId) & 0xffff) == kSpecialChar) {
        r[4] = 0x301;
        r[5] = r[2];
    } else {
        r[1] = f.ld32(r[15] + kVariant);
        if (r[1] > 7) goto finish_block;
        r[4] = (r[1] & 2) ? 0x11f : 0x11e;
        r[5] = 0;
    }
    f.call(0x8c0a2060, fn_8c0a2060, 0x8c0c1300);
posted:
finish_block:
    r[1] = f.ld32(f.ld32(r[15] + kNewTask) + task::kData);
    f.st16(r[1] + actor::kX, f.ld32(r[15] + kX));
    f.st16(r[1] + actor::kY, f.ld32(r[15] + kY));
    finish(f, r[1], f.ld32(r[15] + kOwnerSlot), kPlacedClass, kPlacedProgram);
    f.st32(owner_record(f) + kSideTracked14, f.ld32(r[15] + kNewTask));
    r[0] = f.ld32(r[15] + kNewTask);
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    return f.rts();
}

// r8 holds the new effect actor across the rand call.
TAVUN_FUNCTION(fn_8c0c1578) {
    Fn f(ctx, mem, resume_pc, 0x8c0c1578);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c1578: goto entry;
    case 0x8c0c15c0: goto allocated;
    case 0x8c0c1600: goto waited;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    open_frame(f);
    f.st32(r[15] + kMode, operand8(f, f.ld32(r[15] + kArea), 1));
    r[1] = f.ld32(r[15] + kMode);
    if (r[1] > 4 || r[1] == 3) {
        r[0] = 0;
        goto done;
    }
    stand_alone_allocation(f, f.ld32(r[15] + kTarget), kLightStep);
    f.call(0x8c0b16d4, fn_8c0b16d4, 0x8c0c15c0);
allocated:
    r[15] += 8;
    f.st32(r[15] + kNewTask, r[0]);
    if (r[0] == 0) {
        f.st32(owner_record(f) + kSideTracked20, 0);
        goto done;
    }
    r[8] = f.ld32(r[0] + task::kData);
    retire(f, owner_record(f), kSideTracked20, 2);
    f.call(0x8c0fc8b8, fn_8c0fc8b8, 0x8c0c1600);
waited:
    scale_random(f, kFirstWaitScale);
    f.st16(r[8] + kCountdown266, r[0] + 1);
    r[1] = f.ld32(r[15] + kMode);
    f.st8(r[8] + actor::kScriptByteF7, r[1]);
    if (r[1] == 2) f.st8(r[8] + kLayer298, f.ld8(r[8] + kLayer298) + 3);
    f.st16(r[8] + kSpawnAnim274, r[1] == 1 || r[1] == 2 ? kSpawnSmall : kSpawnLarge);
    finish(f, r[8], f.ld32(r[15] + kOwnerSlot), kEmitterClass, kEmitterProgram);
    f.st32(owner_record(f) + kSideTracked20, f.ld32(r[15] + kNewTask));
    r[0] = f.ld32(r[15] + kNewTask);
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0c1214, fn_8c0c1214, 0x8c0c154e),
    TAVUN_ROW(0x8c0c1578, fn_8c0c1578, 0x8c0c17a2),
};

}  // namespace orvex::gen
