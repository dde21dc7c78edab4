// Texture set-up and upload. Transfers go through the graphics library's texture-memory
// transfer with no completion callback, so the data is in place when it returns.
#include "gen/tavun_part_01/texture_upload.h"

#include "gen/records/gfx_texture_desc.h"
#include "gen/records/texture.h"
#include "gen/tavun_part_00/texture_formats.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_01/frame_lists.h"
#include "gen/tavun_part_01/texture_pool.h"
#include "gen/tavun_part_01/texture_sizes.h"
#include "gen/tavun_part_03/gfx_texture.h"
#include "gen/tavun_part_03/texture_uploads.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace texture;
namespace desc = gfx_texture_desc;

namespace {
constexpr u32 kStatusReset = 0x8c013144;
constexpr u32 kSetUp = 0x8c03fc10;
constexpr u32 kMipmapUpload = 0x8c046aa0;
constexpr u32 kTransfer = kTransferRoutine;
constexpr u32 kSizeCode = kSizeCodeRoutine;

u32 set_entry_header(Fn& f, u32 n) {
    return f.ld32(f.ld32(f.ld32(f.ld32(kCurrentRenderContext) + 40)) + 12 * n + 8);
}
// Size code of the descriptor r14's smaller dimension, asked of the render framework.
void size_code_args(Fn& f) {
    f.r[4] = f.ld32(f.r[14] + desc::kWidth);
    f.r[5] = f.ld32(f.r[14] + desc::kHeight);
}
}  // namespace

