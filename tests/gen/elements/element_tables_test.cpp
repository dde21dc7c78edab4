// The element tables: look-ups by group and element, the reset, both group registrations, the
// release of group blocks and of record data words, and the initialisation of slots and depths.
#include <gtest/gtest.h>

#include <cstring>

#include "gen/records/elements.h"
#include "gen/tavun_part_05/element_tables.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace elements;

constexpr u32 kBlockRelease = 0x8c0beb70;
constexpr u32 kByteFill = 0x8c022be0;
constexpr u32 kBlockA = 0x8c300000;
constexpr u32 kBlockB = 0x8c310000;

class ElementTables : public GuestTest {
protected:
    // A data block of `offsets.size()` entries; each entry's high byte is set to show it is
    // not read.
    void put_block(u32 block, const std::vector<u32>& offsets) {
        mem.put32(block, u32(offsets.size()));
        for (u32 i = 0; i < offsets.size(); ++i) mem.put32(block + 4 + 4 * i, 0x5a000000u | offsets[i]);
    }
    void fill_tables(u8 v) {
        for (u32 a = kElementBase; a < kRecords; ++a) mem.put8(a, v);
        for (u32 a = kRecords; a < element_record(kRecordCount); ++a) mem.put8(a, v);
        for (u32 a = kSlots; a < element_slot(kRecordCount); ++a) mem.put8(a, v);
        for (u32 a = kParams; a < element_param(kParamCount); ++a) mem.put8(a, v);
    }
    struct Record {
        u32 data, draw, sizes, images;
        bool operator==(const Record&) const = default;
    };
    Record record_at(u32 n) const {
        const u32 a = element_record(n);
        return {mem.get32(a + kData), mem.get32(a + kDrawRecord), mem.get32(a + kTextureSizes),
                mem.get32(a + kImageEntries)};
    }
    // Registration with the drawing tables as arguments, from a fresh stack.
    void register_group(u32 block, u32 first, u32 g, u32 depth_base) {
        ctx.r[4] = block;
        ctx.r[5] = first;
        ctx.r[6] = 0x8c3a0000 + g;   // draw record
        ctx.r[7] = 0x8c3b0000 + g;   // texture sizes
        ctx.r[15] = kStackTop - 12;
        mem.put32(kStackTop - 12, 0x8c3c0000 + g);  // image entries
        mem.put32(kStackTop - 8, g);
        mem.put32(kStackTop - 4, depth_base);
        ASSERT_TRUE(run(fn_8c060bf8));
        ctx.r[15] = kStackTop;
    }
};

TEST_F(ElementTables, LookUpsAddTheElementToTheGroupsBase) {
    mem.put32(kElementBase + 0, 0);
    mem.put32(kElementBase + 4, 7);
    mem.put32(kElementBase + 8, 0x00030005);  // used modulo 65536
    mem.put32(kDepthBase + 4, 384);
    struct Case {
        u32 element, group, number;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{3, 0, 3}, Case{0, 1, 7}, Case{2, 1, 9},
                          Case{0, 2, 5}, Case{300, 1, 307}}) {
        SCOPED_TRACE(testing::Message() << c.element << " of group " << c.group);
        fill_registers();
        ctx.r[4] = c.element;
        ctx.r[5] = c.group;
        const sh4::Ctx before = regs();
        mem.clear_logs();
        ASSERT_TRUE(run(fn_8c060ad8));
        EXPECT_EQ(ctx.r[0], kSlots + 20 * c.number);
        expect_kept(before, {0, 1});
        ASSERT_TRUE(run(fn_8c060b10));
        EXPECT_EQ(ctx.r[0], kRecords + 24 * c.number);
        EXPECT_TRUE(mem.stores.empty());
    }
    for (u32 g = 0; g < kGroups; ++g) {
        ctx.r[4] = g;
        ASSERT_TRUE(run(fn_8c060abc));
        EXPECT_EQ(ctx.r[0], mem.get32(kElementBase + 4 * g));
        ASSERT_TRUE(run(fn_8c060f7c));
        EXPECT_EQ(ctx.r[0], mem.get32(kDepthBase + 4 * g));
    }
}

