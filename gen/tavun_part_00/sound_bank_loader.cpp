// The bank loader. Both routines run masked; a caller whose callback is -1 waits inside the
// loader, still masked, driving the transfer service itself.
#include "gen/tavun_part_00/sound_bank_loader.h"

#include "gen/records/sound_data_area.h"
#include "gen/tavun_part_00/sound_data_areas.h"
#include "gen/tavun_part_00/sound_memory_blocks.h"
#include "gen/tavun_part_02/sound_blocks.h"
#include "gen/tavun_part_02/sound_common.h"
#include "gen/tavun_part_02/sound_data_blocks.h"
#include "gen/tavun_part_02/sound_transfer.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound;
namespace dt = sound::data;

namespace {
constexpr u32 kChunkCompletion = 0x8c01c344;
constexpr u32 kFrame = 32;
// Frame words of the loader.
constexpr u32 kAreaOffset = 0, kAreaSize = 4, kImage = 8, kPieceSize = 12, kCallback = 16,
              kCallbackArg = 20, kHeaderType = 24, kOwnerState = 28;

u32 load_record(Fn& f) { return f.ld32(kSystemPointer) + dt::kLoadRecord; }
s32 smaller(u32 a, u32 b) { return s32(b) < s32(a) ? s32(b) : s32(a); }
}  // namespace

// Load a piece: r13 block B, r12 kind K, r11 index I, r10 image D, r9 piece size N, r8 the
// count C (first `load_chunk`), r14 code.
TAVUN_FUNCTION(fn_8c01c110) {
    Fn f(ctx, mem, resume_pc, 0x8c01c110);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01c110: goto entry;
    case 0x8c01c170: goto have_image;
    case 0x8c01c17c: goto have_size;
    case 0x8c01c18c: goto have_callback;
    case 0x8c01c198: goto have_type;
    case 0x8c01c1d0: goto looked_up;
    case 0x8c01c1f0: goto owner_read;
    case 0x8c01c240: goto first_summed;
    case 0x8c01c270: goto continuation_summed;
    case 0x8c01c290: goto chunk_set;
    case 0x8c01c29c: goto started;
    case 0x8c01c2a8: goto marked;
    case 0x8c01c2b4: goto wait;
    case 0x8c01c2bc: goto serviced;
    case 0x8c01c2c8: goto state_read;
    case 0x8c01c318: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 8; --n) f.push(r[n]);
    f.push(ctx.pr);
    mask_push(f);
    r[15] -= kFrame;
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
    r[11] = u32(s32(s8(r[6])));
    r[8] = f.ld32(f.ld32(kSystemPointer) + kLoadLimit);
    r[5] = r[15] + kImage;
    f.call(0x8c032360, fn_8c032360, 0x8c01c170);
have_image:
    r[10] = f.ld32(r[15] + kImage);
    r[4] = r[13];
    r[5] = r[15] + kPieceSize;
    f.call(0x8c0323d8, fn_8c0323d8, 0x8c01c17c);
have_size:
    r[9] = f.ld32(r[15] + kPieceSize);
    r[4] = r[13];
    r[5] = r[15] + kCallback;
    r[6] = r[15] + kCallbackArg;
    f.call(0x8c0322d8, fn_8c0322d8, 0x8c01c18c);
have_callback:
    r[4] = r[10];
    r[5] = r[15] + kHeaderType;
    f.call(0x8c0326a0, fn_8c0326a0, 0x8c01c198);
have_type:
    r[1] = load_record(f);
    f.st32(r[1] + dt::kLoadSource, r[10]);
    f.st32(r[1] + dt::kLoadRemaining, r[9]);
    f.st32(r[1] + dt::kLoadOwner, r[13]);
    if (f.ld32(r[15] + kHeaderType) != 1) goto continuation;
    r[4] = r[12];
    r[5] = r[11];
    r[6] = r[15] + kAreaOffset;
    r[7] = r[15] + kAreaSize;
    f.call(0x8c01c968, fn_8c01c968, 0x8c01c1d0);
looked_up:
    r[14] = r[0];
    if (s32(f.ld32(r[15] + kAreaSize)) < s32(f.ld32(r[10] + dt::kBlockSize))) {
        r[14] = dt::kErrBankTooLarge;
        goto done;
    }
    r[4] = f.ld32(load_record(f) + dt::kLoadOwner);
    if (r[4] == 0 || r[4] == 0xffffffff) goto first_fill;
    r[5] = r[15] + kOwnerState;
    f.call(0x8c01bae0, fn_8c01bae0, 0x8c01c1f0);
owner_read:
    if (f.ld32(r[15] + kOwnerState) == 2) {
        r[14] = kErrTransferRunning;
        goto done;
    }
first_fill:
    r[1] = load_record(f);
    f.st32(r[1] + dt::kLoadKind, r[12]);
    f.st32(r[1] + dt::kLoadBlockSize, f.ld32(r[10] + dt::kBlockSize));
    f.st32(r[1] + dt::kLoadIndex, r[11]);
    f.st32(r[1] + dt::kLoadDestination, f.ld32(r[15] + kAreaOffset));
    f.st32(r[1] + dt::kLoadSum, 0);
    f.st32(r[1] + dt::kLoadSummed, 0);
    r[8] = u32(smaller(r[8], r[9]));
    r[8] = u32(smaller(r[8], f.ld32(r[10] + dt::kBlockSize)));
    r[4] = r[10] + 4;
    r[5] = r[8] - 4;
    f.call(0x8c01c3f8, fn_8c01c3f8, 0x8c01c240);
first_summed:
    if ((r[8] & 31) != 0) r[8] = (r[8] + 31) & 0x7fffffe0;
    goto start;
