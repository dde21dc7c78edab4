// Entry resolvers: table + the u16 offset of entry k (the low byte of its register), or 0 when
// the table is 0. No offset is tested for 0xffff. Each keeps the entry number in r14 across the
// call that finds its table.
#include "gen/tavun_part_11/entry_resolvers.h"

#include "gen/records/char_data.h"
#include "gen/tavun_part_11/char_getters.h"
#include "gen/tavun_part_11/resource_loaders.h"
#include "gen/tavun_part_11/variant_tables.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace char_data;

namespace {

// r0 = the entry r14 of the table in r0, or 0; then pr and r14 are popped.
void resolve_and_return(Fn& f) {
    u32* r = f.r;
    if (r[0] != 0) r[0] += f.ld16(r[0] + 2 * r[14]) & 0xffff;
    f.c.pr = f.pop();
    r[14] = f.pop();
}

void save_entry(Fn& f, u32 entry) {
    f.push(f.r[14]);
    f.push(f.c.pr);
    f.r[14] = entry & 0xff;
}

}  // namespace

TAVUN_FUNCTION(fn_8c0bcd48) {
    Fn f(ctx, mem, resume_pc, 0x8c0bcd48);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bcd48: goto entry;
    case 0x8c0bcd58: goto table;
    default: return f.miss();
    }
entry:
    f.enter();
    save_entry(f, r[7]);
    f.call(0x8c0bcbc8, fn_8c0bcbc8, 0x8c0bcd58);
table:
    resolve_and_return(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0bcda8) {
    Fn f(ctx, mem, resume_pc, 0x8c0bcda8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bcda8: goto entry;
    case 0x8c0bcdc0: goto table;
    case 0x8c0bcdcc: goto table;
    default: return f.miss();
    }
entry:
    f.enter();
    save_entry(f, r[5]);
    r[4] &= 0xff;
    if (r[4] == 0xff) {
        f.call(0x8c0bcd38, fn_8c0bcd38, 0x8c0bcdc0);
    } else {
        f.call(0x8c0bccf0, fn_8c0bccf0, 0x8c0bcdcc);
    }
table:
    resolve_and_return(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0bce14) {
    Fn f(ctx, mem, resume_pc, 0x8c0bce14);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bce14: goto entry;
    case 0x8c0bce22: goto table;
    default: return f.miss();
    }
entry:
    f.enter();
    save_entry(f, r[4]);
    f.call(0x8c0bcd1c, fn_8c0bcd1c, 0x8c0bce22);
table:
    resolve_and_return(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0bce5c) {
    Fn f(ctx, mem, resume_pc, 0x8c0bce5c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bce5c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = record_at(f.ld8(kDataRowIndex + (r[4] & 0xffff)) & 0xff);
    r[0] = f.ld32(r[1] + kSection20);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0bce94) {
    Fn f(ctx, mem, resume_pc, 0x8c0bce94);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bce94: goto entry;
    case 0x8c0bcea6: goto table;
    default: return f.miss();
    }
entry:
    f.enter();
    save_entry(f, r[5]);
    r[4] &= 0xff;
    f.call(0x8c0bce5c, fn_8c0bce5c, 0x8c0bcea6);
table:
    resolve_and_return(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0bd2ba) {
    Fn f(ctx, mem, resume_pc, 0x8c0bd2ba);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bd2ba: goto entry;
    case 0x8c0bd2cc: goto table;
    default: return f.miss();
    }
entry:
    f.enter();
    save_entry(f, r[5]);
    r[4] &= 0xff;
    f.call(0x8c0bc748, fn_8c0bc748, 0x8c0bd2cc);
table:
    resolve_and_return(f);
    return f.rts();
}

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0bcd48, fn_8c0bcd48, 0x8c0bcda8),
    TAVUN_ROW(0x8c0bcda8, fn_8c0bcda8, 0x8c0bce14),
    TAVUN_ROW(0x8c0bce14, fn_8c0bce14, 0x8c0bce5c),
    TAVUN_ROW(0x8c0bce5c, fn_8c0bce5c, 0x8c0bce94),
    TAVUN_ROW(0x8c0bce94, fn_8c0bce94, 0x8c0bcee8),
    TAVUN_ROW(0x8c0bd2ba, fn_8c0bd2ba, 0x8c0bd30e),
};

}  // namespace orvex::gen
