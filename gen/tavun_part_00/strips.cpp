// Strip begin, vertex copy and end. The copies write each block backwards as four 64-bit pairs
// (FPSCR.SZ set around them) and flush it with pref.
#include "gen/tavun_part_00/strips.h"

#include "gen/fpu.h"
#include "gen/tavun_part_01/ta_header_words.h"
#include "gen/tavun_part_01/ta_headers.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kTaWritePos = 0x8c13da38;
constexpr u32 kSz = 1u << 20;

// Begin: the vertex type folded, then the header writer; r0 = the position after the header.
// `ret1` and `ret2` are the two calls' return addresses.
void begin_calls_first(Fn& f, u32 opaque_type, u32 translucent_type, u32 ret1) {
    f.push(f.c.pr);
    f.r[4] = f.r[4] == 0 ? opaque_type : translucent_type;
    f.call(0x8c023f88, fn_8c023f88, ret1);
}
void begin_calls_second(Fn& f, u32 opaque_type, u32 ret2) {
    if (f.r[4] == opaque_type) {
        f.call(0x8c023a36, fn_8c023a36, ret2);
    } else {
        f.call(0x8c023a6e, fn_8c023a6e, ret2 + 4);
    }
}
void begin_finish(Fn& f) {
    f.c.pr = f.pop();
    f.st32(kTaWritePos, f.r[0]);
}

// One vertex: `words` source words into fr1.., advancing r4.
void load_vertex(Fn& f, u32 words) {
    for (u32 k = 1; k <= words; ++k) {
        f.c.fr[k] = fpu::from_bits(f.ld32(f.r[4]));
        f.r[4] += 4;
    }
}
// The block ending at r1, written backwards in pre-decrementing pairs (r1 ends at the block's
// start) and flushed.
void store_block(Fn& f) {
    for (unsigned n : {6u, 4u, 2u, 0u}) {
        f.r[1] -= 8;
        f.fst(n, f.r[1]);
    }
    f.m.pref(f.r[1]);
}
// Copy set-up: fr8 saved, fr0 = normal word, fr8 = end word, r0 = the write-position word's
// address, r1 = end of the first block, r5 = count - 1.
void copy_enter(Fn& f, u32 pool) {
    u32* r = f.r;
    f.push(fpu::bits(f.c.fr[8]));
    f.c.fr[0] = fpu::from_bits(f.ld32(pool));
    f.c.fr[8] = fpu::from_bits(f.ld32(pool + 4));
    r[0] = f.ld32(pool + 8);
    r[1] = f.ld32(r[0]) + 32;
    r[5] -= 1;
    f.c.fpscr ^= kSz;
}
// End: r3 = the write-position word, r2 = the commit routine, r4 = the position; a tail jump
// to the commit.
void end_strip(Fn& f) {
    f.r[3] = kTaWritePos;
    f.r[2] = 0x8c023f3e;
    f.r[4] = f.ld32(f.r[3]);
    f.jump(0x8c023f3e, fn_8c023f3e);
}

void copy_last(Fn& f, u32 words) {
    load_vertex(f, words);
    f.c.fr[0] = f.c.fr[8];
    store_block(f);
    f.r[1] += 32;
    f.c.fpscr ^= kSz;
    f.st32(f.r[0], f.r[1]);
    f.c.fr[8] = fpu::from_bits(f.pop());
}
}  // namespace

TAVUN_FUNCTION(fn_8c015560) {
    Fn f(ctx, mem, resume_pc, 0x8c015560);
    switch (f.at()) {
    case 0x8c015560: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    return end_strip(f);
}

TAVUN_FUNCTION(fn_8c015570) {
    Fn f(ctx, mem, resume_pc, 0x8c015570);
    switch (f.at()) {
    case 0x8c015570: goto entry;
    case 0x8c015582: goto folded;
    case 0x8c01558a: goto written;
    case 0x8c01558e: goto written;
    default: return f.miss();
    }
entry:
    f.enter();
    begin_calls_first(f, 0x8000e, 0x210000e, 0x8c015582);
folded:
    begin_calls_second(f, 0x8000e, 0x8c01558a);
written:
    begin_finish(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c01559e) {
    Fn f(ctx, mem, resume_pc, 0x8c01559e);
    switch (f.at()) {
    case 0x8c01559e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    return end_strip(f);
}

// Copy of 7-word vertices: the loop head is the load of the next vertex.
TAVUN_FUNCTION(fn_8c0155c4) {
    Fn f(ctx, mem, resume_pc, 0x8c0155c4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0155c4: goto entry;
    case 0x8c0155d8: goto vertex;
    default: return f.miss();
    }
entry:
    f.enter();
    copy_enter(f, 0x8c015620);
vertex:
    load_vertex(f, 7);
    store_block(f);
    r[5] -= 1;
    r[1] += 64;
    if (r[5] != 0) {
        f.loop_head(0x8c0155d8);
        goto vertex;
    }
    copy_last(f, 7);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c015630) {
    Fn f(ctx, mem, resume_pc, 0x8c015630);
    switch (f.at()) {
    case 0x8c015630: goto entry;
    case 0x8c015642: goto folded;
    case 0x8c01564a: goto written;
    case 0x8c01564e: goto written;
    default: return f.miss();
    }
entry:
    f.enter();
    begin_calls_first(f, 0x8000a, 0x210000a, 0x8c015642);
folded:
    begin_calls_second(f, 0x8000a, 0x8c01564a);
written:
    begin_finish(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c01565e) {
    Fn f(ctx, mem, resume_pc, 0x8c01565e);
    switch (f.at()) {
    case 0x8c01565e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    return end_strip(f);
}

// Copy of 6-word vertices: fr7 is never loaded, so word 7 of every block is the caller's fr7.
TAVUN_FUNCTION(fn_8c015684) {
    Fn f(ctx, mem, resume_pc, 0x8c015684);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c015684: goto entry;
    case 0x8c015698: goto vertex;
    default: return f.miss();
    }
entry:
    f.enter();
    copy_enter(f, 0x8c0156dc);
vertex:
    load_vertex(f, 6);
    store_block(f);
    r[5] -= 1;
    r[1] += 64;
    if (r[5] != 0) {
        f.loop_head(0x8c015698);
        goto vertex;
    }
    copy_last(f, 6);
    return f.rts();
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c015560, fn_8c015560, 0x8c015570),
    TAVUN_ROW(0x8c015570, fn_8c015570, 0x8c01559e),
    TAVUN_ROW(0x8c01559e, fn_8c01559e, 0x8c0155c4),
    TAVUN_ROW(0x8c0155c4, fn_8c0155c4, 0x8c015630),
    TAVUN_ROW(0x8c015630, fn_8c015630, 0x8c01565e),
    TAVUN_ROW(0x8c01565e, fn_8c01565e, 0x8c015684),
    TAVUN_ROW(0x8c015684, fn_8c015684, 0x8c0156ec),
};

}  // namespace orvex::gen
