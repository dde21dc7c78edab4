// The command condition check with the cancel classification and the membership test stubbed:
// every condition bit, the classification's arguments, and the switch on the entry's index
// (the case that goes on with the flags, an index past the table, a case left to the runtime).
#include <gtest/gtest.h>

#include "gen/records/actor.h"
#include "gen/records/command.h"
#include "gen/records/player.h"
#include "gen/tavun_part_06/command_condition.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kActor = 0x8c300000;
constexpr u32 kEntry = 0x8c310000;
constexpr u32 kCancelKind = 0x8c07ee94, kMembership = 0x8c07d8ec;
constexpr u32 kSwitchTable = 0x8c07c8b8;
constexpr u32 kDebugFlags2 = 0x8c35ab3c;

class CommandCondition : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 s = 0; s < 16; ++s) mem.put16(kSwitchTable + 2 * s, 46);
        mem.put32(kActor + actor::kDescriptor, 0x24);  // side 1, team slot 2
        mem.put16(kActor + actor::kCharId, 0x8003);
        mem.put8(kActor + actor::kScriptByteF7, 0x81);
        mem.put16(kActor + actor::kActionId, 0x0120);
        mem.put32(kActor + actor::kStatusBitsF8, 0xabcd);
        mem.put16(kEntry + command::kAction, 0x8140);
        mem.put8(kEntry + command::kSwitchIndex, 0);
        stubs.stub(kMembership, returns(1));
    }
    u32 check(u16 flags, u32 kind = 0) {
        mem.put16(kEntry + command::kConditionFlags, flags);
        stubs.stub(kCancelKind, returns(kind));
        fill_registers();
        ctx.r[4] = kActor;
        ctx.r[5] = kEntry;
        stubs.calls.clear();
        EXPECT_TRUE(run(fn_8c07c854));
        EXPECT_EQ(ctx.r[15], kStackTop);
        return ctx.r[0];
    }
};

TEST_F(CommandCondition, NoConditions) {
    EXPECT_EQ(check(0x0000), 1u);
    const auto kinds = stubs.calls_to(kCancelKind);
    ASSERT_EQ(kinds.size(), 1u);
    EXPECT_EQ(kinds[0].r[0], 0x8003u);      // the character word, unsigned
    EXPECT_EQ(kinds[0].r[1], 0xffffff81u);  // the variant byte
    EXPECT_EQ(kinds[0].r[2], 0x0120u);
    EXPECT_EQ(kinds[0].r[3], 0xffff8140u);
    EXPECT_EQ(kinds[0].stack[0], 0xabcdu);  // the status bits, stacked
    EXPECT_EQ(kinds[0].pr, 0x8c07c87cu);
    EXPECT_EQ(check(0x0900), 1u);  // bits 8 and 11 are examined only
}

TEST_F(CommandCondition, CancelKinds) {
    const struct {
        u16 flags;
        u32 kind, result;
    } cases[] = {
        {0x1, 1, 1}, {0x1, 2, 0}, {0x2, 2, 1}, {0x2, 1, 0}, {0x3, 1, 0}, {0x3, 3, 1},
        {0x1, 4, 0}, {0x2, 4, 0}, {0x1, 0x101, 1}, {0x1, 0x100, 0},  // the kind is a byte
    };
    for (const auto& c : cases) EXPECT_EQ(check(c.flags, c.kind), c.result) << c.flags << " " << c.kind;
}

TEST_F(CommandCondition, TeamSlot) {
    const struct {
        u8 b1;
        u32 debug;
        u32 result;
    } cases[] = {{2, 0, 1}, {0, 0, 0}, {0, 0x20000000, 1}, {6, 0, 0}, {0, 0xdfffffff, 0}};
    for (const auto& c : cases) {
        mem.put8(player::record(1) + player::kB1, c.b1);
        mem.put32(kDebugFlags2, c.debug);
        EXPECT_EQ(check(0x4), c.result) << int(c.b1) << " " << c.debug;
    }
}

TEST_F(CommandCondition, ActionFlagPatterns) {
    const struct {
        u32 word;
        u32 bit3, bit4, bit5, bit6;
    } cases[] = {
        {0x08020000 | 0x80000, 1, 0, 0, 0},
        {0x08020000, 0, 1, 0, 0},
        {0x08120000, 0, 0, 0, 0},
        {0x000a0000, 0, 0, 1, 0},
        {0x00020000, 0, 0, 0, 1},
        {0x00220000, 0, 0, 0, 0},
        {0x08080000, 0, 0, 0, 0},
        {0xf7c7ffff & ~0x08380000u, 0, 0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.word);
        mem.put32(kActor + actor::kActionFlags494, c.word);
        EXPECT_EQ(check(0x08), c.bit3);
        EXPECT_EQ(check(0x10), c.bit4);
        EXPECT_EQ(check(0x20), c.bit5);
        EXPECT_EQ(check(0x40), c.bit6);
    }
    mem.put32(kActor + actor::kActionFlags494, 0x080a0000);
    EXPECT_EQ(check(0x28), 0u);  // bits 3 and 5 together never pass
}

TEST_F(CommandCondition, MembershipAndStatusByte) {
    for (u8 mode : {0x00, 0x02, 0xfd}) {
        for (u32 member : {0u, 1u}) {
            stubs.stub(kMembership, returns(member));
            mem.put8(kEntry + command::kMode, mode);
            EXPECT_EQ(check(0x80), member);
            const auto calls = stubs.calls_to(kMembership);
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].r[0], kActor);
            EXPECT_EQ(calls[0].r[1], 0xffff8140u);
            EXPECT_EQ(calls[0].r[2], (mode & 2) ? 1u : 0u);
            EXPECT_EQ(calls[0].pr, 0x8c07c9f0u);
        }
    }
    for (u8 status : {0x00, 0x20, 0xdf}) {
        mem.put8(kActor + actor::kStatusByteFc, status);
        EXPECT_EQ(check(0x200), (status & 0x20) ? 1u : 0u);
        EXPECT_EQ(check(0x400), (status & 0x20) ? 0u : 1u);
        EXPECT_EQ(check(0x600), 0u);
    }
}

TEST_F(CommandCondition, SwitchOnTheEntryIndex) {
    mem.put16(kSwitchTable + 2 * 5, 0x40);
    for (u32 index : {0u, 15u, 16u, 255u}) {
        mem.put8(kEntry + command::kSwitchIndex, u8(index));
        EXPECT_EQ(check(0x1, 0), 0u) << index;  // the flags were tested
        EXPECT_EQ(check(0x0, 0), 1u) << index;
    }
    // Case 5 leaves through the runtime at 0x8c07c8aa + 0x40, the flags untested. The stand-in
    // for that case's code releases the routine's frame and returns for it.
    StubResult other_case = returns(0x77);
    other_case.action = [](sh4::Ctx& c, Memory& m) {
        c.r[15] += 12;
        c.pr = m.read32(c.r[15]);
        c.r[15] += 4;
    };
    stubs.stub(0x8c07c8ea, other_case);
    mem.put8(kEntry + command::kSwitchIndex, 5);
    EXPECT_EQ(check(0x1, 0), 0x77u);
    EXPECT_EQ(stubs.calls_to(0x8c07c8ea).size(), 1u);
}

}  // namespace
}  // namespace orvex::gen::test
