// Per-player prompts of the scenes 0x300-0x3ff and the continue sequence: which prompt each slot
// shows in which phase, the countdown restarted by a coin, shortened by the buttons and run out
// into the leave display, and the player leaving the game at its end.
#include <gtest/gtest.h>

#include "gen/records/game_state.h"
#include "gen/tavun_part_12/player_prompts.h"
#include "tests/gen/credits/board_stubs.h"
#include "tests/gen/credits/sprite_recorder.h"

namespace orvex::gen::test {
namespace {

namespace cr = credits;
namespace cs = credits::coin_state;
namespace gs = game_state;

constexpr u32 kSettings = 0x8c300000, kCoins = 0x8c300020;
constexpr u32 kCountdown = 0x8c0d54f0, kLeave = 0x8c0d57b4;
constexpr u32 kStateThree = 0x8c095732, kDropPlayer = 0x8c0956e4;
constexpr u32 kSdiv = 0x8c0fc218, kSmod = 0x8c0fc374;

Sprite start_at(u32 i, u32 y, u32 depth, u32 size) {
    return {cr::kStartPrompt, cr::kLayoutStartX + 4 * i, y, depth, size};
}

class PlayerPrompts : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.stub(kSpriteDraw);
        prompt_floats(mem);
        for (u32 s = 0; s < 4; ++s) mem.put32(cr::kLayoutStateTable + 4 * s, s == 2 ? 255 : 0);
        mem.put8(gs::kPlayerCount, 2);
        StubResult div, mod;
        div.action = [](sh4::Ctx& c, Memory&) { c.r[0] = u32(s32(c.r[1]) / s32(c.r[0])); };
        mod.action = [](sh4::Ctx& c, Memory&) { c.r[0] = u32(s32(c.r[1]) % s32(c.r[0])); };
        stubs.stub(kSdiv, div);
        stubs.stub(kSmod, mod);
        StubResult three, drop;
        three.action = [](sh4::Ctx& c, Memory& m) { m.write8(gs::kPlayerState + c.r[4], 3); };
        drop.action = [](sh4::Ctx& c, Memory& m) {
            m.write8(gs::kPlayerState + c.r[4], 0);
            m.write8(gs::kPlayersInGame, m.read8(gs::kPlayersInGame) & ~(1u << c.r[4]));
        };
        stubs.stub(kStateThree, three);
        stubs.stub(kDropPlayer, drop);
        stubs.stub(kPermission, returns(1));
        stubs.stub(kInputField, returns(0));
    }
    bool call(sh4::GuestFn fn, u32 r4) {
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = r4;
        ctx.r[5] = kCoins;
        before = regs();
        return run(fn);
    }
    void set_timer(u32 seconds_word, s16 seconds, u32 frames_word, s16 frames) {
        mem.put16(seconds_word, u16(seconds));
        mem.put16(frames_word, u16(frames));
    }
    s16 word(u32 a) const { return s16(mem.get16(a)); }
    sh4::Ctx before{};
};

