// Action-state entry routines. They share one frame: a 12-byte stack frame (pr, the TaskRecord,
// the actor taken from its data word), the entry setter, read-modify-writes of the actor's flag
// words, optionally the animation channels, the opposing side's combo clear, the common entry
// step and the script reset. Each routine is written as its own program of steps, run by one
// shared body; every step re-reads the actor from the frame. A call's return address names the
// step after it, so a resumed run carries on at the right step.
#include "gen/tavun_part_06/action_entries.h"

#include "gen/records/actor.h"
#include "gen/records/game_state.h"
#include "gen/records/player.h"
#include "gen/records/task.h"
#include "gen/tavun_part_06/fighter_setup.h"
#include "gen/tavun_part_06/state_steps.h"
#include "gen/tavun_part_08/script_state.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_09/hit_bookkeeping.h"
#include "gen/tavun_part_09/motion_triple.h"
#include "gen/tavun_part_11/backdrop.h"
#include "gen/tavun_part_11/scene_steps.h"
#include "gen/tavun_part_12/palette_records.h"
#include "gen/tavun_part_12/team_flag_bytes.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace gs = game_state;

// Callees with no translation yet: reached by address.
constexpr u32 kFullSetter = 0x8c06ef54;
constexpr u32 kLightSetter = 0x8c06f114;
constexpr u32 kAnimationChannels = 0x8c0a5a80;  // r4 char word, r5 sign mode, r6 scale mode, r7 actor
constexpr u32 kOpposingSide = 0x8c0a3644;
constexpr u32 kScriptReset = 0x8c095d36;
constexpr u32 kSideSignal = 0x8c0db530;       // r4 side, r5 byte
constexpr u32 kPresetChannels = 0x8c078f38;   // r4 actor
constexpr u32 kExplicitChannels = 0x8c078edc;  // r4-r7 values, the actor stacked
constexpr u32 kEffectStart = 0x8c0c70f0;      // r4 actor
constexpr u32 kEffectEnd = 0x8c0c7258;        // r4 actor
constexpr u32 kCellStore = 0x8c0cf610;        // r4 cell table, r5 index, r6 value

// PlayerRecord words written here: kFlags0c (u32), kField18 and kField1a (u16 counts), kField2c
// (i16 wait), kField2e (u16 per team slot), kField34 (u16); TeamSlot bytes kSlotField18/19.
using player::kField18;
using player::kField1a;
using player::kField2c;
using player::kField2e;
using player::kField34;
using player::kFlags0c;

enum class Op : u8 {
    full_setter,   // call the full entry setter with the actor
    light_setter,  // call the light entry setter with the actor
    and32,         // word a of the actor AND b
    or32,          // word a of the actor OR b
    store16,       // u16 a of the actor = b
    channels,      // the animation channels, sign mode a, scale mode b
    opposing,      // the opposing side of the actor's descriptor (r0)
    combo_clear,   // combo flag of side r0 = 0
    entry_step,    // the common entry step
    team_slot,     // the two bytes of the actor's own team slot = 0
    script_reset,  // the script and signal reset
    and8,          // byte a of the actor AND b
    or8,           // byte a of the actor OR b
    or16,          // u16 a of the actor OR b
    store32,       // u32 a of the actor = b
    side_store16,  // u16 a of the own side's PlayerRecord = b
    keep_side,     // the own side, into the frame's kept word
    kept_store16,  // u16 a of the PlayerRecord of the kept side = b
    slot_word,     // the own team member's slot word = b
    side_add16,    // u16 a of the own side's PlayerRecord + b
    side_or32,     // u32 a of the own side's PlayerRecord OR b
    halve_4d4,     // word_4d4 halved toward zero while the own slot word is 0, else 0
    selector,      // action_flags_498 AND a, then by byte_507 OR b (0) or b << 1 (1); byte_507 = 0xff
    side_signal,   // the own side's signal byte = 0, through its setter
    preset_channels,    // the preset animation channels
    explicit_channels,  // the animation channels with (a >> 16, a, b >> 16, b), the actor stacked
    drop_argument,      // the stacked argument removed
    effect_start,       // the one-time effect start
    effect_end,         // the one-time effect end
    cell_clear,         // cell 1 of the actor's cell table = 0, through the cell store
    kept_slot_word,     // the slot word of the kept side and the own slot = b
    keep_side_byte,     // the own side, into the frame's scratch byte
    byte_store16,       // u16 a of the PlayerRecord of the scratch byte's side = b
    byte_slot_word,     // the slot word of the scratch byte's side and the own slot = b
    byte_add16,         // u16 a of the PlayerRecord of the scratch byte's side + b
    kept_channels,      // the explicit channels, their values kept in the frame first
};

struct Step {
    Op op;
    u32 a = 0;
    u32 b = 0;
};

constexpr u32 kMaxSteps = 18;

struct Program {
    u32 self;
    u32 count;
    Step steps[kMaxSteps];
    // From r15 up: the actor, then (16 and 24 bytes) the kept side (a word, or a scratch byte),
    // then (24 bytes) four u16 channel values or unused words, then the TaskRecord and pr.
    u32 frame = 12;
};

constexpr Step kFull{Op::full_setter};
constexpr Step kChannelsOf(u32 sign, u32 scale) { return {Op::channels, sign, scale}; }
constexpr Step kAnd48c(u32 m) { return {Op::and32, actor::kStateFlags48c, m}; }
constexpr Step kOr48c(u32 b) { return {Op::or32, actor::kStateFlags48c, b}; }
constexpr Step kAnd270{Op::and32, actor::kStateFlags270, 0x600};
constexpr Step kOr270{Op::or32, actor::kStateFlags270, 0x4000};
constexpr Step kOr494(u32 b) { return {Op::or32, actor::kActionFlags494, b}; }
constexpr Step kOpposing{Op::opposing};
constexpr Step kComboClear{Op::combo_clear};
constexpr Step kEntryStep{Op::entry_step};
constexpr Step kTeamSlot{Op::team_slot};
constexpr Step kScript{Op::script_reset};

