// Input record resets. The reset by mode keeps everything in its 32-byte frame (below the
// pushed pr): +28 channel, +24 mode, +20 loop counter, +16 the record, +12, +8 and +4 the
// cursors of the change log, the frame log and the button map, +0 and +2 the saved entry; each
// loop polls before every pass, so a resumed pass carries on from the frame.
#include "gen/tavun_part_06/input_resets.h"

#include "gen/records/input.h"
#include "gen/tavun_part_06/input_records.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

// Frame slots of the reset by mode.
constexpr u32 kSavedFrames = 0, kSavedState = 2, kMapCursor = 4, kFrameCursor = 8,
              kChangeCursor = 12, kRecord = 16, kCounter = 20, kMode = 24, kChannel = 28;

// Starts a pass loop: the counter 0, the cursor at `first`.
void start_passes(Fn& f, u32 cursor_slot, u32 first) {
    f.st32(f.r[15] + kCounter, 0);
    f.st32(f.r[15] + cursor_slot, first);
}
// One pass clearing a log entry (its count word, then its state word); whether to go on.
bool clear_entry_pass(Fn& f, u32 cursor_slot) {
    u32* r = f.r;
    r[1] = f.ld32(r[15] + cursor_slot);
    f.st16(r[1] + input::kEntryCount, 0);
    f.st16(r[1] + input::kEntryState, 0);
    f.st32(r[15] + cursor_slot, r[1] + input::kEntrySize);
    r[2] = f.ld32(r[15] + kCounter) + 1;
    f.st32(r[15] + kCounter, r[2]);
    return r[2] < input::kLogEntries;
}
// One pass of the button map: entry i = 0x100 << i; whether to go on.
bool button_map_pass(Fn& f) {
    u32* r = f.r;
    r[2] = f.ld32(r[15] + kCounter);
    r[1] = f.ld32(r[15] + kMapCursor);
    f.st16(r[1], 0x100u << r[2]);
    f.st32(r[15] + kMapCursor, r[1] + 2);
    r[2] += 1;
    f.st32(r[15] + kCounter, r[2]);
    return r[2] < 4;
}
void store_head(Fn& f, u32 field, u32 value) {
    f.st16(f.ld32(f.r[15] + kRecord) + field, value);
}

}  // namespace

