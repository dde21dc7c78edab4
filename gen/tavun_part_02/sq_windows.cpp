// Store-queue windows, mapped and released through the cache and MMU module's UTLB helpers.
#include "gen/tavun_part_02/sq_windows.h"

#include "gen/records/kernel.h"
#include "gen/tavun_part_04/cache_control.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace kernel;

namespace {
constexpr u32 kUtlbMap = 0x8c04f508;
constexpr u32 kUtlbRelease = 0x8c04f59a;
}  // namespace

// r14 = physical page, r13 = virtual page, r12 = where the entry number goes, r11 = the end of
// the pass's physical range.
TAVUN_FUNCTION(fn_8c039cd4) {
    Fn f(ctx, mem, resume_pc, 0x8c039cd4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c039cd4: goto entry;
    case 0x8c039d00: goto ram_page;
    case 0x8c039d10: goto ram_mapped;
    case 0x8c039d24: goto ta_page;
    case 0x8c039d34: goto ta_mapped;
    case 0x8c039d48: goto high_mapped;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 8; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 4;
    if ((f.ld32(kMmucr) & 1) == 0) goto done;
    r[14] = 0x0c000000;
    r[13] = 0xe0000000;
    r[12] = kSqEntriesRam;
    r[11] = 0x0d000000;
ram_page:
    r[4] = r[14];
    r[5] = r[13];
    r[6] = 4;
    f.call(kUtlbMap, fn_8c04f508, 0x8c039d10);
ram_mapped:
    f.st32(r[12], r[0]);
    r[12] += 4;
    r[14] += 0x100000;
    r[13] += 0x100000;
    if (r[14] < r[11]) {
        f.loop_head(0x8c039d00);
        goto ram_page;
    }
    r[14] = 0x10000000;
    r[13] = 0xe1000000;
    r[12] = kSqEntriesTa;
    r[11] = 0x10800000;
ta_page:
    r[4] = r[14];
    r[5] = r[13];
    r[6] = 4;
    f.call(kUtlbMap, fn_8c04f508, 0x8c039d34);
ta_mapped:
    f.st32(r[12], r[0]);
    r[12] += 4;
    r[14] += 0x100000;
    r[13] += 0x100000;
    if (r[14] < r[11]) {
        f.loop_head(0x8c039d24);
        goto ta_page;
    }
    r[4] = 0x10800000;
    r[5] = 0xe1800000;
    r[6] = 4;
    f.call(kUtlbMap, fn_8c04f508, 0x8c039d48);
high_mapped:
    f.st32(kSqEntryTaHigh, r[0]);
done:
    r[15] += 4;
    ctx.pr = f.pop();
    for (int n = 8; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// r14 walks the 25 entry words, r13 is their end.
TAVUN_FUNCTION(fn_8c039d82) {
    Fn f(ctx, mem, resume_pc, 0x8c039d82);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c039d82: goto entry;
    case 0x8c039d94: goto next_entry;
    case 0x8c039d9c: goto released;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = kSqEntriesRam;
    r[13] = kSqEntryTaHigh + 4;
next_entry:
    r[4] = f.ld32(r[14]);
    f.call(kUtlbRelease, fn_8c04f59a, 0x8c039d9c);
released:
    r[14] += 4;
    if (r[14] < r[13]) {
        f.loop_head(0x8c039d94);
        goto next_entry;
    }
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Leaf: r2 holds the region bits compared, r5 the low 24 bits.
TAVUN_FUNCTION(fn_8c039dc8) {
    Fn f(ctx, mem, resume_pc, 0x8c039dc8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c039dc8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[5] = r[4] & 0x00ffffff;
    r[2] = r[4] & 0x1f000000;
    r[4] = r[5] | (r[2] >= 0x0d000000 ? 0xe1000000u : 0xe0000000u);
    r[0] = r[4];
    return f.rts();
}

// Leaf: r2 holds the bound compared, r5 the low 24 bits.
TAVUN_FUNCTION(gfx_dma_src_translate) {
    Fn f(ctx, mem, resume_pc, 0x8c039dea);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c039dea: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[5] = r[4] & 0x00ffffff;
    r[2] = 0xe0ffffff;
    r[4] = r[5] | (r[4] > r[2] ? 0x10000000u : 0x8c000000u);
    r[0] = r[4];
    return f.rts();
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c039cd4, fn_8c039cd4, 0x8c039d82),
    TAVUN_ROW(0x8c039d82, fn_8c039d82, 0x8c039dc8),
    TAVUN_ROW(0x8c039dc8, fn_8c039dc8, 0x8c039dea),
    TAVUN_ROW(0x8c039dea, gfx_dma_src_translate, 0x8c039e40),
};

}  // namespace orvex::gen
