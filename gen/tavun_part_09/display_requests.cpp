// Display requests: each frame the side's request bits (PlayerRecord.flags_0c bits 0-8) are
// tested in a fixed order, and each set bit calls its starter, which starts (or stops and
// starts) elements of group 2.
#include "gen/tavun_part_09/display_requests.h"

#include "gen/records/fight_display.h"
#include "gen/records/task.h"
#include "gen/tavun_part_05/element_tasks.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {
namespace fd = fight_display;

constexpr u32 kStart = 0x8c06154c;
constexpr u32 kStop = 0x8c061622;

void prepare_start(Fn& f, u32 element) {
    f.r[4] = element;
    f.r[5] = 1;
    f.r[6] = fd::kElementGroup;
}

// Whether the side (r13) asks for the display of `bit`; the word is read each time.
bool requested(Fn& f, u32 bit) { return (f.ld32(player::record(f.r[13]) + player::kFlags0c) & bit) != 0; }

// A starter of element `side0` for side 0, `side1` for side 1, nothing for other sides.
template <u32 Self>
void start_for_side(Fn& f, u32 side0, u32 side1) {
    constexpr u32 kStarted = Self + 0x1c;
    switch (f.at()) {
    case Self: goto entry;
    case kStarted: goto started;
    default: return f.miss();
    }
entry:
    f.enter();
    if (f.r[4] > 1) return f.rts();
    f.push(f.c.pr);
    prepare_start(f, f.r[4] == 0 ? side0 : side1);
    f.call(kStart, fn_8c06154c, kStarted);
started:
    f.c.pr = f.pop();
    return f.rts();
}

