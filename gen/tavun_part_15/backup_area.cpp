// The backup area's access routines and the CRC-32. Read, write and compare refuse bad
// arguments first, then a running G1 DMA transfer, and only then touch the area.
#include "gen/tavun_part_15/backup_area.h"

#include "gen/records/board.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace K = backup;

// The argument checks of read, write and compare in their order: r0 = the refusal, or false
// with nothing changed. r4 offset, r5 buffer, r6 count.
bool refused(u32* r) {
    if (r[4] > K::kAreaSize) {
        r[0] = K::kBadOffset;
        return true;
    }
    if (r[5] == 0 || s32(r[6]) < 0 || r[4] + r[6] >= K::kAreaSize) {
        r[0] = K::kRefused;
        return true;
    }
    return false;
}

enum class Op { read, write, compare };

// Read, write and compare share their checks and their frame: r14 offset, r13 buffer, r12
// count across the idle check; the compare's r1 counts the bytes compared and r2 and r3 hold
// the pair. The resume points lie at the same offsets in the three rows.
template <u32 Self>
void access(Fn& f, Op op) {
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry_;
    case Self + 0x38: goto checked;
    case Self + 0x54: goto compare;  // the compare's loop head
    case Self + 0x58: goto copied;   // the copy's return
    default: return f.miss();
    }
entry_:
    f.enter();
    if (refused(r)) return f.rts();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(f.c.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    f.call(0x8c0fd2f8, fn_8c0fd2f8, Self + 0x38);
checked:
    if (r[0] != 0) {
        r[0] = K::kBusy;
        goto done;
    }
    if (op == Op::compare) {
        r[1] = 0;
        goto compare;
    }
    r[4] = op == Op::read ? r[13] : K::kArea + r[14];
    r[5] = op == Op::read ? K::kArea + r[14] : r[13];
    r[6] = r[12];
    f.call(0x8c0fc7e0, libc_memmove, Self + 0x58);
copied:
    r[0] = K::kDone;
    goto done;
compare:
    if (r[1] < r[12]) {
        r[2] = f.ld8(K::kArea + r[14] + r[1]);
        r[3] = f.ld8(r[13] + r[1]);
        if (r[2] != r[3]) {
            r[0] = K::kRefused;
            goto done;
        }
        r[1] += 1;
        f.loop_head(Self + 0x54);
        goto compare;
    }
    r[0] = K::kDone;
done:
    f.c.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    f.rts();
}

// The base-relative routines: r4 + the base offset, the absolute routine's status unchanged.
template <u32 Self>
void relative(Fn& f, u32 absolute, GuestFn absolute_fn) {
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry_;
    case Self + 0x0c: goto have_base;
    case Self + 0x1c: goto done;
    default: return f.miss();
    }
entry_:
    f.enter();
    f.push(r[14]);
    f.push(f.c.pr);
    r[14] = r[4];
    f.call(0x8c0fd2d6, fn_8c0fd2d6, Self + 0x0c);
have_base:
    r[4] = r[14] + r[0];
    f.call(absolute, absolute_fn, Self + 0x1c);
done:
    f.c.pr = f.pop();
    r[14] = f.pop();
    f.rts();
}
}  // namespace

TAVUN_FUNCTION(fn_8c0fd088) {
    Fn f(ctx, mem, resume_pc, 0x8c0fd088);
    access<0x8c0fd088>(f, Op::read);
}

TAVUN_FUNCTION(fn_8c0fd108) {
    Fn f(ctx, mem, resume_pc, 0x8c0fd108);
    access<0x8c0fd108>(f, Op::write);
}

TAVUN_FUNCTION(fn_8c0fd19c) {
    Fn f(ctx, mem, resume_pc, 0x8c0fd19c);
    access<0x8c0fd19c>(f, Op::compare);
}

TAVUN_FUNCTION(fn_8c0fd258) {
    Fn f(ctx, mem, resume_pc, 0x8c0fd258);
    relative<0x8c0fd258>(f, 0x8c0fd088, fn_8c0fd088);
}

TAVUN_FUNCTION(fn_8c0fd282) {
    Fn f(ctx, mem, resume_pc, 0x8c0fd282);
    relative<0x8c0fd282>(f, 0x8c0fd108, fn_8c0fd108);
}

