// The channel pair setters (the two channel operations in order, low 16 bits of each operand
// sign-extended, the actor passed through) and the fight gauge set-up (its stores in order,
// the twelve look-ups, the fixed start values, the timers left alone).
#include <gtest/gtest.h>

#include "gen/records/fighter_gauges.h"
#include "gen/tavun_part_06/fighter_setup.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace fighter_gauges;

constexpr u32 kChannelOp = 0x8c084038;
constexpr u32 kParamByte = 0x8c0bcf8c;
constexpr u32 kActor = 0x8c400000;

class ChannelPairs : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.stub(kChannelOp, returns(0xffffffff));
        fill_registers();
    }
};

TEST_F(ChannelPairs, TwoOperationsInOrderWithSignExtendedOperands) {
    struct Case {
        const char* name;
        u32 a, b, c, d;
        u32 r6_1, r7_1, r6_2, r7_2;
    };
    const Case cases[] = {
        {"small operands", 1, 2, 3, 4, 1, 2, 3, 4},
        {"upper halves ignored", 0xabcd0010, 0x12340020, 0xffff0030, 0x00010040, 0x10, 0x20, 0x30, 0x40},
        {"high operands sign-extended", 0x8000, 0xffff, 0x0000f092, 0x7fff, 0xffff8000, 0xffffffff,
         0xfffff092, 0x7fff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        ctx.r[4] = c.a;
        ctx.r[5] = c.b;
        ctx.r[6] = c.c;
        ctx.r[7] = c.d;
        ctx.r[15] -= 4;
        mem.put32(ctx.r[15], 0x5a5a0001);  // the stack argument, passed through unread
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c078edc));
        ASSERT_EQ(stubs.calls.size(), 2u);
        const StubCall& one = stubs.calls[0];
        const StubCall& two = stubs.calls[1];
        EXPECT_EQ((std::vector<u32>{one.r[0], one.r[1], one.r[2], one.r[3]}),
                  (std::vector<u32>{1, 3, c.r6_1, c.r7_1}));
        EXPECT_EQ((std::vector<u32>{two.r[0], two.r[1], two.r[2], two.r[3]}),
                  (std::vector<u32>{2, 4, c.r6_2, c.r7_2}));
        EXPECT_EQ(one.stack[0], 0x5a5a0001u);
        EXPECT_EQ(two.stack[0], 0x5a5a0001u);
        EXPECT_EQ(one.pr, 0x8c078f08u);
        EXPECT_EQ(two.pr, 0x8c078f24u);
        EXPECT_EQ(ctx.r[0], 0xffffffffu);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        ctx.r[15] += 4;
    }
}

TEST_F(ChannelPairs, FixedPairsForTheActor) {
    stubs.allow(0x8c078edc);
    ctx.r[4] = kActor;
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c078f38));
    ASSERT_EQ(stubs.calls.size(), 2u);
    EXPECT_EQ(stubs.calls[0].r[2], 0x1000u);
    EXPECT_EQ(stubs.calls[0].r[3], 0u);
    EXPECT_EQ(stubs.calls[1].r[2], 0x0c00u);
    EXPECT_EQ(stubs.calls[1].r[3], 0xfffff092u);
    EXPECT_EQ(stubs.calls[0].stack[0], kActor);
    EXPECT_EQ(stubs.calls[1].stack[0], kActor);
    EXPECT_EQ(ctx.r[0], 0xffffffffu);
    EXPECT_EQ(ctx.r[15], before.r[15]);
    EXPECT_EQ(ctx.pr, before.pr);
}

class GaugeSetup : public GuestTest {
protected:
    // The look-up answers element k with 0x40 + k, or with 0x80 + k for a selector with bit 8.
    void SetUp() override {
        GuestTest::SetUp();
        StubResult lookup;
        lookup.action = [](sh4::Ctx& c, Memory&) { c.r[0] = ((c.r[4] & 0x100) ? 0x80 : 0x40) + c.r[6]; };
        stubs.stub(kParamByte, lookup);
        mem.put_bytes(kActor + kGaugeBase, std::vector<u8>(0x4c, 0xee));
        fill_registers();
        ctx.r[6] = kActor;
        ctx.r[5] = 0x1207;
        ctx.r[7] = 0x33;
    }
};

