// The palette upload list: cleared at the start of each pass of the main loop, filled by the
// registrations of the frame (a pair of first entry and count is registered once; a new source
// replaces the old), uploaded into palette RAM at the end of the frame.
#include "gen/records/palette_block.h"
#include "gen/tavun_part_00/palettes.h"
#include "gen/tavun_part_12/palette_records.h"
#include "gen/units.h"

namespace orvex::gen {
namespace pb = palette_block;

// r1 = the entry's address.
TAVUN_FUNCTION(fn_8c0cfde6) {
    constexpr u32 kLoop = 0x8c0cfdfa;
    Fn f(ctx, mem, resume_pc, 0x8c0cfde6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0cfde6: goto entry;
    case kLoop: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st16(pb::kUploadCount, 0);
    r[1] = pb::kUploadList;
loop:
    if (r[1] < pb::upload(pb::kUploadCapacity)) {
        f.st32(r[1] + pb::kUploadFirstEntry, 0);
        f.st32(r[1] + pb::kUploadEntryCount, 0);
        f.st32(r[1] + pb::kUploadSource, 0);
        r[1] += pb::kUploadSize;
        f.loop_head(kLoop);
        goto loop;
    }
    return f.rts();
}

// r4 = first entry, r5 = count, r6 = source; r1 = index, r2 = used entries. r0 = 0 when
// appended, -1 when full or the pair was there (its source then replaced).
TAVUN_FUNCTION(fn_8c0cfe40) {
    constexpr u32 kLoop = 0x8c0cfe62;
    Fn f(ctx, mem, resume_pc, 0x8c0cfe40);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0cfe40: goto entry;
    case kLoop: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
    r[2] = f.ld16(pb::kUploadCount) & 0xffff;
    if (r[2] == pb::kUploadCapacity) goto refused;
    r[1] = 0;
loop:
    if (s32(r[1]) < s32(r[2])) {
        r[3] = pb::upload(r[1]);
        if (f.ld32(r[3] + pb::kUploadFirstEntry) == r[4] &&
            f.ld32(r[3] + pb::kUploadEntryCount) == r[5]) {
            if (f.ld32(r[3] + pb::kUploadSource) != r[6]) f.st32(r[3] + pb::kUploadSource, r[6]);
            goto refused;
        }
        r[1] += 1;
        f.loop_head(kLoop);
        goto loop;
    }
    r[3] = pb::upload(r[2]);
    f.st32(r[3] + pb::kUploadFirstEntry, r[4]);
    f.st32(r[3] + pb::kUploadEntryCount, r[5]);
    f.st32(r[3] + pb::kUploadSource, r[6]);
    f.st16(pb::kUploadCount, f.ld16(pb::kUploadCount) + 1);
    r[0] = 0;
    return f.rts();
refused:
    r[0] = u32(-1);
    return f.rts();
}

// Upload: the count read once. Pushes r14 (index), r13 (count) and pr.
TAVUN_FUNCTION(fn_8c0cff44) {
    constexpr u32 kLoop = 0x8c0cff56, kFormatSet = 0x8c0cff66, kWritten = 0x8c0cff7a;
    Fn f(ctx, mem, resume_pc, 0x8c0cff44);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0cff44: goto entry;
    case kLoop: goto loop;
    case kFormatSet: goto format_set;
    case kWritten: goto written;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[13] = f.ld16(pb::kUploadCount) & 0xffff;
    r[14] = 0;
loop:
    if (s32(r[14]) >= s32(r[13])) goto done;
    r[4] = 0;
    f.call(0x8c012530, fn_8c012530, kFormatSet);
format_set:
    r[1] = pb::upload(r[14]);
    r[4] = f.ld32(r[1] + pb::kUploadFirstEntry);
    r[5] = f.ld32(r[1] + pb::kUploadEntryCount);
    r[6] = f.ld32(r[1] + pb::kUploadSource);
    f.call(0x8c0125a2, fn_8c0125a2, kWritten);
written:
    r[14] += 1;
    f.loop_head(kLoop);
    goto loop;
done:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0cfde6, fn_8c0cfde6, 0x8c0cfe40),
    TAVUN_ROW(0x8c0cfe40, fn_8c0cfe40, 0x8c0cff44),
    TAVUN_ROW(0x8c0cff44, fn_8c0cff44, 0x8c0cffa8),
};

}  // namespace orvex::gen