// The grid: E3 mask and bits, animation channels, 0x270 AND, combo clear, 0x270 OR, entry step.
constexpr Program grid(u32 self, u32 mask, u32 bits, u32 sign, u32 scale) {
    return {self, 10, {kFull, kAnd48c(mask), kOr48c(bits), kChannelsOf(sign, scale), kAnd270,
                       kOpposing, kComboClear, kOr270, kEntryStep, kScript}};
}

// The bare frame without animation channels.
constexpr Program bare(u32 self, u32 mask, u32 bits) {
    return {self, 8, {kFull, kAnd48c(mask), kOr48c(bits), kAnd270, kOpposing, kComboClear,
                      kEntryStep, kScript}};
}

// The bare frame with a 16-bit word stored after E3.
constexpr Program word_store(u32 self, u32 mask, u32 bits, u32 field, u32 value) {
    return {self, 9, {kFull, kAnd48c(mask), kOr48c(bits), {Op::store16, field, value}, kAnd270,
                      kOpposing, kComboClear, kEntryStep, kScript}};
}

// Team-slot clear after the entry step (OR 0x200), or instead of it after OR 0x4000 (OR 0x600).
constexpr Program slot_clear(u32 self, bool bit3, bool with_entry_step) {
    Program p{self, 0, {}};
    auto add = [&p](Step s) { p.steps[p.count++] = s; };
    add(kFull);
    add(kAnd48c(bit3 ? 0x80800008 : 0x80800000));
    if (bit3) add(kOr48c(0x8));
    add(kOr494(with_entry_step ? 0x200 : 0x600));
    add(kAnd270);
    add(kOpposing);
    add(kComboClear);
    add(with_entry_step ? kEntryStep : kOr270);
    add(kTeamSlot);
    add(kScript);
    return p;
}

constexpr Program kPrograms[] = {
    grid(0x8c06fa28, 0x80800100, 0x100, 0, 1),
    grid(0x8c06fae4, 0xa0800100, 0x20000100, 1, 1),
    grid(0x8c06fba0, 0xc0800000, 0x40000100, 2, 1),
    grid(0x8c06fc5c, 0x80800200, 0x200, 0, 2),
    grid(0x8c06fd18, 0xa0800200, 0x20000200, 1, 2),
    grid(0x8c06fdd4, 0xc0800200, 0x40000200, 2, 2),
    grid(0x8c06fe90, 0x80800400, 0x400, 0, 3),
    grid(0x8c06ff4c, 0xa0800400, 0x20000400, 1, 3),
    grid(0x8c070010, 0xc0800400, 0x40000400, 2, 3),
    // Three stores of 0x48c, and no 0x270 OR.
    {0x8c0705dc, 10, {kFull, kAnd48c(0x80800801), kOr48c(0x800), kOr48c(0x20000000),
                      kChannelsOf(1, 4), kAnd270, kOpposing, kComboClear, kEntryStep, kScript}},

    bare(0x8c0702c8, 0xa0880000, 0x20080000),
    bare(0x8c07040c, 0xa0a00000, 0x20200000),
    bare(0x8c0704a8, 0xc0c00000, 0x40400000),
    bare(0x8c070544, 0x80800041, 0x40),
    bare(0x8c0706a0, 0x80800001, 0x1),
    bare(0x8c070734, 0x80800009, 0x9),
    word_store(0x8c0700d4, 0x80801000, 0x1000, actor::kTimer500, 1),
    word_store(0x8c070178, 0xa0801000, 0x20001000, actor::kTimer500, 1),
    word_store(0x8c070220, 0xc0801000, 0x40001000, actor::kTimer500, 1),
    word_store(0x8c070364, 0xa0900000, 0x20100000, actor::kWord4fc, 10),
    slot_clear(0x8c0707c8, false, true),

    slot_clear(0x8c0708cc, false, true),  // A: AND 0x80800000, OR 0x200, entry step
    slot_clear(0x8c070ad4, false, true),
    slot_clear(0x8c071048, false, true),
    slot_clear(0x8c07114c, false, true),
    slot_clear(0x8c071354, false, true),
    slot_clear(0x8c0709d0, false, false),  // B: OR 0x600, OR 0x4000 instead of the entry step
    slot_clear(0x8c071250, false, false),
    slot_clear(0x8c070bd8, true, true),  // C: bit 3 kept and set
    slot_clear(0x8c070cf4, true, true),
    slot_clear(0x8c070f2c, true, true),
    slot_clear(0x8c071458, true, true),
    slot_clear(0x8c071574, true, true),
    slot_clear(0x8c0717ac, true, true),
    slot_clear(0x8c070e10, true, false),  // D
    slot_clear(0x8c071690, true, false),

    // Bit 24 kept and set; bit 25 set first, then kept.
    {0x8c0718c8, 8, {kFull, kAnd48c(0x81800001), kOr48c(0x01000000), kAnd270, kOpposing,
                     kComboClear, kEntryStep, kScript}},
    {0x8c071964, 8, {kFull, kOr48c(0x02000000), kAnd48c(0x82800001), kAnd270, kOpposing,
                     kComboClear, kEntryStep, kScript}},
};

// Shape B of the bare routines: the side reset.
constexpr Program side_reset(u32 self) {
    return {self, 13, {kFull, kAnd48c(0x80802001), {Op::side_store16, kField2c, 1200}, kOr48c(0x2000),
                       {Op::and8, actor::kFacing, 0xc3}, {Op::store16, actor::kY, 0x2a0}, kAnd270,
                       kOpposing, kComboClear, kEntryStep, {Op::side_signal}, kTeamSlot, kScript}};
}

