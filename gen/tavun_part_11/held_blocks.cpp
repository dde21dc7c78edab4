// Held blocks: a holder word owns one heap block or holds 0; its release frees the block and
// clears the word, so a second release does nothing. The data-set loader fills the 32
// held_blocks through the data loader's load slots, polled once per frame.
#include "gen/records/char_data.h"
#include "gen/tavun_part_01/kernel_heap.h"
#include "gen/tavun_part_09/load_slots.h"
#include "gen/tavun_part_09/load_task.h"
#include "gen/tavun_part_11/char_data.h"
#include "gen/tavun_part_11/char_data_reset.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace char_data;

namespace {
constexpr u32 kSlotStatus = 0x8c0a9d9c;   // r4, r5: first and last slot (bytes)
constexpr u32 kNamedLoad = 0x8c0aa340;    // r4 name, r5 status word, r6 holder
constexpr u32 kReleaseSlots = 0x8c0a9c54; // releases every slot handle, then resets
constexpr u32 kResetSlots = 0x8c0a9cb8;
constexpr u32 kClearRecord = 0x8c0bbe64;
constexpr u32 kTableHolders[] = {kTableBlocks, kImageHolders, kImageHolders + 8, kImageHolders + 4,
                                 kTableBlocks + 4, kTableBlocks + 8};
}  // namespace

// Release of the block in holder r4; r8 = the holder.
TAVUN_FUNCTION(fn_8c0beb70) {
    Fn f(ctx, mem, resume_pc, 0x8c0beb70);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0beb70: goto entry;
    case 0x8c0beb84: goto released;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[8]);
    r[8] = r[4];
    r[4] = f.ld32(r[8]);
    if (r[4] == 0) goto out;
    f.call(0x8c021a08, fn_8c021a08, 0x8c0beb84);
released:
    f.st32(r[8], 0);
out:
    r[8] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// The 32 held blocks forgotten without a release.
TAVUN_FUNCTION(fn_8c0beb96) {
    Fn f(ctx, mem, resume_pc, 0x8c0beb96);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0beb96: goto entry;
    case 0x8c0beba0: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = 0;
loop:
    f.st32(kHeldBlocks + 4 * r[1], 0);
    r[1] += 1;
    if (r[1] < kHeldBlockCount) {
        f.loop_head(0x8c0beba0);
        goto loop;
    }
    return f.rts();
}