// Upload by key: r14 = key, r13 = texels, r12 = mipmap argument.
TAVUN_FUNCTION(fn_8c024198) {
    Fn f(ctx, mem, resume_pc, 0x8c024198);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c024198: goto entry;
    case 0x8c0241b4: goto reset;
    case 0x8c0241bc: goto found;
    case 0x8c0241dc: goto uploaded;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    f.call(kStatusReset, fn_8c013144, 0x8c0241b4);
reset:
    r[4] = r[14];
    f.call(0x8c0245c8, fn_8c0245c8, 0x8c0241bc);
found:
    if (r[0] == 0xffffffff) {
        f.st32(kStatusKey, r[14]);
        f.st32(kStatusError, kErrNoHeader);
        goto done;
    }
    r[4] = f.ld32(kHeaderPoolBase) + kHeaderSize * r[0];
    r[5] = r[13];
    r[6] = r[12];
    f.call(0x8c024208, fn_8c024208, 0x8c0241dc);
uploaded:
    if (s32(r[0]) < 0) f.st32(kStatusKey, r[14]);
done:
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Upload into a header: the mipmap upload when mipmapped and r6 is not 0, else the full
// upload; then the transfer state is asked until no transfer is outstanding.
TAVUN_FUNCTION(fn_8c024208) {
    Fn f(ctx, mem, resume_pc, 0x8c024208);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c024208: goto entry;
    case 0x8c024222: goto uploaded;
    case 0x8c024226: goto uploaded;
    case 0x8c024236: goto wait;
    case 0x8c02423e: goto asked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = f.ld32(r[4] + kHeaderRecord) + kRecordDescriptor;
    if ((f.ld32(r[4] + desc::kModeBits) & 0x80000000) && r[6] != 0) {
        f.call(kMipmapUpload, fn_8c046aa0, 0x8c024222);
    } else {
        f.call(0x8c0248e2, fn_8c0248e2, 0x8c024226);
    }
uploaded:
    if (r[0] != 0) {
        f.st32(kStatusError, kErrTransfer);
        r[0] = 0xffffffff;
        goto done;
    }
wait:
    f.call(0x8c026d50, fn_8c026d50, 0x8c02423e);
asked:
    if (r[0] != 0) {
        f.loop_head(0x8c024236);
        goto wait;
    }
    r[0] = 1;
done:
    ctx.pr = f.pop();
    return f.rts();
}

// Upload by texture-set entry: r14 = entry index.
TAVUN_FUNCTION(fn_8c024264) {
    Fn f(ctx, mem, resume_pc, 0x8c024264);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c024264: goto entry;
    case 0x8c024280: goto reset;
    case 0x8c0242a0: goto uploaded;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    f.call(kStatusReset, fn_8c013144, 0x8c024280);
reset:
    r[4] = set_entry_header(f, r[14]);
    r[5] = r[13];
    r[6] = r[12];
    f.call(0x8c024208, fn_8c024208, 0x8c0242a0);
uploaded:
    if (s32(r[0]) < 0) f.st32(kStatusIndex, r[14]);
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Kind 3: r14 = descriptor, r13 = texels, r12 = codebook bytes, r11 = index bytes.
TAVUN_FUNCTION(fn_8c0247e2) {
    Fn f(ctx, mem, resume_pc, 0x8c0247e2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0247e2: goto entry;
    case 0x8c0247fe: goto coded;
    case 0x8c02483c: goto codebook_sent;
    case 0x8c024850: goto index_sent;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 11; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    size_code_args(f);
    f.call(kSizeCode, fn_8c011dbe, 0x8c0247fe);
coded:
    vq_sizes(f, r[14], r[0], r[12], r[11]);
    transfer_args(f, f.ld32(r[14] + desc::kVramOffset), r[13], r[12]);
    f.call_reg(kTransfer, 0x8c02483c);
codebook_sent:
    transfer_args(f, f.ld32(r[14] + desc::kVramOffset) + kIndexOffset, r[13] + r[12], r[11]);
    f.call_reg(kTransfer, 0x8c024850);
index_sent:
    r[0] = 0;
    ctx.pr = f.pop();
    for (int n = 11; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Full upload: r14 = descriptor, r13 = texels.
TAVUN_FUNCTION(fn_8c0248e2) {
    Fn f(ctx, mem, resume_pc, 0x8c0248e2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0248e2: goto entry;
    case 0x8c024904: goto sent;
    case 0x8c02490c: goto sent;
    case 0x8c024918: goto coded;
    case 0x8c024930: goto sent;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[1] = f.ld32(r[14] + desc::kFormat);
    if ((r[1] & 0xffff) == 3) {
        f.call(0x8c0247e2, fn_8c0247e2, 0x8c024904);
        goto sent;
    }
    if ((r[1] >> 24) == 2) {
        size_code_args(f);
        f.call(kSizeCode, fn_8c011dbe, 0x8c024918);
        goto coded;
    }
    transfer_args(f, f.ld32(r[14] + desc::kVramOffset), r[13], f.ld32(r[14] + desc::kSize));
    f.call_reg(kTransfer, 0x8c02490c);
    goto sent;
coded:
    transfer_args(f, f.ld32(r[14] + desc::kVramOffset) + 4, r[13],
                  f.ld32(kFormat2Bytes + 4 * r[0]) + 4);
    f.call_reg(kTransfer, 0x8c024930);
sent:
    r[0] = 0;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Set-up: the graphics library fills the record's descriptor from the width, height and
// format word and allocates the texture memory.
TAVUN_FUNCTION(fn_8c0249e0) {
    Fn f(ctx, mem, resume_pc, 0x8c0249e0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0249e0: goto entry;
    case 0x8c024a04: goto set_up;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = f.ld32(r[4] + kHeaderRecord) + kRecordDescriptor;
    r[6] = f.ld16(r[5] + 6) & 0xffff;
    r[7] = f.ld32(r[5]);
    r[5] = f.ld16(r[5] + 4) & 0xffff;
    f.call(kSetUp, fn_8c03fc10, 0x8c024a04);
set_up:
    if (r[0] != 0) {
        f.st32(kStatusError, kErrSetUp);
        r[0] = 0xffffffff;
    } else {
        r[0] = 1;
    }
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c024198, fn_8c024198, 0x8c024208),
    TAVUN_ROW(0x8c024208, fn_8c024208, 0x8c024264),
    TAVUN_ROW(0x8c024264, fn_8c024264, 0x8c0242c4),
    TAVUN_ROW(0x8c0247e2, fn_8c0247e2, 0x8c02486e),
    TAVUN_ROW(0x8c0248e2, fn_8c0248e2, 0x8c024964),
    TAVUN_ROW(0x8c0249e0, fn_8c0249e0, 0x8c024a1e),
};

}  // namespace orvex::gen
