// Reach test and searches: the flag refusals, the range-class bounds and the class-code bounds
// at their edges, the classification's arguments, and the searches' arrays, index order, first
// hit and the all-three search's order.
#include <gtest/gtest.h>

#include "gen/records/actor.h"
#include "gen/records/player.h"
#include "gen/records/task.h"
#include "gen/tavun_part_10/reach_searches.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kA = 0x8c200000;
constexpr u32 kB = 0x8c210000;
constexpr u32 kRangeClassOf = 0x8c0e5fa0;
constexpr u32 kClassify = 0x8c0b6388;
constexpr u32 kReachTest = 0x8c0b7ec8;

class ReachTest : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put32(kA + actor::kStateFlags490, 1);
        mem.put16(kA + actor::kCharId, 0x8004);
        mem.put8(kA + actor::kScriptByteF7, 0x81);
        mem.put16(kA + actor::kActionId, 0x8012);
        mem.put8(kA + actor::kActionCategory, 0xc8);
    }
    u32 test(u32 range_class, u32 code, s16 ax, s16 bx) {
        stubs.stub(kRangeClassOf, returns(range_class));
        stubs.stub(kClassify, returns(code));
        mem.put16(kA + 0, u16(ax));
        mem.put16(kB + 0, u16(bx));
        ctx.r[4] = kA;
        ctx.r[5] = kB;
        stubs.calls.clear();
        EXPECT_TRUE(run(fn_8c0b7ec8));
        return ctx.r[0];
    }
};

TEST_F(ReachTest, RangeClassAndClassCodeBounds) {
    struct Case {
        u32 range_class, code;
        s16 ax, bx;
        u32 result;
    };
    const Case cases[] = {
        {1, 0, 87, 0, 1},      {1, 0, 0, 88, 0},        {2, 0, -190, 0, 1},
        {2, 0, 0, 191, 0},     {3, 0, 287, 0, 1},       {3, 0, 288, 0, 0},
        {4, 0, 0, 483, 1},     {4, 0, 484, 0, 0},       {5, 0, -32000, 32000, 1},
        {6, 0, 0, 0, 0},       {200, 0, 0, 0, 0},       {1, 0, 5, 5, 1},
        {0, 0x10, -30000, 30000, 1}, {0, 0x00, 30000, -30000, 1}, {0, 0x0f, 30000, 0, 1},
        {0, 0x20, 393, 0, 1},  {0, 0x27, 0, 394, 0},    {0, 0x30, 479, 0, 1},
        {0, 0x70, 480, 0, 0},  {0, 0x4f, -479, 0, 1},   {0, 0xffffff90, 0, 0, 0},
        {0, 0x80, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.range_class << " " << c.code << " " << c.ax << " "
                                        << c.bx);
        EXPECT_EQ(test(c.range_class, c.code, c.ax, c.bx), c.result);
        ASSERT_EQ(stubs.calls.size(), 2u);
        EXPECT_EQ(stubs.calls[0].target, kRangeClassOf);
        EXPECT_EQ(stubs.calls[0].r[0], 0xffffffc8u);  // the category byte as loaded
        EXPECT_EQ(stubs.calls[1].target, kClassify);
        EXPECT_EQ(stubs.calls[1].r[0], 0xffff8004u);
        EXPECT_EQ(stubs.calls[1].r[1], 0xffffff81u);
        EXPECT_EQ(stubs.calls[1].r[2], 0xffff8012u);
    }
}

TEST_F(ReachTest, FlagsRefuseBeforeAnyCall) {
    struct Case {
        const char* what;
        u32 a49c, a490, b494, b48c;
        bool refused;
    };
    const Case cases[] = {
        {"never reaches", 0x800, 1, 0x200, 0, true},
        {"both bits", 0xc00, 1, 0x200, 0, true},
        {"needs an opening, none", 0x400, 1, 0, 0, true},
        {"needs an opening, has one", 0x400, 1, 0x200, 0, false},
        {"not active", 0, 0, 0, 0, true},
        {"B unreachable by bit 13", 0, 1, 0, 0x2000, true},
        {"B unreachable by bit 14", 0, 1, 0, 0x4000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kA + actor::kActionFlags49c, c.a49c);
        mem.put32(kA + actor::kStateFlags490, c.a490);
        mem.put32(kB + actor::kActionFlags494, c.b494);
        mem.put32(kB + actor::kStateFlags48c, c.b48c);
        EXPECT_EQ(test(5, 0, 0, 0), c.refused ? 0u : 1u);
        EXPECT_EQ(stubs.calls.size(), c.refused ? 0u : 2u);
    }
}

