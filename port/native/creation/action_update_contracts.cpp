// CPU contracts of the effect and projectile action updates (guest 0x8c06eddc, 0x8c06eae4): the
// guest routines' 40-byte frame below their pushes, their store pcs, call sites, registers and
// cycle rule, as the translated routines leave them.
//
// The field updates that a stage could make (the box refresh byte, state_flags_270, the change
// mark of action_flags_498, the two bits of state_flags_490) are made here as the translated
// routines make them: through the memory with the routine's own address as store pc, one cycle per
// load and store, r1 = the field's address and r2 = the new word. A stage writing RAM without a
// store pc would leave different store logs from the translated routine's.

#include "gen/records/actor.h"
#include "gen/records/fighter_gauges.h"
#include "port/native/creation/creation_contracts.h"
#include "port/native/creation/rule_contract.h"

namespace tavun {

namespace {

namespace actor = orvex::gen::actor;

constexpr u32 kFrame = 40;
constexpr u32 kNoAction = 0xffff;
// Frame offsets.
constexpr u32 kActor = 36, kZero32 = 32, kBox = 28, kNext = 26, kHandler = 25, kEntry = 24,
              kCursor = 20, kCount = 16, kRow = 14, kOpponent = 8, kOwner = 4, kProperty = 3;

// Store pcs and call sites of the common head, in guest order.
struct Head {
    u32 actor, zero32, next_zero, handler, entry, cursor, count, opponent, owner, next, box;
    u32 owner_call, owner_store, opponent_call, opponent_store, table_call, table_store, count_store;
    u32 add4, add_index, add1, handler_byte, add1_again, entry_byte;
};

constexpr Head kEffectHead{0x8c06ede0, 0x8c06ede4, 0x8c06ede8, 0x8c06edee, 0x8c06edf4, 0x8c06edf8,
                           0x8c06edfc, 0x8c06ee00, 0x8c06ee04, 0x8c06ee0c, 0x8c06ee14, 0x8c06ee1e,
                           0x8c06ee22, 0x8c06ee2c, 0x8c06ee30, 0x8c06ee46, 0x8c06ee64, 0x8c06ee68,
                           0x8c06ee78, 0x8c06ee84, 0x8c06ee8a, 0x8c06ee92, 0x8c06ee98, 0x8c06eea0};
constexpr Head kProjectileHead{0x8c06eaea, 0x8c06eaee, 0x8c06eaf2, 0x8c06eaf8, 0x8c06eafe, 0x8c06eb02,
                               0x8c06eb06, 0x8c06eb0a, 0x8c06eb0e, 0x8c06eb16, 0x8c06eb1e, 0x8c06eb28,
                               0x8c06eb2c, 0x8c06eb36, 0x8c06eb3a, 0x8c06eb50, 0x8c06eb70, 0x8c06eb74,
                               0x8c06eb84, 0x8c06eb90, 0x8c06eb96, 0x8c06eb9e, 0x8c06eba4, 0x8c06ebac};

constexpr u32 kEffect = 0x8c06eddc;
constexpr u32 kProjectile = 0x8c06eae4;

struct Update : RuleContract {
    u32 self;

    u32 slot(u32 offset) { return ld32(r[15] + offset); }
    u32 actor_of() { return slot(kActor); }

    // Read-modify-write of a u32 of the actor at `pc`.
    void actor_word(u32 pc, u32 field, u32 and_mask, u32 or_bits) {
        r[1] = actor_of() + field;
        r[2] = (ld32(r[1]) & and_mask) | or_bits;
        st32(pc, r[1], r[2]);
    }

