// Frame-sliced picture loading. Frames: the file step pushes pr under 8 bytes (sp+0 name, sp+4
// mode); the texture step pushes pr under 16 (sp+0 the builder's stack word, sp+4 set, sp+8
// palette, sp+12 first); the builder pushes pr under 44 (sp+0 the outgoing stack word, sp+4
// file, sp+8 set, sp+12 palette, sp+16 first, sp+20 extra, sp+24 count, sp+28 format word,
// sp+32 stride, sp+36 picture index, sp+40 result; its own stack word at sp+48).
// The builder makes its arrays first and marks the set-up done only once both exist, so an
// exhausted heap leaves the flag at 0 and nothing is written through a missing array; palette
// sizes other than 0 and 16 are taken as 8-bit (256 entries).
#include "gen/tavun_part_11/texture_steps.h"

#include "gen/fpu.h"
#include "gen/records/draw_helpers.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_01/kernel_heap.h"
#include "gen/tavun_part_08/ticks.h"
#include "gen/tavun_part_09/load_slots.h"
#include "gen/tavun_part_09/load_task.h"
#include "gen/tavun_part_13/tiled_image_setup.h"
#include "gen/tavun_part_14/load_request.h"
#include "gen/tavun_part_14/polled_unpack.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace draw_helpers;

namespace {

constexpr u32 kUnpack = 0x8c0ed4f4;       // r4 packed, r5 out word, r6 tick budget: r0 0 unfinished
constexpr u32 kLoadPalette = 0x8c0de6c2;  // r4 file, r5 palette argument, r6 0
constexpr u32 kUnpackBudget = 10000;
constexpr u32 kUploadTimeLimit = 13;
constexpr s32 kSlotsFree = -1;
constexpr s32 kSlotFinished = -6;

}  // namespace

