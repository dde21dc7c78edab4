#include "port/native/a029/object_step.h"

#include <cstdio>
#include <stdexcept>

#include "gen/records/actor.h"
#include "gen/records/animation.h"
#include "gen/records/collision.h"
#include "gen/records/objects.h"
#include "port/native/a029/handler_values.h"
#include "port/native/actor_context/actor_context.h"
#include "port/native/creation/creation.h"
#include "port/native/ram_view.h"
#include "port/native/script_ops/script_values.h"

namespace actor = orvex::gen::actor;
namespace objects = orvex::gen::objects;
namespace view = tavun::view;
using std::int32_t;
using std::uint32_t;

namespace {

constexpr uint32_t kStep = 0x8c0991be;
constexpr uint32_t kOutcodes = 0x8c0965a4;
constexpr uint32_t kQueueFlush = 0x8c0824b8;
constexpr uint32_t kCandidate = 0x8c0b1804;
constexpr uint32_t kEventCursor = 0x8c079230;
constexpr uint32_t kCountdown = 0x8c084a34;

constexpr uint32_t kAnimationApply = 0x8c082616;  // r4 actor, r5 task
constexpr uint32_t kMotionStep = 0x8c0844fc;      // r4 actor, r5 animation record, r6 facing
constexpr uint32_t kEventQueueFlush = 0x8c08258c;
constexpr uint32_t kPostUpdate = 0x8c076808;
constexpr uint32_t kPendingSubState = 0x8c078f80;

constexpr uint32_t kOwnerFlagClasses = 0x1402800;
constexpr uint32_t kScreenClasses = 0x1e03c00;
constexpr uint32_t kOwnerHeld = 0x08000000;  // the owner's action_flags_494
constexpr uint32_t kHeldBits = 0x18000;      // state flags bits 15-16
constexpr uint32_t kExitMaskKept = 0x0fff;
constexpr uint32_t kResultEnd = 0x20;
constexpr uint32_t kNoSignal = 0xffff;

// Countdown record at +0x5f8: u16 count, i16 x, i16 y; outputs u32 +0x600 and +0x604.
constexpr uint32_t kCount = 0x5f8, kAmplitudeX = 0x5fa, kAmplitudeY = 0x5fc;
constexpr uint32_t kOffsetX = 0x600, kOffsetY = 0x604;

// Event cursor.
constexpr uint32_t kFlags281 = 0x281, kCursorEnabled = 0x08, kCursorActive = 0x20;
constexpr uint32_t kCursorMoved = 0x80;  // action flags +0x498

int32_t s16(uint32_t address) { return int32_t(std::int16_t(view::ld16u(address))); }

[[noreturn]] void missing(uint32_t address, const char* what) {
    char text[96];
    std::snprintf(text, sizeof text, "a029 routine at guest 0x%08x: %s", address, what);
    throw std::logic_error(text);
}

uint32_t invoke(const UniSec4Calls* calls, uint32_t target, uint32_t count, uint32_t a0,
                uint32_t a1 = 0, uint32_t a2 = 0) {
    return calls->invoke(calls->user, target, count, a0, a1, a2);
}

// Four outcode bits from `first` for the actor's point against a box widened by the margins.
uint32_t box_bits(uint32_t a, uint32_t box, uint32_t first, int32_t mv, int32_t mh) {
    const int32_t x = s16(a + actor::kX), y = s16(a + actor::kY);
    uint32_t bits = 0;
    if (y < s16(box + objects::kTop) - mv) bits |= first;
    if (y > s16(box + objects::kBottom) + mv) bits |= first << 1;
    if (x < s16(box + objects::kLeft) - mh) bits |= first << 2;
    if (x > s16(box + objects::kRight) + mh) bits |= first << 3;
    return uint32_t(int32_t(std::int16_t(bits)));
}

// The countdown step of +0x5f8.
void countdown(uint32_t a) {
    const uint32_t count = view::ld16u(a + kCount);
    const bool odd = count & 1;
    view::st32(kCountdown, a + kOffsetX, odd ? uint32_t(s16(a + kAmplitudeX)) : 0);
    view::st32(kCountdown, a + kOffsetY, odd ? uint32_t(s16(a + kAmplitudeY)) : 0);
    if (count != 0) view::st16(kCountdown, a + kCount, count - 1);
}

// Bits 15-16 of the state flags follow bit 27 of the owner's action flags.
void owner_relation(uint32_t a) {
    const uint32_t owner = uni_interp_resolve_slot(a);
    const uint32_t held = view::ld32(owner + actor::kActionFlags494) & kOwnerHeld;
    const uint32_t flags = view::ld32(a + actor::kStateFlags270);
    view::st32(kStep, a + actor::kStateFlags270, held ? flags | kHeldBits : flags & ~kHeldBits);
}

void check_step_table(const UniSec4Calls* calls, uint32_t address) {
    if (!calls || !calls->invoke) missing(address, "no guest call slot");
    if (uint32_t(calls->a029_frame) == 0) missing(address, "no a029 frame word");
}

}  // namespace

