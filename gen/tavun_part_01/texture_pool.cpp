// The texture header and record pools. Searches run from index 0 upward, reading the pool base
// and count afresh on every step; the first match wins.
#include "gen/tavun_part_01/texture_pool.h"

#include "gen/records/gfx_texture_desc.h"
#include "gen/records/texture.h"
#include "gen/tavun_part_01/texture_objects.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace texture;

namespace {

u32 header_at(Fn& f, u32 i) { return f.ld32(kHeaderPoolBase) + kHeaderSize * i; }
u32 record_at(Fn& f, u32 i) { return f.ld32(kRecordPoolBase) + kRecordSize * i; }
bool below(Fn& f, u32 i, u32 count_global) { return s32(i) < s32(f.ld32(count_global)); }

// A free header: palette -1, then the other words 0 in order (`refs` too when `with_refs`).
void clear_header(Fn& f, u32 h, bool with_refs) {
    f.st32(h + kHeaderPalette, 0xffffffff);
    f.st32(h + kHeaderSizeBits, 0);
    f.st32(h + kHeaderTcw, 0);
    f.st32(h + kHeaderRecord, 0);
    if (with_refs) f.st32(h + kHeaderRefs, 0);
    f.st32(h + kHeaderUserWord, 0);
}
// A free record: key -1, then the descriptor's eight words 0 (`refs` keeps its value).
void clear_record(Fn& f, u32 rec) {
    f.st32(rec + kRecordKey, 0xffffffff);
    for (u32 off = kRecordDescriptor; off < kRecordRefs; off += 4) f.st32(rec + off, 0);
}
}  // namespace

