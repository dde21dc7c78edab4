// Start-and-poll loaders. Each keeps a 64-byte name buffer at the bottom of its frame (below
// the saved r14, r13, r12 and pr); a name is formatted into it by sprintf with the format as
// the first stacked word and the name as the second (a fixed name is itself the format). While
// the loader's slots are idle it starts its named loads; once no slot is pending or failed it
// sets them idle and returns 1, else 0. The resource set loader keeps the first name in r14,
// the second in r13 and the mode in r12.
#include "gen/tavun_part_11/resource_loaders.h"

#include "gen/records/char_data.h"
#include "gen/tavun_part_09/load_slots.h"
#include "gen/tavun_part_09/load_task.h"
#include "gen/tavun_part_15/libc_print.h"
#include "gen/tavun_part_15/libc_string.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace char_data;

namespace {

constexpr u32 kSlotStatusQuery = 0x8c0a9d9c;
constexpr u32 kNamedLoad = 0x8c0aa340;
constexpr u32 kTaggedBank = 0x8c09f448;
constexpr u32 kPlainBank = 0x8c09f4a8;

// Opens the frame: r14, r13, r12 and pr saved, the name buffer below them.
void open_frame(Fn& f) {
    f.push(f.r[14]);
    f.push(f.r[13]);
    f.push(f.r[12]);
    f.push(f.c.pr);
    f.r[15] -= kNameBufferSize;
}

void close_frame(Fn& f) {
    f.r[15] += kNameBufferSize;
    f.c.pr = f.pop();
    f.r[12] = f.pop();
    f.r[13] = f.pop();
    f.r[14] = f.pop();
}

// The arguments of the status query of slots 0 to `last`.
void query_slots(Fn& f, u32 last) {
    f.r[4] = 0;
    f.r[5] = last;
}

// r4 = the buffer and the stacked words of sprintf: the format, then the name unless 0.
void format_args(Fn& f, u32 format, u32 name) {
    u32* r = f.r;
    r[4] = r[15];
    if (name != 0) {
        r[15] -= 4;
        f.st32(r[15], name);
    }
    r[15] -= 4;
    f.st32(r[15], format);
}

// After sprintf: drop the stacked words.
void formatted(Fn& f, bool with_name) { f.r[15] += with_name ? 8 : 4; }

// The arguments of the named load of the buffer into `slot` and block word `word`.
void load_args(Fn& f, u32 slot, u32 word) {
    f.r[4] = f.r[15];
    f.r[5] = kLoadSlotStatus + 4 * slot;
    f.r[6] = word;
}

// The end of every call: with no slot of 0..last pending or failed, the slots are set idle and
// r0 = 1; else r0 = 0.
void finish(Fn& f, u32 last) {
    u32* r = f.r;
    const u32 s = u32(s32(s8(r[0])));
    if (s == kSlotFree || s == kSlotsDone) {
        for (u32 slot = 0; slot <= last; ++slot) f.st32(kLoadSlotStatus + 4 * slot, kSlotFree);
        r[0] = 1;
    } else {
        r[0] = 0;
    }
}

bool idle(Fn& f) { return u32(s32(s8(f.r[0]))) == kSlotFree; }

}  // namespace

