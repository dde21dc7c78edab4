// The data screens' paging and the table dispatcher with its grid.
#include <gtest/gtest.h>

#include <cstring>

#include "gen/tavun_part_15/data_screens.h"
#include "gen/tavun_part_15/stats_table.h"
#include "tests/gen/backup/screens_fixture.h"

namespace orvex::gen::test {
namespace {

class DataScreens : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        build_stats(28, 12);
        for (u32 w : {0x8c132750u, 0x8c132754u, 0x8c132758u, 0x8c13275cu}) mem.put32(w, 0);
        // Stand-ins for the page routines: the dispatcher's arguments are what a page shows.
        for (u32 page : {0x8c0ff97cu, 0x8c0ffa10u, 0x8c0ffa8cu, 0x8c0ffb04u}) stubs.stub(page);
    }
    struct Frame {
        u32 r0;
        std::vector<std::string> texts;
        s32 top_plus_one, low;  // the page routine's r6 and r7
    };
    Frame frame(sh4::GuestFn screen) {
        drawn.clear();
        stubs.calls.clear();
        Frame out{};
        out.r0 = call(screen);
        for (const Drawn& d : drawn) out.texts.push_back(d.text);
        out.top_plus_one = out.low = -99;
        for (const StubCall& c : stubs.calls)
            if (c.target == 0x8c0ff97c || c.target == 0x8c0ffa10 || c.target == 0x8c0ffa8c || c.target == 0x8c0ffb04)
                out.top_plus_one = s32(c.r[2]), out.low = s32(c.r[3]);
        return out;
    }
    void counts(u8 days, u8 months) {
        mem.put_bytes(S::kBlock + S::kDayCount, {days, months, days, months});
    }
};

TEST_F(DataScreens, DailyScreensPageThroughTheirEntries) {
    struct Page {
        s32 top_plus_one, low;
        const char* prompt;
        u32 r0;
    };
    struct Case {
        u8 count;
        std::vector<Page> pages;  // each frame with the button pressed
    };
    const Case cases[] = {
        {0, {{0, 0, "LAST", 0}}},
        {7, {{7, 0, "LAST", 0}}},
        {10, {{10, 3, "NEXT", 1}, {3, 0, "LAST", 0}}},
        {28, {{28, 21, "NEXT", 1}, {21, 14, "NEXT", 1}, {14, 7, "NEXT", 1}, {7, 0, "LAST", 0}}},
    };
    for (sh4::GuestFn screen : {fn_8c1017dc, fn_8c101e4c}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(int(c.count));
            counts(c.count, 12);
            for (u32 p = 0; p < c.pages.size(); ++p) {
                SCOPED_TRACE(p);
                button = 0;  // no press: the same page again
                Frame held = frame(screen);
                EXPECT_EQ(held.r0, 1u);
                button = 2;
                Frame f = frame(screen);
                EXPECT_EQ(f.top_plus_one, c.pages[p].top_plus_one);
                EXPECT_EQ(f.low, c.pages[p].low);
                EXPECT_EQ(held.top_plus_one, f.top_plus_one);
                EXPECT_EQ(f.texts.back(), c.pages[p].prompt);
                EXPECT_EQ(f.r0, c.pages[p].r0);
                EXPECT_EQ(f.texts.front(), std::string(screen == fn_8c1017dc ? "DPLAY " : "DCOUNT ") + std::to_string(p + 1));
            }
            // Left from the last page: the next visit starts at page 1.
            EXPECT_EQ(mem.get32(screen == fn_8c1017dc ? 0x8c132750 : 0x8c132758), 0u);
        }
    }
}

TEST_F(DataScreens, MonthlyScreensDrawTheirTotalsOnTheLastPage) {
    struct Case {
        u8 count;
        std::vector<std::vector<std::string>> pages;  // the texts after the header
        std::vector<u32> r0;
    };
    const Case cases[] = {
        {8, {{"NEXT"}, {"TOTAL", "LAST"}}, {1, 0}},
        {6, {{"NEXT"}}, {0}},
        {12, {{"NEXT"}, {"NEXT"}}, {1, 0}},
        {0, {{"TOTAL", "LAST"}}, {0}},
    };
    for (sh4::GuestFn screen : {fn_8c101af0, fn_8c10215c}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(int(c.count));
            counts(28, c.count);
            button = 2;
            for (u32 p = 0; p < c.pages.size(); ++p) {
                Frame f = frame(screen);
                std::vector<std::string> after_header(f.texts.begin() + 1, f.texts.end());
                // The totals line draws several texts; keep its label only.
                std::vector<std::string> shown;
                for (const std::string& t : after_header)
                    if (t == "TOTAL" || t == "NEXT" || t == "LAST") shown.push_back(t);
                EXPECT_EQ(shown, c.pages[p]) << p;
                EXPECT_EQ(f.r0, c.r0[p]) << p;
            }
        }
    }
}

TEST_F(DataScreens, AFrameBlacksOutFormatsTheHeaderAndPollsOnce) {
    counts(10, 12);
    scale = 2;
    button = 1;
    Frame f = frame(fn_8c1017dc);
    EXPECT_EQ(f.r0, 1u);
    ASSERT_EQ(stubs.calls_to(kBlackout).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kBlackout)[0].r[0], 0u);
    EXPECT_EQ(stubs.calls_to(kButtonPoll).size(), 1u);
    EXPECT_EQ(mem.get32(0x8c1325d8 + 8), 0x00020001u);
    const auto page = stubs.calls_to(0x8c0ff97c);
    ASSERT_EQ(page.size(), 1u);
    EXPECT_EQ(page[0].r[0], 0x8c38d3d4u);
    EXPECT_EQ(page[0].r[1], 0x8c38d488u);
    // The grid was drawn at scale 2.
    EXPECT_EQ(stubs.calls_to(kBeginSprite).size(), 9u);
    EXPECT_EQ(mem.get32(0x8c132750), 0u);  // result 1 keeps the page
}