TEST_F(ElementTables, ResetClearsRecordsAndGroupsOnly) {
    fill_tables(0xaa);
    mem.clear_logs();
    ASSERT_TRUE(run(fn_8c060b48));
    EXPECT_EQ(mem.get16(kElementCount), 0u);
    for (u32 n = 0; n < kRecordCount; ++n) {
        EXPECT_EQ(record_at(n), (Record{0, 0, 0, 0})) << n;
        EXPECT_EQ(mem.get16(element_record(n) + kRecordWord08), 0u);
        EXPECT_EQ(mem.get16(element_record(n) + kRecordWord10), 0u);
        EXPECT_EQ(mem.get16(element_record(n) + 0x0a), 0xaaaau);  // not cleared
    }
    for (u32 g = 0; g < kGroups; ++g) {
        EXPECT_EQ(mem.get32(element_group(g) + kBlock), 0u);
        EXPECT_EQ(mem.get8(element_group(g) + kOwnsBlock), 0xffu);
        EXPECT_EQ(mem.get32(kElementBase + 4 * g), 0u);
        EXPECT_EQ(mem.get32(kDepthBase + 4 * g), 0u);
    }
    EXPECT_EQ(mem.get32(kSlots), 0xaaaaaaaau);
    EXPECT_EQ(mem.get32(kParams), 0xaaaaaaaau);
    // The count first, then each record's fields in their order.
    ASSERT_GE(mem.stores.size(), 7u);
    const u32 order[] = {kElementCount, kRecords + kData, kRecords + kImageEntries,
                         kRecords + kDrawRecord, kRecords + kTextureSizes, kRecords + kRecordWord08,
                         kRecords + kRecordWord10};
    for (u32 i = 0; i < 7; ++i) EXPECT_EQ(mem.stores[i].address, order[i]);
}

