// Object contact result step. r14 holds the object, r13 the other actor of a given hit and r12
// its contact kind (bits 0-6 of the kind byte); r12-r14 are saved with pr. A 4-byte frame keeps
// the reaction item word at +0 (written by the reaction look-up through its address) and the
// reaction action at +2, 0 and -1 on entry.
#include "gen/tavun_part_10/object_contact.h"

#include "gen/records/actor.h"
#include "gen/records/collision.h"
#include "gen/records/game_state.h"
#include "gen/records/task.h"
#include "gen/tavun_part_06/action_switches.h"
#include "gen/tavun_part_06/actor_helpers.h"
#include "gen/tavun_part_08/creation_counters.h"
#include "gen/tavun_part_09/event_dispatch.h"
#include "gen/tavun_part_10/hit_bookkeeping_reset.h"
#include "gen/tavun_part_10/hit_kinds.h"
#include "gen/tavun_part_10/projectile_slots.h"
#include "gen/tavun_part_10/reaction_lookups.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {
constexpr u32 kGiven = actor::kContactMade35c, kTaken = actor::kContactReceived36c;
constexpr u32 kKindByte = kGiven + collision::contact::kOtherType;
constexpr u32 kGivenOther = kGiven + collision::contact::kOtherActor;
constexpr u32 kReactionCode = kGiven + collision::contact::kOwnType;  // 112 and up: a reaction item
constexpr u32 kTakenOther = kTaken + collision::contact::kOtherActor;
constexpr u32 kPending = 1;
constexpr u32 kFirstReaction = 112;
constexpr u32 kFlipKinds = 24, kFlipKindsEnd = 28;
constexpr u32 kContactCount = actor::kCreationParam5f0;  // u8 countdown of applied contacts
constexpr u32 kEventState = actor::kA029Queue;            // u8: bit 1 an a029 event is pending
constexpr u32 kPendingEvent = actor::kA029Queue + 8;      // u32 the pending event word
constexpr u32 kTakenHit = 0x1, kUnadmitted = 0x80000, kOrdinaryHit = 0x100000, kFlipped = 0x200000;
constexpr u32 kControlledClasses = 0x8300;
constexpr u32 kIdentity = 0x3f, kTagged = 0x8000;
constexpr u32 kItem = 0, kAction = 2, kFrame = 4;

void or32(Fn& f, u32 a, u32 bits) { f.st32(a, f.ld32(a) | bits); }
}  // namespace

