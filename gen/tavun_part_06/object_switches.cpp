// The projectile and effect action switches. Both open with one head on a 40-byte frame: the
// actor A at +36, +32, the new action at +26, the two class bytes of its ActionTable entry at
// +25 and +24, the table cursor +20 and count +16, the opponent +8, the owner +4 and A + 0x314
// at +28; the owner, opponent and ActionTable look-ups. The effect switch then only moves the
// action numbers and clears the action's flags; the projectile switch also applies the
// per-action data, crediting the gains to the owner and the opponent. Every store and call has
// the guest's own pc; calls return to call pc + 4.
#include "gen/records/actor.h"
#include "gen/records/fighter_gauges.h"
#include "gen/tavun_part_06/action_switches.h"
#include "gen/tavun_part_06/animation_choice.h"
#include "gen/tavun_part_08/script_state.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_09/team_gauges.h"
#include "gen/tavun_part_11/action_bytes.h"
#include "gen/tavun_part_11/external_params.h"
#include "gen/tavun_part_11/variant_tables.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

constexpr u32 kSideAccumulator = 0x8c0a5e94;  // r4 side, r5 amount
constexpr u32 kNoAction = 0xffff;
constexpr u32 kFrame = 40;

// Frame offsets.
constexpr u32 kActor = 36, kZero32 = 32, kBox = 28, kNext = 26, kHandler = 25, kEntry = 24,
              kCursor = 20, kCount = 16, kRow = 14, kOpponent = 8, kOwner = 4, kProperty = 3;

// Store and call pcs of the head, in guest order.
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

u32 actor_of(Fn& f) { return f.ld32(f.r[15] + kActor); }
u32 slot(Fn& f, u32 off) { return f.ld32(f.r[15] + off); }

// The frame cleared and filled up to the owner look-up (r4 = A's descriptor for it).
void head_frame(Fn& f, const Head& h) {
    u32* r = f.r;
    r[15] -= kFrame;
    f.st32_at(h.actor, r[15] + kActor, r[4]);
    f.st32_at(h.zero32, r[15] + kZero32, 0);
    f.st16_at(h.next_zero, r[15] + kNext, 0);
    f.st8_at(h.handler, r[15] + kHandler, 0);
    f.st8_at(h.entry, r[15] + kEntry, 0);
    f.st32_at(h.cursor, r[15] + kCursor, 0);
    f.st32_at(h.count, r[15] + kCount, 0);
    f.st32_at(h.opponent, r[15] + kOpponent, 0);
    f.st32_at(h.owner, r[15] + kOwner, 0);
    f.st16_at(h.next, r[15] + kNext, f.ld16(actor_of(f) + actor::kNextActionId));
    f.st32_at(h.box, r[15] + kBox, actor_of(f) + actor::kCollisionBoxes);
    r[4] = f.ld32(actor_of(f) + actor::kDescriptor);
}

// The owner (r0) kept; r4 = A's descriptor for the opponent look-up.
void keep_owner(Fn& f, const Head& h) {
    u32* r = f.r;
    f.st32_at(h.owner_store, r[15] + kOwner, r[0]);
    r[4] = f.ld32(actor_of(f) + actor::kDescriptor);
}

// The opponent (r0) kept; r4-r6 for the ActionTable look-up: A's descriptor, character and
// variant, sign-extended.
void keep_opponent(Fn& f, const Head& h) {
    u32* r = f.r;
    f.st32_at(h.opponent_store, r[15] + kOpponent, r[0]);
    r[4] = f.ld32(actor_of(f) + actor::kDescriptor);
    r[5] = f.ld16(actor_of(f) + actor::kCharId);
    r[6] = f.ld8(actor_of(f) + actor::kScriptByteF7);
}

// The ActionTable (r0) and, for an action it covers, the two class bytes of its entry.
void head_table(Fn& f, const Head& h) {
    u32* r = f.r;
    f.st32_at(h.table_store, r[15] + kCursor, r[0]);
    f.st32_at(h.count_store, r[15] + kCount, f.ld32(r[0]));
    r[2] = f.ld16(r[15] + kNext) & 0xffff;
    if (r[2] >= slot(f, kCount)) return;
    f.st32_at(h.add4, r[15] + kCursor, slot(f, kCursor) + 4);
    f.st32_at(h.add_index, r[15] + kCursor, slot(f, kCursor) + 4 * r[2]);
    f.st32_at(h.add1, r[15] + kCursor, slot(f, kCursor) + 1);
    f.st8_at(h.handler_byte, r[15] + kHandler, f.ld8(slot(f, kCursor) - 1));
    f.st32_at(h.add1_again, r[15] + kCursor, slot(f, kCursor) + 1);
    f.st8_at(h.entry_byte, r[15] + kEntry, f.ld8(slot(f, kCursor) - 1));
}

