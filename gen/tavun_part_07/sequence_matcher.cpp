// The input sequence matcher: walks a sequence's steps through the change log of one channel
// from the newest entry back, each step searching within its window for an entry whose command
// key passes the step's test and holding it for the step's hold time; a sub-sequence step
// tries the two sequences chosen by the last direction entered.
//
// The matcher keeps its work in a 64-byte frame below the pushed pr: +0 channel, +4 read
// position in the sequence, +8 start offset, +12 nested flag, +16 the record, +20 k (entries
// consumed), +24 j (step), +28 step count, +32 window, +36 hold, +40 found, +44 mask and +46
// value (u16), +48 sub-sequence used, +52 chosen sequence, +56 last slot probed, +60 the
// alternative being tried. The last slot is not set at entry: a sequence that starts with a
// sub-sequence step deducts the run length at whatever slot the frame held.
#include "gen/tavun_part_07/sequence_matcher.h"

#include "gen/records/command.h"
#include "gen/records/input.h"
#include "gen/tavun_part_06/input_history.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

constexpr u32 kChannel = 0, kCursor = 4, kStart = 8, kNested = 12, kRecord = 16, kConsumed = 20,
              kStep = 24, kCount = 28, kWindow = 32, kHold = 36, kFound = 40, kMask = 44,
              kValue = 46, kSubUsed = 48, kChosen = 52, kLastSlot = 56, kAlternative = 60,
              kFrame = 64;

// The run length (frames) of change-log entry `slot` of the record in the frame.
u32 run_length(Fn& f, u32 slot) {
    const u32 record = f.ld32(f.r[15] + kRecord);
    return f.ld16(record + input::kChangeLog + input::kEntrySize * slot + input::kEntryCount) & 0xffff;
}

}  // namespace

TAVUN_FUNCTION(fn_8c07e536) {
    Fn f(ctx, mem, resume_pc, 0x8c07e536);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07e536: goto entry;
    case 0x8c07e560: goto step;
    case 0x8c07e5a0: goto probe;
    case 0x8c07e5d4: goto keyed;
    case 0x8c07e6a4: goto repeated;
    case 0x8c07e6b0: goto alternative;
    case 0x8c07e6c4: goto direction_found;
    case 0x8c07e6d4: goto direction_keyed;
    case 0x8c07e6e4: goto sequence_chosen;
    case 0x8c07e6f4: goto alternative_matched;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kFrame;
    f.st32(r[15] + kChannel, r[4]);
    f.st32(r[15] + kStart, r[6]);
    f.st32(r[15] + kNested, r[7]);
    f.st32(r[15] + kRecord, input::live_record(r[4]));
    f.st32(r[15] + kConsumed, 0);
    f.st32(r[15] + kStep, 0);
    f.st32(r[15] + kSubUsed, 0);
    f.st32(r[15] + kCount, f.ld16(r[5] + command::kStepCount) & 0xffff);
    f.st32(r[15] + kCursor, r[5] + command::kSteps);
step:
    if (!(s32(f.ld32(r[15] + kStep)) < s32(f.ld32(r[15] + kCount)))) {
        r[0] = f.ld32(r[15] + kConsumed);
        goto done;
    }
    r[1] = f.ld32(r[15] + kCursor);
    r[2] = f.ld16(r[1] + command::kStepWord) & 0xffff;
    f.st16(r[15] + kMask, f.ld16(r[1] + command::kStepMask));
    f.st16(r[15] + kValue, f.ld16(r[1] + command::kStepValue));
    f.st32(r[15] + kCursor, r[1] + command::kStepSize);
    f.st32(r[15] + kWindow, r[2] & command::kStepWindowMask);
    f.st32(r[15] + kHold, (r[2] >> command::kStepHoldShift) & command::kStepHoldMask);
    if (r[2] & command::kStepSubSequence) goto sub_sequence;
    f.st32(r[15] + kFound, 0);
probe:
    if (f.ld32(r[15] + kConsumed) != 0 && f.ld32(r[15] + kFound) == 0) {
        r[2] = f.ld32(r[15] + kWindow) - run_length(f, f.ld32(r[15] + kLastSlot));
        f.st32(r[15] + kWindow, r[2]);
        if (s32(r[2]) < 0) goto fail;
    }
    r[1] = f.ld32(r[15] + kRecord);
    r[2] = u32(s32((f.ld16(r[1] + input::kChangeHead) & 0xffff) - f.ld32(r[15] + kConsumed) -
                   f.ld32(r[15] + kStart) + 64) % 64);
    f.st32(r[15] + kLastSlot, r[2]);
    r[4] = f.ld16(r[1] + input::kChangeLog + input::kEntrySize * r[2] + input::kEntryState);
    f.call(0x8c07f4dc, fn_8c07f4dc, 0x8c07e5d4);
keyed:
    r[1] = r[0] & f.ld16(r[15] + kMask) & 0xffff;  // t
    r[2] = f.ld16(r[15] + kValue) & 0xffff;
    if (r[2] == 0 ? r[1] == 0 : (r[1] & r[2]) != 0) {
        f.st32(r[15] + kHold, f.ld32(r[15] + kHold) - run_length(f, f.ld32(r[15] + kLastSlot)));
        f.st32(r[15] + kFound, 1);
    } else if (f.ld32(r[15] + kFound) == 1) {
        goto fail;  // the held state was interrupted
    }
    r[3] = f.ld32(r[15] + kConsumed) + 1;
    f.st32(r[15] + kConsumed, r[3]);
    if (f.ld32(r[15] + kFound) == 1 && s32(f.ld32(r[15] + kHold)) <= 0) goto next_step;
    if (s32(r[3] + f.ld32(r[15] + kStart)) > 63) goto fail;
    f.loop_head(0x8c07e5a0);
    goto probe;

sub_sequence:
    if (f.ld32(r[15] + kNested) != 0) goto fail;
    if (f.ld32(r[15] + kSubUsed) == 0) goto first_choice;
    // The sub-sequence chosen before, again at the current position.
    r[4] = f.ld32(r[15] + kChannel);
    r[5] = f.ld32(r[15] + kChosen);
    r[6] = f.ld32(r[15] + kConsumed);
    r[7] = 1;
    f.call(0x8c07e536, fn_8c07e536, 0x8c07e6a4);
repeated:
    if (r[0] == 0) goto fail;
    goto next_step;
first_choice:
    f.st32(r[15] + kAlternative, 0);
alternative:
    r[4] = f.ld32(r[15] + kChannel);
    r[5] = 0;
    f.call(0x8c07a834, fn_8c07a834, 0x8c07e6c4);
direction_found:
    r[4] = r[0] & 0xff;
    f.call(0x8c07f4dc, fn_8c07f4dc, 0x8c07e6d4);
direction_keyed:
    r[4] = r[0];
    r[5] = f.ld32(r[15] + kAlternative);
    f.call(0x8c07e806, fn_8c07e806, 0x8c07e6e4);
sequence_chosen:
    f.st32(r[15] + kChosen, r[0]);
    r[4] = f.ld32(r[15] + kChannel);
    r[5] = r[0];
    r[6] = f.ld32(r[15] + kConsumed);
    r[7] = 1;
    f.call(0x8c07e536, fn_8c07e536, 0x8c07e6f4);
alternative_matched:
    if (r[0] != 0) {
        f.st32(r[15] + kSubUsed, 1);
        f.st32(r[15] + kConsumed, f.ld32(r[15] + kConsumed) + r[0]);
        goto next_step;
    }
    r[3] = f.ld32(r[15] + kAlternative) + 1;
    f.st32(r[15] + kAlternative, r[3]);
    if (s32(r[3]) < 2) {
        f.loop_head(0x8c07e6b0);
        goto alternative;
    }
fail:
    r[0] = 0;
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    return f.rts();

next_step:
    f.st32(r[15] + kStep, f.ld32(r[15] + kStep) + 1);
    f.loop_head(0x8c07e560);
    goto step;
}