TAVUN_FUNCTION(fn_8c0c9ab0) {
    Fn f(ctx, mem, resume_pc, 0x8c0c9ab0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c9ab0: goto entry;
    case 0x8c0c9ac8: goto first_status;
    case 0x8c0c9ae0: goto started;
    case 0x8c0c9af0: goto second_status;
    case 0x8c0c9b00: goto kept;
    case 0x8c0c9b14: goto unpacked;
    case 0x8c0c9b24: goto reset;
    case 0x8c0c9b34: goto released;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 8;
    f.st32(r[15], r[4]);
    f.st32(r[15] + 4, r[5]);
    r[4] = 0;
    r[5] = 0;
    f.call(0x8c0a9d9c, fn_8c0a9d9c, 0x8c0c9ac8);
first_status:
    if (s32(r[0]) != kSlotsFree) goto ask_again;
    f.st32(kDrawLoadedBlock, 0);
    f.st32(kDrawUnpackedBlock, 0);
    r[4] = f.ld32(r[15]);
    r[5] = kLoadSlot0Status;
    r[6] = kDrawLoadedBlock;
    f.call(0x8c0aa340, fn_8c0aa340, 0x8c0c9ae0);
started:
ask_again:
    r[4] = 0;
    r[5] = 0;
    f.call(0x8c0a9d9c, fn_8c0a9d9c, 0x8c0c9af0);
second_status:
    if (s32(r[0]) != kSlotFinished) {
        r[0] = 0;
        goto done;
    }
    if ((f.ld32(r[15] + 4) & 0xff) == 0) goto unpack;
    f.call(0x8c0a9cb8, fn_8c0a9cb8, 0x8c0c9b00);
kept:
    r[0] = 1;
    goto done;
unpack:
    r[4] = f.ld32(kDrawLoadedBlock);
    r[5] = kDrawUnpackedBlock;
    r[6] = kUnpackBudget;
    f.call(kUnpack, fn_8c0ed4f4, 0x8c0c9b14);
unpacked:
    if (r[0] == 0) goto done;
    f.call(0x8c0a9cb8, fn_8c0a9cb8, 0x8c0c9b24);
reset:
    r[4] = f.ld32(kDrawLoadedBlock);
    if (r[4] == 0) goto finished;
    f.call(0x8c021a08, fn_8c021a08, 0x8c0c9b34);
released:
    f.st32(kDrawLoadedBlock, 0);
finished:
    r[0] = 1;
done:
    r[15] += 8;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0c9b82) {
    Fn f(ctx, mem, resume_pc, 0x8c0c9b82);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c9b82: goto entry;
    case 0x8c0c9b98: goto status;
    case 0x8c0c9bc0: goto built;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 16;
    f.st32(r[15], r[7]);
    f.st32(r[15] + 4, r[4]);
    f.st32(r[15] + 8, u32(s32(s8(u8(r[5])))));
    f.st32(r[15] + 12, r[6]);
    r[4] = 0;
    r[5] = 0;
    f.call(0x8c0a9d9c, fn_8c0a9d9c, 0x8c0c9b98);
status:
    if (s32(r[0]) != kSlotsFree) {
        r[0] = 0;
        goto done;
    }
    r[4] = f.ld32(kDrawUnpackedBlock);
    r[5] = f.ld32(r[15] + 4);
    r[6] = f.ld32(r[15] + 8);
    r[7] = f.ld32(r[15] + 12);
    f.call(0x8c0c9c20, fn_8c0c9c20, 0x8c0c9bc0);
built:
    r[0] = r[0] != 0 ? 1 : 0;
done:
    r[15] += 16;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0c9c20) {
    Fn f(ctx, mem, resume_pc, 0x8c0c9c20);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c9c20: goto entry;
    case 0x8c0c9c60: goto entries_made;
    case 0x8c0c9c80: goto sources_made;
    case 0x8c0c9ca0: goto palette_loaded;
    case 0x8c0c9cc0: goto selected;
    case 0x8c0c9cd0: goto fill_test;
    case 0x8c0c9ce0: goto source_filled;
    case 0x8c0c9cf0: goto fill_next;
    case 0x8c0c9d00: goto upload_test;
    case 0x8c0c9d10: goto timed;
    case 0x8c0c9d20: goto requested;
    case 0x8c0c9d30: goto requested_again;
    case 0x8c0c9d40: goto released;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 44;
    f.st32(r[15] + 4, r[4]);
    f.st32(r[15] + 8, r[5]);
    f.st32(r[15] + 12, r[6]);
    f.st32(r[15] + 16, r[7]);
    f.st32(r[15] + 20, f.ld32(r[15] + 48));
    if (f.ld8(kTextureSetupDone) != 0) goto upload;
    f.st32(r[15] + 24, (f.ld8(r[4] + kPictureRows) & 0xff) * (f.ld8(r[4] + kPictureColumns) & 0xff));
    if (f.ld32(kDrawTextureEntries) != 0) goto sources;
    r[4] = f.ld32(r[15] + 24) * kTextureEntrySize;
    f.call(0x8c02193a, fn_8c02193a, 0x8c0c9c60);
entries_made:
    f.st32(kDrawTextureEntries, r[0]);
sources:
    if (f.ld32(kDrawTextureSources) != 0) goto check;
    r[4] = f.ld32(r[15] + 24) * kTextureSourceSize;
    f.call(0x8c02193a, fn_8c02193a, 0x8c0c9c80);
sources_made:
    f.st32(kDrawTextureSources, r[0]);
check:
    if (f.ld32(kDrawTextureEntries) == 0 || f.ld32(kDrawTextureSources) == 0) {
        r[0] = 0;
        goto done;
    }
    f.st8(kTextureSetupDone, 1);
    r[4] = f.ld32(r[15] + 4);
    r[5] = f.ld32(r[15] + 12);
    r[6] = 0;
    f.call(kLoadPalette, fn_8c0de6c2, 0x8c0c9ca0);
palette_loaded:
    r[5] = f.ld32(r[15] + 8);
    f.st32(r[5], f.ld32(kDrawTextureEntries));
    f.st32(r[5] + 4, f.ld32(r[15] + 24));
    r[4] = f.ld32(r[15] + 4);
    r[1] = (f.ld16(r[4] + kPictureWidth) & 0xffff) == (f.ld16(r[4] + kPictureHeight) & 0xffff)
               ? 0x100 : 0x900;
    r[2] = u32(s32(s16(f.ld16(r[4] + kPictureWidth)))) * u32(s32(s16(f.ld16(r[4] + kPictureHeight))));
    r[3] = f.ld16(r[4] + kPicturePalette) & 0xffff;
    if (r[3] == 0) {
        r[2] *= 2;
    } else {
        r[1] |= r[3] == 16 ? 0x500 : 0x700;
    }
    f.st32(r[15] + 28, (f.ld8(r[4] + kPictureFormat) & 0xff) | r[1]);
    f.st32(r[15] + 32, r[2]);
    f.st32(r[15] + 36, 0);
    r[4] = f.ld32(r[15] + 8);
    f.call(0x8c01306a, fn_8c01306a, 0x8c0c9cc0);
selected:
fill_test:
    if (s32(f.ld32(r[15] + 36)) >= s32(f.ld32(r[15] + 24))) goto upload;
    r[1] = f.ld32(r[15] + 4);
    r[4] = f.ld32(kDrawTextureSources) + kTextureSourceSize * f.ld32(r[15] + 36);
    r[5] = r[1] + f.ld32(r[1] + kPicturePixels) + f.ld32(r[15] + 36) * f.ld32(r[15] + 32);
    r[6] = f.ld32(r[15] + 28);
    r[7] = u32(s32(s16(f.ld16(r[1] + kPictureWidth))));
    f.st32(r[15], u32(s32(s16(f.ld16(r[1] + kPictureHeight)))));
    f.call(0x8c0129b4, fn_8c0129b4, 0x8c0c9ce0);
source_filled:
    r[4] = f.ld32(kDrawTextureEntries) + kTextureEntrySize * f.ld32(r[15] + 36);
    r[5] = f.ld32(kDrawTextureSources) + kTextureSourceSize * f.ld32(r[15] + 36);
    r[6] = f.ld32(r[15] + 16) + f.ld32(r[15] + 36) + f.ld32(r[15] + 20);
    r[7] = kPictureControl;
    f.call(0x8c0129c0, fn_8c0129c0, 0x8c0c9cf0);
fill_next:
    f.st32(r[15] + 36, f.ld32(r[15] + 36) + 1);
    f.loop_head(0x8c0c9cd0);
    goto fill_test;
upload:
    f.st32(r[15] + 40, 0);
upload_test:
    f.call(0x8c095064, fn_8c095064, 0x8c0c9d10);
timed:
    if (fpu::ftrc_unsigned(ctx.fr[0]) > kUploadTimeLimit) goto uploaded;
    r[4] = f.ld32(r[15] + 8);
    f.call(0x8c0f3448, fn_8c0f3448, 0x8c0c9d20);
requested:
    if (s32(r[0]) != -1) goto kept_result;
    r[4] = f.ld32(r[15] + 8);
    f.call(0x8c0f3448, fn_8c0f3448, 0x8c0c9d30);
requested_again:
kept_result:
    f.st32(r[15] + 40, r[0]);
    if (r[0] == 1) goto uploaded;
    f.loop_head(0x8c0c9d00);
    goto upload_test;
uploaded:
    if (f.ld32(r[15] + 40) == 0) {
        r[0] = 0;
        goto done;
    }
    r[4] = f.ld32(kDrawTextureSources);
    if (r[4] == 0) goto cleared;
    f.call(0x8c021a08, fn_8c021a08, 0x8c0c9d40);
released:
    f.st32(kDrawTextureSources, 0);
cleared:
    r[0] = f.ld32(kDrawTextureEntries);
done:
    r[15] += 44;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0c9ab0, fn_8c0c9ab0, 0x8c0c9b82),
    TAVUN_ROW(0x8c0c9b82, fn_8c0c9b82, 0x8c0c9be6),
    TAVUN_ROW(0x8c0c9c20, fn_8c0c9c20, 0x8c0c9eec),
};

}  // namespace orvex::gen
