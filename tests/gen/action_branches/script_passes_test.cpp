// The script restart pass (one restart per taken bit it tests), the pending mask apply (store
// order and its 25 cycles) and the automatic turn pass over the object table.
#include "gen/tavun_part_09/script_passes.h"

#include <gtest/gtest.h>

#include <vector>

#include "gen/records/action_branches.h"
#include "gen/records/objects.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace actor;

constexpr u32 kActor = 0x8c300000;
constexpr u32 kRestart = 0x8c095fd6;
constexpr u32 kTurnCheck = 0x8c0a4a78;
constexpr u32 kTurn = 0x8c0a4b6c;

class ScriptPasses : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        stubs.stub(kRestart);
        stubs.stub(kTurnCheck);
        stubs.stub(kTurn);
    }
};

TEST_F(ScriptPasses, RestartOncePerTakenBit) {
    struct Case {
        const char* what;
        u32 branch_bits;
        u16 bound_bits;
        u32 range_results;
        std::size_t restarts;
    };
    const Case cases[] = {
        {"no taken bit", 0x7ff, 0x00ff, 0, 0},
        {"flag branches 9 and 10 never restart", 0xc000000, 0, 0, 0},
        {"one flag branch", 0x40000, 0, 0, 1},
        {"every tested bit", 0x03fe0000, 0xff00, 0x3, 19},
        {"a bound and a range bit", 0, 0x0100, 0x2, 2},
        {"range bits above bit 1 are not tested", 0, 0, 0xfffc, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.record(kActor)
            .word(kBranchBits410, c.branch_bits)
            .half(kBoundBits46c, c.bound_bits)
            .word(kRangeResults474, c.range_results);
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kActor;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c09e974));
        ASSERT_EQ(stubs.calls.size(), c.restarts);
        for (const StubCall& call : stubs.calls) EXPECT_EQ(call.r[0], kActor);
        // Only the two stack words are written; the taken bits stay for the next evaluation.
        EXPECT_EQ(mem.stores.size(), 2u);
        EXPECT_EQ(words_below_stack(2), (std::vector<u32>{kCallerPr, kActor}));
        EXPECT_EQ(mem.get32(kActor + kBranchBits410), c.branch_bits);
        expect_kept(before, {1, 2, 4});
    }
}

TEST_F(ScriptPasses, PendingMaskSetsBeforeClearing) {
    struct Case {
        const char* what;
        u16 value, set, clear;
        u16 result;
    };
    const Case cases[] = {
        {"set and clear overlap: cleared", 0x00f0, 0x000f, 0x00ff, 0x0000},
        {"no masks: rewritten unchanged", 0x1234, 0, 0, 0x1234},
        {"set only", 0x8000, 0x0101, 0, 0x8101},
        {"clear only", 0xffff, 0, 0x8001, 0x7ffe},
    };
    constexpr u32 kTriple = 0x8c300484;
    constexpr u32 pc = 0x8c09eb60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put16(kTriple, c.value);
        mem.put16(kTriple + 2, c.set);
        mem.put16(kTriple + 4, c.clear);
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = kTriple;
        const sh4::Ctx before = regs();
        const u64 start = ctx.cycles;
        ASSERT_TRUE(run(fn_8c09eb60));
        EXPECT_EQ(ctx.cycles - start, 25u);
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(mem.stores, (std::vector<StoreRecord>{
                                  {kStackTop - 4, 4, kTriple, pc},
                                  {kTriple, 2, u16(c.value | c.set), pc},
                                  {kTriple + 2, 2, 0, pc},
                                  {kTriple, 2, c.result, pc},
                                  {kTriple + 4, 2, 0, pc},
                              }));
        expect_kept(before, {0, 1, 2, 3});
    }
}

TEST_F(ScriptPasses, TurnPassTurnsMarkedActors) {
    struct Case {
        const char* what;
        std::vector<u8> flags;  // script_flags_438 per slot
        std::vector<u32> turned;  // actors passed to both routines, in order
    };
    constexpr u32 kStride = 0x1000;
    const Case cases[] = {
        {"empty table", {}, {}},
        {"only marked actors", {0x40, 0x02, 0xff}, {kActor, kActor + 2 * kStride}},
        {"none marked", {0xbf, 0x00}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(objects::kObjectCount, u32(c.flags.size()));
        for (u32 i = 0; i < c.flags.size(); ++i) {
            mem.put32(objects::kObjects + 4 * i, kActor + i * kStride);
            mem.put8(kActor + i * kStride + kScriptFlags438, c.flags[i]);
        }
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = 0x8c310000;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c09eb98));
        std::vector<u32> checked, turned;
        for (const StubCall& call : stubs.calls) {
            (call.target == kTurnCheck ? checked : turned).push_back(call.r[0]);
            if (call.target == kTurn) EXPECT_EQ(checked.size(), turned.size());
        }
        EXPECT_EQ(checked, c.turned);
        EXPECT_EQ(turned, c.turned);
        EXPECT_EQ(mem.get32(kStackTop - 8), 0x8c310000u);
        EXPECT_EQ(mem.get32(kStackTop - 12), u32(c.flags.size()));  // the final index
        expect_kept(before, {1, 2, 3, 4});
    }
}

TEST_F(ScriptPasses, TurnPassReadsTheCountBeforeEverySlot) {
    // The count shrinks while the pass runs: a turn routine that removes the last object.
    constexpr u32 kStride = 0x1000;
    mem.put32(objects::kObjectCount, 3);
    for (u32 i = 0; i < 3; ++i) {
        mem.put32(objects::kObjects + 4 * i, kActor + i * kStride);
        mem.put8(kActor + i * kStride + kScriptFlags438, 0x40);
    }
    StubResult shrink;
    shrink.action = [](sh4::Ctx&, Memory& m) { m.write32(objects::kObjectCount, 2); };
    stubs.stub(kTurn, shrink);
    ASSERT_TRUE(run(fn_8c09eb98));
    EXPECT_EQ(stubs.calls_to(kTurnCheck).size(), 2u);
}

}  // namespace
}  // namespace orvex::gen::test
