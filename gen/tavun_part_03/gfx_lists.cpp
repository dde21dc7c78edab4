// Render-context list layout, region array and TA list continuation. A context renders in up
// to eight list sets; each has its TA_ALLOC_CTRL word (five 2-bit block-size codes and library
// flags) and its object-list area, and the region array holds one 24-byte entry per tile and
// list set.
#include "gen/tavun_part_03/gfx_lists.h"

#include "gen/records/gfx_context.h"
#include "gen/tavun_part_03/gfx_core.h"
#include "gen/tavun_part_03/gfx_ctx_fields.h"
#include "gen/tavun_part_04/texture_memory_copies.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace gfx_context;

namespace {
constexpr u32 kRefused = 0xeeee;
constexpr u32 kVram32 = 0xa5000000;
constexpr u32 kEmptyList = 0x80000000;
constexpr u32 kTaAllocCtrl = 0x140, kTaOlBase = 0x124, kTaListCont = 0x160, kTaListInit = 0x144;

u32 pass_word(Fn& f, u32 context, u32 k, u32 word) { return f.ld32(context + kPasses + kPassSize * k + word); }
// Words of one tile's object pointer block per list set: the sum of the five codes' sizes.
u32 set_words(Fn& f, u32 alloc) {
    u32 s = 0;
    for (u32 j = 0; j < 5; ++j) s += f.ld32(kBlockSizes + 4 * ((alloc >> (4 * j)) & 3));
    return s;
}
}  // namespace

// Layout: r8 = context, r9 = list set, r10 = object-list bytes so far, r11 = tiles.
TAVUN_FUNCTION(fn_8c041460) {
    Fn f(ctx, mem, resume_pc, 0x8c041460);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c041460: goto entry;
    case 0x8c041474: goto checked;
    case 0x8c04149a: goto sizes;
    case 0x8c041540: goto bases;
    case 0x8c041586: goto built;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 8; n <= 11; ++n) f.push(r[n]);
    f.push(ctx.pr);
    r[8] = r[4];
    f.call(kValid, gfx_ctx_valid, 0x8c041474);
checked:
    r[1] = f.ld32(r[8] + kPassCount);
    if (r[0] == 0 || r[1] == 0 || r[1] > kMaxPasses) goto refused;
    r[11] = f.ld32(r[8] + kTilesAcross) * f.ld32(r[8] + kTilesDown);
    r[9] = 0;
    r[10] = 0;
sizes:
    r[10] += r[11] * 4 * set_words(f, pass_word(f, r[8], r[9], 0));
    r[9] += 1;
    if (r[9] < f.ld32(r[8] + kPassCount)) {
        f.loop_head(0x8c04149a);
        goto sizes;
    }
    r[1] = f.ld32(r[8] + kPassCount) * r[11] * kRegionEntrySize;  // R
    if (r[1] + r[10] > f.ld32(r[8] + kAreaSize)) goto refused;
    f.st32(r[8] + kOlBase, ((f.ld32(r[8] + kRegionArray) - r[10]) & ~127u) - 256);
    f.st32(r[8] + kNextOpbInit, f.ld32(r[8] + kOlBase));
    f.st32(r[8] + kOlLimit,
           (f.ld32(r[8] + kAreaBase) + 3 * ((f.ld32(r[8] + kAreaSize) - r[10] - r[1]) >> 2)) & ~31u);
    f.st32(r[8] + kIspLimit, f.ld32(r[8] + kOlLimit) - 256);
    r[2] = f.ld32(r[8] + kRegs);
    f.st32(r[2] + kRegsBackground, (f.ld32(r[2] + kRegsBackground) & 0xff000000) |
                                       ((f.ld32(r[8] + kBackgroundAddr) - f.ld32(r[8] + kParamBase)) << 1));
    r[9] = 0;
    r[10] = f.ld32(r[8] + kOlBase);
bases:
    f.st32(r[8] + kPasses + kPassSize * r[9] + 4, r[10]);
    r[10] += r[11] * 4 * set_words(f, pass_word(f, r[8], r[9], 0));
    r[9] += 1;
    if (r[9] < f.ld32(r[8] + kPassCount)) {
        f.loop_head(0x8c041540);
        goto bases;
    }
    r[4] = r[8];
    f.call(0x8c04108a, fn_8c04108a, 0x8c041586);
built:
    r[0] = 0;
    goto done;
refused:
    r[0] = kRefused;
done:
    ctx.pr = f.pop();
    for (int n = 11; n >= 8; --n) r[n] = f.pop();
    return f.rts();
}

// TA list continuation: the next list set's TA_ALLOC_CTRL and TA_OL_BASE, TA_LIST_CONT, and
// one read of TA_LIST_INIT, whose value is the result. r8 = context, r9 and r10 = the pair.
TAVUN_FUNCTION(gfx_ta_ctx_list_cont) {
    Fn f(ctx, mem, resume_pc, 0x8c040e20);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c040e20: goto entry;
    case 0x8c040e34: goto checked;
    case 0x8c040e5c: goto alloc_written;
    case 0x8c040e68: goto base_written;
    case 0x8c040e74: goto continued;
    case 0x8c040e7c: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 8; n <= 10; ++n) f.push(r[n]);
    f.push(ctx.pr);
    r[8] = r[4];
    f.call(kValid, gfx_ctx_valid, 0x8c040e34);