constexpr Step kFacingSet{Op::or8, actor::kFacing, 0x3c};
constexpr Step kFacingClear{Op::and8, actor::kFacing, 0xc3};
constexpr Step kHeight{Op::store16, actor::kY, 0x2a0};
constexpr Step kBits3a4{Op::or16, actor::kBoxFlags3a4, 0x80};
constexpr Step kKeepSide{Op::keep_side};
constexpr Step kKeptWait{Op::kept_store16, kField2c, 1200};
constexpr Step kKeptWord34{Op::kept_store16, kField34, 600};
constexpr Step kWait{Op::side_store16, kField2c, 1200};
constexpr Step kSlotWord{Op::slot_word, 0, 1200};
constexpr Step kHalve{Op::halve_4d4};
constexpr Step kPreset{Op::preset_channels};
constexpr Step kDrop{Op::drop_argument};
constexpr Step explicit_channels(u32 v4, u32 v5, u32 v6, u32 v7) {
    return {Op::explicit_channels, v4 << 16 | v5, v6 << 16 | v7};
}

// The preset animation channels and 600 in word_34 of the kept side; the side's flag bit last.
constexpr Program preset(u32 self, bool halve, u32 flag) {
    Program p{self, 0, {}, 16};
    auto add = [&p](Step s) { p.steps[p.count++] = s; };
    add(kFull);
    add(kAnd48c(0x80802001));
    add(kOr48c(0x2000));
    add(kKeepSide);
    add(kPreset);
    add(kKeptWord34);
    add(kAnd270);
    add(kOpposing);
    add(kComboClear);
    add(kOr270);
    add(kFacingSet);
    add(kEntryStep);
    if (halve) add(kHalve);
    add(kScript);
    add({Op::side_or32, kFlags0c, flag});
    return p;
}

// The channel routines with the wait word, and the byte-507 selector.
constexpr Program explicit_values(u32 self, bool selector) {
    Program p{self, 0, {}};
    auto add = [&p](Step s) { p.steps[p.count++] = s; };
    add(kFull);
    add(kAnd48c(0x80804001));
    add(kWait);
    add(kOr48c(0x4000));
    add(explicit_channels(0xf300, 0, 0xc00, 0xf600));
    add(kDrop);
    add(kFacingSet);
    add(kBits3a4);
    add(kAnd270);
    add(kOpposing);
    add(kComboClear);
    add(kOr270);
    add(kEntryStep);
    if (selector) {
        add({Op::selector, 0xfffe7fff, 0x8000});
        add({Op::side_add16, kField1a, 1});
        add(kSlotWord);
        add({Op::store16, actor::kWord4d4, 0});
    }
    add(kScript);
    return p;
}

constexpr Program kMorePrograms[] = {
    bare(0x8c071a00, 0x91800001, 0x11000000),
    bare(0x8c071a9c, 0x92800001, 0x12000000),
    bare(0x8c071e08, 0x80804001, 0x4000),
    side_reset(0x8c071cb4),
    side_reset(0x8c0721b0),
    side_reset(0x8c072660),

    preset(0x8c071b38, true, 0x20),
    preset(0x8c072084, false, 0x80),
    preset(0x8c072534, false, 0x100),

    explicit_values(0x8c072408, false),
    explicit_values(0x8c071ea4, true),
    {0x8c072304, 9, {kFull, kAnd48c(0x80804001), kOr48c(0x4000), kAnd270, kOpposing, kComboClear,
                     kEntryStep, {Op::selector, 0xfff9ffff, 0x20000}, kScript}},

    // The side is kept from before the channels (before the wait word in the first) for the
    // player words.
    {0x8c0728cc, 16, {kFull, kAnd48c(0x80804001), kKeepSide, kKeptWait, kOr48c(0x4000),
                      explicit_channels(0xf300, 0, 0x0c00, 0xf600), kDrop, kFacingSet, kBits3a4,
                      kKeptWord34, kAnd270, kOpposing, kComboClear, kOr270, kEntryStep, kScript},
     16},
    {0x8c072a0c, 16, {kFull, kAnd48c(0x80802001), kOr48c(0x2000), kKeepSide, kPreset, kKeptWord34,
                      kAnd270, kOpposing, kComboClear, kOr270, kFacingSet,
                      {Op::store16, actor::kContactLock39a, 600}, {Op::store16, actor::kContactLock39c, 600},
                      kEntryStep, kHalve, kScript},
     16},
    {0x8c072d24, 16, {kFull, kAnd48c(0x80812001), kOr48c(0x12000), kKeepSide,
                      explicit_channels(0x0c00, 0, 0x0c00, 0xf0a8), kDrop, kKeptWord34, kAnd270,
                      kOpposing, kComboClear, kKeptWait, kOr270, kFacingSet, kEntryStep,
                      {Op::effect_start}, kScript},
     16},
    {0x8c0732e8, 14, {kFull, kAnd48c(0x80812001), kOr48c(0x12000), kKeepSide,
                      explicit_channels(0x0c00, 0, 0x0c00, 0xf0a8), kDrop, kKeptWord34, kAnd270,
                      kOpposing, kComboClear, kOr270, kFacingSet, kEntryStep, kScript},
     16},

    {0x8c072b7c, 13, {kFull, kAnd48c(0x80802001), kWait, kOr48c(0x2000), kFacingClear, kHeight,
                      kAnd270, kOpposing, kComboClear, {Op::store16, actor::kContactLock39a, 4},
                      {Op::store16, actor::kContactLock39c, 4}, kEntryStep, kScript}},
    // The whole of state_flags_270 stored, and no combo clear.
    {0x8c072c6c, 9, {kFull, kAnd48c(0x8080c001), kOr48c(0xc000), kFacingSet, kBits3a4,
                     {Op::side_store16, kField34, 600}, {Op::store32, actor::kStateFlags270, 4},
                     kEntryStep, kScript}},
    {0x8c072e7c, 13, {kFull, kAnd48c(0x80812001), kOr48c(0x12000), kFacingSet, kHeight, kAnd270,
                      kOpposing, kComboClear, kWait, kSlotWord, {Op::store16, actor::kWord4d4, 0},
                      kEntryStep, kScript}},
    {0x8c07341c, 13, {kFull, kAnd48c(0x80812001), kOr48c(0x12000), kFacingClear, kHeight, kAnd270,
                      kOpposing, kComboClear, kWait, kSlotWord, {Op::store16, actor::kWord4d4, 0},
                      kEntryStep, kScript}},
};

