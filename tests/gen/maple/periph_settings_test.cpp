// Settings by identifier through the driver's setters and getters, refusals of unknown
// identifiers, and the kernel input-system words the peripheral API hands out.
#include "gen/records/kernel.h"
#include "gen/tavun_part_02/periph_settings.h"
#include "tests/gen/maple/maple_test.h"

namespace orvex::gen::test {
namespace {

using namespace maple;

class PeriphSettings : public MapleTest {
protected:
    std::vector<StoreRecord> data_stores() const {
        std::vector<StoreRecord> out;
        for (const StoreRecord& s : mem.stores)
            if (s.address < kStackTop - 64 || s.address >= kStackTop) out.push_back(s);
        return out;
    }
};

TEST_F(PeriphSettings, EachIdentifierSetsAndGetsItsWord) {
    struct Case {
        u32 id, value;
        std::vector<u32> offsets;  // words the set writes, in order
        u32 stored, answered;
    };
    const Case cases[] = {
        {0, 3, {kNopLeadInCopy, kNopLeadIn}, 3, 3},
        {1, 0xffffffff, {kGapLength}, 0xffffffff, 0xffffffff},
        {2, 40000, {kSystemControl}, 40000u << 16, 40000},
        {3, 0x100, {kSystemControlExtra}, 0x100, 0x100},
        {4, 12, {kInfoRetryLimit}, 12, 12},
        {5, 3, {kFrameByteOrder}, 1, 1},
        {6, 1, {kDebugPrintEnable}, 1, 1},
        {7, 9, {kMissedReplyLimit}, 9, 9},
        {8, 1, {kFlashMaskRequest}, 1, 0},  // reads the applied mask, still 0
        {9, 0x00ff0000, {kFlashColour}, 0x00ff0000, 0x00ff0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        mem.clear_logs();
        ASSERT_TRUE(call(fn_8c03bcda, c.id, c.value));
        EXPECT_EQ(ctx.r[0], 0u);
        const auto stores = data_stores();
        ASSERT_EQ(stores.size(), c.offsets.size());
        for (std::size_t k = 0; k < stores.size(); ++k) {
            EXPECT_EQ(stores[k].address, kState + c.offsets[k]);
            EXPECT_EQ(stores[k].value, c.stored);
        }
        ASSERT_TRUE(call(fn_8c03bdcc, c.id));
        EXPECT_EQ(ctx.r[0], c.answered);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(PeriphSettings, UnknownIdentifiersAreRefusedAndChangeNothing) {
    for (u32 id : {10u, 0x100u, 0xffffffffu}) {
        SCOPED_TRACE(id);
        mem.clear_logs();
        ASSERT_TRUE(call(fn_8c03bcda, id, 5));
        EXPECT_EQ(ctx.r[0], 0xffffffffu);
        ASSERT_TRUE(call(fn_8c03bdcc, id));
        EXPECT_EQ(ctx.r[0], 0xffffffffu);
        EXPECT_TRUE(mem.stores.empty());
    }
}

TEST_F(PeriphSettings, LatchedPositionAndPort) {
    constexpr u32 kH = 0x8c300000, kV = 0x8c300004;
    mem.put32(kernel::kGunH, 0x131);
    mem.put32(kernel::kGunV, 0xf2);
    mem.put32(kernel::kGunPort, 2);
    ASSERT_TRUE(call(fn_8c03bed4, kH, kV));
    EXPECT_EQ(mem.stores,
              (std::vector<StoreRecord>{{kH, 4, 0x131, 0x8c03bed4}, {kV, 4, 0xf2, 0x8c03bed4}}));
    EXPECT_EQ(ctx.r[0], 0xf2u);
    ASSERT_TRUE(call(fn_8c03bef8));
    EXPECT_EQ(ctx.r[0], 2u);
    mem.put32(kernel::kGunPort, 0xffffffff);
    ASSERT_TRUE(call(fn_8c03bef8));
    EXPECT_EQ(ctx.r[0], 0xffffffffu);
}

TEST_F(PeriphSettings, FlashRequestAndGate) {
    ASSERT_TRUE(call(fn_8c03bf04, 3));
    EXPECT_EQ(mem.get32(kernel::kGunRequest), 4u);
    ASSERT_TRUE(call(fn_8c03bf20, 0x8c0e0000));
    EXPECT_EQ(mem.get32(kernel::kGunPollHook), 0x8c0e0000u);
    EXPECT_EQ(ctx.r[0], 0x8c0e0000u);
    ASSERT_TRUE(call(fn_8c03bf20, 0));
    EXPECT_EQ(mem.get32(kernel::kGunPollHook), 0u);
}

TEST_F(PeriphSettings, HandlerSlotsTakeOnlySlots0To31) {
    struct Case {
        u32 slot, routine;
        std::vector<StoreRecord> stores;
    };
    const Case cases[] = {
        {31, 0x8c0e0000, {{kernel::kDmaEndHooks + 124, 4, 0x8c0e0000, 0x8c03bf30}}},
        {0, 0, {{kernel::kDmaEndHooks, 4, 0, 0x8c03bf30}}},
        {32, 0x8c0e0000, {}},
        {0xffffffff, 0x8c0e0000, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        mem.clear_logs();
        ctx.r[0] = 0x77;
        ASSERT_TRUE(call(fn_8c03bf30, c.slot, c.routine));
        EXPECT_EQ(mem.stores, c.stores);
        EXPECT_EQ(ctx.r[0], 0x77u);
    }
}

}  // namespace
}  // namespace orvex::gen::test
