// The stream output table and the stream output's plain accessors: single loads or stores, no
// range tests.
#include "gen/tavun_part_04/stream_output_table.h"

#include "gen/records/stream_output.h"
#include "gen/tavun_part_04/stream_entries.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace stream_output;

namespace {

// r0 = the word at r4 + `Offset`.
template <u32 Base, u32 Offset>
void load(Fn& f) {
    switch (f.at()) {
    case Base: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = f.ld32(f.r[4] + Offset);
    f.rts();
}

// The word at r4 + `Offset` = r5.
template <u32 Base, u32 Offset>
void store(Fn& f) {
    switch (f.at()) {
    case Base: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(f.r[4] + Offset, f.r[5]);
    f.rts();
}

// @r5 and @r6 = the two words from r4 + `Offset`.
template <u32 Base, u32 Offset>
void load_pair(Fn& f) {
    switch (f.at()) {
    case Base: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(f.r[5], f.ld32(f.r[4] + Offset));
    f.st32(f.r[6], f.ld32(f.r[4] + Offset + 4));
    f.rts();
}

}  // namespace

// Continues into the slot table's set-up.
TAVUN_FUNCTION(fn_8c04ceb0) {
    Fn f(ctx, mem, resume_pc, 0x8c04ceb0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04ceb0: goto entry;
    case 0x8c04cec0: goto cleared;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = kTable;
    r[5] = 0;
    r[6] = kRecordCount * kRecordSize;
    f.call(0x8c0fc8a0, libc_memset, 0x8c04cec0);
cleared:
    ctx.pr = f.pop();
    return f.jump(0x8c0566b8, fn_8c0566b8);
}

TAVUN_FUNCTION(fn_8c04cec6) {
    Fn f(ctx, mem, resume_pc, 0x8c04cec6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04cec6: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[4] = kTable;
    r[5] = 0;
    r[6] = kRecordCount * kRecordSize;
    return f.jump(0x8c0fc8a0, libc_memset);
}

TAVUN_FUNCTION(fn_8c04ced0) {
    Fn f(ctx, mem, resume_pc, 0x8c04ced0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04ced0: goto entry;
    case 0x8c04cee0: goto test;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = kTable;
test:
    if (f.ld32(r[0] + kInUse) == 0) return f.rts();
    r[0] += kRecordSize;
    if (r[0] < kTable + kRecordCount * kRecordSize) {
        f.loop_head(0x8c04cee0);
        goto test;
    }
    r[0] = 0;
    return f.rts();
}

// (buffer_bytes / bits) << 3 through the C runtime's division.
TAVUN_FUNCTION(fn_8c04d43e) {
    Fn f(ctx, mem, resume_pc, 0x8c04d43e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04d43e: goto entry;
    case 0x8c04d44a: goto divided;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[1] = f.ld32(r[4] + kBufferBytes);
    r[0] = f.ld32(r[4] + kBits);
    f.call(0x8c0fc218, libc_sdiv, 0x8c04d44a);
divided:
    r[0] <<= 3;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c04d56a) {
    Fn f(ctx, mem, resume_pc, 0x8c04d56a);
    store<0x8c04d56a, kRate>(f);
}

TAVUN_FUNCTION(fn_8c04d56e) {
    Fn f(ctx, mem, resume_pc, 0x8c04d56e);
    load<0x8c04d56e, kRate>(f);
}

TAVUN_FUNCTION(fn_8c04d572) {
    Fn f(ctx, mem, resume_pc, 0x8c04d572);
    store<0x8c04d572, kBits>(f);
}

TAVUN_FUNCTION(fn_8c04d576) {
    Fn f(ctx, mem, resume_pc, 0x8c04d576);
    load<0x8c04d576, kBits>(f);
}

TAVUN_FUNCTION(fn_8c04d658) {
    Fn f(ctx, mem, resume_pc, 0x8c04d658);
    load<0x8c04d658, kVolume>(f);
}

TAVUN_FUNCTION(fn_8c04d6b0) {
    Fn f(ctx, mem, resume_pc, 0x8c04d6b0);
    switch (f.at()) {
    case 0x8c04d6b0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = f.ld32(f.r[4] + kPan + 4 * f.r[5]);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c04d754) {
    Fn f(ctx, mem, resume_pc, 0x8c04d754);
    load_pair<0x8c04d754, kParam0A>(f);
}

TAVUN_FUNCTION(fn_8c04d7f2) {
    Fn f(ctx, mem, resume_pc, 0x8c04d7f2);
    load_pair<0x8c04d7f2, kParam1A>(f);
}

TAVUN_FUNCTION(fn_8c04d86a) {
    Fn f(ctx, mem, resume_pc, 0x8c04d86a);
    load<0x8c04d86a, kParam2Level>(f);
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c04ceb0, fn_8c04ceb0, 0x8c04cec6),
    TAVUN_ROW(0x8c04cec6, fn_8c04cec6, 0x8c04ced0),
    TAVUN_ROW(0x8c04ced0, fn_8c04ced0, 0x8c04cef6),
    TAVUN_ROW(0x8c04d43e, fn_8c04d43e, 0x8c04d452),
    TAVUN_ROW(0x8c04d56a, fn_8c04d56a, 0x8c04d56e),
    TAVUN_ROW(0x8c04d56e, fn_8c04d56e, 0x8c04d572),
    TAVUN_ROW(0x8c04d572, fn_8c04d572, 0x8c04d576),
    TAVUN_ROW(0x8c04d576, fn_8c04d576, 0x8c04d5c0),
    TAVUN_ROW(0x8c04d658, fn_8c04d658, 0x8c04d65e),
    TAVUN_ROW(0x8c04d6b0, fn_8c04d6b0, 0x8c04d6bc),
    TAVUN_ROW(0x8c04d754, fn_8c04d754, 0x8c04d762),
    TAVUN_ROW(0x8c04d7f2, fn_8c04d7f2, 0x8c04d800),
    TAVUN_ROW(0x8c04d86a, fn_8c04d86a, 0x8c04d870),
};

}  // namespace orvex::gen
