// Reaction lookups against a synthetic reaction table whose entry i holds i (so the result is
// the index), a synthetic hit time table and synthetic hit items.
#include <gtest/gtest.h>

#include "gen/records/actor.h"
#include "gen/records/hit_record.h"
#include "gen/records/player.h"
#include "gen/tavun_part_10/reaction_lookups.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kActor = 0x8c300000;    // side 0
constexpr u32 kPartner = 0x8c301000;  // in word_518
constexpr u32 kOpponent = 0x8c302000;
constexpr u32 kHit = 0x8c303000;
constexpr u32 kBlock = 0x8c600000;    // fight data block 0
constexpr u32 kItems = 0x8c610000;
constexpr u32 kOut = 0x8c620000;
constexpr u32 kItemResolve = 0x8c0bc7f0;
constexpr u32 kOpponentActor = 0x8c0a3836;

class ReactionLookups : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 callee : {0x8c0a3644u, 0x8c0a3614u, 0x8c0a42c8u, 0x8c0a42f0u, 0x8c0a4324u, 0x8c0a4354u})
            stubs.allow(callee);
        for (u32 i = 0; i < 0x2000; ++i) mem.put16(kBlock + 2 * i, u16(i));
        mem.put16(kBlock + 2 * 1920, 0x8123);
        mem.put32(hit_record::kFightDataBlocks, kBlock);
        for (u32 a = player::kRecords; a < player::kRecordsEnd; a += 4) mem.put32(a, 0);
        for (u32 a : {kActor, kPartner, kOpponent})
            for (u32 off = 0x480; off < 0x540; off += 4) mem.put32(a + off, 0);
        mem.put32(kActor + actor::kDescriptor, 0x100);
        mem.put32(kPartner + actor::kDescriptor, 0x104);
        mem.put32(kActor + actor::kWord518, kPartner);
    }
    void begin() {
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
    }
    u32 lookup(u32 level, u32 kind) {
        mem.put8(kHit + 1, u8(level));
        mem.put8(kHit + 12, u8(kind));
        begin();
        ctx.r[4] = kActor;
        ctx.r[5] = kHit;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn_8c0ac9fc));
        expect_kept(before, {0, 1, 2, 3, 4, 5});
        EXPECT_EQ(words_below_stack(4).back(), kCallerPr);
        return ctx.r[0];
    }
    bool marked() const {
        return mem.get32(kActor + actor::kObjectFlags530) & 0x10000;
    }
};

TEST_F(ReactionLookups, IndexIsLevelTimes60PlusTheKindsColumn) {
    struct Case {
        u32 level, kind;
        u8 bits4f0;
        u32 partner490, own48c, kind538;
        u32 index;
        bool marks;
    };
    const Case cases[] = {
        {33, 1, 0, 0, 0, 0, 1980, false},
        {32, 1, 0x80, 0, 0, 0, 1925, false},
        {32, 1, 0x40, 0, 0, 0, 1924, false},
        {32, 1, 0, 0x1000, 8, 0, 1923, false},
        {40, 0, 0, 0, 0, 0, 2385, false},
        {40, 2, 0, 0, 0, 0, 2415, false},
        {40, 8, 0, 0, 0, 0, 2415, false},
        {40, 3, 0, 0, 0, 0, 2430, true},
        {40, 4, 0xc0, 0, 0, 0, 2450, true},
        {40, 5, 0, 0, 0, 0, 2406, false},
        {40, 12, 0x80, 0, 0, 0, 2408, false},
        {40, 15, 0x40, 0, 0, 0, 2407, false},
        {40, 20, 0, 0, 0, 0, 2406, false},
        {40, 6, 0, 0, 0, 0, 2436, true},
        {40, 6, 0x80, 0, 0, 0, 2438, true},
        {40, 10, 0x40, 0, 0, 0x70000, 2413, false},
        {40, 14, 0, 0, 0, 0x30000, 2412, false},
        {40, 10, 0x80, 0, 0, 0x10000, 2411, false},
        {111, 1, 0, 0, 0, 0, 6660, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " kind " << c.kind);
        mem.put8(kActor + actor::kStatus4f0, c.bits4f0);
        mem.put32(kPartner + actor::kStateFlags490, c.partner490);
        mem.put32(kActor + actor::kStateFlags48c, c.own48c);
        mem.put32(kActor + actor::kObjectFlags538, c.kind538);
        mem.put32(kActor + actor::kObjectFlags530, 0x10001);
        mem.put32(player::record(1) + player::kFlags0c, 0);
        mem.put32(kPartner + actor::kActionFlags494, 0);
        EXPECT_EQ(lookup(c.level, c.kind), c.index);
        EXPECT_EQ(marked(), c.marks);
        EXPECT_EQ(mem.get32(player::record(1) + player::kFlags0c), c.marks ? 4u : 0u);
        EXPECT_EQ(mem.get32(kPartner + actor::kActionFlags494), c.marks ? 0x400000u : 0u);
        EXPECT_EQ(mem.get32(player::record(0) + player::kFlags0c), 0u);
    }
}

