// One-shot sound extraction: one entry of an in-memory one-shot bank image copied into a new
// one-entry image, loaded as one-shot bank r6 and freed again. The entry's data has no stored
// size: it ends where the first later entry with a greater data offset begins, or at the end
// marker.
#include "gen/tavun_part_09/one_shot_extraction.h"

#include "gen/tavun_part_00/sound_bank_loader.h"
#include "gen/tavun_part_00/sound_data_areas.h"
#include "gen/tavun_part_00/sound_memory_blocks.h"
#include "gen/tavun_part_01/fill_copy.h"
#include "gen/tavun_part_01/kernel_heap.h"
#include "gen/tavun_part_15/libc_string.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kTagText = 0x8c111390, kEndMarkerText = 0x8c111398;
constexpr u32 kSosb = 0x42534f53;
constexpr u32 kWholePiece = 0x200000;
// SoundBankImage and BankEntryHeader.
constexpr u32 kTotalBytes = 8, kEntryCount = 12, kEntryOffsets = 16;
constexpr u32 kHeaderBytes = 64, kOffsetHigh = 4, kOffsetLow = 6;
// The one-entry image: its header at +20, its data at +84, 88 bytes besides the data.
constexpr u32 kNewHeader = 20, kNewData = 84, kNewOverhead = 88;

// The data offset of entry e of the image at `image`.
u32 data_offset(Fn& f, u32 image, u32 e) {
    const u32 header = image + f.ld32(image + kEntryOffsets + 4 * e);
    return (f.ld8(header + kOffsetHigh) & 0xff) << 16 | (f.ld16(header + kOffsetLow) & 0xffff);
}
u32 rounded(u32 n) { return (n + kNewOverhead + 2047) & ~2047u; }
}  // namespace

