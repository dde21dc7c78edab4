// The control block initialisation: call order and arguments with the table initialisers
// stubbed, the 0xff fill of what nobody writes, and the result.
#include <gtest/gtest.h>

#include "gen/tavun_part_02/sound_state.h"
#include "tests/gen/sound/sound_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace sound;

enum : u32 {
    kHandleTableSetup = 0x8c04b828, kQueueSetup = 0x8c04b9c0, kOutputSetup = 0x8c04b4e4,
    kRingSetup = 0x8c04b328, kDataTableSetup = 0x8c04bef0, kTransferModeSet = 0x8c01bbf8,
    kBlockAllocate = 0x8c01b868, kErrorCallbackSet = 0x8c04ce70,
};

class SoundState : public SoundTest {
protected:
    void stub_initialisers(u32 result) {
        for (u32 a : {kHandleTableSetup, kQueueSetup, kOutputSetup, kRingSetup, kDataTableSetup,
                      kTransferModeSet, kBlockAllocate, kErrorCallbackSet})
            stub_seeing_mask(a, masks, result);
    }
    std::vector<u32> masks;
};

TEST_F(SoundState, InitialisationCallsEachSetUpInOrder) {
    for (u32 result : {0u, kErrNoFreeEntry}) {
        SCOPED_TRACE(result);
        masks.clear();
        stubs.calls.clear();
        mem.put32(kSystemPointer, 0);
        mem.put32(kDriverStarted, 1);
        for (u32 i = 0; i < kSystemSize; i += 4) mem.put32(kSystem + i, 0x12345678);
        stub_initialisers(result);
        fill_registers();
        ctx.r[4] = 64;
        ctx.r[5] = 64;
        ctx.r[6] = 256;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0337b4));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(call_targets(),
                  (std::vector<u32>{kHandleTableSetup, kQueueSetup, kOutputSetup, kRingSetup,
                                    kDataTableSetup, kTransferModeSet, kBlockAllocate,
                                    kBlockAllocate, kErrorCallbackSet}));
        const auto& c = stubs.calls;
        EXPECT_EQ((std::vector<u32>{c[0].r[0], c[0].r[1], c[0].r[2], c[0].r[3]}),
                  (std::vector<u32>{kMemoryBlockTable, 64, kTransferLogArea, 256}));
        EXPECT_EQ(c[1].r[0], kTransferQueueArea);
        EXPECT_EQ(c[1].r[1], 64u);
        EXPECT_EQ(c[2].r[0], kOutputEntryArea);
        EXPECT_EQ(c[3].r[0], kRingArea);
        EXPECT_EQ(c[3].r[1], 256u);
        EXPECT_EQ(c[5].r[0], 1u);
        EXPECT_EQ(c[6].r[0], kSystem + kMultiBankBlock);
        EXPECT_EQ(c[7].r[0], kSystem + kBankBlock);
        EXPECT_EQ(c[8].r[0], 0u);
        EXPECT_EQ(masks, std::vector<u32>(9, 15));
        EXPECT_EQ(kernel::imask(ctx), kCallerMask);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        EXPECT_EQ(mem.get32(kSystemPointer), kSystem);
        EXPECT_EQ(mem.get32(kDriverStarted), 0u);
        // With the table initialisers stubbed, only the block's own stores show.
        for (u32 i = 0; i < kSystemSize; ++i) {
            const u32 off = i & ~3u;
            const bool zero = off == kDriverHeader || off == kSendCount ||
                              off == kCompletionCount || off == kBusy;
            if (off == kLoadLimit) continue;
            ASSERT_EQ(mem.get8(kSystem + i), zero ? 0 : 0xff) << i;
        }
        EXPECT_EQ(field(kLoadLimit), 0x200000u);
    }
}

TEST_F(SoundState, TheBlockIsPublishedBeforeTheFill) {
    stub_initialisers(0);
    ASSERT_TRUE(run(fn_8c0337b4));
    const std::vector<StoreRecord> stores = data_stores();
    ASSERT_GE(stores.size(), 2u);
    EXPECT_EQ(stores[0], (StoreRecord{kSystemPointer, 4, kSystem, 0x8c0337b4}));
    EXPECT_EQ(stores[1].address, kSystem);
    EXPECT_EQ(stores[1].value, 0xffu);
    // The driver-started flag is cleared, and the load limit is the last store.
    std::size_t started_store = 0;
    for (std::size_t i = 0; i < stores.size(); ++i)
        if (stores[i].address == kDriverStarted) started_store = i;
    EXPECT_EQ(stores[started_store].value, 0u);
    EXPECT_EQ(stores.back().address, kSystem + kLoadLimit);
}

}  // namespace
}  // namespace orvex::gen::test