TEST_F(ReactionLookups, LevelsOutsideTheTableGiveMinus1AndClearTheMark) {
    for (u32 level : {0u, 31u, 112u, 255u}) {
        mem.put32(kActor + actor::kObjectFlags530, 0xffffffff);
        EXPECT_EQ(lookup(level, 3), 0xffffffffu) << level;
        EXPECT_EQ(mem.get32(kActor + actor::kObjectFlags530), 0xfffeffffu);
    }
    // A table entry of 0x8000 or above comes back negative.
    EXPECT_EQ(lookup(32, 1), 0xffff8123u);
}

TEST_F(ReactionLookups, MarksCallTheOppositeSideFromTheirOwnSites) {
    stubs.stub(0x8c0a3644, returns(2));
    lookup(40, 4);
    ASSERT_EQ(stubs.calls.size(), 1u);
    EXPECT_EQ(stubs.calls[0].pr, 0x8c0aca64u);
    EXPECT_EQ(stubs.calls[0].r[0], 0x100u);
    lookup(40, 6);
    ASSERT_EQ(stubs.calls.size(), 1u);
    EXPECT_EQ(stubs.calls[0].pr, 0x8c0acaa4u);
    EXPECT_EQ(mem.get32(player::record(2) + player::kFlags0c), 4u);
}

TEST_F(ReactionLookups, TimeLookupReadsTheChosenActorsRow) {
    for (u32 i = 0; i < 48; ++i) mem.put8(hit_record::kHitTimeTable + i, u8(0x80 + i));
    struct Case {
        u32 which, column;
        u8 own_row, partner_row;
        u32 own_desc, partner_desc;
        u32 r0;
    };
    const Case cases[] = {
        {0, 0, 0x01, 0x05, 0, 0, 0x80 + 15},
        {0, 2, 0x01, 0x35, 0, 0, 0x80 + 17},
        {1, 1, 0x3f, 0x05, 0, 0, 0x80 + 46},
        {0, 1, 0x01, 0x05, 0, 0x100000, 3},
        {1, 0, 0x01, 0x05, 0x100000, 0, 3},
        {1, 0, 0x01, 0x05, 0, 0x100000, 0x80 + 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.which << " " << c.column);
        mem.put8(kActor + actor::kHitRow27f, c.own_row);
        mem.put8(kPartner + actor::kHitRow27f, c.partner_row);
        mem.put32(kActor + actor::kDescriptor, c.own_desc);
        mem.put32(kPartner + actor::kDescriptor, c.partner_desc);
        begin();
        ctx.r[4] = kActor;
        ctx.r[5] = c.which;
        ctx.r[6] = c.column;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0ac298));
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_TRUE(mem.stores.empty());
        expect_kept(before, {0, 1, 2});
    }
}

// Hit items: item 2 of the resolved table; own side 0, opponent side 1.
class ItemLookups : public ReactionLookups {
protected:
    void SetUp() override {
        ReactionLookups::SetUp();
        mem.put16(kActor + actor::kCharId, 0x8007);
        stubs.stub(kItemResolve, returns(kItems));
        stubs.stub(kOpponentActor, returns(kOpponent));
    }
    void item(u16 attributes, u16 followup, u16 reaction) {
        mem.put16(kItems + 12, attributes);
        mem.put16(kItems + 14, followup);
        mem.put16(kItems + 16, reaction);
    }
    void flags12(u16 own, u16 opponent) {
        mem.put16(player::record(0) + player::kFlags12, own);
        mem.put16(player::record(1) + player::kFlags12, opponent);
    }
    u32 call(sh4::GuestFn fn, u32 selector) {
        mem.put16(kOut, 0);
        begin();
        ctx.r[4] = kActor;
        ctx.r[5] = selector;
        ctx.r[6] = 0x102;  // the low byte counts
        ctx.r[7] = kOut;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn));
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        return ctx.r[0];
    }
};

