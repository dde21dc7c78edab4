// Set record keys. A palette variant shares the texture of the entry before it (which must be
// resolved) under its own palette key: an existing header with that key and source gains a
// reference, else a free header is made from the previous one.
#include "gen/tavun_part_00/set_keys.h"

#include "gen/records/texture.h"
#include "gen/records/texture_set.h"
#include "gen/tavun_part_01/texture_pool.h"
#include "gen/tavun_part_01/texture_words.h"
#include "gen/units.h"

namespace orvex::gen {

namespace ts = texture_set;
namespace tx = texture;

// r14 the set record, r13 the previous entry's header, r12 the palette key word; the free
// header search answers into the word at [r15].
TAVUN_FUNCTION(fn_8c0119c0) {
    Fn f(ctx, mem, resume_pc, 0x8c0119c0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0119c0: goto entry;
    case 0x8c011a18: goto searched;
    case 0x8c011a52: goto free_found;
    case 0x8c011a8c: goto composed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[3] = f.ld32(r[4] + ts::kTable);
    r[14] = r[3] + ts::kRecordSize * r[5];
    r[1] = f.ld32(r[14] + ts::kRecordTcw);
    r[2] = f.ld32(r[14] + ts::kRecordLink);
    if (!(r[1] & ts::kPaletteVariant) || r[5] == 0) {
        if (r[1] & ts::kKeyIsSourceId) {
            f.st32(r[6], r[2]);
            f.st32(r[7], u32(-1));
        } else if (r[1] & ts::kKeyHasBoth) {
            f.st32(r[6], r[2] & 0x03ffffff);
            f.st32(r[7], r[2] >> 26);
        } else {
            f.st32(r[6], u32(-1));
            f.st32(r[7], r[2] >> 26);
        }
        r[0] = 0;
        goto done;
    }
    r[12] = r[7];
    f.st32(r[12], r[2] >> 26);
    r[13] = f.ld32(r[3] + ts::kRecordSize * (r[5] - 1) + ts::kRecordLink);
    r[1] = f.ld32(r[13] + tx::kHeaderRecord);
    f.st32(r[6], f.ld32(r[1] + tx::kRecordKey));
    r[4] = f.ld32(r[6]);
    r[5] = f.ld32(r[12]);
    f.call(0x8c024668, fn_8c024668, 0x8c011a18);
searched:
    if (s32(r[0]) >= 0) {
        r[1] = f.ld32(tx::kHeaderPoolBase) + tx::kHeaderSize * r[0];
        f.st32(r[14] + ts::kRecordLink, r[1]);
        r[2] = f.ld32(r[1] + tx::kHeaderRecord);
        f.st32(r[2] + tx::kRecordRefs, f.ld32(r[2] + tx::kRecordRefs) + 1);
        f.st32(r[1] + tx::kHeaderRefs, f.ld32(r[1] + tx::kHeaderRefs) + 1);
        r[0] = 1;
        goto done;
    }
    r[4] = r[15];
    r[5] = 0;
    f.call(0x8c024600, fn_8c024600, 0x8c011a52);
free_found:
    if (s32(r[0]) < 0) {
        r[0] = u32(-1);
        goto done;
    }
    r[4] = f.ld32(r[15]);
    f.st32(r[14] + ts::kRecordLink, r[4]);
    f.st32(r[4] + tx::kHeaderPalette, f.ld32(r[12]));
    r[1] = f.ld32(r[13] + tx::kHeaderRecord);
    f.st32(r[4] + tx::kHeaderRecord, r[1]);
    f.st32(r[4] + tx::kHeaderRefs, 1);
    f.st32(r[1] + tx::kRecordRefs, f.ld32(r[1] + tx::kRecordRefs) + 1);
    f.st32(r[4] + tx::kHeaderUserWord, f.ld32(r[13] + tx::kHeaderUserWord));
    f.call(0x8c0243b6, fn_8c0243b6, 0x8c011a8c);
composed:
    r[0] = 1;
done:
    r[15] += 4;
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c0119c0, fn_8c0119c0, 0x8c011acc),
};

}  // namespace orvex::gen
