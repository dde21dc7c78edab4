// Action cancel classification: the kind of every pair of classes, the arguments of both
// classification look-ups, and the application of the kind of command-input record 0 (flag
// word of the player, pending sub-state requests, the kind-4 mark).
#include <gtest/gtest.h>

#include "gen/records/actor.h"
#include "gen/records/command.h"
#include "gen/records/player.h"
#include "gen/tavun_part_07/cancel_kinds.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kClassify = 0x8c0b6388;
constexpr u32 kActor = 0x8c300000;
constexpr u32 kRecord0 = kActor + actor::kCommandInputs;
constexpr u32 kSubstate = 0x4f8;  // pending sub-state and its parameter, set by 0x8c07914e
constexpr u32 kSubstateParam = 0x4f6;

class CancelKinds : public GuestTest {
protected:
    // The classification answers c1 for the first look-up and c2 for the second (low bits set,
    // which the kind must ignore).
    void classes(u32 c1, u32 c2) {
        stubs.script(kClassify, {returns(0xffffff00 | c1 | 0x0a), returns(c2 | 0x05)});
    }
};

TEST_F(CancelKinds, KindOfEveryClassPair) {
    const struct {
        u32 c1, c2, flags, kind;
    } cases[] = {
        {0x40, 0x40, 0x00000010, 4}, {0x40, 0x40, 0x00800000, 4}, {0x40, 0x40, 0x00000000, 0},
        {0x40, 0x40, 0x00000020, 0}, {0x40, 0x50, 0, 1},          {0x40, 0x60, 0, 1},
        {0x40, 0x70, 0x00800010, 0}, {0x50, 0x40, 0x00800010, 0}, {0x50, 0x50, 0, 1},
        {0x50, 0x60, 0, 2},          {0x60, 0x50, 0, 1},          {0x60, 0x60, 0, 2},
        {0x60, 0x30, 0, 0},          {0x30, 0x60, 0, 0},          {0x70, 0x50, 0, 0},
        {0xf0, 0x40, 0x00800010, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.c1 << " to " << c.c2 << " flags " << c.flags);
        classes(c.c1, c.c2);
        fill_registers();
        ctx.r[4] = 0xabcd0107;
        ctx.r[5] = 0x1234ff83;
        ctx.r[6] = 0x00010042;
        ctx.r[7] = 0x8000ffc0;
        mem.put32(kStackTop, c.flags);
        mem.clear_logs();
        stubs.calls.clear();
        const auto before = regs();
        ASSERT_TRUE(run(fn_8c07ee94));
        EXPECT_EQ(ctx.r[0], c.kind);
        EXPECT_EQ(ctx.r[15], kStackTop);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6});
        const auto calls = stubs.calls_to(kClassify);
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0].r[0], 0x0107u);
        EXPECT_EQ(calls[0].r[1], 0xffffff83u);  // the variant byte, as the guest's byte load
        EXPECT_EQ(calls[0].r[2], 0x0042u);
        EXPECT_EQ(calls[0].pr, 0x8c07eec8u);
        EXPECT_EQ(calls[1].r[2], 0xffc0u);
        EXPECT_EQ(calls[1].pr, 0x8c07eee8u);
        // pr, position, variant, the actions and the cleared result; the two classes; the kind.
        EXPECT_EQ(words_below_stack(1), std::vector<u32>{kCallerPr});
        EXPECT_EQ(mem.get16(kStackTop - 6), 0x0107u);
        EXPECT_EQ(mem.get16(kStackTop - 14), c.c1);
        EXPECT_EQ(mem.get16(kStackTop - 16), c.c2);
        EXPECT_EQ(mem.get8(kStackTop - 19), c.kind);
        ASSERT_EQ(mem.stores.size(), 9u);
        for (const auto& s : mem.stores) EXPECT_EQ(s.pc, 0x8c07ee94u);
    }
    classes(0x40, 0x40);
    EXPECT_EQ(run_cycles(fn_8c07ee94), 1 + 6 + 3 + 2 + 1 + 3 + 2 + 1 + 3 + 1 + 1 + 1 + 2u);
}

class CancelApplication : public CancelKinds {
protected:
    static constexpr u32 kSide = 2;
    u32 flags_0c() const { return mem.get32(player::record(kSide) + player::kFlags0c); }

