// External-parameter table readers. Selectors are their low byte (the table address, its low
// 16 bits); a missing table or an offset of 0xffff reads as 0.
//
// The table address, the section look-up, the hit-parameter read and the coefficient byte charge
// fixed cycle counts, so that the damage routines built on them keep their totals (gen/README.md,
// cycle splits): fn_8c0bcee8 6; fn_8c0bcf20 14 without a table, 27 for an offset of 0xffff,
// else 30 (with fn_8c0bcee8's 6); fn_8c0bcfee 6 more than its section look-up without a
// section, 8 more for a column above 15, else 31 more.
#include "gen/tavun_part_11/external_params.h"

#include "gen/records/char_data.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace char_data;

namespace {

// The hit-parameter read's result store, one pc per column case.
constexpr u32 column_store_pc(u32 column) { return 0x8c0bd064 + 10 * column; }

// r0 = the entry of the table in r2 whose u16 offset is at r2 + 2 * r3, or 0.
void resolve_entry(Fn& f) {
    u32* r = f.r;
    r[1] = r[2];
    if (r[2] == 0) {
        r[0] = 0;
        return;
    }
    r[1] = f.ld16(r[2] + 2 * r[3]) & 0xffff;
    r[0] = r[1] == kParamOffsetNone ? 0 : r[2] + r[1];
}

}  // namespace

TAVUN_FUNCTION(fn_8c0bcee8) {
    Fn f(ctx, mem, resume_pc, 0x8c0bcee8, Cycles::exact);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bcee8: goto entry;
    default: return f.miss();
    }
entry:
    f.charge(6);
    r[1] = record_at(f.ld8(kDataRowIndex + (r[4] & 0xffff)) & 0xff);
    r[0] = f.ld32(r[1] + kParam);
    return f.rts();
}

// r14 keeps the section number across the table look-up; r1 is left as 0 without a table,
// 0xffff for a missing section, else the section's offset.
TAVUN_FUNCTION(fn_8c0bcf20) {
    Fn f(ctx, mem, resume_pc, 0x8c0bcf20, Cycles::exact);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bcf20: goto entry;
    case 0x8c0bcf32: goto table;
    default: return f.miss();
    }
entry:
    f.charge(5);
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[5] & 0xff;
    r[4] &= 0xff;
    f.call(0x8c0bcee8, fn_8c0bcee8, 0x8c0bcf32);
table:
    r[2] = r[0];
    r[3] = r[14];
    resolve_entry(f);
    f.charge(r[2] == 0 ? 3 : r[1] == kParamOffsetNone ? 16 : 19);
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Register-level as its native twin: pushes pr and keeps a 16-byte frame, +12 the descriptor,
// u16 +10 the selector, byte +9 the element, +4 the section, u16 +0 the element word; 14
// cycles before the section look-up (call pc 0x8c0bcfa4), 3 after it, then 6 without a section,
// else 16 for the low byte or 17 for the high byte.
TAVUN_FUNCTION(fn_8c0bcf8c) {
    Fn f(ctx, mem, resume_pc, 0x8c0bcf8c, Cycles::exact);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bcf8c: goto entry;
    case 0x8c0bcfa8: goto section;
    default: return f.miss();
    }
entry:
    f.charge(14);
    f.push(ctx.pr);
    r[15] -= 16;
    f.st32(r[15] + 12, r[4]);
    r[2] = r[15] + 10;
    f.st16(r[2], r[5]);
    r[3] = r[15] + 9;
    f.st8(r[3], r[6]);
    r[5] = 1;
    r[4] = r[0] = f.ld16(r[15] + 10);
    f.call(0x8c0bcf20, fn_8c0bcf20, 0x8c0bcfa8);
section:
    f.st32(r[15] + 4, r[0]);
    ctx.t = r[0] == 0 ? 1 : 0;
    f.charge(3);
    if (r[0] == 0) {
        f.charge(6);
    } else {
        r[0] = 2 * (f.ld8(r[15] + 9) & 0xff);
        r[3] = f.ld32(r[15] + 4);
        r[2] = f.ld16(r[3] + r[0]);
        f.st16(r[15], r[2]);
        r[1] = 0x100;
        ctx.t = (f.ld32(r[15] + 12) & r[1]) == 0 ? 1 : 0;
        f.charge(10);
        if (ctx.t != 0) {
            f.charge(6);
            r[0] = r[2] & 0xff;
        } else {
            f.charge(7);
            r[0] = (r[2] >> 8) & 0xff;
        }
    }
    r[15] += 16;
    ctx.pr = f.pop();
    return f.rts();
}

// Pushes pr and keeps a 20-byte frame: u16 +0x12 the selector, u16 +0x10 the record index,
// byte +0x0f the column, +8 the record's address, u16 +2 the result (0 first). Column c stores
// its value at 0x8c0bd064 + 10c. Columns 0-9 read unsigned bytes, 10-13 signed bytes, 14 and 15
// the halfwords at +14 and +16; the result is the low 16 bits, sign-extended.
TAVUN_FUNCTION(fn_8c0bcfee) {
    Fn f(ctx, mem, resume_pc, 0x8c0bcfee, Cycles::exact);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bcfee: goto entry;
    case 0x8c0bd00a: goto section;
    default:
        // The column stores: r1 the column, r3 the value.
        if (step_at(f.at(), column_store_pc(0), 16, 10) >= 0) goto store;
        return f.miss();
    }
