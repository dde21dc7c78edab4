// Sound system start-up and shutdown: the library calls in order with their arguments, the
// bank-loader records after start-up, and the message callback's lack of effect.
#include <gtest/gtest.h>

#include "gen/records/sound_requests.h"
#include "gen/tavun_part_09/sound_startup.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace S = sound_requests;
constexpr u32 kLibraryOpen = 0x8c01d4ec, kLibraryClose = 0x8c01d598, kWholeFile = 0x8c0a9910,
              kHandleAllocate = 0x8c01b868, kHandleData = 0x8c01bb58, kDriverStart = 0x8c01d33c,
              kHandleFree = 0x8c01b92c, kHeapFree = 0x8c021a08, kLibraryReady = 0x8c01bbf8,
              kSecondLayerStart = 0x8c01d7d8, kSecondLayerStop = 0x8c01d8d4,
              kMessageCallback = 0x8c01e5c0;
constexpr u32 kDriverBuffer = 0x8c500000;

class SoundStartup : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.allow(0x8c022be0);
        stubs.allow(0x8c09ecec);
        for (u32 a : {kLibraryOpen, kHandleData, kDriverStart, kHandleFree, kHeapFree, kLibraryReady,
                      kSecondLayerStart, kSecondLayerStop, kMessageCallback})
            stubs.stub(a, returns(0));
        stubs.stub(kWholeFile, returns(kDriverBuffer));
    }
    // Each allocation hands out the next of `handles` (0: none free).
    void handles(std::vector<u32> values) {
        std::vector<StubResult> results;
        for (u32 v : values) {
            StubResult s = returns(0);
            s.action = [v](sh4::Ctx& c, Memory& m) { m.write32(c.r[4], v); };
            results.push_back(s);
        }
        stubs.script(kHandleAllocate, results);
    }
};

TEST_F(SoundStartup, StartUpCallsTheLibraryInOrder) {
    handles({0x8c610000, 0x8c610000, 0x8c610040});  // the temporary handle's record comes back
    for (u32 i = 0; i < 40; ++i) mem.put8(S::kMultibankLoad + i, 0x5a);
    fill_registers();
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c09ec24));
    std::vector<u32> targets;
    for (const StubCall& c : stubs.calls) targets.push_back(c.target);
    EXPECT_EQ(targets, (std::vector<u32>{kLibraryOpen, kWholeFile, kHandleAllocate, kHandleData, kDriverStart,
                                         kHandleFree, kHeapFree, kLibraryReady, kSecondLayerStart,
                                         kMessageCallback, kHandleAllocate, kHandleAllocate}));
    EXPECT_EQ(stubs.calls[0].r[0], 0u);
    EXPECT_EQ(stubs.calls[1].r[0], S::kDriverFileName);
    EXPECT_EQ(stubs.calls[1].r[1], 0u);
    const StubCall& data = stubs.calls[3];
    EXPECT_EQ(data.r[0], 0x8c610000u);
    EXPECT_EQ(data.r[1], kDriverBuffer);
    EXPECT_EQ(data.r[2], 0u);
    EXPECT_EQ(data.r[3], 0xffffffffu);
    EXPECT_EQ(data.stack[0], 0u);
    EXPECT_EQ(stubs.calls[4].r[0], 0x8c610000u);
    EXPECT_EQ(stubs.calls[5].r[0], 0x8c610000u);
    EXPECT_EQ(stubs.calls[6].r[0], kDriverBuffer);
    EXPECT_EQ(stubs.calls[7].r[0], 1u);
    EXPECT_EQ(stubs.calls[9].r[0], 0x8c09fbb8u);
    EXPECT_EQ(stubs.calls[9].r[1], 0u);
    EXPECT_EQ(stubs.calls[10].r[0], S::kMultibankLoad + S::kLoadHandle);
    EXPECT_EQ(stubs.calls[11].r[0], S::kBankLoad + S::kLoadHandle);
    // The records: kind and bank from the fill, the handles, zeros elsewhere.
    EXPECT_EQ(mem.get32(S::kMultibankLoad + 0), 0u);
    EXPECT_EQ(mem.get32(S::kMultibankLoad + 4), 0x8c610000u);
    EXPECT_EQ(mem.get32(S::kMultibankLoad + 8), 0u);
    EXPECT_EQ(mem.get32(S::kMultibankLoad + 12), 0u);
    EXPECT_EQ(mem.get32(S::kBankLoad + 0), 0u);
    EXPECT_EQ(mem.get32(S::kBankLoad + 4), 0x8c610040u);
    EXPECT_EQ(mem.get32(S::kBankLoad + 8), 0u);
    EXPECT_EQ(mem.get32(S::kBankLoad + 12), 0u);
    EXPECT_EQ(mem.get32(S::kBankLoad + 16), 0xffffffffu);
    EXPECT_EQ(mem.get32(S::kBankLoad + 20), 0xffffffffu);
    for (int n = 8; n <= 15; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
    EXPECT_EQ(ctx.pr, before.pr);
}

TEST_F(SoundStartup, RecordsWithoutFreeHandlesHoldZero) {
    handles({0});
    ASSERT_TRUE(run(fn_8c09ecec));
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_EQ(mem.get32(S::kMultibankLoad + S::kLoadHandle), 0u);
    EXPECT_EQ(mem.get32(S::kBankLoad + S::kLoadHandle), 0u);
    EXPECT_EQ(mem.get32(S::kBankLoad + S::kLoadKind), 0xffffffffu);
}

TEST_F(SoundStartup, ShutdownReturnsTheCloseResult) {
    for (u32 result : {0u, 0x0d000001u}) {
        SCOPED_TRACE(result);
        stubs.calls.clear();
        stubs.stub(kLibraryClose, returns(result));
        ASSERT_TRUE(run(fn_8c09ecd8));
        EXPECT_EQ(ctx.r[0], result);
        ASSERT_EQ(stubs.calls.size(), 2u);
        EXPECT_EQ(stubs.calls[0].target, kSecondLayerStop);
        EXPECT_EQ(stubs.calls[1].target, kLibraryClose);
    }
}

TEST_F(SoundStartup, MessageCallbackChangesNothing) {
    mem.clear_logs();
    fill_registers();
    ctx.r[4] = 0;
    ctx.r[5] = 0x8c700000;
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c09fbb8));
    EXPECT_TRUE(mem.stores.empty());
    expect_kept(before, {});
}

}  // namespace
}  // namespace orvex::gen::test
