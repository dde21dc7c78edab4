// Stream set-up and stream step. Both keep interrupts masked from entry to exit (the level
// saved in their frame) and report a nonzero result under their own address once the mask is
// back.
#include "gen/tavun_part_04/stream_step.h"

#include "gen/records/sound.h"
#include "gen/records/sound_data_slot.h"
#include "gen/records/sound_handle_record.h"
#include "gen/tavun_part_00/sound_memory_blocks.h"
#include "gen/tavun_part_01/kernel_sr.h"
#include "gen/tavun_part_02/sound_blocks.h"
#include "gen/tavun_part_02/sound_common.h"
#include "gen/tavun_part_02/sound_slots.h"
#include "gen/tavun_part_04/sound_stream_requests.h"
#include "gen/tavun_part_04/stream_buffers.h"
#include "gen/tavun_part_04/stream_part_settings.h"
#include "gen/tavun_part_04/stream_start.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace hr = sound::handle_record;
constexpr u32 kNoLibrary = 0x0d000001, kNullSlot = 0x07000103, kOutOfRange = 0x03000001;
constexpr u32 kNoChannels = 0x05000001;
constexpr u32 kChannelsOffered = 54, kChannelsUsed = 57, kChannelOwner = 58;
constexpr u32 kBlockRunning = 2;
// The row holding the step's body from the record look-up on: its stores carry this address.
constexpr u32 kLookupRow = 0x8c05612c;

u32 part_word(u32 record, u32 field, u32 part) { return record + field + 4 * part; }

// Where the step's body is entered: the step, an entry inside it, or a resume point.
enum class StepAt {
    entry, handle_test, record_lookup, block_checked, size_read, next_part, room_checked,
    state_read, source_read, transfer_set, loaded, started, stopped, next_rewind, exit, reported,
    release,
};

