// The credit code over many frames, the monitor running the real prompt driver, per-player pass,
// countdown, leave display and credit line against stubbed board records: the prompt flashes
// with frame_count, a coin restarts the shared countdown, the countdown runs out into the leave
// display and the player leaves; a service request hands over to scene 6 and draws nothing.
#include <gtest/gtest.h>

#include "gen/records/game_state.h"
#include "gen/records/guest_main.h"
#include "gen/tavun_part_12/credit_monitor.h"
#include "tests/gen/credits/board_stubs.h"
#include "tests/gen/credits/sprite_recorder.h"

namespace orvex::gen::test {
namespace {

namespace cr = credits;
namespace gs = game_state;

class CreditFrames : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {0x8c0d4b20u, 0x8c0d4b9cu, 0x8c0d506cu, 0x8c0d523cu, 0x8c0d537cu, 0x8c0d54f0u,
                      0x8c0d57b4u, 0x8c0d586cu, 0x8c0d595cu, 0x8c0d64d6u})
            stubs.allow(a);
        stubs.stub(kCopySettings, copy_settings());
        stubs.stub(kCopyCoinState, copy_coin_state());
        stubs.stub(kSpriteDraw);
        stubs.stub(0x8c0a1b00);  // coin sound
        stubs.stub(0x8c07a134);  // system task handler
        StubResult bytes = copy_bytes();
        stubs.stub(0x8c0fc658, bytes);
        StubResult div, mod, values;
        div.action = [](sh4::Ctx& c, Memory&) { c.r[0] = u32(s32(c.r[1]) / s32(c.r[0])); };
        mod.action = [](sh4::Ctx& c, Memory&) { c.r[0] = u32(s32(c.r[1]) % s32(c.r[0])); };
        values.action = [](sh4::Ctx& c, Memory& m) {
            m.write8(c.r[5], u8(m.read16(board_io::state::kBase + cr::coin_state::kCredits)));
            m.write8(c.r[5] + 1, 1);
            m.write8(c.r[5] + 2, 0);
        };
        stubs.stub(0x8c0fc218, div);
        stubs.stub(0x8c0fc374, mod);
        stubs.stub(kCreditValues, values);
        StubResult three, drop;
        three.action = [](sh4::Ctx& c, Memory& m) { m.write8(gs::kPlayerState + c.r[4], 3); };
        drop.action = [](sh4::Ctx& c, Memory& m) {
            m.write8(gs::kPlayerState + c.r[4], 0);
            m.write8(gs::kPlayersInGame, m.read8(gs::kPlayersInGame) & ~(1u << c.r[4]));
        };
        stubs.stub(0x8c095732, three);
        stubs.stub(0x8c0956e4, drop);
        stubs.stub(kPermission, returns(1));
        stubs.stub(kInputField, returns(0));
        stubs.stub(kServiceRead, returns(0));
        prompt_floats(mem);
        mem.put8(gs::kPlayerCount, 2);
        mem.put8(cr::kPlayerBitsCa89, 0);
        for (u32 s = 0; s < 4; ++s) mem.put32(cr::kLayoutStateTable + 4 * s, 0);
    }
    // One frame: frame_count + 1, then the monitor.
    std::vector<Sprite> frame(bool coin) {
        mem.put32(guest_main::kFrameCounter, mem.get32(guest_main::kFrameCounter) + 1);
        stubs.stub(kTakeCoinEvent, returns(coin ? 1 : 0));
        stubs.calls.clear();
        fill_registers();
        EXPECT_TRUE(run(fn_8c0d4784));
        return sprites(stubs);
    }
    static u32 count(const std::vector<Sprite>& drawn, u32 cell) {
        u32 n = 0;
        for (const Sprite& s : drawn) n += s.cell == cell;
        return n;
    }
};

