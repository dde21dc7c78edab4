// CharDataRecord getters. The row is the unsigned byte data_row_index[selector & 0xffff]; r1 is
// left as the record's address. Nothing tests the row or a field of 0.
#include "gen/tavun_part_11/char_getters.h"

#include "gen/records/char_data.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace char_data;

namespace {

// r1 = the record of the selector r4.
void record_of(Fn& f) {
    f.r[1] = record_at(f.ld8(kDataRowIndex + (f.r[4] & 0xffff)) & 0xff);
}

}  // namespace

TAVUN_FUNCTION(fn_8c0bc748) {
    Fn f(ctx, mem, resume_pc, 0x8c0bc748);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bc748: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    record_of(f);
    r[0] = f.ld32(r[1] + kSection58);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0bc780) {
    Fn f(ctx, mem, resume_pc, 0x8c0bc780);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bc780: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    record_of(f);
    r[0] = f.ld32(r[1] + kSection1c);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0bc7b8) {
    Fn f(ctx, mem, resume_pc, 0x8c0bc7b8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bc7b8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    record_of(f);
    r[0] = f.ld32(r[1] + kSection18);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0bca98) {
    Fn f(ctx, mem, resume_pc, 0x8c0bca98);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bca98: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    record_of(f);
    r[0] = f.ld32(r[1] + kSection48);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0bcad0) {
    Fn f(ctx, mem, resume_pc, 0x8c0bcad0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bcad0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    record_of(f);
    r[0] = f.ld32(r[1] + kSection4c);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0bcb58) {
    Fn f(ctx, mem, resume_pc, 0x8c0bcb58);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bcb58: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    record_of(f);
    r[0] = f.ld32(r[1] + kSection50);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0bcb90) {
    Fn f(ctx, mem, resume_pc, 0x8c0bcb90);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bcb90: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    record_of(f);
    r[0] = f.ld32(r[1] + kSection54);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0bccf0) {
    Fn f(ctx, mem, resume_pc, 0x8c0bccf0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bccf0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    record_of(f);
    r[0] = f.ld32(r[1] + kWord68);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0bca62) {
    Fn f(ctx, mem, resume_pc, 0x8c0bca62);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bca62: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    record_of(f);
    r[0] = r[1];
    return f.rts();
}

// The first class group present decides: fighter, projectile, effect. With none of them r0
// keeps the value it came with.
TAVUN_FUNCTION(fn_8c0bc8e8) {
    Fn f(ctx, mem, resume_pc, 0x8c0bc8e8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bc8e8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    record_of(f);
    if ((r[5] & kFighterClass) != 0)
        r[0] = f.ld32(r[1] + kSection28);
    else if ((r[5] & kProjectileClass) != 0)
        r[0] = f.ld32(r[1] + kSection30);
    else if ((r[5] & kEffectClass) != 0)
        r[0] = f.ld32(r[1] + kSection38);
    return f.rts();
}

// A 4-byte leaf frame: u16 +2 the selector, byte +1 the row (read back unsigned); 19 cycles.
// Leaves r1 the row index table, r2 the class-table field of record 0, r3 the record size and
// MACL the row's offset.
TAVUN_FUNCTION(fn_8c0bca26) {
    Fn f(ctx, mem, resume_pc, 0x8c0bca26, Cycles::exact);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bca26: goto entry;
    default: return f.miss();
    }
entry:
    f.charge(19);
    r[15] -= 4;
    f.st16_at(0x8c0bca2c, r[15] + 2, r[4]);
    r[1] = kDataRowIndex;
    f.st8_at(0x8c0bca36, r[15] + 1, f.ld8(r[1] + (f.ld16(r[15] + 2) & 0xffff)));
    r[2] = kRecords + kClass;
    r[3] = kRecordSize;
    ctx.macl = (f.ld8(r[15] + 1) & 0xff) * kRecordSize;
    r[0] = f.ld32(r[2] + ctx.macl);
    r[15] += 4;
    return f.rts();
}

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0bc748, fn_8c0bc748, 0x8c0bc780),
    TAVUN_ROW(0x8c0bc780, fn_8c0bc780, 0x8c0bc7b8),
    TAVUN_ROW(0x8c0bc7b8, fn_8c0bc7b8, 0x8c0bc7f0),
    TAVUN_ROW(0x8c0bc8e8, fn_8c0bc8e8, 0x8c0bc976),
    TAVUN_ROW(0x8c0bca26, fn_8c0bca26, 0x8c0bca62),
    TAVUN_ROW(0x8c0bca62, fn_8c0bca62, 0x8c0bca98),
    TAVUN_ROW(0x8c0bca98, fn_8c0bca98, 0x8c0bcad0),
    TAVUN_ROW(0x8c0bcad0, fn_8c0bcad0, 0x8c0bcb08),
    TAVUN_ROW(0x8c0bcb58, fn_8c0bcb58, 0x8c0bcb90),
    TAVUN_ROW(0x8c0bcb90, fn_8c0bcb90, 0x8c0bcbc8),
    TAVUN_ROW(0x8c0bccf0, fn_8c0bccf0, 0x8c0bcd1c),
};

}  // namespace orvex::gen
