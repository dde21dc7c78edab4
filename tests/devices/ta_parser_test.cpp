#include "devices/ta_parser.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/devices/ta_params.h"

namespace orvex::pvr {
namespace {

using test::colour;
using test::kOffset;
using test::kTexture;
using test::kVolume;
using test::Params;
using test::pcw;

struct TaTest : ::testing::Test {
    Ta ta;
    std::vector<u32> ends;

    TaTest() {
        ta.on_list_end = [this](u32 t) { ends.push_back(t); };
    }
    void feed(const Params& p) {
        for (size_t i = 0; i < p.words.size(); i += 8) ta.feed(&p.words[i]);
    }
};

TEST_F(TaTest, OpaquePolygonOfThreeVertices) {
    Params p;
    p.polygon(0, 0, false).vertex(false).vertex(false).vertex(false, true).end_of_list(0);
    feed(p);
    EXPECT_EQ(ta.lists[0], (Ta::ListStats{1, 0, 0, 3, 4, 1}));
    EXPECT_EQ(ends, std::vector<u32>{0});
    EXPECT_EQ(ta.state, Ta::kGlobal);
    EXPECT_EQ(ta.list, Ta::kNoList);
    EXPECT_EQ(ta.stream, p.words);
    EXPECT_EQ(ta.blocks, 5u);
}

TEST_F(TaTest, WidthRulesOfHeadersAndVertices) {
    struct Case {
        u32 bits;
        bool header64;
        bool vertex64;
    };
    const Case cases[] = {
        {0, false, false},
        {kTexture | colour(1), false, true},
        {kTexture | colour(2) | kOffset, true, false},
        {kTexture | colour(2), false, false},
        {colour(2) | kOffset, false, false},
        {kVolume | colour(2), true, false},
        {kVolume | colour(1), false, false},
        {kVolume | kTexture | colour(0), false, true},
        {kVolume | kTexture | colour(2), true, true},
        {kTexture | colour(3), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        EXPECT_EQ(Ta::header_is_64(pcw(4, 0, c.bits)), c.header64);
        EXPECT_EQ(Ta::vertex_is_64(pcw(4, 0, c.bits)), c.vertex64);
        Ta t;
        const u32 header[8] = {pcw(4, 0, c.bits)};
        t.feed(header);
        EXPECT_EQ(t.state, (c.header64 ? 4u : 1u) + (c.vertex64 ? 1u : 0u));
    }
}

TEST_F(TaTest, SecondHalvesAreNotExamined) {
    // 64-byte vertices: the second half of each starts with an end-of-list word.
    Params p;
    p.polygon(0, kTexture | colour(1), false).block({pcw(7, 0)});
    feed(p);
    EXPECT_EQ(ta.state, Ta::kVertexSecondHalf);
    p = {};
    p.block({0});
    feed(p);
    EXPECT_EQ(ta.state, Ta::kPolygon64);
    EXPECT_TRUE(ends.empty());

    // A 64-byte header with 32-byte vertices skips exactly one block.
    ta.reset();
    p = {};
    p.block({pcw(4, 0, kTexture | colour(2) | kOffset)});
    feed(p);
    EXPECT_EQ(ta.state, Ta::kHeaderThen32);
    p = {};
    p.block({0});
    feed(p);
    EXPECT_EQ(ta.state, Ta::kPolygon32);
    EXPECT_TRUE(ends.empty());
}

TEST_F(TaTest, ModifierVolumeParametersSpanTwoBlocks) {
    Params p;
    p.modifier(1).vertex(true).vertex(true, true);
    feed(p);
    EXPECT_EQ(ta.state, Ta::kModifier);
    EXPECT_EQ(ta.lists[1], (Ta::ListStats{0, 0, 1, 2, 3, 0}));
    p = {};
    p.end_of_list(5);  // the open list ends, whatever the word says
    feed(p);
    EXPECT_EQ(ends, std::vector<u32>{1});
}

TEST_F(TaTest, EndOfListWithoutOpenList) {
    Params p;
    p.end_of_list(2).end_of_list(6).end_of_list(4);
    feed(p);
    EXPECT_EQ(ends, (std::vector<u32>{2, 4}));
    EXPECT_EQ(ta.lists[2].ends, 1u);
    EXPECT_EQ(ta.lists[4].ends, 1u);
}

TEST_F(TaTest, UnclassifiedParameters) {
    Params p;
    p.vertex(false);                     // no polygon open
    p.block({pcw(3, 0)}).block({pcw(6, 0)});  // reserved types
    p.user_clip();                       // no list open: counted nowhere
    feed(p);
    EXPECT_EQ(ta.unclassified, 3u);
    EXPECT_EQ(ta.state, Ta::kGlobal);
    for (const Ta::ListStats& s : ta.lists) EXPECT_EQ(s, (Ta::ListStats{}));
}

TEST_F(TaTest, ListStaysOpenUntilItsEnd) {
    // Later parameters naming another list still count in the open one.
    Params p;
    p.polygon(2, 0, false).vertex(false).polygon(0, 0, false).sprite(4, 0).vertex(true);
    p.end_of_list(0);
    feed(p);
    EXPECT_EQ(ta.lists[2], (Ta::ListStats{2, 1, 0, 2, 5, 1}));
    EXPECT_EQ(ends, std::vector<u32>{2});
}

TEST_F(TaTest, EveryKindStatistics) {
    const Params p = test::every_kind();
    feed(p);
    EXPECT_EQ(ends, (std::vector<u32>{0, 1, 2, 3, 4}));
    EXPECT_EQ(ta.lists[0], (Ta::ListStats{4, 0, 0, 10, 16, 1}));
    EXPECT_EQ(ta.lists[1], (Ta::ListStats{0, 0, 1, 2, 3, 1}));
    EXPECT_EQ(ta.lists[2], (Ta::ListStats{1, 1, 0, 2, 4, 1}));
    EXPECT_EQ(ta.lists[3], (Ta::ListStats{0, 0, 1, 1, 2, 1}));
    EXPECT_EQ(ta.lists[4], (Ta::ListStats{1, 0, 0, 2, 3, 1}));
    EXPECT_EQ(ta.unclassified, 0u);
    EXPECT_EQ(ta.blocks, p.blocks());
    EXPECT_EQ(ta.stream, p.words);
}

TEST_F(TaTest, ResetEmptiesStreamButKeepsCounters) {
    Params p;
    p.vertex(false).polygon(0, 0, false).vertex(false);
    feed(p);
    const u32* storage = ta.stream.data();
    ta.reset();
    EXPECT_TRUE(ta.stream.empty());
    EXPECT_EQ(ta.stream.data(), storage);  // storage kept for the next frame
    EXPECT_EQ(ta.blocks, 3u);
    EXPECT_EQ(ta.unclassified, 1u);
    EXPECT_EQ(ta.lists[0], (Ta::ListStats{}));
    EXPECT_EQ(ta.list, Ta::kNoList);
    EXPECT_EQ(ta.state, Ta::kGlobal);
}

}  // namespace
}  // namespace orvex::pvr