// A starter of one element; r4 (the task) is not used.
template <u32 Self>
void start_one(Fn& f, u32 element) {
    constexpr u32 kStarted = Self + 0x10;
    switch (f.at()) {
    case Self: goto entry;
    case kStarted: goto started;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(f.c.pr);
    prepare_start(f, element);
    f.call(kStart, fn_8c06154c, kStarted);
started:
    f.c.pr = f.pop();
    return f.rts();
}

// Stops `stopped`, then starts `started`.
template <u32 Self>
void stop_then_start(Fn& f, u32 stopped, u32 started) {
    constexpr u32 kStopped = Self + 0x0c;
    constexpr u32 kStarted = Self + 0x1c;
    switch (f.at()) {
    case Self: goto entry;
    case kStopped: goto stopped_;
    case kStarted: goto started_;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(f.c.pr);
    f.r[4] = stopped;
    f.r[5] = fd::kElementGroup;
    f.call(kStop, fn_8c061622, kStopped);
stopped_:
    prepare_start(f, started);
    f.call(kStart, fn_8c06154c, kStarted);
started_:
    f.c.pr = f.pop();
    return f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c0a8278) {
    Fn f(ctx, mem, resume_pc, 0x8c0a8278);
    start_for_side<0x8c0a8278>(f, 5, 6);
}

TAVUN_FUNCTION(fn_8c0a82b8) {
    Fn f(ctx, mem, resume_pc, 0x8c0a82b8);
    start_for_side<0x8c0a82b8>(f, 75, 77);
}

TAVUN_FUNCTION(fn_8c0a82f8) {
    Fn f(ctx, mem, resume_pc, 0x8c0a82f8);
    start_for_side<0x8c0a82f8>(f, 76, 78);
}

TAVUN_FUNCTION(fn_8c0a8338) {
    constexpr u32 kStarted = 0x8c0a835c;
    Fn f(ctx, mem, resume_pc, 0x8c0a8338);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a8338: goto entry;
    case kStarted: goto started;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    prepare_start(f, r[4] != 0 ? 4 : 3);
    f.call(kStart, fn_8c06154c, kStarted);
started:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0a836c) {
    Fn f(ctx, mem, resume_pc, 0x8c0a836c);
    stop_then_start<0x8c0a836c>(f, 8, 7);
}

TAVUN_FUNCTION(fn_8c0a8390) {
    Fn f(ctx, mem, resume_pc, 0x8c0a8390);
    stop_then_start<0x8c0a8390>(f, 7, 8);
}

TAVUN_FUNCTION(fn_8c0a83bc) {
    Fn f(ctx, mem, resume_pc, 0x8c0a83bc);
    start_one<0x8c0a83bc>(f, 1);
}

TAVUN_FUNCTION(fn_8c0a83d6) {
    constexpr u32 kStarted = 0x8c0a83f4;
    Fn f(ctx, mem, resume_pc, 0x8c0a83d6);
    switch (f.at()) {
    case 0x8c0a83d6: goto entry;
    case kStarted: goto started;
    default: return f.miss();
    }
entry:
    f.enter();
    if ((f.ld32(fd::kFightFlags) & fd::kRoundEnding) != 0) return f.rts();
    f.push(ctx.pr);
    prepare_start(f, 2);
    f.call(kStart, fn_8c06154c, kStarted);
started:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0a8410) {
    Fn f(ctx, mem, resume_pc, 0x8c0a8410);
    start_one<0x8c0a8410>(f, 74);
}

// r14 = the task, r13 = side; the request word is read again for every row.
TAVUN_FUNCTION(fn_8c0a8138) {
    constexpr u32 kRow1 = 0x8c0a8170;
    constexpr u32 kRow2 = 0x8c0a8188;
    constexpr u32 kRow3 = 0x8c0a81a0;
    constexpr u32 kRow4 = 0x8c0a81b8;
    constexpr u32 kRow5 = 0x8c0a81d0;
    constexpr u32 kRow6 = 0x8c0a81e8;
    constexpr u32 kRow7 = 0x8c0a8200;
    constexpr u32 kRow8 = 0x8c0a8218;
    constexpr u32 kRow9 = 0x8c0a8230;
    Fn f(ctx, mem, resume_pc, 0x8c0a8138);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a8138: goto entry;
    case kRow1: goto row1;
    case kRow2: goto row2;
    case kRow3: goto row3;
    case kRow4: goto row4;
    case kRow5: goto row5;
    case kRow6: goto row6;
    case kRow7: goto row7;
    case kRow8: goto row8;
    case kRow9: goto row9;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = f.ld8(f.ld32(r[14] + task::kData)) & 0xff;
    if (requested(f, 0x20)) {
        r[4] = r[13];
        f.call(0x8c0a8278, fn_8c0a8278, kRow1);
    }
row1:
    if (requested(f, 0x80)) {
        r[4] = r[13];
        f.call(0x8c0a82b8, fn_8c0a82b8, kRow2);
    }
row2:
    if (requested(f, 0x100)) {
        r[4] = r[13];
        f.call(0x8c0a82f8, fn_8c0a82f8, kRow3);
    }
row3:
    if (requested(f, 0x04)) {
        r[4] = r[13];
        f.call(0x8c0a8338, fn_8c0a8338, kRow4);
    }
row4:
    if (requested(f, 0x10)) {
        r[4] = r[14];
        f.call(0x8c0a8390, fn_8c0a8390, kRow5);
    }
row5:
    if (requested(f, 0x08)) {
        r[4] = r[14];
        f.call(0x8c0a836c, fn_8c0a836c, kRow6);
    }
row6:
    if (requested(f, 0x01)) {
        r[4] = r[14];
        f.call(0x8c0a83bc, fn_8c0a83bc, kRow7);
    }
row7:
    if (requested(f, 0x02)) {
        r[4] = r[14];
        f.call(0x8c0a83d6, fn_8c0a83d6, kRow8);
    }
row8:
    if (requested(f, 0x40)) {
        r[4] = r[14];
        f.call(0x8c0a8410, fn_8c0a8410, kRow9);
    }
row9:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c0a8138, fn_8c0a8138, 0x8c0a8278),
    TAVUN_ROW(0x8c0a8278, fn_8c0a8278, 0x8c0a82b8),
    TAVUN_ROW(0x8c0a82b8, fn_8c0a82b8, 0x8c0a82f8),
    TAVUN_ROW(0x8c0a82f8, fn_8c0a82f8, 0x8c0a8338),
    TAVUN_ROW(0x8c0a8338, fn_8c0a8338, 0x8c0a836c),
    TAVUN_ROW(0x8c0a836c, fn_8c0a836c, 0x8c0a8390),
    TAVUN_ROW(0x8c0a8390, fn_8c0a8390, 0x8c0a83bc),
    TAVUN_ROW(0x8c0a83bc, fn_8c0a83bc, 0x8c0a83d6),
    TAVUN_ROW(0x8c0a83d6, fn_8c0a83d6, 0x8c0a8410),
    TAVUN_ROW(0x8c0a8410, fn_8c0a8410, 0x8c0a8430),
};

}  // namespace orvex::gen
