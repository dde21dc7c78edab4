// The default hit description and the dispatch between the kind flag step and the reaction
// table lookup, with the description at the actor's +0x520 and elsewhere.
#include <gtest/gtest.h>

#include "gen/records/actor.h"
#include "gen/records/hit_record.h"
#include "gen/tavun_part_10/hit_descriptions.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kActor = 0x8c300000;
constexpr u32 kPartner = 0x8c301000;
constexpr u32 kOpponent = 0x8c302000;
constexpr u32 kElsewhere = 0x8c303000;  // a description not at +0x520
constexpr u32 kBlock = 0x8c600000;
constexpr u32 kOpponentActor = 0x8c0a3836;
constexpr u32 kFlagStep = 0x8c0ac8ea;
constexpr u32 kTableLookup = 0x8c0ac9fc;

class HitDescriptions : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 callee : {kFlagStep, kTableLookup, 0x8c0a3644u, 0x8c0a3614u}) stubs.allow(callee);
        for (u32 i = 0; i < 0x2000; ++i) mem.put16(kBlock + 2 * i, u16(i));
        mem.put32(hit_record::kFightDataBlocks, kBlock);
        for (u32 a : {kActor, kPartner, kOpponent})
            for (u32 off = 0x480; off < 0x540; off += 4) mem.put32(a + off, 0);
        mem.put32(kActor + actor::kDescriptor, 0x100);
        mem.put32(kOpponent + actor::kDescriptor, 0x104);
        mem.put32(kActor + actor::kWord518, kPartner);
    }
    void begin() {
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
    }
};

TEST_F(HitDescriptions, DefaultNamesTheOpponentAndFillsEmptyPartners) {
    struct Case {
        u32 word518, word51c;
    };
    for (const Case& c : {Case{0, 0}, Case{kPartner, 0}, Case{kPartner, kPartner}}) {
        stubs.stub(kOpponentActor, returns(kOpponent));
        mem.put32(kActor + actor::kWord518, c.word518);
        mem.put32(kActor + actor::kWord51c, c.word51c);
        mem.put8(kActor + 0x522, 0x99);
        begin();
        ctx.r[4] = kActor;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0acd70));
        std::vector<std::pair<u32, u32>> got;  // offset, size
        for (const StoreRecord& s : mem.stores)
            if (s.address >= kActor && s.address < kActor + actor::kRecordSize) {
                got.push_back({s.address - kActor, s.size});
                EXPECT_EQ(s.pc, 0x8c0acd70u);
            }
        std::vector<std::pair<u32, u32>> want{{0x520, 1}, {0x521, 1}, {0x523, 1},
                                              {0x528, 4}, {0x524, 4}, {0x52c, 1}};
        if (!c.word518) want.push_back({0x518, 4});
        if (!c.word51c) want.push_back({0x51c, 4});
        EXPECT_EQ(got, want);
        EXPECT_EQ(mem.get8(kActor + 0x520), 1);
        EXPECT_EQ(mem.get8(kActor + 0x521), 0x35);
        EXPECT_EQ(mem.get8(kActor + 0x522), 0x99);
        EXPECT_EQ(mem.get32(kActor + 0x524), 0x104u);
        EXPECT_EQ(mem.get32(kActor + 0x528), kOpponent);
        EXPECT_EQ(mem.get8(kActor + 0x52c), 5);
        EXPECT_EQ(mem.get32(kActor + actor::kWord518), c.word518 ? c.word518 : kOpponent);
        EXPECT_EQ(mem.get32(kActor + actor::kWord51c), c.word51c ? c.word51c : kOpponent);
        ASSERT_EQ(stubs.calls.size(), 1u);
        EXPECT_EQ(stubs.calls[0].r[0], 0x100u);
        EXPECT_EQ(stubs.calls[0].pr, 0x8c0acd80u);
        EXPECT_EQ(words_below_stack(2), (std::vector<u32>{before.r[14], kCallerPr}));
        expect_kept(before, {0, 1, 2, 4});
    }
}

// Level 40: kind 2 is column 15, kind 5 column 6.
struct DispatchCase {
    u8 kind;
    u8 partner_gate;
    u32 flags530;
    u32 r0;
    bool flag_step;
    bool table;
};
constexpr DispatchCase kDispatchCases[] = {
    {26, 0, 0, 40 * 60 + 6, false, true},
    {32, 0, 0, 40 * 60 + 6, false, true},
    {26, 0, 0x800, 0xffffffff, false, false},
    {28, 0, 0, 0xffffffff, true, false},            // admitted: marked, -1
    {28, 0x80, 0, 40 * 60 + 15, true, true},        // barred: kind 2
    {27, 0, 0, 40 * 60 + 6, true, true},            // no special kind: table
    {30, 0, 0, 0xffffffff, true, false},
};

TEST_F(HitDescriptions, DispatchRunsTheFlagStepForKinds27To31ThenTheTableUnlessMarked) {
    for (const DispatchCase& c : kDispatchCases) {
        SCOPED_TRACE(int(c.kind));
        for (u32 description : {kActor + actor::kBytes520, kElsewhere}) {
            mem.put8(description + 1, 40);
            mem.put8(description + 12, c.kind);
            mem.put8(kPartner + actor::kKindGate280, c.partner_gate);
            mem.put32(kActor + actor::kObjectFlags530, c.flags530);
            begin();
            ctx.r[4] = kActor;
            ctx.r[5] = description;
            const sh4::Ctx before = regs();
            ASSERT_TRUE(run(fn_8c0acd14));
            EXPECT_EQ(ctx.r[0], c.r0);
            EXPECT_EQ(words_below_stack(4).back(), kCallerPr);
            expect_kept(before, {0, 1, 2, 3, 4, 5});
        }
    }
}

// The same cases through stubs: which callee ran, from which site, with what.
TEST_F(HitDescriptions, DispatchCallsFromItsOwnSites) {
    stubs.stub(kFlagStep, returns(0xffffffff));
    stubs.stub(kTableLookup, returns(0x1234));
    for (const DispatchCase& c : kDispatchCases) {
        SCOPED_TRACE(int(c.kind));
        mem.put8(kElsewhere + 12, c.kind);
        mem.put32(kActor + actor::kObjectFlags530, c.flag_step && !c.table ? 0x400 : c.flags530);
        begin();
        ctx.r[4] = kActor;
        ctx.r[5] = kElsewhere;
        ASSERT_TRUE(run(fn_8c0acd14));
        std::vector<std::pair<u32, u32>> got;
        for (const StubCall& s : stubs.calls) {
            got.push_back({s.target, s.pr});
            EXPECT_EQ(s.r[0], kActor);
            EXPECT_EQ(s.r[1], kElsewhere);
        }
        std::vector<std::pair<u32, u32>> want;
        if (c.flag_step) want.push_back({kFlagStep, 0x8c0acd34});
        if (c.table) want.push_back({kTableLookup, 0x8c0acd50});
        EXPECT_EQ(got, want);
    }
}

}  // namespace
}  // namespace orvex::gen::test
