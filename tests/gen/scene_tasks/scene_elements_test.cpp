// Element-manager routines of scenes 0x308, 0x304, 0x305 and 0x306: the elements each starts,
// the waits on finished elements, the counts of frames and seconds, the input and credit
// handling, the answer of scene 0x305 and the done bytes.
#include <gtest/gtest.h>

#include <set>

#include "gen/records/credits.h"
#include "gen/records/game_state.h"
#include "gen/records/scene_tasks.h"
#include "gen/records/task.h"
#include "gen/tavun_part_12/scene_elements.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace gs = game_state;
namespace st = scene_tasks;
namespace tl = scene_tasks::score_tally;

constexpr u32 kFlags = 0x8c095800, kSideLock = 0x8c09576c, kBackground = 0x8c010978,
              kReset = 0x8c060ff2, kStop = 0x8c061388, kStart = 0x8c06154c,
              kFinished = 0x8c06175a, kInput = 0x8c07a47e, kOpposite = 0x8c0a3614,
              kFade = 0x8c0a1d8e, kEvent = 0x8c0a2060, kCopy = 0x8c0fc598;
constexpr u32 kTask = 0x8c300000, kWork = 0x8c300100;

class SceneElements : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 t : {kFlags, kSideLock, kBackground, kReset, kStop, kStart, kFade, kEvent}) stubs.stub(t);
        StubResult finished, input, opposite, copy;
        finished.action = [this](sh4::Ctx& c, Memory&) { c.r[0] = playing.count(c.r[4]) ? 0 : 1; };
        input.action = [this](sh4::Ctx& c, Memory&) { c.r[0] = u32(s32(s16(buttons))); };
        opposite.action = [](sh4::Ctx& c, Memory&) { c.r[0] = c.r[4] == 0 ? 1 : 0; };
        copy.action = [](sh4::Ctx& c, Memory& m) {
            for (u32 i = 0; i < c.r[0]; ++i) m.write8(c.r[1] + i, m.read8(c.r[2] + i));
        };
        stubs.stub(kFinished, finished);
        stubs.stub(kInput, input);
        stubs.stub(kOpposite, opposite);
        stubs.stub(kCopy, copy);
        mem.put32(kTask + task::kData, kWork);
        for (u32 row = 0; row < 3; ++row)
            for (u32 w = 0; w < 7; ++w) mem.put32(st::kScene305Rows + 28 * row + 4 * w, 100 * (row + 1) + w);
    }
    bool call(sh4::GuestFn fn) {
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kTask;
        before = regs();
        const bool ok = run(fn);
        expect_kept(before, {0, 1, 2, 4, 5, 6, 7});
        return ok;
    }
    std::vector<u32> started() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls_to(kStart)) {
            EXPECT_EQ(c.r[1], 1u);
            EXPECT_EQ(c.r[2], 0u);
            out.push_back(c.r[0]);
        }
        return out;
    }
    std::set<u32> playing;  // elements that are not finished
    u16 buttons = 0;
    sh4::Ctx before{};
};

TEST_F(SceneElements, Scene308FirstCallStartsItsElements) {
    struct Case {
        const char* name;
        u8 size, variant;
        u32 control;
        u8 vs_limit;
        s32 counter;
        std::vector<u32> elements;
        u8 milestone;
    };
    const Case cases[] = {
        {"three, variant 0, human", 3, 0, 1, 0, 0, {0, 4, 8, 1, 89 + 7, 49 + 6, 9 + 5}, 0xee},
        {"two, variant 0, other", 2, 0, 2, 0, 0, {6, 4, 8, 5, 49 + 6, 9 + 5}, 0xee},
        {"one, variant 1, limit 4", 1, 1, 1, 4, 1, {6, 4, 8, 2, 3, 9 + 5}, 1},
        {"limit 1 at exactly 10", 3, 1, 1, 1, 10, {0, 4, 8, 2, 3, 89 + 7, 49 + 6, 9 + 5}, 1},
        {"limit 3 below 30", 3, 1, 1, 3, 29, {0, 4, 8, 2, 89 + 7, 49 + 6, 9 + 5}, 0},
        {"limit 0", 0, 1, 1, 0, 99, {6, 4, 8, 2}, 0},
        {"limit 5", 4, 1, 1, 5, 99, {6, 4, 8, 2}, 0},
        {"variant 2", 3, 2, 1, 1, 99, {0, 4, 8, 89 + 7, 49 + 6, 9 + 5}, 0xee},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put8(st::kScene308Step, 0);
        mem.put8(tl::kBase + tl::kTeamSize, c.size);
        mem.put8(st::kScene308Variant, c.variant);
        mem.put32(tl::kBase + tl::kControl, c.control);
        mem.put8(st::kVsLimit, c.vs_limit);
        mem.put32(tl::kBase + tl::kCounter, u32(c.counter));
        mem.put_bytes(tl::kBase + tl::kOwnChars, {5, 6, 7});
        mem.put8(tl::kBase + tl::kMilestone, 0xee);
        ASSERT_TRUE(call(fn_8c0d277c));
        EXPECT_EQ(started(), c.elements);
        EXPECT_EQ(mem.get8(tl::kBase + tl::kMilestone), c.milestone);
        EXPECT_EQ(mem.get8(st::kScene308Step), 1);
        EXPECT_EQ(stubs.calls[0].target, kFlags);
        EXPECT_EQ(stubs.calls[1].target, kReset);
    }
}

