// Stream pack entry lookup. A slot's chain holds sparse records in front of one dense base
// record: every record with a next link is searched as sparse, the last one is read as dense.
#include "gen/tavun_part_01/stream_pack_lookup.h"

#include "gen/records/stream_object.h"
#include "gen/records/stream_pack.h"
#include "gen/tavun_part_02/sound_errors.h"
#include "gen/tavun_part_15/libc_string.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound::stream_object;
namespace sp = sound::stream_pack;

namespace {
constexpr u32 kBadSlot = 0x8c109cb8;
constexpr u32 kBadEntry = 0x8c109cdc;
}  // namespace

// Check: all comparisons signed.
TAVUN_FUNCTION(fn_8c01fc3c) {
    Fn f(ctx, mem, resume_pc, 0x8c01fc3c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01fc3c: goto entry;
    case 0x8c01fc8c: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    if (s32(r[4]) < 0 || s32(r[4]) > 255) goto bad_slot;
    r[1] = f.ld32(kPackTable + 4 * r[4]);
    if (r[1] == 0) goto bad_slot;
    if (s32(r[5]) < 0 || s32(r[5]) >= s32(f.ld32(r[1] + sp::kEntryCount))) {
        r[4] = kBadEntry;
        goto report;
    }
    r[0] = 0;
    return f.rts();
bad_slot:
    r[4] = kBadSlot;
report:
    f.push(ctx.pr);
    f.call(0x8c0340d2, fn_8c0340d2, 0x8c01fc8c);
reported:
    ctx.pr = f.pop();
    r[0] = 0xfffffffd;
    return f.rts();
}

namespace {
// The two lookups: `OpenArg` adds the open-argument word (r7) in front of the first-sector
// and size words, which then come from the stack. r14 slot, r13 entry, r12 name buffer, r11
// r7, r10 record, r9 sparse index, r8 the running first sector of the dense sum.
template <u32 Self, bool OpenArg>
void look_up(Fn& f) {
    u32* r = f.r;
    // The caller's stack words, above the eight pushed here.
    auto first_word = [&f]() { return OpenArg ? f.ld32(f.r[15] + 32) : f.r[11]; };
    auto size_word = [&f]() { return f.ld32(f.r[15] + (OpenArg ? 36 : 32)); };
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x20: goto checked;
    case Self + 0x30: goto record;
    case Self + 0x34: goto sparse_entry;
    case Self + 0x48: goto sparse_named;
    case Self + 0x58: goto dense_named;
    case Self + 0x5c: goto sum;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 8; --n) f.push(r[n]);
    f.push(f.c.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[11] = r[7];
    f.call(0x8c01fc3c, fn_8c01fc3c, Self + 0x20);
checked:
    if (r[0] != 0) {
        if (OpenArg) f.st32(r[11], 0);
        f.st32(first_word(), 0xffffffff);
        f.st32(size_word(), 0xffffffff);
        goto leave;
    }
    r[10] = f.ld32(kPackTable + 4 * r[14]);
record:
    if (f.ld32(r[10] + sp::kNext) == 0) goto dense;
    r[9] = 0;
sparse_entry:
    if (s32(r[9]) < s32(f.ld16(r[10] + sp::kKeptCount) & 0xffff)) {
        if ((f.ld16(r[10] + sp::kEntries + 8 * r[9]) & 0xffff) == r[13]) goto sparse_found;
        r[9] += 1;
        f.loop_head(Self + 0x34);
        goto sparse_entry;
    }
    r[10] = f.ld32(r[10] + sp::kNext);
    f.loop_head(Self + 0x30);
    goto record;
sparse_found:
    r[4] = r[12];
    r[5] = r[10] + sp::kName;
    r[6] = sp::kNameSize;
    f.call(0x8c0fc9f4, fn_8c0fc9f4, Self + 0x48);
sparse_named:
    if (OpenArg) f.st32(r[11], f.ld32(r[10] + sp::kOpenArg));
    f.st32(first_word(), f.ld32(r[10] + sp::kEntries + 8 * r[9] + 4));
    f.st32(size_word(), f.ld16(r[10] + sp::kEntries + 8 * r[9] + 2) & 0xffff);
    r[0] = 0;
    goto leave;
dense:
    r[4] = r[12];
    r[5] = r[10] + sp::kName;
    r[6] = sp::kNameSize;
    f.call(0x8c0fc9f4, fn_8c0fc9f4, Self + 0x58);
dense_named:
    r[8] = f.ld16(r[10] + sp::kFirstSector) & 0xffff;
    r[9] = 0;
sum:
    if (s32(r[9]) < s32(r[13])) {
        r[8] += f.ld16(r[10] + sp::kSizes + 2 * r[9]) & 0xffff;
        r[9] += 1;
        f.loop_head(Self + 0x5c);
        goto sum;
    }
    if (OpenArg) f.st32(r[11], f.ld32(r[10] + sp::kOpenArg));
    f.st32(first_word(), r[8]);
    f.st32(size_word(), f.ld16(r[10] + sp::kSizes + 2 * r[13]) & 0xffff);
    r[0] = 0;
leave:
    f.c.pr = f.pop();
    for (u32 n = 8; n <= 14; ++n) r[n] = f.pop();
    f.rts();
}
}  // namespace

TAVUN_FUNCTION(fn_8c01fca4) {
    Fn f(ctx, mem, resume_pc, 0x8c01fca4);
    look_up<0x8c01fca4, false>(f);
}

TAVUN_FUNCTION(fn_8c01fd6c) {
    Fn f(ctx, mem, resume_pc, 0x8c01fd6c);
    look_up<0x8c01fd6c, true>(f);
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c01fc3c, fn_8c01fc3c, 0x8c01fca4),
    TAVUN_ROW(0x8c01fca4, fn_8c01fca4, 0x8c01fd6c),
    TAVUN_ROW(0x8c01fd6c, fn_8c01fd6c, 0x8c01fe6c),
};

}  // namespace orvex::gen