constexpr Step kLight{Op::light_setter};
constexpr Step kKeepSideByte{Op::keep_side_byte};
constexpr Step kB1{Op::byte_store16, kField34, 600};
constexpr Step kB2{Op::byte_store16, kField2c, 1200};
constexpr Step b3(u32 v) { return {Op::byte_slot_word, 0, v}; }
constexpr Step b4(u32 v) { return {Op::store16, actor::kWord4d4, v}; }
constexpr Step kB5{Op::byte_add16, kField18, 1};
constexpr Step or498(u32 b) { return {Op::or32, actor::kActionFlags498, b}; }

constexpr Program kLaterPrograms[] = {
    // The member choice, side signal and team-slot clear. 0x8c072f8c keeps the side of its wait
    // word for the slot word after the calls.
    {0x8c0727b4, 10, {kFull, kAnd48c(0x80804001), kOr48c(0x4000), kAnd270, kOpposing, kComboClear,
                      kEntryStep, {Op::selector, 0xffe7ffff, 0x80000}, {Op::cell_clear}, kScript}},
    {0x8c072f8c, 17, {kFull, kAnd48c(0x80844001), kOr48c(0x44000), kFacingSet, kBits3a4, kAnd270,
                      kOpposing, kComboClear, kKeepSide, kKeptWait, kEntryStep, {Op::side_signal},
                      kTeamSlot, {Op::kept_slot_word, 0, 0}, {Op::store16, actor::kWord4d4, 1200},
                      {Op::effect_end}, kScript},
     16},
    {0x8c073134, 17, {kFull, kAnd48c(0x80844001), kOr48c(0x44000),
                      explicit_channels(0xf300, 0, 0x0c00, 0xf600), kDrop, kBits3a4, kAnd270,
                      kOpposing, kComboClear, kWait, kOr270, kEntryStep, kFacingSet,
                      {Op::or8, actor::kFacing, 0x80}, {Op::side_signal}, kTeamSlot, kScript}},

    // Plain state masks.
    bare(0x8c073528, 0x80844001, 0x44000),
    bare(0x8c07428c, 0xa0880000, 0x20880000),
    word_store(0x8c074328, 0xa0900000, 0x20900000, actor::kWord4fc, 10),
    bare(0x8c0743d0, 0xa0a00000, 0x20a00000),
    {0x8c07446c, 7, {kFull, kAnd48c(0x80800000), {Op::store16, actor::kTimer4fe, 0},
                     {Op::store16, actor::kTimer500, 0}, kAnd270, kEntryStep, kScript}},
    {0x8c073704, 6, {kLight, kAnd270, kOpposing, kComboClear, kEntryStep, kScript}},
    {0x8c073774, 6, {kLight, {Op::store32, actor::kStateFlags270, 0}, kOpposing, kComboClear, kEntryStep,
                     kScript}},
    {0x8c0737e0, 7, {kLight, kAnd270, {Op::or32, actor::kStateFlags270, 0x800}, kOpposing, kComboClear,
                     kEntryStep, kScript}},

    // Facing bits and player words: the side in the frame's scratch byte from the first block step.
    {0x8c0735c4, 16, {kFull, kAnd48c(0x80844001), kOr48c(0x44000), {Op::kept_channels, 0xf3000000, 0x0c00f600},
                      kDrop, kFacingSet, kBits3a4, kAnd270, kOpposing, kComboClear, kOr270, kEntryStep,
                      kKeepSideByte, b3(0), b4(1200), kScript},
     24},
    {0x8c0740bc, 13, {kFull, kAnd48c(0x80802001), kOr48c(0x40000), kKeepSideByte, kB1, b3(0), b4(1200),
                      kAnd270, kOpposing, kComboClear, kFacingSet, kEntryStep, kScript},
     24},
    {0x8c073860, 14, {kFull, kLight, kAnd48c(0x80800001), kOr48c(0x20000), kFacingClear, kAnd270,
                      kOpposing, kComboClear, kKeepSideByte, kB2, b3(1200), b4(0), kEntryStep, kScript},
     16},
    {0x8c073970, 14, {kLight, kOr48c(0x20000), kFacingClear, or498(0x800000), kAnd270, kOpposing,
                      kComboClear, kKeepSideByte, kB2, b3(1200), b4(0), kB5, kEntryStep, kScript},
     24},
    {0x8c073a90, 12, {kFull, kLight, kAnd48c(0x80800001), kOr48c(0x20000), kFacingSet, kAnd270,
                      kOpposing, kComboClear, kKeepSideByte, kB2, kEntryStep, kScript},
     16},
    {0x8c073b6c, 15, {kFull, kLight, kAnd48c(0x80800001), kOr48c(0x20000), kFacingClear, kKeepSideByte,
                      kB1, kB2, b3(1200), b4(0), kAnd270, kOpposing, kComboClear, kEntryStep, kScript},
     16},
    {0x8c073c94, 15, {kLight, kOr48c(0x20000), kFacingClear, or498(0x1000000), kKeepSideByte, kB1, kB2,
                      b3(1200), b4(0), kB5, kAnd270, kOpposing, kComboClear, kEntryStep, kScript},
     24},
    {0x8c073dc8, 13, {kLight, kOr48c(0x20000), kFacingClear, kKeepSideByte, kB1, kB2, b3(1200), b4(0),
                      kAnd270, kOpposing, kComboClear, kEntryStep, kScript},
     16},
    {0x8c073ed4, 10, {kFull, kLight, kAnd48c(0x80800001), kOr48c(0x10000), kFacingSet, kAnd270,
                      kOpposing, kComboClear, kEntryStep, kScript},
     16},
    {0x8c073f8c, 16, {kFull, kLight, kAnd48c(0x80800001), kOr48c(0x20000), kFacingClear, kHeight,
                      kKeepSideByte, kB1, kB2, b3(1200), b4(0), kAnd270, kOpposing, kComboClear,
                      kEntryStep, kScript},
     16},
    {0x8c0741c0, 11, {kFull, kLight, kAnd48c(0x80800001), or498(0x10000000), kKeepSideByte, kB1,
                      kAnd270, kOpposing, kComboClear, kEntryStep, kScript},
     16},
};

