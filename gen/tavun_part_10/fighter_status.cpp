// Fighter status display. The table's lines carry a colour, a label, a display kind and a value
// the column routine fills for each fighter just before printing it. An order entry above 2
// (a cleared position) is skipped like an empty fighter_context word.
#include "gen/tavun_part_10/fighter_status.h"

#include "gen/records/actor.h"
#include "gen/records/debug_flags.h"
#include "gen/records/player.h"
#include "gen/records/task.h"
#include "gen/tavun_part_00/debug_text.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

constexpr u32 kLines = 0x8c12c5dc;  // DebugLineEntry[36]
constexpr u32 kLineSize = 28;
constexpr u32 kLineCount = 36;
constexpr u32 kLineColour = 0;
constexpr u32 kLineLabel = 4;
constexpr u32 kLineKind = 20;
constexpr u32 kLineValue = 24;

constexpr u32 kTaskName = 0x8c111880;
constexpr u32 kTaskList = 62;
constexpr u32 kLabelFormat = 0x8c111884;
constexpr u32 kFirstRow = 14;
constexpr u32 kNoContextValue = 85;

// The value format of a display kind, 0 for none.
u32 format_of(u32 kind) {
    switch (kind) {
    case 2: return 0x8c111888;
    case 4: return 0x8c111890;
    case 8: return 0x8c111898;
    default: return 0;
    }
}

// Where a line's value comes from: the actor or its TeamSlot, the width and how it widens.
enum class Read { u8, u16, s16, u32, high16 };
struct Source {
    bool team_slot;
    u32 offset;
    Read read;
};
// Lines 1 to 35 (line 0 comes from the side's context work record).
constexpr Source kSources[] = {
    {false, 0xea, Read::u16},   {false, 0x274, Read::u16},  {false, 0xec, Read::u16},
    {false, 0xee, Read::u16},   {false, 0xf7, Read::u8},    {false, 0xf8, Read::u32},
    {true, 0x0a, Read::s16},    {true, 0x08, Read::u16},    {false, 0x4ae, Read::s16},
    {false, 0x4aa, Read::s16},  {true, 0x0e, Read::u16},    {false, 0x4ca, Read::s16},
    {false, 0x4c6, Read::s16},  {true, 0x0c, Read::u16},    {false, 0x4c2, Read::s16},
    {false, 0x4be, Read::s16},  {false, 0x8c, Read::u8},    {false, 0x48c, Read::high16},
    {false, 0x48c, Read::u16},  {false, 0x490, Read::high16}, {false, 0x490, Read::u16},
    {false, 0x494, Read::high16}, {false, 0x494, Read::u16}, {false, 0x498, Read::high16},
    {false, 0x498, Read::u16},  {false, 0x49c, Read::high16}, {false, 0x49c, Read::u16},
    {false, 0x281, Read::u8},   {false, 0x4a4, Read::u8},   {false, 0x482, Read::u16},
    {false, 0x3a0, Read::u8},   {false, 0x3a2, Read::u8},   {false, 0x1dc, Read::s16},
    {false, 0x39a, Read::s16},  {false, 0x39c, Read::s16},
};
static_assert(std::size(kSources) == kLineCount - 1);

u32 read_value(Fn& f, u32 at, Read read) {
    switch (read) {
    case Read::u8: return f.ld8(at) & 0xff;
    case Read::u16: return f.ld16(at) & 0xffff;
    case Read::s16: return f.ld16(at);
    case Read::u32: return f.ld32(at);
    case Read::high16: return f.ld32(at) >> 16;
    }
    return 0;
}

// The 36 values of the fighter in `actor`, in line order (the guest's straight run of stores).
void fill_values(Fn& f, u32 actor, u32 work) {
    const u32 descriptor = f.ld32(actor + actor::kDescriptor);
    const u32 slot = (descriptor >> 4) & 3;
    const u32 team_slot = player::record((descriptor >> 2) & 3) + player::kTeam + 32 * slot;
    f.st32(kLines + kLineValue, work == 0 ? kNoContextValue : f.ld8(work + 4 + slot) & 0xff);
    u32 line = kLines + kLineSize + kLineValue;
    for (const Source& s : kSources) {
        f.st32(line, read_value(f, (s.team_slot ? team_slot : actor) + s.offset, s.read));
        line += kLineSize;
    }
}