// The 32 held blocks released in order; r8 counts.
TAVUN_FUNCTION(fn_8c0bec9c) {
    Fn f(ctx, mem, resume_pc, 0x8c0bec9c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bec9c: goto entry;
    case 0x8c0beca8: goto loop;
    case 0x8c0becb4: goto released;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[8]);
    r[8] = 0;
loop:
    r[4] = kHeldBlocks + 4 * r[8];
    f.call(0x8c0beb70, fn_8c0beb70, 0x8c0becb4);
released:
    r[8] += 1;
    if (r[8] < kHeldBlockCount) {
        f.loop_head(0x8c0beca8);
        goto loop;
    }
    r[8] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Data-set loader: one named load per entry once slots 0 to count - 1 are all free; r0 = 1 once
// they hold no pending or failed load (slots then released and reset). r8 = names, r9 = count,
// r10 = entry number.
TAVUN_FUNCTION(fn_8c0bebca) {
    Fn f(ctx, mem, resume_pc, 0x8c0bebca);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bebca: goto entry;
    case 0x8c0bebe0: goto first_status;
    case 0x8c0bebe8: goto start;
    case 0x8c0bec00: goto started;
    case 0x8c0bec20: goto status;
    case 0x8c0bec40: goto released;
    case 0x8c0bec48: goto reset;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    for (int n = 10; n >= 8; --n) f.push(r[n]);
    r[8] = r[4];
    r[9] = r[5];
    r[4] = 0;
    r[5] = (r[9] + 255) & 0xff;
    f.call(kSlotStatus, fn_8c0a9d9c, 0x8c0bebe0);
first_status:
    if (r[0] != kSlotFree) goto ask;
    r[10] = 0;
start:
    if (s32(r[10]) < s32(r[9])) {
        r[4] = f.ld32(r[8] + 4 * r[10]);
        r[5] = kLoadSlotStatus + 4 * r[10];
        r[6] = kHeldBlocks + 4 * r[10];
        f.call(kNamedLoad, fn_8c0aa340, 0x8c0bec00);
    started:
        r[10] += 1;
        f.loop_head(0x8c0bebe8);
        goto start;
    }
ask:
    r[4] = 0;
    r[5] = (r[9] + 255) & 0xff;
    f.call(kSlotStatus, fn_8c0a9d9c, 0x8c0bec20);
status:
    if (r[0] != kSlotFree && r[0] != kSlotsDone) {
        r[0] = 0;
        goto out;
    }
    f.call(kReleaseSlots, fn_8c0a9c54, 0x8c0bec40);
released:
    f.call(kResetSlots, fn_8c0a9cb8, 0x8c0bec48);
reset:
    r[0] = 1;
out:
    for (int n = 8; n <= 10; ++n) r[n] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Group release: mode 0, 1 or 2 (3 as 2) releases that group's four holders; then every load
// slot handle is released. r8 = the holder, r9 = the group's end.
TAVUN_FUNCTION(fn_8c0bea54) {
    Fn f(ctx, mem, resume_pc, 0x8c0bea54);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bea54: goto entry;
    case 0x8c0bea80: goto loop;
    case 0x8c0bea8c: goto released;
    case 0x8c0beaa8: goto out;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[9]);
    f.push(r[8]);
    r[1] = r[4] & 0xffff;
    if (r[1] > 3) goto slots;
    r[8] = kGroupBlocks + 16 * (r[1] == 3 ? 2 : r[1]);
    r[9] = r[8] + 16;
loop:
    r[4] = r[8];
    f.call(0x8c0beb70, fn_8c0beb70, 0x8c0bea8c);
released:
    r[8] += 4;
    if (r[8] < r[9]) {
        f.loop_head(0x8c0bea80);
        goto loop;
    }
slots:
    f.call(kReleaseSlots, fn_8c0a9c54, 0x8c0beaa8);
out:
    r[8] = f.pop();
    r[9] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Table release: six holders in a fixed order.
TAVUN_FUNCTION(fn_8c0beb26) {
    Fn f(ctx, mem, resume_pc, 0x8c0beb26);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0beb26: goto entry;
    case 0x8c0beb32: goto second;
    case 0x8c0beb3a: goto third;
    case 0x8c0beb42: goto fourth;
    case 0x8c0beb4a: goto fifth;
    case 0x8c0beb52: goto sixth;
    case 0x8c0beb5a: goto out;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = kTableHolders[0];
    f.call(0x8c0beb70, fn_8c0beb70, 0x8c0beb32);
second:
    r[4] = kTableHolders[1];
    f.call(0x8c0beb70, fn_8c0beb70, 0x8c0beb3a);
third:
    r[4] = kTableHolders[2];
    f.call(0x8c0beb70, fn_8c0beb70, 0x8c0beb42);
fourth:
    r[4] = kTableHolders[3];
    f.call(0x8c0beb70, fn_8c0beb70, 0x8c0beb4a);
fifth:
    r[4] = kTableHolders[4];
    f.call(0x8c0beb70, fn_8c0beb70, 0x8c0beb52);
sixth:
    r[4] = kTableHolders[5];
    f.call(0x8c0beb70, fn_8c0beb70, 0x8c0beb5a);
out:
    ctx.pr = f.pop();
    return f.rts();
}

// Texture block release of a published selector.
TAVUN_FUNCTION(fn_8c0be982) {
    Fn f(ctx, mem, resume_pc, 0x8c0be982);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0be982: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld8(kDataRowIndex + (r[4] & 0xffff)) & 0xff;
    r[4] = record_at(r[1]) + kTextureData;
    return f.jump(0x8c0beb70, fn_8c0beb70);
}

// Character unload: the record's file and load blocks released, the record cleared, both
// index bytes 255. r8 = the record, r9 = the selector.
TAVUN_FUNCTION(fn_8c0be9c4) {
    Fn f(ctx, mem, resume_pc, 0x8c0be9c4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0be9c4: goto entry;
    case 0x8c0be9f0: goto file_released;
    case 0x8c0bea00: goto buffer_released;
    case 0x8c0bea0c: goto cleared;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[9]);
    f.push(r[8]);
    r[9] = r[4] & 0xffff;
    r[1] = f.ld8(kLoadRowIndex + r[9]) & 0xff;
    if (r[1] == kNoRow) goto out;
    r[8] = record_at(r[1]);
    if (f.ld32(r[8] + kFileBlock) != 0) {
        r[4] = r[8] + kFileBlock;
        f.call(0x8c0beb70, fn_8c0beb70, 0x8c0be9f0);
    }
file_released:
    if (f.ld32(r[8] + kLoadBuffer) != 0) {
        r[4] = r[8] + kLoadBuffer;
        f.call(0x8c0beb70, fn_8c0beb70, 0x8c0bea00);
    }
buffer_released:
    r[4] = r[8];
    f.call(kClearRecord, fn_8c0bbe64, 0x8c0bea0c);
cleared:
    f.st8(kDataRowIndex + r[9], kNoRow);
    f.st8(kLoadRowIndex + r[9], kNoRow);
out:
    r[8] = f.pop();
    r[9] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0be982, fn_8c0be982, 0x8c0be9c4),
    TAVUN_ROW(0x8c0be9c4, fn_8c0be9c4, 0x8c0bea54),
    TAVUN_ROW(0x8c0bea54, fn_8c0bea54, 0x8c0beb26),
    TAVUN_ROW(0x8c0beb26, fn_8c0beb26, 0x8c0beb70),
    TAVUN_ROW(0x8c0beb70, fn_8c0beb70, 0x8c0beb96),
    TAVUN_ROW(0x8c0beb96, fn_8c0beb96, 0x8c0bebca),
    TAVUN_ROW(0x8c0bebca, fn_8c0bebca, 0x8c0bec9c),
    TAVUN_ROW(0x8c0bec9c, fn_8c0bec9c, 0x8c0becd0),
};

}  // namespace orvex::gen