constexpr const Program& program_of(u32 self) {
    for (const Program& p : kPrograms)
        if (p.self == self) return p;
    for (const Program& p : kMorePrograms)
        if (p.self == self) return p;
    for (const Program& p : kLaterPrograms)
        if (p.self == self) return p;
    throw "no program for this entry routine";
}

// The actor, from the frame's lowest word.
u32 frame_actor(Fn& f) { return f.ld32(f.r[15]); }

// The TeamSlot of the actor's own side and team slot, from its descriptor (r1).
u32 own_team_slot(Fn& f) {
    u32* r = f.r;
    r[1] = f.ld32(frame_actor(f) + actor::kDescriptor);
    return gs::player_record((r[1] >> 2) & 3) + gs::kTeamSlots + gs::kTeamSlotSize * ((r[1] >> 4) & 3);
}

// The actor's own side (r1 the descriptor).
u32 own_side(Fn& f) {
    u32* r = f.r;
    r[1] = f.ld32(frame_actor(f) + actor::kDescriptor);
    return (r[1] >> 2) & 3;
}

// The own team member's slot word in its side's PlayerRecord (r1 the descriptor).
u32 own_slot_word(Fn& f) {
    u32* r = f.r;
    r[1] = f.ld32(frame_actor(f) + actor::kDescriptor);
    return gs::player_record((r[1] >> 2) & 3) + kField2e + 2 * ((r[1] >> 4) & 3);
}

