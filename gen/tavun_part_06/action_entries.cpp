// Action-state entry routines. They share one frame: a 12-byte stack frame (pr, the TaskRecord,
// the actor taken from its data word), the entry setter, read-modify-writes of the actor's flag
// words, optionally the animation channels, the opposing side's combo clear, the common entry
// step and the script reset. Each routine is written as its own program of steps, run by one
// shared body; every step re-reads the actor from the frame. A call's return address names the
// step after it, so a resumed run carries on at the right step.
#include "gen/tavun_part_06/action_entries.h"

#include "gen/records/actor.h"
#include "gen/records/game_state.h"
#include "gen/records/task.h"
#include "gen/tavun_part_08/script_state.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace gs = game_state;

// Callees with no translation yet: reached by address.
constexpr u32 kFullSetter = 0x8c06ef54;
constexpr u32 kLightSetter = 0x8c06f114;
constexpr u32 kAnimationChannels = 0x8c0a5a80;  // r4 char word, r5 sign mode, r6 scale mode, r7 actor
constexpr u32 kCommonEntryStep = 0x8c0ab14e;
constexpr u32 kOpposingSide = 0x8c0a3644;
constexpr u32 kScriptReset = 0x8c095d36;

// TeamSlot bytes cleared here; they belong with the TeamSlot layout of the player records and
// move there once it names them.
constexpr u32 kSlotByte18 = 0x18;
constexpr u32 kSlotByte19 = 0x19;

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
};

struct Step {
    Op op;
    u32 a = 0;
    u32 b = 0;
};

constexpr u32 kMaxSteps = 14;

struct Program {
    u32 self;
    u32 count;
    Step steps[kMaxSteps];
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

constexpr const Program& program_of(u32 self) {
    for (const Program& p : kPrograms)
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

// One step; `ret` is the return address of its call, if it makes one.
void run_step(Fn& f, const Step& s, u32 ret) {
    u32* r = f.r;
    switch (s.op) {
    case Op::full_setter:
        r[4] = frame_actor(f);
        f.call_reg(kFullSetter, ret);
        return;
    case Op::light_setter:
        r[4] = frame_actor(f);
        f.call_reg(kLightSetter, ret);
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
        f.call_reg(kAnimationChannels, ret);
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
        f.call_reg(kCommonEntryStep, ret);
        return;
    case Op::team_slot:
        f.st8(own_team_slot(f) + kSlotByte18, 0);
        f.st8(own_team_slot(f) + kSlotByte19, 0);
        return;
    case Op::script_reset:
        r[4] = frame_actor(f);
        f.call(kScriptReset, fn_8c095d36, ret);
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
    r[15] -= 4;
    f.st32(r[15], f.ld32(r[4] + task::kData));
steps:
    for (; step < int(kProgram.count); ++step) run_step(f, kProgram.steps[step], kSteps + 4 * u32(step));
    r[15] += 8;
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
};

}  // namespace orvex::gen
