// Palettes. 32-bit entries move through the word copy in one call; 16-bit entries are widened
// or narrowed one by one. A count of 0 or less moves nothing, and a palette file whose chunk
// holds no entry bytes copies none.
#include "gen/tavun_part_00/palettes.h"

#include "gen/records/palette.h"
#include "gen/records/render_context.h"
#include "gen/records/texture.h"
#include "gen/records/texture_set.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_01/fill_copy.h"
#include "gen/tavun_part_01/texture_pool.h"
#include "gen/units.h"

namespace orvex::gen {

namespace pl = palette;
namespace rc = render_context;
namespace ts = texture_set;
namespace tx = texture;

namespace {
constexpr u32 kPaletteRegister = 0x8c026b00;  // graphics library: r4 = register code

u32 with_selector(u32 tcw, u32 selector) {
    return (tcw & pl::kSelectorClear) | (selector << pl::kSelectorShift);
}

// Entries r4 on, r5 of them, between palette RAM and the memory at r6: 32-bit entries through
// the word copy, 16-bit ones one by one (r4 walks the entries, r7 is one past the last, r6
// walks the memory).
template <u32 Self, bool Upload>
void move_entries(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x24: goto done;
    case Self + 0x38: goto entry16;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if (s32(r[5]) <= 0) goto done;
    if (f.ld32(pl::kEntryWidth) != 16) {
        r[3] = r[5];
        r[1] = pl::kRam + 4 * r[4];
        r[4] = Upload ? r[1] : r[6];
        r[5] = Upload ? r[6] : r[1];
        r[6] = r[3];
        f.call(0x8c022b14, fn_8c022b14, Self + 0x24);
        goto done;
    }
    r[7] = r[4] + r[5];
entry16:
    if (Upload) f.st32(pl::kRam + 4 * r[4], f.ld16(r[6]) & 0xffff);
    else f.st16(r[6], f.ld32(pl::kRam + 4 * r[4]) & 0xffff);
    r[6] += 2;
    r[4] += 1;
    if (s32(r[4]) < s32(r[7])) {
        f.loop_head(Self + 0x38);
        goto entry16;
    }
done:
    ctx.pr = f.pop();
    return f.rts();
}
}  // namespace

TAVUN_FUNCTION(fn_8c012530) {
    Fn f(ctx, mem, resume_pc, 0x8c012530);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c012530: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(pl::kFormat, r[4]);
    r[1] = r[4];
    r[4] = r[1] == 1 ? 1 : r[1] == 2 ? 2 : r[1] == pl::kFormatArgb8888 ? 3 : 0;
    f.st32(pl::kEntryWidth, r[1] == pl::kFormatArgb8888 ? 32 : 16);
    f.jump_reg(0x8c012598, kPaletteRegister);
}

TAVUN_FUNCTION(fn_8c0125a2) { move_entries<0x8c0125a2, true>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c012602) { move_entries<0x8c012602, false>(ctx, mem, resume_pc); }

// r14 the file, r13 the record.
TAVUN_FUNCTION(fn_8c012662) {
    Fn f(ctx, mem, resume_pc, 0x8c012662);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c012662: goto entry;
    case 0x8c012672: goto reset;
    case 0x8c012684: goto selected;
    case 0x8c012696: goto copied;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    f.call(0x8c013144, fn_8c013144, 0x8c012672);
reset:
    if (f.ld32(r[14]) != pl::kFileChunkId) {
        r[0] = u32(-1);
        goto done;
    }
    r[4] = f.ld16(r[14] + pl::kFileSelector) & 0xffff;
    f.call(0x8c012460, fn_8c012460, 0x8c012684);
selected:
    r[6] = f.ld32(r[14] + pl::kFileLength) - 8;
    if (s32(r[6]) <= 0) goto copied;
    r[4] = f.ld32(r[13] + pl::kRecordBuffer);
    r[5] = r[14] + pl::kFileEntries;
    f.call(0x8c022b34, fn_8c022b34, 0x8c012696);
copied:
    f.st16(r[13] + pl::kRecordSelector, f.ld16(r[14] + pl::kFileSelector));
    f.st16(r[13] + pl::kRecordWord12, f.ld16(r[14] + pl::kFileWord12));
    f.st16(r[13] + pl::kRecordCount, f.ld16(r[14] + pl::kFileCount));
    f.st16(r[13] + pl::kRecordFormat, f.ld8(r[14] + pl::kFileFormat) & 0xff);
    r[0] = 1;
done:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c012460) {
    Fn f(ctx, mem, resume_pc, 0x8c012460);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c012460: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(rc::kCurrent);
    f.st32(r[1] + rc::kTcw, with_selector(f.ld32(r[1] + rc::kTcw), r[4] & 0x3f));
    return f.rts();
}

// Only data formats 5 to 8 take a selector here.
TAVUN_FUNCTION(fn_8c01247a) {
    Fn f(ctx, mem, resume_pc, 0x8c01247a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01247a: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld8(f.ld32(r[4] + tx::kHeaderRecord) + tx::kRecordDescriptor + 3) & 0xff;
    if (r[1] == 5 || r[1] == 6) r[2] = 0x3f;
    else if (r[1] == 7 || r[1] == 8) r[2] = 0x30;
    else return f.rts();
    f.st32(r[4] + tx::kHeaderTcw, with_selector(f.ld32(r[4] + tx::kHeaderTcw), r[5] & r[2]));
    f.st32(r[4] + tx::kHeaderPalette, r[5]);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0124c2) {
    Fn f(ctx, mem, resume_pc, 0x8c0124c2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0124c2: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(f.ld32(rc::kCurrent) + rc::kResource);
    r[4] = f.ld32(f.ld32(r[1] + ts::kTable) + ts::kRecordSize * r[4] + ts::kRecordLink);
    return f.jump(0x8c01247a, fn_8c01247a);
}

// r14 the source id, r13 the key.
TAVUN_FUNCTION(fn_8c0124e0) {
    Fn f(ctx, mem, resume_pc, 0x8c0124e0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0124e0: goto entry;
    case 0x8c0124f2: goto reset;
    case 0x8c0124fa: goto found;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    f.call(0x8c013144, fn_8c013144, 0x8c0124f2);
reset:
    r[4] = r[14];
    f.call(0x8c0245c8, fn_8c0245c8, 0x8c0124fa);
found:
    if (s32(r[0]) < 0) {
        f.st32(tx::kStatusKey, r[14]);
        f.st32(tx::kStatusError, tx::kErrNoHeader);
        r[0] = u32(-1);
        ctx.pr = f.pop();
        r[13] = f.pop();
        r[14] = f.pop();
        return f.rts();
    }
    r[4] = f.ld32(tx::kHeaderPoolBase) + tx::kHeaderSize * r[0];
    r[5] = r[13];
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.jump(0x8c01247a, fn_8c01247a);
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c012460, fn_8c012460, 0x8c01247a),
    TAVUN_ROW(0x8c01247a, fn_8c01247a, 0x8c0124c2),
    TAVUN_ROW(0x8c0124c2, fn_8c0124c2, 0x8c0124e0),
    TAVUN_ROW(0x8c0124e0, fn_8c0124e0, 0x8c012528),
    TAVUN_ROW(0x8c012530, fn_8c012530, 0x8c01259c),
    TAVUN_ROW(0x8c0125a2, fn_8c0125a2, 0x8c012602),
    TAVUN_ROW(0x8c012602, fn_8c012602, 0x8c012662),
    TAVUN_ROW(0x8c012662, fn_8c012662, 0x8c0126bc),
};

}  // namespace orvex::gen
