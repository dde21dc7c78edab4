// The clock-setting screen driven frame by frame against a model clock that, like the board's,
// counts days without checking the day against its month.
#include <gtest/gtest.h>

#include "gen/records/board.h"
#include "gen/tavun_part_15/board_clock.h"
#include "tests/gen/libc/libc_fixture.h"

namespace orvex::gen::test {
namespace {

namespace C = clock_screen;
constexpr u32 kInput = 0x8c38c340;
constexpr u32 kHookFn = 0x8c0fe200;
enum : u32 {
    kTextList = 0x8c0f9398, kArrowInput = 0x8c0f9424, kMenuInput = 0x8c0f97b4,
    kSystemInput = 0x8c0f525c, kDrawNumber = 0x8c013ae4, kDrawFormatted = 0x8c01401c,
    kClockQuery = 0x8c039ea2, kClockSet = 0x8c039f08,
};

// Days since 1970-01-01 of a civil date (any day number carries into the next months).
s64 days_from_civil(s64 y, unsigned m, unsigned d) {
    y -= m <= 2;
    const s64 era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + s64(doe) - 719468;
}
struct Date {
    s64 y;
    unsigned m, d;
};
Date civil_from_days(s64 z) {
    z += 719468;
    const s64 era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {s64(yoe) + era * 400 + (m <= 2), m, d};
}

class Clock : public LibcTest {
protected:
    void SetUp() override {
        LibcTest::SetUp();
        for (u32 a : {kTextList, kDrawNumber, kDrawFormatted}) stubs.stub(a, returns(0));
        stubs.stub(kSystemInput, returns(kInput));
        StubResult query;
        query.action = [this](sh4::Ctx& c, Memory& m) { write_record(m, c.r[4]); };
        stubs.stub(kClockQuery, query);
        StubResult set;
        set.action = [this](sh4::Ctx& c, Memory& m) {
            const u32 a = c.r[4];
            seconds = ((days_from_civil(m.read16(a), m.read8(a + 2), m.read8(a + 3)) * 24 +
                        m.read8(a + 4)) * 60 + m.read8(a + 5)) * 60 + m.read8(a + 6);
            ++sets;
            c.r[0] = 0;
        };
        stubs.stub(kClockSet, set);
        for (u32 i = 0; i < 6; ++i) mem.put_words(C::kCursorCells + 8 * i, {10 + i, 6 + i});
        for (u32 a : {C::kCursor, C::kActive, C::kAdjusting, C::kHoldFrames, C::kRepeatFrames, C::kHook})
            mem.put32(a, 0);
        mem.record(kInput).word(4, 0);
    }
    void write_record(Memory& m, u32 a) {
        const s64 days = seconds / 86400;
        const Date d = civil_from_days(days);
        m.write16(a, u16(d.y));
        m.write8(a + 2, u8(d.m));
        m.write8(a + 3, u8(d.d));
        m.write8(a + 4, u8(seconds / 3600 % 24));
        m.write8(a + 5, u8(seconds / 60 % 60));
        m.write8(a + 6, u8(seconds % 60));
        m.write8(a + 7, u8((days + 4) % 7));  // 1970-01-01 was a Thursday
    }
    void now(int y, unsigned mo, unsigned d, unsigned h = 12, unsigned mi = 30, unsigned s = 15) {
        seconds = ((days_from_civil(y, mo, d) * 24 + h) * 60 + mi) * 60 + s;
    }
    Date date() const { return civil_from_days(seconds / 86400); }
    s32 frame(u32 action, bool held = false) {
        stubs.calls.clear();
        stubs.stub(kArrowInput, returns(action));
        mem.record(kInput).word(4, held ? 0x2000 : 0);
        EXPECT_TRUE(run(fn_8c103518));
        return s32(ctx.r[0]);
    }
    void cursor(u32 c) { mem.put32(C::kCursor, c); }
    s64 seconds = 0;
    int sets = 0;
};

TEST_F(Clock, DrawsTheClockAndWritesItBack) {
    now(2004, 3, 7, 9, 41, 5);
    EXPECT_EQ(frame(0), 1);
    const auto numbers = stubs.calls_to(kDrawNumber);
    ASSERT_EQ(numbers.size(), 6u);
    const u32 want[6][3] = {{8, 2004, 4}, {13, 3, 2}, {16, 7, 2}, {19, 9, 2}, {22, 41, 2}, {25, 5, 2}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(numbers[i].r[0], want[i][0] << 16 | 6);
        EXPECT_EQ(numbers[i].r[1], want[i][1]);
        EXPECT_EQ(numbers[i].r[2], want[i][2]);
    }
    const auto texts = stubs.calls_to(kDrawFormatted);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].r[0], 28u << 16 | 6);
    EXPECT_EQ(texts[0].stack[0], C::kWeekdayNames[0]);  // 7 March 2004 was a Sunday
    EXPECT_EQ(texts[1].stack[0], C::kSeparatorText);
    EXPECT_EQ(stubs.calls_to(kArrowInput)[0].r[0], 10u);
    EXPECT_EQ(stubs.calls_to(kArrowInput)[0].r[1], 6u);
    EXPECT_EQ(stubs.calls_to(kTextList).size(), 3u);
    EXPECT_EQ(mem.get32(C::kActive), 1u);
    EXPECT_EQ(sets, 1);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(Clock, SteppingFields) {
    struct Case {
        u32 field;
        int y;
        unsigned m, d, h, mi;
        int y2;
        unsigned m2, d2, h2, mi2, s2;
    };
    const Case cases[] = {
        {0, 2038, 5, 5, 1, 1, 2002, 5, 5, 1, 1, 15},
        {0, 2001, 5, 5, 1, 1, 2002, 5, 5, 1, 1, 15},
        {1, 2004, 1, 31, 1, 1, 2004, 2, 29, 1, 1, 15},
        {1, 2003, 1, 31, 1, 1, 2003, 2, 28, 1, 1, 15},
        {1, 2000, 1, 31, 1, 1, 2000, 2, 29, 1, 1, 15},
        {1, 2100, 1, 31, 1, 1, 2100, 2, 28, 1, 1, 15},
        {1, 2003, 3, 31, 1, 1, 2003, 4, 30, 1, 1, 15},
        {1, 2003, 12, 15, 1, 1, 2003, 1, 15, 1, 1, 15},
        {2, 2003, 2, 28, 1, 1, 2003, 2, 1, 1, 1, 15},
        {2, 2003, 1, 31, 1, 1, 2003, 1, 1, 1, 1, 15},
        {3, 2003, 1, 31, 23, 1, 2003, 1, 31, 0, 1, 15},
        {4, 2003, 1, 31, 23, 59, 2003, 1, 31, 23, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + " " + std::to_string(c.y) + "-" + std::to_string(c.m) +
                     "-" + std::to_string(c.d));
        now(c.y, c.m, c.d, c.h, c.mi);
        cursor(c.field);
        EXPECT_EQ(frame(2), 1);
        EXPECT_EQ(mem.get32(C::kAdjusting), 1u);  // cleared by the release, set by the step
        EXPECT_EQ(mem.get16(C::kEdit), c.y2);
        EXPECT_EQ(mem.get8(C::kEdit + 2), c.m2);
        EXPECT_EQ(mem.get8(C::kEdit + 3), c.d2);
        EXPECT_EQ(mem.get8(C::kEdit + 4), c.h2);
        EXPECT_EQ(mem.get8(C::kEdit + 5), c.mi2);
        EXPECT_EQ(mem.get8(C::kEdit + 6), c.s2);
        const Date d = date();
        EXPECT_EQ(d.y, c.y2);
        EXPECT_EQ(d.m, c.m2);
        EXPECT_EQ(d.d, c.d2);
    }
}

TEST_F(Clock, CursorAndExit) {
    now(2005, 6, 1);
    cursor(5);
    EXPECT_EQ(frame(1), 1);
    EXPECT_EQ(mem.get32(C::kCursor), 0u);
    cursor(5);
    EXPECT_EQ(frame(2), 0);
    EXPECT_EQ(mem.get32(C::kCursor), 0u);
    EXPECT_EQ(mem.get32(C::kActive), 0u);
}

TEST_F(Clock, HoldingTheAdjustButtonRepeats) {
    now(2005, 6, 1, 10, 0, 0);
    cursor(4);
    u32 steps = 0;
    std::vector<int> step_frames;
    for (int i = 1; i <= 86; ++i) {
        const unsigned before = mem.get8(C::kEdit + 5);
        frame(0, true);
        if (i == 60) {
            EXPECT_EQ(mem.get32(C::kHoldFrames), 60u);
        }
        if (i > 1 && mem.get8(C::kEdit + 5) != before) {
            ++steps;
            step_frames.push_back(i);
        }
    }
    EXPECT_EQ(step_frames, (std::vector<int>{68, 77, 86}));
    EXPECT_EQ(mem.get32(C::kAdjusting), 1u);
    frame(0, false);
    EXPECT_EQ(mem.get32(C::kAdjusting), 0u);
    EXPECT_EQ(mem.get32(C::kHoldFrames), 0u);
    EXPECT_EQ(mem.get32(C::kRepeatFrames), 0u);
}

TEST_F(Clock, HookShowsTheNoticePage) {
    now(2005, 6, 1);
    mem.put32(C::kHook, kHookFn);
    stubs.stub(kHookFn, returns(1));
    stubs.stub(kMenuInput, returns(0));
    cursor(3);
    EXPECT_EQ(frame(0), 1);
    EXPECT_EQ(sets, 0);
    EXPECT_TRUE(stubs.calls_to(kClockQuery).empty());
    const auto lists = stubs.calls_to(kTextList);
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0].r[0], 0x8c1154a4u);
    EXPECT_EQ(lists[1].r[0], 0x8c114218u);
    stubs.stub(kMenuInput, returns(2));
    EXPECT_EQ(frame(0), 0);
    EXPECT_EQ(mem.get32(C::kCursor), 3u);
    // A hook answering 0 lets the clock page run.
    stubs.stub(kHookFn, returns(0));
    EXPECT_EQ(frame(0), 1);
    EXPECT_EQ(sets, 1);
}

}  // namespace
}  // namespace orvex::gen::test