TAVUN_FUNCTION(fn_8c0b08a0) {
    constexpr u32 kClassNoted = 0x8c0b08ce, kTakenReset = 0x8c0b08e6, kTakenNoted = 0x8c0b08f6,
                  kTakenCleared = 0x8c0b0912, kGivenReset = 0x8c0b0926, kRowMoved = 0x8c0b093a,
                  kSpecialChecked = 0x8c0b0966, kReactionFound = 0x8c0b097e,
                  kFighterSwitched = 0x8c0b09c6, kObjectSwitched = 0x8c0b09de,
                  kObjectSwitched3 = 0x8c0b09f6, kEventDispatched = 0x8c0b0a3a,
                  kHandedOver = 0x8c0b0a5a, kFlipNoted = 0x8c0b0a66, kFlipCleared = 0x8c0b0a7e,
                  kEndNoted = 0x8c0b0a92, kAdmissionChecked = 0x8c0b0ac2, kEndCleared = 0x8c0b0ae2;
    Fn f(ctx, mem, resume_pc, 0x8c0b08a0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b08a0: goto entry;
    case kClassNoted: goto class_noted;
    case kTakenReset: goto taken_reset;
    case kTakenNoted: goto taken_noted;
    case kTakenCleared: goto taken_cleared;
    case kGivenReset: goto given_reset;
    case kRowMoved: goto row_moved;
    case kSpecialChecked: goto special_checked;
    case kReactionFound: goto reaction_found;
    case kFighterSwitched: goto end;
    case kObjectSwitched: goto end;
    case kObjectSwitched3: goto end;
    case kEventDispatched: goto event_dispatched;
    case kHandedOver: goto handed_over;
    case kFlipNoted: goto flip_noted;
    case kFlipCleared: goto done;
    case kEndNoted: goto end_noted;
    case kAdmissionChecked: goto admission_checked;
    case kEndCleared: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    r[14] = r[4];
    f.st16(r[15] + kItem, 0);
    f.st16(r[15] + kAction, 0xffff);
    if (f.ld8(r[14] + kGiven) != kPending) goto class_noted;
    r[4] = r[14];
    f.call(0x8c075974, fn_8c075974, kClassNoted);
class_noted:
    if (f.ld8(r[14] + kTaken) != kPending) goto given;
    // A taken hit wins; a given hit of the same frame is dropped with the records.
    r[4] = r[14];
    f.call(0x8c0ac774, fn_8c0ac774, kTakenReset);
taken_reset:
    f.st32(r[14] + actor::kWord518, f.ld32(r[14] + kTakenOther));
    r[4] = r[14];
    f.call(0x8c0ac848, fn_8c0ac848, kTakenNoted);
taken_noted:
    f.st8(r[14] + kContactCount, f.ld8(r[14] + kContactCount) - 1);
    or32(f, r[14] + actor::kActionFlags494, kTakenHit);
    or32(f, r[14] + actor::kObjectFlags530, kTakenHit);
    r[4] = r[14];
    f.call(0x8c0ac8a4, fn_8c0ac8a4, kTakenCleared);
taken_cleared:
    f.st16(r[14] + actor::kBits534, 0);
    goto done;

given:
    if (f.ld8(r[14] + kGiven) != kPending) goto done;
    r[4] = r[14];
    f.call(0x8c0ac774, fn_8c0ac774, kGivenReset);
given_reset:
    f.st32(r[14] + actor::kWord518, f.ld32(r[14] + kGivenOther));
    r[4] = f.ld32(r[14] + actor::kDescriptor);
    r[5] = 0;
    f.call(0x8c08d528, fn_8c08d528, kRowMoved);
row_moved:
    f.st8(r[14] + actor::kByte28a, 0);
    r[13] = f.ld32(r[14] + actor::kWord518);
    r[12] = f.ld8(r[14] + kKindByte) & 0x7f;
    if ((f.ld8(r[14] + kReactionCode) & 0xff) < kFirstReaction) goto flip;
    f.st32(r[14] + actor::kWord51c, f.ld32(r[14] + kGivenOther));
    r[4] = r[14];
    r[5] = f.ld8(r[14] + kKindByte) & 0xff;
    f.call(0x8c0ac4c2, fn_8c0ac4c2, kSpecialChecked);
special_checked:
    if (r[0] != 0) goto end;
    r[4] = r[14];
    r[5] = 0;
    r[6] = (f.ld8(r[14] + kReactionCode) & 0xff) - kFirstReaction;
    r[7] = r[15] + kItem;
    f.call(0x8c0ac53c, fn_8c0ac53c, kReactionFound);
reaction_found:
    f.st16(r[15] + kAction, r[0]);
    if ((f.ld16(r[15] + kAction) & 0xffff) == 0xffff) goto end;
    switch ((f.ld16(r[15] + kItem) & 0xffff) >> 14) {
    case 0:
        // The fighter of the object's side and team slot takes the action.
        r[1] = f.ld32(r[14] + actor::kDescriptor);
        r[1] = f.ld32(game_state::player_record((r[1] >> 2) & 3) + game_state::kFighterContext +
                      4 * ((r[1] >> 4) & 3));
        r[4] = f.ld32(r[1] + task::kData);
        f.st16(r[4] + actor::kRequestedActionF0, f.ld16(r[15] + kAction));
        f.call(0x8c06e3a8, fn_8c06e3a8, kFighterSwitched);
        goto end;
    case 3:
        f.st16(r[14] + actor::kRequestedActionF0, f.ld16(r[15] + kAction));
        r[4] = r[14];
        f.call(0x8c06e788, fn_8c06e788, kObjectSwitched3);
        goto end;
    default:
        f.st16(r[14] + actor::kRequestedActionF0, f.ld16(r[15] + kAction));
        r[4] = r[14];
        f.call(0x8c06eae4, fn_8c06eae4, kObjectSwitched);
        goto end;
    }

flip:
    if (r[12] < kFlipKinds || r[12] >= kFlipKindsEnd) goto end;
    f.st8(r[14] + actor::kFacing, f.ld8(r[14] + actor::kFacing) ^ 2);
    if ((f.ld16(r[14] + actor::kContactTag) & 0xffff) == 0) {
        f.st16(r[14] + actor::kContactTag, f.ld32(r[14] + actor::kDescriptor) & kIdentity);
        f.st16(r[14] + actor::kContactTag, f.ld16(r[14] + actor::kContactTag) | kTagged);
    }
    if ((f.ld8(r[13] + kEventState) & 2) == 0) goto hand_over;
    r[4] = f.ld32(r[13] + kPendingEvent);
    r[5] = r[13];
    f.call(0x8c0a2060, fn_8c0a2060, kEventDispatched);
event_dispatched:
    f.st8(r[13] + kEventState, f.ld8(r[13] + kEventState) & 0xe7);
hand_over:
    r[4] = f.ld32(r[14] + actor::kDescriptor);
    r[5] = f.ld8(r[14] + actor::kProjectileSlot) & 0xff;
    r[6] = f.ld32(r[13] + actor::kDescriptor);
    f.call(0x8c0b11fe, fn_8c0b11fe, kHandedOver);
handed_over:
    r[4] = r[14];
    f.call(0x8c0ac80c, fn_8c0ac80c, kFlipNoted);
flip_noted:
    or32(f, r[14] + actor::kActionFlags494, kFlipped);
    r[4] = r[14];
    f.call(0x8c0ac8a4, fn_8c0ac8a4, kFlipCleared);
    goto done;

end:
    f.st8(r[14] + kContactCount, f.ld8(r[14] + kContactCount) - 1);
    r[4] = r[14];
    f.call(0x8c0ac80c, fn_8c0ac80c, kEndNoted);
end_noted:
    r[1] = f.ld8(r[14] + kKindByte) & 0xff;  // all eight bits here
    if ((f.ld32(r[13] + actor::kDescriptor) & kControlledClasses) == 0 || (r[1] >= 15 && r[1] < 28)) {
        or32(f, r[14] + actor::kActionFlags494, kOrdinaryHit);
        goto end_clear;
    }
    r[4] = f.ld32(r[14] + kGivenOther);
    r[5] = r[14];
    r[6] = r[1];
    f.call(0x8c0ac994, fn_8c0ac994, kAdmissionChecked);
admission_checked:
    if (r[0] == 0) or32(f, r[14] + actor::kActionFlags494, kUnadmitted);
end_clear:
    r[4] = r[14];
    f.call(0x8c0ac8a4, fn_8c0ac8a4, kEndCleared);
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_10) = {
    TAVUN_ROW(0x8c0b08a0, fn_8c0b08a0, 0x8c0b0c98),
};

}  // namespace orvex::gen