TEST_F(GaugeSetup, StoresInOrderWithTheParameterBytes) {
    struct Case {
        const char* name;
        u32 selector;
        u32 base;
    };
    const Case cases[] = {{"low bytes", 0xfffffeff, 0x40}, {"high bytes", 0x100, 0x80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ctx.r[4] = c.selector;
        mem.clear_logs();
        stubs.calls.clear();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c07929a));
        struct Store {
            u32 offset, size, value;
        };
        const u32 b = c.base;
        const std::vector<Store> expected = {
            {0x4a6, 2, 300}, {0x4a8, 2, 0}, {0x4b0, 2, 0}, {0x4bc, 2, 0}, {0x4c4, 2, 0},
            {0x4da, 2, 0},   {0x4dc, 2, 0}, {0x4de, 2, 0}, {0x4e0, 2, 0}, {0x4e2, 2, 0},
            {0x4e4, 2, 0},   {0x4b8, 2, 5},
            {0x4ac, 2, b + 10}, {0x4ae, 2, b + 11}, {0x4c0, 2, b + 6}, {0x4c2, 2, b + 7},
            {0x4c8, 2, b + 3},  {0x4ca, 2, b + 4},  {0x4d0, 2, b + 8}, {0x4d2, 2, b + 9},
            {0x4e6, 1, b + 0},  {0x4e7, 1, b + 1},  {0x4e8, 1, b + 5}, {0x4e9, 1, b + 2},
            {0x4d4, 2, 0},   {0x4d8, 2, 60}, {0x4eb, 1, 0}, {0x4b4, 2, 1}, {0x4b6, 2, 0xffff},
        };
        std::vector<StoreRecord> actor_stores;
        for (const StoreRecord& s : mem.stores)
            if (s.address >= kActor && s.address < kActor + actor::kRecordSize) actor_stores.push_back(s);
        ASSERT_EQ(actor_stores.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(actor_stores[i].address, kActor + expected[i].offset);
            EXPECT_EQ(actor_stores[i].size, expected[i].size);
            EXPECT_EQ(actor_stores[i].value, expected[i].value);
            EXPECT_EQ(actor_stores[i].pc, 0x8c07929au);
        }
        // Twelve look-ups, each with the selector, the character and its element.
        const u32 elements[] = {10, 11, 6, 7, 3, 4, 8, 9, 0, 1, 5, 2};
        ASSERT_EQ(stubs.calls.size(), 12u);
        for (u32 i = 0; i < 12; ++i) {
            EXPECT_EQ(stubs.calls[i].r[0], c.selector);
            EXPECT_EQ(stubs.calls[i].r[1], 0x1207u);
            EXPECT_EQ(stubs.calls[i].r[2], elements[i]);
            EXPECT_EQ(stubs.calls[i].pr, 0x8c079300 + 8 * i);
        }
        // The timers and the words the set-up does not own keep what they held.
        for (u32 offset : {0x4aa, 0x4b2, 0x4be, 0x4c6, 0x4ce, 0x4ba, 0x4cc, 0x4d6})
            EXPECT_EQ(mem.get16(kActor + offset), 0xeeeeu) << offset;
        EXPECT_EQ(mem.get8(kActor + 0x4ea), 0xeeu);
        EXPECT_EQ(ctx.r[8], before.r[8]);
        EXPECT_EQ(ctx.pr, before.pr);
        EXPECT_EQ(ctx.r[15], before.r[15]);
        EXPECT_EQ(words_below_stack(2), (std::vector<u32>{before.r[8], before.pr}));
    }
}

TEST_F(GaugeSetup, NoParameterTableGivesZeros) {
    stubs.stub(kParamByte, returns(0));
    ctx.r[4] = 0;
    ASSERT_TRUE(run(fn_8c07929a));
    for (u32 offset : {0x4ac, 0x4ae, 0x4c0, 0x4c2, 0x4c8, 0x4ca, 0x4d0, 0x4d2})
        EXPECT_EQ(mem.get16(kActor + offset), 0u) << offset;
    EXPECT_EQ(mem.get32(kActor + 0x4e6), 0u);
    EXPECT_EQ(mem.get16(kActor + 0x4a6), 300u);
    EXPECT_EQ(mem.get16(kActor + 0x4b4), 1u);
    EXPECT_EQ(mem.get16(kActor + 0x4b6), 0xffffu);
}

}  // namespace
}  // namespace orvex::gen::test
