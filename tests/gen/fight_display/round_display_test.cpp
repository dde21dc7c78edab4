// Round display: the judgement contributions, wobble and result movement; the clock tick and
// time over; the clock elements; and the meter's three draw records and their flashing.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "gen/records/fight_display.h"
#include "gen/records/game_state.h"
#include "gen/records/task.h"
#include "gen/tavun_part_09/round_display.h"
#include "tests/gen/fight_display/element_events.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {
namespace fd = fight_display;
namespace rw = fight_display::round_work;

constexpr u32 kTask = 0x8c300000;
constexpr u32 kWork = 0x8c300100;
constexpr u32 kFighter = 0x8c0a38ca;
constexpr u32 kStart = 0x8c06154c;
constexpr u32 kDone = 0x8c06175a;
constexpr u32 kAppend = 0x8c06df92;
constexpr u32 kTextures = 0x8c01306a;
constexpr u32 kDrawList = 0x8c0941bc;
constexpr u32 kActors = 0x8c400000;  // actor (side, slot) at kActors + 0x1000 * (3 side + slot)

u32 actor(u32 side, u32 slot) { return kActors + 0x1000 * (3 * side + slot); }

struct Record {
    u32 r5, r6, r7;
    float fr4, fr5, fr6;
    std::array<u32, 20> words;
    bool operator==(const Record&) const = default;
};

class RoundDisplay : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.allow(0x8c0fc374);
        StubResult fighter;  // present fighters only
        fighter.action = [this](sh4::Ctx& c, Memory&) {
            c.r[0] = present.count(3 * c.r[4] + c.r[5]) ? actor(c.r[4], c.r[5]) : 0;
        };
        stubs.stub(kFighter, fighter);
        stubs.stub(kStart);
        stubs.stub(kDone, returns(0));
        StubResult append;  // copies the record's arguments and counts it in the list
        append.action = [this](sh4::Ctx& c, Memory& m) {
            Record rec{c.r[5], c.r[6], c.r[7], c.fr[4], c.fr[5], c.fr[6], {}};
            for (u32 i = 0; i < 20; ++i) rec.words[i] = m.read32(c.r[15] + 4 * i);
            records.push_back(rec);
            m.write32(c.r[4], m.read32(c.r[4]) + 1);
        };
        stubs.stub(kAppend, append);
        stubs.stub(kTextures);
        stubs.stub(kDrawList);
        mem.put32(kTask + task::kData, kWork);
        mem.put_float(fd::kAnchorPoints, 320.7f);
        mem.put_float(fd::kAnchorPoints + 4, 100.9f);
        mem.put_float(fd::kAnchorPoints + 8, 5.5f);
        mem.put_float(fd::kAnchorPoints + 16, 161.0f);
        mem.put_float(fd::kMeterDepth2, 7.25f);
        mem.put_float(fd::kMeterDepth3, 8.5f);
        mem.put8(fd::kWobbleIndex, 0xff);
        mem.put8(kWork + rw::kClockAnim, 17);
        mem.put16(fd::kClockReal, 60);
        mem.put16(fd::kClockFrames, 50);
        mem.put16(fd::kClockFramesReload, 126);
        // Wobble rows: row k holds 10k + i, row 3 ends after three entries.
        for (u32 row = 0; row < 8; ++row)
            for (u32 i = 0; i < 9; ++i)
                mem.put16(fd::kWobbleTable + 18 * row + 2 * i, u16(row == 3 && i == 3 ? 100 : 10 * row + i));
    }
    void frame() {
        stubs.calls.clear();
        records.clear();
        fill_registers();
        ctx.r[4] = kTask;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0a7964));
        for (int n = 8; n <= 15; ++n) EXPECT_EQ(ctx.r[n], before.r[n]);
        EXPECT_EQ(ctx.pr, before.pr);
    }
    s16 judgement() const { return s16(mem.get16(fd::kRoundJudgement)); }
    s16 shown() const { return s16(mem.get16(kWork + rw::kJudgementShown)); }
    std::vector<std::string> elements() const { return element_events(stubs.calls); }
    std::map<u32, bool> present;
    std::vector<Record> records;
};

