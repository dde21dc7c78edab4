// Stream part settings and part ramp starts. A part selector is the signed low byte of r5: a
// part number below `part_count`, or -1 for all. A nonzero code is reported under the routine's
// own address and returned.
#include "gen/tavun_part_04/stream_part_settings.h"

#include "gen/records/sound_handle_record.h"
#include "gen/records/sound_request_blocks.h"
#include "gen/tavun_part_02/sound_common.h"
#include "gen/tavun_part_02/sound_requests.h"
#include "gen/tavun_part_04/sound_part_requests.h"
#include "gen/tavun_part_04/sound_slot_checks.h"
#include "gen/tavun_part_04/sound_stream_requests.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace hr = sound::handle_record;
namespace rb = sound::request_blocks;
constexpr u32 kSubmit = 0x8c031eb0;
constexpr u32 kOutOfRange = 0x03000001;
constexpr u32 kAll = 0xffffffff;

// A selector that is neither -1 nor a part below the record's `part_count`.
bool bad_selector(Fn& f, u32 selector, u32 record) {
    return selector != kAll && (s32(selector) < 0 ||
                                s32(selector) >= s32(f.ld8(record + hr::kPartsInUse)));
}
bool selects(u32 selector, u32 part) { return selector == part || selector == kAll; }
}  // namespace

