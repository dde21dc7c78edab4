// G2 DMA driver start-up: the block it leaves (no 0xff left), the calls in order with their
// arguments, the interrupt level around it, and a second start-up registering four more handlers.
#include "gen/records/g2.h"
#include "gen/tavun_part_04/g2_startup.h"
#include "tests/gen/maple/maple_test.h"

namespace orvex::gen::test {
namespace {

using namespace g2;

constexpr u32 kRelease = 0x8c058480, kProtection = 0x8c058630, kRegistry = 0x8c0390fc;

class G2Startup : public MapleTest {
protected:
    void SetUp() override {
        MapleTest::SetUp();
        stubs.stub(kRelease);
        stubs.stub(kProtection);
        stubs.script(kRegistry, {returns(5), returns(6), returns(7), returns(9), returns(0)});
        stubs.install();
    }
    std::vector<u32> block() const {
        std::vector<u32> out;
        for (u32 off = 0; off < kTransferStateSize; off += 4)
            out.push_back(mem.get32(kTransferState + off));
        return out;
    }
};

TEST_F(G2Startup, LeavesEveryWordOfTheBlockAndInstallsTheHandlers) {
    mem.put32(kChannelsSuspended, 1);
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c04f83c));
    EXPECT_EQ(ctx.r[0], 0u);
    std::vector<u32> want = {0xa05f7800};
    const u32 slots[] = {5, 6, 7, 9};
    for (u32 i = 0; i < 4; ++i)
        for (u32 w : {i, 0u, 0u, 0u, 0u, 0u, 3u, 0u, 0u, slots[i], 0u, 0u, 0u}) want.push_back(w);
    for (u32 w : {1u, 0u}) want.push_back(w);
    for (int k = 0; k < 14; ++k) want.push_back(0);
    EXPECT_EQ(block(), want);
    EXPECT_EQ(mem.get32(kG2DriverStatePtr), kTransferState);
    EXPECT_EQ(mem.get32(kChannelsSuspended), 0u);

    const auto releases = stubs.calls_to(kRelease);
    ASSERT_EQ(releases.size(), 4u);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(releases[i].r[0], kTransferState + 4 + 52 * i);
    const auto protection = stubs.calls_to(kProtection);
    ASSERT_EQ(protection.size(), 1u);
    EXPECT_EQ(protection[0].r[0], 0x0c000000u);
    EXPECT_EQ(protection[0].r[1], 0x0cffffffu);
    const auto registrations = stubs.calls_to(kRegistry);
    ASSERT_EQ(registrations.size(), 4u);
    for (u32 i = 0; i < 4; ++i) {
        EXPECT_EQ(registrations[i].r[0], 0xa60 + 0x20 * i);
        EXPECT_EQ(registrations[i].r[1], 0x8c04f654u);
        EXPECT_EQ(registrations[i].r[2], 16u);
        EXPECT_EQ(registrations[i].r[3], kTransferState + 4 + 52 * i);
    }
    // Saved registers and the 8-byte frame below them.
    expect_kept(before, {0, 1, 4, 5, 6, 7});
    EXPECT_EQ(words_below_stack(8),
              (std::vector<u32>{before.r[14], before.r[13], before.r[12], before.r[11],
                                before.r[10], before.r[9], before.r[8], before.pr}));
}

TEST_F(G2Startup, RunsAtLevel15AndRestoresTheEntryLevel) {
    for (u32 level : {0u, 6u, 15u}) {
        SCOPED_TRACE(level);
        stubs.calls.clear();
        u32 seen = 0;
        stubs.stub(kProtection, {.action = [&](sh4::Ctx& c, Memory&) { seen = (c.sr >> 4) & 15; }});
        stubs.install();
        ctx.sr = (ctx.sr & ~0xf0u) | (level << 4);
        ASSERT_TRUE(run(fn_8c04f83c));
        EXPECT_EQ(seen, 15u);
        EXPECT_EQ((ctx.sr >> 4) & 15, level);
    }
}

TEST_F(G2Startup, ASecondStartUpRegistersFourMoreHandlers) {
    ASSERT_TRUE(run(fn_8c04f83c));
    ASSERT_TRUE(run(fn_8c04f83c));
    EXPECT_EQ(stubs.calls_to(kRegistry).size(), 8u);
    // A registry without a free slot answers 0, which is kept unchecked.
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(mem.get32(kTransferState + 4 + 52 * i + kIrqHandle), 0u);
}

}  // namespace
}  // namespace orvex::gen::test
