// The board's sound bank. Services of other units (sound library, files, heap, board records)
// are called by address and found by the runtime when the call is made.
#include "gen/tavun_part_15/board_sound.h"

#include "gen/records/board.h"
#include "gen/tavun_part_00/sound_container_loader.h"
#include "gen/tavun_part_00/sound_library.h"
#include "gen/tavun_part_00/sound_memory_blocks.h"
#include "gen/tavun_part_00/sound_slot_requests.h"
#include "gen/tavun_part_01/file_open.h"
#include "gen/tavun_part_01/file_transfer.h"
#include "gen/tavun_part_01/kernel_heap.h"
#include "gen/tavun_part_02/sound_simple_requests.h"
#include "gen/tavun_part_02/sound_slots.h"
#include "gen/tavun_part_03/sound_ramps.h"
#include "gen/tavun_part_03/sound_slot_requests.h"
#include "gen/tavun_part_14/board_program.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
// The start-up's locals from r14.
constexpr u32 kImage = 0, kImageSize = 4, kImageField = 8, kDriverBuf = 12, kHandle = 16,
              kFile = 20, kSize = 24, kRounded = 28, kBankBuf = 32, kReadResult = 36,
              kSettings = 40, kLocals = 48;
}  // namespace

// Start-up: r14 the locals.
TAVUN_FUNCTION(fn_8c1046f8) {
    Fn f(ctx, mem, resume_pc, 0x8c1046f8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c1046f8: goto entry;
    case 0x8c104710: goto opened;
    case 0x8c104720: goto queried;
    case 0x8c104730: goto driver_allocated;
    case 0x8c104740: goto driver_copied;
    case 0x8c104750: goto handle_allocated;
    case 0x8c104760: goto handle_set;
    case 0x8c104770: goto driver_loaded;
    case 0x8c104780: goto file_opened;
    case 0x8c104790: goto sized;
    case 0x8c1047a0: goto rounded;
    case 0x8c1047b0: goto bank_allocated;
    case 0x8c1047c0: goto read_done;
    case 0x8c1047d0: goto reread_done;
    case 0x8c1047e0: goto bank_handle_set;
    case 0x8c1047f0: goto banks_loaded;
    case 0x8c104800: goto file_closed;
    case 0x8c104810: goto handle_released;
    case 0x8c104820: goto driver_released;
    case 0x8c104830: goto bank_released;
    case 0x8c104840: goto slot_allocated;
    case 0x8c104850: goto settings_copied;
    case 0x8c104860: goto mode_sent;
    case 0x8c104870: goto level_sent;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= kLocals;
    r[14] = r[15];
    f.st32(r[14] + kBankBuf, 0);
    r[4] = r[5] = r[6] = 0;
    f.call(0x8c01d4ec, fn_8c01d4ec, 0x8c104710);
opened:
    r[4] = r[14] + kImage;
    r[5] = r[14] + kImageSize;
    r[6] = r[14] + kImageField;
    f.call(0x8c01d2f0, fn_8c01d2f0, 0x8c104720);
queried:
    r[4] = f.ld32(r[14] + kImageSize) + 32;
    f.call(0x8c02193a, fn_8c02193a, 0x8c104730);
driver_allocated:
    f.st32(r[14] + kDriverBuf, r[0]);
    r[4] = r[0];
    r[5] = f.ld32(r[14] + kImage);
    r[6] = f.ld32(r[14] + kImageSize);
    f.call(0x8c0fc7e0, libc_memmove, 0x8c104740);
driver_copied:
    r[4] = r[14] + kHandle;
    f.call(0x8c01b868, fn_8c01b868, 0x8c104750);
handle_allocated:
    r[4] = f.ld32(r[14] + kHandle);
    r[5] = f.ld32(r[14] + kDriverBuf);
    r[6] = f.ld32(r[14] + kImageSize);
    r[7] = 0xffffffffu;
    f.push(0);
    f.call(0x8c01bb58, fn_8c01bb58, 0x8c104760);
handle_set:
    r[15] += 4;
    r[4] = f.ld32(r[14] + kHandle);
    f.call(0x8c01d33c, fn_8c01d33c, 0x8c104770);
driver_loaded:
    r[4] = board::kBankFileName;
    r[5] = 0;
    f.call(0x8c020168, fn_8c020168, 0x8c104780);
file_opened:
    f.st32(r[14] + kFile, r[0]);
    if (r[0] == 0) goto release;
    r[4] = r[0];
    r[5] = r[14] + kSize;
    f.call(0x8c0204fe, fn_8c0204fe, 0x8c104790);
sized:
    r[4] = f.ld32(r[14] + kSize);
    f.call(0x8c1049e6, fn_8c1049e6, 0x8c1047a0);
rounded:
    f.st32(r[14] + kRounded, r[0]);
    r[4] = r[0];
    f.call(0x8c02193a, fn_8c02193a, 0x8c1047b0);
bank_allocated:
    f.st32(r[14] + kBankBuf, r[0]);
    r[4] = f.ld32(r[14] + kFile);
    r[5] = u32(s32(f.ld32(r[14] + kRounded)) / 2048);
    r[6] = f.ld32(r[14] + kBankBuf);
    f.call(0x8c02071a, fn_8c02071a, 0x8c1047c0);
read_done:
    f.st32(r[14] + kReadResult, r[0]);
    if (s32(r[0]) == -21) {
        // One more attempt of the same read.
        r[4] = f.ld32(r[14] + kFile);
        r[5] = u32(s32(f.ld32(r[14] + kRounded)) / 2048);
        r[6] = f.ld32(r[14] + kBankBuf);
        f.call(0x8c02071a, fn_8c02071a, 0x8c1047d0);
        goto reread_done;
    }
    goto bank_handle;
reread_done:
    f.st32(r[14] + kReadResult, r[0]);
bank_handle:
    r[4] = f.ld32(r[14] + kHandle);
    r[5] = f.ld32(r[14] + kBankBuf);
    r[6] = f.ld32(r[14] + kSize);
    r[7] = 0xffffffffu;
    f.push(0);
    f.call(0x8c01bb58, fn_8c01bb58, 0x8c1047e0);
bank_handle_set:
    r[15] += 4;
    r[4] = f.ld32(r[14] + kHandle);
    f.call(0x8c01c52c, fn_8c01c52c, 0x8c1047f0);
banks_loaded:
    r[4] = f.ld32(r[14] + kFile);
    f.call(0x8c020450, fn_8c020450, 0x8c104800);
file_closed:
release:
    r[4] = f.ld32(r[14] + kHandle);
    f.call(0x8c01b92c, fn_8c01b92c, 0x8c104810);
handle_released:
    r[4] = f.ld32(r[14] + kDriverBuf);
    f.call(0x8c021a08, fn_8c021a08, 0x8c104820);
driver_released:
    if (f.ld32(r[14] + kBankBuf) == 0) goto bank_released;
    r[4] = f.ld32(r[14] + kBankBuf);
    f.call(0x8c021a08, fn_8c021a08, 0x8c104830);
bank_released:
    r[4] = board::kSoundBankSlot;
    f.call(0x8c04c0b8, fn_8c04c0b8, 0x8c104840);
slot_allocated:
    f.st32(board::kSoundTestPlayRequest, 0);
    f.st8(board::kSoundTestPanApplied, 0);
    f.st8(board::kSoundTestPlaying, 0);
    f.st8(board::kSoundTestModeApplied, 0);
    f.st8(board::kSoundPreviewPlaying, 0);
    r[4] = r[14] + kSettings;
    f.call(0x8c0f91bc, fn_8c0f91bc, 0x8c104850);
settings_copied:
    r[4] = f.ld8(r[14] + kSettings + 3) & 0xff;
    f.call(0x8c032624, fn_8c032624, 0x8c104860);
mode_sent:
    r[4] = f.ld8(r[14] + kSettings + 4);
    f.call(0x8c0325c8, fn_8c0325c8, 0x8c104870);
level_sent:
    r[15] += kLocals;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Shutdown: release the slot, close the sound library.
TAVUN_FUNCTION(fn_8c1048ec) {
    Fn f(ctx, mem, resume_pc, 0x8c1048ec);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c1048ec: goto entry;
    case 0x8c1048fa: goto released;
    case 0x8c104902: goto closed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = f.ld32(board::kSoundBankSlot);
    f.call(0x8c032af0, fn_8c032af0, 0x8c1048fa);
released:
    f.call(0x8c01d598, fn_8c01d598, 0x8c104902);
closed:
    ctx.pr = f.pop();
    return f.rts();
}

namespace {
// The pan of each sound-test channel; other channels send nothing.
constexpr s32 kChannelPan[3] = {127, -127, 0};
}  // namespace

// Sound-test playback step.
TAVUN_FUNCTION(fn_8c104910) {
    Fn f(ctx, mem, resume_pc, 0x8c104910);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c104910: goto entry;
    case 0x8c104930: goto started;
    case 0x8c104950: goto stopped;
    case 0x8c104980: goto panned;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if (f.ld32(board::kSoundTestPlayRequest) == 1 && f.ld8(board::kSoundTestPlaying) == 0) {
        r[4] = f.ld32(board::kSoundBankSlot);
        r[5] = r[6] = r[7] = 0;
        f.call(0x8c04c1b4, fn_8c04c1b4, 0x8c104930);
        goto started;
    }
    goto stop_test;
started:
    f.st8(board::kSoundTestPlaying, 1);
stop_test:
    if (f.ld32(board::kSoundTestPlayRequest) == 0) {
        r[4] = f.ld32(board::kSoundBankSlot);
        f.call(0x8c04c2a4, fn_8c04c2a4, 0x8c104950);
        goto stopped;
    }
    goto pan;
stopped:
    f.st8(board::kSoundTestPlaying, 0);
pan:
    if (f.ld8(board::kSoundTestPanApplied) != 0) goto done;
    r[1] = f.ld8(board::kSoundTestChannel) & 0xff;
    if (r[1] <= 2) {
        r[4] = f.ld32(board::kSoundBankSlot);
        r[5] = u32(kChannelPan[r[1]]);
        r[6] = 0;
        f.call(0x8c04c544, fn_8c04c544, 0x8c104980);
    }
panned:
    f.st8(board::kSoundTestPanApplied, 1);
done:
    ctx.pr = f.pop();
    return f.rts();
}

// Size rounding: ((r4 + 2047) / 2048) * 2048, the division truncating toward zero.
TAVUN_FUNCTION(fn_8c1049e6) {
    Fn f(ctx, mem, resume_pc, 0x8c1049e6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c1049e6: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = u32((s32(r[4] + 2047) / 2048) * 2048);
    return f.rts();
}

// Preview switch: 1 starts the preview once (pan 0 first), 0 stops it, anything else nothing.
TAVUN_FUNCTION(fn_8c104a14) {
    Fn f(ctx, mem, resume_pc, 0x8c104a14);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c104a14: goto entry;
    case 0x8c104a40: goto panned;
    case 0x8c104a50: goto started;
    case 0x8c104a70: goto stopped;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[1] = r[4] & 0xff;
    if (r[1] == 1) {
        if (f.ld8(board::kSoundPreviewPlaying) != 0) goto done;
        r[4] = f.ld32(board::kSoundBankSlot);
        r[5] = 0;
        r[6] = 0;
        f.call(0x8c04c544, fn_8c04c544, 0x8c104a40);
        goto panned;
    }
    if (r[1] == 0) {
        r[4] = f.ld32(board::kSoundBankSlot);
        f.call(0x8c04c2a4, fn_8c04c2a4, 0x8c104a70);
        goto stopped;
    }
    goto done;
panned:
    r[4] = f.ld32(board::kSoundBankSlot);
    r[5] = r[6] = r[7] = 0;
    f.call(0x8c04c1b4, fn_8c04c1b4, 0x8c104a50);
started:
    f.st8(board::kSoundPreviewPlaying, 1);
    goto done;
stopped:
    f.st8(board::kSoundPreviewPlaying, 0);
done:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_15) = {
    TAVUN_ROW(0x8c1046f8, fn_8c1046f8, 0x8c1048ec),
    TAVUN_ROW(0x8c1048ec, fn_8c1048ec, 0x8c104910),
    TAVUN_ROW(0x8c104910, fn_8c104910, 0x8c1049e6),
    TAVUN_ROW(0x8c1049e6, fn_8c1049e6, 0x8c104a14),
    TAVUN_ROW(0x8c104a14, fn_8c104a14, 0x8c104a88),
};

}  // namespace orvex::gen
