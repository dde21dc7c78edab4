// The hit log and the fight debug display control. A full log drops its oldest entry; the
// chain total restarts at every entry whose chain number is 1 or less. Entry fields move one by
// one in the guest's order (+0, +2, +6, +7, +4, +8, +10, +12), byte +9 never.
#include "gen/tavun_part_10/hit_log.h"

#include "gen/records/debug_flags.h"
#include "gen/records/hit_log.h"
#include "gen/tavun_part_00/debug_text.h"
#include "gen/tavun_part_10/command_displays.h"
#include "gen/tavun_part_10/debug_settings.h"
#include "gen/tavun_part_10/fighter_status.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace hit_log;

namespace {

constexpr u32 kStatusDisplay = 0x8c0b94dc;
constexpr u32 kSettingsScreen = 0x8c0b9c2c;
constexpr u32 kCommandDisplays = 0x8c0bb05c;

// Entry `from` into entry `to`, field by field.
void copy_entry(Fn& f, u32 to, u32 from) {
    f.st16(to + kAmount, f.ld16(from + kAmount));
    f.st16(to + kValue2, f.ld16(from + kValue2));
    f.st8(to + kByte6, f.ld8(from + kByte6));
    f.st8(to + kByte7, f.ld8(from + kByte7));
    f.st16(to + kChain, f.ld16(from + kChain));
    f.st8(to + kKind, f.ld8(from + kKind));
    f.st16(to + kStun, f.ld16(from + kStun));
    f.st16(to + kGuard, f.ld16(from + kGuard));
}

// Line colour of an entry's kind.
u32 kind_colour(u32 kind) {
    switch (kind) {
    case 1: return 0xffff0000;
    case 2: return 0xff0000ff;
    case 3: return 0xff00ffff;
    default: return 0xffffffff;
    }
}

}  // namespace

