// CharDataRecord builds: a walk over the file's section table in which each entry's type picks
// an action through a table of halfword offsets kept with the builder in the program image.
#include <array>
#include <utility>

#include "gen/records/char_data.h"
#include "gen/tavun_part_01/kernel_heap.h"
#include "gen/tavun_part_11/char_data.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace char_data;

namespace {

// The actions' offsets from their table, in ascending order; the action of index k is the k-th
// row of `kActionFields` (the last one, 22, does nothing).
using Offsets = std::array<u32, 23>;
constexpr Offsets kFirstOffsets = {52,  80,  108, 136, 164, 214, 242, 270, 298, 326, 378, 406,
                                   446, 642, 730, 758, 786, 846, 874, 902, 930, 958, 1010};
constexpr Offsets kFinalOffsets = {50,  78,  106, 134, 162, 212, 240, 268, 296, 324, 376, 404,
                                   444, 640, 722, 750, 778, 836, 864, 892, 920, 948, 1000};
constexpr u32 kFirstTable = 0x8c0be33c;
constexpr u32 kFinalTable = 0x8c0bee98;
constexpr int kHeaderAction = 12;
constexpr int kTextureAction = 13;
constexpr int kSkipAction = 22;
// The section word each plain action stores (0 for the header, texture and skip actions).
constexpr std::array<u32, 23> kActionFields = {
    kClass,     kSection20, kSection40, kParam,     kSection28, kSection2c, kSection30, kSection34,
    kSection38, kSection3c, kSection18, kSection1c, 0,          0,          kSection50, kSection48,
    kSection54, kSection4c, kSection58, kSection5c, kSec4,      kSection64, 0};

template <std::size_t... I>
int jump_to_action(Fn& f, u32 site, u32 target, u32 table, const Offsets& offsets,
                   std::index_sequence<I...>) {
    return f.table_jump(site, target, {(table + offsets[I])...});
}

// The action of entry value r3 (p = r9 + r3) on the record in r8; false when the table sent
// the run elsewhere.
bool section_action(Fn& f, u32 site, u32 table, const Offsets& offsets, bool first) {
    u32* r = f.r;
    r[0] = f.ld16(table + 2 * r[2]);
    const int k = jump_to_action(f, site, table + r[0], table, offsets, std::make_index_sequence<23>());
    if (k < 0) return false;
    r[3] += r[9];
    if (k == kHeaderAction) {
        f.st16(r[8] + kBankCount, f.ld16(r[3] + 0));
        f.st16(r[8] + kBankSize, f.ld16(r[3] + 2));
        f.st16(r[8] + kTextureTotal, f.ld16(r[3] + 4));
        f.st16(r[8] + kTextureStride, f.ld16(r[3] + 6));
        f.st32(r[8] + kWord0c, f.ld16(r[3] + 8) & 0xffff);
        f.st32(r[8] + kWord10, f.ld16(r[3] + 10) & 0xffff);
        f.st16(r[8] + kValue74, f.ld16(r[3] + 12));
    } else if (k == kTextureAction) {
        f.st32(r[8] + kWord04, f.ld16(r[8] + kBankSize) & 0xffff);
        f.st32(r[8] + kTextureData, first ? r[3] : 0);
    } else if (k != kSkipAction) {
        f.st32(r[8] + kActionFields[k], r[3]);
    }
    return true;
}

}  // namespace

// First build: r8 = the record, r9 = the image, r10 = entry number, r11 = entry count.
TAVUN_FUNCTION(fn_8c0be286) {
    Fn f(ctx, mem, resume_pc, 0x8c0be286);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0be286: goto entry;
    case 0x8c0be2b0: goto walk;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 11; n >= 8; --n) f.push(r[n]);
    r[8] = record_at(r[5] & 0xff);
    f.st32(r[8] + kWord08, kRecordWord08Value);
    r[9] = f.ld32(r[8] + kLoadBuffer);
    f.st32(r[8] + kFileBlock, r[9]);
    f.st32(r[8] + kLoadBuffer, 0);
    r[11] = f.ld32(r[9]);
    r[10] = 0;
walk:
    if (s32(r[10]) < s32(r[11])) {
        r[1] = f.ld32(r[9] + 4 + 4 * r[10]);
        r[2] = r[1] >> 24;
        r[3] = r[1] & 0xffffff;
        if (r[2] <= kResidentLengthType && !section_action(f, 0x8c0be2c8, kFirstTable, kFirstOffsets, true))
            return;
        r[10] += 1;
        f.loop_head(0x8c0be2b0);
        goto walk;
    }
    for (int n = 8; n <= 11; ++n) r[n] = f.pop();
    return f.rts();
}

// Final build: the block cut to the resident length of the first type-22 entry, then the walk
// again over the block as it now stands.
TAVUN_FUNCTION(fn_8c0bed72) {
    Fn f(ctx, mem, resume_pc, 0x8c0bed72);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bed72: goto entry;
    case 0x8c0beda0: goto resident;
    case 0x8c0bedc4: goto resized;
    case 0x8c0bede0: goto walk;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    for (int n = 11; n >= 8; --n) f.push(r[n]);
    r[1] = r[4] & 0xffff;
    if ((f.ld8(kDataRowIndex + r[1]) & 0xff) == kNoRow) {
        r[0] = 0;
        goto out;
    }
    r[8] = record_at(f.ld8(kLoadRowIndex + r[1]) & 0xff);
    r[9] = f.ld32(r[8] + kFileBlock);
    r[11] = f.ld32(r[9]);
    r[10] = 0;
resident:
    if (s32(r[10]) < s32(r[11])) {
        r[1] = f.ld32(r[9] + 4 + 4 * r[10]);
        if ((r[1] >> 24) == kResidentLengthType) {
            r[4] = r[9];
            r[5] = r[1] & 0xffffff;
            f.call(0x8c021ab6, fn_8c021ab6, 0x8c0bedc4);
            goto resized;
        }
        r[10] += 1;
        f.loop_head(0x8c0beda0);
        goto resident;
    }
    goto walk_start;
resized:
    f.st32(r[8] + kFileBlock, r[0]);
walk_start:
    r[9] = f.ld32(r[8] + kFileBlock);
    r[11] = f.ld32(r[9]);
    r[10] = 0;
walk:
    if (s32(r[10]) < s32(r[11])) {
        r[1] = f.ld32(r[9] + 4 + 4 * r[10]);
        r[2] = r[1] >> 24;
        r[3] = r[1] & 0xffffff;
        if (r[2] <= kResidentLengthType && !section_action(f, 0x8c0bedf0, kFinalTable, kFinalOffsets, false))
            return;
        r[10] += 1;
        f.loop_head(0x8c0bede0);
        goto walk;
    }
    r[0] = 1;
out:
    for (int n = 8; n <= 11; ++n) r[n] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0be286, fn_8c0be286, 0x8c0be740),
    TAVUN_ROW(0x8c0bed72, fn_8c0bed72, 0x8c0bf2b8),
};

}  // namespace orvex::gen
