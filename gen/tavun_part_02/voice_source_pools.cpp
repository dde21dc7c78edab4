// What the three byte-source kinds share. The kinds' routines are identical apart from their
// pool, so each is one body per role with the row's address and the pool as parameters.
#include "gen/tavun_part_02/voice_source_pools.h"

#include "gen/records/voice_source.h"
#include "gen/tavun_part_01/kernel_sr.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace voice_source;
using kernel::imask;
using kernel::set_imask;

namespace {

constexpr u32 kMemset = 0x8c0fc8a0;

template <u32 Base>
void raise(Fn& f) {
    switch (f.at()) {
    case Base: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = imask(f.c);
    f.r[4] = f.r[0];
    set_imask(f.c, 15);
    f.rts();
}

template <u32 Base>
void restore(Fn& f) {
    switch (f.at()) {
    case Base: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    set_imask(f.c, f.r[5] & 15);
    f.rts();
}

// A branch to itself: interrupts still run between its rounds.
template <u32 Base>
void default_error_handler(Fn& f) {
    switch (f.at()) {
    case Base: goto entry;
    case Base + 2: goto again;
    default: return f.miss();
    }
entry:
    f.enter();
again:
    f.loop_head(Base + 2);
    goto again;
}

// Clears the pool on the first start-up (count 0; a negative count is only counted up).
template <u32 Base>
void pool_start(Fn& f, const Pool& pool) {
    Ctx& ctx = f.c;
    u32* r = f.r;
    switch (f.at()) {
    case Base: goto entry;
    case Base + 0x14: goto cleared;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if (f.ld32(pool.users) == 0) {
        r[4] = pool.base;
        r[5] = 0;
        r[6] = pool.entries * pool.entry_size;
        f.call(kMemset, libc_memset, Base + 0x14);
    }
cleared:
    f.st32(pool.users, f.ld32(pool.users) + 1);
    ctx.pr = f.pop();
    f.rts();
}

// Clears the pool when the count was 1; no lower bound.
template <u32 Base>
void pool_release(Fn& f, const Pool& pool) {
    Ctx& ctx = f.c;
    u32* r = f.r;
    switch (f.at()) {
    case Base: goto entry;
    case Base + 0x18: goto cleared;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[1] = f.ld32(pool.users);
    f.st32(pool.users, r[1] - 1);
    if (r[1] == 1) {
        r[4] = pool.base;
        r[5] = 0;
        r[6] = pool.entries * pool.entry_size;
        f.call(kMemset, libc_memset, Base + 0x18);
    }
cleared:
    ctx.pr = f.pop();
    f.rts();
}

// destroy: nothing for r4 = 0; else the entry filled with zeros (r14 keeps it across the fill),
// then its in-use field cleared (a word, or a byte for the queue kind). The fill returns to Base
// + 0x14.
template <u32 Base>
void destroy_source(Fn& f, u32 size, bool byte_flag) {
    Ctx& ctx = f.c;
    u32* r = f.r;
    switch (f.at()) {
    case Base: goto entry;
    case Base + 0x14: goto cleared;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[4] == 0) return f.rts();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[5] = 0;
    r[6] = size;
    f.call(kMemset, libc_memset, Base + 0x14);
cleared:
    if (byte_flag) {
        f.st8(r[14] + kInUse, 0);
    } else {
        f.st32(r[14] + kInUse, 0);
    }
    ctx.pr = f.pop();
    r[14] = f.pop();
    f.rts();
}

template <u32 Base>
void id_record(Fn& f) {
    switch (f.at()) {
    case Base: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = f.ld32(f.r[4] + kIdentity);
    f.rts();
}

template <u32 Base>
void set_error_handler(Fn& f, u32 handler) {
    switch (f.at()) {
    case Base: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(f.r[4] + handler, f.r[5]);
    f.st32(f.r[4] + handler + 4, f.r[6]);
    f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c037f84) {
    Fn f(ctx, mem, resume_pc, 0x8c037f84);
    raise<0x8c037f84>(f);
}

TAVUN_FUNCTION(fn_8c037f9c) {
    Fn f(ctx, mem, resume_pc, 0x8c037f9c);
    restore<0x8c037f9c>(f);
}

TAVUN_FUNCTION(fn_8c037fb2) {
    Fn f(ctx, mem, resume_pc, 0x8c037fb2);
    default_error_handler<0x8c037fb2>(f);
}

TAVUN_FUNCTION(fn_8c037fb6) {
    Fn f(ctx, mem, resume_pc, 0x8c037fb6);
    pool_start<0x8c037fb6>(f, kBlockPool);
}

TAVUN_FUNCTION(fn_8c037fd8) {
    Fn f(ctx, mem, resume_pc, 0x8c037fd8);
    pool_release<0x8c037fd8>(f, kBlockPool);
}

TAVUN_FUNCTION(fn_8c038298) {
    Fn f(ctx, mem, resume_pc, 0x8c038298);
    raise<0x8c038298>(f);
}

TAVUN_FUNCTION(fn_8c0382b0) {
    Fn f(ctx, mem, resume_pc, 0x8c0382b0);
    restore<0x8c0382b0>(f);
}

TAVUN_FUNCTION(fn_8c0382c6) {
    Fn f(ctx, mem, resume_pc, 0x8c0382c6);
    default_error_handler<0x8c0382c6>(f);
}

TAVUN_FUNCTION(fn_8c0382ca) {
    Fn f(ctx, mem, resume_pc, 0x8c0382ca);
    pool_start<0x8c0382ca>(f, kRingPool);
}

TAVUN_FUNCTION(fn_8c0382ec) {
    Fn f(ctx, mem, resume_pc, 0x8c0382ec);
    pool_release<0x8c0382ec>(f, kRingPool);
}

TAVUN_FUNCTION(fn_8c038704) {
    Fn f(ctx, mem, resume_pc, 0x8c038704);
    raise<0x8c038704>(f);
}

TAVUN_FUNCTION(fn_8c03871c) {
    Fn f(ctx, mem, resume_pc, 0x8c03871c);
    restore<0x8c03871c>(f);
}

TAVUN_FUNCTION(fn_8c038732) {
    Fn f(ctx, mem, resume_pc, 0x8c038732);
    default_error_handler<0x8c038732>(f);
}

TAVUN_FUNCTION(fn_8c038736) {
    Fn f(ctx, mem, resume_pc, 0x8c038736);
    pool_start<0x8c038736>(f, kQueuePool);
}

TAVUN_FUNCTION(fn_8c038758) {
    Fn f(ctx, mem, resume_pc, 0x8c038758);
    pool_release<0x8c038758>(f, kQueuePool);
}

TAVUN_FUNCTION(fn_8c038056) {
    Fn f(ctx, mem, resume_pc, 0x8c038056);
    destroy_source<0x8c038056>(f, 36, false);
}

TAVUN_FUNCTION(fn_8c038074) {
    Fn f(ctx, mem, resume_pc, 0x8c038074);
    id_record<0x8c038074>(f);
}

TAVUN_FUNCTION(fn_8c038078) {
    Fn f(ctx, mem, resume_pc, 0x8c038078);
    set_error_handler<0x8c038078>(f, 28);
}

TAVUN_FUNCTION(fn_8c03836a) {
    Fn f(ctx, mem, resume_pc, 0x8c03836a);
    destroy_source<0x8c03836a>(f, 48, false);
}

TAVUN_FUNCTION(fn_8c038388) {
    Fn f(ctx, mem, resume_pc, 0x8c038388);
    id_record<0x8c038388>(f);
}

TAVUN_FUNCTION(fn_8c03838c) {
    Fn f(ctx, mem, resume_pc, 0x8c03838c);
    set_error_handler<0x8c03838c>(f, 40);
}

TAVUN_FUNCTION(fn_8c0387de) {
    Fn f(ctx, mem, resume_pc, 0x8c0387de);
    destroy_source<0x8c0387de>(f, 48, true);
}

TAVUN_FUNCTION(fn_8c0387fc) {
    Fn f(ctx, mem, resume_pc, 0x8c0387fc);
    id_record<0x8c0387fc>(f);
}

TAVUN_FUNCTION(fn_8c038800) {
    Fn f(ctx, mem, resume_pc, 0x8c038800);
    set_error_handler<0x8c038800>(f, 40);
}

// The first part is a copy of the source cut to the limit; the rest follows it, or is {0, 0}.
TAVUN_FUNCTION(fn_8c038bd4) {
    Fn f(ctx, mem, resume_pc, 0x8c038bd4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c038bd4: goto entry;
    case 0x8c038be4: goto copied;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[1] = r[6];
    r[2] = r[4];
    r[0] = kRegionSize;
    f.call(0x8c0fc4f4, libc_movmem_words, 0x8c038be4);
copied:
    r[1] = f.ld32(r[6] + kRegionLength);
    f.st32(r[7] + kRegionLength, r[1]);
    if (s32(r[5]) < s32(r[1])) f.st32(r[6] + kRegionLength, r[5]);
    r[2] = f.ld32(r[7] + kRegionLength) - f.ld32(r[6] + kRegionLength);
    f.st32(r[7] + kRegionLength, r[2]);
    if (r[2] == 0) {
        f.st32(r[7] + kRegionAddress, 0);
    } else {
        f.st32(r[7] + kRegionAddress, f.ld32(r[6] + kRegionAddress) + f.ld32(r[6] + kRegionLength));
    }
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c037f84, fn_8c037f84, 0x8c037f9c),
    TAVUN_ROW(0x8c037f9c, fn_8c037f9c, 0x8c037fb2),
    TAVUN_ROW(0x8c037fb2, fn_8c037fb2, 0x8c037fb6),
    TAVUN_ROW(0x8c037fb6, fn_8c037fb6, 0x8c037fd8),
    TAVUN_ROW(0x8c037fd8, fn_8c037fd8, 0x8c037ff4),
    TAVUN_ROW(0x8c038298, fn_8c038298, 0x8c0382b0),
    TAVUN_ROW(0x8c0382b0, fn_8c0382b0, 0x8c0382c6),
    TAVUN_ROW(0x8c0382c6, fn_8c0382c6, 0x8c0382ca),
    TAVUN_ROW(0x8c0382ca, fn_8c0382ca, 0x8c0382ec),
    TAVUN_ROW(0x8c0382ec, fn_8c0382ec, 0x8c038308),
    TAVUN_ROW(0x8c038704, fn_8c038704, 0x8c03871c),
    TAVUN_ROW(0x8c03871c, fn_8c03871c, 0x8c038732),
    TAVUN_ROW(0x8c038732, fn_8c038732, 0x8c038736),
    TAVUN_ROW(0x8c038736, fn_8c038736, 0x8c038758),
    TAVUN_ROW(0x8c038758, fn_8c038758, 0x8c038774),
    TAVUN_ROW(0x8c038056, fn_8c038056, 0x8c038074),
    TAVUN_ROW(0x8c038074, fn_8c038074, 0x8c038078),
    TAVUN_ROW(0x8c038078, fn_8c038078, 0x8c03807e),
    TAVUN_ROW(0x8c03836a, fn_8c03836a, 0x8c038388),
    TAVUN_ROW(0x8c038388, fn_8c038388, 0x8c03838c),
    TAVUN_ROW(0x8c03838c, fn_8c03838c, 0x8c038392),
    TAVUN_ROW(0x8c0387de, fn_8c0387de, 0x8c0387fc),
    TAVUN_ROW(0x8c0387fc, fn_8c0387fc, 0x8c038800),
    TAVUN_ROW(0x8c038800, fn_8c038800, 0x8c038806),
    TAVUN_ROW(0x8c038bd4, fn_8c038bd4, 0x8c038c14),
};

}  // namespace orvex::gen
