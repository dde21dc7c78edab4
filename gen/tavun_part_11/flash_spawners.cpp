// Flash and program-only effect spawners. Their effects run the reduced callback and keep the
// position the allocation gives an effect without owner.
#include "gen/tavun_part_11/flash_spawners.h"

#include "gen/records/guest_main.h"
#include "gen/records/task.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_10/effect_objects.h"
#include "gen/tavun_part_11/a029_dispatch.h"
#include "gen/tavun_part_11/effect_handler.h"
#include "gen/tavun_part_11/screen_flash.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace a029;

namespace {

constexpr u32 kWhiteProgram = 0x8c12caa8;
constexpr u32 kWhiteWait = 4;
constexpr u32 kWhite = 1;
constexpr u32 kBlack = 0;
constexpr u32 kOpponentCall = 0x35;

// Frame of both: [r15] the target, [r15 + 4] the owner, [r15 + 8] the operand area, [r15 + 12]
// the new task, [r15 + 16] the halved operand (i16), [r15 + 19] the index byte, then pr.
constexpr u32 kTarget = 0;
constexpr u32 kOwnerSlot = 4;
constexpr u32 kArea = 8;
constexpr u32 kNewTask = 12;
constexpr u32 kHalf = 16;
constexpr u32 kIndex = 19;
constexpr u32 kFrame = 20;

void open_frame(Fn& f) {
    f.push(f.c.pr);
    open_handler_frame(f, {kFrame, kIndex, kTarget, kArea});
}

u32 program_of(u32 n) {
    switch (n) {
    case 51: return 0x8c12caaf;
    case 53:
    case 54: return 0x8c12cab9;
    case 55: return 0x8c12cac0;
    default: return 0x8c12cab6;
    }
}

u32 new_actor(Fn& f) { return f.ld32(f.ld32(f.r[15] + kNewTask) + task::kData); }

}  // namespace

TAVUN_FUNCTION(fn_8c0c3710) {
    Fn f(ctx, mem, resume_pc, 0x8c0c3710);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c3710: goto entry;
    case 0x8c0c3740: goto allocated;
    case 0x8c0c3780: goto flashed;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    if ((f.ld8(guest_main::kGate) & 2) == 0) {
        r[0] = 0;
        goto done;
    }
    f.st32(r[15] + kOwnerSlot, f.ld32(f.ld32(r[15] + kTarget) + task::kData));
    stand_alone_allocation(f, f.ld32(r[15] + kTarget), kLightStep);
    f.call(0x8c0b16d4, fn_8c0b16d4, 0x8c0c3740);
allocated:
    r[15] += 8;
    f.st32(r[15] + kNewTask, r[0]);
    if (r[0] == 0) goto done;
    r[1] = new_actor(f);
    owner_descriptor(f, r[1], f.ld32(r[15] + kOwnerSlot), kStandAloneClass);
    f.st32(r[1] + kEffectProgram, kWhiteProgram);
    fresh_effect(f, r[1]);
    r[4] = kWhite;
    f.call(0x8c0bf808, fn_8c0bf808, 0x8c0c3780);
flashed:
    f.st16(new_actor(f) + kCountdown266, kWhiteWait);
    r[0] = f.ld32(r[15] + kNewTask);
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0c37dc) {
    Fn f(ctx, mem, resume_pc, 0x8c0c37dc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c37dc: goto entry;
    case 0x8c0c3820: goto allocated;
    case 0x8c0c3860: goto programmed;
    case 0x8c0c3880: goto opponent_found;
    case 0x8c0c38a0: goto called;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    f.st32(r[15] + kOwnerSlot, f.ld32(f.ld32(r[15] + kTarget) + task::kData));
    f.st16(r[15] + kHalf, operand16(f, f.ld32(r[15] + kArea), 1));
    r[1] = f.ld16(r[15] + kHalf);
    f.st16(r[15] + kHalf, u32(s32(r[1] + (r[1] >> 31)) >> 1));
    stand_alone_allocation(f, f.ld32(r[15] + kTarget), kLightStep);
    f.call(0x8c0b16d4, fn_8c0b16d4, 0x8c0c3820);
allocated:
    r[15] += 8;
    f.st32(r[15] + kNewTask, r[0]);
    if (r[0] == 0) goto done;
    r[1] = new_actor(f);
    owner_descriptor(f, r[1], f.ld32(r[15] + kOwnerSlot), kStandAloneClass);
    r[2] = f.ld8(r[15] + kIndex) & 0xff;
    f.st32(r[1] + kEffectProgram, program_of(r[2]));
    if (r[2] == 51) {
        r[4] = kBlack;
        f.call(0x8c0bf808, fn_8c0bf808, 0x8c0c3860);
        goto programmed;
    }
    if (r[2] != 54) goto programmed;
    push_args(f, {f.ld16(r[15] + kHalf), 0});
    r[4] = f.ld32(f.ld32(f.ld32(r[15] + 8 + kTarget) + task::kData) + actor::kDescriptor);
    f.call(0x8c0a37b8, fn_8c0a37b8, 0x8c0c3880);
opponent_found:
    f.push(r[0]);
    r[4] = kOpponentCall;
    f.call(kDispatcher, fn_8c0c6338, 0x8c0c38a0);
called:
    r[15] += 12;
programmed:
    r[1] = new_actor(f);
    fresh_effect(f, r[1]);
    f.st16(r[1] + kCountdown266, f.ld16(r[15] + kHalf));
    r[0] = f.ld32(r[15] + kNewTask);
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0c3710, fn_8c0c3710, 0x8c0c37d4),
    TAVUN_ROW(0x8c0c37dc, fn_8c0c37dc, 0x8c0c3958),
};

}  // namespace orvex::gen
