// Per-frame input step: the mirror rule, channel ownership over the three passes, repeat
// timing, and several frames of scripted board input through the raw copy and the record
// update; the hold-counter pass and the computer channel's update entry.
#include <gtest/gtest.h>

#include <array>

#include "gen/records/actor.h"
#include "gen/records/board.h"
#include "gen/records/game_state.h"
#include "gen/records/input.h"
#include "gen/records/libc.h"
#include "gen/tavun_part_06/input_frame.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kActiveFighter = 0x8c0a3866;
constexpr u32 kFighters[] = {0x8c300000, 0x8c301000, 0x8c302000, 0x8c303000};

class InputFrame : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 n = 0; n <= 64; n += 4) {
            mem.put32(libc::kMovmemWordTable + n, n == 0 ? 0x8c0fc550 : 0x8c0fc512 + 64 - n);
            mem.put32(libc::kMovmemLongTable + n, 0x8c0fc5ee - n);
        }
        for (u32 i = 0; i < 4; ++i) mem.put32(input::kRawSlotTable + 4 * i, i);
        for (u32 r = 0; r < 4; ++r)
            for (u32 i = 0; i < 4; ++i) mem.put32(input::kDirectionTable + 16 * r + 4 * i, 1u << i);
        for (u32 i = 0; i < 5; ++i) {
            mem.put32(input::kButtonTable + 4 * i, 0x100u << i);
            mem.put16(0x8c189134 + 2 * i, u16(i));
        }
        for (u32 c = 0; c < 8; ++c) {
            const u32 record = input::live_record(c);
            for (u32 i = 0; i < 4; ++i) mem.put16(record + input::kButtonMap + 2 * i, u16(0x100 << i));
        }
        for (u32 s = 0; s < 4; ++s) {
            mem.put16(kFighters[s] + actor::kX, u16(100 * (s + 1)));
            mem.put32(kFighters[s] + actor::kDescriptor, s);
        }
        active = {kFighters[0], kFighters[1], 0, 0};
        stubs.stub(kActiveFighter, {.action = [this](sh4::Ctx& c, Memory&) { c.r[0] = active[c.r[4] & 3]; }});
        for (u32 target : {0x8c0a3614u, 0x8c07a3e2u, 0x8c07af54u, 0x8c07b0f2u, 0x8c0fc4f4u, 0x8c0fc598u,
                           0x8c0f5266u, 0x8c07bad8u})
            stubs.allow(target);
    }
    void frame(u32 board0 = 0) {
        mem.put32(board::kMappedInput, board0);
        mem.clear_logs();
        fill_registers();
        ASSERT_TRUE(run(fn_8c07ab78));
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
    u32 live(u32 channel, u32 offset) const { return mem.get16(input::live_record(channel) + offset); }
    void set_control(u32 channel, u16 v) { mem.put16(input::live_record(channel) + input::kControl, v); }
    std::array<u32, 4> active{};
};