class TableGrid : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        for (u32 page : {0x8c0ff97cu, 0x8c0ffa10u, 0x8c0ffa8cu, 0x8c0ffb04u}) stubs.stub(page);
        auto put_float = [this](u32 a, float v) { mem.put_float(a, v); };
        put_float(0x8c0ffbdc, 10), put_float(0x8c0ffbd8, 20), put_float(0x8c0ffc74, 30), put_float(0x8c0ffc70, 40);
        put_float(0x8c0fe080, 2), put_float(0x8c0fe1cc, 3), put_float(0x8c0fe100, 0.5f), put_float(0x8c0fe1d0, 0.25f);
        // The tables lie back to back, each with its own number of points.
        const std::pair<u32, u32> tables[] = {{0x8c1325e8, 8}, {0x8c132628, 8}, {0x8c132668, 6}, {0x8c132698, 12}, {0x8c1326f8, 10}};
        for (auto [t, n] : tables)
            for (u32 j = 0; j < n; ++j) put_float(t + 8 * j, float(j)), put_float(t + 8 * j + 4, float(100 + j));
        stubs.stub(kAddSegments, act([this](sh4::Ctx& c, Memory&) {
                       std::vector<float> pts;
                       for (u32 i = 0; i < 2 * c.r[5]; ++i) pts.push_back(mem.get_float(c.r[4] + 4 * i));
                       segments.push_back(pts);
                   }));
    }
    void dispatch(u32 kind, float s, u32 first, u32 second) {
        ctx.r[15] = kStackTop - 8;
        mem.put32(kStackTop - 8, first);
        mem.put32(kStackTop - 4, second);
        ctx.fr[4] = s;
        call(fn_8c0ffb7c, 0x8c38d3d4, S::kBlock, 0, kind);
        ctx.r[15] = kStackTop;
    }
    std::vector<std::vector<float>> segments;
};

TEST_F(TableGrid, EachKindDrawsItsRulesAndPage) {
    struct Case {
        u32 kind, points, page, entries;
    };
    for (const Case& c : {Case{0, 8, 0x8c0ff97c, 20}, Case{1, 6, 0x8c0ffa10, 1140}, Case{2, 12, 0x8c0ffa8c, 20},
                          Case{3, 10, 0x8c0ffb04, 0}}) {
        SCOPED_TRACE(c.kind);
        stubs.calls.clear();
        segments.clear();
        dispatch(c.kind, 1.0f, 0x1f8, 0xfe);
        ASSERT_EQ(segments.size(), 9u);
        EXPECT_EQ(segments[0].size(), 2 * c.points);
        for (u32 i = 1; i < 9; ++i) EXPECT_EQ(segments[i].size(), 16u);
        for (const StubCall& b : stubs.calls_to(kBeginSprite)) {
            EXPECT_EQ(b.r[0], 0xffffffffu);
            EXPECT_EQ(b.r[1], 0u);
        }
        EXPECT_EQ(stubs.calls_to(kBeginSprite)[0].fr[0], 0.5f);
        EXPECT_EQ(stubs.calls_to(kBeginSprite)[1].fr[0], 0.25f);
        EXPECT_EQ(stubs.calls_to(kAddSegments)[0].fr[0], 1.0f);
        EXPECT_EQ(stubs.calls_to(kEndSprite).size(), 9u);
        const auto page = stubs.calls_to(c.page);
        ASSERT_EQ(page.size(), 1u);
        EXPECT_EQ(page[0].r[0], 0x8c38d3d4u);
        EXPECT_EQ(page[0].r[1], S::kBlock + c.entries);
        EXPECT_EQ(page[0].r[2], 0xfffffff8u);  // the low bytes, sign-extended
        EXPECT_EQ(page[0].r[3], 0xfffffffeu);
    }
}

TEST_F(TableGrid, GridCoordinates) {
    dispatch(0, 1.0f, 1, 0);
    // Column rules: x + 10, y + 20, odd points 8 steps of 2 further down.
    EXPECT_EQ(segments[0][0], 10.0f);
    EXPECT_EQ(segments[0][1], 120.0f);
    EXPECT_EQ(segments[0][2], 11.0f);
    EXPECT_EQ(segments[0][3], 101.0f + 16 + 20);
    // Row rule i: 3 i further down.
    EXPECT_EQ(segments[1][1], 120.0f);
    EXPECT_EQ(segments[8][1], 100.0f + 7 * 3 + 20);
    const auto once = segments;
    segments.clear();
    dispatch(0, 2.0f, 1, 0);
    for (u32 s = 0; s < once.size(); ++s)
        for (u32 i = 0; i < once[s].size(); ++i) EXPECT_EQ(segments[s][i], 2 * once[s][i]);
}

TEST_F(TableGrid, UnknownKindsDrawNothing) {
    stubs.calls.clear();
    dispatch(4, 1.0f, 1, 0);
    dispatch(0x2ff, 1.0f, 1, 0);
    EXPECT_TRUE(stubs.calls.empty());
}

}  // namespace
}  // namespace orvex::gen::test
