// Texture objects. A kind-3 object is held in two parts, the second 2048 bytes after the
// first; every other kind is one part. Uploads go through the lower library's upload with no
// completion callback, and their results are not passed on.
#include "gen/tavun_part_01/texture_objects.h"

#include "gen/records/gfx_pass_state.h"
#include "gen/records/gfx_texture_desc.h"
#include "gen/tavun_part_03/gfx_frame_phases.h"
#include "gen/tavun_part_03/gfx_texture.h"
#include "gen/tavun_part_03/texture_params.h"
#include "gen/tavun_part_03/vram_compaction.h"
#include "gen/tavun_part_03/vram_pool.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

constexpr u32 kAllocatorMode = gfx_pass_state::kBase + 2400;
constexpr u32 kMipUploadSizes = 0x8c10bd6c;
constexpr u32 kPart1Sizes = 0x8c10bd34, kPart1MipSizes = 0x8c10bd50;
constexpr u32 kPart2Sizes = 0x8c10bd98, kPart2MipSizes = 0x8c10bdc4;
namespace td = gfx_texture_desc;
constexpr u32 kKind = td::kKind, kWidth = td::kWidth, kByteSize = td::kSize, kFlags = td::kFlags;
constexpr u32 kAddress = td::kVramOffset;
constexpr u32 kKindTwoParts = td::kKindSmallVq;

bool two_parts(Fn& f, u32 object) { return (f.ld16(object + kKind) & 0xffff) == kKindTwoParts; }

}  // namespace

