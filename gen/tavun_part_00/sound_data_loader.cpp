// The data-block loader. All three routines run masked. The chunked path copies the image
// whole, header included, and computes no checksum.
#include "gen/tavun_part_00/sound_data_loader.h"

#include "gen/records/sound_data_area.h"
#include "gen/tavun_part_00/sound_data_areas.h"
#include "gen/tavun_part_00/sound_memory_blocks.h"
#include "gen/tavun_part_02/sound_blocks.h"
#include "gen/tavun_part_02/sound_common.h"
#include "gen/tavun_part_02/sound_transfer.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound;
namespace dt = sound::data;

namespace {
constexpr u32 kChunkCompletion = 0x8c01c058;

u32 load_record(Fn& f) { return f.ld32(kSystemPointer) + dt::kLoadRecord; }

// The image checks shared by both paths: kind, format byte, area size. 0 or the code.
u32 image_code(Fn& f, u32 image, u32 kind, u32 area_size) {
    if (f.ld32(image + dt::kBlockKind) != kind) return dt::kErrKindMismatch;
    if ((f.ld8(image + dt::kBlockFormat) & 0xff) != dt::kBlockFormatVersion) return dt::kErrBadFormat;
    if (s32(area_size) < s32(f.ld32(image + dt::kBlockSize))) return dt::kErrBadFormat;
    return 0;
}
}  // namespace

// Load: r13 block, r12 kind, r11 index argument, r10 image D, r14 code; frame [r15] area
// offset, [r15 + 4] area size, [r15 + 8] D as read.
TAVUN_FUNCTION(fn_8c01be14) {
    Fn f(ctx, mem, resume_pc, 0x8c01be14);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01be14: goto entry;
    case 0x8c01be54: goto have_image;
    case 0x8c01be78: goto single_done;
    case 0x8c01be9c: goto looked_up;
    case 0x8c01bef4: goto chunk_set;
    case 0x8c01bf00: goto owner_marked;
    case 0x8c01bf0c: goto started;
    case 0x8c01bf44: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 10; --n) f.push(r[n]);
    f.push(ctx.pr);
    mask_push(f);
    r[15] -= 12;
    r[14] = 0;
    if (f.ld32(kSystemPointer) == 0) {
        r[14] = kErrNotOpen;
        goto done;
    }
    if (r[4] == 0) {
        r[14] = kErrNullHandle;
        goto done;
    }
    r[13] = r[4];
    r[12] = r[5];
    r[11] = r[6];
    r[5] = r[15] + 8;
    f.call(0x8c032360, fn_8c032360, 0x8c01be54);
have_image:
    r[10] = f.ld32(r[15] + 8);
    r[1] = f.ld32(f.ld32(kSystemPointer) + kLoadLimit);
    if (r[1] == dt::kLoadChunkLimit || s32(r[1]) <= 0 ||
        !(s32(r[1]) < s32(f.ld32(r[10] + dt::kBlockSize)))) {
        r[4] = r[13];
        r[5] = r[12];
        r[6] = r[11];
        f.call(0x8c01bf72, fn_8c01bf72, 0x8c01be78);
        goto single_done;
    }
    r[1] = f.ld32(load_record(f) + dt::kLoadOwner);
    if (r[1] == 0 || r[1] == 0xffffffff) {
        r[14] = kErrTransferRunning;
        goto done;
    }
    r[4] = r[12];
    r[5] = u32(s32(s8(r[11])));
    r[6] = r[15];
    r[7] = r[15] + 4;
    f.call(0x8c01c968, fn_8c01c968, 0x8c01be9c);
looked_up:
    r[14] = r[0];
    r[1] = load_record(f);
    f.st32(r[1] + dt::kLoadSource, r[10]);
    f.st32(r[1] + dt::kLoadKind, r[12]);
    f.st32(r[1] + dt::kLoadBlockSize, f.ld32(r[10] + dt::kBlockSize));
    f.st32(r[1] + dt::kLoadIndex, u32(s32(s8(r[11]))));
    f.st32(r[1] + dt::kLoadDestination, f.ld32(r[15]));
    f.st32(r[1] + dt::kLoadRemaining, f.ld32(r[10] + dt::kBlockSize));
    f.st32(r[1] + dt::kLoadSum, 0);
    f.st32(r[1] + dt::kLoadOwner, r[13]);
    if (u32 code = image_code(f, r[10], r[12], f.ld32(r[15] + 4)); code != 0) {
        r[14] = code;
        goto done;
    }
    r[1] = load_record(f);
    r[4] = f.ld32(r[1] + dt::kLoadTransferBlock);
    r[5] = r[10];
    r[6] = f.ld32(f.ld32(kSystemPointer) + kLoadLimit);
    r[7] = kChunkCompletion;
    f.push(r[1]);
    f.call(0x8c01bb58, fn_8c01bb58, 0x8c01bef4);
chunk_set:
    r[15] += 4;
    r[4] = r[13];
    r[5] = 2;
    f.call(0x8c032510, fn_8c032510, 0x8c01bf00);