TEST_F(ItemLookups, FollowUpStoresAttributesAndUpdatesTheOwnFlagWord) {
    struct Case {
        u16 attributes, followup, own_before, own_after;
        u32 r0;
    };
    const Case cases[] = {
        {0x0000, 0x0123, 0x2020, 0x0010, 0x123},
        {0x0080, 0x0123, 0xffff, 0xdfdf, 0xffffffff},
        {0x0100, 0x8001, 0x0000, 0x0010, 0xffff8001},
        {0x0000, 0xffff, 0x0000, 0x0010, 0xffffffff},
    };
    for (const Case& c : cases) {
        item(c.attributes, c.followup, 0x0456);
        flags12(c.own_before, 0x1234);
        EXPECT_EQ(call(fn_8c0ac53c, 1), c.r0);
        EXPECT_EQ(mem.get16(kOut), c.attributes);
        EXPECT_EQ(mem.get16(player::record(0) + player::kFlags12), c.own_after);
        EXPECT_EQ(mem.get16(player::record(1) + player::kFlags12), 0x1234);
    }
    ASSERT_EQ(stubs.calls.size(), 1u);
    EXPECT_EQ(stubs.calls[0].target, kItemResolve);
    EXPECT_EQ(stubs.calls[0].r[0], 0xffff8007u);
    EXPECT_EQ(stubs.calls[0].r[1], 1u);
    EXPECT_EQ(stubs.calls[0].pr, 0x8c0ac558u);
}

TEST_F(ItemLookups, ReactionUpdatesBothFlagWordsAndMarksHeavyKindsForSelector0) {
    struct Case {
        u32 selector;
        u8 opponent_kind;
        u16 attributes;
        u32 r0;
        bool marks;
    };
    const Case cases[] = {
        {0, 4, 0x0000, 0x456, true},  {0, 3, 0x0000, 0x456, true},  {0, 6, 0x0080, 0x456, true},
        {0, 5, 0x0000, 0x456, false}, {1, 4, 0x0000, 0x456, false}, {0, 4, 0x0100, 0xffffffff, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.selector << " kind " << int(c.opponent_kind));
        item(c.attributes, 0x0123, 0x0456);
        flags12(0x001f, 0x001f);
        mem.put8(kOpponent + 0x378, c.opponent_kind);
        mem.put32(kOpponent + actor::kObjectFlags530, 0);
        mem.put32(kActor + actor::kActionFlags494, 0);
        mem.put32(player::record(0) + player::kFlags0c, 0);
        EXPECT_EQ(call(fn_8c0ac5e8, c.selector), c.r0);
        EXPECT_EQ(mem.get16(kOut), c.attributes);
        EXPECT_EQ(mem.get16(player::record(0) + player::kFlags12), 0x001b);
        EXPECT_EQ(mem.get16(player::record(1) + player::kFlags12), 0x0007);
        EXPECT_EQ(mem.get32(kOpponent + actor::kObjectFlags530), c.marks ? 0x10000u : 0u);
        EXPECT_EQ(mem.get32(player::record(0) + player::kFlags0c), c.marks ? 4u : 0u);
        EXPECT_EQ(mem.get32(kActor + actor::kActionFlags494), c.marks ? 0x400000u : 0u);
    }
}

TEST_F(ItemLookups, ReactionCallsInItsOrderFromItsOwnSites) {
    item(0, 0, 0x0456);
    for (u32 callee : {0x8c0a42c8u, 0x8c0a42f0u, 0x8c0a4324u, 0x8c0a4354u}) stubs.stub(callee, returns(0));
    call(fn_8c0ac5e8, 1);
    const std::vector<std::pair<u32, u32>> want = {
        {kOpponentActor, 0x8c0ac604}, {kItemResolve, 0x8c0ac618}, {0x8c0a4324, 0x8c0ac634},
        {0x8c0a4354, 0x8c0ac640},     {0x8c0a42c8, 0x8c0ac64c},   {0x8c0a42f0, 0x8c0ac658},
        {0x8c0a4324, 0x8c0ac668},     {0x8c0a4354, 0x8c0ac674},
    };
    std::vector<std::pair<u32, u32>> got;
    for (const StubCall& s : stubs.calls) got.push_back({s.target, s.pr});
    EXPECT_EQ(got, want);
    EXPECT_EQ(stubs.calls[1].r[0], 0xffff8007u);
    EXPECT_EQ(stubs.calls[1].r[1], 1u);
    EXPECT_EQ(stubs.calls[3].r[1], 0x10u);
    // Frame: r14 to r8, then pr.
    EXPECT_EQ(words_below_stack(8).back(), kCallerPr);
}

}  // namespace
}  // namespace orvex::gen::test
