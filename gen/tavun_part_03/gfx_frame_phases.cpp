// The frame-phase handler table at 0x8c148e6c. No operation compares the phase index with the
// count: entry i is at +8 + (i << 3).
#include "gen/tavun_part_03/gfx_frame_phases.h"

#include "gen/records/gfx_frame_phase_table.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace ph = gfx_frame_phase_table;

constexpr u32 kDriverBlock = 0x8c15b164;
constexpr u32 kDriverAttach = 0x8c15b178;  // the block's attach routine word
constexpr u32 kNodeState = 8, kNodeAttach = 12, kNodeDetach = 20;

// One pass of the entry reset over the record in r6: r1 = the byte offset, r2 = the default
// handler, read again for every entry. False after the sixteenth.
bool reset_entry(Fn& f) {
    u32* r = f.r;
    r[2] = f.ld32(r[6] + ph::kDefaultHandler);
    f.st32(r[6] + ph::kEntries + r[1], r[2]);
    f.st32(r[6] + ph::kEntries + ph::kArgument + r[1], 0);
    r[1] += ph::kEntrySize;
    f.c.t = r[1] < ph::kEntrySize * ph::kEntryCount;
    return f.c.t;
}

}  // namespace

TAVUN_FUNCTION(fn_8c0429e0) {
    Fn f(ctx, mem, resume_pc, 0x8c0429e0);
    switch (f.at()) {
    case 0x8c0429e0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0429e4) {
    Fn f(ctx, mem, resume_pc, 0x8c0429e4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0429e4: goto entry;
    case 0x8c0429f0: goto entries;
    default: return f.miss();
    }
entry:
    f.enter();
    r[6] = f.ld32(r[4] + kNodeState);
    r[1] = 0;
entries:
    if (reset_entry(f)) {
        f.loop_head(0x8c0429f0);
        goto entries;
    }
    return f.rts();
}

// Sets no result of its own.
TAVUN_FUNCTION(fn_8c042a08) {
    Fn f(ctx, mem, resume_pc, 0x8c042a08);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c042a08: goto entry;
    case 0x8c042a20: goto entries;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[4] + kNodeDetach, 0x8c0429e4);
    r[6] = f.ld32(r[4] + kNodeState);
    f.st32(r[6] + ph::kCount, ph::kEntryCount);
    f.st32(r[6] + ph::kDefaultHandler, 0x8c0429e0);
    r[1] = 0;
entries:
    if (reset_entry(f)) {
        f.loop_head(0x8c042a20);
        goto entries;
    }
    return f.rts();
}

// The driver block's attach result is the install's.
TAVUN_FUNCTION(fn_8c042a38) {
    Fn f(ctx, mem, resume_pc, 0x8c042a38);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c042a38: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(ph::kNode + kNodeAttach, 0x8c042a08);
    r[4] = kDriverBlock;
    r[5] = ph::kNode;
    r[6] = ph::kBase;
    return f.jump_reg(0x8c042a4c, f.ld32(kDriverAttach));
}

// r1 = the entry. A null handler continues in the phase reset.
TAVUN_FUNCTION(fn_8c043c60) {
    Fn f(ctx, mem, resume_pc, 0x8c043c60);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c043c60: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    ctx.t = r[5] == 0;
    if (ctx.t) return f.jump(0x8c053aa0, fn_8c053aa0);
    r[1] = ph::kBase + ph::kEntries + (r[4] << 3);
    f.st32(r[1] + ph::kHandler, r[5]);
    f.st32(r[1] + ph::kArgument, r[6]);
    r[0] = 0;
    return f.rts();
}

// r1 = the entry, r2 = its handler; the handler's r0 is dropped.
TAVUN_FUNCTION(gfx_frame_phase_dispatch) {
    Fn f(ctx, mem, resume_pc, 0x8c043ca0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c043ca0: goto entry;
    case 0x8c043cb4: goto handled;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[1] = ph::kBase + ph::kEntries + (r[4] << 3);
    r[2] = f.ld32(r[1] + ph::kHandler);
    r[4] = f.ld32(r[1] + ph::kArgument);
    f.call_reg(r[2], 0x8c043cb4);
handled:
    r[0] = 0;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c053aa0) {
    Fn f(ctx, mem, resume_pc, 0x8c053aa0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c053aa0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = ph::kBase + ph::kEntries + (r[4] << 3);
    r[2] = f.ld32(ph::kBase + ph::kDefaultHandler);
    f.st32(r[1] + ph::kHandler, r[2]);
    f.st32(r[1] + ph::kArgument, 0);
    r[0] = 0;
    return f.rts();
}

TAVUN_ROWS(tavun_part_03) = {
    TAVUN_ROW(0x8c0429e0, fn_8c0429e0, 0x8c0429e4),
    TAVUN_ROW(0x8c0429e4, fn_8c0429e4, 0x8c042a08),
    TAVUN_ROW(0x8c042a08, fn_8c042a08, 0x8c042a38),
    TAVUN_ROW(0x8c042a38, fn_8c042a38, 0x8c042aa0),
    TAVUN_ROW(0x8c043c60, fn_8c043c60, 0x8c043ca0),
    TAVUN_ROW(0x8c043ca0, gfx_frame_phase_dispatch, 0x8c043d00),
};

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c053aa0, fn_8c053aa0, 0x8c053ae0),
};

}  // namespace orvex::gen
