// Box pair rules: the rank and level rules over a synthetic rank table and the two parties'
// descriptors, bit 25 of the first actor's action flags, and the entries that forward to them.
#include <gtest/gtest.h>

#include "gen/records/actor.h"
#include "gen/records/collision.h"
#include "gen/tavun_part_10/box_pair_rules.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace collision;

constexpr u32 kActor = 0x8c400000;
constexpr u32 kFirstBox = 0x8c410000;
constexpr u32 kSecondBox = 0x8c410010;
constexpr u32 kNo = 0xffffffff;
constexpr u32 kBit25 = 0x02000000;
// Ranks of types 15..23 (levels for 15..18 are the first four).
constexpr u8 kRanks[] = {3, 1, 2, 5, 4, 4, 0, 7, 9};

class BoxPairRules : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 i = 0; i < sizeof kRanks; ++i) mem.put8(kBoxRankTable + i, kRanks[i]);
        for (u32 i = sizeof kRanks; i < 16; ++i) mem.put8(kBoxRankTable + i, 0xee);
        mem.put32(kPairActors, kActor);
    }
    void lay_out(u8 t1, u8 t2, u32 first_descriptor, u32 second_descriptor, u32 flags) {
        mem.put8(kFirstBox + box::kType, t1);
        mem.put8(kSecondBox + box::kType, t2);
        mem.put32(kFirstParty + party::kDescriptor, first_descriptor);
        mem.put32(kSecondParty + party::kDescriptor, second_descriptor);
        mem.put32(kActor + actor::kActionFlags494, flags);
        mem.clear_logs();
        ctx.r[4] = kFirstBox;
        ctx.r[5] = kSecondBox;
    }
};

TEST_F(BoxPairRules, RankRule) {
    struct Case {
        const char* what;
        u8 t1, t2;
        u32 first_descriptor, second_descriptor;
        u32 r0;
        u32 flags_after;  // from 0xffffffff
    };
    const u32 all = 0xffffffff;
    const u32 cleared = all & ~kBit25;
    const Case cases[] = {
        {"first type 24: untouched", 24, 15, 0x400, 0, kNo, all},
        {"first type 14: untouched", 14, 15, 0x400, 0, kNo, all},
        {"lower rank refuses", 16, 15, 0x400, 0, kNo, cleared},
        {"equal ranks pass", 19, 20, 0x400, 0, 0, cleared},
        {"higher rank passes", 18, 16, 0x200000, 0, 0, cleared},
        {"two boxes of type 23", 23, 23, 0x400, 0x400, kNo, cleared},
        {"first a projectile: 0 whatever the second", 23, 15, 0x800, 0x400, 0, cleared},
        {"second a projectile: bit 25 set", 23, 15, 0x8300, 0x400000, 0, all},
        {"neither: refused though the ranks allow", 23, 15, 0x8300, 0x8300, kNo, cleared},
        {"second type outside the band: masked to 4 bits", 23, 0x30, 0x8300, 0x400, 0, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lay_out(c.t1, c.t2, c.first_descriptor, c.second_descriptor, 0xffffffff);
        ASSERT_TRUE(run(fn_8c0b4b04));
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(mem.get32(kActor + actor::kActionFlags494), c.flags_after);
        for (const StoreRecord& s : mem.stores) {
            EXPECT_EQ(s.address, kActor + actor::kActionFlags494);
        }
    }
}

TEST_F(BoxPairRules, RankRuleClearsABitLeftByAnEarlierCall) {
    lay_out(20, 15, 0, 0, kBit25 | 1);
    ASSERT_TRUE(run(fn_8c0b4b04));
    EXPECT_EQ(ctx.r[0], kNo);
    EXPECT_EQ(mem.get32(kActor + actor::kActionFlags494), 1u);
}

TEST_F(BoxPairRules, LevelRule) {
    struct Case {
        const char* what;
        u8 t1, t2;
        u32 second_descriptor;
        u32 r0;
    };
    const Case cases[] = {
        {"level 3 needed, 27 gives 3", 15, 27, 0, 0},
        {"level 3 needed, 26 gives 2", 15, 26, 0, kNo},
        {"level 1 needed, 25 gives 1", 16, 25, 0x400, 0},
        {"level 1 needed, 24 gives 0", 16, 24, 0, kNo},
        {"first type 19", 19, 27, 0, kNo},
        {"first type 14", 14, 27, 0, kNo},
        {"second type below 24 wraps and passes", 18, 20, 0, 0},
        {"second party of 0x100000", 15, 27, 0x100000, kNo},
        {"second party of 0x8000", 15, 27, 0x8000, kNo},
        {"second party of 0x200", 15, 27, 0x200, kNo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lay_out(c.t1, c.t2, 0, c.second_descriptor, 0x12345678);
        ASSERT_TRUE(run(fn_8c0b4c02));
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_TRUE(mem.stores.empty());
    }
}

TEST_F(BoxPairRules, EntriesForwardToTheirRule) {
    struct Entry {
        sh4::GuestFn fn;
        u32 address;
        bool rank;
    };
    const Entry entries[] = {
        {fn_8c0b4964, 0x8c0b4964, true},  {fn_8c0b4984, 0x8c0b4984, true},
        {fn_8c0b49a4, 0x8c0b49a4, true},  {fn_8c0b49c4, 0x8c0b49c4, true},
        {fn_8c0b49e4, 0x8c0b49e4, true},  {fn_8c0b4a04, 0x8c0b4a04, true},
        {fn_8c0b4a24, 0x8c0b4a24, true},  {fn_8c0b4a44, 0x8c0b4a44, true},
        {fn_8c0b4a64, 0x8c0b4a64, true},  {fn_8c0b4a84, 0x8c0b4a84, false},
        {fn_8c0b4aa4, 0x8c0b4aa4, false}, {fn_8c0b4ac4, 0x8c0b4ac4, false},
        {fn_8c0b4ae4, 0x8c0b4ae4, false},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(testing::Message() << std::hex << e.address);
        StubResult answer;
        answer.r0 = e.address;
        const u32 rule = e.rank ? 0x8c0b4b04 : 0x8c0b4c02;
        stubs.stub(rule, answer);
        stubs.calls.clear();
        lay_out(15, 27, 0, 0, 0);
        ASSERT_TRUE(run(e.fn));
        EXPECT_EQ(ctx.r[0], e.address);
        ASSERT_EQ(stubs.calls.size(), 1u);
        EXPECT_EQ(stubs.calls[0].target, rule);
        EXPECT_EQ(stubs.calls[0].pr, e.address + 0x14);
        EXPECT_EQ(stubs.calls[0].r[0], kFirstBox);
        EXPECT_EQ(stubs.calls[0].r[1], kSecondBox);
        EXPECT_EQ(mem.get32(kStackTop - 4), kCallerPr);
        EXPECT_EQ(ctx.pr, kCallerPr);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(BoxPairRules, AnEntryRunsItsRule) {
    stubs.allow(0x8c0b4c02);
    lay_out(15, 27, 0, 0, 0);
    ASSERT_TRUE(run(fn_8c0b4a84));
    EXPECT_EQ(ctx.r[0], 0u);
    lay_out(15, 26, 0, 0, 0);
    ASSERT_TRUE(run(fn_8c0b4a84));
    EXPECT_EQ(ctx.r[0], kNo);
}

}  // namespace
}  // namespace orvex::gen::test