// One step; `ret` is the return address of its call, if it makes one.
void run_step(Fn& f, const Step& s, u32 ret) {
    u32* r = f.r;
    switch (s.op) {
    case Op::full_setter:
        r[4] = frame_actor(f);
        f.call(kFullSetter, fn_8c06ef54, ret);
        return;
    case Op::light_setter:
        r[4] = frame_actor(f);
        f.call(kLightSetter, fn_8c06f114, ret);
        return;
    case Op::and32:
        r[1] = frame_actor(f) + s.a;
        r[2] = f.ld32(r[1]) & s.b;
        f.st32(r[1], r[2]);
        return;
    case Op::or32:
        r[1] = frame_actor(f) + s.a;
        r[2] = f.ld32(r[1]) | s.b;
        f.st32(r[1], r[2]);
        return;
    case Op::store16:
        r[1] = frame_actor(f) + s.a;
        f.st16(r[1], s.b);
        return;
    case Op::channels:
        r[7] = frame_actor(f);
        r[4] = f.ld16(r[7] + actor::kCharId);
        r[5] = s.a;
        r[6] = s.b;
        f.call(kAnimationChannels, fn_8c0a5a80, ret);
        return;
    case Op::opposing:
        r[4] = f.ld32(frame_actor(f) + actor::kDescriptor);
        f.call(kOpposingSide, fn_8c0a3644, ret);
        return;
    case Op::combo_clear:
        r[1] = (r[0] & 0xff) * gs::kPlayerRecordSize + gs::kPlayerRecords + gs::kComboFlag;
        f.st8(r[1], 0);
        return;
    case Op::entry_step:
        r[4] = frame_actor(f);
        f.call(0x8c0ab14e, fn_8c0ab14e, ret);
        return;
    case Op::team_slot:
        f.st8(own_team_slot(f) + player::kSlotField18, 0);
        f.st8(own_team_slot(f) + player::kSlotField19, 0);
        return;
    case Op::script_reset:
        r[4] = frame_actor(f);
        f.call(kScriptReset, fn_8c095d36, ret);
        return;
    case Op::and8:
        r[1] = frame_actor(f) + s.a;
        r[2] = f.ld8(r[1]) & s.b;
        f.st8(r[1], r[2]);
        return;
    case Op::or8:
        r[1] = frame_actor(f) + s.a;
        r[2] = f.ld8(r[1]) | s.b;
        f.st8(r[1], r[2]);
        return;
    case Op::or16:
        r[1] = frame_actor(f) + s.a;
        r[2] = f.ld16(r[1]) | s.b;
        f.st16(r[1], r[2]);
        return;
    case Op::store32:
        f.st32(frame_actor(f) + s.a, s.b);
        return;
    case Op::side_store16:
        f.st16(gs::player_record(own_side(f)) + s.a, s.b);
        return;
    case Op::keep_side:
        r[2] = own_side(f);
        f.st32(r[15] + 4, r[2]);
        return;
    case Op::kept_store16:
        r[2] = f.ld32(r[15] + 4);
        f.st16(gs::player_record(r[2]) + s.a, s.b);
        return;
    case Op::slot_word:
        f.st16(own_slot_word(f), s.b);
        return;
    case Op::side_add16:
        r[2] = gs::player_record(own_side(f)) + s.a;
        r[3] = f.ld16(r[2]) + s.b;
        f.st16(r[2], r[3]);
        return;
    case Op::side_or32:
        r[2] = gs::player_record(own_side(f)) + s.a;
        r[3] = f.ld32(r[2]) | s.b;
        f.st32(r[2], r[3]);
        return;
    case Op::halve_4d4:
        r[2] = f.ld16(own_slot_word(f));
        r[3] = frame_actor(f) + actor::kWord4d4;
        if (r[2] != 0) {
            f.st16(r[3], 0);
            return;
        }
        r[2] = f.ld16(r[3]);
        if (s32(r[2]) < 0) r[2] += 1;
        f.st16(r[3], u32(s32(r[2]) >> 1));
        return;
    case Op::selector:
        r[1] = frame_actor(f) + actor::kActionFlags498;
        r[2] = f.ld32(r[1]) & s.a;
        f.st32(r[1], r[2]);
        r[3] = f.ld8(frame_actor(f) + actor::kByte507);
        if (r[3] == 0 || r[3] == 1) {
            r[2] = f.ld32(r[1]) | (s.b << r[3]);
            f.st32(r[1], r[2]);
        }
        f.st8(frame_actor(f) + actor::kByte507, 0xff);
        return;
    case Op::side_signal:
        r[4] = own_side(f);
        r[5] = 0;
        f.call(kSideSignal, fn_8c0db530, ret);
        return;
    case Op::preset_channels:
        r[4] = frame_actor(f);
        f.call(kPresetChannels, fn_8c078f38, ret);
        return;
    case Op::explicit_channels:
        f.push(frame_actor(f));
        r[4] = u32(s32(s16(s.a >> 16)));
        r[5] = u32(s32(s16(s.a)));
        r[6] = u32(s32(s16(s.b >> 16)));
        r[7] = u32(s32(s16(s.b)));
        f.call(kExplicitChannels, fn_8c078edc, ret);
        return;
    case Op::drop_argument:
        r[15] += 4;
        return;
    case Op::effect_start:
        r[4] = frame_actor(f);
        f.call(kEffectStart, fn_8c0c70f0, ret);
        return;
    case Op::effect_end:
        r[4] = frame_actor(f);
        f.call(kEffectEnd, fn_8c0c7258, ret);
        return;
    case Op::cell_clear:
        r[4] = frame_actor(f) + actor::kCells28c;
        r[5] = 1;
        r[6] = 0;
        f.call(kCellStore, fn_8c0cf610, ret);
        return;
    case Op::kept_slot_word:
        r[2] = f.ld32(r[15] + 4);
        r[1] = f.ld32(frame_actor(f) + actor::kDescriptor);
        f.st16(gs::player_record(r[2]) + kField2e + 2 * ((r[1] >> 4) & 3), s.b);
        return;
    case Op::keep_side_byte:
        r[2] = own_side(f);
        f.st8(r[15] + 4, r[2]);
        return;
    case Op::byte_store16:
        r[2] = f.ld8(r[15] + 4);
        f.st16(gs::player_record(r[2]) + s.a, s.b);
        return;
    case Op::byte_slot_word:
        r[2] = f.ld8(r[15] + 4);
        r[1] = f.ld32(frame_actor(f) + actor::kDescriptor);
        f.st16(gs::player_record(r[2]) + kField2e + 2 * ((r[1] >> 4) & 3), s.b);
        return;
    case Op::byte_add16:
        r[2] = f.ld8(r[15] + 4);
        r[2] = gs::player_record(r[2]) + s.a;
        r[3] = f.ld16(r[2]) + s.b;
        f.st16(r[2], r[3]);
        return;
    case Op::kept_channels:
        f.st16(r[15] + 8, s.a >> 16);
        f.st16(r[15] + 10, s.a);
        f.st16(r[15] + 12, s.b >> 16);
        f.st16(r[15] + 14, s.b);
        r[4] = f.ld16(r[15] + 8);
        r[5] = f.ld16(r[15] + 10);
        r[6] = f.ld16(r[15] + 12);
        r[7] = f.ld16(r[15] + 14);
        f.push(frame_actor(f));
        f.call(kExplicitChannels, fn_8c078edc, ret);
        return;
    }
}

}  // namespace