entry:
    f.charge(4);
    f.push(ctx.pr);
    r[15] -= 0x14;
    f.st16(r[15] + 0x12, r[4]);
    f.st16(r[15] + 0x10, r[5]);
    f.st8(r[15] + 0x0f, r[6]);
    f.st16(r[15] + 2, 0);
    r[4] = f.ld16(r[15] + 0x12);
    r[5] = 0;
    f.call(0x8c0bcf20, fn_8c0bcf20, 0x8c0bd00a);
section:
    if (r[0] == 0) {
        f.charge(2);
        goto done;
    }
    f.st32(r[15] + 8, r[0] + 18 * (f.ld16(r[15] + 0x10) & 0xffff));
    r[1] = f.ld8(r[15] + 0x0f) & 0xff;
    if (r[1] >= 16) {
        f.charge(4);
        goto done;
    }
    f.charge(27);
    r[2] = f.ld32(r[15] + 8);
    if (r[1] <= 9)
        r[3] = f.ld8(r[2] + (r[1] ^ 1)) & 0xff;
    else if (r[1] <= 13)
        r[3] = f.ld8(r[2] + (r[1] ^ 1));
    else
        r[3] = f.ld16(r[2] + (r[1] == 14 ? 14 : 16));
store:
    f.st16_at(column_store_pc(r[1]), r[15] + 2, r[3]);
done:
    r[0] = f.ld16(r[15] + 2);
    r[15] += 0x14;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0bd284) {
    Fn f(ctx, mem, resume_pc, 0x8c0bd284);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bd284: goto entry;
    case 0x8c0bd292: goto section;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[5] = 11;
    f.call(0x8c0bcf20, fn_8c0bcf20, 0x8c0bd292);
section:
    if (r[0] != 0) r[0] = f.ld16(r[0]);
    ctx.pr = f.pop();
    return f.rts();
}

// r14 keeps the entry number across the section look-up.
TAVUN_FUNCTION(fn_8c0bd30e) {
    Fn f(ctx, mem, resume_pc, 0x8c0bd30e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bd30e: goto entry;
    case 0x8c0bd33a: goto section;
    default: return f.miss();
    }
entry:
    f.enter();
    r[5] &= 0xff;
    if (r[5] > 1) {
        r[0] = 0;
        return f.rts();
    }
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[6] & 0xff;
    r[5] += 3;
    f.call(0x8c0bcf20, fn_8c0bcf20, 0x8c0bd33a);
section:
    if (r[0] != 0) r[0] += 6 * r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r14 keeps the record number and r13 the destination across the section look-up. The number
// and the count are compared sign-extended, as unsigned words.
TAVUN_FUNCTION(fn_8c0bd668) {
    Fn f(ctx, mem, resume_pc, 0x8c0bd668);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bd668: goto entry;
    case 0x8c0bd67e: goto section;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[5] & 0xffff;
    r[13] = r[6];
    r[5] = 12;
    f.call(0x8c0bcf20, fn_8c0bcf20, 0x8c0bd67e);
section:
    if (r[0] == 0) goto done;
    r[1] = f.ld16(r[0]);
    if (u32(s32(s16(r[14]))) >= r[1]) {
        r[0] = 0;
        goto done;
    }
    r[2] = r[0] + 2 + 10 * r[14];
    for (u32 i = 0; i < 5; ++i) f.st16(r[13] + 2 * i, f.ld16(r[2] + 2 * i));
    r[0] = 1;
done:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0bd718) {
    Fn f(ctx, mem, resume_pc, 0x8c0bd718);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bd718: goto entry;
    case 0x8c0bd726: goto section;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[5] = 12;
    f.call(0x8c0bcf20, fn_8c0bcf20, 0x8c0bd726);
section:
    if (r[0] != 0) r[0] = f.ld16(r[0]);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0bcee8, fn_8c0bcee8, 0x8c0bcf20),
    TAVUN_ROW(0x8c0bcf20, fn_8c0bcf20, 0x8c0bcf8c),
    TAVUN_ROW(0x8c0bcf8c, fn_8c0bcf8c, 0x8c0bcfee),
    TAVUN_ROW(0x8c0bcfee, fn_8c0bcfee, 0x8c0bd116),
    TAVUN_ROW(0x8c0bd284, fn_8c0bd284, 0x8c0bd2ba),
    TAVUN_ROW(0x8c0bd30e, fn_8c0bd30e, 0x8c0bd39e),
    TAVUN_ROW(0x8c0bd668, fn_8c0bd668, 0x8c0bd718),
    TAVUN_ROW(0x8c0bd718, fn_8c0bd718, 0x8c0bd75e),
};

}  // namespace orvex::gen