TEST_F(RoundDisplay, ClockTicksWhileTheRoundRuns) {
    struct Case {
        const char* name;
        u32 flags, debug;
        s16 real, frames;
        s16 real_after, frames_after;
        u16 counted;  // round_frame_count increase
        bool timeover;
    };
    const Case cases[] = {
        {"a counting frame", 0x4, 0, 50, 5, 50, 4, 1, false},
        {"the count runs out", 0x4, 0, 50, 0, 49, 126, 1, false},
        {"bits 0 and 1 do not matter", 0x7, 0, 50, 0, 49, 126, 1, false},
        {"bit 3 holds the clock", 0xc, 0, 50, 0, 50, 0, 0, false},
        {"a round-end bit holds it", 0x10004, 0, 50, 0, 50, 0, 0, false},
        {"not running", 0x3, 0, 50, 0, 50, 0, 0, false},
        {"debug stop counts the frame only", 0x4, 0x10, 50, 0, 50, 0, 1, false},
        {"below 0: time over", 0x4, 0xffffffef, 0, 0, 0, 126, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(fd::kFightFlags, c.flags);
        mem.put32(fd::kDebugFlagWords, c.debug);
        mem.put16(fd::kClockReal, u16(c.real));
        mem.put16(fd::kClockFrames, u16(c.frames));
        mem.put16(fd::kRoundFrameCount, 0xffff);
        frame();
        EXPECT_EQ(s16(mem.get16(fd::kClockReal)), c.real_after);
        EXPECT_EQ(s16(mem.get16(fd::kClock)), c.real_after);
        EXPECT_EQ(s16(mem.get16(fd::kClockPrevious)), c.real);
        EXPECT_EQ(s16(mem.get16(fd::kClockFrames)), c.frames_after);
        EXPECT_EQ(u16(mem.get16(fd::kRoundFrameCount) + 1), c.counted);
        EXPECT_EQ((mem.get32(fd::kFightFlags) & fd::kTimeOver) != 0, c.timeover);
        // Time over at 0 leaves the clock where it was: no clock element starts.
        if (c.timeover) {
            EXPECT_TRUE(elements().empty());
        }
    }
}

TEST_F(RoundDisplay, OneCountLastsReloadPlusOneFrames) {
    mem.put32(fd::kFightFlags, 0x4);
    mem.put16(fd::kClockReal, 99);
    mem.put16(fd::kClockFrames, 126);
    for (int n = 0; n < 127; ++n) {
        frame();
        ASSERT_EQ(mem.get16(fd::kClockReal), n < 126 ? 99 : 98);
    }
}

TEST_F(RoundDisplay, ClockElementsFollowTheClock) {
    struct Case {
        const char* name;
        u8 anim;
        s16 real, frames;  // frames 0 with the round running: the clock changes this frame
        u32 done;
        std::vector<std::string> elements;
        u8 anim_after;
    };
    const std::vector<Case> cases = {
        {"appearance", 0, 60, 5, 0, {"start 37", "done 37"}, 1},
        {"appearance ends at once", 0, 60, 5, 1, {"start 37", "done 37"}, 16},
        {"waiting on the appearance", 1, 60, 5, 0, {"done 37"}, 1},
        {"appearance ended, clock 10", 1, 10, 5, 1, {"done 37"}, 32},
        {"20 to 19 starts 39", 17, 20, 0, 0, {"start 39"}, 17},
        {"18 to 17 starts 41", 17, 18, 0, 0, {"start 41"}, 17},
        {"11 to 10 starts 42", 17, 11, 0, 0, {"start 42"}, 33},
        {"10 to 9 starts 40", 33, 10, 0, 0, {"start 40"}, 33},
        {"a change before the appearance skips it", 0, 30, 0, 0, {"start 39"}, 17},
        {"state 16 by itself", 16, 29, 5, 0, {"start 39"}, 17},
        {"state 32 by itself", 32, 3, 5, 0, {"start 42"}, 33},
        {"settled", 33, 3, 5, 0, {}, 33},
        {"unknown state", 99, 3, 5, 0, {}, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(fd::kFightFlags, 0x4);
        mem.put32(fd::kDebugFlagWords, 0);
        mem.put8(kWork + rw::kClockAnim, c.anim);
        mem.put16(fd::kClockReal, u16(c.real));
        mem.put16(fd::kClockFrames, u16(c.frames));
        stubs.stub(kDone, returns(c.done));
        frame();
        EXPECT_EQ(elements(), c.elements);
        EXPECT_EQ(mem.get8(kWork + rw::kClockAnim), c.anim_after);
    }
}

TEST_F(RoundDisplay, ContributionsMoveTheJudgement) {
    struct Fighter {
        u32 side, slot;
        s16 delta, level;
    };
    struct Case {
        const char* name;
        s16 before;
        std::vector<Fighter> fighters;
        s16 after;
        s8 index;
        u8 level;
    };
    const std::vector<Case> cases = {
        {"side 0 adds up to the bound", 88, {{0, 1, 5, 0}}, 90, -1, 0},
        {"side 1 subtracts and is clamped", 0, {{1, 2, -200, 0}}, 90, -1, 0},
        {"side 1 toward its own end", 0, {{1, 0, 30, 0}, {1, 1, 70, 0}}, -90, -1, 0},
        {"a found fighter clamps even without delta", 95, {{0, 0, 0, 0}}, 90, -1, 0},
        {"both sides", 10, {{0, 0, 7, 0}, {1, 0, 3, 0}}, 14, -1, 0},
        {"largest level starts the wobble", 0, {{0, 0, 0, 2}, {1, 2, 0, 5}}, 0, 1, 5},
        {"negative levels start nothing", 0, {{0, 0, 0, -3}}, 0, -1, 0},
        {"nobody present", 20, {}, 20, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        present.clear();
        for (const Fighter& fi : c.fighters) {
            present[3 * fi.side + fi.slot] = true;
            mem.put16(actor(fi.side, fi.slot) + fd::kJudgementDelta, u16(fi.delta));
            mem.put16(actor(fi.side, fi.slot) + fd::kJudgementLevel, u16(fi.level));
        }
        mem.put32(fd::kFightFlags, 0);
        mem.put16(fd::kRoundJudgement, u16(c.before));
        mem.put8(fd::kWobbleIndex, 0xff);
        mem.put8(fd::kWobbleLevel, 0);
        frame();
        EXPECT_EQ(judgement(), c.after);
        EXPECT_EQ(s8(mem.get8(fd::kWobbleIndex)), c.index);
        EXPECT_EQ(mem.get8(fd::kWobbleLevel), c.level);
        EXPECT_EQ(shown(), c.after + (c.index >= 0 ? 10 * c.level : 0));
        for (const Fighter& fi : c.fighters) {
            EXPECT_EQ(mem.get16(actor(fi.side, fi.slot) + fd::kJudgementDelta), 0);
            EXPECT_EQ(mem.get16(actor(fi.side, fi.slot) + fd::kJudgementLevel), 0);
        }
        EXPECT_EQ(stubs.calls_to(kFighter).size(), 6u);
    }
}

TEST_F(RoundDisplay, TimeOverKeepsPendingFieldsButPlaysTheWobble) {
    present[0] = true;
    mem.put16(actor(0, 0) + fd::kJudgementDelta, 9);
    mem.put16(actor(0, 0) + fd::kJudgementLevel, 4);
    mem.put32(fd::kFightFlags, fd::kTimeOverWanted);
    mem.put16(fd::kRoundJudgement, 3);
    mem.put8(fd::kWobbleIndex, 2);
    mem.put8(fd::kWobbleLevel, 6);
    frame();
    EXPECT_TRUE(stubs.calls_to(kFighter).empty());
    EXPECT_EQ(mem.get16(actor(0, 0) + fd::kJudgementDelta), 9);
    EXPECT_EQ(mem.get16(actor(0, 0) + fd::kJudgementLevel), 4);
    EXPECT_EQ(judgement(), 3);
    EXPECT_EQ(shown(), 3 + 62);
    EXPECT_EQ(mem.get8(fd::kWobbleIndex), 3);
}

TEST_F(RoundDisplay, WobbleEndsAtItsMarker) {
    present[3] = true;
    mem.put16(actor(1, 0) + fd::kJudgementLevel, 3);
    mem.put32(fd::kFightFlags, 0);
    mem.put16(fd::kRoundJudgement, 5);
    const s16 offsets[] = {30, 31, 32, 0, 0};
    for (s16 offset : offsets) {
        frame();
        EXPECT_EQ(shown(), 5 + offset);
    }
    EXPECT_EQ(s8(mem.get8(fd::kWobbleIndex)), -1);
    EXPECT_EQ(mem.get8(fd::kWobbleLevel), 0);
}

TEST_F(RoundDisplay, FinishMovesTowardTheWinner) {
    struct Case {
        const char* name;
        u8 result, joins;
        s16 before;
        std::vector<s16> frames;
    };
    const std::vector<Case> cases = {
        {"draw with two players goes to 0", 2, 3, -30, {-26, -22, -18, -14, -10, -6, -2, 0, 0}},
        {"side 0 won", 0, 0, 85, {89, 90, 90}},
        {"side 1 won", 1, 0, -88, {-90, -90}},
        {"draw, player 1 alone: the computer's side", 2, 1, 0, {-4, -8}},
        {"draw, player 2 alone", 2, 2, 0, {4, 8}},
        {"draw, nobody joined", 2, 0, 89, {90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(fd::kFightFlags, fd::kFinishWanted);
        mem.put8(fd::kRoundResult, c.result);
        mem.put8(game_state::kJoinBits, c.joins);
        mem.put16(fd::kRoundJudgement, u16(c.before));
        for (s16 expected : c.frames) {
            frame();
            EXPECT_EQ(judgement(), expected);
            EXPECT_EQ(shown(), expected);
        }
    }
}

TEST_F(RoundDisplay, FinishWaitsForTheWobble) {
    mem.put32(fd::kFightFlags, fd::kFinishWanted);
    mem.put8(fd::kRoundResult, 0);
    mem.put16(fd::kRoundJudgement, 0);
    mem.put8(fd::kWobbleIndex, 0);
    mem.put8(fd::kWobbleLevel, 3);
    for (s16 expected : {0, 0, 0, 4, 8}) {
        frame();
        EXPECT_EQ(judgement(), expected);
    }
    // An undecided result has no target; only that the step runs is checked.
    mem.put8(fd::kRoundResult, 3);
    frame();
}

TEST_F(RoundDisplay, MeterRecordsAndTheirColours) {
    struct Case {
        const char* name;
        s16 judgement;
        u32 colour;
    };
    const Case cases[] = {{"even", 0, 0x80fcb212}, {"side 0 ahead", 1, 0x80ff0000}, {"side 1 ahead", -1, 0x800000ff}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(fd::kFightFlags, 0);
        mem.put16(fd::kRoundJudgement, u16(c.judgement));
        frame();
        const u32 s = u32(s32(c.judgement));
        const u32 w = 0xffffffff;
        const u32 col = c.colour;
        const std::vector<Record> expected = {
            {1, 320, 100, 0.0f, 1.0f, 1.0f, {0, 0, 128, 64, 0, 0, 0, 128, 128, w, w, w, w, 64, 64, 0, 0, 0, s, 0x2000}},
            {1, 320, 130, 7.25f, 1.0f, 1.0f, {0, 64, 128, 64, 0, 0, 0, 128, 128, col, col, col, col, 64, 0, 0, 0, 0, s, 0x2000}},
            {3, 320, 130, 8.5f, 1.0f, 1.0f, {0, 64, 128, 64, 0, 0, 0, 128, 128, w, w, w, w, 64, 0, 0, 0, 0, s, 0}},
        };
        EXPECT_EQ(records, expected);
        const std::vector<StubCall> appends = stubs.calls_to(kAppend);
        ASSERT_EQ(appends.size(), 3u);
        const std::vector<StubCall> draws = stubs.calls_to(kDrawList);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].r[0], appends[0].r[0] + 16);  // the record room after the list header
        EXPECT_EQ(draws[0].r[1], 3u);
        EXPECT_EQ(draws[0].r[2], 0u);
        EXPECT_EQ(draws[0].r[3], 0u);
        EXPECT_EQ(draws[0].fr[0], 5.5f);
        ASSERT_EQ(stubs.calls_to(kTextures).size(), 1u);
        EXPECT_EQ(stubs.calls_to(kTextures)[0].r[0], 0x8c12b598u);
    }
}

TEST_F(RoundDisplay, MeterFlashesOverTheLastTenCounts) {
    struct Case {
        const char* name;
        s16 clock;
        u32 flags;
        u8 blink;
        u32 count;
        u8 blink_after;
    };
    const Case cases[] = {
        {"above ten: always shown", 11, 0, 0, 3, 0},
        {"ten, bit 2 clear: hidden", 10, 0, 3, 0, 4},
        {"ten, bit 2 set: shown", 10, 0, 4, 3, 5},
        {"wraps", 0, 0, 255, 3, 0},
        {"a finish stops the flashing", 5, 0x100, 0, 3, 0},
        {"time over stops the flashing", 5, 0x10000, 0, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(fd::kFightFlags, c.flags);
        mem.put16(fd::kClockReal, u16(c.clock));
        mem.put8(kWork + rw::kBlinkCount, c.blink);
        frame();
        ASSERT_EQ(stubs.calls_to(kDrawList).size(), 1u);
        EXPECT_EQ(stubs.calls_to(kDrawList)[0].r[1], c.count);
        EXPECT_EQ(stubs.calls_to(kAppend).size(), c.count);
        EXPECT_EQ(mem.get8(kWork + rw::kBlinkCount), c.blink_after);
    }
}

TEST_F(RoundDisplay, SlideRisesToZero) {
    mem.put32(fd::kFightFlags, 0);
    mem.put16(kWork + rw::kSlide, 0xff80);
    for (int n = 0; n < 31; ++n) frame();
    EXPECT_EQ(mem.get16(kWork + rw::kSlide), 0xfffc);
    frame();
    EXPECT_EQ(mem.get16(kWork + rw::kSlide), 0);
    mem.put16(kWork + rw::kSlide, 0xfffe);
    frame();
    EXPECT_EQ(mem.get16(kWork + rw::kSlide), 0);
}

}  // namespace
}  // namespace orvex::gen::test