// Read-modify-write of a u32 of A at `pc`.
void actor_word(Fn& f, u32 pc, u32 field, u32 and_mask, u32 or_bits) {
    u32* r = f.r;
    r[1] = actor_of(f) + field;
    r[2] = (f.ld32(r[1]) & and_mask) | or_bits;
    f.st32_at(pc, r[1], r[2]);
}

// Box refresh bits set and state_flags_270 narrowed to bits 9-10; r4 = A for the script reset.
void refresh_and_narrow(Fn& f, u32 pc) {
    u32* r = f.r;
    r[1] = slot(f, kBox) + (actor::kBoxRefresh39f - actor::kCollisionBoxes);
    f.st8_at(pc, r[1], f.ld8(r[1]) | 0x3f);
    actor_word(f, pc, actor::kStateFlags270, 0x600, 0);
    r[4] = actor_of(f);
}

// The action numbers moved and the three action words emptied, at their store pcs; then the
// switch mark (bit 5 of action_flags_498) at `pc`.
void move_action(Fn& f, const u32 (&pcs)[5], u32 pc) {
    const u32 a = actor_of(f);
    f.st16_at(pcs[0], a + actor::kPreviousActionId, f.ld16(a + actor::kActionId));
    f.st16_at(pcs[1], a + actor::kActionId, f.ld16(f.r[15] + kNext));
    f.st16_at(pcs[2], a + actor::kNextActionId, kNoAction);
    f.st16_at(pcs[3], a + actor::kSignalF2, kNoAction);
    f.st16_at(pcs[4], a + actor::kActionF4, kNoAction);
    actor_word(f, pc, actor::kActionFlags498, ~0u, 0x20);
}

// The per-action byte look-up arguments of A's new action (the part is pushed after them).
void action_byte_arguments(Fn& f) {
    u32* r = f.r;
    const u32 a = actor_of(f);
    r[4] = f.ld32(a + actor::kDescriptor);
    r[5] = f.ld16(a + actor::kCharId);
    r[6] = f.ld8(a + actor::kScriptByteF7);
    r[7] = f.ld16(a + actor::kActionId);
}

// The hit-parameter arguments: A's character, the row at +14, the field.
void gain_arguments(Fn& f, u32 field) {
    u32* r = f.r;
    r[4] = f.ld16(actor_of(f) + actor::kCharId);
    r[5] = f.ld16(r[15] + kRow);
    r[6] = field;
}

// The wrapping 16-bit addition of the gain (r0) to the halfword at r8, at `pc`.
void add_gain(Fn& f, u32 pc) {
    u32* r = f.r;
    r[1] = f.ld16(r[8]) + r[0];
    f.st16_at(pc, r[8], r[1]);
}

}  // namespace

// Effect switch: the head, the script reset, the action numbers moved, bits 0 and 1 of
// state_flags_490 and the class byte cleared.
TAVUN_FUNCTION(fn_8c06eddc) {
    constexpr u32 kSelf = 0x8c06eddc;
    constexpr const Head& h = kEffectHead;
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case 0x8c06ee22: goto after_owner;
    case 0x8c06ee30: goto after_opponent;
    case 0x8c06ee4a: goto after_table;
    case 0x8c06eec6: goto after_script_reset;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push_at(kSelf, ctx.pr);
    head_frame(f, h);
    f.call(0x8c0a3806, fn_8c0a3806, h.owner_call + 4);
after_owner:
    keep_owner(f, h);
    f.call(0x8c0a3836, fn_8c0a3836, h.opponent_call + 4);
after_opponent:
    keep_opponent(f, h);
    f.call(0x8c0bc976, fn_8c0bc976, h.table_call + 4);
after_table:
    head_table(f, h);
    refresh_and_narrow(f, kSelf);
    f.call(0x8c095d36, fn_8c095d36, 0x8c06eec6);
after_script_reset:
    move_action(f, {0x8c06eed0, 0x8c06eeda, 0x8c06eee2, 0x8c06eeea, 0x8c06ef10}, kSelf);
    actor_word(f, kSelf, actor::kStateFlags490, ~1u, 0);
    actor_word(f, kSelf, actor::kStateFlags490, ~2u, 0);
    f.st8_at(0x8c06ef44, actor_of(f) + actor::kStatClass3ec, 0);
    r[15] += kFrame;
    ctx.pr = f.pop();
    return f.rts();
}