// The sub-sequence table of a single-direction key (any other key takes the first table):
// alternative r5 of it.
TAVUN_FUNCTION(fn_8c07e806) {
    Fn f(ctx, mem, resume_pc, 0x8c07e806);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07e806: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    switch (r[4] & 0xffff) {
    case 2: r[1] = command::kSubSequenceTables + 0x18; break;
    case 4: r[1] = command::kSubSequenceTables + 0x30; break;
    case 8: r[1] = command::kSubSequenceTables + 0x38; break;
    case 16: r[1] = command::kSubSequenceTables + 0x08; break;
    case 32: r[1] = command::kSubSequenceTables + 0x10; break;
    case 64: r[1] = command::kSubSequenceTables + 0x20; break;
    case 128: r[1] = command::kSubSequenceTables + 0x28; break;
    default: r[1] = command::kSubSequenceTables; break;  // key 1 and every other key
    }
    r[0] = f.ld32(r[1] + 4 * (r[5] & 0xff));
    return f.rts();
}

// The command key: the direction code of bits 0-3 from a frame copy of the direction code
// table, with the buttons of bits 8-13. A 36-byte frame below the pushed pr: +0 the table copy,
// +32 the state word, +34 the key.
TAVUN_FUNCTION(fn_8c07f4dc) {
    Fn f(ctx, mem, resume_pc, 0x8c07f4dc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07f4dc: goto entry;
    case 0x8c07f4f4: goto copied;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 36;
    f.st16(r[15] + 32, r[4]);
    r[1] = r[15];
    r[2] = command::kDirectionCodeTable;
    r[0] = 32;
    f.call(0x8c0fc658, libc_movmem_bytes, 0x8c07f4f4);
copied:
    r[1] = f.ld16(r[15] + 32);
    r[0] = (f.ld8(r[15] + 2 * (r[1] & input::kDirectionMask)) & 0xff) | (r[1] & input::kButtonMask);
    f.st16(r[15] + 34, r[0]);
    r[15] += 36;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c07e536, fn_8c07e536, 0x8c07e806),
    TAVUN_ROW(0x8c07e806, fn_8c07e806, 0x8c07e8fc),
    TAVUN_ROW(0x8c07f4dc, fn_8c07f4dc, 0x8c07f570),
};

}  // namespace orvex::gen
