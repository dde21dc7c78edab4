// Texture updates and read-back. All comparisons of counts and offsets are unsigned.
#include "gen/tavun_part_01/texture_update.h"

#include <algorithm>

#include "gen/fpu.h"
#include "gen/records/gfx_texture_desc.h"
#include "gen/records/texture.h"
#include "gen/tavun_part_00/texture_formats.h"
#include "gen/tavun_part_01/texture_sizes.h"
#include "gen/tavun_part_03/gfx_texture.h"
#include "gen/tavun_part_03/texture_uploads.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace texture;
namespace desc = gfx_texture_desc;

namespace {
constexpr u32 kSubRectUpload = 0x8c046920;
constexpr u32 kCodebookUpload = 0x8c046a00;
constexpr u32 kTexture64 = 0xa4000000;  // texture memory through its 64-bit access area
constexpr u32 kPastEnd = 7;

// -1 with error 8 for a nonzero answer, else 1.
void translate(Fn& f) {
    if (f.r[0] != 0) {
        f.st32(kStatusError, kErrTransfer);
        f.r[0] = 0xffffffff;
    } else {
        f.r[0] = 1;
    }
}
}  // namespace

// Kind-3 range: r14 = descriptor, r13 = source, r12 = offset x, r11 = count k, r10 = cb,
// r9 = ix; r8 = the codebook part's length.
TAVUN_FUNCTION(fn_8c024728) {
    Fn f(ctx, mem, resume_pc, 0x8c024728);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c024728: goto entry;
    case 0x8c024746: goto coded;
    case 0x8c024784: goto codebook_sent;
    case 0x8c0247a4: goto done;
    case 0x8c0247c4: goto done2;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 8; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[11] = r[7];
    r[4] = f.ld32(r[14] + desc::kWidth);
    r[5] = f.ld32(r[14] + desc::kHeight);
    f.call(kSizeCodeRoutine, fn_8c011dbe, 0x8c024746);
coded:
    vq_sizes(f, r[14], r[0], r[10], r[9]);
    if (r[12] > r[10]) {
        r[1] = r[12] - r[10];
        if (r[1] >= r[9]) goto done;
        r[2] = std::min(r[11], r[9] - r[1]);
        if (r[2] == 0) goto done;
        transfer_args(f, f.ld32(r[14] + desc::kVramOffset) + kIndexOffset + r[1], r[13], r[2]);
        f.call(kTransferRoutine, fn_8c040ec0, 0x8c0247c4);
        goto done2;
    }
    r[8] = std::min(r[10] - r[12], r[11]);
    if (r[8] == 0) goto codebook_sent;
    transfer_args(f, f.ld32(r[14] + desc::kVramOffset) + r[12], r[13], r[8]);
    f.call(kTransferRoutine, fn_8c040ec0, 0x8c024784);
codebook_sent:
    if (r[11] > r[8]) {
        r[2] = std::min(r[11] - r[8], r[9]);
        if (r[2] != 0) {
            transfer_args(f, f.ld32(r[14] + desc::kVramOffset) + kIndexOffset, r[13] + r[8], r[2]);
            f.call(kTransferRoutine, fn_8c040ec0, 0x8c0247a4);
        }
    }
done:
done2:
    r[0] = 0;
    ctx.pr = f.pop();
    for (int n = 8; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Range update: whole words only; data format 2 lies 4 bytes into its place.
TAVUN_FUNCTION(fn_8c02486e) {
    Fn f(ctx, mem, resume_pc, 0x8c02486e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02486e: goto entry;
    case 0x8c024886: goto sent;
    case 0x8c0248c2: goto sent2;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if (r[7] < 4) {
        r[0] = 0;
        goto leave;
    }
    r[1] = f.ld32(r[4] + desc::kFormat);
    if ((r[1] & 0xffff) == 3) {
        f.call(0x8c024728, fn_8c024728, 0x8c024886);
        goto sent;
    }
    r[2] = (r[6] & ~3u) + ((r[1] >> 24) == 2 ? 4 : 0);
    r[3] = f.ld32(r[4] + desc::kSize);
    if (r[2] >= r[3]) {
        r[0] = kPastEnd;
        goto leave;
    }
    transfer_args(f, f.ld32(r[4] + desc::kVramOffset) + r[2], r[5], std::min(r[7] & ~3u, r[3] - r[2]));
    f.call(kTransferRoutine, fn_8c040ec0, 0x8c0248c2);
sent:
sent2:
    r[0] = 0;
leave:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c024a1e) {
    Fn f(ctx, mem, resume_pc, 0x8c024a1e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c024a1e: goto entry;
    case 0x8c024a2e: goto updated;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = f.ld32(r[4] + kHeaderRecord) + kRecordDescriptor;
    f.call(0x8c02486e, fn_8c02486e, 0x8c024a2e);
updated:
    translate(f);
    ctx.pr = f.pop();
    return f.rts();
}

// Sub-rectangle: width and height 1 to 1024, then the graphics library's upload with the
// record's words +8 to +24 as stacked arguments.
TAVUN_FUNCTION(fn_8c024a48) {
    Fn f(ctx, mem, resume_pc, 0x8c024a48);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c024a48: goto entry;
    case 0x8c024aac: goto uploaded;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[1] = f.ld32(r[6]);
    r[2] = f.ld32(r[6] + 4);
    if (r[1] - 1 >= 1024 || r[2] - 1 >= 1024) {
        f.st32(kStatusError, kErrNoHeader);
        r[0] = 0xffffffff;
        ctx.pr = f.pop();
        return f.rts();
    }
    r[15] -= 20;
    for (u32 k = 0; k < 5; ++k) f.st32(r[15] + 4 * k, f.ld32(r[6] + 8 + 4 * k));
    r[4] = f.ld32(r[4] + kHeaderRecord) + kRecordDescriptor;
    r[6] = r[1];
    r[7] = r[2];
    f.call(kSubRectUpload, fn_8c046920, 0x8c024aac);
uploaded:
    r[15] += 20;
    translate(f);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c024ad2) {
    Fn f(ctx, mem, resume_pc, 0x8c024ad2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c024ad2: goto entry;
    case 0x8c024ae2: goto uploaded;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = f.ld32(r[4] + kHeaderRecord) + kRecordDescriptor;
    f.call(kCodebookUpload, fn_8c046a00, 0x8c024ae2);
uploaded:
    translate(f);
    ctx.pr = f.pop();
    return f.rts();
}

// Read-back through the 64-bit access area; a null header is refused without an error code.
TAVUN_FUNCTION(fn_8c024afc) {
    Fn f(ctx, mem, resume_pc, 0x8c024afc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c024afc: goto entry;
    case 0x8c024b1c: goto copied;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[4] == 0) {
        r[0] = 0xffffffff;
        return f.rts();
    }
    f.push(ctx.pr);
    r[1] = f.ld32(f.ld32(r[4] + kHeaderRecord) + kRecordDescriptor + desc::kVramOffset);
    r[4] = r[5];
    r[5] = (r[1] | kTexture64) + r[6];
    r[6] = r[7];
    f.call(0x8c024c38, fn_8c024c38, 0x8c024b1c);
copied:
    r[0] = 1;
    ctx.pr = f.pop();
    return f.rts();
}

// Block copy in the widest unit r4, r5 and r6 share: r0 = (r4 | r5 | r6) as at entry, r4 and
// r5 advance, r6 counts down. 8-byte moves go through DR0-DR6 with FPSCR.SZ set.
TAVUN_FUNCTION(fn_8c024c38) {
    Fn f(ctx, mem, resume_pc, 0x8c024c38);
    u32* r = f.r;
    constexpr u32 kSz = 1u << 20;
    switch (f.at()) {
    case 0x8c024c38: goto entry;
    case 0x8c024c50: goto block32;
    case 0x8c024c7c: goto block16;
    case 0x8c024c94: goto block8;
    case 0x8c024ca8: goto word4;
    case 0x8c024cb8: goto half2;
    case 0x8c024cc8: goto byte1;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = r[4] | r[5] | r[6];
    if (r[6] == 0) return f.rts();
    if ((r[0] & 31) == 0) {
        ctx.fpscr ^= kSz;
        mem.pref(r[5]);
        goto block32;
    }
    if ((r[0] & 15) == 0) {
        ctx.fpscr ^= kSz;
        goto block16;
    }
    if ((r[0] & 7) == 0) {
        ctx.fpscr ^= kSz;
        goto block8;
    }
    if ((r[0] & 3) == 0) goto word4;
    if ((r[0] & 1) == 0) goto half2;
    goto byte1;
block32:
    f.fld(0, r[5]);
    f.fld(2, r[5] + 8);
    f.fld(4, r[5] + 16);
    f.fld(6, r[5] + 24);
    f.st32(r[4], r[0]);  // the line claimed
    f.fst(6, r[4] + 24);
    f.fst(4, r[4] + 16);
    f.fst(2, r[4] + 8);
    f.fst(0, r[4]);
    r[5] += 32;
    r[4] += 32;
    mem.pref(r[5]);
    r[6] -= 32;
    if (r[6] != 0) {
        f.loop_head(0x8c024c50);
        goto block32;
    }
    ctx.fpscr ^= kSz;
    return f.rts();
block16:
    f.fld(0, r[5]);
    f.fld(2, r[5] + 8);
    f.fst(2, r[4] + 8);
    f.fst(0, r[4]);
    r[5] += 16;
    r[4] += 16;
    r[6] -= 16;
    if (r[6] != 0) {
        f.loop_head(0x8c024c7c);
        goto block16;
    }
    ctx.fpscr ^= kSz;
    return f.rts();
block8:
    f.fld(0, r[5]);
    f.fst(0, r[4]);
    r[5] += 8;
    r[4] += 8;
    r[6] -= 8;
    if (r[6] != 0) {
        f.loop_head(0x8c024c94);
        goto block8;
    }
    ctx.fpscr ^= kSz;
    return f.rts();
word4:
    f.st32(r[4], f.ld32(r[5]));
    r[5] += 4;
    r[4] += 4;
    r[6] -= 4;
    if (r[6] != 0) {
        f.loop_head(0x8c024ca8);
        goto word4;
    }
    return f.rts();
half2:
    f.st16(r[4], f.ld16(r[5]));
    r[5] += 2;
    r[4] += 2;
    r[6] -= 2;
    if (r[6] != 0) {
        f.loop_head(0x8c024cb8);
        goto half2;
    }
    return f.rts();
byte1:
    f.st8(r[4], f.ld8(r[5]));
    r[5] += 1;
    r[4] += 1;
    r[6] -= 1;
    if (r[6] != 0) {
        f.loop_head(0x8c024cc8);
        goto byte1;
    }
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c024728, fn_8c024728, 0x8c0247e2),
    TAVUN_ROW(0x8c02486e, fn_8c02486e, 0x8c0248e2),
    TAVUN_ROW(0x8c024a1e, fn_8c024a1e, 0x8c024a48),
    TAVUN_ROW(0x8c024a48, fn_8c024a48, 0x8c024ad2),
    TAVUN_ROW(0x8c024ad2, fn_8c024ad2, 0x8c024afc),
    TAVUN_ROW(0x8c024afc, fn_8c024afc, 0x8c024b2c),
    TAVUN_ROW(0x8c024c38, fn_8c024c38, 0x8c024cdc),
};

}  // namespace orvex::gen
