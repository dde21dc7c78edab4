// The actor status bits: clear, start (and its continuation rows), end, arm step and the
// per-frame step with its end conditions, timers, per-frame resets and call sites.
#include "gen/records/status_bits.h"
#include "gen/tavun_part_13/status_bits.h"
#include "tests/gen/scene_flow/scene_flow_test.h"

namespace orvex::gen::test {
namespace {

using namespace status_bits;
using Calls = std::vector<std::pair<u32, u32>>;

constexpr u32 kActor = 0x8c300000;
constexpr u32 kOpponent = 0x8c310000;
constexpr u32 kStartRoutine = 0x8c700000;
constexpr u32 kStepRoutine = 0x8c700100;
constexpr u32 kEndRoutine = 0x8c700200;
constexpr u32 kLookUp = 0x8c0a3836;
constexpr u32 kCellWrite = 0x8c0cf610;

class StatusBits : public SceneFlowTest {
protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        for (u32 i = 0; i < 32; ++i) {
            mem.put32(kStartTable + 4 * i, kStartRoutine);
            mem.put32(kStepTable + 4 * i, kStepRoutine);
            mem.put32(kEndTable + 4 * i, kEndRoutine);
        }
        StubResult start;
        start.action = [this](sh4::Ctx&, Memory& m) { bits_seen.push_back(m.read32(kActor + kStatusBits)); };
        stubs.stub(kStartRoutine, start);
        stubs.stub(kStepRoutine);
        stubs.stub(kEndRoutine);
        stubs.stub(kCellWrite);
        stubs.stub(kLookUp, returns(kOpponent));
        for (u32 t : {0x8c0dcb04, 0x8c0dcaa8}) stubs.allow(t);
        mem.put32(kActor + kDescriptor, 0x1234);
    }
    // (routine, bit) of the calls to the three routine stubs.
    Calls routines() const {
        Calls out;
        for (const StubCall& c : stubs.calls)
            if (c.target == kStartRoutine || c.target == kStepRoutine || c.target == kEndRoutine)
                out.emplace_back(c.target, c.r[1]);
        return out;
    }
    void step() {
        stubs.calls.clear();
        mem.clear_logs();
        ASSERT_TRUE(call(fn_8c0dc6b4, kActor));
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
    void status(u32 bit, u16 conditions, s16 timer) {
        mem.put32(kActor + kStatusBits, mem.get32(kActor + kStatusBits) | 1u << bit);
        mem.put16(entry(kActor, bit) + kConditions, conditions);
        mem.put16(entry(kActor, bit) + kTimer, u16(timer));
    }
    std::vector<u32> bits_seen;
};

TEST_F(StatusBits, ClearZeroesBitsFlagsAndEntries) {
    for (u32 a = kActor + 0xf8; a < kActor + 0x200; ++a) mem.put8(a, 0x5a);
    ASSERT_TRUE(call(fn_8c0dc5dc, kActor));
    for (u32 a = kActor + 0x100; a < kActor + 0x200; ++a) ASSERT_EQ(mem.get8(a), 0u) << a;
    EXPECT_EQ(mem.get32(kActor + kStatusBits), 0u);
    EXPECT_EQ(mem.get8(kActor + kStatusFlagsFc), 0u);
    const std::vector<StoreRecord> head(mem.stores.begin(), mem.stores.begin() + 6);
    const u32 s = 0x8c0dc5dc, e = kActor + 0x100;
    EXPECT_EQ(head, (std::vector<StoreRecord>{{kActor + 0xf8, 4, 0, s}, {kActor + 0xfc, 1, 0, s}, {e + 4, 2, 0, s},
                                              {e + 0, 2, 0, s}, {e + 2, 2, 0, s}, {e + 6, 2, 0, s}}));
    EXPECT_EQ(mem.stores.size(), 2u + 4 * 32);
}

TEST_F(StatusBits, StartSetsAllBitsThenRunsTheRoutinesLowestFirst) {
    mem.put32(kActor + kStatusBits, 0x100);
    ASSERT_TRUE(call(fn_8c0dc65a, kActor, 0x80000005));
    EXPECT_EQ(routines(), (Calls{{kStartRoutine, 0}, {kStartRoutine, 2}, {kStartRoutine, 31}}));
    EXPECT_EQ(bits_seen, (std::vector<u32>(3, 0x80000105)));
    for (const StubCall& c : stubs.calls) {
        EXPECT_EQ(c.pc, 0x8c0dc68cu);
        EXPECT_EQ(c.r[0], kActor);
    }
    EXPECT_EQ(words_below_stack(4), (std::vector<u32>{kCallerPr, kActor, 0x80000005, 32}));
}

TEST_F(StatusBits, ContinuationEntriesGoOnOnTheStartsFrame) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        Calls routines;
    };
    const Case cases[] = {{"at the bit test", fn_8c0dc676, {{kStartRoutine, 2}, {kStartRoutine, 3}}},
                          {"after a start routine", fn_8c0dc690, {{kStartRoutine, 3}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The start's frame as a fresh call finds it: counter 2, mask, actor, then the caller's pr.
        ctx.r[15] = kStackTop - 16;
        mem.put32(kStackTop - 16, 2);
        mem.put32(kStackTop - 12, 0b1101);
        mem.put32(kStackTop - 8, kActor);
        mem.put32(kStackTop - 4, kCallerPr);
        stubs.calls.clear();
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(routines(), c.routines);
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(mem.get32(kStackTop - 16), 32u);
    }
}

TEST_F(StatusBits, EndRunsEveryRoutineOfTheMask) {
    mem.put32(kActor + kStatusBits, 0x0000000f);
    ASSERT_TRUE(call(fn_8c0dcaa8, kActor, 0x00000030 | 0x2));
    EXPECT_EQ(mem.get32(kActor + kStatusBits), 0x0000000du);
    EXPECT_EQ(routines(), (Calls{{kEndRoutine, 1}, {kEndRoutine, 4}, {kEndRoutine, 5}}));
    EXPECT_EQ(stubs.calls[0].pr, 0x8c0dcae8u);
}

TEST_F(StatusBits, ArmStep) {
    struct Case {
        u32 own, opponent_flags, opponent;
        u16 after;
    };
    const Case cases[] = {{0, 0, kOpponent, 0x28}, {1, 0, kOpponent, 0x20}, {0, 1, kOpponent, 0x08},
                          {1, 1, kOpponent, 0x00}, {0, 0, 0, 0x08}};
    for (const Case& c : cases) {
        mem.put32(kActor + kActionFlags494, c.own);
        mem.put32(kOpponent + kActionFlags494, c.opponent_flags);
        mem.put16(entry(kActor, 3) + kConditions, 0x0400);
        stubs.stub(kLookUp, returns(c.opponent));
        ASSERT_TRUE(call(fn_8c0dcb04, kActor, 3));
        EXPECT_EQ(mem.get16(entry(kActor, 3) + kConditions), 0x0400u | c.after);
        EXPECT_EQ(stubs.calls_to(kLookUp).back().r[0], 0x1234u);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(StatusBits, StepResetsTheFrameOutputs) {
    mem.put32(kActor + kActionFlags49c, 0xffffffff);
    mem.put32(kActor + kActionFlags498, 0xffffffff);
    mem.put8(kActor + kStatusFlagsFc, 0x77);
    step();
    EXPECT_EQ(mem.get32(kActor + kActionFlags49c), 0xfc3fff87u);
    EXPECT_EQ(mem.get32(kActor + kActionFlags498), 0xdfffffffu);
    EXPECT_EQ(mem.get8(kActor + kStatusFlagsFc), 0u);
    for (u32 k = 0; k < 3; ++k) {
        EXPECT_EQ(mem.get8(kActor + 0x2ac + 40 * k), 1u);
        EXPECT_EQ(mem.get8(kActor + 0x2b9 + 40 * k), 0xffu);
    }
    EXPECT_EQ(call_order(), (Calls{{kCellWrite, 0x8c0dc714}}));
    EXPECT_EQ(stubs.calls[0].r[0], kActor + 0x28c);
    // The ended mask slot is zeroed before the flags byte.
    EXPECT_EQ(mem.stores[2], (StoreRecord{kStackTop - 4 - 24 + 8, 4, 0, 0x8c0dc6b4}));
    EXPECT_EQ(mem.stores[3], (StoreRecord{kActor + kStatusFlagsFc, 1, 0, 0x8c0dc6b4}));
}

TEST_F(StatusBits, TimerEndsTheStatusOnTheStepAfterZero) {
    status(4, 0x002, 2);
    std::vector<bool> ended;
    for (int n = 0; n < 3; ++n) {
        step();
        ended.push_back((mem.get32(kActor + kStatusBits) >> 4 & 1) == 0);
    }
    EXPECT_EQ(ended, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(routines(), (Calls{{kEndRoutine, 4}}));
    EXPECT_EQ(mem.get16(entry(kActor, 4) + kReasons), 0x002u);
    // A paused timer keeps its value.
    status(4, 0x002, 0);
    mem.put32(kActor + kStateFlags270, 0x3000);
    step();
    EXPECT_EQ(mem.get16(entry(kActor, 4) + kTimer), 0u);
    EXPECT_EQ(routines(), (Calls{{kStepRoutine, 4}}));
}

TEST_F(StatusBits, ConditionsCallSitesAndOrder) {
    status(1, 0x001 | 0x400, 0);
    status(6, 0x080, 0);
    status(9, 0x000, 0);
    mem.put32(kActor + kStateFlags48c, 0x8000);
    mem.put32(kFightFlags, 0x100);
    mem.put8(kOpponent + kFighterState4f0, 0x80);
    step();
    // Per-frame routines of the bits that go on, then the end with both ended bits.
    EXPECT_EQ(routines(), (Calls{{kStepRoutine, 9}, {kEndRoutine, 1}, {kEndRoutine, 6}}));
    EXPECT_EQ(mem.get16(entry(kActor, 1) + kReasons), 0x401u);
    EXPECT_EQ(mem.get16(entry(kActor, 6) + kReasons), 0x080u);
    EXPECT_EQ(mem.get32(kActor + kStatusBits), 1u << 9);
    std::vector<u32> returns_seen;
    for (const StubCall& c : stubs.calls) returns_seen.push_back(c.pr);
    EXPECT_EQ(returns_seen, (std::vector<u32>{0x8c0dc714, 0x8c0dcb3a, 0x8c0dcb3a, 0x8c0dc9d8, 0x8c0dcb3a, 0x8c0dca6e,
                                              0x8c0dcae8, 0x8c0dcae8}));
}

TEST_F(StatusBits, EdgeConditionsNeedTheirArmBit) {
    status(2, 0x004, 0);
    mem.put32(kActor + kActionFlags494, 1);
    step();  // the bit is set already: no arm bit, no end
    EXPECT_EQ(mem.get32(kActor + kStatusBits), 1u << 2);
    mem.put32(kActor + kActionFlags494, 0);
    step();  // armed
    EXPECT_EQ(mem.get16(entry(kActor, 2) + kConditions) & 0x08, 0x08u);
    mem.put32(kActor + kActionFlags494, 1);
    step();
    EXPECT_EQ(mem.get32(kActor + kStatusBits), 0u);
    EXPECT_EQ(mem.get16(entry(kActor, 2) + kReasons), 0x004u);
}

}  // namespace
}  // namespace orvex::gen::test