owner_marked:
    r[4] = f.ld32(load_record(f) + dt::kLoadTransferBlock);
    r[5] = f.ld32(r[15]);
    f.call(0x8c0320dc, fn_8c0320dc, 0x8c01bf0c);
started:
    goto done;
single_done:
    r[14] = 0;
done:
    r[15] += 12;
    mask_pop(f);
    if (r[14] != 0) report(f, r[14], 0x8c01bf44);
reported:
    r[0] = r[14];
    ctx.pr = f.pop();
    for (int n = 10; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Single-transfer load: r13 block, r12 kind, r14 code; frame [r15] area offset, [r15 + 4]
// area size, [r15 + 8] the image address. The block moves its own byte count.
TAVUN_FUNCTION(fn_8c01bf72) {
    Fn f(ctx, mem, resume_pc, 0x8c01bf72);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01bf72: goto entry;
    case 0x8c01bf98: goto looked_up;
    case 0x8c01bfc4: goto have_image;
    case 0x8c01c010: goto started;
    case 0x8c01c030: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    mask_push(f);
    r[15] -= 12;
    r[13] = r[4];
    r[12] = r[5];
    r[4] = r[5];
    r[5] = u32(s32(s8(r[6])));
    r[6] = r[15];
    r[7] = r[15] + 4;
    f.call(0x8c01c968, fn_8c01c968, 0x8c01bf98);
looked_up:
    r[14] = r[0];
    if (r[14] != 0) goto done;
    if (f.ld32(r[15]) == 0 || s32(f.ld32(r[15] + 4)) < 1) {
        r[14] = dt::kErrAreaNotSet;
        goto done;
    }
    r[4] = r[13];
    r[5] = r[15] + 8;
    f.call(0x8c032360, fn_8c032360, 0x8c01bfc4);
have_image:
    r[14] = image_code(f, f.ld32(r[15] + 8), r[12], f.ld32(r[15] + 4));
    if (r[14] != 0) goto done;
    r[4] = r[13];
    r[5] = f.ld32(r[15]);
    f.call(0x8c0320dc, fn_8c0320dc, 0x8c01c010);
started:
    r[14] = r[0];
done:
    r[15] += 12;
    mask_pop(f);
    if (r[14] != 0) report(f, r[14], 0x8c01c030);
reported:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Chunk completion: r14 = the record, [r15] = the chunk just moved. The last chunk marks the
// owner done, notifies it and clears `owner`; any other starts the next chunk.
TAVUN_FUNCTION(fn_8c01c058) {
    Fn f(ctx, mem, resume_pc, 0x8c01c058);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01c058: goto entry;
    case 0x8c01c070: goto measured;
    case 0x8c01c08c: goto owner_done;
    case 0x8c01c094: goto notified;
    case 0x8c01c0d0: goto chunk_set;
    case 0x8c01c0dc: goto started;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    mask_push(f);
    r[15] -= 4;
    r[14] = r[4];
    r[4] = f.ld32(r[14] + dt::kLoadTransferBlock);
    r[5] = r[15];
    f.call(0x8c032260, fn_8c032260, 0x8c01c070);
measured:
    r[1] = f.ld32(r[15]);
    r[2] = f.ld32(r[14] + dt::kLoadRemaining) - r[1];
    f.st32(r[14] + dt::kLoadRemaining, r[2]);
    if (s32(r[2]) <= 0) {
        r[4] = f.ld32(r[14] + dt::kLoadOwner);
        r[5] = 1;
        f.call(0x8c032510, fn_8c032510, 0x8c01c08c);
        goto owner_done;
    }
    f.st32(r[14] + dt::kLoadSource, f.ld32(r[14] + dt::kLoadSource) + r[1]);
    f.st32(r[14] + dt::kLoadDestination, f.ld32(r[14] + dt::kLoadDestination) + r[1]);
    r[4] = f.ld32(r[14] + dt::kLoadTransferBlock);
    r[5] = f.ld32(r[14] + dt::kLoadSource);
    r[6] = s32(r[1]) < s32(r[2]) ? r[1] : r[2];
    r[7] = kChunkCompletion;
    f.push(r[14]);
    f.call(0x8c01bb58, fn_8c01bb58, 0x8c01c0d0);
chunk_set:
    r[15] += 4;
    r[4] = f.ld32(r[14] + dt::kLoadTransferBlock);
    r[5] = f.ld32(r[14] + dt::kLoadDestination);
    f.call(0x8c0320dc, fn_8c0320dc, 0x8c01c0dc);
started:
    goto leave;
owner_done:
    r[4] = f.ld32(r[14] + dt::kLoadOwner);
    f.call(0x8c031fe8, fn_8c031fe8, 0x8c01c094);
notified:
    f.st32(r[14] + dt::kLoadOwner, 0);
leave:
    r[15] += 4;
    mask_pop(f);
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c01be14, fn_8c01be14, 0x8c01bf72),
    TAVUN_ROW(0x8c01bf72, fn_8c01bf72, 0x8c01c058),
    TAVUN_ROW(0x8c01c058, fn_8c01c058, 0x8c01c110),
};

}  // namespace orvex::gen