TEST_F(ElementTables, RegistrationNumbersTheElementsFromTheFirstEntry) {
    struct Case {
        const char* name;
        u32 entries, first;
        u32 registered;
    };
    const Case cases[] = {
        {"from entry 0", 3, 0, 3},
        {"from entry 2", 4, 2, 2},
        {"first entry at the count", 3, 3, 0},
        {"first entry past the count", 3, 9, 0},
        {"empty block", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill_tables(0);
        mem.put16(kElementCount, 5);
        std::vector<u32> offsets;
        for (u32 i = 0; i < c.entries; ++i) offsets.push_back(0x100 + 0x40 * i);
        put_block(kBlockA, offsets);
        register_group(kBlockA, c.first, 1, 384);
        EXPECT_EQ(mem.get32(element_group(1) + kBlock), kBlockA);
        EXPECT_EQ(mem.get8(element_group(1) + kOwnsBlock), 1u);
        EXPECT_EQ(mem.get32(kElementBase + 4), 5u);
        EXPECT_EQ(mem.get32(kDepthBase + 4), 384u);
        EXPECT_EQ(mem.get16(kElementCount), 5u + c.registered);
        for (u32 k = 0; k < c.registered; ++k)
            EXPECT_EQ(record_at(5 + k), (Record{kBlockA + 0x100 + 0x40 * (c.first + k), 0x8c3a0001,
                                                0x8c3b0001, 0x8c3c0001}))
                << k;
        EXPECT_EQ(record_at(5 + c.registered), (Record{0, 0, 0, 0}));
    }
}

TEST_F(ElementTables, RegisteringAgainAppendsASecondRun) {
    fill_tables(0);
    put_block(kBlockA, {0x10, 0x20});
    put_block(kBlockB, {0x30});
    register_group(kBlockA, 0, 0, 0);
    register_group(kBlockB, 0, 0, 256);
    EXPECT_EQ(mem.get32(element_group(0) + kBlock), kBlockB);
    EXPECT_EQ(mem.get32(kElementBase), 2u);
    EXPECT_EQ(mem.get16(kElementCount), 3u);
    EXPECT_EQ(record_at(0).data, kBlockA + 0x10);
    EXPECT_EQ(record_at(1).data, kBlockA + 0x20);
    EXPECT_EQ(record_at(2).data, kBlockB + 0x30);
}

TEST_F(ElementTables, RegistrationFromABlockWithItsOwnTables) {
    struct Case {
        const char* name;
        u32 entries, first;
        u32 registered;
        u8 owns;
    };
    const Case cases[] = {
        {"from entry 0", 5, 0, 3, 1},
        {"from entry 3", 7, 3, 2, 0},
        {"two table entries only", 5, 3, 0, 0},
        {"tables past the count", 2, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill_tables(0);
        mem.put16(kElementCount, 2);
        std::vector<u32> offsets;
        for (u32 i = 0; i < c.entries + 2; ++i) offsets.push_back(0x200 + 0x40 * i);
        put_block(kBlockA, offsets);
        mem.put32(kBlockA, c.entries);  // entries past the count exist but are not elements
        fill_registers();
        ctx.r[4] = kBlockA;
        ctx.r[5] = c.first;
        ctx.r[6] = 0x8c3a0000;
        ctx.r[7] = 1;
        ctx.r[15] = kStackTop - 4;
        mem.put32(kStackTop - 4, 256);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c060d00));
        ctx.r[15] = kStackTop;
        EXPECT_EQ(mem.get32(element_group(1) + kBlock), kBlockA);
        EXPECT_EQ(mem.get8(element_group(1) + kOwnsBlock), c.owns);
        EXPECT_EQ(mem.get32(kElementBase + 4), 2u);
        EXPECT_EQ(mem.get32(kDepthBase + 4), 256u);
        EXPECT_EQ(mem.get16(kElementCount), 2u + c.registered);
        const u32 sizes = kBlockA + 0x200 + 0x40 * c.first + 2;
        const u32 images = sizes + 0x40;
        for (u32 k = 0; k < c.registered; ++k)
            EXPECT_EQ(record_at(2 + k),
                      (Record{kBlockA + 0x200 + 0x40 * (c.first + 2 + k), 0x8c3a0000, sizes, images}))
                << k;
        EXPECT_EQ(record_at(2 + c.registered), (Record{0, 0, 0, 0}));
        for (int n : {8, 9, 10, 11, 12, 13, 14}) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
    }
}

TEST_F(ElementTables, GroupReleaseFreesOwnedBlocksAndForgetsTheOthers) {
    stubs.stub(kBlockRelease);
    const u8 owns[] = {1, 0, 0xff};
    for (u32 g = 0; g < kGroups; ++g) {
        mem.put32(element_group(g) + kBlock, kBlockA + g);
        mem.put8(element_group(g) + kOwnsBlock, owns[g]);
    }
    mem.put16(kElementCount, 4);
    fill_registers();
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c060e54));
    const std::vector<StubCall> calls = stubs.calls_to(kBlockRelease);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].r[0], element_group(0) + kBlock);
    EXPECT_EQ(calls[1].r[0], element_group(2) + kBlock);
    EXPECT_EQ(calls[0].pr, 0x8c060e84u);
    EXPECT_EQ(mem.get32(element_group(1) + kBlock), 0u);
    EXPECT_EQ(mem.get32(element_group(0) + kBlock), kBlockA);  // the stub frees nothing
    EXPECT_EQ(mem.get16(kElementCount), 4u);
    for (u32 g = 0; g < kGroups; ++g) EXPECT_EQ(mem.get8(element_group(g) + kOwnsBlock), owns[g]);
    for (int n : {8, 9, 10, 11, 12, 13, 14, 15}) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
}