TEST_F(InputFrame, MirrorRule) {
    const struct {
        const char* name;
        s16 own_x, other_x;
        u8 facing;
        bool opponent;
        u32 mirror;
    } cases[] = {
        {"opponent to the left", 300, 200, 0, true, 1}, {"opponent to the right", 100, 200, 0, true, 0},
        {"same x, facing bit 1", 200, 200, 2, true, 0},  {"same x, facing bit 1 clear", 200, 200, 1, true, 1},
        {"no opponent", 300, 200, 0, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put16(kFighters[0] + actor::kX, u16(c.own_x));
        mem.put16(kFighters[1] + actor::kX, u16(c.other_x));
        mem.put8(kFighters[0] + actor::kFacing, c.facing);
        active[1] = c.opponent ? kFighters[1] : 0;
        set_control(0, c.mirror ? 0x0006 : 0x0007);  // the other bits stay
        frame();
        EXPECT_EQ(live(0, input::kControl), 0x0006u | c.mirror);
    }
}

TEST_F(InputFrame, SidesTwoAndThreeFaceSideZero) {
    active = {kFighters[0], kFighters[1], kFighters[2], kFighters[3]};
    frame();
    // x: 100, 200, 300, 400; sides 1-3 compare with side 0 (left of them), side 0 with side 1.
    EXPECT_EQ(live(0, input::kControl) & 1, 0u);
    for (u32 s = 1; s < 4; ++s) EXPECT_EQ(live(s, input::kControl) & 1, 1u) << s;
}

TEST_F(InputFrame, ChannelOwnership) {
    // Side 0's fighter is computer-controlled: it owns channel 4 in pass 1.
    mem.put32(kFighters[0] + actor::kDescriptor, 0x200);
    mem.put16(kFighters[0] + actor::kX, 300);
    // Side 1 has a team fighter: its human channel 1 is taken in pass 2 with the mirror rule.
    mem.put32(game_state::player_record(1) + game_state::kFighterContext + 8, 0x8c3f0000);
    // Channel 2 is frozen with the mirror set and unowned: pass 3 clears it.
    set_control(2, 0x0011);
    // Channel 0 (side 0's human channel, no team fighter): unowned, cleared.
    set_control(0, 0x0001);
    mem.put8(game_state::kPlayersInGame, 0x01);
    mem.put16(input::raw_record(4) + input::kState, 0);
    frame(0x0001);
    EXPECT_EQ(live(4, input::kControl), 1u);
    EXPECT_EQ(live(1, input::kControl), 0u);  // side 1 at 200 sees side 0 at 300 to its right
    EXPECT_EQ(live(2, input::kControl), 0x10u);
    EXPECT_EQ(live(0, input::kControl), 0u);
    // Side 0 is in the game: channel 0 (owner 0) is updated; channel 4 only gets its raw copy.
    EXPECT_EQ(live(0, input::kState), 1u);
    EXPECT_EQ(live(4, input::kState), 0u);
    EXPECT_EQ(mem.get16(input::raw_record(0) + input::kState), 1u);
}

TEST_F(InputFrame, FrozenMirrorStaysWhileOwned) {
    mem.put16(kFighters[0] + actor::kX, 300);
    set_control(0, 0x0010);
    set_control(1, 0x0011);
    frame();
    EXPECT_EQ(live(0, input::kControl), 0x10u);
    EXPECT_EQ(live(1, input::kControl), 0x11u);
}

TEST_F(InputFrame, WithoutSidesInTheGameOnlyRawCopiesAndTimersRun) {
    mem.put16(input::live_record(0) + input::kRepeatDelay, 16);
    for (u32 c = 0; c < 8; ++c) mem.put16(input::live_record(c) + input::kFed, 1);
    frame(0x0010);
    EXPECT_EQ(live(0, input::kState), 0u);
    EXPECT_EQ(mem.get16(input::raw_record(0) + input::kState), 0x100u);
    EXPECT_EQ(live(0, input::kRepeatTimer), 1u);
    for (u32 c = 0; c < 8; ++c) EXPECT_EQ(live(c, input::kFed), 0u) << c;
}

TEST_F(InputFrame, ScriptedFramesOfBoardInput) {
    mem.put8(game_state::kJoinBits, 0x01);
    mem.put16(kFighters[0] + actor::kX, 300);  // opponent to the left: horizontal pair swapped
    // 30 frames holding board right (0x8) and button 0x10, then a release of the button.
    std::vector<u32> repeats;
    for (u32 n = 0; n < 30; ++n) {
        frame(0x0018);
        if (live(0, input::kRepeat) != 0) repeats.push_back(n);
    }
    EXPECT_EQ(live(0, input::kControl), 1u);
    EXPECT_EQ(live(0, input::kState), 0x0104u);  // right mirrored to bit 2
    EXPECT_EQ(repeats, (std::vector<u32>{0, 16, 24}));
    EXPECT_EQ(live(0, input::kHoldFrames), 30u);
    EXPECT_EQ(live(0, input::kChangeHead), 1u);
    EXPECT_EQ(mem.get16(input::live_record(0) + input::kChangeLog + 4), 30u);
    EXPECT_EQ(live(0, input::kFrameFill), 7u);
    frame(0x0008);
    EXPECT_EQ(live(0, input::kReleaseEdges), 0x0100u);
    EXPECT_EQ(live(0, input::kRepeat), 0x0004u);
    EXPECT_EQ(live(0, input::kRepeatDelay), 16u);
    EXPECT_EQ(live(0, input::kChangeHead), 2u);
    // The hold-counter pass at the end of the frame clears the released button's counter.
    mem.clear_logs();
    ASSERT_TRUE(run(fn_8c07aefa));
    EXPECT_EQ(live(0, input::kHoldFrames), 0u);
}

TEST_F(InputFrame, HoldCounterPassVisitsTheEightChannelsInOrder) {
    stubs.stub(0x8c07bad8);
    ASSERT_TRUE(run(fn_8c07aefa));
    const auto calls = stubs.calls_to(0x8c07bad8);
    ASSERT_EQ(calls.size(), 8u);
    for (u32 c = 0; c < 8; ++c) {
        EXPECT_EQ(calls[c].r[0], c);
        EXPECT_EQ(calls[c].pr, 0x8c07af0cu);
    }
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(InputFrame, ComputerChannelUpdateSkipsFedRecords) {
    stubs.stub(0x8c07b0f2);
    const struct {
        u16 fed;
        size_t updates;
    } cases[] = {{0, 1}, {1, 0}, {0x8000, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fed);
        mem.put16(input::live_record(6) + input::kFed, c.fed);
        const size_t before = stubs.calls_to(0x8c07b0f2).size();
        ctx.r[4] = 6;
        ASSERT_TRUE(run(fn_8c07af22));
        const auto calls = stubs.calls_to(0x8c07b0f2);
        EXPECT_EQ(calls.size() - before, c.updates);
        if (c.updates) EXPECT_EQ(calls.back().r[0], 6u);
    }
}

}  // namespace
}  // namespace orvex::gen::test
