// Texture resolve and bind. A resolve shares a loaded texture's header, makes a palette variant
// of it or creates a new texture, then links the header to the set entry. The source id -1 is
// the free mark of source records and is refused before anything is looked up.
#include "gen/tavun_part_00/texture_resolve.h"

#include "gen/records/render_context.h"
#include "gen/records/texture.h"
#include "gen/records/texture_set.h"
#include "gen/tavun_part_01/texture_pool.h"
#include "gen/tavun_part_01/texture_upload.h"
#include "gen/tavun_part_01/texture_words.h"
#include "gen/units.h"

namespace orvex::gen {

namespace rc = render_context;
namespace ts = texture_set;
namespace tx = texture;

namespace {
constexpr u32 kFreeSourceId = 0xffffffff;

u32 header_at(Fn& f, u32 index) { return f.ld32(tx::kHeaderPoolBase) + tx::kHeaderSize * index; }
// One more reference on a header and on its source record.
void add_reference(Fn& f, u32 header) {
    f.st32(header + tx::kHeaderRefs, f.ld32(header + tx::kHeaderRefs) + 1);
    const u32 source = f.ld32(header + tx::kHeaderRecord);
    f.st32(source + tx::kRecordRefs, f.ld32(source + tx::kRecordRefs) + 1);
}
// The material's TSP size bits and texture control word.
void bind(Fn& f, u32 size_bits, u32 tcw) {
    const u32 m = f.ld32(rc::kCurrent);
    f.st32(m + rc::kTsp, (f.ld32(m + rc::kTsp) & 0xffffffc0) | (size_bits & 0x3f));
    f.st32(m + rc::kTcw, tcw);
}
}  // namespace

// r14 set, r13 entry, r12 source id, r11 key, r10 the header-index word; the texture info
// stays on the stack (r15 + 20 after the pushes).
TAVUN_FUNCTION(fn_8c012fa2) {
    Fn f(ctx, mem, resume_pc, 0x8c012fa2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c012fa2: goto entry;
    case 0x8c012fc4: goto found;
    case 0x8c012fd8: goto created;
    case 0x8c012fec: goto linked_new;
    case 0x8c012ffa: goto linked_shared;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(r[10]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[11] = r[7];
    r[10] = f.stack_word(28);
    if (r[12] == kFreeSourceId) {
        f.st32(r[10], u32(-1));
        r[0] = u32(-1);
        goto done;
    }
    r[4] = r[12];
    r[5] = r[11];
    r[6] = f.ld32(f.stack_word(24));
    r[7] = r[10];
    f.call(0x8c012d12, fn_8c012d12, 0x8c012fc4);
found:
    if (s32(r[0]) < 0) goto done;
    if (r[0] == 1) {
        r[4] = r[14];
        r[5] = r[13];
        r[6] = f.ld32(r[10]);
        f.call(0x8c012ebe, fn_8c012ebe, 0x8c012ffa);
        goto linked_shared;
    }
    r[4] = r[12];
    r[5] = r[11];
    r[6] = f.stack_word(24);
    f.call(0x8c012e30, fn_8c012e30, 0x8c012fd8);
created:
    f.st32(r[10], r[0]);
    if (s32(r[0]) < 0) {
        r[0] = u32(-1);
        goto done;
    }
    r[4] = r[14];
    r[5] = r[13];
    r[6] = r[0];
    f.call(0x8c012ebe, fn_8c012ebe, 0x8c012fec);
linked_new:
    r[0] = 0;
    goto done;
linked_shared:
    r[0] = 1;
done:
    ctx.pr = f.pop();
    r[10] = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r14 source id, r13 key, r12 format word then the variant's index, r11 the header-index word,
// r10 the header found by source id; the free header search answers into [r15].
TAVUN_FUNCTION(fn_8c012d12) {
    Fn f(ctx, mem, resume_pc, 0x8c012d12);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c012d12: goto entry;
    case 0x8c012d34: goto by_source;
    case 0x8c012d42: goto format_known;
    case 0x8c012d7a: goto by_key;
    case 0x8c012d9c: goto free_found;
    case 0x8c012dea: goto composed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(r[10]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[11] = r[7];
    f.call(0x8c0245c8, fn_8c0245c8, 0x8c012d34);
by_source:
    r[10] = r[0];
    r[4] = r[12];
    f.call(0x8c024502, fn_8c024502, 0x8c012d42);
format_known:
    if (r[0] == 0) {
        f.st32(r[11], r[10]);
        if (s32(r[10]) < 0) {
            r[0] = 0;
            goto done;
        }
        add_reference(f, header_at(f, r[10]));
        r[0] = 1;
        goto done;
    }
    if (s32(r[10]) < 0) {
        f.st32(r[11], u32(-1));
        r[0] = 0;
        goto done;
    }
    r[4] = r[14];
    r[5] = r[13];
    f.call(0x8c024668, fn_8c024668, 0x8c012d7a);
by_key:
    if (s32(r[0]) >= 0) {
        f.st32(r[11], r[0]);
        add_reference(f, header_at(f, r[0]));
        r[0] = 1;
        goto done;
    }
    r[4] = r[15];
    r[5] = 0;
    f.call(0x8c024600, fn_8c024600, 0x8c012d9c);
free_found:
    if (s32(r[0]) < 0) {
        r[0] = u32(-1);
        goto done;
    }
    r[12] = r[0];
    r[4] = f.ld32(r[15]);
    r[2] = header_at(f, r[10]);
    f.st32(r[4] + tx::kHeaderPalette, r[13]);
    r[1] = f.ld32(r[2] + tx::kHeaderRecord);
    f.st32(r[4] + tx::kHeaderRecord, r[1]);
    f.st32(r[1] + tx::kRecordRefs, f.ld32(r[1] + tx::kRecordRefs) + 1);
    f.st32(r[4] + tx::kHeaderRefs, 1);
    f.st32(r[4] + tx::kHeaderUserWord, f.ld32(r[2] + tx::kHeaderUserWord));
    f.call(0x8c0243b6, fn_8c0243b6, 0x8c012dea);
composed:
    f.st32(r[11], r[12]);
    r[0] = 1;
done:
    r[15] += 4;
    ctx.pr = f.pop();
    r[10] = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r14 source id, r13 key, r12 texture info, r11 the header index; the free search answers the
// header at [r15] and the source record at [r15 + 4].
TAVUN_FUNCTION(fn_8c012e30) {
    Fn f(ctx, mem, resume_pc, 0x8c012e30);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c012e30: goto entry;
    case 0x8c012e4e: goto free_found;
    case 0x8c012e66: goto described;
    case 0x8c012e82: goto format_known;
    case 0x8c012e96: goto composed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[15] -= 8;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[4] = r[15];
    r[5] = r[15] + 4;
    f.call(0x8c024600, fn_8c024600, 0x8c012e4e);
free_found:
    if (s32(r[0]) < 0) {
        r[0] = u32(-1);
        goto done;
    }
    r[11] = r[0];
    r[4] = f.ld32(r[15]);
    f.st32(r[4] + tx::kHeaderRecord, f.ld32(r[15] + 4));
    r[5] = r[12];
    f.call(0x8c0249e0, fn_8c0249e0, 0x8c012e66);
described:
    if (r[0] != 1) {
        f.st32(f.ld32(r[15]) + tx::kHeaderRecord, 0);
        r[0] = u32(-1);
        goto done;
    }
    f.st32(f.ld32(r[15] + 4) + tx::kRecordKey, r[14]);
    r[4] = f.ld32(r[12]);
    f.call(0x8c024502, fn_8c024502, 0x8c012e82);
format_known:
    r[4] = f.ld32(r[15]);
    f.st32(r[4] + tx::kHeaderPalette, r[0] != 0 ? r[13] : u32(-1));
    f.call(0x8c0243b6, fn_8c0243b6, 0x8c012e96);
composed:
    f.st32(f.ld32(r[15]) + tx::kHeaderRefs, 1);
    f.st32(f.ld32(r[15] + 4) + tx::kRecordRefs, 1);
    f.st32(tx::kRecordsInUse, f.ld32(tx::kRecordsInUse) + 1);
    r[0] = r[11];
done:
    r[15] += 8;
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// The entry's header word, then its resident flag.
TAVUN_FUNCTION(fn_8c012ebe) {
    Fn f(ctx, mem, resume_pc, 0x8c012ebe);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c012ebe: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(r[4] + ts::kTable) + ts::kRecordSize * r[5];
    f.st32(r[1] + ts::kRecordLink, header_at(f, r[6]));
    f.st32(r[1] + ts::kRecordTcw, f.ld32(r[1] + ts::kRecordTcw) | ts::kResident);
    return f.rts();
}

// The set record's whole texture control word goes into the material, resident flag included.
TAVUN_FUNCTION(fn_8c01307c) {
    Fn f(ctx, mem, resume_pc, 0x8c01307c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01307c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[2] = f.ld32(f.ld32(rc::kCurrent) + rc::kResource);
    r[1] = f.ld32(r[2] + ts::kTable) + ts::kRecordSize * r[4];
    r[3] = f.ld32(r[1] + ts::kRecordLink);
    bind(f, f.ld32(r[3] + tx::kHeaderSizeBits), f.ld32(r[1] + ts::kRecordTcw));
    r[0] = 1;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0129c8) {
    Fn f(ctx, mem, resume_pc, 0x8c0129c8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0129c8: goto entry;
    case 0x8c0129d2: goto found;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c0245c8, fn_8c0245c8, 0x8c0129d2);
found:
    if (s32(r[0]) >= 0) {
        r[3] = header_at(f, r[0]);
        bind(f, f.ld32(r[3] + tx::kHeaderSizeBits), f.ld32(r[3] + tx::kHeaderTcw));
        r[0] = 1;
    }
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c0129c8, fn_8c0129c8, 0x8c012a10),
    TAVUN_ROW(0x8c012d12, fn_8c012d12, 0x8c012e30),
    TAVUN_ROW(0x8c012e30, fn_8c012e30, 0x8c012ebe),
    TAVUN_ROW(0x8c012ebe, fn_8c012ebe, 0x8c012eec),
    TAVUN_ROW(0x8c012fa2, fn_8c012fa2, 0x8c01300e),
    TAVUN_ROW(0x8c01307c, fn_8c01307c, 0x8c0130ac),
};

}  // namespace orvex::gen
