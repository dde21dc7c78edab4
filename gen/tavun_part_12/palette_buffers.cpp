// The palette block as a whole: the flat-colour rows (entry 0 transparent, 1-15 opaque) and
// the colour-cycling step that rotates entries 1-15 of the common palette's first 16 rows
// every fourth unpaused call.
#include "gen/records/palette_block.h"
#include "gen/tavun_part_12/palette_records.h"
#include "gen/units.h"

namespace orvex::gen {
namespace pb = palette_block;

// r1 = row, r2 = entry; the table colour is read again for every entry; r0 = 1.
TAVUN_FUNCTION(fn_8c0cf1ca) {
    constexpr u32 kEntryLoop = 0x8c0cf1e2, kRowLoop = 0x8c0cf226;
    Fn f(ctx, mem, resume_pc, 0x8c0cf1ca);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0cf1ca: goto entry;
    case kEntryLoop: goto entry_loop;
    case kRowLoop: goto row_loop;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(pb::kControl, 0);
    r[1] = 0;
row_loop:
    if (s32(r[1]) >= s32(pb::kFlatRows)) goto done;
    r[2] = 0;
entry_loop:
    if (s32(r[2]) < s32(pb::kRowColours)) {
        r[3] = f.ld16(pb::kFlatColourTable + 2 * r[1]);
        r[3] = r[2] == 0 ? (r[3] & 0x7fff) : (r[3] | 0x8000);
        f.st16(pb::kFlatPalette + 2 * (pb::kRowColours * r[1] + r[2]), r[3]);
        r[2] += 1;
        f.loop_head(kEntryLoop);
        goto entry_loop;
    }
    r[1] += 1;
    f.loop_head(kRowLoop);
    goto row_loop;
done:
    r[0] = 1;
    return f.rts();
}

// Colour cycling: r1 = row address, r2 = entry, r3 the kept colour of entry 1; r0 = 0.
TAVUN_FUNCTION(fn_8c0cf4da) {
    constexpr u32 kShiftLoop = 0x8c0cf51a, kRowLoop = 0x8c0cf54c;
    Fn f(ctx, mem, resume_pc, 0x8c0cf4da);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0cf4da: goto entry;
    case kShiftLoop: goto shift_loop;
    case kRowLoop: goto row_loop;
    default: return f.miss();
    }
entry:
    f.enter();
    if ((f.ld32(pb::kControl) & pb::kCyclePaused) != 0) goto done;
    r[1] = f.ld32(pb::kCycleCounter);
    if (s32(r[1]) < 4) {
        f.st32(pb::kCycleCounter, r[1] + 1);
        goto done;
    }
    r[1] = pb::kCommonPalette;
row_loop:
    if (r[1] >= pb::kCommonPalette + pb::kCycledRows * pb::kRowBytes) goto rotated;
    r[3] = f.ld16(r[1] + 2);
    r[2] = 2;
shift_loop:
    if (s32(r[2]) < s32(pb::kRowColours)) {
        f.st16(r[1] + 2 * (r[2] - 1), f.ld16(r[1] + 2 * r[2]));
        r[2] += 1;
        f.loop_head(kShiftLoop);
        goto shift_loop;
    }
    f.st16(r[1] + 2 * 15, r[3]);
    r[1] += pb::kRowBytes;
    f.loop_head(kRowLoop);
    goto row_loop;
rotated:
    f.st32(pb::kCycleCounter, 0);
    f.st32(pb::kCycleCounter, f.ld32(pb::kCycleCounter) + 1);
done:
    r[0] = 0;
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0cf1ca, fn_8c0cf1ca, 0x8c0cf258),
    TAVUN_ROW(0x8c0cf4da, fn_8c0cf4da, 0x8c0cf588),
};

}  // namespace orvex::gen