continuation:
    r[1] = load_record(f);
    if (f.ld32(r[1] + dt::kLoadKind) != r[12]) {
        r[14] = dt::kErrKindMismatch;
        goto done;
    }
    if (f.ld32(r[1] + dt::kLoadIndex) != r[11]) {
        r[14] = dt::kErrBadIndex;
        goto done;
    }
    r[8] = u32(smaller(r[8], r[9]));
    r[4] = r[10];
    r[5] = r[8];
    f.call(0x8c01c3f8, fn_8c01c3f8, 0x8c01c270);
continuation_summed:
start:
    r[1] = load_record(f);
    f.st32(r[1] + dt::kLoadOwner, r[13]);
    r[4] = f.ld32(r[1] + dt::kLoadTransferBlock);
    r[5] = r[10];
    r[6] = r[8];
    r[7] = kChunkCompletion;
    f.push(r[1]);
    f.call(0x8c01bb58, fn_8c01bb58, 0x8c01c290);
chunk_set:
    r[15] += 4;
    r[1] = load_record(f);
    r[4] = f.ld32(r[1] + dt::kLoadTransferBlock);
    r[5] = f.ld32(r[1] + dt::kLoadDestination);
    f.call(0x8c0320dc, fn_8c0320dc, 0x8c01c29c);
started:
    r[4] = r[13];
    r[5] = 2;
    f.call(0x8c032510, fn_8c032510, 0x8c01c2a8);
marked:
    if (f.ld32(r[15] + kCallback) != 0xffffffff) goto done;
wait:
    f.call(0x8c03205c, fn_8c03205c, 0x8c01c2bc);
serviced:
    r[4] = f.ld32(load_record(f) + dt::kLoadOwner);
    r[5] = r[15] + kOwnerState;
    f.call(0x8c01bae0, fn_8c01bae0, 0x8c01c2c8);
state_read:
    if (f.ld32(r[15] + kOwnerState) != 1) {
        f.loop_head(0x8c01c2b4);
        goto wait;
    }
done:
    r[15] += kFrame;
    mask_pop(f);
    if (r[14] != 0) report(f, r[14], 0x8c01c318);
reported:
    r[0] = r[14];
    ctx.pr = f.pop();
    for (int n = 8; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Chunk completion: r14 record, r13 owner; frame [r15] the transfer block's address (unused),
// [r15 + 4] the chunk just moved, [r15 + 8] the owner's piece size. `owner` keeps its value.
TAVUN_FUNCTION(fn_8c01c344) {
    Fn f(ctx, mem, resume_pc, 0x8c01c344);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01c344: goto entry;
    case 0x8c01c364: goto have_address;
    case 0x8c01c370: goto have_chunk;
    case 0x8c01c37c: goto have_size;
    case 0x8c01c3a4: goto owner_done;
    case 0x8c01c3ac: goto called_back;
    case 0x8c01c3d0: goto chunk_set;
    case 0x8c01c3dc: goto called_back;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    mask_push(f);
    r[15] -= 12;
    r[14] = r[4];
    r[13] = f.ld32(r[14] + dt::kLoadOwner);
    r[4] = f.ld32(r[14] + dt::kLoadTransferBlock);
    r[5] = r[15];
    f.call(0x8c032360, fn_8c032360, 0x8c01c364);
have_address:
    r[4] = f.ld32(r[14] + dt::kLoadTransferBlock);
    r[5] = r[15] + 4;
    f.call(0x8c0323d8, fn_8c0323d8, 0x8c01c370);
have_chunk:
    r[4] = r[13];
    r[5] = r[15] + 8;
    f.call(0x8c0323d8, fn_8c0323d8, 0x8c01c37c);
have_size:
    r[1] = f.ld32(r[15] + 4);
    f.st32(r[14] + dt::kLoadRemaining, f.ld32(r[14] + dt::kLoadRemaining) - r[1]);
    f.st32(r[14] + dt::kLoadSource, f.ld32(r[14] + dt::kLoadSource) + r[1]);
    f.st32(r[14] + dt::kLoadDestination, f.ld32(r[14] + dt::kLoadDestination) + r[1]);
    if (s32(f.ld32(r[14] + dt::kLoadRemaining)) <= 0) {
        r[4] = r[13];
        r[5] = 1;
        f.call(0x8c032510, fn_8c032510, 0x8c01c3a4);
        goto owner_done;
    }
    r[4] = f.ld32(r[14] + dt::kLoadTransferBlock);
    r[5] = f.ld32(r[14] + dt::kLoadSource);
    r[6] = u32(smaller(f.ld32(f.ld32(kSystemPointer) + kLoadLimit), f.ld32(r[15] + 8)));
    r[6] = u32(smaller(r[6], f.ld32(r[14] + dt::kLoadRemaining)));
    r[7] = kChunkCompletion;
    f.push(r[14]);
    f.call(0x8c01bb58, fn_8c01bb58, 0x8c01c3d0);
chunk_set:
    r[15] += 4;
    r[4] = f.ld32(r[14] + dt::kLoadTransferBlock);
    r[5] = f.ld32(r[14] + dt::kLoadDestination);
    f.call(0x8c0320dc, fn_8c0320dc, 0x8c01c3dc);
    goto called_back;
owner_done:
    r[4] = r[13];
    f.call(0x8c032014, fn_8c032014, 0x8c01c3ac);
called_back:
    r[15] += 12;
    mask_pop(f);
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c01c110, fn_8c01c110, 0x8c01c344),
    TAVUN_ROW(0x8c01c344, fn_8c01c344, 0x8c01c3f8),
};

}  // namespace orvex::gen