// Five fixed files into slots 0-4.
TAVUN_FUNCTION(fn_8c0bc034) {
    Fn f(ctx, mem, resume_pc, 0x8c0bc034);
    int step = -1;
    switch (f.at()) {
    case 0x8c0bc034: goto entry;
    case 0x8c0bc04c: goto queried;
    case 0x8c0bc17c: goto polled;
    default:
        // Step k formats at 0x8c0bc060 + 16k and loads at 0x8c0bc068 + 16k.
        if ((step = step_at(f.at(), 0x8c0bc064, 5, 16)) >= 0) goto file_formatted;
        if ((step = step_at(f.at(), 0x8c0bc06c, 5, 16)) >= 0) goto file_started;
        return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    query_slots(f, 4);
    f.call(kSlotStatusQuery, fn_8c0a9d9c, 0x8c0bc04c);
queried:
    if (!idle(f)) goto poll;
    step = 0;
    for (; step < 5; ++step) {
        format_args(f, kFightDataNames[step], 0);
        f.call(0x8c0fc934, fn_8c0fc934, 0x8c0bc064 + 16 * step);
    file_formatted:
        formatted(f, false);
        load_args(f, step, kFightDataWords[step]);
        f.call(kNamedLoad, fn_8c0aa340, 0x8c0bc06c + 16 * step);
    file_started:;
    }
poll:
    query_slots(f, 4);
    f.call(kSlotStatusQuery, fn_8c0a9d9c, 0x8c0bc17c);
polled:
    finish(f, 4);
    close_frame(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0bc190) {
    Fn f(ctx, mem, resume_pc, 0x8c0bc190);
    switch (f.at()) {
    case 0x8c0bc190: goto entry;
    case 0x8c0bc1a8: goto queried;
    case 0x8c0bc1b8: goto name_formatted;
    case 0x8c0bc1c4: goto poll;
    case 0x8c0bc1d0: goto polled;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    query_slots(f, 0);
    f.call(kSlotStatusQuery, fn_8c0a9d9c, 0x8c0bc1a8);
queried:
    if (!idle(f)) goto poll;
    format_args(f, kCommandDataName, 0);
    f.call(0x8c0fc934, fn_8c0fc934, 0x8c0bc1b8);
name_formatted:
    formatted(f, false);
    load_args(f, 0, kCommandDataBlock);
    f.call(kNamedLoad, fn_8c0aa340, 0x8c0bc1c4);
poll:
    query_slots(f, 0);
    f.call(kSlotStatusQuery, fn_8c0a9d9c, 0x8c0bc1d0);
polled:
    finish(f, 0);
    close_frame(f);
    return f.rts();
}

namespace {

// The resource set loader's steps, one guest call each, per mode.
enum class Op : u8 { plain_bank, present, format, load, tagged_bank };
enum Name : u8 { kFirst, kSecond };
struct Step {
    Op op;
    u8 name = kFirst;     // present, format
    u8 arg = 0;           // present: the step after the name's files; format: 1 secondary;
                          // load: the slot; tagged_bank: the bank
    u32 word = 0;         // load: the block word
};
constexpr u32 kMaxSteps = 10;
constexpr Step kPlans[4][kMaxSteps] = {
    {{Op::plain_bank}, {Op::present, kFirst, 4}, {Op::format, kFirst, 0},
     {Op::load, 0, 0, resource_block(0, 0)}, {Op::present, kSecond, 9}, {Op::format, kSecond, 1},
     {Op::tagged_bank, 0, 0}, {Op::format, kSecond, 0}, {Op::load, 0, 1, resource_block(0, 1)}},
    {{Op::present, kFirst, 5}, {Op::format, kFirst, 0}, {Op::load, 0, 0, resource_block(1, 0)},
     {Op::format, kFirst, 1}, {Op::load, 0, 2, resource_block(1, 2)}, {Op::present, kSecond, 10},
     {Op::format, kSecond, 0}, {Op::load, 0, 1, resource_block(1, 1)}, {Op::format, kSecond, 1},
     {Op::load, 0, 3, resource_block(1, 3)}},
    {{Op::present, kFirst, 5}, {Op::format, kFirst, 0}, {Op::load, 0, 0, resource_block(2, 0)},
     {Op::format, kFirst, 1}, {Op::load, 0, 2, resource_block(2, 2)}, {Op::present, kSecond, 10},
     {Op::format, kSecond, 0}, {Op::load, 0, 1, resource_block(2, 1)}, {Op::format, kSecond, 1},
     {Op::tagged_bank, 0, 1}},
    {{Op::present, kFirst, 5}, {Op::format, kFirst, 0}, {Op::load, 0, 0, resource_block(2, 0)},
     {Op::format, kFirst, 1}, {Op::load, 0, 2, resource_block(2, 2)}, {Op::present, kSecond, 10},
     {Op::format, kSecond, 0}, {Op::load, 0, 1, resource_block(2, 1)}, {Op::format, kSecond, 1},
     {Op::load, 0, 3, resource_block(2, 3)}},
};
constexpr u32 kPlanLength[4] = {9, 10, 10, 10};

// Step k of mode m calls from 0x8c0bc260 + 0x40m + 4k.
constexpr u32 plan_return(u32 mode, int k) { return 0x8c0bc264 + 0x40 * mode + 4 * u32(k); }

u32 name_of(Fn& f, u8 which) { return which == kFirst ? f.r[14] : f.r[13]; }

// Sets up and makes step k's call; false when the step is skipped without one (an absent name:
// `k` then names the step before the one to go on with).
bool call_step(Fn& f, u32 mode, int& k) {
    u32* r = f.r;
    const Step& s = kPlans[mode][k];
    switch (s.op) {
    case Op::plain_bank:
        r[4] = kSoundBankName;
        f.call_reg(kPlainBank, plan_return(mode, k));
        return true;
    case Op::present:
        r[4] = name_of(f, s.name);
        if (r[4] == 0) {
            k = s.arg - 1;
            return false;
        }
        f.call(0x8c0fc9a4, fn_8c0fc9a4, plan_return(mode, k));
        return true;
    case Op::format:
        format_args(f, s.arg != 0 ? kSecondaryFormat : kPrimaryFormat, name_of(f, s.name));
        f.call(0x8c0fc934, fn_8c0fc934, plan_return(mode, k));
        return true;
    case Op::load:
        load_args(f, s.arg, s.word);
        f.call_reg(kNamedLoad, plan_return(mode, k));
        return true;
    case Op::tagged_bank:
        r[4] = r[15];
        r[5] = kSoundBankTag;
        r[6] = s.arg;
        f.call_reg(kTaggedBank, plan_return(mode, k));
        return true;
    }
    return false;
}

// After step k's call: an empty name skips its files (k then names the step before the next).
void step_returned(Fn& f, u32 mode, int& k) {
    const Step& s = kPlans[mode][k];
    if (s.op == Op::present && f.r[0] == 0) k = s.arg - 1;
    if (s.op == Op::format) formatted(f, true);
}

// The step whose call returns to `pc` and its mode, or -1.
int plan_step_at(u32 pc, u32& mode) {
    for (mode = 0; mode < 4; ++mode) {
        const int k = step_at(pc, plan_return(mode, 0), kPlanLength[mode]);
        if (k >= 0) return k;
    }
    return -1;
}

}  // namespace

TAVUN_FUNCTION(fn_8c0bc214) {
    Fn f(ctx, mem, resume_pc, 0x8c0bc214);
    u32* r = f.r;
    u32 mode = 0;
    int step = -1;
    switch (f.at()) {
    case 0x8c0bc214: goto entry;
    case 0x8c0bc234: goto queried;
    case 0x8c0bc654: goto polled;
    default:
        if ((step = plan_step_at(f.at(), mode)) >= 0) goto returned;
        return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    query_slots(f, 3);
    f.call(kSlotStatusQuery, fn_8c0a9d9c, 0x8c0bc234);
queried:
    if (!idle(f) || r[12] > 3) goto poll;
    mode = r[12];
    for (step = 0; step < int(kPlanLength[mode]); ++step) {
        if (!call_step(f, mode, step)) continue;
    returned:
        step_returned(f, mode, step);
    }
poll:
    query_slots(f, 3);
    f.call(kSlotStatusQuery, fn_8c0a9d9c, 0x8c0bc654);
polled:
    finish(f, 3);
    close_frame(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0bc664) {
    Fn f(ctx, mem, resume_pc, 0x8c0bc664);
    switch (f.at()) {
    case 0x8c0bc664: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = f.ld32(kCommandDataBlock);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0bc688) {
    Fn f(ctx, mem, resume_pc, 0x8c0bc688);
    switch (f.at()) {
    case 0x8c0bc688: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = f.ld32(resource_block(0, 0));
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0bc694) {
    Fn f(ctx, mem, resume_pc, 0x8c0bc694);
    switch (f.at()) {
    case 0x8c0bc694: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = f.ld32(resource_block(0, 1));
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0bc6d4) {
    Fn f(ctx, mem, resume_pc, 0x8c0bc6d4);
    switch (f.at()) {
    case 0x8c0bc6d4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = f.ld32(resource_block(1, 1));
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0bc714) {
    Fn f(ctx, mem, resume_pc, 0x8c0bc714);
    switch (f.at()) {
    case 0x8c0bc714: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = f.ld32(resource_block(2, 1));
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0bc734) {
    Fn f(ctx, mem, resume_pc, 0x8c0bc734);
    switch (f.at()) {
    case 0x8c0bc734: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = f.ld32(resource_block(2, 3));
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0bcd1c) {
    Fn f(ctx, mem, resume_pc, 0x8c0bcd1c);
    switch (f.at()) {
    case 0x8c0bcd1c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = f.ld32(kCpuDataA);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0bcd38) {
    Fn f(ctx, mem, resume_pc, 0x8c0bcd38);
    switch (f.at()) {
    case 0x8c0bcd38: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = f.ld32(kCpuDataB);
    return f.rts();
}

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0bc034, fn_8c0bc034, 0x8c0bc190),
    TAVUN_ROW(0x8c0bc190, fn_8c0bc190, 0x8c0bc214),
    TAVUN_ROW(0x8c0bc214, fn_8c0bc214, 0x8c0bc664),
    TAVUN_ROW(0x8c0bc664, fn_8c0bc664, 0x8c0bc688),
    TAVUN_ROW(0x8c0bc688, fn_8c0bc688, 0x8c0bc694),
    TAVUN_ROW(0x8c0bc694, fn_8c0bc694, 0x8c0bc6d4),
    TAVUN_ROW(0x8c0bc6d4, fn_8c0bc6d4, 0x8c0bc714),
    TAVUN_ROW(0x8c0bc714, fn_8c0bc714, 0x8c0bc734),
    TAVUN_ROW(0x8c0bc734, fn_8c0bc734, 0x8c0bc748),
    TAVUN_ROW(0x8c0bcd1c, fn_8c0bcd1c, 0x8c0bcd38),
    TAVUN_ROW(0x8c0bcd38, fn_8c0bcd38, 0x8c0bcd48),
};

}  // namespace orvex::gen
