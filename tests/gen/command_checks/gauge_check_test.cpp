// Command gauge cost check: the signed low halves of both gauges against the costs of the
// command (28 per unit), with 112 more of gauge 1 for a kind-1 or kind-2 cancel of a command
// of mode 0 or 1; its 36-byte frame and the arguments of its calls.
#include <gtest/gtest.h>

#include "gen/records/actor.h"
#include "gen/records/command.h"
#include "gen/tavun_part_07/gauge_check.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kActor = 0x8c300000;
constexpr u32 kEntry = 0x8c310000;
constexpr u32 kGaugeReader = 0x8c0a5a50;
constexpr u32 kCancelKind = 0x8c07ee94;
constexpr u32 kSide = 3;

class GaugeCheck : public GuestTest {
protected:
    void command(u32 gauge0, u32 gauge1, u8 cost0, u8 cost1, u8 mode, u32 kind) {
        mem.put32(kActor + actor::kDescriptor, 0x200 | (kSide << 2) | 1);
        mem.put16(kActor + actor::kCharId, 0x0105);
        mem.put8(kActor + actor::kScriptByteF7, 2);
        mem.put16(kActor + actor::kActionId, 0x0031);
        mem.put32(kActor + actor::kStatusBitsF8, 0x00800010);
        mem.put16(kEntry + command::kAction, 0xfff0);
        mem.put8(kEntry + command::kCost0, cost0);
        mem.put8(kEntry + command::kCost1, cost1);
        mem.put8(kEntry + command::kMode, mode);
        stubs.script(kGaugeReader, {returns(gauge0), returns(gauge1)});
        stubs.stub(kCancelKind, returns(0xffffff00 | kind));
        fill_registers();
        ctx.r[4] = kActor;
        ctx.r[5] = kEntry;
        mem.clear_logs();
        stubs.calls.clear();
    }
};

TEST_F(GaugeCheck, GaugesAgainstCosts) {
    const struct {
        const char* name;
        u32 gauge0, gauge1;
        u8 cost0, cost1, mode;
        u32 kind, result;
    } cases[] = {
        {"no costs, mode 2", 0, 32767, 0, 0, 2, 1, 1},
        {"low half 0x8000 fails a zero cost", 0x00008000, 0, 0, 0, 2, 0, 0},
        {"0x00010000 counts as 0", 0x00010000, 0x00010000, 0, 0, 2, 0, 1},
        {"0x00010000 does not cover 28", 0x00010000, 0, 0x01, 0, 2, 0, 0},
        {"cost0 0x24 = 112, gauge 111", 111, 0, 0x24, 0, 2, 0, 0},
        {"cost0 0x24 = 112, gauge 112", 112, 0, 0x24, 0, 2, 0, 1},
        {"bits 5-7 unused: 0xe3 = 84", 84, 84, 0xe3, 0xe3, 2, 0, 1},
        {"kind 2, mode 1: cost1 0x1f = 980", 0, 980, 0, 0x1f, 1, 2, 1},
        {"kind 2, mode 1: 979 is short", 0, 979, 0, 0x1f, 1, 2, 0},
        {"kind 1 raises only gauge 1", 868, 111, 0x1f, 0, 0, 1, 0},
        {"kind 4 raises nothing", 868, 868, 0x1f, 0x1f, 0, 4, 1},
        {"kind 1, mode 2: no extra", 0, 0, 0, 0, 2, 1, 1},
        {"both short", 27, 27, 0x01, 0x01, 2, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        command(c.gauge0, c.gauge1, c.cost0, c.cost1, c.mode, c.kind);
        const auto before = regs();
        ASSERT_TRUE(run(fn_8c07e94c));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(ctx.t, c.result);
        EXPECT_EQ(ctx.r[2], 0x23u);
        EXPECT_EQ(ctx.r[3], 0x70u);
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);
        const auto reads = stubs.calls_to(kGaugeReader);
        ASSERT_EQ(reads.size(), 2u);
        for (u32 i = 0; i < 2; ++i) {
            EXPECT_EQ(reads[i].r[0], kSide);
            EXPECT_EQ(reads[i].r[1], i);
        }
        EXPECT_EQ(reads[0].pr, 0x8c07e978u);
        EXPECT_EQ(reads[1].pr, 0x8c07e98cu);
        const auto kinds = stubs.calls_to(kCancelKind);
        ASSERT_EQ(kinds.size(), c.mode < 2 ? 2u : 0u);
        for (const auto& k : kinds) {
            EXPECT_EQ(k.r[0], 0x0105u);
            EXPECT_EQ(k.r[1], 2u);
            EXPECT_EQ(k.r[2], 0x0031u);
            EXPECT_EQ(k.r[3], 0xfffffff0u);
            EXPECT_EQ(k.stack[0], 0x00800010u);
        }
        if (kinds.size() == 2) {
            EXPECT_EQ(kinds[0].pr, 0x8c07e9dcu);
            EXPECT_EQ(kinds[1].pr, 0x8c07ea5cu);
        }
        // The frame: pr, actor, entry, side, the gauges' low halves, the counter.
        EXPECT_EQ(words_below_stack(4), (std::vector<u32>{kCallerPr, kActor, kEntry, kSide}));
        EXPECT_EQ(mem.get16(kStackTop - 28), c.gauge0 & 0xffff);
        EXPECT_EQ(mem.get16(kStackTop - 26), c.gauge1 & 0xffff);
        EXPECT_EQ(mem.get32(kStackTop - 24),
                  static_cast<u32>(std::count_if(mem.stores.begin(), mem.stores.end(),
                                                 [](const StoreRecord& s) {
                                                     return s.address == kStackTop - 24;
                                                 })) - 1);
        for (const auto& s : mem.stores) {  // its own frame only (the pushed flag word at -40)
            EXPECT_GE(s.address, kStackTop - 40);
            EXPECT_LT(s.address, kStackTop);
            EXPECT_EQ(s.pc, 0x8c07e94cu);
        }
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    }
}

// The cost word: cleared per gauge, the cancel extra, then 112 per bits 2-4 and 28 per bits
// 0-1 of the cost byte, each step stored.
TEST_F(GaugeCheck, CostWordSteps) {
    command(0x7fff, 0x7fff, 0x0e, 0x1f, 1, 2);
    ASSERT_TRUE(run(fn_8c07e94c));
    std::vector<u64> costs;
    for (const auto& s : mem.stores)
        if (s.address == kStackTop - 36) costs.push_back(s.value);
    EXPECT_EQ(costs, (std::vector<u64>{0, 0, 336, 392, 0, 112, 112 + 784, 112 + 868}));
    EXPECT_EQ(ctx.r[0], 1u);
}

}  // namespace
}  // namespace orvex::gen::test