// Full reset: the reset by mode with 255 for channels 0 to 7 (r14 the channel).
TAVUN_FUNCTION(fn_8c07a1e4) {
    Fn f(ctx, mem, resume_pc, 0x8c07a1e4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07a1e4: goto entry;
    case 0x8c07a1f0: goto next;
    case 0x8c07a1fa: goto reset_done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = 0;
next:
    r[4] = r[14];
    r[5] = 255;
    f.call(0x8c07a210, fn_8c07a210, 0x8c07a1fa);
reset_done:
    r[14] += 1;
    if (r[14] < input::kChannels) {
        f.loop_head(0x8c07a1f0);
        goto next;
    }
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Reset by mode (the full 32-bit r5): 1 state-word clear, 2 change-log restart, 3 frame-log
// clear, 4 frame fill, -1 nothing, anything else the full reset. r0 as each mode leaves it.
TAVUN_FUNCTION(fn_8c07a210) {
    Fn f(ctx, mem, resume_pc, 0x8c07a210);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07a210: goto entry;
    case 0x8c07a222: goto hooked;
    case 0x8c07a23e: goto return_r0;
    case 0x8c07a29a: goto restart_pass;
    case 0x8c07a308: goto frame_clear_pass;
    case 0x8c07a33a: goto full_cleared;
    case 0x8c07a354: goto full_change_pass;
    case 0x8c07a384: goto full_frame_pass;
    case 0x8c07a3b8: goto button_pass;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 32;
    f.st32(r[15] + kChannel, r[4]);
    f.st32(r[15] + kMode, r[5]);
    f.call(0x8c07a1d0, fn_8c07a1d0, 0x8c07a222);
hooked:
    r[4] = f.ld32(r[15] + kChannel);
    f.st32(r[15] + kRecord, input::live_record(r[4]));
    r[0] = f.ld32(r[15] + kMode);
    switch (r[0]) {
    case 1:
        f.call(0x8c07a40c, fn_8c07a40c, 0x8c07a23e);
        goto return_r0;
    case 2: goto restart;
    case 3: goto frame_clear;
    case 4:
        store_head(f, input::kFrameFill, 0);
        r[0] = input::kFrameFill;
        goto return_r0;
    case 0xffffffff: goto return_r0;
    default: goto full;
    }

restart:
    r[1] = f.ld32(r[15] + kRecord);
    r[2] = r[1] + input::kChangeLog + input::kEntrySize * (f.ld16(r[1] + input::kChangeHead) & 0xffff);
    f.st16(r[15] + kSavedFrames, f.ld16(r[2] + input::kEntryCount));
    f.st16(r[15] + kSavedState, f.ld16(r[2] + input::kEntryState));
    start_passes(f, kChangeCursor, r[1] + input::kChangeLog);
    f.poll(0x8c07a29a);
restart_pass:
    if (clear_entry_pass(f, kChangeCursor)) {
        f.loop_head(0x8c07a29a);
        goto restart_pass;
    }
    r[1] = f.ld32(r[15] + kRecord);
    f.st16(r[1] + input::kChangeHead, 1);
    f.st16(r[1] + input::kChangeLog + input::kEntryCount, 0x8000);
    f.st16(r[1] + input::kChangeLog + input::kEntryState, 0xffff);
    f.st16(r[1] + input::kChangeLog + 4 + input::kEntryCount, f.ld16(r[15] + kSavedFrames));
    r[0] = f.ld16(r[15] + kSavedState);
    f.st16(r[1] + input::kChangeLog + 4 + input::kEntryState, r[0]);
    goto return_r0;

frame_clear:
    store_head(f, input::kFrameFill, 0);
    store_head(f, input::kFrameHead, 0);
    start_passes(f, kFrameCursor, f.ld32(r[15] + kRecord) + input::kFrameLog);
    f.poll(0x8c07a308);
frame_clear_pass:
    if (clear_entry_pass(f, kFrameCursor)) {
        f.loop_head(0x8c07a308);
        goto frame_clear_pass;
    }
    r[0] = 0;
    goto return_r0;

full:
    r[4] = f.ld32(r[15] + kChannel);
    f.call(0x8c07a40c, fn_8c07a40c, 0x8c07a33a);
full_cleared:
    store_head(f, input::kChangeHead, 0);
    start_passes(f, kChangeCursor, f.ld32(r[15] + kRecord) + input::kChangeLog);
    f.poll(0x8c07a354);
full_change_pass:
    if (clear_entry_pass(f, kChangeCursor)) {
        f.loop_head(0x8c07a354);
        goto full_change_pass;
    }
    store_head(f, input::kFrameHead, 0);
    start_passes(f, kFrameCursor, f.ld32(r[15] + kRecord) + input::kFrameLog);
    f.poll(0x8c07a384);
full_frame_pass:
    if (clear_entry_pass(f, kFrameCursor)) {
        f.loop_head(0x8c07a384);
        goto full_frame_pass;
    }
    store_head(f, input::kFrameFill, 0);
    start_passes(f, kMapCursor, f.ld32(r[15] + kRecord) + input::kButtonMap);
    f.poll(0x8c07a3b8);
button_pass:
    if (button_map_pass(f)) {
        f.loop_head(0x8c07a3b8);
        goto button_pass;
    }
    r[0] = input::kFrameFill;

return_r0:
    r[15] += 32;
    ctx.pr = f.pop();
    return f.rts();
}

// Mark-table clear: a 4-byte frame with the u16 pass counter at +2; polls before each store.
TAVUN_FUNCTION(fn_8c07cbd8) {
    Fn f(ctx, mem, resume_pc, 0x8c07cbd8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07cbd8: goto entry;
    case 0x8c07cbe2: goto pass;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 4;
    f.st16(r[15] + 2, 0);
    f.poll(0x8c07cbe2);
pass:
    r[1] = f.ld16(r[15] + 2) & 0xffff;
    f.st32(input::kCommandMarks + 4 * r[1], 0);
    r[1] += 1;
    f.st16(r[15] + 2, r[1]);
    if (r[1] < input::kCommandMarkWords) {
        f.loop_head(0x8c07cbe2);
        goto pass;
    }
    r[15] += 4;
    return f.rts();
}

TAVUN_ROWS(tavun_part_06) = {
    TAVUN_ROW(0x8c07a1e4, fn_8c07a1e4, 0x8c07a210),
    TAVUN_ROW(0x8c07a210, fn_8c07a210, 0x8c07a3e2),
    TAVUN_ROW(0x8c07cbd8, fn_8c07cbd8, 0x8c07cc08),
};

}  // namespace orvex::gen