    // The frame cleared, the requested action and box address kept, the owner and opponent
    // looked up and the ActionTable with, for an action it covers, the two class bytes of its
    // entry.
    void head(const Head& h) {
        r[15] -= kFrame;
        st32(h.actor, r[15] + kActor, r[4]);
        st32(h.zero32, r[15] + kZero32, 0);
        st16(h.next_zero, r[15] + kNext, 0);
        st8(h.handler, r[15] + kHandler, 0);
        st8(h.entry, r[15] + kEntry, 0);
        st32(h.cursor, r[15] + kCursor, 0);
        st32(h.count, r[15] + kCount, 0);
        st32(h.opponent, r[15] + kOpponent, 0);
        st32(h.owner, r[15] + kOwner, 0);
        st16(h.next, r[15] + kNext, ld16(actor_of() + actor::kNextActionId));
        st32(h.box, r[15] + kBox, actor_of() + actor::kCollisionBoxes);
        r[4] = ld32(actor_of() + actor::kDescriptor);
        call(0x8c0a3806, h.owner_call + 4);
        st32(h.owner_store, r[15] + kOwner, r[0]);
        r[4] = ld32(actor_of() + actor::kDescriptor);
        call(0x8c0a3836, h.opponent_call + 4);
        st32(h.opponent_store, r[15] + kOpponent, r[0]);
        r[4] = ld32(actor_of() + actor::kDescriptor);
        r[5] = ld16(actor_of() + actor::kCharId);
        r[6] = ld8s(actor_of() + actor::kScriptByteF7);
        call(0x8c0bc976, h.table_call + 4);
        st32(h.table_store, r[15] + kCursor, r[0]);
        st32(h.count_store, r[15] + kCount, ld32(r[0]));
        r[2] = ld16(r[15] + kNext) & 0xffff;
        if (r[2] >= slot(kCount)) return;
        st32(h.add4, r[15] + kCursor, slot(kCursor) + 4);
        st32(h.add_index, r[15] + kCursor, slot(kCursor) + 4 * r[2]);
        st32(h.add1, r[15] + kCursor, slot(kCursor) + 1);
        st8(h.handler_byte, r[15] + kHandler, ld8s(slot(kCursor) - 1));
        st32(h.add1_again, r[15] + kCursor, slot(kCursor) + 1);
        st8(h.entry_byte, r[15] + kEntry, ld8s(slot(kCursor) - 1));
    }

    // Box refresh bits, state_flags_270 narrowed to bits 9-10, the script reset (call site
    // before `reset_return`).
    void refresh_and_reset(u32 reset_return) {
        r[1] = slot(kBox) + (actor::kBoxRefresh39f - actor::kCollisionBoxes);
        st8(self, r[1], ld8s(r[1]) | 0x3f);
        actor_word(self, actor::kStateFlags270, 0x600, 0);
        r[4] = actor_of();
        call(0x8c095d36, reset_return);
    }

    // The action numbers moved, the three action words emptied and the change mark set.
    void move_action(const u32 (&pcs)[5]) {
        const u32 a = actor_of();
        st16(pcs[0], a + actor::kPreviousActionId, ld16(a + actor::kActionId));
        st16(pcs[1], a + actor::kActionId, ld16(r[15] + kNext));
        st16(pcs[2], a + actor::kNextActionId, kNoAction);
        st16(pcs[3], a + actor::kSignalF2, kNoAction);
        st16(pcs[4], a + actor::kActionF4, kNoAction);
        actor_word(self, actor::kActionFlags498, ~0u, 0x20);
    }

    // The per-action byte look-up of the new action, part `part` pushed at `push_pc`.
    void action_byte(u32 push_pc, u32 part, u32 return_pc) {
        const u32 a = actor_of();
        r[4] = ld32(a + actor::kDescriptor);
        r[5] = ld16(a + actor::kCharId);
        r[6] = ld8s(a + actor::kScriptByteF7);
        r[7] = ld16(a + actor::kActionId);
        push(push_pc, part);
        call(0x8c0bd116, return_pc);
        r[15] += 4;
    }

