// Action-candidate selectors over synthetic candidate tables: the table each one picks, the
// order of its calls and candidate_index stores, proposals taken from the low 16 bits, the
// selection record and exact cycles of the fighter's input selector.
#include <gtest/gtest.h>

#include "gen/records/actor_context.h"
#include "gen/tavun_part_09/action_selectors.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace actor_context;

constexpr u32 kActor = 0x8c400000;
// Candidate k of the table under test is a stub at kCandidates + 4 * k; every other table holds
// an address nothing stubs, so asking the wrong table fails the run.
constexpr u32 kCandidates = 0x8c600000;
constexpr u32 kUnstubbed = 0x8c6ff000;

struct Table {
    u32 address;
    u32 count;
};
constexpr Table kTables[] = {
    {0x8c12b3a8, 8}, {0x8c12b3c8, 5}, {0x8c12b3dc, 21}, {0x8c12b430, 8}, {0x8c12b450, 6},
    {0x8c12b468, 4}, {0x8c12b478, 4}, {0x8c12b488, 6}, {0x8c12b4a0, 6}, {0x8c12b4b8, 4},
    {0x8c12b4c8, 4}, {0x8c12b4d8, 4}, {0x8c12b4e8, 4},
};
constexpr u32 candidate(u32, u32 k) { return kCandidates + 4 * k; }

class ActionSelectors : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 t = 0; t < std::size(kTables); ++t)
            for (u32 k = 0; k < kTables[t].count; ++k)
                mem.put32(kTables[t].address + 4 * k, kUnstubbed);
        // The input selector's literal pool.
        mem.put16(0x8c0a442c, 0x494);
        mem.put32(0x8c0a4430, 0x8c12b450);
        mem.put16(0x8c0a449a, 0x48c);
        mem.put32(0x8c0a449c, 0x20000);
        mem.put32(0x8c0a44a0, 0x8c12b430);
        mem.put32(0x8c0a44a4, 0x8c12b3dc);
        mem.put32(0x8c0a44a8, kCandidateIndex);
    }
    // Every candidate of table t declines except `answers` (index, r0).
    void answers(u32 t, std::vector<std::pair<u32, u32>> proposals) {
        if (under_test_ >= 0)
            for (u32 k = 0; k < kTables[under_test_].count; ++k)
                mem.put32(kTables[under_test_].address + 4 * k, kUnstubbed);
        under_test_ = int(t);
        for (u32 k = 0; k < kTables[t].count; ++k) mem.put32(kTables[t].address + 4 * k, candidate(t, k));
        for (u32 k = 0; k < kTables[t].count; ++k) stubs.stub(candidate(t, k), returns(0xffff));
        for (auto [k, r0] : proposals) stubs.stub(candidate(t, k), returns(r0));
    }
    // The candidates called, as (table, index), with r4 the actor each time.
    std::vector<u32> called() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) {
            if (c.target < kCandidates || c.target >= kCandidates + 0x10000) continue;
            EXPECT_EQ(c.r[0], kActor);
            out.push_back(c.target);
        }
        return out;
    }
    int under_test_ = -1;
    std::vector<u32> index_stores() const {
        std::vector<u32> out;
        for (const StoreRecord& s : mem.stores)
            if (s.address == kCandidateIndex) out.push_back(u32(s.value));
        return out;
    }
};