// Release of everything: r14 = record index, then header index.
TAVUN_FUNCTION(fn_8c0242c4) {
    Fn f(ctx, mem, resume_pc, 0x8c0242c4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0242c4: goto entry;
    case 0x8c0242d0: goto record;
    case 0x8c0242ec: goto released;
    case 0x8c024300: goto header;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = 0;
record:
    if (below(f, r[14], kRecordPoolCount)) {
        r[4] = record_at(f, r[14]);
        if (f.ld32(r[4] + kRecordKey) != 0xffffffff) {
            r[4] += kRecordDescriptor;
            f.call(0x8c029e20, fn_8c029e20, 0x8c0242ec);
        }
    released:
        clear_record(f, record_at(f, r[14]));
        r[14] += 1;
        f.loop_head(0x8c0242d0);
        goto record;
    }
    r[14] = 0;
header:
    if (below(f, r[14], kHeaderPoolCount)) {
        clear_header(f, header_at(f, r[14]), true);
        r[14] += 1;
        f.loop_head(0x8c024300);
        goto header;
    }
    f.st32(kRecordsInUse, 0);
    f.st32(f.ld32(kCurrentRenderContext) + 28, 0xffffffff);
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Header pool initialisation: r2 walks the headers, r3 counts them; r0 = -1.
TAVUN_FUNCTION(fn_8c02456c) {
    Fn f(ctx, mem, resume_pc, 0x8c02456c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02456c: goto entry;
    case 0x8c02457a: goto header;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(kHeaderPoolBase, r[4]);
    f.st32(kHeaderPoolCount, r[5]);
    r[0] = 0xffffffff;
    if (s32(r[5]) <= 0) return f.rts();
    r[2] = r[4];
    r[3] = r[5];
header:
    f.st32(r[2] + kHeaderSizeBits, 0);
    f.st32(r[2] + kHeaderTcw, 0);
    f.st32(r[2] + kHeaderPalette, r[0]);
    f.st32(r[2] + kHeaderRecord, 0);
    f.st32(r[2] + kHeaderRefs, 0);
    f.st32(r[2] + kHeaderUserWord, 0);
    r[2] += kHeaderSize;
    r[3] -= 1;
    if (r[3] != 0) {
        f.loop_head(0x8c02457a);
        goto header;
    }
    return f.rts();
}

// Record pool initialisation: r2 walks the records, r3 counts them; r0 = -1.
TAVUN_FUNCTION(fn_8c024596) {
    Fn f(ctx, mem, resume_pc, 0x8c024596);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c024596: goto entry;
    case 0x8c0245a4: goto record;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(kRecordPoolBase, r[4]);
    f.st32(kRecordPoolCount, r[5]);
    r[0] = 0xffffffff;
    if (s32(r[5]) <= 0) return f.rts();
    r[2] = r[4];
    r[3] = r[5];
record:
    f.st32(r[2] + kRecordKey, r[0]);
    for (u32 off = kRecordDescriptor; off <= kRecordRefs; off += 4) f.st32(r[2] + off, 0);
    r[2] += kRecordSize;
    r[3] -= 1;
    if (r[3] != 0) {
        f.loop_head(0x8c0245a4);
        goto record;
    }
    return f.rts();
}

// Look-up by key: r0 walks the headers.
TAVUN_FUNCTION(fn_8c0245c8) {
    Fn f(ctx, mem, resume_pc, 0x8c0245c8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0245c8: goto entry;
    case 0x8c0245ce: goto header;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0;
header:
    if (!below(f, r[0], kHeaderPoolCount)) {
        r[0] = 0xffffffff;
        return f.rts();
    }
    r[1] = f.ld32(header_at(f, r[0]) + kHeaderRecord);
    if (r[1] != 0 && f.ld32(r[1] + kRecordKey) == r[4]) return f.rts();
    r[0] += 1;
    f.loop_head(0x8c0245ce);
    goto header;
}

// Free-slot search: nothing is claimed. r6 = the header index found.
TAVUN_FUNCTION(fn_8c024600) {
    Fn f(ctx, mem, resume_pc, 0x8c024600);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c024600: goto entry;
    case 0x8c024608: goto header;
    case 0x8c024638: goto record;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[4], 0);
    r[6] = 0;
header:
    if (!below(f, r[6], kHeaderPoolCount)) goto none;
    r[1] = header_at(f, r[6]);
    if (f.ld32(r[1] + kHeaderRecord) != 0) {
        r[6] += 1;
        f.loop_head(0x8c024608);
        goto header;
    }
    f.st32(r[4], r[1]);
    if (r[5] == 0) {
        r[0] = r[6];
        return f.rts();
    }
    f.st32(r[5], 0);
    r[7] = 0;
record:
    if (!below(f, r[7], kRecordPoolCount)) goto none;
    r[1] = record_at(f, r[7]);
    if (f.ld32(r[1] + kRecordKey) != 0xffffffff) {
        r[7] += 1;
        f.loop_head(0x8c024638);
        goto record;
    }
    f.st32(r[5], r[1]);
    r[0] = r[6];
    return f.rts();
none:
    f.st32(kStatusError, kErrNoFreeSlot);
    r[0] = 0xffffffff;
    return f.rts();
}

// Look-up by key and palette, tested in the order palette, record, key.
TAVUN_FUNCTION(fn_8c024668) {
    Fn f(ctx, mem, resume_pc, 0x8c024668);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c024668: goto entry;
    case 0x8c02466e: goto header;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0;
header:
    if (!below(f, r[0], kHeaderPoolCount)) {
        r[0] = 0xffffffff;
        return f.rts();
    }
    r[2] = header_at(f, r[0]);
    if (f.ld32(r[2] + kHeaderPalette) == r[5]) {
        r[1] = f.ld32(r[2] + kHeaderRecord);
        if (r[1] != 0 && f.ld32(r[1] + kRecordKey) == r[4]) return f.rts();
    }
    r[0] += 1;
    f.loop_head(0x8c02466e);
    goto header;
}

// Release of one header: its record first when the record's count has run out, then the
// header when its own count has.
TAVUN_FUNCTION(fn_8c02469a) {
    Fn f(ctx, mem, resume_pc, 0x8c02469a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02469a: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(r[4] + kHeaderRecord);
    if (s32(f.ld32(r[1] + kRecordRefs)) <= 0) {
        clear_record(f, r[1]);
        f.st32(kRecordsInUse, f.ld32(kRecordsInUse) - 1);
    }
    if (s32(f.ld32(r[4] + kHeaderRefs)) <= 0) clear_header(f, r[4], false);
    return f.rts();
}

// Used extent: the header count, lowered past the free headers at the end.
TAVUN_FUNCTION(fn_8c0246d4) {
    Fn f(ctx, mem, resume_pc, 0x8c0246d4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0246d4: goto entry;
    case 0x8c0246de: goto scan;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(kHeaderExtent, f.ld32(kHeaderPoolCount));
scan:
    r[0] = f.ld32(kHeaderExtent);
    if (s32(r[0]) > 0 && f.ld32(header_at(f, r[0] - 1) + kHeaderRecord) == 0) {
        f.st32(kHeaderExtent, r[0] - 1);
        f.loop_head(0x8c0246de);
        goto scan;
    }
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c0242c4, fn_8c0242c4, 0x8c024360),
    TAVUN_ROW(0x8c02456c, fn_8c02456c, 0x8c024596),
    TAVUN_ROW(0x8c024596, fn_8c024596, 0x8c0245c8),
    TAVUN_ROW(0x8c0245c8, fn_8c0245c8, 0x8c024600),
    TAVUN_ROW(0x8c024600, fn_8c024600, 0x8c024668),
    TAVUN_ROW(0x8c024668, fn_8c024668, 0x8c02469a),
    TAVUN_ROW(0x8c02469a, fn_8c02469a, 0x8c0246d4),
    TAVUN_ROW(0x8c0246d4, fn_8c0246d4, 0x8c024728),
};

}  // namespace orvex::gen