// The TaskRecord of `player`'s fighter at the order position in frame +8 into r2 (r1 the team
// slot), 0 for an empty or cleared position.
void ordered_fighter(Fn& f, u32 player) {
    u32* r = f.r;
    r[1] = f.ld8(player::record(player) + player::kOrder + f.ld32(r[15] + 8)) & 0xff;
    r[2] = r[1] <= 2 ? f.ld32(player::record(player) + player::kFighterContext + 4 * r[1]) : 0;
}

}  // namespace

// Pushes pr, then the create's stack word (the user word, 0).
TAVUN_FUNCTION(fn_8c0b94dc) {
    Fn f(ctx, mem, resume_pc, 0x8c0b94dc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b94dc: goto entry;
    case 0x8c0b9510: goto created;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 4;
    if ((f.ld32(debug_flags::kWord0) & debug_flags::kFighterStatus) == 0) goto done;
    if (f.ld32(debug_flags::kDisplayFlags) & debug_flags::kStatusTaskAlive) goto done;
    f.st32(r[15], 0);
    r[4] = 0x8c0b9af0;
    r[5] = kTaskName;
    r[6] = kTaskList;
    r[7] = 0;
    f.call(0x8c079918, fn_8c079918, 0x8c0b9510);
created:
    if (r[0] != 0)
        f.st32(debug_flags::kDisplayFlags,
               f.ld32(debug_flags::kDisplayFlags) | debug_flags::kStatusTaskAlive);
done:
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

// Pushes pr, then a 20-byte frame: +0 column, +4 first row, +8 the line, +12 count, +16 i.
// The text routine's two stack words (format, label) are pushed below it per line.
TAVUN_FUNCTION(fn_8c0b9538) {
    Fn f(ctx, mem, resume_pc, 0x8c0b9538);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b9538: goto entry;
    case 0x8c0b9550: goto line;
    case 0x8c0b9570: goto coloured;
    case 0x8c0b9590: goto printed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 20;
    f.st32(r[15], r[4]);
    f.st32(r[15] + 4, r[5]);
    f.st32(r[15] + 8, r[6]);
    f.st32(r[15] + 12, r[7]);
    f.st32(r[15] + 16, 0);
line:
    if (s32(f.ld32(r[15] + 16)) >= s32(f.ld32(r[15] + 12))) goto done;
    r[4] = f.ld32(f.ld32(r[15] + 8) + kLineColour);
    f.call(0x8c01386e, fn_8c01386e, 0x8c0b9570);
coloured:
    r[15] -= 8;
    f.st32(r[15], kLabelFormat);
    f.st32(r[15] + 4, f.ld32(r[15] + 16) + kLineLabel);
    r[4] = (f.ld32(r[15] + 8) << 16) | (f.ld32(r[15] + 12) + f.ld32(r[15] + 24));
    f.call(0x8c01401c, fn_8c01401c, 0x8c0b9590);
printed:
    r[15] += 8;
    f.st32(r[15] + 8, f.ld32(r[15] + 8) + kLineSize);
    f.st32(r[15] + 16, f.ld32(r[15] + 16) + 1);
    f.loop_head(0x8c0b9550);
    goto line;
done:
    r[15] += 20;
    ctx.pr = f.pop();
    return f.rts();
}

// Pushes pr, then a 20-byte frame: +0 the fighter, +4 column, +8 first row, +12 line, +16
// the context work record. The value's two stack words (format, value) are pushed per line.
TAVUN_FUNCTION(fn_8c0b95a4) {
    Fn f(ctx, mem, resume_pc, 0x8c0b95a4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b95a4: goto entry;
    case 0x8c0b95c0: goto have_work;
    case 0x8c0b9a40: goto line;
    case 0x8c0b9a60: goto coloured;
    case 0x8c0b9a80: goto printed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 20;
    f.st32(r[15], r[4]);
    f.st32(r[15] + 4, r[5]);
    f.st32(r[15] + 8, r[6]);
    r[4] = (f.ld32(r[4] + actor::kDescriptor) >> 2) & 3;
    f.call(0x8c0a374a, fn_8c0a374a, 0x8c0b95c0);
have_work:
    f.st32(r[15] + 16, r[0]);
    fill_values(f, f.ld32(r[15]), r[0]);
    f.st32(r[15] + 12, 0);
line:
    if (f.ld32(r[15] + 12) >= kLineCount) goto done;
    r[4] = f.ld32(kLines + kLineSize * f.ld32(r[15] + 12) + kLineColour);
    f.call(0x8c01386e, fn_8c01386e, 0x8c0b9a60);
coloured:
    r[1] = kLines + kLineSize * f.ld32(r[15] + 12);
    r[2] = format_of(f.ld8(r[1] + kLineKind) & 0xff);
    if (r[2] == 0) goto next_line;
    r[15] -= 8;
    f.st32(r[15], r[2]);
    f.st32(r[15] + 4, f.ld32(r[1] + kLineValue));
    r[4] = (f.ld32(r[15] + 12) << 16) | (f.ld32(r[15] + 16) + f.ld32(r[15] + 20));
    f.call(0x8c01401c, fn_8c01401c, 0x8c0b9a80);
printed:
    r[15] += 8;
next_line:
    f.st32(r[15] + 12, f.ld32(r[15] + 12) + 1);
    f.loop_head(0x8c0b9a40);
    goto line;
done:
    r[15] += 20;
    ctx.pr = f.pop();
    return f.rts();
}

// Pushes pr, then a 12-byte frame: +0 T, +4 the column, +8 the order position.
TAVUN_FUNCTION(fn_8c0b9af0) {
    Fn f(ctx, mem, resume_pc, 0x8c0b9af0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b9af0: goto entry;
    case 0x8c0b9b10: goto deleted;
    case 0x8c0b9b20: goto labels_left;
    case 0x8c0b9b30: goto player1;
    case 0x8c0b9b40: goto player1_drawn;
    case 0x8c0b9b50: goto labels_right;
    case 0x8c0b9b60: goto player2;
    case 0x8c0b9b70: goto player2_drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 12;
    f.st32(r[15], r[4]);
    if ((f.ld32(debug_flags::kWord0) & debug_flags::kFighterStatus) == 0) {
        f.call(0x8c079a54, fn_8c079a54, 0x8c0b9b10);
        goto deleted;
    }
    r[4] = 0;
    r[5] = kFirstRow;
    r[6] = kLines;
    r[7] = kLineCount;
    f.call(0x8c0b9538, fn_8c0b9538, 0x8c0b9b20);
labels_left:
    f.st32(r[15] + 4, 12);
    f.st32(r[15] + 8, 0);
player1:
    ordered_fighter(f, 0);
    if (r[2] != 0) {
        r[4] = f.ld32(r[2] + task::kData);
        r[5] = f.ld32(r[15] + 4);
        r[6] = kFirstRow;
        f.call(0x8c0b95a4, fn_8c0b95a4, 0x8c0b9b40);
    }
player1_drawn:
    f.st32(r[15] + 4, f.ld32(r[15] + 4) + 6);
    f.st32(r[15] + 8, f.ld32(r[15] + 8) + 1);
    if (f.ld32(r[15] + 8) < 3) {
        f.loop_head(0x8c0b9b30);
        goto player1;
    }
    r[4] = 69;
    r[5] = kFirstRow;
    r[6] = kLines;
    r[7] = kLineCount;
    f.call(0x8c0b9538, fn_8c0b9538, 0x8c0b9b50);
labels_right:
    f.st32(r[15] + 4, 63);
    f.st32(r[15] + 8, 0);
player2:
    ordered_fighter(f, 1);
    if (r[2] != 0) {
        r[4] = f.ld32(r[2] + task::kData);
        r[5] = f.ld32(r[15] + 4);
        r[6] = kFirstRow;
        f.call(0x8c0b95a4, fn_8c0b95a4, 0x8c0b9b70);
    }
player2_drawn:
    f.st32(r[15] + 4, f.ld32(r[15] + 4) - 6);
    f.st32(r[15] + 8, f.ld32(r[15] + 8) + 1);
    if (f.ld32(r[15] + 8) < 3) {
        f.loop_head(0x8c0b9b60);
        goto player2;
    }
    goto done;
deleted:
    f.st32(debug_flags::kDisplayFlags,
           f.ld32(debug_flags::kDisplayFlags) & ~debug_flags::kStatusTaskAlive);
done:
    r[15] += 12;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_10) = {
    TAVUN_ROW(0x8c0b94dc, fn_8c0b94dc, 0x8c0b9538),
    TAVUN_ROW(0x8c0b9538, fn_8c0b9538, 0x8c0b95a4),
    TAVUN_ROW(0x8c0b95a4, fn_8c0b95a4, 0x8c0b9af0),
    TAVUN_ROW(0x8c0b9af0, fn_8c0b9af0, 0x8c0b9c2c),
};

}  // namespace orvex::gen