TEST_F(SceneElements, Scene308WaitsForElementFourOrInput) {
    struct Case {
        const char* name;
        u32 control;
        u8 ca9d, milestone;
        bool element4_done;
        s16 countdown;
        u8 joined;
        u16 buttons;
        std::vector<u32> flag_calls;
        u8 step;
        s16 countdown_after;
    };
    const Case cases[] = {
        {"counting down", 1, 0, 0, false, 5, 1, 0x100, {kOpposite, kSideLock}, 1, 4},
        {"byte 7 clears both locks", 1, 7, 1, false, 0, 1, 0, {kFlags}, 1, -1},
        {"milestone, no flag call", 1, 0, 1, false, 0, 1, 0, {}, 1, -1},
        {"other control", 2, 7, 0, false, 0, 1, 0, {}, 1, -1},
        {"element 4 done", 2, 0, 0, true, 3, 0, 0, {}, 10, 2},
        {"input after the countdown", 2, 0, 0, false, -1, 2, 0x1000, {}, 10, -1},
        {"start bit is no input", 2, 0, 0, false, -1, 2, 0x2000, {}, 1, -1},
        {"no joined player", 2, 0, 0, false, -1, 0, 0x100, {}, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put8(st::kScene308Step, 1);
        mem.put32(tl::kBase + tl::kControl, c.control);
        mem.put32(tl::kBase + tl::kSide, 0);
        mem.put8(st::kFlagByteCa9d, c.ca9d);
        mem.put8(tl::kBase + tl::kMilestone, c.milestone);
        mem.put16(st::kScene308Countdown, u16(c.countdown));
        mem.put8(gs::kJoinBits, c.joined);
        buttons = c.buttons;
        playing = c.element4_done ? std::set<u32>{} : std::set<u32>{4};
        ASSERT_TRUE(call(fn_8c0d277c));
        std::vector<u32> flag_calls;
        for (const StubCall& s : stubs.calls)
            if (s.target == kFlags || s.target == kSideLock || s.target == kOpposite) flag_calls.push_back(s.target);
        EXPECT_EQ(flag_calls, c.flag_calls);
        if (!c.flag_calls.empty() && c.flag_calls.back() == kSideLock)
            EXPECT_EQ(stubs.calls_to(kSideLock).at(0).r[0], 1u);
        EXPECT_EQ(mem.get8(st::kScene308Step), c.step);
        EXPECT_EQ(s16(mem.get16(st::kScene308Countdown)), c.countdown_after);
        const std::vector<StubCall> input = stubs.calls_to(kInput);
        if (!input.empty()) EXPECT_EQ(input[0].r[0], c.joined & 1 ? 0u : 1u);
    }
}

TEST_F(SceneElements, Scene308ClosingElementAndDone) {
    mem.put8(st::kScene308Step, 10);
    mem.put8(st::kScene308Done, 0);
    playing = {7};
    ASSERT_TRUE(call(fn_8c0d277c));
    EXPECT_EQ(started(), (std::vector<u32>{7}));
    EXPECT_EQ(stubs.calls_to(kFade).size(), 1u);
    EXPECT_EQ(mem.get8(st::kScene308Step), 11);
    playing = {};
    ASSERT_TRUE(call(fn_8c0d277c));
    EXPECT_EQ(mem.get8(st::kScene308Step), 32);
    EXPECT_EQ(mem.get8(st::kScene308Done), 0);
    ASSERT_TRUE(call(fn_8c0d277c));
    EXPECT_EQ(mem.get8(st::kScene308Done), 1);
    // An element 7 without data: step 32 in the call of step 10.
    mem.put8(st::kScene308Step, 10);
    ASSERT_TRUE(call(fn_8c0d277c));
    EXPECT_EQ(mem.get8(st::kScene308Step), 32);
}

TEST_F(SceneElements, Scene304CountsTwentySecondsDown) {
    mem.put8(gs::kPlayerCount, 2);
    mem.put8(gs::kPlayersInGame, 3);
    mem.put32(st::kScene304Step, 0);
    mem.put32(st::kScene304Seconds, 20);
    mem.put32(st::kScene304Frames, 0);
    playing = {0};
    ASSERT_TRUE(call(fn_8c0d3cb4));
    EXPECT_EQ(stubs.calls_to(kSideLock).at(0).r[0], 1u);  // the highest player in the game
    EXPECT_EQ(stubs.calls_to(kBackground).at(0).r[0], 0xffffffu);
    EXPECT_EQ(started(), (std::vector<u32>{0}));
    ASSERT_TRUE(call(fn_8c0d3cb4));
    EXPECT_EQ(mem.get32(st::kScene304Step), 1u);
    playing = {1, 2};
    u32 calls = 0, restarts = 0;
    while (mem.get32(st::kScene304Step) <= 16) {
        ASSERT_LT(calls, 1300u);
        if (calls == 4) plain_only("a count of 1261 calls; its first calls storm");
        ASSERT_TRUE(call(fn_8c0d3cb4));
        restarts += started() == std::vector<u32>{1};
        ++calls;
    }
    EXPECT_EQ(calls, 1261u);
    EXPECT_EQ(restarts, 21u);
    EXPECT_EQ(mem.get32(st::kScene304Step), 33u);
    EXPECT_EQ(mem.get32(st::kScene304Seconds), 0u);
    EXPECT_EQ(started(), (std::vector<u32>{2}));
    playing = {};
    ASSERT_TRUE(call(fn_8c0d3cb4));
    EXPECT_EQ(mem.get32(st::kScene304Step), 48u);
    ASSERT_TRUE(call(fn_8c0d3cb4));
    EXPECT_EQ(mem.get8(st::kScene304Done), 1);
}

TEST_F(SceneElements, Scene304CreditsAndInput) {
    struct Case {
        const char* name;
        s32 seconds, frames;
        u8 change_bits;
        u16 buttons;
        s32 seconds_after, frames_after;
        bool restarted;
    };
    const Case cases[] = {
        {"credit in the last second", 0, 30, 0x02, 0, 20, 1, true},
        {"other player's credit", 5, 30, 0x01, 0, 5, 31, false},
        {"input at 18 does nothing", 18, 30, 0, 0x100, 18, 31, false},
        {"input at 17 takes a second", 17, 30, 0, 0x0800, 16, 1, true},
        {"a full second", 10, 60, 0, 0, 9, 1, true},
    };
    mem.put8(gs::kPlayerCount, 2);
    mem.put8(gs::kPlayersInGame, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(st::kScene304Step, 16);
        mem.put32(st::kScene304Seconds, u32(c.seconds));
        mem.put32(st::kScene304Frames, u32(c.frames));
        mem.put8(credits::kCreditChangeBits, c.change_bits);
        buttons = c.buttons;
        ASSERT_TRUE(call(fn_8c0d3cb4));
        EXPECT_EQ(s32(mem.get32(st::kScene304Seconds)), c.seconds_after);
        EXPECT_EQ(s32(mem.get32(st::kScene304Frames)), c.frames_after);
        EXPECT_EQ(started(), c.restarted ? std::vector<u32>{1} : std::vector<u32>{});
        EXPECT_EQ(stubs.calls_to(kInput).at(0).r[0], 1u);
    }
    // Input in every call from 17: the count ends in the 18th.
    mem.put32(st::kScene304Seconds, 17);
    mem.put32(st::kScene304Frames, 5);
    mem.put8(credits::kCreditChangeBits, 0);
    buttons = 0x100;
    u32 calls = 0;
    while (mem.get32(st::kScene304Step) == 16) {
        ASSERT_TRUE(call(fn_8c0d3cb4));
        ++calls;
    }
    EXPECT_EQ(calls, 18u);
}

TEST_F(SceneElements, Scene305Answers) {
    struct Case {
        const char* name;
        u8 row_byte;
        u8 joined;
        u16 buttons;
        s32 seconds;
        u8 choice;
        u32 answer_word;  // -1: no answer yet
    };
    const Case cases[] = {
        {"0x100 and 0x400 give 1", 0, 1, 0x0500, 5, 1, 2},
        {"0x200", 1, 1, 0x0200, 5, 2, 3},
        {"0x400", 2, 1, 0x0400, 5, 4, 4},
        {"0x800 alone gives 0", 0, 1, 0x0800, 5, 0, 5},
        {"time-out", 3, 1, 0, -1, 0, 5},
        {"no joined player", 0xff, 0, 0x100, 5, 0xee, u32(-1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(st::kScene305Step, 17);
        mem.put8(st::kScene305RowByte, c.row_byte);
        mem.put8(gs::kJoinBits, c.joined);
        mem.put32(st::kScene304Seconds, u32(c.seconds));
        mem.put32(st::kScene304Frames, 0);
        mem.put8(st::kChoiceBits, 0xee);
        mem.put32(kWork, 0x55);
        buttons = c.buttons;
        ASSERT_TRUE(call(fn_8c0d414e));
        const u32 row = c.row_byte == 1 || c.row_byte == 2 ? c.row_byte : 0;
        EXPECT_EQ(mem.get8(st::kChoiceBits), c.choice);
        if (c.answer_word != u32(-1)) {
            EXPECT_EQ(mem.get32(kWork), 100 * (row + 1) + c.answer_word);
            EXPECT_EQ(mem.get32(st::kScene305Step), 32u);
        } else {
            EXPECT_EQ(mem.get32(kWork), 0x55u);
            EXPECT_EQ(mem.get32(st::kScene305Step), 17u);
        }
    }
}

TEST_F(SceneElements, Scene305FromOpeningToDone) {
    mem.put8(st::kScene305RowByte, 2);
    mem.put8(gs::kJoinBits, 0);
    mem.put32(st::kScene305Step, 0);
    playing = {300};
    ASSERT_TRUE(call(fn_8c0d414e));
    EXPECT_EQ(started(), (std::vector<u32>{300}));
    EXPECT_EQ(mem.get32(st::kScene305Step), 1u);
    EXPECT_EQ(mem.get32(st::kScene304Seconds), 9u);
    EXPECT_EQ(mem.get32(st::kScene304Frames), 60u);
    playing = {301};
    ASSERT_TRUE(call(fn_8c0d414e));  // opening done: stop, question, step 17 at once
    EXPECT_EQ(started(), (std::vector<u32>{301}));
    EXPECT_EQ(mem.get32(st::kScene305Step), 17u);
    u32 calls = 1;  // the step-17 work of that call
    while (mem.get32(st::kScene305Step) == 17) {
        ASSERT_LT(calls, 700u);
        if (calls == 4) plain_only("a count of 611 calls; its first calls storm");
        ASSERT_TRUE(call(fn_8c0d414e));
        ++calls;
    }
    EXPECT_EQ(calls, 611u);
    EXPECT_EQ(mem.get8(st::kChoiceBits), 0);
    EXPECT_EQ(mem.get32(kWork), 305u);
    playing = {305};
    ASSERT_TRUE(call(fn_8c0d414e));
    EXPECT_EQ(stubs.calls_to(kEvent).at(0).r[0], 294u);
    EXPECT_EQ(stubs.calls_to(kEvent).at(0).r[1], 0u);
    EXPECT_EQ(stubs.calls_to(kFade).size(), 1u);
    EXPECT_EQ(started(), (std::vector<u32>{305}));
    playing = {};
    ASSERT_TRUE(call(fn_8c0d414e));
    EXPECT_EQ(stubs.calls_to(kBackground).at(0).r[0], 0u);
    EXPECT_EQ(mem.get32(st::kScene305Step), 48u);
    ASSERT_TRUE(call(fn_8c0d414e));
    EXPECT_EQ(mem.get8(st::kScene305Done), 1);
}

TEST_F(SceneElements, Scene306DoneInItsThirdCall) {
    mem.put32(st::kScene306Step, 0);
    mem.put8(st::kScene306Done, 0);
    const u32 steps[] = {1, 48, 48};
    for (u32 n = 0; n < 3; ++n) {
        ASSERT_TRUE(call(fn_8c0d76f8));
        EXPECT_EQ(mem.get32(st::kScene306Step), steps[n]);
        EXPECT_EQ(mem.get8(st::kScene306Done), n == 2 ? 1 : 0);
    }
}

}  // namespace
}  // namespace orvex::gen::test
