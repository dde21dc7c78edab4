// CPU contract of the effect allocation (guest 0x8c0b16d4): the guest routine with its own
// callees, the task create, the owner initialisation and the placement, called through the
// runtime. Its 28-byte frame below the pushed pr (F = r15 at entry - 32): +24 user word, +20
// class bits, +16 task handler, u16 +14 x offset, +8 the task, +4 its ActorRecord, byte +3 the
// owner's side; the stacked y offset and owner lie at F+32 and F+36. No shared stage: every value
// comes from guest memory and the callees. Cycles by the translation's rule.

#include "gen/records/actor.h"
#include "gen/records/task.h"
#include "port/native/catalogue.h"
#include "port/native/creation/creation_contracts.h"
#include "port/native/creation/rule_contract.h"

namespace tavun {

namespace {

namespace actor = orvex::gen::actor;

constexpr u32 kAddress = 0x8c0b16d4;
constexpr u32 kTaskCreate = 0x8c079918, kObjectSetUp = 0x8c0b0ccc, kPlacement = 0x8c0b1370;
constexpr u32 kEffectTaskName = 0x8c111628;
constexpr u32 kEffectLists = 45;  // + the owner's side
constexpr u32 kRecordSize = 1548;
constexpr u32 kFrame = 28;
constexpr u32 kUser = 24, kClassBits = 20, kHandler = 16, kOffsetX = 14, kTask = 8, kRecord = 4,
              kSide = 3, kOffsetY = 32, kOwner = 36;

// `guest_call(f, target, return_pc)` makes the routine's guest calls.
template <class GuestCall>
void run_effect_allocation(Ctx& ctx, Memory& mem, GuestCall guest_call) {
    const u32 entry_pr = ctx.pr;
    view::enter(mem);
    entry_poll(ctx, mem, kAddress);
    RuleContract f{ctx, mem};
    u32* r = ctx.r;
    ctx.cycles += 1;
    f.push(kAddress, ctx.pr);
    r[15] -= kFrame;
    f.st32(0x8c0b16d8, r[15] + kUser, r[4]);
    f.st32(0x8c0b16da, r[15] + kClassBits, r[5]);
    f.st32(0x8c0b16dc, r[15] + kHandler, r[6]);
    f.st16(0x8c0b16e2, r[15] + kOffsetX, r[7]);
    r[1] = f.ld32(r[15] + kOwner);
    if (r[1] != 0) {
        f.st8(0x8c0b16f4, r[15] + kSide, (f.ld32(r[1] + actor::kDescriptor) >> 2) & 3);
    } else {
        f.st8(0x8c0b16fe, r[15] + kSide, 0);
    }
    f.push(0x8c0b1702, f.ld32(r[15] + kUser));
    r[4] = f.ld32(r[15] + 4 + kHandler);
    r[5] = kEffectTaskName;
    r[6] = kEffectLists + f.ld8(r[15] + 4 + kSide);
    r[7] = kRecordSize;
    guest_call(f, kTaskCreate, 0x8c0b1718);
    r[15] += 4;
    f.st32(0x8c0b171a, r[15] + kTask, r[0]);
    if (f.ld32(r[15] + kTask) == 0) {
        r[0] = 0;
    } else {
        r[1] = f.ld32(r[15] + kTask);
        f.st32(0x8c0b172e, r[15] + kRecord, f.ld32(r[1] + orvex::gen::task::kData));
        r[2] = f.ld32(r[15] + kRecord);
        f.st32(0x8c0b1736, r[2] + actor::kObjectTask, f.ld32(r[15] + kTask));
        r[4] = f.ld32(r[15] + kTask);
        r[5] = f.ld32(r[15] + kOwner);
        r[6] = f.ld32(r[15] + kClassBits);
        guest_call(f, kObjectSetUp, 0x8c0b1742);
        if (f.ld32(r[15] + kOwner) != 0) {
            r[2] = f.ld32(r[15] + kRecord);
            f.st16(0x8c0b1750, r[2] + actor::kPlacementDx, f.ld16(r[15] + kOffsetX));
            f.st16(0x8c0b175a, r[2] + actor::kPlacementDy, f.ld32(r[15] + kOffsetY));
            r[4] = f.ld32(r[15] + kRecord);
            r[5] = f.ld32(r[15] + kOwner);
            guest_call(f, kPlacement, 0x8c0b1764);
        }
        r[0] = f.ld32(r[15] + kTask);
    }
    r[15] += kFrame;
    ctx.pr = f.pop();
    ctx.cycles += 2;
    leave(ctx, mem, entry_pr);
}

}  // namespace

void call_effect_allocation(Ctx& ctx, Memory& mem) {
    run_effect_allocation(ctx, mem, [](RuleContract& f, u32 target, u32 return_pc) { f.call(target, return_pc); });
}

void call_a029_0b16d4_logged(Ctx& ctx, Memory& mem) {
    overrides::Report& counters = overrides::report(overrides::report_a029_callees_compose_entries);
    ++counters.entries;
    call_effect_allocation(ctx, mem);
    ++counters.returns;
}

}  // namespace tavun