TEST_F(ActionSelectors, TableChoiceAndFirstProposal) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u32 f494, f48c;
        u16 x;      // view bounds 0-640, 0-480 for the outcode
        u32 table;  // index into kTables
        u32 at;     // the proposing candidate
        u32 r0, result;
    };
    const Case cases[] = {
        {"objects, 494 clear", fn_8c0a4390, 0, 0, 10, 0, 3, 7, 7},
        {"objects, 494 set", fn_8c0a4390, 1, 0, 10, 1, 4, 0x0001ffff, 0xffffffff},
        {"input, both clear", fn_8c0a4410, 0, 0, 10, 2, 20, 0x12340005, 5},
        {"input, bit 17", fn_8c0a4410, 0, 0x20000, 10, 3, 0, 0x8000, 0xffff8000},
        {"input, 494 wins over bit 17", fn_8c0a4410, 1, 0x20000, 10, 4, 2, 9, 9},
        {"input, other 48c bits", fn_8c0a4410, 0, 0xfffdffff, 10, 2, 1, 4, 4},
        {"44b4", fn_8c0a44b4, 1, 0, 10, 5, 1, 11, 11},
        {"4518", fn_8c0a4518, 0, 0, 10, 6, 3, 12, 12},
        {"4580", fn_8c0a4580, 0, 0, 10, 7, 5, 13, 13},
        {"45e4 inside", fn_8c0a45e4, 0, 0, 640, 8, 5, 14, 14},
        {"45e4 on the left bound", fn_8c0a45e4, 0, 0, 0, 8, 0, 14, 14},
        {"45e4 outside", fn_8c0a45e4, 0, 0, 641, 9, 3, 15, 15},
        {"466c", fn_8c0a466c, 0, 0, 10, 10, 2, 16, 16},
        {"46d0", fn_8c0a46d0, 0, 0, 10, 11, 0, 17, 17},
        {"4734", fn_8c0a4734, 0, 0, 10, 12, 3, 18, 18},
    };
    stubs.allow(0x8c096722);  // the outcode runs translated
    mem.put16(0x8c27cab8, 0);
    mem.put16(0x8c27caba, 640);
    mem.put16(0x8c27cab4, 0);
    mem.put16(0x8c27cab6, 480);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kActor + 0x494, c.f494);
        mem.put32(kActor + 0x48c, c.f48c);
        mem.put16(kActor + 0, c.x);
        mem.put16(kActor + 2, 100);
        answers(c.table, {{c.at, c.r0}});
        stubs.calls.clear();
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = kActor;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(c.fn));
        const bool proposed = c.result != 0xffffffff;
        const u32 last = proposed ? c.at : kTables[c.table].count - 1;
        std::vector<u32> want, indexes;
        for (u32 k = 0; k <= last; ++k) {
            want.push_back(candidate(c.table, k));
            indexes.push_back(k);
        }
        EXPECT_EQ(called(), want);
        EXPECT_EQ(index_stores(), indexes);
        EXPECT_EQ(mem.get8(kCandidateIndex), last);
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.r[14], before.r[14]);
        EXPECT_EQ(ctx.t, proposed ? 0u : 1u);
    }
}

TEST_F(ActionSelectors, AllDeclineLeavesTheCount) {
    struct Case {
        sh4::GuestFn fn;
        u32 table;
    };
    for (const Case& c : {Case{fn_8c0a4410, 2}, Case{fn_8c0a4390, 0}, Case{fn_8c0a4734, 12}}) {
        mem.put32(kActor + 0x494, 0);
        mem.put32(kActor + 0x48c, 0);
        answers(c.table, {});
        ctx.r[4] = kActor;
        ASSERT_TRUE(run(c.fn));
        const u32 n = kTables[c.table].count;
        EXPECT_EQ(ctx.r[0], 0xffffffffu);
        EXPECT_EQ(mem.get8(kCandidateIndex), n - 1);
        EXPECT_EQ(ctx.r[1], n);
        EXPECT_EQ(ctx.r[2], n);
        EXPECT_EQ(ctx.r[3], n);
    }
}

TEST_F(ActionSelectors, InputSelectorRecordStorePcsAndCycles) {
    struct Case {
        u32 f494, f48c;
        u32 table;
        int at;  // -1: all decline
        u64 cycles;
    };
    const Case cases[] = {
        {1, 0, 4, 0, 33 + 9},          {1, 0, 4, 5, 33 + 23 * 5 + 9},
        {1, 0, 4, -1, 33 + 23 * 5 + 17}, {0, 0x20000, 3, 2, 40 + 23 * 2 + 9},
        {0, 0x20000, 3, -1, 40 + 23 * 7 + 17}, {0, 0, 2, 0, 39 + 9},
        {0, 0, 2, -1, 39 + 23 * 20 + 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.table << " " << c.at);
        mem.put32(kActor + 0x494, c.f494);
        mem.put32(kActor + 0x48c, c.f48c);
        answers(c.table, c.at < 0 ? std::vector<std::pair<u32, u32>>{}
                                  : std::vector<std::pair<u32, u32>>{{u32(c.at), 0x30}});
        mem.clear_logs();
        ctx.r[4] = kActor;
        EXPECT_EQ(run_cycles(fn_8c0a4410), c.cycles);
        const u32 sp = kStackTop - 24;
        EXPECT_EQ(mem.get32(sp + 0x14), kCallerPr);
        EXPECT_EQ(mem.get32(sp + 0x10), kActor);
        EXPECT_EQ(mem.get32(sp + 0x00), kTables[c.table].address);
        EXPECT_EQ(mem.get32(sp + 0x04), kTables[c.table].count);
        for (const StoreRecord& s : mem.stores) {
            if (s.address == kCandidateIndex) {
                EXPECT_EQ(s.pc, 0x8c0a4460u);
            }
            if (s.address == sp + 0x0e) {
                EXPECT_EQ(s.pc, 0x8c0a4470u);
            }
        }
        for (const StubCall& call : stubs.calls) EXPECT_EQ(call.pr, 0x8c0a4470u);
        stubs.calls.clear();
    }
}

}  // namespace
}  // namespace orvex::gen::test
