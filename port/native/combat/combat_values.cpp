// The combat and contact routines as values. Floating point is single precision with each step
// rounded, and every float-to-integer step truncates with saturation, as the guest's FTRC does.
#include "port/native/combat/combat_values.h"

#include <bit>
#include <cstdlib>

#include "gen/fpu.h"
#include "port/native/combat/damage_tables.h"
#include "port/native/ram_view.h"

namespace tavun::combat {
namespace {

using orvex::s32;
using orvex::u32;

constexpr u32 kDataRowIndex = 0x8c35b058, kExternalTables = 0x8c35b21c, kCharDataSize = 152;
constexpr u32 kPlayerRecords = 0x8c27cba4, kPlayerRecordSize = 0x1f8;
constexpr u32 kComboFlag = 0x07, kActiveContext = 0x54, kFighterContexts = 0x68, kTeamSlots = 0xfc,
              kTeamSlotSize = 0x20, kSlotHealth = 8, kContextActor = 0x10;
constexpr u32 kActorX = 0x00, kFacing = 0x8c, kDescriptor = 0xdc, kCharId = 0xea;
constexpr u32 kBucketTable = 0x8c111494, kRandomSeed = 0x8c1327ec;
constexpr u32 kAttackRowSize = 18;
constexpr u32 kFirstParty = 0x8c35a9a8, kSecondParty = 0x8c35a9d8, kPartyActor = 0x00, kPartyWord = 0x04,
              kPartyContacts = 0x14, kMadeSlot = 0x48, kReceivedSlot = 0x58, kContactFlags = 0x90;
constexpr u32 kFacingMirror = 0x40;

// Where entry i of a position's external-parameter table stands.
enum class Entry { no_table, no_offset, zero_sum, present };

struct Resolved {
    Entry state;
    u32 address;  // 0 unless present
};

u32 table_of(u32 position) {
    const u32 row = view::ld8u(kDataRowIndex + (position & 0xffff));
    return view::ld32(kExternalTables + kCharDataSize * row);
}

Resolved resolve(u32 position, u32 i) {
    const u32 table = table_of(position);
    if (table == 0) return {Entry::no_table, 0};
    const u32 offset = view::ld16u(table + 2 * (i & 0xff));
    if (offset == 0xffff) return {Entry::no_offset, 0};
    if (table + offset == 0) return {Entry::zero_sum, 0};
    return {Entry::present, table + offset};
}

s32 truncated(float v) { return s32(orvex::gen::fpu::ftrc_value(double(v))); }
s32 low16(s32 v) { return s32(std::int16_t(v)); }
float f32_of(u32 bits) { return std::bit_cast<float>(bits); }

u32 player_record(u32 side) { return kPlayerRecords + kPlayerRecordSize * side; }
u32 side_of(u32 descriptor) { return (descriptor >> 2) & 3; }
u32 slot_of(u32 descriptor) { return (descriptor >> 4) & 3; }

u32 base_column(u32 kind) { return kind == 1 ? 2 : kind == 2 || kind == 3 ? 9 : 3; }

// The bucket a health falls in: 0, 1 or 2, or 3 for none.
u32 bucket_of(u32 selector, float* factor) {
    const float x = float(float(slot_health(selector)) / 112.0f) * 100.0f;
    for (u32 i = 0; i < 3; ++i) {
        if (!(f32_of(view::ld32(kBucketTable + 8 * i)) > x)) {
            *factor = f32_of(view::ld32(kBucketTable + 8 * i + 4));
            return i;
        }
    }
    *factor = 1.0f;
    return 3;
}

// A contact slot: flag, the other box's bytes +4..+6, the other party's word and actor, the own
// box's bytes +4 and +5.
void write_slot(u32 slot, u32 other_box, u32 other_party, u32 own_box) {
    constexpr u32 pc = 0x8c0b4c86;
    view::st8(pc, slot + 0, 1);
    for (u32 i = 0; i < 3; ++i) view::st8(pc, slot + 1 + i, view::ld8u(other_box + 4 + i));
    view::st32(pc, slot + 4, view::ld32(other_party + kPartyWord));
    view::st32(pc, slot + 8, view::ld32(other_party + kPartyActor));
    view::st8(pc, slot + 12, view::ld8u(own_box + 4));
    view::st8(pc, slot + 13, view::ld8u(own_box + 5));
}

void mirror_facing(u32 box, u32 party) {
    const u32 actor = view::ld32(party + kPartyActor);
    const u32 flags = view::ld8u(box + 5) & ~kFacingMirror;
    const u32 bit = (view::ld8u(actor + kFacing) >> 1) & 1;
    view::st8(0x8c0b4c86, box + 5, flags | (bit ? kFacingMirror : 0));
}

}  // namespace

u32 parameter_byte(u32 selector, u32 parameter_position) {
    const Resolved entry1 = resolve(parameter_position & 0xff, 1);
    if (entry1.state != Entry::present) return 0;
    const u32 word = view::ld16u(entry1.address);
    return (selector & 0x100) ? word >> 8 : word & 0xff;
}

s32 slot_health(u32 selector) {
    const u32 slot = player_record(side_of(selector)) + kTeamSlots + kTeamSlotSize * slot_of(selector);
    return s32(view::ld16s(slot + kSlotHealth));
}

}  // namespace tavun::combat