class ReachSearches : public GuestTest {
protected:
    // Word i of array `offset` of side `side` holds a task whose record is `actor`.
    void word(u32 side, u32 offset, u32 i, u32 actor) {
        const u32 t = 0x8c190000 + 0x100 * (next_++);
        mem.put32(player::record(side) + offset + 4 * i, t);
        mem.put32(t + task::kData, actor);
    }
    u32 search(sh4::GuestFn fn, u32 side) {
        ctx.r[4] = kB;
        ctx.r[5] = side;
        stubs.calls.clear();
        EXPECT_TRUE(run(fn));
        return ctx.r[0];
    }
    std::vector<u32> tested() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls)
            if (c.target == kReachTest) out.push_back(c.r[0]);
        return out;
    }
    u32 next_ = 0;
};

TEST_F(ReachSearches, EachArrayInIndexOrderUntilTheFirstHit) {
    struct Case {
        sh4::GuestFn fn;
        u32 offset, words;
    };
    const Case cases[] = {{fn_8c0b8096, player::kFighterContext, 3},
                          {fn_8c0b8104, player::kParentContext, 6},
                          {fn_8c0b8174, player::kPartnerSlot, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        for (u32 s = 0; s < 2; ++s)
            for (u32 i = 0; i < 8; ++i) mem.put32(player::record(s) + c.offset + 4 * i, 0);
        stubs.stub(kReachTest, returns(0));
        EXPECT_EQ(search(c.fn, 1), 0u);  // all words empty: no test
        EXPECT_TRUE(tested().empty());
        // The last word and the one after it (never looked at) on side 1; side 0 unused.
        word(1, c.offset, c.words - 1, 0x8c220000);
        word(1, c.offset, c.words, 0x8c230000);
        word(0, c.offset, 0, 0x8c240000);
        word(1, c.offset, 0, 0x8c250000);
        EXPECT_EQ(search(c.fn, 1), 0u);
        EXPECT_EQ(tested(), (std::vector<u32>{0x8c250000, 0x8c220000}));
        EXPECT_EQ(stubs.calls[0].r[1], kB);
        stubs.script(kReachTest, {returns(5)});
        EXPECT_EQ(search(c.fn, 1), 1u);
        EXPECT_EQ(tested(), std::vector<u32>{0x8c250000});
    }
}

TEST_F(ReachSearches, AllThreeInOrderStoppingAtAHit) {
    constexpr u32 kFighters = 0x8c0b8096, kLinked = 0x8c0b8104, kPartners = 0x8c0b8174;
    struct Case {
        u32 fighters, linked, partners, result;
        std::vector<u32> run;
    };
    const Case cases[] = {
        {1, 0, 0, 1, {kFighters}},
        {0, 7, 0, 1, {kFighters, kLinked}},
        {0, 0, 1, 1, {kFighters, kLinked, kPartners}},
        {0, 0, 0, 0, {kFighters, kLinked, kPartners}},
    };
    for (const Case& c : cases) {
        stubs.stub(kFighters, returns(c.fighters));
        stubs.stub(kLinked, returns(c.linked));
        stubs.stub(kPartners, returns(c.partners));
        EXPECT_EQ(search(fn_8c0b81e4, 2), c.result);
        std::vector<u32> run;
        for (const StubCall& call : stubs.calls) {
            run.push_back(call.target);
            EXPECT_EQ(call.r[0], kB);
            EXPECT_EQ(call.r[1], 2u);
        }
        EXPECT_EQ(run, c.run);
    }
}

}  // namespace
}  // namespace orvex::gen::test
