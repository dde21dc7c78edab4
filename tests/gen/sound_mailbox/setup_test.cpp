// The ring set-up and the packet buffer set-up of the request consumer.
#include <gtest/gtest.h>

#include "gen/tavun_part_03/sound_consumer.h"
#include "tests/gen/sound_mailbox/sound_mailbox_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace sound;
using Stores = std::vector<std::pair<u32, u32>>;

constexpr u32 kMemset = 0x8c0fc8a0;
constexpr u32 kMovmemWords = 0x8c0fc4f4;
constexpr u32 kAllocateBlock = 0x8c01b868;

class SoundSetUpTest : public SoundMailboxTest {
protected:
    void SetUp() override {
        SoundMailboxTest::SetUp();
        stub_callees();
        stub_fill_and_move([this](sh4::Ctx& c) { copies.push_back({c.r[1], c.r[2], c.r[0]}); });
        for (u32 i = 0; i < 32; ++i) mem.put8(kDefaultRingSlot + i, u8(0xc0 + i));
    }
    struct Copy {
        u32 destination, source, bytes;
        bool operator==(const Copy&) const = default;
    };
    std::vector<Copy> copies;
};

TEST_F(SoundSetUpTest, RingSetUpClearsTheRingAndCopiesTheTemplate) {
    struct Case {
        const char* name;
        bool open;
        u32 capacity;
    };
    for (const Case& c : {Case{"four slots", true, 4}, Case{"no slots", true, 0}, Case{"not open", false, 4}}) {
        SCOPED_TRACE(c.name);
        mem.clear_logs();
        stubs.calls.clear();
        copies.clear();
        lay_out(99, 7);
        set_field(kPending, 5);
        set_field(kWriteIndex, 6);
        set_field(kBusy, 1);
        if (!c.open) mem.put32(kSystemPointer, 0);
        for (u32 i = 0; i < 160; ++i) mem.put8(kRingBase + i, 0x5a);
        fill_registers();
        ctx.r[4] = kRingBase;
        ctx.r[5] = c.capacity;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c04b328));
        EXPECT_EQ(words_below_stack(4), (std::vector<u32>{before.r[14], before.r[13], before.r[12], kCallerPr}));
        expect_kept(before, {0, 1, 2, 4, 5, 6});
        if (!c.open) {
            EXPECT_EQ(ctx.r[0], kErrNotOpen);
            EXPECT_TRUE(outside_stores().empty());
            ASSERT_EQ(stubs.calls_to(kReporter).size(), 1u);
            EXPECT_EQ(stubs.calls_to(kReporter)[0].r[0], 0x8c04b328u);
            EXPECT_EQ(stubs.calls_to(kReporter)[0].r[1], kErrNotOpen);
            continue;
        }
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_TRUE(stubs.calls_to(kReporter).empty());
        const Stores fields{{kBlock + kRing, 0x8c04b328},      {kBlock + kRingCapacity, 0x8c04b328},
                            {kBlock + kPending, 0x8c04b328},   {kBlock + kReadIndex, 0x8c04b328},
                            {kBlock + kWriteIndex, 0x8c04b328}, {kBlock + kBusy, 0x8c04b328},
                            {kRingAddressNote, 0x8c04b328}};
        const Stores stores = outside_stores();
        ASSERT_GE(stores.size(), 7u);
        EXPECT_EQ(Stores(stores.begin(), stores.begin() + 7), fields);
        EXPECT_EQ(field(kRing), kRingBase);
        EXPECT_EQ(field(kRingCapacity), c.capacity);
        for (u32 f : {kPending, kReadIndex, kWriteIndex, kBusy}) EXPECT_EQ(field(f), 0u);
        ASSERT_EQ(stubs.calls_to(kMemset).size(), 1u);
        EXPECT_EQ(stubs.calls_to(kMemset)[0].r[2], 32 * c.capacity);
        std::vector<Copy> expected;
        for (u32 i = 0; i < c.capacity; ++i) expected.push_back({slot(i), kDefaultRingSlot, 32});
        EXPECT_EQ(copies, expected);
        for (u32 i = 0; i < 32 * c.capacity; ++i) EXPECT_EQ(mem.get8(kRingBase + i), 0xc0 + i % 32);
        EXPECT_EQ(mem.get8(kRingBase + 32 * c.capacity), 0x5a);
    }
}

TEST_F(SoundSetUpTest, PacketBufferSetUpEmptiesTheBufferAndAllocatesItsBlock) {
    struct Case {
        const char* name;
        bool open;
        u32 allocation;
    };
    for (const Case& c : {Case{"allocated", true, 0}, Case{"allocation fails", true, kErrBadBlockId},
                          Case{"not open", false, 0}}) {
        SCOPED_TRACE(c.name);
        mem.clear_logs();
        stubs.calls.clear();
        lay_out(8);
        set_field(kOutputCount, 9);
        if (!c.open) mem.put32(kSystemPointer, 0);
        for (u32 i = 0; i < 520; ++i) mem.put8(kOutputEntryArea + i, 0x11);
        stubs.stub(kAllocateBlock, returns(c.allocation));
        fill_registers();
        ctx.r[4] = kOutputEntryArea;
        ctx.sr = 0x40000000 | (2 << 4);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c04b4e4));
        EXPECT_EQ((ctx.architectural_sr() >> 4) & 15, 2u);
        EXPECT_EQ(words_below_stack(5)[4], 2u) << "the saved interrupt level";
        EXPECT_EQ(ctx.r[15], kStackTop);
        expect_kept(before, {0, 4, 5, 6});
        const u32 result = c.open ? c.allocation : kErrNotOpen;
        EXPECT_EQ(ctx.r[0], result);
        ASSERT_EQ(stubs.calls_to(kReporter).size(), result ? 1u : 0u);
        if (result) {
            EXPECT_EQ(stubs.calls_to(kReporter)[0].r[0], 0x8c04b4e4u);
            EXPECT_EQ(stubs.calls_to(kReporter)[0].r[1], result);
        }
        if (!c.open) {
            EXPECT_TRUE(outside_stores().empty());
            EXPECT_TRUE(stubs.calls_to(kAllocateBlock).empty());
            continue;
        }
        EXPECT_EQ(mem.get32(kOutputEntriesNote), kOutputEntryArea);
        EXPECT_EQ(field(kOutputEntries), kOutputEntryArea);
        EXPECT_EQ(field(kOutputCount), 0u);
        for (u32 i = 0; i < 512; ++i) EXPECT_EQ(mem.get8(kOutputEntryArea + i), i % 16 ? 0xff : 0) << i;
        EXPECT_EQ(mem.get8(kOutputEntryArea + 512), 0x11);
        ASSERT_EQ(stubs.calls_to(kAllocateBlock).size(), 1u);
        EXPECT_EQ(stubs.calls_to(kAllocateBlock)[0].r[0], kBlock + kPort);
    }
}

}  // namespace
}  // namespace orvex::gen::test