    void actor(u8 mode, u16 link) {
        mem.put32(kActor + actor::kDescriptor, 0x200 | (kSide << 2) | 1);
        mem.put16(kActor + actor::kCharId, 0x0203);
        mem.put8(kActor + actor::kScriptByteF7, 1);
        mem.put16(kActor + actor::kActionId, 0x8001);
        mem.put32(kActor + actor::kStatusBitsF8, 0x00800000);
        mem.put16(kRecord0 + command::kInputAction, 0x0077);
        mem.put16(kRecord0 + command::kInputLinkCode, link);
        mem.put8(kRecord0 + command::kInputMode, mode);
        mem.put32(kActor + actor::kActionFlags498, 0x00000100);
        mem.put32(player::record(kSide) + player::kFlags0c, 0x01);
        mem.put16(kActor + kSubstate, 0xeeee);
        mem.put16(kActor + kSubstateParam, 0xdddd);
    }
};

TEST_F(CancelApplication, AppliesTheKindOfRecord0) {
    const struct {
        const char* name;
        u8 mode;
        u16 link;
        u32 kind;
        u32 flags_0c, flags_498;
        std::vector<u64> requests;  // the sub-states stored, in order
    } cases[] = {
        {"kind 1", 0, 0x0000, 1, 0x09, 0x100, {3}},
        {"kind 2", 1, 0x0000, 2, 0x11, 0x100, {3}},
        {"kind 4", 0, 0x0000, 4, 0x01, 0x80000100, {1}},
        {"kind 0", 0, 0x0000, 0, 0x01, 0x100, {}},
        {"link 0x0100, kind 1: (1, 8) then (3, 8)", 0, 0x0100, 1, 0x09, 0x100, {1, 3}},
        {"link 0x0080, kind 4", 1, 0x0080, 4, 0x01, 0x80000100, {1, 1}},
        {"link 0x0080, kind 0", 1, 0x0080, 0, 0x01, 0x100, {1}},
        {"mode 2 changes nothing", 2, 0x0180, 1, 0x01, 0x100, {}},
        {"mode 255 changes nothing", 255, 0x0180, 1, 0x01, 0x100, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        actor(c.mode, c.link);
        stubs.stub(0x8c07ee94, returns(0xffffff00 | c.kind));
        stubs.allow(0x8c07914e);
        fill_registers();
        ctx.r[4] = kActor;
        stubs.calls.clear();
        mem.clear_logs();
        ASSERT_TRUE(run(fn_8c07efaa));
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);
        EXPECT_EQ(flags_0c(), c.flags_0c);
        EXPECT_EQ(mem.get32(kActor + actor::kActionFlags498), c.flags_498);
        std::vector<u64> requests;
        for (const auto& st : mem.stores) {
            if (st.address == kActor + kSubstate) requests.push_back(st.value);
            if (st.address == kActor + kSubstateParam) {
                EXPECT_EQ(st.value, 8u);
            }
        }
        EXPECT_EQ(requests, c.requests);
        const auto kinds = stubs.calls_to(0x8c07ee94);
        if (c.mode >= 2) {
            EXPECT_TRUE(kinds.empty());
            EXPECT_EQ(mem.get16(kActor + kSubstate), 0xeeeeu);
            continue;
        }
        ASSERT_EQ(kinds.size(), 1u);
        EXPECT_EQ(kinds[0].r[0], 0x0203u);
        EXPECT_EQ(kinds[0].r[1], 1u);
        EXPECT_EQ(kinds[0].r[2], 0xffff8001u);
        EXPECT_EQ(kinds[0].r[3], 0x0077u);
        EXPECT_EQ(kinds[0].stack[0], 0x00800000u);  // the flag word, pushed
        EXPECT_EQ(kinds[0].pr, 0x8c07f004u);
    }
}

// The whole chain with the classification stubbed: class 0x40 to 0x40 under flag bit 23.
TEST_F(CancelApplication, ThroughTheClassification) {
    actor(0, 0);
    classes(0x40, 0x40);
    stubs.allow(0x8c07914e);
    stubs.allow(0x8c07ee94);
    ctx.r[4] = kActor;
    ASSERT_TRUE(run(fn_8c07efaa));
    EXPECT_EQ(mem.get32(kActor + actor::kActionFlags498), 0x80000100u);
    EXPECT_EQ(mem.get16(kActor + kSubstate), 1u);
    const auto calls = stubs.calls_to(kClassify);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].r[2], 0x8001u);
    EXPECT_EQ(calls[1].r[2], 0x0077u);
}

}  // namespace
}  // namespace orvex::gen::test
