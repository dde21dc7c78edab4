// Variant resolvers: T + the u16 element of the variant (low 8 bits), with element 0 standing
// in for 0xffff where the table has that marker. Records are found as the getters find them;
// r1 is left as the record's address.
#include "gen/tavun_part_11/variant_tables.h"

#include "gen/records/char_data.h"
#include "gen/tavun_part_11/external_params.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace char_data;

namespace {

void record_of(Fn& f, u32 selector) {
    f.r[1] = record_at(f.ld8(kDataRowIndex + (selector & 0xffff)) & 0xff);
}

// r0 = T + element `variant` of the table T in r2; 0xffff takes element 0 when `marker`.
void resolve(Fn& f, u32 variant, bool marker) {
    u32* r = f.r;
    r[3] = f.ld16(r[2] + 2 * (variant & 0xff)) & 0xffff;
    if (marker && r[3] == kParamOffsetNone) r[3] = f.ld16(r[2]) & 0xffff;
    r[0] = r[2] + r[3];
}

}  // namespace

TAVUN_FUNCTION(fn_8c0bc7f0) {
    Fn f(ctx, mem, resume_pc, 0x8c0bc7f0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bc7f0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    record_of(f, r[4]);
    r[2] = f.ld32(r[1] + kSection40);
    resolve(f, r[5], false);
    return f.rts();
}

// r14 keeps the item number across the sub-table look-up.
TAVUN_FUNCTION(fn_8c0bc848) {
    Fn f(ctx, mem, resume_pc, 0x8c0bc848);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bc848: goto entry;
    case 0x8c0bc858: goto table;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[6] & 0xff;
    f.call(0x8c0bc7f0, fn_8c0bc7f0, 0x8c0bc858);
table:
    r[0] = f.ld16(r[0] + 6 * r[14] + 2);
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r14 keeps the item number and r13 the output address across the sub-table look-up.
TAVUN_FUNCTION(fn_8c0bc890) {
    Fn f(ctx, mem, resume_pc, 0x8c0bc890);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bc890: goto entry;
    case 0x8c0bc8a2: goto table;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[6] & 0xff;
    r[13] = r[7];
    f.call(0x8c0bc7f0, fn_8c0bc7f0, 0x8c0bc8a2);
table:
    r[1] = r[0] + 6 * r[14];
    f.st16(r[13], f.ld16(r[1]));
    r[0] = f.ld16(r[1] + 4);
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// An 8-byte leaf frame: +4 the table T, +0 the record. Each class group present overwrites T,
// so the last one wins; with none, T is the word earlier guest code left at +4.
TAVUN_FUNCTION(fn_8c0bc976) {
    Fn f(ctx, mem, resume_pc, 0x8c0bc976);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bc976: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 8;
    record_of(f, r[5]);
    f.st32(r[15], r[1]);
    if ((r[4] & kFighterClass) != 0) f.st32(r[15] + 4, f.ld32(r[1] + kSection2c));
    if ((r[4] & kProjectileClass) != 0) f.st32(r[15] + 4, f.ld32(r[1] + kSection34));
    if ((r[4] & kEffectClass) != 0) f.st32(r[15] + 4, f.ld32(r[1] + kSection3c));
    r[2] = f.ld32(r[15] + 4);
    resolve(f, r[6], true);
    r[15] += 8;
    return f.rts();
}

// r14 keeps the byte number across the table look-up. No param table gives 0.
TAVUN_FUNCTION(fn_8c0bcb08) {
    Fn f(ctx, mem, resume_pc, 0x8c0bcb08);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bcb08: goto entry;
    case 0x8c0bcb18: goto table;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[6] & 0xff;
    f.call(0x8c0bcee8, fn_8c0bcee8, 0x8c0bcb18);
table:
    if (r[0] != 0) r[0] = f.ld8(r[0] + (f.ld16(r[0] + 6) & 0xffff) + r[14]);
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0bcbc8) {
    Fn f(ctx, mem, resume_pc, 0x8c0bcbc8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bcbc8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    record_of(f, r[5]);
    r[2] = f.ld32(r[1] + kSection5c);
    if (r[2] == 0) {
        r[0] = 0;
        return f.rts();
    }
    resolve(f, r[6], true);
    return f.rts();
}

// An 8-byte leaf frame as fn_8c0bc976's; the effect class group gives 0 whatever came before.
TAVUN_FUNCTION(fn_8c0bcc3a) {
    Fn f(ctx, mem, resume_pc, 0x8c0bcc3a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bcc3a: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 8;
    record_of(f, r[5]);
    f.st32(r[15], r[1]);
    if ((r[4] & kFighterClass) != 0) f.st32(r[15] + 4, f.ld32(r[1] + kSec4));
    if ((r[4] & kProjectileClass) != 0) f.st32(r[15] + 4, f.ld32(r[1] + kSection64));
    r[2] = f.ld32(r[15] + 4);
    if ((r[4] & kEffectClass) != 0 || r[2] == 0)
        r[0] = 0;
    else
        resolve(f, r[6], true);
    r[15] += 8;
    return f.rts();
}

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0bc7f0, fn_8c0bc7f0, 0x8c0bc848),
    TAVUN_ROW(0x8c0bc848, fn_8c0bc848, 0x8c0bc890),
    TAVUN_ROW(0x8c0bc890, fn_8c0bc890, 0x8c0bc8e8),
    TAVUN_ROW(0x8c0bc976, fn_8c0bc976, 0x8c0bca26),
    TAVUN_ROW(0x8c0bcb08, fn_8c0bcb08, 0x8c0bcb58),
    TAVUN_ROW(0x8c0bcbc8, fn_8c0bcbc8, 0x8c0bcc3a),
    TAVUN_ROW(0x8c0bcc3a, fn_8c0bcc3a, 0x8c0bccf0),
};

}  // namespace orvex::gen