extern "C" {

uint32_t uni_8c0966b2(uint32_t a) { return box_bits(a, objects::kStageBox, 0x10, 0, 0); }
uint32_t uni_8c096722(uint32_t a) { return box_bits(a, objects::kViewBox, 0x01, 0, 0); }
uint32_t uni_8c09660a(uint32_t a) {
    return box_bits(a, objects::kStageBox, 0x1000, int32_t(view::ld16u(objects::kStageHeight)),
                    int32_t(view::ld16u(objects::kStageWidth)));
}

uint32_t uni_8c0965a4(uint32_t a) {
    const uint32_t code = (uni_8c0966b2(a) | uni_8c096722(a) | uni_8c09660a(a)) & 0xffff;
    if ((code & 0xf0) == 0)
        view::st8(kOutcodes, a + actor::kScriptFlags438,
                  view::ld8u(a + actor::kScriptFlags438) | objects::kInsideStage);
    if ((code & 0x0f) == 0)
        view::st8(kOutcodes, a + actor::kScriptFlags438,
                  view::ld8u(a + actor::kScriptFlags438) | objects::kInsideView);
    return uint32_t(int32_t(std::int16_t(code)));
}

uint32_t uni_a029_0824b8(const UniSec4Calls* calls) {
    check_step_table(calls, kQueueFlush);
    namespace anim = orvex::gen::animation;
    const uint32_t frame = uint32_t(calls->a029_frame);
    // The count is re-read (signed, as the guest loads it) before every entry.
    for (int32_t j = 0; j < int32_t(std::int8_t(view::ld8u(anim::kA029Count))); ++j) {
        const uint32_t entry = anim::kA029Queue + anim::kA029EntrySize * uint32_t(j);
        view::st32(kQueueFlush, frame + 8, uint32_t(s16(entry + 10)));
        view::st32(kQueueFlush, frame + 4, uint32_t(s16(entry + 8)));
        view::st32(kQueueFlush, frame + 0, view::ld32(entry));
        uni_a029_0c6338(view::ld32(entry + 4), frame, calls);
    }
    view::st8(kQueueFlush, anim::kA029Count, 0);
    return 0;
}

uint32_t uni_a029_0b1804(uint32_t a) {
    namespace collision = orvex::gen::collision;
    const uint32_t fighter = uni_8c0a3806(view::ld32(a + actor::kDescriptor));
    // With no fighter this reads guest address 0x4f0, through the memory object.
    if (view::ld8u(fighter + actor::kStatus4f0) & 0x80) return 0xffffffff;
    if (view::ld16u(a + actor::kCollisionBoxes + collision::kBlockFlags) & 0x80) return 0xffffffff;
    const uint32_t count = view::ld16u(collision::kCandidateCount);
    if (count > collision::kCandidateCapacity - 1) return 0xffffffff;
    view::st32(kCandidate, collision::kCandidates + collision::kCandidateSize * count, a);
    view::st32(kCandidate, collision::kCandidateDescriptors + collision::kCandidateSize * count,
               view::ld32(a + actor::kDescriptor));
    view::st16(kCandidate, collision::kCandidateCount, count + 1);
    return 0;
}

uint32_t uni_a029_079230(uint32_t a) {
    const uint32_t enabled = view::ld8s(a + kFlags281);
    if (!(enabled & kCursorEnabled)) return enabled;
    const uint32_t state = view::ld32(a + actor::kStateFlags270);
    if (!(state & kCursorActive)) return state;
    const uint32_t cursor = view::ld32(a + actor::kAnimDataPtr);
    if (cursor != 0) {
        view::st32(kEventCursor, a + actor::kAnimDataPtr, cursor + 1);
        view::st8(kEventCursor, a + actor::kActionCategory, view::ld8u(cursor + 1));
    } else {
        view::st8(kEventCursor, a + actor::kActionCategory, 0);
    }
    const uint32_t flags = view::ld32(a + actor::kActionFlags498) | kCursorMoved;
    view::st32(kEventCursor, a + actor::kActionFlags498, flags);
    return flags;
}

uint32_t uni_script_a029(uint32_t, uint32_t a, uint32_t task, const UniSec4Calls* calls) {
    check_step_table(calls, kStep);
    if (view::ld32(a + actor::kDescriptor) & kOwnerFlagClasses) owner_relation(a);
    invoke(calls, kAnimationApply, 2, a, task);
    const uint32_t dx = view::ld16u(a + actor::kX) - view::ld16u(a + actor::kLastX434);
    const uint32_t dy = view::ld16u(a + actor::kY) - view::ld16u(a + actor::kLastY436);
    view::st16(kStep, a + actor::kMovedX430, view::ld16u(a + actor::kMovedX430) + dx);
    view::st16(kStep, a + actor::kMovedY432, view::ld16u(a + actor::kMovedY432) + dy);
    invoke(calls, kMotionStep, 3, a, a + actor::kAnimationState, view::ld8s(a + actor::kFacing));
    countdown(a);
    const uint32_t outcode =
        view::ld32(a + actor::kDescriptor) & kScreenClasses ? uni_8c0965a4(a) : 0;
    view::st16(kStep, a + actor::kOutcode43a, outcode);
    view::st16(kStep, a + actor::kExitMask42e, view::ld16u(a + actor::kExitMask42e) & kExitMaskKept);
    if (view::ld16u(a + actor::kOutcode43a) & ~view::ld16u(a + actor::kExitMask42e))
        return view::ld16u(a + actor::kSignalF2) == kNoSignal ? kResultEnd : 0;
    uni_8c0965a4(a);
    uni_a029_0824b8(calls);
    invoke(calls, kEventQueueFlush, 1, a);
    uni_8c08d898(a, calls);
    invoke(calls, kPostUpdate, 1, a);
    uni_a029_0b1804(a);
    invoke(calls, kPendingSubState, 1, a);
    uni_a029_079230(a);
    return 0;
}

}  // extern "C"
