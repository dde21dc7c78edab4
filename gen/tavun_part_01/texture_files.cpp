// PVR texture files and texture file names.
#include "gen/tavun_part_01/texture_files.h"

#include "gen/records/texture.h"
#include "gen/tavun_part_01/fill_copy.h"
#include "gen/tavun_part_15/libc_string.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace texture;

namespace {
constexpr u32 kCharClass = 0x8c115dd0;  // the C library's class table (program image)
constexpr u32 kLower = 2;
constexpr u32 kGbix = 0x58494247;
constexpr u32 kPvrt = 0x54525650;
}  // namespace

// Every byte is written back, changed or not; r0 walks the string.
TAVUN_FUNCTION(fn_8c024474) {
    Fn f(ctx, mem, resume_pc, 0x8c024474);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c024474: goto entry;
    case 0x8c024478: goto next;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = r[4];
next:
    r[1] = f.ld8(r[0]) & 0xff;
    if (r[1] == 0) return f.rts();
    r[2] = f.ld8(kCharClass + r[1]);
    f.st8(r[0], (r[2] & kLower) ? r[1] - 32 : r[1]);
    r[0] += 1;
    f.loop_head(0x8c024478);
    goto next;
}

// File name: r14 = destination, r13 = name, r12 = extension; an 8-byte scratch at r15 holds
// the name's last four characters, upper-cased, for the comparison. A name shorter than four
// characters is not read before its start: it never ends in the extension.
TAVUN_FUNCTION(fn_8c02449c) {
    Fn f(ctx, mem, resume_pc, 0x8c02449c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02449c: goto entry;
    case 0x8c0244b6: goto measured;
    case 0x8c0244c2: goto tail_copied;
    case 0x8c0244ca: goto upper_cased;
    case 0x8c0244d6: goto compared;
    case 0x8c0244e2: goto name_copied;
    case 0x8c0244ea: goto joined;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[15] -= 8;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[4] = r[13];
    f.call(0x8c0fc9a4, fn_8c0fc9a4, 0x8c0244b6);
measured:
    if (s32(r[0]) < 4) {
        r[0] = 1;  // no match
        goto compared;
    }
    r[4] = r[15];
    r[5] = r[13] + r[0] - 4;
    f.call(0x8c0fc990, fn_8c0fc990, 0x8c0244c2);
tail_copied:
    r[4] = r[15];
    f.call(0x8c024474, fn_8c024474, 0x8c0244ca);
upper_cased:
    if (f.ld8(r[15]) != '.') {
        r[0] = 1;
        goto compared;
    }
    r[4] = r[15];
    r[5] = r[12];
    f.call(0x8c0fc97c, fn_8c0fc97c, 0x8c0244d6);
compared:
    f.push(r[0]);  // the comparison's result, across the copy
    r[4] = r[14];
    r[5] = r[13];
    f.call(0x8c0fc990, fn_8c0fc990, 0x8c0244e2);
name_copied:
    if (f.pop() != 0) {
        r[4] = r[14];
        r[5] = r[12];
        f.call(0x8c1076dc, fn_8c1076dc, 0x8c0244ea);
    }
joined:
    r[15] += 8;
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Chunk walker: r14 = the chunk; "GBIX" chunks report their index and are skipped, "PVRT"
// ends the walk with its 8-byte header copied out.
TAVUN_FUNCTION(fn_8c024964) {
    Fn f(ctx, mem, resume_pc, 0x8c024964);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c024964: goto entry;
    case 0x8c024972: goto chunk;
    case 0x8c02499a: goto copied;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    if (r[5] != 0) f.st32(r[5], 0xffffffff);
    r[14] = r[6];
chunk:
    r[1] = f.ld32(r[14]);
    if (r[1] == kPvrt) {
        r[5] = r[14] + 8;
        r[6] = 8;
        f.call(0x8c022b34, fn_8c022b34, 0x8c02499a);
        goto copied;
    }
    if (r[1] == kGbix) {
        r[2] = f.ld32(r[14] + 4);
        if (r[5] != 0) f.st32(r[5], f.ld32(r[14] + 8));
        r[14] += 8 + (r[2] & ~3u);
        f.loop_head(0x8c024972);
        goto chunk;
    }
    f.st32(kStatusError, kErrBadChunk);
    r[0] = 0;
    goto done;
copied:
    r[0] = r[14] + 16;
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c024474, fn_8c024474, 0x8c02449c),
    TAVUN_ROW(0x8c02449c, fn_8c02449c, 0x8c024502),
    TAVUN_ROW(0x8c024964, fn_8c024964, 0x8c0249e0),
};

}  // namespace orvex::gen
