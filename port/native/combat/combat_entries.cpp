// The combat and contact entries, block for block as their translated twins run: the same
// pushes (store pc the routine's own address unless one is named), the same callee calls through
// the runtime, the same registers left behind and the same cycle shares charged before the call,
// poll or return that ends each block (the callees charge their own).
#include "port/native/combat/combat_entries.h"

#include <bit>
#include <cstdio>
#include <cstdlib>

#include "gen/fpu.h"
#include "gen/records/actor_context.h"
#include "port/native/combat/combat_values.h"
#include "port/native/combat/damage_tables.h"
#include "port/native/combat/entry_capture.h"
#include "port/native/combat/exact_steps.h"

namespace tavun {
namespace {

namespace fpu = orvex::gen::fpu;
using orvex::gen::actor_context::descriptor_side;
using orvex::gen::actor_context::descriptor_slot;
using orvex::gen::actor_context::player_word;
using combat::bit_cycles;
using combat::factor_literal;
using combat::kind_cycles;

constexpr u32 kFarCheck = 0x8c07ff10, kContactPair = 0x8c0b4c86, kScaledParameter = 0x8c0a500c,
              kReceiverScale = 0x8c0a522c, kBucketScale = 0x8c0a52ca, kDamageEffect = 0x8c0a5378;
constexpr u32 kSection = 0x8c0bcf20, kExternalColumn = 0x8c0bcfee, kExternalEntry = 0x8c0bcf8c,
              kDistance = 0x8c0a422e, kMovmemWords = 0x8c0fc4f4, kSlotHealth = 0x8c0a3a18, kRand = 0x8c0fc8b8;
constexpr u32 kCharId = 0xea, kDescriptor = 0xdc, kFacing = 0x8c, kComboFlag = 0x07, kRandomSeed = 0x8c1327ec;

// Literal-pool constants of the damage routines.
constexpr u32 kScaleDivisor = 0x8c0a52ac, kFullHealth = 0x8c0a5324, kPercent = 0x8c0a5328, kSpread = 0x8c0a53ec,
              kEffectDivisor = 0x8c0a545c;
constexpr u32 kBucketTable = 0x8c111494, kBucketTableSize = 24;

// collision_globals: the two parties, their actor, word and contact records.
constexpr u32 kFirstParty = 0x8c35a9a8, kSecondParty = 0x8c35a9d8, kPartyActor = 0x00, kPartyWord = 0x04,
              kPartyContacts = 0x14, kMadeSlot = 0x48, kReceivedSlot = 0x58, kContactFlags = 0x90,
              kReceivedLastStore = 0x8c0b4d10;
constexpr u32 kBoxType = 4, kBoxFlags = 5, kBoxHitParam = 6, kMirrored = 0x40;

bool g_far_check_entered = false;
bool g_captured_scaled_parameter_entry = false;
bool g_captured_receiver_scale_entry = false;
bool g_captured_damage_bucket_entry = false;

constexpr CaptureKind kScaledCapture{"TAVUN_C_ENTRY_CAPTURE", "failed to capture C entry RAM",
                                     "failed to capture C entry context", false};
constexpr CaptureKind kReceiverCapture{"TAVUN_COMBAT_SCALE_ENTRY_CAPTURE", "failed to capture receiver-scale entry RAM",
                                       "failed to capture receiver-scale entry context", true};
constexpr CaptureKind kBucketCapture{"TAVUN_COMBAT_BUCKET_ENTRY_CAPTURE", "failed to capture damage-bucket entry RAM",
                                     "failed to capture damage-bucket entry context", true};

u32 s16_of(u32 v) { return u32(s32(std::int16_t(v))); }

// fpul := trunc(float(value) * fr[factor]), the product in fr1.
void scale_by(Ctx& ctx, u32 value, unsigned factor) {
    ctx.fpul = value;
    fpu::float_(ctx, 1);
    fpu::fmul(ctx, factor, 1);
    fpu::ftrc(ctx, 1);
}

// -max(v, 1) of the 16-bit truncation of fpul.
u32 taken_amount(const Ctx& ctx) {
    s32 v = std::int16_t(ctx.fpul);
    if (v <= 0) v = 1;
    return u32(-v);
}

// The scaled parameter's column read by attack kind.
u32 health_column(u32 kind) { return kind == 1 ? 3 : kind == 2 || kind == 3 ? 8 : 2; }

// The range test's shares beside its callees': the column choice, and the side with the answer.
u32 far_check_column(u32 buttons) {
    return 58 + ((buttons & 0x100) ? 10 : (buttons & 0x200) ? 16 : (buttons & 0x400) ? 22 : (buttons & 0x800) ? 28 : 27);
}
u32 far_check_exit(u32 side, bool near) { return (side == 0 ? 97 : side == 1 ? 99 : 100) - 59 + (near ? 1 : 0); }

// The contact recorder's steps: bit 6 of a box's flags from its party's facing (the bit is
// returned), and one contact slot at r1.
u32 mirror(ExactSteps& f, u32 box, u32 party) {
    u32* r = f.r;
    r[2] = f.ld32(party + kPartyActor);
    const u32 facing_bit = (f.ld8(r[2] + kFacing) >> 1) & 1;
    r[3] = f.ld8(box + kBoxFlags);
    r[3] = facing_bit ? (r[3] | kMirrored) : (r[3] & ~kMirrored);
    f.st8(box + kBoxFlags, r[3]);
    return facing_bit;
}

void write_slot(ExactSteps& f, u32 other_box, u32 other_party, u32 own_box, u32 last_pc) {
    u32* r = f.r;
    const u32 slot = r[1];
    f.st8(slot + 0, 1);
    f.st8(slot + 1, f.ld8(other_box + kBoxType));
    f.st8(slot + 2, f.ld8(other_box + kBoxFlags));
    f.st8(slot + 3, f.ld8(other_box + kBoxHitParam));
    r[2] = f.ld32(other_party + kPartyWord);
    f.st32(slot + 4, r[2]);
    r[2] = f.ld32(other_party + kPartyActor);
    f.st32(slot + 8, r[2]);
    f.st8(slot + 12, f.ld8(own_box + kBoxType));
    r[3] = f.ld8(own_box + kBoxFlags);
    f.st8_at(last_pc, slot + 13, r[3]);
}

bool damage_trace_on() {
    const char* value = std::getenv("TAVUN_C_DAMAGE_TRACE");
    return value && *value;
}

// The damage entry's arguments as it was entered, for its trace.
struct DamageArguments {
    u32 selector, parameter, record, receiver, words[4], seed;
};

void print_damage_trace(const DamageArguments& a, u32 effect, u32 cycles) {
    const u32 receiver_side = descriptor_side(a.receiver);
    std::fprintf(stderr,
                 "tavun damage components: base=%d parameter_byte=%u receiver_scale_bits=%u bucket_scale_bits=%u "
                 "receiver_class=%u parameter_class=%u bucket_group=%u bucket_raw=%d\n",
                 s32(uni_combat_scaled_parameter(a.words[0], a.words[1], a.words[2], a.words[3])),
                 combat::parameter_byte(a.selector, a.parameter),
                 std::bit_cast<u32>(uni_combat_receiver_scale(a.receiver, a.words[0], a.words[2])),
                 std::bit_cast<u32>(uni_combat_damage_bucket_scale(a.selector)), receiver_side,
                 view::ld8u(player_word(receiver_side, kComboFlag)), descriptor_slot(a.selector),
                 combat::slot_health(a.selector));
    std::fprintf(stderr,
                 "tavun damage trace: selector=%u flags=%u record=%u receiver=%u parameter=%u parameter_flags=%u "
                 "record_index=%u category=%u rng_before=%u rng_after=%u effect=%d cycles=%u\n",
                 a.selector, a.parameter, a.record, a.receiver, a.words[0], a.words[1], a.words[2], a.words[3], a.seed,
                 view::ld32(kRandomSeed), s32(effect), cycles);
}

}  // namespace

// Pushes pr, then a 16-byte frame: +0x0c the actor, +0x0a the flag word, +8 the distance (store
// pc 0x8c07ff98), +4 the range words, +3 the column. The distance is compared unsigned.
void call_normal_attack_is_far(Ctx& ctx, Memory& mem) {
    ExactSteps f(ctx, mem, kFarCheck, "uni_normal_attack_is_far");
    u32* r = f.r;
    f.push(ctx.pr);
    r[15] -= 16;
    f.st32(r[15] + 0x0c, r[4]);
    f.st16(r[15] + 0x0a, r[5]);
    r[4] = f.ld16(r[4] + kCharId) & 0xffff;
    r[5] = 5;
    f.charge(8);
    f.call(kSection, 0x8c07ff2e);
    f.st32(r[15] + 4, r[0]);
    r[1] = f.ld16(r[15] + 0x0a);
    r[2] = (r[1] & 0x100) ? 0 : (r[1] & 0x200) ? 1 : (r[1] & 0x400) ? 2 : (r[1] & 0x800) ? 3 : 0;
    f.st8(r[15] + 3, r[2]);
    r[4] = f.ld32(f.ld32(r[15] + 0x0c) + kDescriptor);
    f.charge(far_check_column(r[1]));
    f.call(kDistance, 0x8c07ff94);
    f.st16_at(0x8c07ff98, r[15] + 8, r[0]);
    r[1] = f.ld16(r[15] + 8) & 0xffff;
    r[2] = f.ld16(f.ld32(r[15] + 4) + 2 * (f.ld8(r[15] + 3) & 0xff)) & 0xffff;
    r[0] = r[1] < 2 * r[2] ? 0 : 1;
    r[3] = (f.ld32(f.ld32(r[15] + 0x0c) + kDescriptor) >> 2) & 3;
    f.charge(far_check_exit(r[3], r[0] == 0));
    r[15] += 16;
    ctx.pr = f.pop();
    announce_entry_once(g_far_check_entered, kFarCheck, "uni_normal_attack_is_far");
    f.rts();
}

// No frame. 94 cycles, 32 more when the made slot is written, and each party's facing bit; r1
// the slot written, r2 the party field, r3 the byte copied; the flags come back sign-extended.
void call_record_contact_pair(Ctx& ctx, Memory& mem) {
    ExactSteps f(ctx, mem, kContactPair, "uni_record_contact_pair");
    u32* r = f.r;
    f.charge(94);
    f.charge(mirror(f, r[4], kFirstParty));
    f.charge(mirror(f, r[5], kSecondParty));
    r[1] = f.ld32(kSecondParty + kPartyContacts) + kReceivedSlot;
    write_slot(f, r[4], kFirstParty, r[5], kReceivedLastStore);
    r[1] = f.ld32(kFirstParty + kPartyContacts) + kMadeSlot;
    if ((f.ld8(r[1]) & 1) == 0) {
        f.charge(32);
        write_slot(f, r[5], kSecondParty, r[4], kContactPair);
    }
    r[1] = f.ld32(kFirstParty + kPartyContacts);
    r[0] = f.ld16(r[1] + kContactFlags) | 1;
    f.st16(r[1] + kContactFlags, r[0]);
    r[0] = s16_of(r[0]);
    announce_entry(kContactPair, "uni_record_contact_pair");
    tavun_versus_record_manual_contact(g_hal_mem_ram, r[4], r[5]);
    f.rts();
}

// Pushes r14 (the modifier bits), r13 (the bit number), r12 (the value) and pr; the loop over
// the 32 bits polls at 0x8c0a5056 before every pass but the first.
void call_combat_scaled_parameter(Ctx& ctx, Memory& mem) {
    ExactSteps f(ctx, mem, kScaledParameter, "uni_combat_scaled_parameter");
    capture_entry_once(kScaledCapture, g_captured_scaled_parameter_entry, kScaledParameter, ctx);
    u32* r = f.r;
    f.charge(10 + kind_cycles(r[7]) - 512);
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = r[5];
    r[4] = s16_of(r[4]);
    r[5] = r[6] & 0xffff;
    r[6] = health_column(r[7]);
    f.call(kExternalColumn, 0x8c0a5046);
    f.charge(38);
    r[12] = s16_of(r[0]);
    for (r[13] = 0;;) {
        f.charge(16);
        if ((r[14] >> r[13] & 1) != 0) {
            f.charge(bit_cycles(r[13]));
            if (const u32 literal = factor_literal(r[13]); literal != 0) {
                f.fld(2, literal);
                scale_by(ctx, r[12], 2);
                r[12] = s16_of(ctx.fpul);
            }
        }
        r[13] += 1;
        if (r[13] >= 32) break;
        f.poll(0x8c0a5056);
    }
    r[0] = r[12];
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    announce_entry(kScaledParameter, "uni_combat_scaled_parameter");
    f.rts();
}

// Pushes pr (and the combo count around the column read); fr0 the scale.
void call_combat_receiver_scale(Ctx& ctx, Memory& mem) {
    ExactSteps f(ctx, mem, kReceiverScale, "uni_combat_receiver_scale");
    capture_entry_once(kReceiverCapture, g_captured_receiver_scale_entry, kReceiverScale, ctx);
    u32* r = f.r;
    f.push(ctx.pr);
    r[1] = f.ld8(player_word(descriptor_side(r[4]), kComboFlag)) & 0xff;
    if (r[1] <= 2) {
        f.charge(35);
        ctx.fr[0] = 1.0f;
    } else {
        f.charge(30);
        f.push(r[1]);
        r[4] = s16_of(r[5]);
        r[5] = r[6] & 0xffff;
        r[6] = 1;
        f.call(kExternalColumn, 0x8c0a5256);
        r[1] = f.pop();
        if ((r[0] & 0xff) == 0) {
            f.charge(65);
            ctx.fr[0] = 1.0f;
        } else {
            f.charge(78);
            ctx.fpul = 75 - 5 * (r[1] >> 1);
            fpu::float_(ctx, 0);
            f.fld(1, kScaleDivisor);
            fpu::fdiv(ctx, 1, 0);
        }
    }
    ctx.pr = f.pop();
    announce_entry(kReceiverScale, "uni_combat_receiver_scale");
    f.rts();
}

// Pushes r14 (the selector) and pr and copies the bucket table into a 24-byte frame; fr0 the
// factor, r2 the bucket taken (1 to 3) or 0.
void call_combat_damage_bucket_scale(Ctx& ctx, Memory& mem) {
    ExactSteps f(ctx, mem, kBucketScale, "uni_combat_damage_bucket_scale");
    capture_entry_once(kBucketCapture, g_captured_damage_bucket_entry, kBucketScale, ctx);
    u32* r = f.r;
    f.charge(40);
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= kBucketTableSize;
    r[14] = r[4];
    r[1] = r[15];
    r[2] = kBucketTable;
    r[0] = kBucketTableSize;
    f.call(kMovmemWords, 0x8c0a52e2);
    f.charge(4);
    r[4] = r[14];
    f.call(kSlotHealth, 0x8c0a52ea);
    ctx.fpul = s16_of(r[0]);
    fpu::float_(ctx, 1);
    f.fld(2, kFullHealth);
    fpu::fdiv(ctx, 2, 1);
    f.fld(2, kPercent);
    fpu::fmul(ctx, 2, 1);
    ctx.fr[0] = 1.0f;
    r[2] = 0;
    for (u32 entry = 0; entry < 3; ++entry) {
        f.fld(2, r[15] + 8 * entry);
        fpu::fcmp_gt(ctx, 1, 2);
        if (ctx.t == 0) {
            f.fld(0, r[15] + 8 * entry + 4);
            r[2] = entry + 1;
            break;
        }
    }
    f.charge(r[2] == 1 ? 23 : r[2] == 2 ? 44 : r[2] == 3 ? 65 : 69);
    r[15] += kBucketTableSize;
    ctx.pr = f.pop();
    r[14] = f.pop();
    announce_entry(kBucketScale, "uni_combat_damage_bucket_scale");
    f.rts();
}

// Pushes r14 (the selector), r13 (the parameter position), r12 (the receiver), r11 (the scaled
// parameter), r10 (parameter byte + spread) and pr, then keeps the receiver scale in a 4-byte
// frame word. The four argument words lie 28 bytes above the frame.
void call_combat_compute_damage_effect(Ctx& ctx, Memory& mem) {
    ExactSteps f(ctx, mem, kDamageEffect, "uni_combat_compute_damage_effect_timed");
    u32* r = f.r;
    constexpr u32 kPushed = 28;
    const bool traced = damage_trace_on();
    const DamageArguments arguments{r[4], r[5], r[6], r[7],
                                    {view::ld32(r[15]), view::ld32(r[15] + 4), view::ld32(r[15] + 8),
                                     view::ld32(r[15] + 12)},
                                    view::ld32(kRandomSeed)};
    const auto start_cycles = ctx.cycles;
    auto stacked = [&](u32 word) { return f.ld32(r[15] + kPushed + 4 * word); };
    f.charge(10);
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(r[10]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[7];
    r[4] = stacked(0);
    r[5] = stacked(1);
    r[6] = stacked(2);
    r[7] = stacked(3);
    f.call(kScaledParameter, 0x8c0a53a2);
    r[11] = r[0];
    f.charge(20);
    if ((r[11] & 0xffff) == 0) {
        r[0] = 0;
    } else {
        r[4] = r[14];
        r[5] = r[13];
        r[6] = 0;
        f.call(kExternalEntry, 0x8c0a53b0);
        f.charge(r[1] == 0x100 ? 40 : 50 + (r[14] >> 8 & 1));
        r[10] = r[0];
        f.call(kRand, 0x8c0a53b8);
        f.charge(20);
        f.fld(2, kSpread);
        scale_by(ctx, r[0], 2);
        r[10] += ctx.fpul - 4;
        r[4] = r[12];
        r[5] = stacked(0);
        r[6] = stacked(2);
        f.call(kReceiverScale, 0x8c0a53c6);
        f.charge(20);
        f.fst(0, r[15]);
        r[4] = r[14];
        f.call(kBucketScale, 0x8c0a53d0);
        ctx.fpul = r[10];
        fpu::float_(ctx, 1);
        f.fld(2, kEffectDivisor);
        fpu::fdiv(ctx, 2, 1);
        f.fld(2, r[15]);
        fpu::fmul(ctx, 2, 1);
        fpu::fmul(ctx, 0, 1);
        ctx.fr[2] = ctx.fr[1];
        scale_by(ctx, s16_of(r[11]), 2);
        r[0] = taken_amount(ctx);
        f.charge(28 - ((r[12] & 0x100000) == 0 ? 1 : 0) + (std::int16_t(ctx.fpul) <= 0 ? 1 : 0));
        if ((r[12] & 0x100000) != 0) r[0] = u32(-1);
    }
    r[15] += 4;
    ctx.pr = f.pop();
    r[10] = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    if (traced) print_damage_trace(arguments, r[0], u32(ctx.cycles - start_cycles));
    announce_entry(kDamageEffect, "uni_combat_compute_damage_effect_timed");
    f.rts();
}

}  // namespace tavun