// Projectile switch: the head, the script reset, the action numbers moved, then the per-action
// data: the owner W's and the opponent's gains, the property bits, bit 1 of state_flags_490,
// W's class byte on request, and the accumulator amount of W's character for W's side.
TAVUN_FUNCTION(fn_8c06eae4) {
    constexpr u32 kSelf = 0x8c06eae4;
    constexpr const Head& h = kProjectileHead;
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case 0x8c06eb2c: goto after_owner;
    case 0x8c06eb3a: goto after_opponent;
    case 0x8c06eb54: goto after_table;
    case 0x8c06ebd2: goto after_script_reset;
    case 0x8c06ec4e: goto after_part1;
    case 0x8c06ec6c: goto after_owner_gain;
    case 0x8c06ec8a: goto after_opponent_gain;
    case 0x8c06ecb2: goto after_part0;
    case 0x8c06ed98: goto after_amount;
    case 0x8c06edb0: goto after_accumulator;
    case 0x8c06edbc: goto after_animation;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push_at(kSelf, r[8]);
    f.push_at(0x8c06eae6, ctx.pr);
    head_frame(f, h);
    f.call(0x8c0a3806, fn_8c0a3806, h.owner_call + 4);
after_owner:
    keep_owner(f, h);
    f.call(0x8c0a3836, fn_8c0a3836, h.opponent_call + 4);
after_opponent:
    keep_opponent(f, h);
    f.call(0x8c0bc976, fn_8c0bc976, h.table_call + 4);
after_table:
    head_table(f, h);
    refresh_and_narrow(f, kSelf);
    f.call(0x8c095d36, fn_8c095d36, 0x8c06ebd2);
after_script_reset:
    move_action(f, {0x8c06ebdc, 0x8c06ebe6, 0x8c06ebee, 0x8c06ebf6, 0x8c06ec1c}, kSelf);
    action_byte_arguments(f);
    f.push_at(0x8c06ec2e, 1);
    f.call(0x8c0bd116, fn_8c0bd116, 0x8c06ec4e);
after_part1:
    r[15] += 4;
    f.st16_at(0x8c06ec52, r[15] + kRow, r[0] & 0xff);
    r[8] = slot(f, kOwner) + fighter_gauges::kAccumulator4da;
    gain_arguments(f, 10);
    f.call(0x8c0bcfee, fn_8c0bcfee, 0x8c06ec6c);
after_owner_gain:
    add_gain(f, 0x8c06ec70);
    r[8] = slot(f, kOpponent) + fighter_gauges::kAccumulator4da;
    gain_arguments(f, 12);
    f.call(0x8c0bcfee, fn_8c0bcfee, 0x8c06ec8a);
after_opponent_gain:
    add_gain(f, 0x8c06ec8e);
    action_byte_arguments(f);
    f.push_at(0x8c06ec92, 0);
    f.call(0x8c0bd116, fn_8c0bd116, 0x8c06ecb2);
after_part0:
    r[15] += 4;
    f.st8_at(0x8c06ecb4, r[15] + kProperty, r[0]);
    r[3] = f.ld8(r[15] + kProperty) & 0xff;
    actor_word(f, 0x8c06ecc2, actor::kActionFlags49c, 0xfffff3ff, 0);
    if (r[3] & 0x1) actor_word(f, 0x8c06ecda, actor::kActionFlags49c, ~0u, 0x400);
    if (r[3] & 0x2) actor_word(f, 0x8c06ed0e, actor::kActionFlags49c, ~0u, 0x800);
    f.st8_at(0x8c06ed22, actor_of(f) + actor::kStatSub4ea, r[3] >> 5);
    if (r[3] & 0x8) {
        actor_word(f, 0x8c06ed38, actor::kStateFlags490, ~0u, 0x1);
    } else {
        actor_word(f, 0x8c06ed52, actor::kStateFlags490, ~1u, 0);
    }
    actor_word(f, 0x8c06ed60, actor::kStateFlags490, ~0u, 0x2);
    if (f.ld32(actor_of(f) + actor::kStateFlags4a0) & 0x20)
        f.st8_at(0x8c06ed76, actor_of(f) + actor::kStatClass3ec, f.ld8(slot(f, kOwner) + actor::kStatClass3ec));
    actor_word(f, 0x8c06ed84, actor::kStateFlags4a0, ~0x20u, 0);
    r[4] = f.ld16(slot(f, kOwner) + actor::kCharId);
    r[5] = f.ld16(r[15] + kRow);
    r[6] = 14;
    f.call(0x8c0bcfee, fn_8c0bcfee, 0x8c06ed98);
after_amount:
    ctx.macl = u32(s32(s16(r[0])) * 100);
    r[4] = (f.ld32(slot(f, kOwner) + actor::kDescriptor) >> 2) & 3;
    r[5] = ctx.macl;
    f.call(kSideAccumulator, fn_8c0a5e94, 0x8c06edb0);
after_accumulator:
    r[4] = actor_of(f);
    r[5] = f.ld16(r[15] + kNext);
    f.call(0x8c079176, fn_8c079176, 0x8c06edbc);
after_animation:
    r[15] += kFrame;
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_06) = {
    TAVUN_ROW(0x8c06eae4, fn_8c06eae4, 0x8c06eddc),
    TAVUN_ROW(0x8c06eddc, fn_8c06eddc, 0x8c06ef54),
};

}  // namespace orvex::gen