// r4 image, r5 sound number (low byte), r6 bank (signed low byte); r0 1 when loaded. r14 the
// image, r13 the entry, r12 the bank, r11 its data offset, r10 the data size n, r9 the new
// image, r8 the bank load's result; [r15] the handle. The size scan keeps j in r2 (a signed
// byte), the adjusted flag in r3 and the search index in r7.
TAVUN_FUNCTION(fn_8c09f0ac) {
    Fn f(ctx, mem, resume_pc, 0x8c09f0ac);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09f0ac: goto entry;
    case 0x8c09f0d4: goto compared;
    case 0x8c09f120: goto search;
    case 0x8c09f140: goto scan;
    case 0x8c09f170: goto allocated;
    case 0x8c09f180: goto handle_made;
    case 0x8c09f1a0: goto data_set;
    case 0x8c09f1b0: goto image_freed;
    case 0x8c09f1c0: goto handle_failed;
    case 0x8c09f200: goto header_copied;
    case 0x8c09f210: goto data_copied;
    case 0x8c09f240: goto limited;
    case 0x8c09f250: goto loaded;
    case 0x8c09f260: goto handle_freed;
    case 0x8c09f270: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 8; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[14] = r[4];
    r[13] = r[5] & 0xff;
    r[12] = u32(s32(s8(r[6])));
    if (r[14] == 0) goto fail;
    r[4] = r[14];
    r[5] = kTagText;
    r[6] = 4;
    f.call(0x8c0fc9b4, fn_8c0fc9b4, 0x8c09f0d4);
compared:
    if (r[0] != 0) goto fail;
    if (r[13] >= f.ld32(r[14] + kEntryCount)) goto fail;
    r[11] = data_offset(f, r[14], r[13]);
    r[2] = 0;
    r[3] = 0;
scan:
    if (r[13] > 0 && r[3] == 0) {
        r[3] = 1;
        if (data_offset(f, r[14], r[13] - 1) >= r[11]) {
            // The entry shares its offset: start after the first entry with that offset.
            r[7] = 0;
        search:
            if (s32(r[7]) <= s32(f.ld32(r[14] + kEntryCount)) - 2) {
                if (data_offset(f, r[14], r[7]) == r[11]) {
                    r[2] = u32(s32(s8(r[7] - r[13])));
                    goto measure;
                }
                r[7] += 1;
                f.loop_head(0x8c09f120);
                goto search;
            }
            r[2] = u32(s32(s8(f.ld32(r[14] + kEntryCount) - 1)));
        }
    }
measure:
    r[1] = r[13] + r[2];
    if (r[1] >= f.ld32(r[14] + kEntryCount) - 1) {
        r[10] = f.ld32(r[14] + kTotalBytes) - r[11] - 4;
    } else if (data_offset(f, r[14], r[1] + 1) > r[11]) {
        r[10] = data_offset(f, r[14], r[1] + 1) - r[11];
    } else {
        r[2] = u32(s32(s8(r[2] + 1)));
        f.loop_head(0x8c09f140);
        goto scan;
    }
    if (s32(r[10]) <= 0) goto fail;
    r[4] = rounded(r[10]);
    f.call(0x8c02193a, fn_8c02193a, 0x8c09f170);
allocated:
    r[9] = r[0];
    if (r[9] == 0) goto fail;
    r[4] = r[15];
    f.call(0x8c01b868, fn_8c01b868, 0x8c09f180);
handle_made:
    if (f.ld32(r[15]) == 0) {
        r[4] = r[9];
        f.call(0x8c021a08, fn_8c021a08, 0x8c09f1b0);
        goto fail;
    }
    f.push(0);  // the callback argument
    r[4] = f.ld32(r[15] + 4);
    r[5] = r[9];
    r[6] = rounded(r[10]);
    r[7] = 0xffffffff;
    f.call(0x8c01bb58, fn_8c01bb58, 0x8c09f1a0);
data_set:
    r[15] += 4;
    if (r[0] != 0) {
        r[4] = f.ld32(r[15]);
        f.call(0x8c01b92c, fn_8c01b92c, 0x8c09f1c0);
    handle_failed:
        r[4] = r[9];
        f.call(0x8c021a08, fn_8c021a08, 0x8c09f1b0);
        goto fail;
    }
    for (u32 i = 0; i < 4; ++i) f.st8(r[9] + i, f.ld8(kTagText + i));
    f.st32(r[9] + 4, 2);
    f.st32(r[9] + 8, r[10] + kNewOverhead);
    f.st32(r[9] + 12, 1);
    f.st32(r[9] + 16, kNewHeader);
    r[4] = r[9] + kNewHeader;
    r[5] = r[14] + f.ld32(r[14] + kEntryOffsets + 4 * r[13]);
    r[6] = kHeaderBytes;
    f.call(0x8c022b34, fn_8c022b34, 0x8c09f200);
header_copied:
    r[4] = r[9] + kNewData;
    r[5] = r[14] + r[11];
    r[6] = r[10];
    f.call(0x8c022b34, fn_8c022b34, 0x8c09f210);
data_copied:
    f.st16(r[9] + kNewHeader + kOffsetHigh, f.ld16(r[9] + kNewHeader + kOffsetHigh) & 0xff00);
    f.st16(r[9] + kNewHeader + kOffsetLow, kNewData);
    for (u32 i = 0; i < 4; ++i) f.st8(r[9] + kNewData + r[10] + i, f.ld8(kEndMarkerText + i));
    r[4] = kWholePiece;
    f.call(0x8c01c4dc, fn_8c01c4dc, 0x8c09f240);
limited:
    r[4] = f.ld32(r[15]);
    r[5] = kSosb;
    r[6] = r[12];
    f.call(0x8c01c110, fn_8c01c110, 0x8c09f250);
loaded:
    r[8] = r[0];
    r[4] = f.ld32(r[15]);
    f.call(0x8c01b92c, fn_8c01b92c, 0x8c09f260);
handle_freed:
    r[4] = r[9];
    f.call(0x8c021a08, fn_8c021a08, 0x8c09f270);
done:
    r[0] = r[8] == 0 ? 1 : 0;
    goto out;
image_freed:
fail:
    r[0] = 0;
out:
    r[15] += 4;
    ctx.pr = f.pop();
    for (int n = 8; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c09f0ac, fn_8c09f0ac, 0x8c09f448),
};

}  // namespace orvex::gen
