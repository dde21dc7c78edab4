// The step loader. r14 holds the actor, r13 the step word w1, r12 the flag word w2, r11 and r10
// the check counts of lists 1 and 2 and r9 the mode byte (r9-r14 saved with pr). Check bits are
// tested one by one in the order they are appended. A list holds six checks: data that selects
// a seventh for one list has it dropped (no entry, count or bit-17 write), so the record stays
// sound.
#include "gen/records/step_sequence.h"
#include "gen/tavun_part_07/animation_state.h"
#include "gen/tavun_part_09/hit_bookkeeping.h"
#include "gen/tavun_part_10/hit_record_add.h"
#include "gen/tavun_part_10/step_sequences.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {
namespace seq = step_sequence;

constexpr u32 kCarried = seq::kBlinking;
constexpr u32 kKindBits = 0xf0000;
constexpr u32 kBit13 = 0x2000;
constexpr u32 kStatusHigh = 0x40;  // status_4f0 at or above: bit 13 not set
constexpr u32 kStateBits48c = 0x1c, kStateBit48c = 0x8;

// Appends check `entry` of the table to list 1 (r11 counts) or list 2 (r10 counts).
void add_check(Fn& f, u32 entry, bool list2) {
    u32* r = f.r;
    u32& count = list2 ? r[10] : r[11];
    if (count >= seq::kListCapacity) return;
    const u32 list = r[14] + (list2 ? seq::kList2 : seq::kList1);
    count += 1;
    f.st32(list + actor::kRoutines + 4 * (count - 1), f.ld32(seq::kCheckTable + 4 * entry));
    f.st8(list + actor::kRoutineCount, count);
    const u32 flags = f.ld32(r[14] + seq::kFlags);
    f.st32(r[14] + seq::kFlags, list2 ? flags | seq::kList2Last : flags & ~seq::kList2Last);
}
void add_if(Fn& f, u32 word, u32 bit, u32 entry, bool list2) {
    if (word & (1u << bit)) add_check(f, entry, list2);
}
}  // namespace

TAVUN_FUNCTION(fn_8c0aec7c) {
    constexpr u32 kRequested = 0x8c0aed3a, kCleared = 0x8c0aed46, kAdded = 0x8c0aee9a;
    Fn f(ctx, mem, resume_pc, 0x8c0aec7c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0aec7c: goto entry;
    case kRequested: goto requested;
    case kCleared: goto cleared;
    case kAdded: goto placed;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 9; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[9] = r[5] & 0xff;
    r[1] = f.ld32(r[14] + seq::kCursor);
    f.st32(r[14] + seq::kCursor, r[1] + 2);
    r[13] = (f.ld16(r[1]) | (f.ld32(r[14] + seq::kStepWord) & kCarried)) & 0xffff;
    if (r[13] & seq::kEndMarker) {
        f.st32(r[14] + seq::kStepWord, (f.ld32(r[14] + seq::kStepWord) & kKindBits) | r[13]);
        goto done;
    }
    r[1] = f.ld32(r[14] + seq::kCursor);
    f.st32(r[14] + seq::kCursor, r[1] + 2);
    r[12] = f.ld16(r[1]) & 0xffff;
    f.st32(r[14] + seq::kStepWord, (r[12] << 16) | r[13]);
    r[2] = f.ld32(r[14] + actor::kActionFlags498);
    if ((f.ld32(r[14] + seq::kFlags) & seq::kNoBit13) == 0 &&
        (f.ld8(r[14] + actor::kStatus4f0) & 0xff) < kStatusHigh && (r[13] & kBit13)) {
        f.st32(r[14] + actor::kActionFlags498, r[2] | kBit13);
    } else {
        f.st32(r[14] + actor::kActionFlags498, r[2] & ~kBit13);
    }
    switch ((r[12] >> 12) & 3) {
    case 1:
        f.st32(r[14] + actor::kStateFlags48c, f.ld32(r[14] + actor::kStateFlags48c) & ~kStateBits48c);
        break;
    case 2:
        f.st32(r[14] + actor::kStateFlags48c, f.ld32(r[14] + actor::kStateFlags48c) & ~kStateBits48c);
        f.st32(r[14] + actor::kStateFlags48c, f.ld32(r[14] + actor::kStateFlags48c) | kStateBit48c);
        break;
    default:
        break;
    }
    r[1] = f.ld32(r[14] + seq::kCursor);
    f.st32(r[14] + seq::kCursor, r[1] + 2);
    f.st16(r[14] + seq::kAnimation, f.ld16(r[1]));
    r[4] = f.ld16(r[14] + seq::kAnimation);
    r[5] = r[14] + actor::kAnimationState;
    f.call(0x8c0825e4, fn_8c0825e4, kRequested);
requested:
    r[4] = r[14];
    f.call(0x8c0aae3e, fn_8c0aae3e, kCleared);
cleared:
    r[11] = 0;
    r[10] = 0;
    add_if(f, r[13], 0, 0, false);
    if (r[13] & 2) {
        add_check(f, 1, true);
        add_check(f, 1, false);
    }
    add_if(f, r[13], 2, 2, false);
    if (r[13] & 8) {
        add_check(f, 3, true);
        add_check(f, 3, false);
    }
    add_if(f, r[13], 4, 4, false);
    add_if(f, r[13], 5, 5, true);
    add_if(f, r[13], 10, 6, false);
    add_if(f, r[13], 11, 7, false);
    add_if(f, r[13], 12, 8, true);
    add_if(f, r[12], 4, 9, false);
    add_if(f, r[12], 5, 10, true);
    add_if(f, r[12], 6, 11, false);
    add_if(f, r[12], 7, 12, true);
    add_if(f, r[12], 8, 13, false);
    add_if(f, r[12], 9, 14, true);
    add_if(f, r[12], 10, 15, false);
    add_if(f, r[12], 11, 16, true);
    if (r[11] == 0 && r[10] == 0) {
        f.st32(r[14] + seq::kList1 + actor::kRoutines, seq::kNeverCheck);
        f.st8(r[14] + seq::kList1 + actor::kRoutineCount, 1);
    }
    if ((r[13] & seq::kRecordTag) == 0) goto placed;
    f.st8(r[14] + seq::kList1 + actor::kRoutineCount, r[11]);
    if (r[9] == 0) goto placed;
    r[4] = r[14];
    r[5] = (r[13] >> 4) & 0xc;
    f.call(0x8c0abf18, fn_8c0abf18, kAdded);
placed:
    if (r[13] & seq::kToGround) f.st16(r[14] + actor::kY, seq::kGround);
    if (r[13] & seq::kLinkedToGround) {
        r[1] = f.ld32(r[14] + actor::kWord518);
        if (r[1] != 0) f.st16(r[1] + actor::kY, seq::kGround);
    }
done:
    ctx.pr = f.pop();
    for (int n = 9; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_10) = {
    TAVUN_ROW(0x8c0aec7c, fn_8c0aec7c, 0x8c0af238),
};

}  // namespace orvex::gen