TEST_F(PlayerPrompts, PassShowsEachSlotsPrompt) {
    stubs.stub(kCountdown);
    stubs.stub(kLeave);
    for (u32 a : {0x8c0d523cu, 0x8c0d537cu}) stubs.allow(a);
    const Sprite entry0{cr::kEntryPrompt, cr::kLayoutEntry, cr::kLayoutEntry + 4, 0x8c0d5108, 0x8c0d5104};
    const Sprite entry1{cr::kEntryPrompt, cr::kLayoutEntry + 8, cr::kLayoutEntry + 12, 0x8c0d5108, 0x8c0d5104};
    const Sprite free0 = start_at(0, 0x8c0d51b4, 0x8c0d51bc, 0x8c0d51b8);
    const Sprite free1 = start_at(1, 0x8c0d51b4, 0x8c0d51bc, 0x8c0d51b8);
    const Sprite common_start1 = start_at(1, 0x8c0d52b4, 0x8c0d52bc, 0x8c0d52b8);
    const Sprite common_part0{cr::kPartCreditPrompt, cr::kLayoutPartCreditX, 0x8c0d535c, 0x8c0d5364, 0x8c0d5360};
    const Sprite common_none0{cr::kNoCoinPrompt, cr::kLayoutNoCoinX, 0x8c0d535c, 0x8c0d5364, 0x8c0d5360};
    const Sprite per_start0 = start_at(0, 0x8c0d5470, 0x8c0d5478, 0x8c0d5474);
    const Sprite per_part1{cr::kPartCreditPrompt, cr::kLayoutPartCreditX + 4, 0x8c0d54d8, 0x8c0d54e0, 0x8c0d54dc};
    const Sprite per_none1{cr::kNoCoinPrompt, cr::kLayoutNoCoinX + 4, 0x8c0d5470, 0x8c0d5478, 0x8c0d5474};
    struct Case {
        const char* name;
        u32 frame;
        u8 ca89, joined, ca8c;
        u8 states[2];
        u8 free_play, per_player;
        u8 ready;  // common flag, or player 0's
        u16 coins; // common count, or player 1's
        std::vector<Sprite> drawn;
        std::vector<u32> timers;  // timer routines called, in order
    };
    const Case cases[] = {
        {"entry prompts in the prompt phase", 0x40, 3, 0, 0, {0, 0}, 0, 0, 0, 0, {entry0, entry1}, {}},
        {"hidden phase ends the pass at slot 0", 0x00, 1, 0, 0x02, {0, 0}, 0, 0, 0, 0, {}, {}},
        {"joined slot 0 lets slot 1 run", 0x00, 1, 1, 0x02, {0, 0}, 0, 0, 0, 0, {}, {kCountdown}},
        {"free play, prompt phase", 0x40, 0, 0, 0, {0, 0}, 1, 1, 0, 0, {free0, free1}, {}},
        {"free play, hidden phase", 0x3f, 0, 0, 0, {0, 0}, 1, 1, 0, 0, {}, {}},
        {"common counts", 0x40, 0, 0, 0, {2, 0}, 0, 0, 1, 0, {common_start1}, {}},
        {"common part credit", 0x40, 0, 0, 0, {0, 2}, 0, 0, 0, 3, {common_part0}, {}},
        {"common nothing", 0x40, 0, 0, 0, {0, 2}, 0, 0, 2, 0, {common_none0}, {}},
        {"per player counts", 0x40, 0, 0, 0, {0, 0}, 0, 1, 1, 3, {per_start0, per_part1}, {}},
        {"per player, nothing for 1", 0x40, 0, 0, 0, {0, 0}, 0, 1, 1, 0, {per_start0, per_none1}, {}},
        {"timers suppress credit prompts", 0x40, 1, 0, 0x02, {0, 0}, 1, 0, 0, 0, {entry0}, {kCountdown}},
        {"leave display", 0x40, 0, 0, 0x08, {0, 0}, 0, 0, 0, 0, {}, {kLeave}},
        {"state 255 skips the timer", 0x40, 0, 0, 0x04, {2, 0}, 0, 0, 0, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(cr::kFrameCount, c.frame);
        mem.put8(cr::kPlayerBitsCa89, c.ca89);
        mem.put8(gs::kJoinBits, c.joined);
        mem.put8(gs::kPlayerBitsCa8c, c.ca8c);
        mem.put8(gs::kPlayerState, c.states[0]);
        mem.put8(gs::kPlayerState + 1, c.states[1]);
        mem.put8(kSettings + cr::board_settings::kFreePlay, c.free_play);
        mem.put8(kSettings + cr::board_settings::kPerPlayerCoins, c.per_player);
        mem.put8(kCoins + cs::kCreditReady, c.ready);
        mem.put16(kCoins + cs::kCoins, c.coins);
        mem.put8(kCoins + cs::player(0) + cs::kPlayerCreditReady, c.ready);
        mem.put16(kCoins + cs::player(0) + cs::kPlayerCoins, 0);
        mem.put8(kCoins + cs::player(1) + cs::kPlayerCreditReady, 0);
        mem.put16(kCoins + cs::player(1) + cs::kPlayerCoins, c.coins);
        ASSERT_TRUE(call(fn_8c0d506c, kSettings));
        EXPECT_EQ(sprites(stubs), c.drawn);
        std::vector<u32> timers;
        for (const StubCall& s : stubs.calls)
            if (s.target == kCountdown || s.target == kLeave) {
                timers.push_back(s.target);
                EXPECT_EQ(s.r[0], 1u);
            }
        EXPECT_EQ(timers, c.timers);
        expect_saved_kept(before, ctx);
    }
}

TEST_F(PlayerPrompts, CountdownDigits) {
    struct Case {
        s16 seconds;
        std::vector<u32> digits;  // prompt_sprites entries after the title
    };
    for (const Case& c : {Case{9, {4 + 9}}, Case{10, {4 + 1, 4 + 0}}, Case{17, {5, 11}}}) {
        SCOPED_TRACE(c.seconds);
        set_timer(cr::kContinueSeconds, c.seconds, cr::kContinueFrames, 30);
        mem.put8(cr::kCoinEvent, 0);
        ASSERT_TRUE(call(fn_8c0d54f0, 1));
        const std::vector<Sprite> drawn = sprites(stubs);
        ASSERT_EQ(drawn.size(), 1 + c.digits.size());
        EXPECT_EQ(drawn[0], (Sprite{cr::kContinueTitle, cr::kLayoutContinueX + 4, 0x8c0d556c, 0x8c0d5574, 0x8c0d5570}));
        const u32 units = drawn.size() - 1;
        EXPECT_EQ(drawn[units], (Sprite{c.digits.back(), cr::kLayoutDigits + 16 + 8, cr::kLayoutDigits + 16 + 12, 0x8c0d567c, 0x8c0d5678}));
        if (c.digits.size() == 2)
            EXPECT_EQ(drawn[1], (Sprite{c.digits[0], cr::kLayoutDigits + 16, cr::kLayoutDigits + 20, 0x8c0d567c, 0x8c0d5678}));
        EXPECT_EQ(word(cr::kContinueFrames), 29);
        expect_saved_kept(before, ctx);
    }
}

TEST_F(PlayerPrompts, CountdownRunsOutIntoTheLeaveDisplay) {
    // A coin for a player who can start restarts the shared countdown at 20 seconds.
    set_timer(cr::kContinueSeconds, 0, cr::kContinueFrames, 0);
    mem.put8(gs::kPlayerBitsCa8c, 0x01);
    mem.put8(gs::kPlayersInGame, 0x03);
    mem.put8(gs::kPlayerState, 1);
    mem.put8(cr::kCoinEvent, 1);
    ASSERT_TRUE(call(fn_8c0d54f0, 0));
    EXPECT_EQ(word(cr::kContinueSeconds), 20);
    EXPECT_EQ(word(cr::kContinueFrames), 59);
    mem.put8(cr::kCoinEvent, 0);
    u32 steps = 1, shown_20 = 1;
    while ((mem.get8(gs::kPlayerBitsCa8c) & 1) != 0) {
        ASSERT_LT(steps, 2000u);
        if (steps == 4) plain_only("a countdown of 1261 steps; its first steps storm");
        ASSERT_TRUE(call(fn_8c0d54f0, 0));
        shown_20 += sprites(stubs).size() == 3 && sprites(stubs)[1].cell == 4 + 2 &&
                    sprites(stubs)[2].cell == 4 + 0;
        ++steps;
    }
    EXPECT_EQ(shown_20, 61u);
    EXPECT_EQ(steps, 61u + 19 * 60 + 60);
    EXPECT_EQ(mem.get8(gs::kPlayerBitsCa8c), 0x04);
    EXPECT_EQ(mem.get8(gs::kPlayerState), 3);
    EXPECT_EQ(word(cr::kContinueSeconds), 0);
    EXPECT_EQ(word(cr::kLeaveSeconds), 0);
    EXPECT_EQ(word(cr::kLeaveFrames), 59);
    // The leave display lasts 60 steps, then the player is out of the game.
    u32 leave_steps = 0;
    while ((mem.get8(gs::kPlayerBitsCa8c) & 4) != 0) {
        ASSERT_LT(leave_steps, 100u);
        ASSERT_TRUE(call(fn_8c0d57b4, 0));
        EXPECT_EQ(sprites(stubs), (std::vector<Sprite>{{cr::kLeaveDisplay, cr::kLayoutLeaveX, 0x8c0d5844, 0x8c0d584c, 0x8c0d5848}}));
        ++leave_steps;
    }
    EXPECT_EQ(leave_steps, 60u);
    EXPECT_EQ(mem.get8(gs::kPlayerState), 0);
    EXPECT_EQ(mem.get8(gs::kPlayersInGame), 0x02);
    EXPECT_EQ(stubs.calls_to(kDropPlayer).at(0).r[0], 0u);
}

TEST_F(PlayerPrompts, CoinsAndButtonsChangeTheCountdown) {
    struct Case {
        const char* name;
        u8 event;
        u32 permission;
        u16 buttons;
        s16 seconds, frames;
        s16 seconds_after, frames_after;
        bool run_out;
    };
    const Case cases[] = {
        {"coin, player cannot start", 1, 0, 0, 5, 30, 5, 29, false},
        {"coin, player can start", 1, 1, 0, 5, 30, 20, 59, false},
        {"buttons above 17 do nothing", 0, 1, 0x0100, 18, 30, 18, 29, false},
        {"start bit is no button", 0, 1, 0x2000, 17, 30, 17, 29, false},
        {"a button takes a second", 0, 1, 0x1000, 17, 30, 16, 59, false},
        {"a button at 0 runs out", 0, 1, 0x0100, 0, 30, 0, 0, true},
        {"time runs out", 0, 1, 0, 0, 0, 0, 59, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_timer(cr::kContinueSeconds, c.seconds, cr::kContinueFrames, c.frames);
        set_timer(cr::kLeaveSeconds, 7, cr::kLeaveFrames, 7);
        mem.put8(gs::kPlayerBitsCa8c, 0x02);
        mem.put8(gs::kPlayerState + 1, 1);
        mem.put8(cr::kCoinEvent, c.event);
        stubs.stub(kPermission, returns(c.permission));
        stubs.stub(kInputField, returns(c.buttons));
        ASSERT_TRUE(call(fn_8c0d54f0, 1));
        EXPECT_EQ(word(cr::kContinueSeconds), c.seconds_after);
        EXPECT_EQ(word(cr::kContinueFrames), c.frames_after);
        EXPECT_EQ(mem.get8(gs::kPlayerBitsCa8c), c.run_out ? 0x08 : 0x02);
        EXPECT_EQ(mem.get8(gs::kPlayerState + 1), c.run_out ? 3 : 1);
        EXPECT_EQ(word(cr::kLeaveFrames), c.run_out ? 59 : 7);
        const StubCall input = stubs.calls_to(kInputField).at(0);
        EXPECT_EQ(input.r[0], 1u);
        EXPECT_EQ(input.r[1], 2u);
    }
}

}  // namespace
}  // namespace orvex::gen::test
