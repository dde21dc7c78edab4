// The candidates of actions 37/38 (gate, turn flag, classification, exact cycles) and the
// direction-table candidate (table choice by state, mirror and facing; index by the pressed
// byte; the forced action 6; the action check), with their gates.
#include <gtest/gtest.h>

#include "gen/records/fighter_control.h"
#include "gen/tavun_part_06/direction_candidates.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace fighter_control;

constexpr u32 kActor = 0x8c400000;
constexpr u32 kClassification = 0x8c0b6440;
constexpr u32 kInputChannel = 0x8c07a3e2;
constexpr u32 kInputWord = 0x8c07a47e;
constexpr u32 kActionCheck = 0x8c07f6c0;
constexpr u32 kTables = 0x8c1296d8;
constexpr u32 kEntries = 0x8c600000;  // entry k of table t is a stub at kEntries + 0x100 t + 4 k

class DirectionCandidates : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put_bytes(kActor, std::vector<u8>(actor::kRecordSize, 0));
        mem.put32(kActor + actor::kDescriptor, 0x104);
        for (u32 t = 0; t < 3; ++t)
            for (u32 k = 0; k < 16; ++k) mem.put32(kTables + 64 * t + 4 * k, kEntries + 0x100 * t + 4 * k);
        for (u32 a : {0x8c07880cu, 0x8c0789acu, 0x8c0a4b16u}) stubs.allow(a);
        fill_registers();
        ctx.r[4] = kActor;
    }
    void inputs(u32 pressed, u32 mirror, u32 entry_answer, u32 check = 1) {
        stubs.stub(kInputChannel, returns(2));
        StubResult word;
        word.action = [=](sh4::Ctx& c, Memory&) { c.r[0] = c.r[5] == 1 ? pressed : mirror; };
        stubs.stub(kInputWord, word);
        for (u32 t = 0; t < 3; ++t)
            for (u32 k = 0; k < 16; ++k) stubs.stub(kEntries + 0x100 * t + 4 * k, returns(entry_answer));
        stubs.stub(kActionCheck, returns(check));
        stubs.calls.clear();
    }
    const StubCall* call_to_tables() const {
        for (const StubCall& c : stubs.calls)
            if (c.target >= kEntries && c.target < kEntries + 0x300) return &c;
        return nullptr;
    }
};

TEST_F(DirectionCandidates, Actions37And38) {
    struct Case {
        const char* name;
        u32 flags48c, flags498, answer;
        u32 r0;
        bool classified;
        u64 cycles;
    };
    // The gates' own cycles: entry 1, loads, return 2 (3 tests: 6; the turn flag read: 4).
    const Case cases[] = {
        {"action 37", 0, 1, 1, 37, true, 38 + 6 + 4},
        {"bit 3 gives 38", 0x8, 1, 1, 38, true, 37 + 6 + 4},
        {"0x28 is refused by the gate", 0x28, 1, 1, 0xffffffff, false, 14 + 4},
        {"no turn flag", 0, 0, 1, 0xffffffff, false, 22 + 6 + 4},
        {"classification refuses 38", 0x8, 1, 0x10000, 0xffffffff, true, 38 + 6 + 4},
        {"classification refuses 37", 0, 1, 0, 0xffffffff, true, 39 + 6 + 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        stubs.stub(kClassification, returns(c.answer));
        stubs.calls.clear();
        mem.put32(kActor + kStateFlags48c, c.flags48c);
        mem.put32(kActor + actor::kActionFlags498, c.flags498);
        const sh4::Ctx before = regs();
        EXPECT_EQ(run_cycles(fn_8c078768), c.cycles);
        EXPECT_EQ(ctx.r[0], c.r0);
        ASSERT_EQ(stubs.calls.size(), c.classified ? 1u : 0u);
        if (c.classified) {
            EXPECT_EQ(stubs.calls[0].r[1], (c.flags48c & 8) ? 38u : 37u);
            EXPECT_EQ(stubs.calls[0].pr, 0x8c0787c0u);
            EXPECT_EQ(ctx.r[3], 0xffffu);
        }
        EXPECT_EQ(ctx.r[15], before.r[15]);
        EXPECT_EQ(ctx.pr, before.pr);
    }
}

TEST_F(DirectionCandidates, TableChoiceAndIndex) {
    struct Case {
        const char* name;
        u32 flags48c, flags49c;
        u32 pressed, mirror;
        u8 facing;
        u32 table, index;
    };
    const Case cases[] = {
        {"plain table", 0, 0, 0x0102, 0, 0, 0, 2},
        {"mirror clear, facing clear: C", 0x80000, 0, 3, 0, 0, 2, 3},
        {"mirror clear, facing set: B", 0x80000, 0, 3, 0, 2, 1, 3},
        {"mirror set, facing clear: B", 0x100000, 0, 3, 1, 0, 1, 3},
        {"mirror set, facing set: C", 0x200000, 0, 3, 1, 2, 2, 3},
        {"input blocked: index 0, flip 2", 0x80000, 0x100, 7, 1, 0, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        inputs(c.pressed, c.mirror, 0x15);
        mem.put32(kActor + kStateFlags48c, c.flags48c);
        mem.put32(kActor + actor::kActionFlags49c, c.flags49c);
        mem.put8(kActor + kFacing, c.facing);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c078868));
        const StubCall* entry = call_to_tables();
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->target, kEntries + 0x100 * c.table + 4 * c.index);
        EXPECT_EQ(entry->r[0], kActor);
        EXPECT_EQ(entry->pr, 0x8c078930u);
        EXPECT_EQ(ctx.r[0], 0x15u);
        EXPECT_EQ(stubs.calls_to(kInputWord).size(), c.flags49c ? 0u : 2u);
        EXPECT_EQ(ctx.r[15], before.r[15]);
        EXPECT_EQ(ctx.pr, before.pr);
    }
}