// Create: r14 = the object, then the result.
TAVUN_FUNCTION(fn_8c029d60) {
    Fn f(ctx, mem, resume_pc, 0x8c029d60);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c029d74: goto described;
    case 0x8c029da0: goto classed;
    case 0x8c029dc0: goto allocated;
    case 0x8c029de0: goto reported;
    case 0x8c029d60: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(0x8c047080, fn_8c047080, 0x8c029d74);
described:
    if (r[0] != 0) goto out;
    if (two_parts(f, r[14])) {
        r[4] = r[14];
        f.call(0x8c04742e, fn_8c04742e, 0x8c029da0);
        goto classed;
    }
    r[4] = f.ld32(kAllocatorMode) != 0 ? 1 : 0;
    r[5] = f.ld32(r[14] + kByteSize);
    r[6] = r[14] + kAddress;
    f.call(0x8c040960, fn_8c040960, 0x8c029dc0);
    goto allocated;
classed:
    r[5] = r[0];
    r[4] = f.ld32(kAllocatorMode) != 0 ? 1 : 0;
    r[6] = r[14] + kAddress;
    f.call(0x8c040aa0, fn_8c040aa0, 0x8c029dc0);
allocated:
    if (r[0] != 3) goto out;
    r[14] = r[0];
    r[4] = 3;
    f.call(0x8c043ca0, gfx_frame_phase_dispatch, 0x8c029de0);
reported:
    r[0] = r[14];
out:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Release: r14 = the object.
TAVUN_FUNCTION(fn_8c029e20) {
    Fn f(ctx, mem, resume_pc, 0x8c029e20);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c029e20: goto entry;
    case 0x8c029e40: goto classed;
    case 0x8c029e50: goto released;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    if (!two_parts(f, r[14])) {
        r[4] = f.ld32(r[14] + kAddress);
        f.call(0x8c041a60, fn_8c041a60, 0x8c029e50);
        goto released;
    }
    f.call(0x8c04742e, fn_8c04742e, 0x8c029e40);
classed:
    r[4] = r[0];
    r[5] = f.ld32(r[14] + kAddress);
    f.call(0x8c041c40, fn_8c041c40, 0x8c029e50);
released:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c029e80) {
    Fn f(ctx, mem, resume_pc, 0x8c029e80);
    switch (f.at()) {
    case 0x8c029e80: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    ctx.pc = 0x8c029e86;  // the jump site
    return f.jump(0x8c041dc0, fn_8c041dc0);
}

TAVUN_FUNCTION(fn_8c029ec0) {
    Fn f(ctx, mem, resume_pc, 0x8c029ec0);
    switch (f.at()) {
    case 0x8c029ec0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    ctx.pc = 0x8c029ec6;  // the jump site
    return f.jump(0x8c0423c0, fn_8c0423c0);
}

// Upload: r14 = the object, r13 = the source.
TAVUN_FUNCTION(fn_8c029f00) {
    Fn f(ctx, mem, resume_pc, 0x8c029f00);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c029f00: goto entry;
    case 0x8c029f30: goto done;  // after the two-part upload
    case 0x8c029f50: goto done;  // after the one-piece upload
    case 0x8c029f70: goto sized;
    case 0x8c029f90: goto done;  // after the mip-mapped upload
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    if (two_parts(f, r[14])) {
        r[4] = f.ld32(r[14] + kAddress);
        r[5] = r[13];
        r[6] = f.ld32(r[14] + kWidth);
        r[7] = f.ld32(r[14] + kFlags);
        f.call(0x8c029fb8, fn_8c029fb8, 0x8c029f30);
        goto done;
    }
    r[1] = f.ld32(r[14] + kFlags);
    if ((r[1] & 0x04000000) || !(r[1] & 0x80000000) || (r[1] & 0x40000000) || (r[1] & 0x8000)) {
        r[4] = f.ld32(r[14] + kAddress);
        r[5] = r[13];
        r[6] = f.ld32(r[14] + kByteSize);
        r[7] = 0;
        f.call(0x8c040ec0, fn_8c040ec0, 0x8c029f50);
        goto done;
    }
    r[4] = f.ld32(r[14] + kWidth);
    r[5] = r[4];
    f.call(0x8c047388, fn_8c047388, 0x8c029f70);
sized:
    r[6] = f.ld32(kMipUploadSizes + 4 * r[0]) + 4;
    r[4] = f.ld32(r[14] + kAddress) + ((f.ld32(r[14] + kFlags) & 0x100) ? 0 : 4);
    r[5] = r[13];
    r[7] = 0;
    f.call(0x8c040ec0, fn_8c040ec0, 0x8c029f90);
done:
    r[0] = 0;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Two-part upload: r14 = the address, r13 = the source, r12 = the flags, r11 = the first
// part's size, r10 = the second's.
TAVUN_FUNCTION(fn_8c029fb8) {
    Fn f(ctx, mem, resume_pc, 0x8c029fb8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c029fb8: goto entry;
    case 0x8c029fe0: goto sized;
    case 0x8c02a010: goto first_done;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 k = 14; k >= 10; --k) f.push(r[k]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[7];
    r[4] = r[6];
    r[5] = r[6];
    f.call(0x8c047388, fn_8c047388, 0x8c029fe0);
sized:
    if (r[12] & 0x80000000) {
        r[11] = f.ld32(kPart1MipSizes + 4 * r[0]);
        r[10] = f.ld32(kPart2MipSizes + 4 * r[0]) + 10;
    } else {
        r[11] = f.ld32(kPart1Sizes + 4 * r[0]);
        r[10] = f.ld32(kPart2Sizes + 4 * r[0]);
    }
    r[4] = r[14];
    r[5] = r[13];
    r[6] = r[11];
    r[7] = 0;
    f.call(0x8c040ec0, fn_8c040ec0, 0x8c02a010);
first_done:
    r[4] = r[14] + 2048;
    r[5] = r[13] + r[11];
    r[6] = r[10];
    r[7] = 0;
    ctx.pr = f.pop();
    for (u32 k = 10; k <= 14; ++k) r[k] = f.pop();
    ctx.pc = 0x8c02a03e;  // the jump site
    return f.jump(0x8c040ec0, fn_8c040ec0);
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c029d60, fn_8c029d60, 0x8c029e20),
    TAVUN_ROW(0x8c029e20, fn_8c029e20, 0x8c029e80),
    TAVUN_ROW(0x8c029e80, fn_8c029e80, 0x8c029ec0),
    TAVUN_ROW(0x8c029ec0, fn_8c029ec0, 0x8c029f00),
    TAVUN_ROW(0x8c029f00, fn_8c029f00, 0x8c029fb8),
    TAVUN_ROW(0x8c029fb8, fn_8c029fb8, 0x8c02a060),
};

}  // namespace orvex::gen