TEST_F(CreditFrames, PromptFlashesOutsideTheContinueScenes) {
    mem.put16(gs::kScene, 0x100);
    BoardCoins b;
    b.credit_ready = 1;
    b.credits = 3;
    put_board(mem, b);
    mem.put32(guest_main::kFrameCounter, 0);
    u32 shown = 0;
    for (u32 n = 1; n <= 256; ++n) {
        if (n == 6) plain_only("256 frames; the first ones storm");
        const std::vector<Sprite> drawn = frame(false);
        const bool phase = (n & 0x40) != 0;
        ASSERT_EQ(count(drawn, cr::kStartPrompt), phase ? 1u : 0u) << n;
        // The credit line does not flash: label and the digit 3 every frame.
        ASSERT_EQ(count(drawn, cr::kCreditLabel), 1u) << n;
        ASSERT_EQ(count(drawn, cr::kSmallDigits + 3), 1u) << n;
        shown += phase;
    }
    EXPECT_EQ(shown, 128u);
}

TEST_F(CreditFrames, CountdownCoinRunOutAndLeave) {
    mem.put16(gs::kScene, 0x305);
    put_board(mem, BoardCoins{});
    mem.put8(gs::kPlayerBitsCa8c, 0x01);  // player 0's countdown runs
    mem.put8(gs::kPlayersInGame, 0x03);
    mem.put8(gs::kPlayerState, 1);
    mem.put16(cr::kContinueSeconds, 3);
    mem.put16(cr::kContinueFrames, 0);
    mem.put32(guest_main::kFrameCounter, 0x40);
    // A coin restarts the shared countdown at 20.
    std::vector<Sprite> drawn = frame(true);
    EXPECT_EQ(s16(mem.get16(cr::kContinueSeconds)), 20);
    EXPECT_EQ(count(drawn, cr::kContinueTitle), 1u);
    EXPECT_EQ(mem.get8(cr::kCreditChangeBits), 3);
    EXPECT_EQ(mem.get8(cr::kJoinRequestBits), 0);  // no join bits in the continue scene
    // Run it out quickly: the last second.
    mem.put16(cr::kContinueSeconds, 0);
    mem.put16(cr::kContinueFrames, 1);
    u32 countdown_frames = 0;
    while (mem.get8(gs::kPlayerBitsCa8c) & 1) {
        ASSERT_LT(countdown_frames, 10u);
        drawn = frame(false);
        EXPECT_EQ(count(drawn, cr::kContinueTitle), 1u);  // drawn in either phase
        ++countdown_frames;
    }
    EXPECT_EQ(countdown_frames, 2u);
    EXPECT_EQ(mem.get8(gs::kPlayerState), 3);
    u32 leave_frames = 0;
    while (mem.get8(gs::kPlayerBitsCa8c) & 4) {
        ASSERT_LT(leave_frames, 100u);
        if (leave_frames == 4) plain_only("60 frames of the leave display; the first ones storm");
        drawn = frame(false);
        EXPECT_EQ(count(drawn, cr::kLeaveDisplay), 1u);
        ++leave_frames;
    }
    EXPECT_EQ(leave_frames, 60u);
    EXPECT_EQ(mem.get8(gs::kPlayersInGame), 0x02);
    EXPECT_EQ(mem.get8(gs::kPlayerState), 0);
}

TEST_F(CreditFrames, ServiceRequestDoesNothingElse) {
    mem.put16(gs::kScene, 0x100);
    mem.put32(guest_main::kFrameCounter, 0x3f);
    BoardCoins b;
    b.coins = 4;
    put_board(mem, b);
    stubs.stub(kServiceRead, returns(1));
    const std::vector<Sprite> drawn = frame(false);
    EXPECT_TRUE(drawn.empty());
    EXPECT_EQ(stubs.calls_to(0x8c07a134).size(), 1u);
    EXPECT_EQ(mem.get16(cr::kSavedCoinState + cr::coin_state::kCoins), 4);
}

}  // namespace
}  // namespace orvex::gen::test