TEST_F(DirectionCandidates, ForcedActionAndActionCheck) {
    struct Case {
        const char* name;
        u32 flags48c, pressed, answer, check;
        u32 checked_action, r0;
    };
    const Case cases[] = {
        {"a refusal stays -1", 0, 0, 0xffff, 1, 0xffffffff, 0xffffffff},
        {"bit 3 without pressed bit 1: 6", 0x8, 0, 0xffff, 1, 6, 6},
        {"bit 3 with pressed bit 1: the answer", 0x8, 2, 0x21, 1, 0x21, 0x21},
        {"bit 3 replaces a proposal", 0x8, 1, 0x21, 1, 6, 6},
        {"the check refuses", 0, 0, 0x21, 0x10000, 0x21, 0xffffffff},
        {"negative answers are sign-extended", 0, 0, 0x8001, 1, 0xffff8001, 0xffff8001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        inputs(c.pressed, 1, c.answer, c.check);
        mem.put32(kActor + kStateFlags48c, c.flags48c);
        ASSERT_TRUE(run(fn_8c078868));
        const auto checks = stubs.calls_to(kActionCheck);
        ASSERT_EQ(checks.size(), 1u);
        EXPECT_EQ(checks[0].r[0], kActor);
        EXPECT_EQ(checks[0].r[1], c.checked_action);
        EXPECT_EQ(checks[0].pr, 0x8c078970u);
        EXPECT_EQ(ctx.r[0], c.r0);
    }
}

TEST_F(DirectionCandidates, GatesRefuseBeforeTheTable) {
    struct Case {
        const char* name;
        u32 flags490, flags494;
    };
    const Case cases[] = {{"+0x494 bit 0", 0, 1}, {"+0x490 bit 1", 2, 0}, {"+0x494 0x400", 0, 0x400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        inputs(0, 0, 0x21);
        mem.put32(kActor + actor::kStateFlags490, c.flags490);
        mem.put32(kActor + actor::kActionFlags494, c.flags494);
        ASSERT_TRUE(run(fn_8c078868));
        EXPECT_EQ(ctx.r[0], 0xffffffffu);
        EXPECT_EQ(call_to_tables(), nullptr);
    }
}

TEST_F(DirectionCandidates, TheTwoGates) {
    struct Case {
        u32 flags48c, flags490, flags494;
        u32 full, partial;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0},
        {0x8, 0, 0, 0, 0},
        {0x20, 0, 0, 0xffffffff, 0},
        {0, 1, 0, 0xffffffff, 0xffffffff},
        {0, 0, 0x08000000, 0xffffffff, 0xffffffff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags48c | c.flags490 | c.flags494);
        mem.put32(kActor + kStateFlags48c, c.flags48c);
        mem.put32(kActor + actor::kStateFlags490, c.flags490);
        mem.put32(kActor + actor::kActionFlags494, c.flags494);
        ASSERT_TRUE(run(fn_8c07880c));
        EXPECT_EQ(ctx.r[0], c.full);
        ASSERT_TRUE(run(fn_8c0789ac));
        EXPECT_EQ(ctx.r[0], c.partial);
    }
}

}  // namespace
}  // namespace orvex::gen::test