TEST_F(ElementTables, RecordReleaseHandsEachDataWordOver) {
    stubs.stub(kBlockRelease);
    for (u32 count : {0u, 1u, 3u}) {
        SCOPED_TRACE(count);
        stubs.calls.clear();
        mem.put16(kElementCount, count);
        ASSERT_TRUE(run(fn_8c060f2c));
        const std::vector<StubCall> calls = stubs.calls_to(kBlockRelease);
        ASSERT_EQ(calls.size(), count);
        for (u32 k = 0; k < count; ++k) EXPECT_EQ(calls[k].r[0], element_record(k) + kData);
        EXPECT_EQ(mem.get16(kElementCount), 0u);
    }
}

TEST_F(ElementTables, SlotAndParamInitialisers) {
    stubs.allow(kByteFill);
    fill_tables(0xaa);
    ctx.r[4] = element_slot(3);
    mem.clear_logs();
    ASSERT_TRUE(run(fn_8c060f94));
    for (u32 k = 0; k < kSlotSize; ++k)
        EXPECT_EQ(mem.get8(element_slot(3) + k), k == kSlotSignal || k == kSlotSignal + 1 ? 0xff : 0) << k;
    EXPECT_EQ(mem.get8(element_slot(4)), 0xaau);
    ASSERT_FALSE(mem.stores.empty());
    EXPECT_EQ(mem.stores.back().address, element_slot(3) + kSlotSignal);

    ctx.r[4] = element_param(7);
    mem.clear_logs();
    ASSERT_TRUE(run(fn_8c060fc8));
    std::vector<u32> order;
    for (const StoreRecord& s : mem.stores) order.push_back(s.address - element_param(7));
    EXPECT_EQ(order, (std::vector<u32>{kParamOwnerElement, kParamOwnerGroup, kParamAttached,
                                       kParamTask}));
    EXPECT_EQ(mem.get32(element_param(7) + kParamOwnerGroup), kFree);
    EXPECT_EQ(mem.get32(element_param(7) + kParamOwnerElement), kFree);
    EXPECT_EQ(mem.get8(element_param(7) + kParamAttached), 0u);
    EXPECT_EQ(mem.get32(element_param(7) + kParamTask), 0u);
    EXPECT_EQ(mem.get32(element_param(7) + kParamDepth), 0xaaaaaaaau);
    EXPECT_EQ(mem.get16(element_param(7) + kParamFrameCount), 0xaaaau);
}

TEST_F(ElementTables, InitialisationClearsSlotsAndRampsTheDepths) {
    for (u32 callee : {kByteFill, 0x8c060f94u, 0x8c060fc8u}) stubs.allow(callee);
    fill_tables(0xaa);
    const float step = 0.1f;
    u32 step_bits;
    std::memcpy(&step_bits, &step, 4);
    mem.put32(kDepthStep, step_bits);
    ctx.fr[14] = 3.0f;
    ctx.fr[15] = -2.0f;
    fill_registers();
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c060ff2));
    for (u32 n = 0; n < kRecordCount; ++n) {
        EXPECT_EQ(mem.get16(element_slot(n) + kSlotSignal), kNoSignal);
        EXPECT_EQ(mem.get32(element_slot(n) + kSlotTask), 0u);
    }
    float v = 1.0f;
    for (u32 n = 0; n < kParamCount; ++n) {
        const u32 got = mem.get32(element_param(n) + kParamDepth);
        u32 want;
        std::memcpy(&want, &v, 4);
        ASSERT_EQ(got, want) << n;
        EXPECT_EQ(mem.get32(element_param(n) + kParamOwnerGroup), kFree);
        v = v + step;  // one rounding per step, not 1 + n * step
    }
    EXPECT_EQ(ctx.fr[14], 3.0f);
    EXPECT_EQ(ctx.fr[15], -2.0f);
    for (int n : {8, 9, 10, 11, 12, 13, 14, 15}) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
}

}  // namespace
}  // namespace orvex::gen::test
