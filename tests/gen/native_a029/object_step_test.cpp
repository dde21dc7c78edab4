// The value-level per-object a029 step and its outcode, queue-flush, contact-candidate and
// event-cursor routines against their translated twins: the same guest RAM changes outside the
// stack (and outside the dispatch frame the native step is handed), the same result and the
// same guest calls; plus the outcode edges the step relies on.

#include <gtest/gtest.h>

#include <vector>

#include "gen/records/actor.h"
#include "gen/records/animation.h"
#include "gen/records/collision.h"
#include "gen/records/game_state.h"
#include "gen/records/objects.h"
#include "gen/tavun_part_06/animation_choice.h"
#include "gen/tavun_part_07/animation_queues.h"
#include "gen/tavun_part_08/outcodes.h"
#include "gen/tavun_part_08/script_object_step.h"
#include "gen/tavun_part_10/contact_candidates.h"
#include "port/native/a029/object_step.h"
#include "tests/gen/native_tasks/value_twin.h"

namespace orvex::gen::test {
namespace {

namespace anim = animation;

constexpr u32 kActor = 0x8c3a0000;
constexpr u32 kTask = 0x8c3a1000;
constexpr u32 kFighter = 0x8c3a2000;
constexpr u32 kFighterTask = 0x8c3a3000;
constexpr u32 kFrame = 0x8c3a4000;  // the native step's dispatch frame
constexpr u32 kHandler = 0x8c0c7f00;
constexpr u32 kCursorBytes = 0x8c3a5000;

constexpr u32 kAnimationApply = 0x8c082616;
constexpr u32 kMotionStep = 0x8c0844fc;
constexpr u32 kEventQueueFlush = 0x8c08258c;
constexpr u32 kPostUpdate = 0x8c076808;
constexpr u32 kPendingSubState = 0x8c078f80;
constexpr u32 kStopLoop = 0x8c0950ee;  // the registration's guard against a bad class

struct Invoked {
    u32 target, r4, r5, r6;
    bool operator==(const Invoked&) const = default;
};

class A029Step : public ValueTwinTest {
protected:
    void SetUp() override {
        ValueTwinTest::SetUp();
        tavun::view::enter(mem);
        mem.put_bytes(kActor, std::vector<u8>(1548, 0));
        mem.put_bytes(kFighter, std::vector<u8>(1548, 0));
        mem.put32(kTask + 0x10, kActor);
        mem.put32(kFighterTask + 0x10, kFighter);
        box(objects::kViewBox, -200, 200, -300, 300);
        box(objects::kStageBox, -100, 100, -150, 150);
        mem.put16(objects::kStageHeight, 20);
        mem.put16(objects::kStageWidth, 30);
        mem.put32(anim::kA029Count - 4, 0);  // count byte 0
        for (u32 t : {kAnimationApply, kMotionStep, kEventQueueFlush, kPostUpdate, kPendingSubState, kHandler,
                      kStopLoop})
            stubs.stub(t, returns(0));
        bridge.a029_frame = kFrame;
    }
    void box(u32 at, s16 top, s16 bottom, s16 left, s16 right) {
        mem.put16(at + objects::kTop, u16(top));
        mem.put16(at + objects::kBottom, u16(bottom));
        mem.put16(at + objects::kLeft, u16(left));
        mem.put16(at + objects::kRight, u16(right));
    }
    void place(s16 x, s16 y) {
        mem.put16(kActor + actor::kX, u16(x));
        mem.put16(kActor + actor::kY, u16(y));
    }
    // The native run without the dispatch frame's words.
    ValueOutcome run_step_native() {
        ValueOutcome out = run_native([&] { return uni_script_a029(0, kActor, kTask, &bridge); });
        std::erase_if(out.ram, [](const ByteChange& c) { return c.address >= kFrame && c.address < kFrame + 12; });
        return out;
    }
    std::vector<Invoked> twin_calls() const {
        std::vector<Invoked> out;
        for (const StubCall& c : stubs.calls) {
            const bool one = c.target == kEventQueueFlush || c.target == kPostUpdate || c.target == kPendingSubState;
            const bool two = c.target == kAnimationApply;
            out.push_back({c.target, c.r[0], one ? 0 : c.r[1], one || two ? 0 : c.r[2]});
            if (c.target == kHandler) out.back().r6 = kFrame + 4;
            if (c.target == kStopLoop) out.back() = {kStopLoop, 0, 0, 0};
        }
        return out;
    }
    static u32 invoke(void* user, u32 target, u32, u32 a0, u32 a1, u32 a2) {
        if (target == kStopLoop) a0 = a1 = a2 = 0;
        static_cast<A029Step*>(user)->invoked.push_back({target, a0, a1, a2});
        return 0;
    }
    std::vector<Invoked> invoked;
    UniSec4Calls bridge{invoke, this, nullptr, {0, 0}, nullptr, nullptr, 0};
};

TEST_F(A029Step, OutcodesFollowTheBoxesStrictly) {
    struct Case {
        s16 x, y;
        u32 full;
    };
    const Case cases[] = {
        {0, 0, 0},
        {0, -100, 0},                  // exactly on box B's y-low: inside
        {0, -121, 0x1010},             // beyond the margin
        {0, -120, 0x0010},             // on the widened edge
        {-301, 201, 0x4000 | 0x40 | 0x20 | 0x2000 | 0x04 | 0x02},
        {151, -201, 0x80 | 0x10 | 0x1000 | 0x01},
        {181, 0, 0x8080},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        place(c.x, c.y);
        EXPECT_EQ(uni_8c0965a4(kActor) & 0xffff, c.full);
        EXPECT_EQ(uni_8c096722(kActor), c.full & 0x0f);
        EXPECT_EQ(uni_8c0966b2(kActor), c.full & 0xf0);
        EXPECT_EQ(uni_8c09660a(kActor), u32(s32(s16(c.full & 0xf000))));
        expect_same([] { return uni_8c0965a4(kActor); }, fn_8c0965a4, kActor);
        expect_same([] { return uni_8c09660a(kActor); }, fn_8c09660a, kActor);
        mem.put8(kActor + actor::kScriptFlags438, 0);
    }
}

TEST_F(A029Step, StepDoesWhatItsTwinDoes) {
    struct Case {
        const char* what;
        u32 descriptor;
        s16 x, y;
        u16 countdown;
        u16 exit_mask, signal;
        u8 queued;
        bool fighter_held;
    };
    const Case cases[] = {
        {"fighter-like, countdown 1", 0x100, 0, 0, 1, 0, 0xffff, 0, false},
        {"object inside, countdown 2, two queued", 0x400, 10, 10, 2, 0, 0xffff, 2, false},
        {"owner class, owner held", 0x800 | 0x400, 0, 0, 0, 0, 0xffff, 0, true},
        {"owner class, owner not held", 0x800, 0, 0, 3, 0, 0xffff, 1, false},
        {"leaves the stage box: ends", 0x400, 0, 120, 0, 0, 0xffff, 0, false},
        {"leaves the stage box with a signal", 0x400, 0, 120, 0, 0, 3, 0, false},
        {"leaves where the mask allows", 0x400, 0, 120, 0, 0xf0ff, 0xffff, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kActor + actor::kDescriptor, c.descriptor);
        place(c.x, c.y);
        mem.put16(kActor + actor::kLastX434, 7);
        mem.put16(kActor + actor::kLastY436, u16(-5));
        mem.put16(kActor + actor::kMovedX430, 100);
        mem.put16(kActor + actor::kShake, c.countdown);
        mem.put16(kActor + actor::kShake + 2, u16(-3));
        mem.put16(kActor + actor::kShake + 4, 4);
        mem.put16(kActor + actor::kExitMask42e, c.exit_mask);
        mem.put16(kActor + actor::kSignalF2, c.signal);
        mem.put8(kActor + actor::kFacing, 0x83);
        mem.put32(kActor + actor::kAnimDataPtr, kCursorBytes);
        mem.put8(kCursorBytes + 1, 0x5a);
        mem.put8(kActor + 0x281, 0x08);
        mem.put32(kActor + actor::kStateFlags270, 0x20 | (c.fighter_held ? 0 : 0x18000));
        // The fighter context of side 0 slot 0 is the fighter.
        mem.put32(game_state::player_record(0) + 0x68, kFighterTask);
        mem.put32(kFighter + actor::kActionFlags494, c.fighter_held ? 0x08000000 : 0);
        mem.put8(anim::kA029Count, c.queued);
        for (u32 j = 0; j < c.queued; ++j) {
            const u32 e = anim::kA029Queue + anim::kA029EntrySize * j;
            mem.put32(e, kTask);
            mem.put32(e + 4, 0x0005 + j);
            mem.put16(e + 8, u16(-2));
            mem.put16(e + 10, 9);
            mem.put32(0x8c12cae8 + 4 * (5 + j), kHandler);
        }
        invoked.clear();
        const ValueOutcome native = run_step_native();
        stubs.calls.clear();
        const ValueOutcome twin = run_twin(fn_8c0991be, 0, kActor, kTask);
        EXPECT_EQ(native.result, twin.result);
        EXPECT_EQ(native.ram, twin.ram);
        EXPECT_EQ(invoked, twin_calls());
        for (const ByteChange& change : twin.ram) mem.put8(change.address, change.before);
    }
}

TEST_F(A029Step, CandidatesAndCursorDoWhatTheirTwinsDo) {
    mem.put32(kActor + actor::kDescriptor, 0x400);
    mem.put32(game_state::player_record(0) + 0x68, kFighterTask);
    struct Case {
        const char* what;
        u16 count;
        u8 fighter_status, block_flags;
    };
    for (const Case& c : {Case{"added", 3, 0, 0}, Case{"65th refused", 64, 0, 0}, Case{"63rd added", 63, 0, 0},
                          Case{"fighter out", 0, 0x80, 0}, Case{"not a candidate", 0, 0, 0x80}}) {
        SCOPED_TRACE(c.what);
        mem.put16(collision::kCandidateCount, c.count);
        mem.put8(kFighter + actor::kStatus4f0, c.fighter_status);
        mem.put8(kActor + 0x3a4, c.block_flags);
        expect_same([] { return uni_a029_0b1804(kActor); }, fn_8c0b1804, kActor);
    }
    struct Cursor {
        const char* what;
        u8 enabled;
        u32 state, cursor;
    };
    for (const Cursor& c : {Cursor{"steps", 0x08, 0x20, kCursorBytes}, Cursor{"cursor 0", 0x88, 0x20, 0},
                            Cursor{"not enabled", 0xf7, 0x20, kCursorBytes}, Cursor{"not active", 0x08, 0x1f, 0}}) {
        SCOPED_TRACE(c.what);
        mem.put8(kActor + 0x281, c.enabled);
        mem.put32(kActor + actor::kStateFlags270, c.state);
        mem.put32(kActor + actor::kAnimDataPtr, c.cursor);
        mem.put8(kCursorBytes + 1, 0x99);
        expect_same([] { return uni_a029_079230(kActor); }, fn_8c079230, kActor);
    }
}

TEST_F(A029Step, QueueFlushDispatchesEveryEntryThenEmpties) {
    mem.put8(anim::kA029Count, 3);
    for (u32 j = 0; j < 3; ++j) {
        const u32 e = anim::kA029Queue + anim::kA029EntrySize * j;
        mem.put32(e, kTask);
        mem.put32(e + 4, 0x0105 + j);
        mem.put16(e + 8, u16(-2 - s16(j)));
        mem.put16(e + 10, 9);
        mem.put32(0x8c12ca70 + 4 * (5 + j), kHandler);
    }
    EXPECT_EQ(uni_a029_0824b8(&bridge), 0u);
    ASSERT_EQ(invoked.size(), 3u);
    for (u32 j = 0; j < 3; ++j) EXPECT_EQ(invoked[j], (Invoked{kHandler, 5 + j, kTask, kFrame + 4}));
    EXPECT_EQ(mem.get32(kFrame + 4), u32(-4));
    EXPECT_EQ(mem.get32(kFrame + 8), 9u);
    EXPECT_EQ(mem.get8(anim::kA029Count), 0u);
}

TEST_F(A029Step, StepWithoutItsFrameWordIsNamed) {
    bridge.a029_frame = 0;
    for (auto run : {+[](const UniSec4Calls* b) { return uni_script_a029(0, kActor, kTask, b); },
                     +[](const UniSec4Calls* b) { return uni_a029_0824b8(b); }}) {
        EXPECT_THROW(run(&bridge), std::logic_error);
        EXPECT_THROW(run(nullptr), std::logic_error);
    }
}

}  // namespace
}  // namespace orvex::gen::test