// Part parameters of the selected parts (all four for -1): words 1, 0, 2, 4, 5 from bytes, the
// option value (a8 >> 2, 0xffff for -1) and the option byte. Registers: r14 the record, r13 the
// selector, r12 the part, r11 the code; the stacked arguments above the five saved words.
TAVUN_FUNCTION(fn_8c05942c) {
    constexpr u32 kArgs = 20;
    Fn f(ctx, mem, resume_pc, 0x8c05942c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05942c: goto entry;
    case 0x8c059470: goto next_part;
    case 0x8c059520: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[11] = sound::check_slot(f);
    if (r[11] != 0) goto report;
    r[14] = sound::record_of_slot(f, r[4]);
    r[13] = sound::signed_byte(r[5]);
    if (bad_selector(f, r[13], r[14])) {
        r[11] = kOutOfRange;
        goto report;
    }
    r[12] = 0;
next_part:
    if (r[12] >= 4) goto report;
    if (selects(r[13], r[12])) {
        const u32 params = r[14] + hr::kPartParams + 32 * r[12];
        f.st32(params + 4, sound::signed_byte(r[7]));
        f.st32(params + 0, sound::signed_byte(r[6]));
        f.st32(params + 8, sound::signed_byte(f.stack_word(kArgs)));
        f.st32(params + 16, sound::signed_byte(f.stack_word(kArgs + 4)));
        f.st32(params + 20, sound::signed_byte(f.stack_word(kArgs + 8)));
        const s32 option = s16(f.stack_word(kArgs + 12));
        f.st16(r[14] + hr::kOptionValue + 2 * r[12], option == -1 ? 0xffff : u32(option >> 2));
        f.st8(r[14] + hr::kOptionByte + r[12], f.stack_word(kArgs + 16));
    }
    r[12] += 1;
    f.loop_head(0x8c059470);
    goto next_part;
report:
    if (r[11] != 0) sound::report(f, r[11], 0x8c059520);
reported:
    r[0] = r[11];
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Part count: 1 to 4 and not above `part_limit`; then every part reset. Registers: r14 the
// slot, r13 the code.
TAVUN_FUNCTION(fn_8c0599e8) {
    Fn f(ctx, mem, resume_pc, 0x8c0599e8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0599e8: goto entry;
    case 0x8c059a2e: goto parts_reset;
    case 0x8c059a4c: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[13] = sound::check_slot(f);
    if (r[13] != 0) goto report;
    r[14] = r[4];
    r[1] = sound::signed_byte(r[5]);
    if (s32(r[1]) < 1 || s32(r[1]) > 4) {
        r[13] = kOutOfRange;
        goto report;
    }
    r[2] = sound::record_of_slot(f, r[14]);
    if (s32(r[1]) > s32(f.ld8(r[2] + hr::kPartLimit))) {
        r[13] = kOutOfRange;
        goto report;
    }
    f.st8(r[2] + hr::kPartsInUse, r[1]);
    r[4] = r[14];
    r[5] = kAll;
    f.call(0x8c04c5f8, fn_8c04c5f8, 0x8c059a2e);
parts_reset:
    r[13] = 0;
report:
    if (r[13] != 0) sound::report(f, r[13], 0x8c059a4c);
reported:
    r[0] = r[13];
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

namespace {
// Requests 43 and 41 to each selected part below `part_count` (re-read every pass); the code is
// the last submit's. Registers: r14 the record, r13 the selector, r12 the part, r11 the code,
// r10 the payload byte +5, r9 the payload byte +6.
template <u32 Self, u32 Opcode, u32 Block>
void part_setting(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x58: goto next_part;
    case Self + 0x8c: goto submitted;
    case Self + 0xb4: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 9; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[11] = sound::check_slot(f);
    if (r[11] != 0) goto report;
    r[14] = sound::record_of_slot(f, r[4]);
    r[13] = sound::signed_byte(r[5]);
    if (bad_selector(f, r[13], r[14])) {
        r[11] = kOutOfRange;
        goto report;
    }
    if constexpr (Opcode == 43) {
        r[10] = sound::signed_byte(r[6]) + 128;
    } else if (sound::signed_byte(r[6]) == kAll) {
        r[10] = 0;
        r[9] = 255;
    } else {
        r[10] = r[6];
        r[9] = (sound::signed_byte(r[7]) + 128) & 0xff;
        if (r[9] == 255) r[9] = 254;
    }
    r[12] = 0;
next_part:
    if (s32(r[12]) >= s32(f.ld8(r[14] + hr::kPartsInUse))) goto report;
    if (!selects(r[13], r[12])) goto part_done;
    f.st32(Block, Opcode);
    f.st8(Block + 4, f.ld8(r[14] + hr::kPartChannel + r[12]));
    f.st8(Block + 5, r[10]);
    if constexpr (Opcode == 41) f.st8(Block + 6, r[9]);
    r[4] = Block;
    f.call(kSubmit, fn_8c031eb0, Self + 0x8c);
submitted:
    r[11] = r[0];
part_done:
    r[12] += 1;
    f.loop_head(Self + 0x58);
    goto next_part;
report:
    if (r[11] != 0) sound::report(f, r[11], Self + 0xb4);
reported:
    r[0] = r[11];
    ctx.pr = f.pop();
    for (u32 n = 9; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// A part ramp start of value word `Word` for the selected parts (all four for -1): the target,
// then the value and step (at once for time 0, else the step and its first tick), then the
// builder told of the integer part. Registers: r14 the slot, r13 the selector, r12 the target,
// r11 the time, r10 the record, r9 the part, r8 the code.
template <u32 Self, u32 Word, u32 Builder, GuestFn BuilderFn>
void part_ramp(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr bool kWide = Word == 6;  // 16-bit target; the time is tested first
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x64: goto next_part;
    case Self + 0xc0: goto step_set;
    case Self + 0xf0: goto told;
    case Self + 0x150: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 8; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[8] = sound::check_slot(f);
    if (r[8] != 0) goto report;
    r[14] = r[4];
    r[13] = sound::signed_byte(r[5]);
    r[11] = r[7];
    if (kWide && s32(r[11]) < 0) {
        r[8] = kOutOfRange;
        goto report;
    }
    r[10] = sound::record_of_slot(f, r[14]);
    if (bad_selector(f, r[13], r[10])) {
        r[8] = kOutOfRange;
        goto report;
    }
    r[12] = u32((kWide ? s32(s16(r[6])) : s32(s8(r[6]))) * 256);
    r[9] = 0;
next_part:
    if (r[9] >= 4) goto report;
    if (!selects(r[13], r[9])) goto part_done;
    {
        const u32 target = r[10] + hr::kPartTarget + 32 * r[9] + 4 * Word;
        f.st32(target, r[12]);
        if (r[11] == 0) {
            f.st32(target + 128, f.ld32(target));
            f.st32(target + 256, 0);
            goto tell;
        }
        if (s32(r[11]) < 0) {
            r[8] = kOutOfRange;
            goto report;
        }
        r[4] = f.ld32(target + 128);
        r[5] = f.ld32(target);
        r[6] = r[11];
        r[7] = target + 256;
    }
    f.call(0x8c0338cc, fn_8c0338cc, Self + 0xc0);
step_set:
    {
        const u32 target = r[10] + hr::kPartTarget + 32 * r[9] + 4 * Word;
        r[1] = f.ld32(target + 256);
        f.st32(target + 128, r[1] == 0 ? f.ld32(target) : f.ld32(target + 128) + r[1]);
    }
tell:
    r[1] = f.ld32(r[10] + hr::kPartValue + 32 * r[9] + 4 * Word);
    r[6] = u32(s32(s32(r[1]) < 0 ? r[1] + 255 : r[1]) >> 8);
    r[4] = r[14];
    r[5] = r[9];
    f.call(Builder, BuilderFn, Self + 0xf0);
told:
    r[8] = r[0];
    if (r[8] != 0) goto report;
part_done:
    r[9] += 1;
    f.loop_head(Self + 0x64);
    goto next_part;
report:
    if (r[8] != 0) sound::report(f, r[8], Self + 0x150);
reported:
    r[0] = r[8];
    ctx.pr = f.pop();
    for (u32 n = 8; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}
}  // namespace

TAVUN_FUNCTION(fn_8c059540) {
    part_setting<0x8c059540, 43, rb::kRequest43>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c059618) {
    part_setting<0x8c059618, 41, rb::kRequest41>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c059a70) {
    part_ramp<0x8c059a70, 0, 0x8c055ef0, fn_8c055ef0>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c059710) {
    part_ramp<0x8c059710, 1, 0x8c055d40, fn_8c055d40>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c05987c) {
    part_ramp<0x8c05987c, 6, 0x8c055e00, fn_8c055e00>(ctx, mem, resume_pc);
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c05942c, fn_8c05942c, 0x8c059540),
    TAVUN_ROW(0x8c059540, fn_8c059540, 0x8c059618),
    TAVUN_ROW(0x8c059618, fn_8c059618, 0x8c059710),
    TAVUN_ROW(0x8c059710, fn_8c059710, 0x8c05987c),
    TAVUN_ROW(0x8c05987c, fn_8c05987c, 0x8c0599e8),
    TAVUN_ROW(0x8c0599e8, fn_8c0599e8, 0x8c059a70),
    TAVUN_ROW(0x8c059a70, fn_8c059a70, 0x8c059bd8),
};

}  // namespace orvex::gen