// The shared body. The return address of the call in step k is kSteps + 4k: resuming there goes
// on with step k + 1. Stores carry the routine's own address.
template <u32 kSelf>
void entry_routine(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr const Program& kProgram = program_of(kSelf);
    constexpr u32 kSteps = kSelf + 4;
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    int step = 0;
    switch (f.at()) {
    case kSelf: goto entry;
    default:
        if ((step = step_at(f.at(), kSteps, kProgram.count)) >= 0) {
            step += 1;
            goto steps;
        }
        return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[4]);
    r[15] -= kProgram.frame - 8;
    f.st32(r[15], f.ld32(r[4] + task::kData));
steps:
    for (; step < int(kProgram.count); ++step) run_step(f, kProgram.steps[step], kSteps + 4 * u32(step));
    r[15] += kProgram.frame - 4;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c06fa28) { entry_routine<0x8c06fa28>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c06fae4) { entry_routine<0x8c06fae4>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c06fba0) { entry_routine<0x8c06fba0>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c06fc5c) { entry_routine<0x8c06fc5c>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c06fd18) { entry_routine<0x8c06fd18>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c06fdd4) { entry_routine<0x8c06fdd4>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c06fe90) { entry_routine<0x8c06fe90>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c06ff4c) { entry_routine<0x8c06ff4c>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c070010) { entry_routine<0x8c070010>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0705dc) { entry_routine<0x8c0705dc>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0700d4) { entry_routine<0x8c0700d4>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c070178) { entry_routine<0x8c070178>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c070220) { entry_routine<0x8c070220>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0702c8) { entry_routine<0x8c0702c8>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c070364) { entry_routine<0x8c070364>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c07040c) { entry_routine<0x8c07040c>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0704a8) { entry_routine<0x8c0704a8>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c070544) { entry_routine<0x8c070544>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0706a0) { entry_routine<0x8c0706a0>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c070734) { entry_routine<0x8c070734>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0707c8) { entry_routine<0x8c0707c8>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0708cc) { entry_routine<0x8c0708cc>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0709d0) { entry_routine<0x8c0709d0>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c070ad4) { entry_routine<0x8c070ad4>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c070bd8) { entry_routine<0x8c070bd8>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c070cf4) { entry_routine<0x8c070cf4>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c070e10) { entry_routine<0x8c070e10>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c070f2c) { entry_routine<0x8c070f2c>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c071048) { entry_routine<0x8c071048>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c07114c) { entry_routine<0x8c07114c>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c071250) { entry_routine<0x8c071250>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c071354) { entry_routine<0x8c071354>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c071458) { entry_routine<0x8c071458>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c071574) { entry_routine<0x8c071574>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c071690) { entry_routine<0x8c071690>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0717ac) { entry_routine<0x8c0717ac>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0718c8) { entry_routine<0x8c0718c8>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c071964) { entry_routine<0x8c071964>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c071a00) { entry_routine<0x8c071a00>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c071a9c) { entry_routine<0x8c071a9c>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c071e08) { entry_routine<0x8c071e08>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c071cb4) { entry_routine<0x8c071cb4>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0721b0) { entry_routine<0x8c0721b0>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c072660) { entry_routine<0x8c072660>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c071b38) { entry_routine<0x8c071b38>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c072084) { entry_routine<0x8c072084>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c072534) { entry_routine<0x8c072534>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c072408) { entry_routine<0x8c072408>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c071ea4) { entry_routine<0x8c071ea4>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c072304) { entry_routine<0x8c072304>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0728cc) { entry_routine<0x8c0728cc>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c072a0c) { entry_routine<0x8c072a0c>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c072d24) { entry_routine<0x8c072d24>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0732e8) { entry_routine<0x8c0732e8>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c072b7c) { entry_routine<0x8c072b7c>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c072c6c) { entry_routine<0x8c072c6c>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c072e7c) { entry_routine<0x8c072e7c>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c07341c) { entry_routine<0x8c07341c>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c0727b4) { entry_routine<0x8c0727b4>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c072f8c) { entry_routine<0x8c072f8c>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c073134) { entry_routine<0x8c073134>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c073528) { entry_routine<0x8c073528>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c07428c) { entry_routine<0x8c07428c>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c074328) { entry_routine<0x8c074328>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0743d0) { entry_routine<0x8c0743d0>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c07446c) { entry_routine<0x8c07446c>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c073704) { entry_routine<0x8c073704>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c073774) { entry_routine<0x8c073774>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0737e0) { entry_routine<0x8c0737e0>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0735c4) { entry_routine<0x8c0735c4>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0740bc) { entry_routine<0x8c0740bc>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c073860) { entry_routine<0x8c073860>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c073970) { entry_routine<0x8c073970>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c073a90) { entry_routine<0x8c073a90>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c073b6c) { entry_routine<0x8c073b6c>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c073c94) { entry_routine<0x8c073c94>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c073dc8) { entry_routine<0x8c073dc8>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c073ed4) { entry_routine<0x8c073ed4>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c073f8c) { entry_routine<0x8c073f8c>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0741c0) { entry_routine<0x8c0741c0>(ctx, mem, resume_pc); }

