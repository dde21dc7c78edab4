// The check-list runner and the per-frame sequence step. The runner keeps the actor in r14, the
// list in r13 and the entry index in r12; the step keeps the actor in r14 and the mode byte in
// r13 (each saves what it uses with pr). Cell 1 of the actor's cells is cleared through the cell
// write.
#include "gen/records/game_state.h"
#include "gen/records/player.h"
#include "gen/records/step_sequence.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_09/interruption_reset.h"
#include "gen/tavun_part_10/hit_bookkeeping_reset.h"
#include "gen/tavun_part_10/step_sequences.h"
#include "gen/tavun_part_11/a029_dispatch.h"
#include "gen/tavun_part_12/palette_records.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {
namespace seq = step_sequence;

constexpr u32 kCellWrite = 0x8c0cf610, kA029Dispatch = 0x8c0c6338;
constexpr u32 kCell3 = actor::kCells28c + 6;  // i16
constexpr u32 kFightFlags = 0x8c35bf24;
constexpr u32 kSlotResetFlags = 0x10100;
constexpr u32 kLandingA = 293, kLandingB = 294, kLandingBitA = 0x400, kLandingBitB = 0x800;
constexpr u32 kOutOfFight = 0x80, kResetPending = 0x40;  // status_4f0
constexpr u32 kCheckedHigh = 0x20000;                    // flags_49c bit 17
constexpr u32 kHeldBit13 = 0x2000;                       // state_flags_490
constexpr u32 kOrderFollow = 66, kFirstFollow = 296, kRaised = 322;
constexpr u32 kFirstFollowBit = 0x80, kFirstFollowWanted = 0x100;  // action_flags_494
constexpr u32 kSlotStunReset = 1;
constexpr u32 kFacingBit7 = 0x80;
constexpr u32 kA029Fight = 49;
constexpr u32 kNone = 0xffff;

void or32(Fn& f, u32 a, u32 bits) { f.st32(a, f.ld32(a) | bits); }
void and32(Fn& f, u32 a, u32 bits) { f.st32(a, f.ld32(a) & bits); }

// The slot reset of the actor r14 at its side and slot.
void slot_reset(Fn& f) {
    const u32 a = f.r[14];
    const u32 d = f.ld32(a + actor::kDescriptor);
    f.st16(player::team_slot((d >> 2) & 3, (d >> 4) & 3) + player::kSlotStun, kSlotStunReset);
    f.st16(a + actor::kWord4ba, 0);
    f.st16(a + actor::kWord4ba + 2, 0);
    f.st16(a + actor::kWord582, 0);
    f.st8(a + actor::kStatus4f0, f.ld8(a + actor::kStatus4f0) & ~kResetPending);
    and32(f, a + actor::kActionFlags494, ~(kFirstFollowBit | kFirstFollowWanted));
}
}  // namespace