// The step's body. Registers: r14 the record, r13 the part, r10 the handle, r9 the result;
// frame [sp] block source, [sp+4] block state, [sp+8] room flag, [sp+12] source size, [sp+16]
// saved mask level. The entries inside it run on that frame with r10, r9 and (at the handle
// test) r4 = the control block in place.
void step_body(Fn& f, StepAt at) {
    u32* r = f.r;
    Ctx& ctx = f.c;
    switch (at) {
    case StepAt::entry: goto entry;
    case StepAt::handle_test: goto handle_test;
    case StepAt::record_lookup: goto record_lookup;
    case StepAt::block_checked: goto block_checked;
    case StepAt::size_read: goto size_read;
    case StepAt::next_part: goto next_part;
    case StepAt::room_checked: goto room_checked;
    case StepAt::state_read: goto state_read;
    case StepAt::source_read: goto source_read;
    case StepAt::transfer_set: goto transfer_set;
    case StepAt::loaded: goto loaded;
    case StepAt::started: goto started;
    case StepAt::stopped: goto stopped;
    case StepAt::next_rewind: goto next_rewind;
    case StepAt::exit: goto exit;
    case StepAt::reported: goto reported;
    case StepAt::release: goto release;
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 8; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 20;
    f.st32(r[15] + 16, kernel::imask(ctx));
    kernel::set_imask(ctx, 15);
    r[9] = 0;
    r[13] = 0;
    r[10] = r[4];
    r[4] = f.ld32(sound::kSystemPointer);
    if (r[4] == 0) {
        r[9] = kNoLibrary;
        goto exit;
    }
handle_test:
    if (r[10] == 0) {
        r[9] = kNullSlot;
        goto exit;
    }
record_lookup:
    r[14] = f.ld32(r[4] + sound::kHandleRecords) + hr::kRecordSize * f.ld8(r[10]);
    if (f.ld32(r[14] + hr::kStreaming) != 1) goto exit;
    r[4] = f.ld32(r[14] + hr::kSourceBlock);
    f.call(0x8c031f78, fn_8c031f78, 0x8c056142);
block_checked:
    if (r[0] != 0) goto exit;
    r[4] = f.ld32(r[14] + hr::kSourceBlock);
    r[5] = r[15] + 12;
    f.call(0x8c0323d8, fn_8c0323d8, 0x8c05614e);
size_read:
    if (s32(f.ld32(r[14] + hr::kPartFeedOffset)) >= s32(f.ld32(r[15] + 12))) goto source_end;
    r[13] = 0;
next_part:
    if (s32(r[13]) >= s32(f.ld8(r[14] + hr::kPartsInUse))) goto start_check;
    r[4] = r[10];
    r[5] = r[13];
    r[6] = f.ld32(r[14] + hr::kChunkSize);
    r[7] = r[15] + 8;
    f.call(0x8c058d5c, fn_8c058d5c, 0x8c056178);
room_checked:
    if (f.ld32(r[15] + 8) != 1) goto part_done;
    r[4] = f.ld32(part_word(r[14], hr::kSourceBlock, r[13]));
    r[5] = r[15] + 4;
    f.call(0x8c01bae0, fn_8c01bae0, 0x8c056188);
state_read:
    if (f.ld32(r[15] + 4) == kBlockRunning) goto part_done;
    r[4] = f.ld32(part_word(r[14], hr::kSourceBlock, r[13]));
    r[5] = r[15];
    f.call(0x8c032360, fn_8c032360, 0x8c056194);
source_read:
    r[4] = f.ld32(part_word(r[14], hr::kSourceBlock, r[13]));
    r[5] = f.ld32(r[15]) + f.ld32(part_word(r[14], hr::kPartFeedOffset, r[13]));
    r[6] = f.ld32(r[14] + hr::kChunkSize);
    r[7] = 0xffffffff;
    f.push_at(kLookupRow, 0);
    f.call(0x8c032480, fn_8c032480, 0x8c0561ac);
transfer_set:
    r[15] += 4;
    r[4] = r[10];
    r[5] = r[13];
    r[6] = f.ld32(part_word(r[14], hr::kSourceBlock, r[13]));
    f.call(0x8c059104, fn_8c059104, 0x8c0561ba);
loaded:
    r[1] = part_word(r[14], hr::kPartFeedOffset, r[13]);
    f.st32_at(kLookupRow, r[1], f.ld32(r[1]) + f.ld32(r[14] + hr::kChunkSize));
part_done:
    r[13] += 1;
    f.loop_head(0x8c056160);
    goto next_part;
start_check:
    if (f.ld32(r[14] + hr::kStartPending) != 1) goto exit;
    r[4] = r[10];
    r[5] = f.ld32(r[14] + hr::kStartFormat);
    r[6] = f.ld32(r[14] + hr::kStartRate);
    f.call(0x8c058e98, fn_8c058e98, 0x8c0561e4);
started:
    r[9] = r[0];
    if (r[9] == 0) f.st32_at(kLookupRow, r[14] + hr::kStartPending, 0);
    goto exit;
source_end:
    if (f.ld32(r[14] + hr::kLoopSource) == 1) goto rewind;
    r[4] = r[10];
    f.call(0x8c04ca04, fn_8c04ca04, 0x8c0561f8);
stopped:
    goto exit;
rewind:
    r[13] = 0;
next_rewind:
    if (s32(r[13]) < s32(f.ld8(r[14] + hr::kPartsInUse))) {
        f.st32_at(kLookupRow, part_word(r[14], hr::kPartFeedOffset, r[13]), 0);
        r[13] += 1;
        f.loop_head(0x8c056206);
        goto next_rewind;
    }
exit:
    kernel::set_imask(ctx, f.ld32(r[15] + 16) & 15);
    if (r[9] != 0) sound::report(f, r[9], 0x8c05626c, 0x8c0560e8);
reported:
release:
    r[0] = r[9];
    r[15] += 20;
    ctx.pr = f.pop();
    for (u32 n = 8; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}
}  // namespace

TAVUN_FUNCTION(fn_8c0560e8) {
    Fn f(ctx, mem, resume_pc, 0x8c0560e8);
    switch (f.at()) {
    case 0x8c0560e8: return step_body(f, StepAt::entry);
    default: return f.miss();
    }
}

// The handle test, entered as a fresh call on the step's frame (no entry cycle of its own).
TAVUN_FUNCTION(fn_8c056122) {
    Fn f(ctx, mem, resume_pc, 0x8c056122);
    switch (f.at()) {
    case 0x8c056122: return step_body(f, StepAt::handle_test);
    default: return f.miss();
    }
}

// The record look-up and the rest of the step, entered as a fresh call on the step's frame; the
// step's calls and loop heads lie in this row.
TAVUN_FUNCTION(fn_8c05612c) {
    Fn f(ctx, mem, resume_pc, 0x8c05612c);
    switch (f.at()) {
    case 0x8c05612c: return step_body(f, StepAt::record_lookup);
    case 0x8c056142: return step_body(f, StepAt::block_checked);
    case 0x8c05614e: return step_body(f, StepAt::size_read);
    case 0x8c056160: return step_body(f, StepAt::next_part);
    case 0x8c056178: return step_body(f, StepAt::room_checked);
    case 0x8c056188: return step_body(f, StepAt::state_read);
    case 0x8c056194: return step_body(f, StepAt::source_read);
    case 0x8c0561ac: return step_body(f, StepAt::transfer_set);
    case 0x8c0561ba: return step_body(f, StepAt::loaded);
    case 0x8c0561e4: return step_body(f, StepAt::started);
    case 0x8c0561f8: return step_body(f, StepAt::stopped);
    case 0x8c056206: return step_body(f, StepAt::next_rewind);
    default: return f.miss();
    }
}

// The step's exit, entered as a fresh call on its frame: the mask back, r9 reported, returned.
TAVUN_FUNCTION(fn_8c056258) {
    Fn f(ctx, mem, resume_pc, 0x8c056258);
    switch (f.at()) {
    case 0x8c056258: return step_body(f, StepAt::exit);
    case 0x8c05626c: return step_body(f, StepAt::reported);
    default: return f.miss();
    }
}

// The step's frame release, entered as a fresh call: r9 returned.
TAVUN_FUNCTION(fn_8c056276) {
    Fn f(ctx, mem, resume_pc, 0x8c056276);
    switch (f.at()) {
    case 0x8c056276: return step_body(f, StepAt::release);
    default: return f.miss();
    }
}

// Stream set-up. Registers: r14 the count, r13 the control block, r12 the slot, r11 the record
// index, r10 the record, r9 the code, r8 the loop index; frame [sp] the handle word's address,
// [sp+4] the saved mask level, [sp+8] four buffer numbers; the count and the buffer numbers are
// the stacked words above the saved registers.
TAVUN_FUNCTION(fn_8c056354) {
    constexpr u32 kArgs = 12 + 32;
    Fn f(ctx, mem, resume_pc, 0x8c056354);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c056354: goto entry;
    case 0x8c0563b0: goto next_unused;
    case 0x8c0563c4: goto next_buffer;
    case 0x8c0563f4: goto allocated;
    case 0x8c056410: goto next_channel;
    case 0x8c056462: goto counted;
    case 0x8c05646e: goto parts_reset;
    case 0x8c0564e8: goto parameters_set;
    case 0x8c056510: goto next_clear;
    case 0x8c056540: goto next_buffer_entry;
    case 0x8c0565c8: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 8; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 12;
    f.st32(r[15], r[4]);
    f.st32(r[15] + 4, kernel::imask(ctx));
    kernel::set_imask(ctx, 15);
    r[13] = f.ld32(sound::kSystemPointer);
    if (r[13] == 0) {
        r[9] = kNoLibrary;
        goto exit;
    }
    r[14] = u32(s32(s8(f.stack_word(kArgs))));
    r[9] = kOutOfRange;
    if (s32(r[14]) < 1 || s32(r[14]) > 4) goto exit;
    r[9] = kNoChannels;
    if (s32(r[14]) > s32(f.ld8(r[13] + kChannelsOffered)) - s32(f.ld8(r[13] + kChannelsUsed))) {
        goto exit;
    }
    r[8] = r[14];
next_unused:
    if (r[8] < 4) {
        f.st8(r[15] + 8 + r[8], 0xff);
        r[8] += 1;
        f.loop_head(0x8c0563b0);
        goto next_unused;
    }
    r[8] = 0;
next_buffer:
    if (r[8] < r[14]) {
        f.st8(r[15] + 8 + r[8], f.stack_word(kArgs + 4 + 4 * r[8]));
        r[1] = f.ld8(r[15] + 8 + r[8]);
        if (s32(r[1]) < 0 || s32(r[1]) > 15) {
            r[9] = kOutOfRange;
            goto exit;
        }
        r[8] += 1;
        f.loop_head(0x8c0563c4);
        goto next_buffer;
    }
    r[4] = f.ld32(r[15]);
    r[5] = sound::data_slot::kKindStream;
    f.call(0x8c0329c8, fn_8c0329c8, 0x8c0563f4);
allocated:
    r[9] = r[0];
    if (r[9] != 0) goto exit;
    r[12] = f.ld32(f.ld32(r[15]));
    r[11] = f.ld8(r[12]);
    r[10] = f.ld32(r[13] + sound::kHandleRecords) + hr::kRecordSize * r[11];
    r[8] = 0;  // channels taken
    r[1] = 0;  // the channel
next_channel:
    if (r[1] < 16) {
        if (s32(f.ld8(r[13] + kChannelOwner + r[1])) < 0) {
            f.st8(r[13] + kChannelOwner + r[1], r[11]);
            f.st8(r[10] + hr::kPartChannel + r[8], r[1]);
            f.st8(r[13] + kChannelsUsed, f.ld8(r[13] + kChannelsUsed) + 1);
            r[8] += 1;
            if (r[8] == r[14]) goto channels_taken;
        }
        r[1] += 1;
        f.loop_head(0x8c056410);
        goto next_channel;
    }
channels_taken:
    f.st8(r[10] + hr::kPartLimit, r[14]);
    r[4] = r[12];
    r[5] = r[14];
    f.call(0x8c0599e8, fn_8c0599e8, 0x8c056462);
counted:
    r[4] = r[12];
    r[5] = 0xffffffff;
    f.call(0x8c04c5f8, fn_8c04c5f8, 0x8c05646e);
parts_reset:
    f.st32(r[10] + hr::kDataFormat, 1);
    f.st32(r[10] + hr::kStartFormat, 1);
    f.st32(r[10] + hr::kStartPending, 0);
    f.st32(r[10] + hr::kStreaming, 0);
    f.st32(r[10] + hr::kChunkSize, 0xffffffff);
    f.st32(r[10] + hr::kLoopSource, 0);
    for (u32 p = 0; p < 4; ++p) {
        f.st32(part_word(r[10], hr::kPartUnused, p), 0xffffffff);
        f.st32(part_word(r[10], hr::kPartFeedOffset, p), 0xffffffff);
        f.st32(part_word(r[10], hr::kSourceBlock, p), 0xffffffff);
    }
    r[4] = r[12];
    r[5] = 0xffffffff;
    r[6] = 0;
    r[7] = 64;
    r[15] -= 20;
    for (u32 k = 0; k < 5; ++k) f.st32(r[15] + 4 * k, k == 3 ? 0xffffffff : 0);
    f.call(0x8c05942c, fn_8c05942c, 0x8c0564e8);
parameters_set:
    r[15] += 20;
    f.st32(r[10] + hr::kStartPending, 0);
    f.st32(r[10] + hr::kStreaming, 0);
    f.st32(r[10] + hr::kChunkSize, 0);
    f.st32(r[10] + hr::kLoopSource, 0);
    r[8] = 0;
next_clear:
    if (s32(r[8]) < s32(r[14])) {
        f.st32(part_word(r[10], hr::kSourceBlock, r[8]), 0);
        f.st32(part_word(r[10], hr::kPartUnused, r[8]), 0);
        f.st32(part_word(r[10], hr::kPartFeedOffset, r[8]), 0);
        r[8] += 1;
        f.loop_head(0x8c056510);
        goto next_clear;
    }
    r[8] = 0;
next_buffer_entry:
    if (s32(r[8]) < s32(r[14])) {
        f.st8(r[10] + hr::kPartBlock + r[8], f.ld8(r[15] + 8 + r[8]));
        f.st32(part_word(r[10], hr::kPartReady, r[8]), 1);
        f.st32(part_word(r[10], hr::kPartLoaded, r[8]), 0);
        f.st32(part_word(r[10], hr::kPartLoads, r[8]), 0);
        r[8] += 1;
        f.loop_head(0x8c056540);
        goto next_buffer_entry;
    }
    r[9] = 0;
exit:
    kernel::set_imask(ctx, f.ld32(r[15] + 4) & 15);
    if (r[9] != 0) sound::report(f, r[9], 0x8c0565c8);
reported:
    r[0] = r[9];
    r[15] += 12;
    ctx.pr = f.pop();
    for (u32 n = 8; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c0560e8, fn_8c0560e8, 0x8c056122),
    TAVUN_ROW(0x8c056122, fn_8c056122, 0x8c05612c),
    TAVUN_ROW(0x8c05612c, fn_8c05612c, 0x8c056258),
    TAVUN_ROW(0x8c056258, fn_8c056258, 0x8c056276),
    TAVUN_ROW(0x8c056276, fn_8c056276, 0x8c0562b8),
    TAVUN_ROW(0x8c056354, fn_8c056354, 0x8c0565f0),
};

}  // namespace orvex::gen
