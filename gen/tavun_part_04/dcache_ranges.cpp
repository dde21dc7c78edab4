// Data-cache range routines. The machine keeps no operand-cache contents, so the block
// operations (invalidate, purge, write back) have no effect here; what remains is each family's
// frame, its mask changes and its reads of CCR and of the operand-cache address array.
//
// Frame of the entry routine: r14, r13, r12 pushed, then 8 bytes: the level halfword at r15 and
// the OIX word at r15 + 4. Registers: r12 = start, r13 = count, r14 = the first line; in the line
// loop r1 = lines left; in the walk r12 = the area bits, r13 = the last line, r14 = the first
// line without them, r1 = CCR, r8 = the array offset, r9 = the candidate line, r10 = the end of
// the half.
#include "gen/tavun_part_04/dcache_ranges.h"

#include "gen/records/cache_control.h"
#include "gen/records/kernel.h"
#include "gen/tavun_part_01/kernel_sr.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace cache_control;
using kernel::imask;
using kernel::kCcr;
using kernel::set_imask;

namespace {

// One family: the six rows and the count above which the walk is taken.
struct Family {
    u32 entry, large, walk, second, masked_exit, plain_exit, threshold;
    GuestFn large_fn, walk_fn, second_fn, masked_exit_fn, plain_exit_fn;
};

// Pcs inside the rows (offsets from each row's address).
constexpr u32 kLineLoop = 0x2c;
constexpr u32 kFirstHalf = 0x34, kOixHalf = 0xb0, kPlainHalf = 0x20;

template <const Family& F>
void entry(Fn& f) {
    u32* r = f.r;
    switch (f.at()) {
    case F.entry: goto entry;
    case F.entry + kLineLoop: goto line;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    r[15] -= 8;
    r[12] = r[4];
    r[13] = r[5];
    if (r[13] == 0) return f.jump(F.plain_exit, F.plain_exit_fn);
    r[14] = r[12] & 0x9fffffe0;
    if (r[13] > F.threshold) return f.jump(F.large, F.large_fn);
    r[1] = (r[13] + (r[12] & 0x1f) + 31) >> 5;
line:
    // The block operation on the line at r14.
    r[14] += 32;
    r[1] -= 1;
    if (r[1] != 0) {
        f.loop_head(F.entry + kLineLoop);
        goto line;
    }
    return f.jump(F.plain_exit, F.plain_exit_fn);
}

template <const Family& F>
void large(Fn& f) {
    switch (f.at()) {
    case F.large: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st16(f.r[15], imask(f.c));
    set_imask(f.c, 15);
    return f.jump(F.walk, F.walk_fn);
}

// One half of the walk from the offset in r8 to the one in r10; `index_mode` forms the
// candidate from the offset within the half.
inline void treat_line(Fn& f, bool index_mode) {
    u32* r = f.r;
    r[9] = f.ld32(kOcAddressArray | r[8]);
    r[9] = (r[9] & kOcTagMask) | (index_mode ? (r[8] & 0x1fff) : r[8]);
    // The block operation on r9 | r12 when r14 <= r9 <= r13.
    r[8] += 32;
}

template <const Family& F>
void walk(Fn& f) {
    u32* r = f.r;
    switch (f.at()) {
    case F.walk: goto entry;
    case F.walk + kFirstHalf: goto first_half;
    case F.walk + kOixHalf: goto oix_half;
    default: return f.miss();
    }
entry:
    f.enter();
    r[13] = (r[12] + r[13] - 1) & 0x1fffffe0;
    r[12] = r[14] & 0x80000000;
    r[14] = r[14] & 0x7fffffff;
    r[1] = f.ld32(kCcr);
    f.st32(r[15] + 4, (r[1] & kCcrOix) ? 1 : 0);
    f.push(r[10]);
    f.push(r[9]);
    f.push(r[8]);
    r[8] = 0;
    r[10] = (r[1] & kCcrOra) ? 0x1000 : 0x2000;
first_half:
    treat_line(f, false);
    if (r[8] < r[10]) {
        f.loop_head(F.walk + kFirstHalf);
        goto first_half;
    }
    r[8] = f.pop();
    r[9] = f.pop();
    r[10] = f.pop();
    if (f.ld32(r[15] + 4) == 0) return f.jump(F.second, F.second_fn);
    f.push(r[11]);
    f.push(r[10]);
    f.push(r[9]);
    f.push(r[8]);
    r[8] = 0x2000;
    r[10] = (r[1] & kCcrOra) ? 0x3000 : 0x4000;
oix_half:
    treat_line(f, true);
    if (r[8] < r[10]) {
        f.loop_head(F.walk + kOixHalf);
        goto oix_half;
    }
    r[8] = f.pop();
    r[9] = f.pop();
    r[10] = f.pop();
    r[11] = f.pop();
    return f.jump(F.masked_exit, F.masked_exit_fn);
}

template <const Family& F>
void second(Fn& f) {
    u32* r = f.r;
    switch (f.at()) {
    case F.second: goto entry;
    case F.second + kPlainHalf: goto half;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[11]);
    f.push(r[10]);
    f.push(r[9]);
    f.push(r[8]);
    r[8] = 0x2000;
    r[10] = (r[1] & kCcrOra) ? 0x3000 : 0x4000;
half:
    treat_line(f, false);
    if (r[8] < r[10]) {
        f.loop_head(F.second + kPlainHalf);
        goto half;
    }
    r[8] = f.pop();
    r[9] = f.pop();
    r[10] = f.pop();
    r[11] = f.pop();
    return f.jump(F.masked_exit, F.masked_exit_fn);
}

inline void pop_frame(Fn& f) {
    u32* r = f.r;
    r[15] += 8;
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
}

template <const Family& F>
void masked_exit(Fn& f) {
    switch (f.at()) {
    case F.masked_exit: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    set_imask(f.c, f.ld16(f.r[15]) & 15);
    pop_frame(f);
    return f.rts();
}

template <const Family& F>
void plain_exit(Fn& f) {
    switch (f.at()) {
    case F.plain_exit: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    pop_frame(f);
    return f.rts();
}

constexpr Family kFamily1 = {0x8c04eb9a, 0x8c04ec02, 0x8c04ec30, 0x8c04ed5e, 0x8c04edd8,
                             0x8c04edec, 0x2ffff, fn_8c04ec02, fn_8c04ec30, fn_8c04ed5e,
                             fn_8c04edd8, fn_8c04edec};
constexpr Family kFamily2 = {0x8c04edf6, 0x8c04ee52, 0x8c04ee80, 0x8c04efae, 0x8c04f028,
                             0x8c04f03c, 0xffff, fn_8c04ee52, fn_8c04ee80, fn_8c04efae,
                             fn_8c04f028, fn_8c04f03c};
constexpr Family kFamily3 = {0x8c04f046, 0x8c04f0a2, 0x8c04f0d0, 0x8c04f1fe, 0x8c04f278,
                             0x8c04f28c, 0xffff, fn_8c04f0a2, fn_8c04f0d0, fn_8c04f1fe,
                             fn_8c04f278, fn_8c04f28c};

}  // namespace

TAVUN_FUNCTION(fn_8c04eb9a) {
    Fn f(ctx, mem, resume_pc, 0x8c04eb9a);
    entry<kFamily1>(f);
}

TAVUN_FUNCTION(fn_8c04ec02) {
    Fn f(ctx, mem, resume_pc, 0x8c04ec02);
    large<kFamily1>(f);
}

TAVUN_FUNCTION(fn_8c04ec30) {
    Fn f(ctx, mem, resume_pc, 0x8c04ec30);
    walk<kFamily1>(f);
}

TAVUN_FUNCTION(fn_8c04ed5e) {
    Fn f(ctx, mem, resume_pc, 0x8c04ed5e);
    second<kFamily1>(f);
}

TAVUN_FUNCTION(fn_8c04edd8) {
    Fn f(ctx, mem, resume_pc, 0x8c04edd8);
    masked_exit<kFamily1>(f);
}

TAVUN_FUNCTION(fn_8c04edec) {
    Fn f(ctx, mem, resume_pc, 0x8c04edec);
    plain_exit<kFamily1>(f);
}

TAVUN_FUNCTION(fn_8c04edf6) {
    Fn f(ctx, mem, resume_pc, 0x8c04edf6);
    entry<kFamily2>(f);
}

TAVUN_FUNCTION(fn_8c04ee52) {
    Fn f(ctx, mem, resume_pc, 0x8c04ee52);
    large<kFamily2>(f);
}

TAVUN_FUNCTION(fn_8c04ee80) {
    Fn f(ctx, mem, resume_pc, 0x8c04ee80);
    walk<kFamily2>(f);
}

TAVUN_FUNCTION(fn_8c04efae) {
    Fn f(ctx, mem, resume_pc, 0x8c04efae);
    second<kFamily2>(f);
}

TAVUN_FUNCTION(fn_8c04f028) {
    Fn f(ctx, mem, resume_pc, 0x8c04f028);
    masked_exit<kFamily2>(f);
}

TAVUN_FUNCTION(fn_8c04f03c) {
    Fn f(ctx, mem, resume_pc, 0x8c04f03c);
    plain_exit<kFamily2>(f);
}

TAVUN_FUNCTION(fn_8c04f046) {
    Fn f(ctx, mem, resume_pc, 0x8c04f046);
    entry<kFamily3>(f);
}

TAVUN_FUNCTION(fn_8c04f0a2) {
    Fn f(ctx, mem, resume_pc, 0x8c04f0a2);
    large<kFamily3>(f);
}

TAVUN_FUNCTION(fn_8c04f0d0) {
    Fn f(ctx, mem, resume_pc, 0x8c04f0d0);
    walk<kFamily3>(f);
}

TAVUN_FUNCTION(fn_8c04f1fe) {
    Fn f(ctx, mem, resume_pc, 0x8c04f1fe);
    second<kFamily3>(f);
}

TAVUN_FUNCTION(fn_8c04f278) {
    Fn f(ctx, mem, resume_pc, 0x8c04f278);
    masked_exit<kFamily3>(f);
}

TAVUN_FUNCTION(fn_8c04f28c) {
    Fn f(ctx, mem, resume_pc, 0x8c04f28c);
    plain_exit<kFamily3>(f);
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c04eb9a, fn_8c04eb9a, 0x8c04ec02),
    TAVUN_ROW(0x8c04ec02, fn_8c04ec02, 0x8c04ec30),
    TAVUN_ROW(0x8c04ec30, fn_8c04ec30, 0x8c04ed5e),
    TAVUN_ROW(0x8c04ed5e, fn_8c04ed5e, 0x8c04edd8),
    TAVUN_ROW(0x8c04edd8, fn_8c04edd8, 0x8c04edec),
    TAVUN_ROW(0x8c04edec, fn_8c04edec, 0x8c04edf6),
    TAVUN_ROW(0x8c04edf6, fn_8c04edf6, 0x8c04ee52),
    TAVUN_ROW(0x8c04ee52, fn_8c04ee52, 0x8c04ee80),
    TAVUN_ROW(0x8c04ee80, fn_8c04ee80, 0x8c04efae),
    TAVUN_ROW(0x8c04efae, fn_8c04efae, 0x8c04f028),
    TAVUN_ROW(0x8c04f028, fn_8c04f028, 0x8c04f03c),
    TAVUN_ROW(0x8c04f03c, fn_8c04f03c, 0x8c04f046),
    TAVUN_ROW(0x8c04f046, fn_8c04f046, 0x8c04f0a2),
    TAVUN_ROW(0x8c04f0a2, fn_8c04f0a2, 0x8c04f0d0),
    TAVUN_ROW(0x8c04f0d0, fn_8c04f0d0, 0x8c04f1fe),
    TAVUN_ROW(0x8c04f1fe, fn_8c04f1fe, 0x8c04f278),
    TAVUN_ROW(0x8c04f278, fn_8c04f278, 0x8c04f28c),
    TAVUN_ROW(0x8c04f28c, fn_8c04f28c, 0x8c04f2d4),
};

}  // namespace orvex::gen