TAVUN_FUNCTION(fn_8c0fd2ac) {
    Fn f(ctx, mem, resume_pc, 0x8c0fd2ac);
    relative<0x8c0fd2ac>(f, 0x8c0fd19c, fn_8c0fd19c);
}

// Base query.
TAVUN_FUNCTION(fn_8c0fd2d6) {
    Fn f(ctx, mem, resume_pc, 0x8c0fd2d6);
    switch (f.at()) {
    case 0x8c0fd2d6: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = f.ld32(K::kBaseOffset);
    return f.rts();
}

// Room query.
TAVUN_FUNCTION(fn_8c0fd2e8) {
    Fn f(ctx, mem, resume_pc, 0x8c0fd2e8);
    switch (f.at()) {
    case 0x8c0fd2e8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = K::kAreaSize - f.ld32(K::kBaseOffset);
    return f.rts();
}

// G1 idle check: one byte read of SB_GDST.
TAVUN_FUNCTION(fn_8c0fd2f8) {
    Fn f(ctx, mem, resume_pc, 0x8c0fd2f8);
    switch (f.at()) {
    case 0x8c0fd2f8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = (f.ld8(K::kG1DmaStatus) & 0xff) != 0 ? K::kBusy : K::kDone;
    return f.rts();
}

// CRC table: r1 the entry number, r2 the register, r3 the bit count.
TAVUN_FUNCTION(fn_8c0fd31e) {
    Fn f(ctx, mem, resume_pc, 0x8c0fd31e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fd31e: goto entry;
    case 0x8c0fd330: goto entry_loop;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = 0;
entry_loop:
    r[2] = r[1];
    for (r[3] = 0; r[3] < 8; ++r[3]) r[2] = (r[2] & 1) ? (r[2] >> 1) ^ 0xedb88320u : r[2] >> 1;
    f.st32(K::kCrcTable + 4 * r[1], r[2]);
    r[1] += 1;
    if (r[1] < 256) {
        f.loop_head(0x8c0fd330);
        goto entry_loop;
    }
    return f.rts();
}

// CRC-32: r5 counts down the low 16 bits of the count, r4 walks the data, r2 is the register.
TAVUN_FUNCTION(fn_8c0fd38a) {
    Fn f(ctx, mem, resume_pc, 0x8c0fd38a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fd38a: goto entry;
    case 0x8c0fd39c: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
    r[5] &= 0xffff;
    r[2] = 0xffffffffu;
loop:
    if (r[5] != 0) {
        r[1] = f.ld8(r[4]) & 0xff;
        r[2] = f.ld32(K::kCrcTable + 4 * ((r[2] ^ r[1]) & 0xff)) ^ (r[2] >> 8);
        r[4] += 1;
        r[5] -= 1;
        f.loop_head(0x8c0fd39c);
        goto loop;
    }
    r[0] = ~r[2];
    return f.rts();
}

TAVUN_ROWS(tavun_part_15) = {
    TAVUN_ROW(0x8c0fd088, fn_8c0fd088, 0x8c0fd108),
    TAVUN_ROW(0x8c0fd108, fn_8c0fd108, 0x8c0fd19c),
    TAVUN_ROW(0x8c0fd19c, fn_8c0fd19c, 0x8c0fd258),
    TAVUN_ROW(0x8c0fd258, fn_8c0fd258, 0x8c0fd282),
    TAVUN_ROW(0x8c0fd282, fn_8c0fd282, 0x8c0fd2ac),
    TAVUN_ROW(0x8c0fd2ac, fn_8c0fd2ac, 0x8c0fd2d6),
    TAVUN_ROW(0x8c0fd2d6, fn_8c0fd2d6, 0x8c0fd2e8),
    TAVUN_ROW(0x8c0fd2e8, fn_8c0fd2e8, 0x8c0fd2f8),
    TAVUN_ROW(0x8c0fd2f8, fn_8c0fd2f8, 0x8c0fd31e),
    TAVUN_ROW(0x8c0fd31e, fn_8c0fd31e, 0x8c0fd38a),
    TAVUN_ROW(0x8c0fd38a, fn_8c0fd38a, 0x8c0fd40c),
};

}  // namespace orvex::gen
