// A synthetic actor over several frames through the per-actor sequence: side freeze, animation
// update (start, frame step, the real decoder with this program's handlers), motion step, shake
// step, then the a029 and event flushes with the dispatchers stubbed.
#include "gen/records/actor.h"
#include "gen/records/animation.h"
#include "gen/tavun_part_07/animation_queues.h"
#include "gen/tavun_part_07/animation_state.h"
#include "gen/tavun_part_07/frame_step.h"
#include "gen/tavun_part_07/motion_helpers.h"
#include "gen/tavun_part_07/motion_step.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kActor = 0x8c300000, kTask = 0x8c310000, kSection = 0x8c400000;
constexpr u32 kState = kActor + actor::kAnimationState;
constexpr u32 kA029Dispatcher = 0x8c0c6338, kEventDispatcher = 0x8c0a2060;

class ActorFrames : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        stubs.stub(0x8c0a42c8, returns(0));         // side flags: nothing frozen
        stubs.stub(0x8c0bc7b8, returns(kSection));  // the animation section
        stubs.stub(0x8c0bd30e, returns(0));         // no section 3 or 4: default entries
        for (u32 t : {0x8c0c5fccu, 0x8c0b18a4u, 0x8c0b18c0u, kA029Dispatcher, kEventDispatcher}) stubs.stub(t);
        for (u32 i = 0; i < 16; ++i) {
            mem.put32(0x8c12a850 + 4 * i, 0x8c084e7c);
            mem.put32(0x8c12a7e0 + 4 * i, 0x8c08394c);
        }
        mem.put32(0x8c12a7e0 + 4 * 3, 0x8c083a70);
        // The index: animation 0 only, at 0x100. Frame A (2 updates): image 0x10, box 0, channel 1
        // velocity 1.0, one a029 command. Frame B (1 update, end mode 1): image 0x20, one event.
        mem.put_words(kSection, {0, 0x100});
        mem.put_bytes(kSection + 0x100, {2, 0, 0, 0, 0, 0, 0, 0, 0x01, 0x01, 0, 0});
        const std::vector<u16> a = {0x0005, 0, 0x0010, 0x4030, 0x0101, 0x0204, 0x0808, 0x0100, 0x0000, 0x0011};
        for (u32 i = 0; i < a.size(); ++i) mem.put16(kSection + 0x10c + 2 * i, a[i]);
        mem.put_bytes(kSection + 0x120, {1, 0x40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        const std::vector<u16> b = {0, 0, 0x0020, 0x8000, 0x0007, 0x0000};
        for (u32 i = 0; i < b.size(); ++i) mem.put16(kSection + 0x12c + 2 * i, b[i]);
        mem.put8(animation::kA029Count, 0);
        mem.put8(animation::kEventCount, 0);
        mem.record(kActor).half(actor::kX, 100).byte(actor::kFacing, 2).word(actor::kDescriptor, 0x100000);
        mem.put16(kTask + 0x20, 5);
        call(fn_8c0823c0, kState);
        call(fn_8c0825e4, 0, kState);
        call(fn_8c0849c8, kActor + actor::kShake, 2);
    }
    void call(sh4::GuestFn fn, u32 r4, u32 r5 = 0, u32 r6 = 0) {
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ASSERT_TRUE(run(fn));
    }
    void frame() {
        call(fn_8c082712, kActor, kTask);
        call(fn_8c082616, kActor, kTask);
        call(fn_8c0844fc, kActor, kState, 2);
        call(fn_8c084a34, kActor + actor::kShake);
        call(fn_8c0824b8, kActor);
        call(fn_8c08258c, kActor);
    }
};

TEST_F(ActorFrames, FrameByFrame) {
    struct Expected {
        s16 x;
        u16 image;
        size_t commands, events;
        s32 shake_x;
        u32 frame_offset;
    };
    const Expected frames[] = {
        {102, 0x10, 1, 0, 0, 0x120},   // start: frame A decoded, its command dispatched
        {104, 0x10, 1, 0, -2, 0x120},  // frame A's second update
        {106, 0x20, 1, 1, 0, 0x100},   // frame B: its event; end mode 1 back to the loop point
        {108, 0x10, 2, 1, -2, 0x120},  // frame A again, its command queued again
    };
    int n = 0;
    for (const Expected& e : frames) {
        SCOPED_TRACE(++n);
        frame();
        EXPECT_EQ(s16(mem.get16(kActor + actor::kX)), e.x);
        EXPECT_EQ(mem.get16(kActor + actor::kSpriteLayers + actor::layer::kFrameWord), e.image);
        EXPECT_EQ(stubs.calls_to(kA029Dispatcher).size(), e.commands);
        EXPECT_EQ(stubs.calls_to(kEventDispatcher).size(), e.events);
        EXPECT_EQ(s32(mem.get32(kActor + actor::kShake + 8)), e.shake_x);
        EXPECT_EQ(mem.get32(kState + animation::kFrameOffset), e.frame_offset);
        EXPECT_EQ(mem.get8(kActor + actor::kCollisionBoxes + 4), 1);  // box 0's class from frame A
        EXPECT_EQ(mem.get8(animation::kA029Count), 0);
        EXPECT_EQ(mem.get8(animation::kEventCount), 0);
    }
    EXPECT_EQ(stubs.calls_to(kA029Dispatcher)[0].stack[0], kTask);
    EXPECT_EQ(stubs.calls_to(kA029Dispatcher)[0].r[0], 0x11u);
    EXPECT_EQ(stubs.calls_to(kEventDispatcher)[0].r[0], 7u);
    EXPECT_EQ(stubs.calls_to(kEventDispatcher)[0].r[1], 0u);  // the task's data word
}

}  // namespace
}  // namespace orvex::gen::test