TAVUN_FUNCTION(fn_8c0af6a4) {
    constexpr u32 kLoop = 0x8c0af6c8, kChecked = 0x8c0af6d8;
    Fn f(ctx, mem, resume_pc, 0x8c0af6a4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0af6a4: goto entry;
    case kLoop: goto loop;
    case kChecked: goto checked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[14] + ((r[5] & 0xff) == 1 ? seq::kList2 : seq::kList1);
    r[12] = 0;
loop:
    if (r[12] >= (f.ld8(r[13] + actor::kRoutineCount) & 0xff)) {
        r[0] = 0;
        goto done;
    }
    r[4] = r[14];
    f.call_reg(f.ld32(r[13] + actor::kRoutines + 4 * r[12]), kChecked);
checked:
    if (r[0] != 0) {
        r[0] = 1;
        goto done;
    }
    r[12] += 1;
    f.loop_head(kLoop);
    goto loop;
done:
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0af75a) {
    constexpr u32 kRan = 0x8c0af7b6, kLandingInput = 0x8c0af7f6, kLandingCell = 0x8c0af806,
                  kLoaded = 0x8c0af826, kContext = 0x8c0af85a, kDispatched = 0x8c0af86a,
                  kKindCell = 0x8c0af87a, kOpponentA = 0x8c0af8a2, kEndCell = 0x8c0af91a,
                  kOpponentB = 0x8c0af9a2, kRaisedCell = 0x8c0af9b2, kFollowCell = 0x8c0af9f6,
                  kBookReset = 0x8c0afa0a;
    Fn f(ctx, mem, resume_pc, 0x8c0af75a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0af75a: goto entry;
    case kRan: goto ran;
    case kLandingInput: goto landing_input;
    case kLandingCell: goto landing_cell;
    case kLoaded: goto loaded;
    case kContext: goto context;
    case kDispatched: goto dispatched;
    case kKindCell: goto ended_test;
    case kOpponentA: goto opponent_a;
    case kEndCell: goto end_cell;
    case kOpponentB: goto opponent_b;
    case kRaisedCell: goto raised_cell;
    case kFollowCell: goto follow_cell;
    case kBookReset: goto book_reset;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5] & 0xff;
    if (f.ld32(r[14] + seq::kStepWord) & seq::kEndMarker) goto done;
    r[1] = f.ld32(r[14] + seq::kFlags);
    if (r[1] & seq::kEntryFrame) {
        if (r[13] == 0) f.st32(r[14] + seq::kFlags, r[1] & ~seq::kEntryFrame);
        goto done;
    }
    if (f.ld8(r[14] + seq::kEnded) == 1) {
        and32(f, r[14] + seq::kStepWord, ~seq::kEndMarker);
        goto done;
    }
    r[4] = r[14];
    r[5] = u32(s32(s8(r[13])));
    f.call(0x8c0af6a4, fn_8c0af6a4, kRan);
ran:
    if ((r[0] & 0xff) == 0) goto ended_test;
    // Landing on the ground line starts a landing action instead of the next step.
    if ((f.ld8(r[14] + actor::kStatus4f0) & kOutOfFight) == 0 &&
        s32(f.ld16(r[14] + actor::kY)) >= s32(seq::kGround)) {
        r[1] = f.ld32(r[14] + actor::kActionFlags498);
        r[2] = (r[1] & kLandingBitA) ? kLandingA : (r[1] & kLandingBitB) ? kLandingB : 0;
        if (r[2] != 0) {
            f.st16(r[14] + actor::kSignalF2, r[2]);
            f.st16(r[14] + seq::kAction, f.ld16(r[14] + actor::kSignalF2));
            r[4] = r[14];
            f.call(0x8c0aaf3c, fn_8c0aaf3c, kLandingInput);
        landing_input:
            r[4] = r[14] + actor::kCells28c;
            r[5] = 1;
            r[6] = 0;
            f.call(kCellWrite, fn_8c0cf610, kLandingCell);
        landing_cell:
            and32(f, r[14] + actor::kActionFlags498, ~(kLandingBitA | kLandingBitB));
            goto done;
        }
    }
    r[4] = r[14];
    r[5] = 0;
    f.call(0x8c0aec7c, fn_8c0aec7c, kLoaded);
loaded:
    r[1] = (f.ld32(r[14] + seq::kStepWord) >> 16) & 0xf;
    if (r[1] != 6 && r[1] != 7) goto ended_test;
    if (s32(f.ld16(r[14] + kCell3)) == 5) {
        f.push(0);
        f.push(0);
        r[4] = f.ld32(r[14] + actor::kDescriptor);
        f.call(0x8c0a377a, fn_8c0a377a, kContext);
    context:
        f.push(r[0]);
        r[4] = kA029Fight;
        f.call(kA029Dispatch, fn_8c0c6338, kDispatched);
    dispatched:
        r[15] += 12;
    }
    r[4] = r[14] + actor::kCells28c;
    r[5] = 1;
    r[6] = 0;
    f.call(kCellWrite, fn_8c0cf610, kKindCell);
ended_test:
    if ((f.ld32(r[14] + seq::kStepWord) & seq::kEndMarker) == 0) goto done;

    // End handling: the cursor points just past the end marker.
    f.st8(r[14] + seq::kEnded, 1);
    if ((f.ld8(r[14] + actor::kStatus4f0) & kOutOfFight) == 0) goto in_fight;
    r[4] = f.ld32(r[14] + actor::kDescriptor);
    f.call(0x8c0a3644, fn_8c0a3644, kOpponentA);
opponent_a:
    f.st8(player::record(r[0]) + player::kComboFlag, 0);
    f.st16(r[14] + actor::kSignalF2, f.ld16(f.ld32(r[14] + seq::kCursor) + 2));
    and32(f, r[14] + actor::kActionFlags49c, ~kCheckedHigh);
    f.st32(r[14] + actor::kWord518, 0);
    f.st32(r[14] + actor::kWord51c, 0);
    f.st16(r[14] + seq::kAction, f.ld16(r[14] + actor::kSignalF2));
    r[1] = f.ld16(r[14] + actor::kSignalF2) & 0xffff;
    if (r[1] >= 299 && r[1] <= 301) {
        // Let through once.
        if ((f.ld8(r[14] + actor::kByte57f) & 0xff) == 0xff) {
            f.st16(r[14] + actor::kSignalF2, kNone);
        } else {
            f.st8(r[14] + actor::kSignalF6, 9);
            f.st8(r[14] + actor::kByte57f, 0xff);
        }
        r[4] = r[14] + actor::kCells28c;
        r[5] = 1;
        r[6] = 0;
        f.call(kCellWrite, fn_8c0cf610, kEndCell);
    }
end_cell:
    r[1] = f.ld32(r[14] + seq::kStepWord);
    if (r[1] & 2) or32(f, r[14] + seq::kFlags, seq::kToggleFacing7);
    if (r[1] & 8) or32(f, r[14] + seq::kFlags, seq::kToggleFacing1);
    goto follow;
in_fight:
    f.st16(r[14] + actor::kSignalF2, f.ld16(f.ld32(r[14] + seq::kCursor)));
    f.st16(r[14] + seq::kAction, f.ld16(r[14] + actor::kSignalF2));
    r[1] = f.ld32(r[14] + seq::kStepWord);
    if (r[1] & 1) or32(f, r[14] + seq::kFlags, seq::kToggleFacing7);
    if (r[1] & 4) or32(f, r[14] + seq::kFlags, seq::kToggleFacing1);
follow:
    r[1] = f.ld16(r[14] + actor::kSignalF2) & 0xffff;
    if (r[1] == 297 || r[1] == 298) {
        r[4] = r[14] + actor::kCells28c;
        r[5] = 1;
        r[6] = 0;
        f.call(kCellWrite, fn_8c0cf610, kRaisedCell);
    raised_cell:
        r[4] = f.ld32(r[14] + actor::kDescriptor);
        f.call(0x8c0a3644, fn_8c0a3644, kOpponentB);
    opponent_b:
        f.st8(player::record(r[0]) + player::kComboFlag, 0);
        f.st8(r[14] + actor::kFacing, f.ld8(r[14] + actor::kFacing) & ~kFacingBit7);
        if (f.ld32(r[14] + actor::kStateFlags490) & kHeldBit13) {
            f.st16(r[14] + actor::kSignalF2, kRaised);
            f.st16(r[14] + seq::kAction, kRaised);
        }
        goto done;
    }
    if (r[1] != 0 && r[1] != 5) goto done;
    r[4] = r[14] + actor::kCells28c;
    r[5] = 1;
    r[6] = 0;
    f.call(kCellWrite, fn_8c0cf610, kFollowCell);
follow_cell:
    f.st8(r[14] + actor::kFacing, f.ld8(r[14] + actor::kFacing) & ~kFacingBit7);
    r[4] = r[14];
    f.call(0x8c0ac774, fn_8c0ac774, kBookReset);
book_reset:
    r[1] = f.ld32(r[14] + actor::kDescriptor);
    if (((r[1] >> 4) & 3) == (f.ld8(player::record((r[1] >> 2) & 3) + player::kOrder) & 0xff)) {
        r[2] = f.ld32(r[14] + actor::kActionFlags494);
        if (f.ld32(kFightFlags) & kSlotResetFlags) {
            slot_reset(f);
        } else if (r[2] & kFirstFollowWanted) {
            f.st16(r[14] + actor::kSignalF2, kFirstFollow);
            f.st16(r[14] + seq::kAction, kFirstFollow);
            or32(f, r[14] + actor::kActionFlags494, kFirstFollowBit);
            f.st16(r[14] + actor::kContactLock39a, 0);
        } else if (r[2] & kFirstFollowBit) {
            and32(f, r[14] + actor::kActionFlags494, ~kFirstFollowBit);
        }
        goto done;
    }
    f.st8(r[14] + actor::kSignalF6, 4);
    f.st16(r[14] + actor::kSignalF2, kOrderFollow);
    f.st16(r[14] + seq::kAction, kOrderFollow);
    if (f.ld8(r[14] + actor::kStatus4f0) & kResetPending) slot_reset(f);
done:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_10) = {
    TAVUN_ROW(0x8c0af6a4, fn_8c0af6a4, 0x8c0af75a),
    TAVUN_ROW(0x8c0af75a, fn_8c0af75a, 0x8c0afda8),
};

}  // namespace orvex::gen
