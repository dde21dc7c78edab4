// The texture-set load table. Registrations append at `load_table_count` and answer -1 without
// writing when the table already holds 4096 records; only the loader step empties it.
#include "gen/tavun_part_08/texture_load_table.h"

#include "gen/records/texture_load.h"
#include "gen/tavun_part_01/fill_copy.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace texture_load;

namespace {
// A registration's slot: r1 = the count, r2 = the record; false with r0 = -1 when the table is full.
bool claim_slot(Fn& f) {
    u32* r = f.r;
    r[1] = f.ld16(kTableCount) & 0xffff;
    if (r[1] == kCapacity) {
        r[0] = u32(-1);
        return false;
    }
    r[2] = load_record(r[1]);
    return true;
}
// The record is written: count it and answer 0.
void count_slot(Fn& f) {
    f.st16(kTableCount, f.r[1] + 1);
    f.r[0] = 0;
}
}  // namespace

// Reset: r14 walks the records; each is filled with zero bytes, then its selector set to 255.
TAVUN_FUNCTION(fn_8c091ea0) {
    Fn f(ctx, mem, resume_pc, 0x8c091ea0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c091ea0: goto entry;
    case 0x8c091ebc: goto record;
    case 0x8c091ec8: goto filled;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    f.st16(kTableCount, 0);
    f.st16(kSecondaryCount, 0);
    f.st32(kCursor, kIdle);
    r[14] = kTable;
record:
    r[4] = r[14];
    r[5] = 0;
    r[6] = kRecordSize;
    f.call(0x8c022be0, fn_8c022be0, 0x8c091ec8);
filled:
    f.st16(r[14] + kCharSelector, 255);
    r[14] += kRecordSize;
    if (r[14] != load_record(kCapacity)) {
        f.loop_head(0x8c091ebc);
        goto record;
    }
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Kind-0 registration: r1 = count, r2 = the record.
TAVUN_FUNCTION(fn_8c091f22) {
    Fn f(ctx, mem, resume_pc, 0x8c091f22);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c091f22: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (!claim_slot(f)) return f.rts();
    f.st32(r[2] + kTexSet, r[4]);
    f.st8(r[2] + kKindFlags, 0);
    f.st16(r[2] + kEntryIndex, 0);
    f.st32(r[2] + kSource, 0);
    f.st32(r[2] + kLoadArg3, 0);
    f.st32(r[2] + kLoadArg4, 0);
    f.st32(r[2] + kBufferList, 0);
    count_slot(f);
    return f.rts();
}

// Kind-2 registration: r1 = count, r2 = the record, r3 = the stack argument.
TAVUN_FUNCTION(fn_8c0923ec) {
    Fn f(ctx, mem, resume_pc, 0x8c0923ec);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0923ec: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (!claim_slot(f)) return f.rts();
    r[3] = f.stack_word(0);
    f.st32(r[2] + kTexSet, r[4]);
    f.st8(r[2] + kKindFlags, 2);
    f.st16(r[2] + kEntryIndex, r[5]);
    f.st32(r[2] + kSource, r[6]);
    f.st32(r[2] + kLoadArg3, r[7]);
    f.st32(r[2] + kLoadArg4, r[3]);
    f.st32(r[2] + kBufferList, 0);
    count_slot(f);
    return f.rts();
}

// Idle test: only the cursor's -1 counts as idle.
TAVUN_FUNCTION(fn_8c091e82) {
    Fn f(ctx, mem, resume_pc, 0x8c091e82);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c091e82: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld32(kCursor) == kIdle ? 1 : 0;
    return f.rts();
}

// End of secondary loading: r0 keeps the cursor it read.
TAVUN_FUNCTION(fn_8c091f0c) {
    Fn f(ctx, mem, resume_pc, 0x8c091f0c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c091f0c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld32(kCursor);
    if (r[0] == kIdle) f.st16(kSecondaryCount, 0);
    return f.rts();
}

// Copy of the counts (r1 carries each word).
TAVUN_FUNCTION(fn_8c091e38) {
    Fn f(ctx, mem, resume_pc, 0x8c091e38);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c091e38: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld16(kTableCount);
    f.st16(kTableCountCopy, r[1]);
    r[1] = f.ld16(kSecondaryCount);
    f.st16(kSecondaryCountCopy, r[1]);
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c091e38, fn_8c091e38, 0x8c091e4c),
    TAVUN_ROW(0x8c091e82, fn_8c091e82, 0x8c091e96),
    TAVUN_ROW(0x8c091ea0, fn_8c091ea0, 0x8c091ef4),
    TAVUN_ROW(0x8c091f0c, fn_8c091f0c, 0x8c091f22),
    TAVUN_ROW(0x8c091f22, fn_8c091f22, 0x8c091fbe),
    TAVUN_ROW(0x8c0923ec, fn_8c0923ec, 0x8c09248c),
};

}  // namespace orvex::gen