// An entry routine that does nothing.
TAVUN_FUNCTION(fn_8c073ebe) {
    Fn f(ctx, mem, resume_pc, 0x8c073ebe);
    switch (f.at()) {
    case 0x8c073ebe: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    return f.rts();
}

TAVUN_ROWS(tavun_part_06) = {
    TAVUN_ROW(0x8c06fa28, fn_8c06fa28, 0x8c06fae4),
    TAVUN_ROW(0x8c06fae4, fn_8c06fae4, 0x8c06fba0),
    TAVUN_ROW(0x8c06fba0, fn_8c06fba0, 0x8c06fc5c),
    TAVUN_ROW(0x8c06fc5c, fn_8c06fc5c, 0x8c06fd18),
    TAVUN_ROW(0x8c06fd18, fn_8c06fd18, 0x8c06fdd4),
    TAVUN_ROW(0x8c06fdd4, fn_8c06fdd4, 0x8c06fe90),
    TAVUN_ROW(0x8c06fe90, fn_8c06fe90, 0x8c06ff4c),
    TAVUN_ROW(0x8c06ff4c, fn_8c06ff4c, 0x8c070010),
    TAVUN_ROW(0x8c070010, fn_8c070010, 0x8c0700d4),
    TAVUN_ROW(0x8c0700d4, fn_8c0700d4, 0x8c070178),
    TAVUN_ROW(0x8c070178, fn_8c070178, 0x8c070220),
    TAVUN_ROW(0x8c070220, fn_8c070220, 0x8c0702c8),
    TAVUN_ROW(0x8c0702c8, fn_8c0702c8, 0x8c070364),
    TAVUN_ROW(0x8c070364, fn_8c070364, 0x8c07040c),
    TAVUN_ROW(0x8c07040c, fn_8c07040c, 0x8c0704a8),
    TAVUN_ROW(0x8c0704a8, fn_8c0704a8, 0x8c070544),
    TAVUN_ROW(0x8c070544, fn_8c070544, 0x8c0705dc),
    TAVUN_ROW(0x8c0705dc, fn_8c0705dc, 0x8c0706a0),
    TAVUN_ROW(0x8c0706a0, fn_8c0706a0, 0x8c070734),
    TAVUN_ROW(0x8c070734, fn_8c070734, 0x8c0707c8),
    TAVUN_ROW(0x8c0707c8, fn_8c0707c8, 0x8c0708cc),
    TAVUN_ROW(0x8c0708cc, fn_8c0708cc, 0x8c0709d0),
    TAVUN_ROW(0x8c0709d0, fn_8c0709d0, 0x8c070ad4),
    TAVUN_ROW(0x8c070ad4, fn_8c070ad4, 0x8c070bd8),
    TAVUN_ROW(0x8c070bd8, fn_8c070bd8, 0x8c070cf4),
    TAVUN_ROW(0x8c070cf4, fn_8c070cf4, 0x8c070e10),
    TAVUN_ROW(0x8c070e10, fn_8c070e10, 0x8c070f2c),
    TAVUN_ROW(0x8c070f2c, fn_8c070f2c, 0x8c071048),
    TAVUN_ROW(0x8c071048, fn_8c071048, 0x8c07114c),
    TAVUN_ROW(0x8c07114c, fn_8c07114c, 0x8c071250),
    TAVUN_ROW(0x8c071250, fn_8c071250, 0x8c071354),
    TAVUN_ROW(0x8c071354, fn_8c071354, 0x8c071458),
    TAVUN_ROW(0x8c071458, fn_8c071458, 0x8c071574),
    TAVUN_ROW(0x8c071574, fn_8c071574, 0x8c071690),
    TAVUN_ROW(0x8c071690, fn_8c071690, 0x8c0717ac),
    TAVUN_ROW(0x8c0717ac, fn_8c0717ac, 0x8c0718c8),
    TAVUN_ROW(0x8c0718c8, fn_8c0718c8, 0x8c071964),
    TAVUN_ROW(0x8c071964, fn_8c071964, 0x8c071a00),
    TAVUN_ROW(0x8c071a00, fn_8c071a00, 0x8c071a9c),
    TAVUN_ROW(0x8c071a9c, fn_8c071a9c, 0x8c071b38),
    TAVUN_ROW(0x8c071b38, fn_8c071b38, 0x8c071cb4),
    TAVUN_ROW(0x8c071cb4, fn_8c071cb4, 0x8c071e08),
    TAVUN_ROW(0x8c071e08, fn_8c071e08, 0x8c071ea4),
    TAVUN_ROW(0x8c071ea4, fn_8c071ea4, 0x8c072084),
    TAVUN_ROW(0x8c072084, fn_8c072084, 0x8c0721b0),
    TAVUN_ROW(0x8c0721b0, fn_8c0721b0, 0x8c072304),
    TAVUN_ROW(0x8c072304, fn_8c072304, 0x8c072408),
    TAVUN_ROW(0x8c072408, fn_8c072408, 0x8c072534),
    TAVUN_ROW(0x8c072534, fn_8c072534, 0x8c072660),
    TAVUN_ROW(0x8c072660, fn_8c072660, 0x8c0727b4),
    TAVUN_ROW(0x8c0727b4, fn_8c0727b4, 0x8c0728cc),
    TAVUN_ROW(0x8c0728cc, fn_8c0728cc, 0x8c072a0c),
    TAVUN_ROW(0x8c072a0c, fn_8c072a0c, 0x8c072b7c),
    TAVUN_ROW(0x8c072b7c, fn_8c072b7c, 0x8c072c6c),
    TAVUN_ROW(0x8c072c6c, fn_8c072c6c, 0x8c072d24),
    TAVUN_ROW(0x8c072d24, fn_8c072d24, 0x8c072e7c),
    TAVUN_ROW(0x8c072e7c, fn_8c072e7c, 0x8c072f8c),
    TAVUN_ROW(0x8c072f8c, fn_8c072f8c, 0x8c073134),
    TAVUN_ROW(0x8c073134, fn_8c073134, 0x8c0732e8),
    TAVUN_ROW(0x8c0732e8, fn_8c0732e8, 0x8c07341c),
    TAVUN_ROW(0x8c07341c, fn_8c07341c, 0x8c073528),
    TAVUN_ROW(0x8c073528, fn_8c073528, 0x8c0735c4),
    TAVUN_ROW(0x8c0735c4, fn_8c0735c4, 0x8c073704),
    TAVUN_ROW(0x8c073704, fn_8c073704, 0x8c073774),
    TAVUN_ROW(0x8c073774, fn_8c073774, 0x8c0737e0),
    TAVUN_ROW(0x8c0737e0, fn_8c0737e0, 0x8c073860),
    TAVUN_ROW(0x8c073860, fn_8c073860, 0x8c073970),
    TAVUN_ROW(0x8c073970, fn_8c073970, 0x8c073a90),
    TAVUN_ROW(0x8c073a90, fn_8c073a90, 0x8c073b6c),
    TAVUN_ROW(0x8c073b6c, fn_8c073b6c, 0x8c073c94),
    TAVUN_ROW(0x8c073c94, fn_8c073c94, 0x8c073dc8),
    TAVUN_ROW(0x8c073dc8, fn_8c073dc8, 0x8c073ebe),
    TAVUN_ROW(0x8c073ebe, fn_8c073ebe, 0x8c073ed4),
    TAVUN_ROW(0x8c073ed4, fn_8c073ed4, 0x8c073f8c),
    TAVUN_ROW(0x8c073f8c, fn_8c073f8c, 0x8c0740bc),
    TAVUN_ROW(0x8c0740bc, fn_8c0740bc, 0x8c0741c0),
    TAVUN_ROW(0x8c0741c0, fn_8c0741c0, 0x8c07428c),
    TAVUN_ROW(0x8c07428c, fn_8c07428c, 0x8c074328),
    TAVUN_ROW(0x8c074328, fn_8c074328, 0x8c0743d0),
    TAVUN_ROW(0x8c0743d0, fn_8c0743d0, 0x8c07446c),
    TAVUN_ROW(0x8c07446c, fn_8c07446c, 0x8c0744e0),
};

}  // namespace orvex::gen