checked:
    if (r[0] == 0) {
        r[0] = kRefused;
        goto done;
    }
    r[1] = f.ld32(r[8] + kCurrentPass) + 1;
    f.st32(r[8] + kCurrentPass, r[1]);
    r[9] = pass_word(f, r[8], r[1], 0);
    r[10] = pass_word(f, r[8], r[1], 4);
    r[4] = kTaAllocCtrl;
    r[5] = r[9];
    f.call(0x8c040700, gfx_pvr_write_reg, 0x8c040e5c);
alloc_written:
    r[4] = kTaOlBase;
    r[5] = r[10];
    f.call(0x8c040700, gfx_pvr_write_reg, 0x8c040e68);
base_written:
    r[4] = kTaListCont;
    r[5] = 0x80000000;
    f.call(0x8c040700, gfx_pvr_write_reg, 0x8c040e74);
continued:
    r[4] = kTaListInit;
    f.call(0x8c04070a, gfx_pvr_read_reg, 0x8c040e7c);
done:
    ctx.pr = f.pop();
    for (int n = 10; n >= 8; --n) r[n] = f.pop();
    return f.rts();
}

// SCALER_CTL bit 16 of the context's register record set for r5 != 0, cleared for 0.
TAVUN_FUNCTION(fn_8c041680) {
    Fn f(ctx, mem, resume_pc, 0x8c041680);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c041680: goto entry;
    case 0x8c041692: goto checked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(r[9]);
    f.push(ctx.pr);
    r[8] = r[4];
    r[9] = r[5];
    f.call(kValid, gfx_ctx_valid, 0x8c041692);
checked:
    if (r[0] == 0) {
        r[0] = kRefused;
    } else {
        r[1] = f.ld32(r[8] + kRegs) + kRegsScaler;
        f.st32(r[1], r[9] != 0 ? f.ld32(r[1]) | 0x10000 : f.ld32(r[1]) & ~0x10000u);
        r[0] = 0;
    }
    ctx.pr = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Empty region entry: tile (0, 0) with bit 28, five empty lists.
TAVUN_FUNCTION(fn_8c041060) {
    Fn f(ctx, mem, resume_pc, 0x8c041060);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c041060: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(kVram32 + r[4], 0x10000000);
    f.st32(kVram32 + r[4] + 4, kEmptyList);
    f.st32(kVram32 + r[4] + 8, kEmptyList);
    f.st32(kVram32 + r[4] + 12, kEmptyList);
    f.st32(kVram32 + r[4] + 16, kEmptyList);
    f.st32(kVram32 + r[4] + 20, kEmptyList);
    r[0] = kRegionEntrySize;
    return f.rts();
}

namespace {
// The builder's frame: the tile record, one tile's entries, the list descriptions (block
// bytes, empty mark, start) of each set and list, and each set's control bits.
constexpr u32 kFrameEntries = 28;
constexpr u32 kFrameLists = kFrameEntries + kMaxPasses * kRegionEntrySize;
constexpr u32 kFrameControl = kFrameLists + kMaxPasses * 5 * 12;
constexpr u32 kFrameSize = kFrameControl + 4 * kMaxPasses;
u32 list_desc(u32 frame, u32 k, u32 j) { return frame + kFrameLists + 12 * (5 * k + j); }
u32 entry_word(u32 frame, u32 k, u32 w) { return frame + kFrameEntries + kRegionEntrySize * k + 4 * w; }
}  // namespace

// Region array builder: r8 = context, r9 = tiles, r10 = list sets, r11 = write position,
// r12 = tile number, r13 = list set, r14 = list; r1 = the tile's control bits, r2 = its index.
TAVUN_FUNCTION(fn_8c04108a) {
    Fn f(ctx, mem, resume_pc, 0x8c04108a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04108a: goto entry;
    case 0x8c0410b6: goto describe;
    case 0x8c041120: goto opened;
    case 0x8c041130: goto tile;
    case 0x8c041160: goto placed;
    case 0x8c041180: goto set_entry;
    case 0x8c041190: goto list_word;
    case 0x8c041240: goto written;
    case 0x8c041280: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 8; n <= 14; ++n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= kFrameSize;
    r[8] = r[4];
    r[9] = f.ld32(r[8] + kTilesAcross) * f.ld32(r[8] + kTilesDown);
    r[10] = f.ld32(r[8] + kPassCount);
    r[13] = 0;
    r[14] = 0;
describe:
    {
        const u32 alloc = pass_word(f, r[8], r[13], 0);
        const u32 code = (alloc >> (4 * r[14])) & 3;
        const u32 d = list_desc(r[15], r[13], r[14]);
        f.st32(d, f.ld32(kBlockSizes + 4 * code) * 4);
        f.st32(d + 4, code == 0 ? kEmptyList : 0);
        f.st32(d + 8, r[14] == 0 ? pass_word(f, r[8], r[13], 4) : f.ld32(d - 12 + 8) + r[9] * f.ld32(d - 12));
        f.st32(r[15] + kFrameControl + 4 * r[13], alloc & 0x7f000000);
    }
    r[14] += 1;
    if (r[14] == 5) {
        r[14] = 0;
        r[13] += 1;
    }
    if (r[13] < r[10]) {
        f.loop_head(0x8c0410b6);
        goto describe;
    }
    r[11] = f.ld32(r[8] + kRegionArray);
    if ((f.ld32(kRegionFlags) & 0x80) != 0) {
        r[4] = r[11];
        f.call(0x8c041060, fn_8c041060, 0x8c041120);
    opened:
        r[11] += r[0];
    }
    r[12] = 0;
tile:
    f.st32(r[15] + kTileNumber, r[12]);
    f.st32(r[15] + kTileAcross, f.ld32(r[8] + kTilesAcross));
    f.st32(r[15] + kTileDown, f.ld32(r[8] + kTilesDown));
    f.st32(r[15] + kTileEmpty, 0);
    f.st32(r[15] + kTileLast, 0);
    if (r[12] == r[9] - 1) f.st32(r[15] + kTileLast, f.ld32(r[15] + kTileLast) | 1);
    r[4] = r[15];
    f.call_reg(f.ld32(r[8] + kTileRoutine), 0x8c041160);
placed:
    r[3] = f.ld32(r[15] + kTileX);
    r[1] = f.ld32(r[15] + kTileY);
    r[2] = f.ld32(r[15] + kTileAcross) * r[1] + r[3];
    r[1] = ((r[3] & 63) << 2) | ((r[1] & 63) << 8);
    r[13] = 0;
set_entry:
    f.st32(entry_word(r[15], r[13], 0), r[1] | f.ld32(r[15] + kFrameControl + 4 * r[13]));
    r[14] = 0;
list_word:
    {
        const u32 d = list_desc(r[15], r[13], r[14]);
        const u32 mark = f.ld32(r[15] + kTileEmpty) == 1 ? kEmptyList : f.ld32(d + 4);
        f.st32(entry_word(r[15], r[13], 1 + r[14]), mark | (f.ld32(d + 8) + r[2] * f.ld32(d)));
    }
    r[14] += 1;
    if (r[14] < 5) {
        f.loop_head(0x8c041190);
        goto list_word;
    }
    {
        const u32 alloc = pass_word(f, r[8], r[13], 0);
        const auto copy = [&](u32 to, u32 from, u32 k) {
            f.st32(entry_word(r[15], r[13], to), f.ld32(entry_word(r[15], k, from)));
        };
        if (alloc & 0x40) copy(2, 4, r[13]);
        if (alloc & 0x4000) copy(4, 2, r[13]);
        if (alloc & 0x40000) copy(5, 3, r[13]);
        if (r[13] > 0 && (alloc & 0x80)) copy(2, 2, r[13] - 1);
        if (r[13] > 0 && (alloc & 0x8000)) copy(4, 4, r[13] - 1);
    }
    r[13] += 1;
    if (r[13] < r[10]) {
        f.loop_head(0x8c041180);
        goto set_entry;
    }
    if ((f.ld32(r[15] + kTileLast) & 1) != 0) goto last;
    r[4] = r[11] + kRegionEntrySize * r[10] * r[12];
    r[5] = r[15] + kFrameEntries;
    r[6] = kRegionEntrySize * r[10];
    f.call(kVramWrite, fn_8c053060, 0x8c041240);
written:
    r[12] += 1;
    if (r[12] < r[9]) {
        f.loop_head(0x8c041130);
        goto tile;
    }
last:
    r[1] = entry_word(r[15], r[10] - 1, 0);
    f.st32(r[1], f.ld32(r[1]) | 0x80000000);
    r[4] = r[11] + kRegionEntrySize * r[10] * f.ld32(r[15] + kTileNumber);
    r[5] = r[15] + kFrameEntries;
    r[6] = kRegionEntrySize * r[10];
    f.call(kVramWrite, fn_8c053060, 0x8c041280);
done:
    r[15] += kFrameSize;
    ctx.pr = f.pop();
    for (int n = 14; n >= 8; --n) r[n] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_03) = {
    TAVUN_ROW(0x8c041460, fn_8c041460, 0x8c041620),
    TAVUN_ROW(0x8c040e20, gfx_ta_ctx_list_cont, 0x8c040ec0),
    TAVUN_ROW(0x8c041680, fn_8c041680, 0x8c041700),
    TAVUN_ROW(0x8c041060, fn_8c041060, 0x8c04108a),
    TAVUN_ROW(0x8c04108a, fn_8c04108a, 0x8c041460),
};

}  // namespace orvex::gen