using namespace tavun::combat;
using orvex::s32;
using orvex::u32;

extern "C" {

u32 uni_select_external_parameters(u32 position) { return table_of(position); }

u32 uni_resolve_external_parameter(u32 position, u32 i) { return resolve(position & 0xff, i).address; }

u32 uni_read_external_combat_parameter(u32 position, u32 row, u32 column) {
    column &= 0xff;
    const Resolved entry0 = resolve(position, 0);
    if (entry0.state != Entry::present || column >= 16) return 0;
    const u32 at = entry0.address + kAttackRowSize * (row & 0xffff);
    if (column == 14) return tavun::view::ld16s(at + 14);
    if (column == 15) return tavun::view::ld16s(at + 16);
    return column >= 10 ? tavun::view::ld8s(at + (column ^ 1)) : tavun::view::ld8u(at + (column ^ 1));
}

u32 uni_opponent_side(u32 side) { return side == 0 ? 1 : 0; }
u32 uni_descriptor_opponent_side(u32 descriptor) { return side_of(descriptor) == 0 ? 1 : 0; }

u32 uni_fighter_horizontal_distance(u32 descriptor) {
    const u32 own_context =
        tavun::view::ld32(player_record(side_of(descriptor)) + kFighterContexts + 4 * slot_of(descriptor));
    const u32 opponent_context =
        tavun::view::ld32(player_record(uni_descriptor_opponent_side(descriptor)) + kActiveContext);
    const s32 own = s32(tavun::view::ld16s(tavun::view::ld32(own_context + kContextActor) + kActorX));
    const s32 opponent = s32(tavun::view::ld16s(tavun::view::ld32(opponent_context + kContextActor) + kActorX));
    return u32(std::abs(own - opponent));
}

u32 uni_combat_scaled_parameter(u32 position, u32 modifiers, u32 row, u32 kind) {
    const Resolved entry0 = resolve(position & 0xff, 0);
    s32 value = 0;
    if (entry0.state == Entry::present)
        value = s32(tavun::view::ld8u(entry0.address + kAttackRowSize * (row & 0xffff) + base_column(kind)));
    for (u32 bit = 0; bit < 32; ++bit) {
        if (!(modifiers >> bit & 1) || factor_of(bit) == 0.0f) continue;
        value = low16(truncated(float(value) * factor_of(bit)));
    }
    return u32(low16(value));
}

u32 uni_combat_scaled_parameter_cycles(u32 position, u32 modifiers, u32 kind) {
    static constexpr u32 kTableCycles[] = {68, 81, 84, 109};
    u32 cycles = kTableCycles[int(resolve(position & 0xff, 0).state)];
    cycles += kind_cycles(kind);
    for (u32 bit = 0; bit < 32; ++bit)
        if (modifiers >> bit & 1) cycles += bit_cycles(bit);
    return cycles;
}

float uni_combat_receiver_scale(u32 receiver, u32 position, u32 row) {
    const u32 combo = tavun::view::ld8u(player_record(side_of(receiver)) + kComboFlag);
    if (combo < 3) return 1.0f;
    const Resolved entry0 = resolve(position & 0xff, 0);
    if (entry0.state != Entry::present) return 1.0f;
    if (tavun::view::ld8u(entry0.address + kAttackRowSize * (row & 0xffff)) == 0) return 1.0f;
    return float(s32(75 - 5 * (combo >> 1))) / 100.0f;
}

u32 uni_combat_receiver_scale_cycles(u32 receiver, u32 position, u32 row) {
    const u32 combo = tavun::view::ld8u(player_record(side_of(receiver)) + kComboFlag);
    if (combo < 3) return 35;
    const Resolved entry0 = resolve(position & 0xff, 0);
    switch (entry0.state) {
    case Entry::no_table: return 115;
    case Entry::no_offset: return 128;
    case Entry::zero_sum: return 131;
    case Entry::present: break;
    }
    return 109 + (tavun::view::ld8u(entry0.address + kAttackRowSize * (row & 0xffff)) ? 60 : 47);
}

float uni_combat_damage_bucket_scale(u32 selector) {
    float factor;
    bucket_of(selector, &factor);
    return factor;
}

u32 uni_combat_damage_bucket_scale_cycles(u32 selector) {
    float factor;
    static constexpr u32 kCycles[] = {115, 136, 157, 161};
    return kCycles[bucket_of(selector, &factor)];
}

s32 uni_combat_compute_damage_effect_timed(u32 selector, u32 parameter_position, u32, u32 receiver, u32 position,
                                           u32 modifiers, u32 row, u32 kind, u32* cycles) {
    const u32 scaled_cycles = uni_combat_scaled_parameter_cycles(position, modifiers, kind);
    const s32 s = s32(uni_combat_scaled_parameter(position, modifiers, row, kind));
    if (s == 0) {
        if (cycles) *cycles = scaled_cycles + 30;
        return 0;
    }
    const u32 p = parameter_byte(selector, parameter_position);
    const u32 seed = tavun::view::ld32(kRandomSeed) * 1103515245u + 12345u;
    tavun::view::st32(0x8c0fc8b8, kRandomSeed, seed);
    const s32 j = truncated(float(s32((seed >> 16) & 0x7fff)) * 0.000274658203125f);
    const float g = uni_combat_receiver_scale(receiver, position, row);
    const float h = uni_combat_damage_bucket_scale(selector);
    float v = float(s32(p) + j - 4) / 100.0f;
    v = g * v;
    v = h * v;
    v = float(s) * v;
    const s32 e = low16(truncated(v));
    if (cycles) {
        static constexpr u32 kParameterCycles[] = {189, 202, 205, 205};
        const u32 u = kParameterCycles[int(resolve(parameter_position & 0xff, 1).state)];
        *cycles = scaled_cycles + u + uni_combat_receiver_scale_cycles(receiver, position, row) +
                  uni_combat_damage_bucket_scale_cycles(selector) + ((selector >> 8) & 1) -
                  ((receiver & 0x100000) ? 0 : 1) + (e <= 0 ? 1 : 0) + 3;
    }
    if (receiver & 0x100000) return -1;
    return -(e < 1 ? 1 : e);
}

s32 uni_combat_compute_damage_effect(u32 selector, u32 parameter_position, u32 unused, u32 receiver, u32 position,
                                     u32 modifiers, u32 row, u32 kind) {
    return uni_combat_compute_damage_effect_timed(selector, parameter_position, unused, receiver, position, modifiers,
                                                  row, kind, nullptr);
}

// The distance is compared as an unsigned 16-bit value, as the guest routine compares it.
u32 uni_normal_attack_is_far(u32 actor, u32 flags) {
    const u32 char_id = tavun::view::ld16u(actor + kCharId);
    const u32 range_words = resolve(char_id & 0xff, 5).address;
    const u32 column = (flags & 0x100) ? 0 : (flags & 0x200) ? 1 : (flags & 0x400) ? 2 : (flags & 0x800) ? 3 : 0;
    const u32 distance = uni_fighter_horizontal_distance(tavun::view::ld32(actor + kDescriptor)) & 0xffff;
    return distance >= 2 * tavun::view::ld16u(range_words + 2 * column) ? 1 : 0;
}

// The new flags come back sign-extended from 16 bits, as the guest routine leaves them.
u32 uni_record_contact_pair(u32 box_a, u32 box_b) {
    mirror_facing(box_a, kFirstParty);
    mirror_facing(box_b, kSecondParty);
    write_slot(tavun::view::ld32(kSecondParty + kPartyContacts) + kReceivedSlot, box_a, kFirstParty, box_b);
    const u32 made = tavun::view::ld32(kFirstParty + kPartyContacts) + kMadeSlot;
    if (!(tavun::view::ld8u(made) & 1)) write_slot(made, box_b, kSecondParty, box_a);
    const u32 flags_at = tavun::view::ld32(kFirstParty + kPartyContacts) + kContactFlags;
    const u32 flags = tavun::view::ld16u(flags_at) | 1;
    tavun::view::st16(0x8c0b4c86, flags_at, flags);
    return u32(s32(std::int16_t(flags)));
}

}  // extern "C"