// Pushes pr, then a 4-byte frame: the signed index of both clear loops.
TAVUN_FUNCTION(fn_8c0b91d4) {
    Fn f(ctx, mem, resume_pc, 0x8c0b91d4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b91d4: goto entry;
    case 0x8c0b91e8: goto flag_word;
    case 0x8c0b9200: goto extra_word;
    case 0x8c0b9220: goto reset;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 4;
    f.st32(r[15], 0);
flag_word:
    f.st32(debug_flags::kWords + 4 * f.ld32(r[15]), 0);
    f.st32(r[15], f.ld32(r[15]) + 1);
    if (s32(f.ld32(r[15])) < s32(debug_flags::kWordCount)) {
        f.loop_head(0x8c0b91e8);
        goto flag_word;
    }
    f.st32(r[15], 0);
extra_word:
    f.st32(debug_flags::kExtraWords + 4 * f.ld32(r[15]), 0);
    f.st32(r[15], f.ld32(r[15]) + 1);
    if (s32(f.ld32(r[15])) < s32(debug_flags::kExtraWordCount)) {
        f.loop_head(0x8c0b9200);
        goto extra_word;
    }
    f.call(0x8c0ba330, fn_8c0ba330, 0x8c0b9220);
reset:
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

// Pushes pr only; each display tests its own bit.
TAVUN_FUNCTION(fn_8c0b9234) {
    Fn f(ctx, mem, resume_pc, 0x8c0b9234);
    switch (f.at()) {
    case 0x8c0b9234: goto entry;
    case 0x8c0b923c: goto status_done;
    case 0x8c0b9240: goto settings_done;
    case 0x8c0b9244: goto hit_log_done;
    case 0x8c0b9248: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(kStatusDisplay, fn_8c0b94dc, 0x8c0b923c);
status_done:
    f.call(kSettingsScreen, fn_8c0b9c2c, 0x8c0b9240);
settings_done:
    f.call(0x8c0ba748, fn_8c0ba748, 0x8c0b9244);
hit_log_done:
    f.call(kCommandDisplays, fn_8c0bb05c, 0x8c0b9248);
done:
    ctx.pr = f.pop();
    return f.rts();
}

// An 8-byte frame: +0 the side, +4 the entry.
TAVUN_FUNCTION(fn_8c0ba330) {
    Fn f(ctx, mem, resume_pc, 0x8c0ba330);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ba330: goto entry;
    case 0x8c0ba350: goto side;
    case 0x8c0ba380: goto entry_k;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 8;
    f.st32(r[15], 0);
side:
    r[1] = record_of(f.ld32(r[15]));
    f.st16(r[1] + kCount, 0);
    f.st16(r[1] + kHighestChain, 0);
    f.st16(r[1] + kChainTotal, 0);
    f.st32(r[15] + 4, 0);
entry_k:
    r[1] = record_of(f.ld32(r[15])) + kEntries + kEntrySize * f.ld32(r[15] + 4);
    f.st16(r[1] + kAmount, 0);
    f.st16(r[1] + kValue2, 0);
    f.st8(r[1] + kByte6, 0);
    f.st8(r[1] + kByte7, 0);
    f.st16(r[1] + kChain, 0);
    f.st32(r[15] + 4, f.ld32(r[15] + 4) + 1);
    if (s32(f.ld32(r[15] + 4)) < s32(kEntryCount)) {
        f.loop_head(0x8c0ba380);
        goto entry_k;
    }
    f.st32(r[15], f.ld32(r[15]) + 1);
    if (s32(f.ld32(r[15])) < s32(kSides)) {
        f.loop_head(0x8c0ba350);
        goto side;
    }
    r[15] += 8;
    return f.rts();
}

// A 12-byte frame: +0 the record, +4 the entry handed in, +8 the shift index.
TAVUN_FUNCTION(fn_8c0ba50c) {
    Fn f(ctx, mem, resume_pc, 0x8c0ba50c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ba50c: goto entry;
    case 0x8c0ba560: goto shift;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 12;
    f.st32(r[15], record_of(r[4]));
    f.st32(r[15] + 4, r[5]);
    if (s32(f.ld16(f.ld32(r[15]) + kCount)) < s32(kEntryCount)) goto append;
    f.st16(f.ld32(r[15]) + kCount, kEntryCount - 1);
    f.st32(r[15] + 8, 1);
shift:
    r[1] = f.ld32(r[15]) + kEntries + kEntrySize * f.ld32(r[15] + 8);
    copy_entry(f, r[1] - kEntrySize, r[1]);
    f.st32(r[15] + 8, f.ld32(r[15] + 8) + 1);
    if (s32(f.ld32(r[15] + 8)) < s32(kEntryCount)) {
        f.loop_head(0x8c0ba560);
        goto shift;
    }
append:
    r[1] = f.ld32(r[15]);
    r[2] = f.ld32(r[15] + 4);
    copy_entry(f, r[1] + kEntries + kEntrySize * s32(f.ld16(r[1] + kCount)), r[2]);
    f.st16(r[1] + kCount, f.ld16(r[1] + kCount) + 1);
    if (s32(f.ld16(r[1] + kHighestChain)) < s32(f.ld16(r[2] + kChain)))
        f.st16(r[1] + kHighestChain, f.ld16(r[2] + kChain));
    if (s32(f.ld16(r[2] + kChain)) > 1)
        f.st16(r[1] + kChainTotal, f.ld16(r[1] + kChainTotal) + f.ld16(r[2] + kAmount));
    else
        f.st16(r[1] + kChainTotal, f.ld16(r[2] + kAmount));
    r[15] += 12;
    return f.rts();
}

// Pushes pr, then a 16-byte frame: +0 the column table copy (two words), +8 the side, +12 the
// entry. The text routine's stack words are pushed below it for each line and dropped after.
TAVUN_FUNCTION(fn_8c0ba748) {
    Fn f(ctx, mem, resume_pc, 0x8c0ba748);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ba748: goto entry;
    case 0x8c0ba770: goto copied;
    case 0x8c0ba790: goto white;
    case 0x8c0ba7c0: goto side;
    case 0x8c0ba7f0: goto header_drawn;
    case 0x8c0ba820: goto line;
    case 0x8c0ba840: goto coloured;
    case 0x8c0ba880: goto line_drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 16;
    r[1] = r[15];
    r[2] = kColumns;
    r[0] = 8;
    f.call(0x8c0fc4f4, libc_movmem_words, 0x8c0ba770);
copied:
    if ((f.ld32(debug_flags::kWord2) & debug_flags::kHitLog) == 0) goto done;
    r[4] = 0xffffffff;
    f.call(0x8c01386e, fn_8c01386e, 0x8c0ba790);
white:
    f.st32(r[15] + 8, 0);
side:
    r[1] = record_of(f.ld32(r[15] + 8));
    r[15] -= 12;
    f.st32(r[15], kHeaderFormat);
    f.st32(r[15] + 4, f.ld16(r[1] + kHighestChain));
    f.st32(r[15] + 8, f.ld16(r[1] + kChainTotal));
    r[4] = (f.ld32(r[15] + 12 + 4 * f.ld32(r[15] + 20)) << 16) | kHeaderRow;
    f.call(0x8c01401c, fn_8c01401c, 0x8c0ba7f0);
header_drawn:
    r[15] += 12;
    f.st32(r[15] + 12, 0);
line:
    r[1] = record_of(f.ld32(r[15] + 8));
    if (s32(f.ld32(r[15] + 12)) >= s32(f.ld16(r[1] + kCount))) goto next_side;
    r[2] = r[1] + kEntries + kEntrySize * f.ld32(r[15] + 12);
    r[4] = kind_colour(f.ld8(r[2] + kKind) & 0xff);
    f.call(0x8c01386e, fn_8c01386e, 0x8c0ba840);
coloured:
    r[2] = record_of(f.ld32(r[15] + 8)) + kEntries + kEntrySize * f.ld32(r[15] + 12);
    r[15] -= 24;
    f.st32(r[15], kEntryFormat);
    f.st32(r[15] + 4, f.ld16(r[2] + kChain));
    f.st32(r[15] + 8, f.ld16(r[2] + kAmount));
    f.st32(r[15] + 12, f.ld16(r[2] + kValue2));
    f.st32(r[15] + 16, f.ld16(r[2] + kStun));
    f.st32(r[15] + 20, f.ld16(r[2] + kGuard));
    r[4] = (f.ld32(r[15] + 24 + 4 * f.ld32(r[15] + 32)) << 16) |
           (kHeaderRow + 1 + f.ld32(r[15] + 36));
    f.call(0x8c01401c, fn_8c01401c, 0x8c0ba880);
line_drawn:
    r[15] += 24;
    f.st32(r[15] + 12, f.ld32(r[15] + 12) + 1);
    f.loop_head(0x8c0ba820);
    goto line;
next_side:
    f.st32(r[15] + 8, f.ld32(r[15] + 8) + 1);
    if (f.ld32(r[15] + 8) < 2) {
        f.loop_head(0x8c0ba7c0);
        goto side;
    }
done:
    r[15] += 16;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_10) = {
    TAVUN_ROW(0x8c0b91d4, fn_8c0b91d4, 0x8c0b9234),
    TAVUN_ROW(0x8c0b9234, fn_8c0b9234, 0x8c0b9258),
    TAVUN_ROW(0x8c0ba330, fn_8c0ba330, 0x8c0ba50c),
    TAVUN_ROW(0x8c0ba50c, fn_8c0ba50c, 0x8c0ba748),
    TAVUN_ROW(0x8c0ba748, fn_8c0ba748, 0x8c0ba950),
};

}  // namespace orvex::gen
