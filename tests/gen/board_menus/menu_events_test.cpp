// The menu event reader: long-press timing, release cases, the test and service buttons and the
// game's masks; and the mask setters.
#include <gtest/gtest.h>

#include "gen/tavun_part_14/menu_events.h"
#include "tests/gen/board_menus/menu_fixture.h"

namespace orvex::gen::test {
namespace {

namespace ev = bm::events;
constexpr u32 kButton = ev::kLongPressBit;

class MenuEvents : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        reset_state();
    }
    void reset_state() {
        mem.put32(ev::kHoldFrames, 0);
        mem.put32(ev::kRepeatCount, 0);
        mem.put8(ev::kLongPress, 0);
        mem.put32(ev::kStepMask, 0);
        mem.put32(ev::kSelectMask, 0);
    }
    u32 frame(u32 held, u32 released, u32 sys_released = 0) {
        inputs(held, released, sys_released);
        EXPECT_TRUE(run(fn_8c0f97b4));
        return ctx.r[0];
    }
    // Frames (numbered from 1) in which a held button gave `event`, over `frames` frames.
    std::vector<u32> frames_with(u32 frames, u32 event) {
        std::vector<u32> seen;
        for (u32 n = 1; n <= frames; ++n)
            if (frame(kButton, 0) == event) seen.push_back(n);
        return seen;
    }
};

TEST_F(MenuEvents, HeldButtonSelectsInFrame60ThenAt139AndEvery20) {
    EXPECT_EQ(frames_with(220, 2), (std::vector<u32>{60, 139, 159, 179, 199, 219}));
    EXPECT_TRUE(frames_with(0, 1).empty());
    EXPECT_EQ(mem.get8(ev::kLongPress), 1);
    // Released after the long press: nothing for the button, and the hold state is reset.
    EXPECT_EQ(frame(0, kButton), 0u);
    EXPECT_EQ(mem.get32(ev::kHoldFrames), 0u);
    EXPECT_EQ(mem.get32(ev::kRepeatCount), 0u);
    EXPECT_EQ(mem.get8(ev::kLongPress), 0);
}

TEST_F(MenuEvents, ReleaseCases) {
    struct Case {
        const char* name;
        u32 held_frames;      // frames held before the release frame
        u32 sys_released;     // in the release frame
        u32 expected;         // event of the release frame
    };
    const Case cases[] = {
        {"short press steps", 59, 0, 1},
        {"after the long press: nothing", 60, 0, 0},
        {"after the long press, test released too", 70, 0x4000, 1},
        {"after the long press, service released too", 70, 0x2000, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_state();
        for (u32 n = 1; n <= c.held_frames; ++n) {
            const u32 e = frame(kButton, 0);
            EXPECT_EQ(e, n == 60 ? 2u : 0u) << n;
        }
        // The button went up: released bit set, held clear.
        EXPECT_EQ(frame(0, kButton, c.sys_released), c.expected);
    }
}

TEST_F(MenuEvents, ShortPressKeepsTheHoldCountSoTheNextLongPressFiresEarlier) {
    for (u32 n = 0; n < 50; ++n) EXPECT_EQ(frame(kButton, 0), 0u);
    // Released and held again in the very next frame: the release frame steps, held bit clear
    // but released set; then held again.
    inputs(0, kButton);
    ASSERT_TRUE(run(fn_8c0f97b4));
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_EQ(mem.get32(ev::kHoldFrames), 50u);
    // Held again: fires after 10 more frames, not 60.
    EXPECT_EQ(frames_with(10, 2), (std::vector<u32>{10}));
}

TEST_F(MenuEvents, OtherInputsWhenTheButtonIsNotHeld) {
    struct Case {
        const char* name;
        u32 step_mask, select_mask, released, sys_released, held, expected;
    };
    const Case cases[] = {
        {"nothing", 2, 0x1f0, 0, 0, 0, 0},
        {"test wins over service", 0, 0, 0, 0x6000, 0, 1},
        {"service selects", 0, 0, 0, 0x2000, 0, 2},
        {"step mask tested first", 2, 0x1f0, 0x12, 0, 0, 1},
        {"select mask", 2, 0x1f0, 0x10, 0, 0, 2},
        {"masks 0: other buttons give nothing", 0, 0, 0x7fff, 0, 0, 0},
        {"held button hides test, service and masks", 2, 0x1f0, 0x12, 0x6000, kButton, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(ev::kStepMask, c.step_mask);
        mem.put32(ev::kSelectMask, c.select_mask);
        mem.put32(ev::kHoldFrames, 0);
        const sh4::Ctx before = regs();
        EXPECT_EQ(frame(c.held, c.released, c.sys_released), c.expected);
        expect_kept(before, {0, 1, 2, 3, 4});
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(MenuEvents, ReadsPortAAndTheBoardStateThroughTheirAccessors) {
    stubs.stub(0x8c0f5266, returns(board_io::port_record::kBase));
    stubs.stub(0x8c0f525c, returns(board_io::io_state::kBase));
    inputs(0, 0, 0x2000);
    ASSERT_TRUE(run(fn_8c0f97b4));
    EXPECT_EQ(ctx.r[0], 2u);
    ASSERT_EQ(stubs.calls.size(), 2u);
    EXPECT_EQ(stubs.calls[0].target, 0x8c0f5266u);
    EXPECT_EQ(stubs.calls[0].r[0], 0u);
    EXPECT_EQ(stubs.calls[0].pr, 0x8c0f97c0u);
    EXPECT_EQ(stubs.calls[1].target, 0x8c0f525cu);
    EXPECT_EQ(stubs.calls[1].pr, 0x8c0f97c8u);
}

TEST_F(MenuEvents, MaskSetters) {
    ctx.r[4] = 2;
    ASSERT_TRUE(run(fn_8c0f991c));
    ctx.r[4] = 0x1f0;
    ASSERT_TRUE(run(fn_8c0f992c));
    EXPECT_EQ(mem.get32(ev::kStepMask), 2u);
    EXPECT_EQ(mem.get32(ev::kSelectMask), 0x1f0u);
    mem.clear_logs();
    const u64 cycles = run_cycles(fn_8c0f9944);
    EXPECT_EQ(cycles, 1u + 2 + 2);
    ASSERT_EQ(mem.stores.size(), 2u);
    EXPECT_EQ(mem.stores[0].address, ev::kStepMask);
    EXPECT_EQ(mem.stores[1].address, ev::kSelectMask);
    EXPECT_EQ(mem.get32(ev::kStepMask), 0u);
    EXPECT_EQ(mem.get32(ev::kSelectMask), 0u);
}

}  // namespace
}  // namespace orvex::gen::test