    // A hit-parameter gain (column `column` of the row at +14) added to the i16 at r8.
    void gain(u32 column, u32 return_pc, u32 add_pc) {
        r[4] = ld16(actor_of() + actor::kCharId);
        r[5] = ld16(r[15] + kRow);
        r[6] = column;
        call(0x8c0bcfee, return_pc);
        r[1] = ld16(r[8]) + r[0];
        st16(add_pc, r[8], r[1]);
    }
};

// The entry poll and the entry's cycle, the routine's `body` (pushes to pops), the return.
void run_update(Ctx& ctx, Memory& mem, u32 self, void (*body)(Update&)) {
    const u32 entry_pr = ctx.pr;
    view::enter(mem);
    entry_poll(ctx, mem, self);
    Update f{{ctx, mem}, self};
    ctx.cycles += 1;
    body(f);
    ctx.cycles += 2;
    leave(ctx, mem, entry_pr);
}

void effect_update(Update& f) {
    Ctx& ctx = f.ctx;
    u32* r = ctx.r;
    f.push(kEffect, ctx.pr);
    f.head(kEffectHead);
    f.refresh_and_reset(0x8c06eec6);
    f.move_action({0x8c06eed0, 0x8c06eeda, 0x8c06eee2, 0x8c06eeea, 0x8c06ef10});
    f.actor_word(kEffect, actor::kStateFlags490, ~1u, 0);
    f.actor_word(kEffect, actor::kStateFlags490, ~2u, 0);
    f.st8(0x8c06ef44, f.actor_of() + actor::kStatClass3ec, 0);
    r[15] += kFrame;
    ctx.pr = f.pop();
}

void projectile_update(Update& f) {
    Ctx& ctx = f.ctx;
    u32* r = ctx.r;
    f.push(kProjectile, r[8]);
    f.push(0x8c06eae6, ctx.pr);
    f.head(kProjectileHead);
    f.refresh_and_reset(0x8c06ebd2);
    f.move_action({0x8c06ebdc, 0x8c06ebe6, 0x8c06ebee, 0x8c06ebf6, 0x8c06ec1c});
    f.action_byte(0x8c06ec2e, 1, 0x8c06ec4e);
    f.st16(0x8c06ec52, r[15] + kRow, r[0] & 0xff);
    r[8] = f.slot(kOwner) + orvex::gen::fighter_gauges::kAccumulator4da;
    f.gain(10, 0x8c06ec6c, 0x8c06ec70);
    r[8] = f.slot(kOpponent) + orvex::gen::fighter_gauges::kAccumulator4da;
    f.gain(12, 0x8c06ec8a, 0x8c06ec8e);
    f.action_byte(0x8c06ec92, 0, 0x8c06ecb2);
    f.st8(0x8c06ecb4, r[15] + kProperty, r[0]);
    r[3] = f.ld8(r[15] + kProperty);
    f.actor_word(0x8c06ecc2, actor::kActionFlags49c, 0xfffff3ff, 0);
    if (r[3] & 0x1) f.actor_word(0x8c06ecda, actor::kActionFlags49c, ~0u, 0x400);
    if (r[3] & 0x2) f.actor_word(0x8c06ed0e, actor::kActionFlags49c, ~0u, 0x800);
    f.st8(0x8c06ed22, f.actor_of() + actor::kStatSub4ea, r[3] >> 5);
    if (r[3] & 0x8) {
        f.actor_word(0x8c06ed38, actor::kStateFlags490, ~0u, 0x1);
    } else {
        f.actor_word(0x8c06ed52, actor::kStateFlags490, ~1u, 0);
    }
    f.actor_word(0x8c06ed60, actor::kStateFlags490, ~0u, 0x2);
    if (f.ld32(f.actor_of() + actor::kStateFlags4a0) & 0x20)
        f.st8(0x8c06ed76, f.actor_of() + actor::kStatClass3ec, f.ld8s(f.slot(kOwner) + actor::kStatClass3ec));
    f.actor_word(0x8c06ed84, actor::kStateFlags4a0, ~0x20u, 0);
    // The owner's score: column 14 of its own row, times 100, to its side's accumulator.
    r[4] = f.ld16(f.slot(kOwner) + actor::kCharId);
    r[5] = f.ld16(r[15] + kRow);
    r[6] = 14;
    f.call(0x8c0bcfee, 0x8c06ed98);
    ctx.macl = u32(s32(std::int16_t(r[0])) * 100);
    r[4] = (f.ld32(f.slot(kOwner) + actor::kDescriptor) >> 2) & 3;
    r[5] = ctx.macl;
    f.call(0x8c0a5e94, 0x8c06edb0);
    r[4] = f.actor_of();
    r[5] = f.ld16(r[15] + kNext);
    f.call(0x8c079176, 0x8c06edbc);
    r[15] += kFrame;
    ctx.pr = f.pop();
    r[8] = f.pop();
}

bool g_effect_update_entered = false;
bool g_projectile_update_entered = false;

}  // namespace

}  // namespace tavun

extern "C" {

void uni_effect_action_update_cpu(orvex::sh4::Ctx& ctx, orvex::Memory& mem) {
    tavun::run_update(ctx, mem, tavun::kEffect, tavun::effect_update);
    tavun::announce_once(tavun::g_effect_update_entered, tavun::kEffect, "uni_effect_action_update_cpu");
}
void uni_projectile_action_update_cpu(orvex::sh4::Ctx& ctx, orvex::Memory& mem) {
    tavun::run_update(ctx, mem, tavun::kProjectile, tavun::projectile_update);
    tavun::announce_once(tavun::g_projectile_update_entered, tavun::kProjectile,
                         "uni_projectile_action_update_cpu");
}

}  // extern "C"
