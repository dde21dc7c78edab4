// The stream decode table. A job runs from requested through running to done inside one
// advance call; the entry's histories carry the decoder's state from job to job.
#include "gen/tavun_part_04/stream_decode_table.h"

#include "gen/records/stream_decode_table.h"
#include "gen/tavun_part_02/sound_adx.h"
#include "gen/tavun_part_04/stream_decoders.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace st = sound::stream_table;
constexpr u32 kMemset = 0x8c0fc8a0;
constexpr u32 kDecoderParameters = 0x8c033cc0;
}  // namespace

// Clears all eight entries with one memset, which leaves r0 = the table.
TAVUN_FUNCTION(fn_8c057e74) {
    Fn f(ctx, mem, resume_pc, 0x8c057e74);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c057e74: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[4] = st::kTable;
    r[5] = 0;
    r[6] = st::kEntryCount * st::kEntrySize;
    return f.jump(kMemset, libc_memset);
}

// Allocation: the first free entry, cleared, numbered and given the default parameters.
// Registers: r14 the entry, r13 its position.
TAVUN_FUNCTION(fn_8c057e7e) {
    Fn f(ctx, mem, resume_pc, 0x8c057e7e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c057e7e: goto entry;
    case 0x8c057e8e: goto scan;
    case 0x8c057eb4: goto cleared;
    case 0x8c057ed6: goto parameters_set;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = st::kTable;
    r[13] = 0;
scan:
    if (f.ld32(r[14] + st::kInUse) == 0) goto found;
    r[13] += 1;
    r[14] += st::kEntrySize;
    if (s32(r[13]) < s32(st::kEntryCount)) {
        f.loop_head(0x8c057e8e);
        goto scan;
    }
    r[0] = 0;
    goto epilogue;
found:
    r[4] = r[14];
    r[5] = 0;
    r[6] = st::kEntrySize;
    f.call(kMemset, libc_memset, 0x8c057eb4);
cleared:
    f.st32(r[14] + st::kInUse, 1);
    f.st32(r[14] + st::kSlotIndex, r[13]);
    f.st32(r[14] + st::kReserved, 0);
    f.st32(r[14] + st::kState, st::kStateIdle);
    r[4] = st::kDefaultSetting;
    r[5] = st::kDefaultRate;
    r[6] = r[14] + st::kParamA;
    r[7] = r[14] + st::kParamB;
    f.call(kDecoderParameters, fn_8c033cc0, 0x8c057ed6);
parameters_set:
    f.st32(r[14] + st::kHistoryFirst, 0);
    f.st32(r[14] + st::kHistorySecond, 0);
    r[0] = r[14];
epilogue:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Parameters from a setting and a rate, computed into the entry's +48 and +50.
TAVUN_FUNCTION(fn_8c057ef6) {
    Fn f(ctx, mem, resume_pc, 0x8c057ef6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c057ef6: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[7] = r[4] + st::kParamB;
    r[1] = r[4] + st::kParamA;
    r[4] = r[6];
    r[6] = r[1];
    return f.jump(kDecoderParameters, fn_8c033cc0);
}

// Free: in_use cleared first, then the whole entry; nothing for 0.
TAVUN_FUNCTION(fn_8c057f0e) {
    Fn f(ctx, mem, resume_pc, 0x8c057f0e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c057f0e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[4] == 0) return f.rts();
    f.st32(r[4] + st::kInUse, 0);
    r[5] = 0;
    r[6] = st::kEntrySize;
    return f.jump(kMemset, libc_memset);
}

TAVUN_FUNCTION(fn_8c057f26) {
    Fn f(ctx, mem, resume_pc, 0x8c057f26);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c057f26: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld32(r[4] + st::kState);
    return f.rts();
}

namespace {
// Fills the job of an idle entry r4: r0 = 1, or 0 leaving everything as it was.
void post(Fn& f, u32 command, u32 dest_second) {
    u32* r = f.r;
    if (f.ld32(r[4] + st::kState) != st::kStateIdle) {
        r[0] = 0;
        return;
    }
    f.st32(r[4] + st::kCommand, command);
    f.st32(r[4] + st::kSource, r[5]);
    f.st32(r[4] + st::kCount, r[6]);
    f.st32(r[4] + st::kDestFirst, r[7]);
    f.st32(r[4] + st::kDestSecond, dest_second);
    r[0] = 1;
}
}  // namespace

TAVUN_FUNCTION(fn_8c057f2a) {
    Fn f(ctx, mem, resume_pc, 0x8c057f2a);
    switch (f.at()) {
    case 0x8c057f2a: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    post(f, st::kCommandOneChannel, 0);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c057f48) {
    Fn f(ctx, mem, resume_pc, 0x8c057f48);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c057f48: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.stack_word(0);
    post(f, st::kCommandTwoChannels, r[1]);
    return f.rts();
}

// Request: the result cleared, then the state raised to requested; r0 stays as it was.
TAVUN_FUNCTION(fn_8c057f66) {
    Fn f(ctx, mem, resume_pc, 0x8c057f66);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c057f66: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(r[4] + st::kState);
    if (r[1] == st::kStateIdle) {
        f.st32(r[4] + st::kResult, 0);
        f.st32(r[4] + st::kState, st::kStateRequested);
    }
    return f.rts();
}

TAVUN_FUNCTION(fn_8c057f78) {
    Fn f(ctx, mem, resume_pc, 0x8c057f78);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c057f78: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[4] + st::kState, st::kStateIdle);
    r[0] = r[4] + st::kHistoryFirst;
    f.st32(r[0], 0);
    f.st32(r[0] + 4, 0);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c057f8e) {
    Fn f(ctx, mem, resume_pc, 0x8c057f8e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c057f8e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld32(r[4] + st::kState);
    if (r[0] == st::kStateDone) f.st32(r[4] + st::kState, st::kStateIdle);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c057f9c) {
    Fn f(ctx, mem, resume_pc, 0x8c057f9c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c057f9c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld32(r[4] + st::kResult);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c057fa0) {
    Fn f(ctx, mem, resume_pc, 0x8c057fa0);
    switch (f.at()) {
    case 0x8c057fa0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(st::kDecodeFlag, 1);
    return f.rts();
}

// Advance: a requested job runs its decoder and ends done. Register r14 the entry; the
// decoder's stacked arguments are pushed as words and dropped after the call.
TAVUN_FUNCTION(fn_8c057fc0) {
    Fn f(ctx, mem, resume_pc, 0x8c057fc0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c057fc0: goto entry;
    case 0x8c057ff2: goto one_channel_decoded;
    case 0x8c058032: goto two_channels_decoded;
    case 0x8c05804a: goto flagged;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    if (f.ld32(r[14] + st::kState) == st::kStateRequested) {
        f.st32(r[14] + st::kState, st::kStateRunning);
    }
    if (f.ld32(r[14] + st::kState) != st::kStateRunning) goto epilogue;
    r[4] = f.ld32(r[14] + st::kSource);
    r[5] = f.ld32(r[14] + st::kCount);
    r[6] = f.ld32(r[14] + st::kDestFirst);
    r[7] = r[14] + st::kHistoryFirst;
    if (f.ld32(r[14] + st::kCommand) != st::kCommandOneChannel) goto two_channels;
    f.push(f.ld16(r[14] + st::kParamB));
    f.push(f.ld16(r[14] + st::kParamA));
    f.call(0x8c059bd8, fn_8c059bd8, 0x8c057ff2);
one_channel_decoded:
    r[15] += 8;
    f.st32(r[14] + st::kResult, r[0]);
    goto done;
two_channels:
    f.push(f.ld16(r[14] + st::kParamB));
    f.push(f.ld16(r[14] + st::kParamA));
    f.push(r[14] + st::kHistorySecond);
    f.push(f.ld32(r[14] + st::kDestSecond));
    f.call(0x8c059cf0, fn_8c059cf0, 0x8c058032);
two_channels_decoded:
    r[15] += 16;
    f.st32(r[14] + st::kResult, r[0]);
    if (s32(r[0]) < 0 || s32(r[0]) % 2 != 1) goto done;
    f.call(0x8c057fa0, fn_8c057fa0, 0x8c05804a);
flagged:
done:
    f.st32(r[14] + st::kState, st::kStateDone);
epilogue:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Advances every entry whose in_use is exactly 1, in table order. Registers: r14 the entry,
// r13 its position.
TAVUN_FUNCTION(fn_8c05805a) {
    Fn f(ctx, mem, resume_pc, 0x8c05805a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05805a: goto entry;
    case 0x8c058068: goto next_entry;
    case 0x8c058074: goto advanced;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = st::kTable;
    r[13] = 0;
next_entry:
    if (f.ld32(r[14] + st::kInUse) != 1) goto advanced;
    r[4] = r[14];
    f.call(0x8c057fc0, fn_8c057fc0, 0x8c058074);
advanced:
    r[13] += 1;
    r[14] += st::kEntrySize;
    if (s32(r[13]) < s32(st::kEntryCount)) {
        f.loop_head(0x8c058068);
        goto next_entry;
    }
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c057e74, fn_8c057e74, 0x8c057e7e),
    TAVUN_ROW(0x8c057e7e, fn_8c057e7e, 0x8c057ef6),
    TAVUN_ROW(0x8c057ef6, fn_8c057ef6, 0x8c057f0e),
    TAVUN_ROW(0x8c057f0e, fn_8c057f0e, 0x8c057f26),
    TAVUN_ROW(0x8c057f26, fn_8c057f26, 0x8c057f2a),
    TAVUN_ROW(0x8c057f2a, fn_8c057f2a, 0x8c057f48),
    TAVUN_ROW(0x8c057f48, fn_8c057f48, 0x8c057f66),
    TAVUN_ROW(0x8c057f66, fn_8c057f66, 0x8c057f78),
    TAVUN_ROW(0x8c057f78, fn_8c057f78, 0x8c057f8e),
    TAVUN_ROW(0x8c057f8e, fn_8c057f8e, 0x8c057f9c),
    TAVUN_ROW(0x8c057f9c, fn_8c057f9c, 0x8c057fa0),
    TAVUN_ROW(0x8c057fa0, fn_8c057fa0, 0x8c057fc0),
    TAVUN_ROW(0x8c057fc0, fn_8c057fc0, 0x8c05805a),
    TAVUN_ROW(0x8c05805a, fn_8c05805a, 0x8c058090),
};

}  // namespace orvex::gen
