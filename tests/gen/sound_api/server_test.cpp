// The sound server layer: reference-counted start and shutdown, the tick handler and the
// message hook adaptor.
#include <gtest/gtest.h>

#include "gen/tavun_part_00/sound_server.h"
#include "tests/gen/sound/sound_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kIrqId = 0x8c116bc8, kRefcount = 0x8c116bcc, kIrqEnable = 0x8c116bd0,
              kTickCount = 0x8c116bd4, kObjects = 0x8c1166a8;
constexpr u32 kRegister = 0x8c0390fc, kRemove = 0x8c0394b4, kFinaliser = 0x8c034242;
constexpr u32 kRegistration = 0x8c2f0100;
const std::vector<u32> kInitialisers = {0x8c038736, 0x8c0382ca, 0x8c037fb6, 0x8c034af4, 0x8c034360,
                                        0x8c035ff0, 0x8c03423c, 0x8c037dc2, 0x8c036734};
const std::vector<u32> kFinalisers = {0x8c036772, kFinaliser, 0x8c03603a, 0x8c034374,
                                      0x8c034b26, 0x8c037fd8, 0x8c0382ec, 0x8c038758};

class SoundServer : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        for (u32 a : {0x8c033c60u, 0x8c033c68u, 0x8c033c90u, 0x8c034094u, 0x8c0340aeu}) stubs.allow(a);
        std::vector<u32> module_calls = kInitialisers;
        module_calls.insert(module_calls.end(), kFinalisers.begin(), kFinalisers.end());
        for (u32 a : module_calls) stub_seeing_mask(a, masks);
        StubResult reg;
        reg.r0 = kRegistration;
        stubs.stub(kRegister, reg);
        stubs.stub(kRemove, returns(0));
        mem.put32(kRefcount, 0);
        mem.put32(kIrqId, 0);
        mem.put32(kIrqEnable, 1);
        mem.put32(kTickCount, 0x1234);
        for (u32 n = 0; n < 8 * 164; n += 4) mem.put32(kObjects + n, 0xabababab);
    }
    u32 run_start() {
        stubs.calls.clear();
        masks.clear();
        fill_registers();
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn_8c01d7d8));
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        EXPECT_EQ(kernel::imask(ctx), kCallerMask);
        return ctx.r[0];
    }
    void run_shutdown() {
        stubs.calls.clear();
        masks.clear();
        fill_registers();
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn_8c01d8d4));
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        EXPECT_EQ(kernel::imask(ctx), kCallerMask);
    }
    std::vector<u32> masks;
};

TEST_F(SoundServer, FirstStartBuildsTheLayerInOrder) {
    EXPECT_EQ(run_start(), 1u);
    std::vector<u32> expected = kInitialisers;
    expected.push_back(kRegister);
    EXPECT_EQ(call_targets(), expected);
    EXPECT_EQ(masks, std::vector<u32>(kInitialisers.size(), 15));
    const StubCall hook = stubs.calls_to(0x8c037dc2).at(0);
    EXPECT_EQ(hook.r[0], 0x8c01d7c2u);
    EXPECT_EQ(hook.r[1], 0u);
    const StubCall reg = stubs.calls_to(kRegister).at(0);
    EXPECT_EQ(std::vector<u32>(reg.r, reg.r + 4), (std::vector<u32>{0x900, 0x8c01d7cc, 0x70, 0}));
    EXPECT_EQ(mem.get32(kIrqId), kRegistration);
    EXPECT_EQ(mem.get32(kTickCount), 0u);
    for (u32 n = 0; n < 8 * 164; n += 4) ASSERT_EQ(mem.get32(kObjects + n), 0u) << n;
    EXPECT_EQ(mem.get32(kRefcount), 1u);
}

TEST_F(SoundServer, InnerStartsAndShutdownsOnlyCount) {
    EXPECT_EQ(run_start(), 1u);
    EXPECT_EQ(run_start(), 2u);
    EXPECT_TRUE(call_targets().empty());
    run_shutdown();
    EXPECT_TRUE(call_targets().empty());
    EXPECT_EQ(mem.get32(kRefcount), 1u);
    run_shutdown();
    std::vector<u32> expected = {kRemove};
    expected.insert(expected.end(), kFinalisers.begin(), kFinalisers.end());
    EXPECT_EQ(call_targets(), expected);
    EXPECT_EQ(stubs.calls_to(kRemove).at(0).r[0], kRegistration);
    // The voice module's finaliser runs outside the critical section.
    std::vector<u32> expected_masks(kFinalisers.size(), 15);
    expected_masks[1] = kCallerMask;
    EXPECT_EQ(masks, expected_masks);
    EXPECT_EQ(mem.get32(kIrqId), 0u);
    EXPECT_EQ(mem.get32(kRefcount), 0u);
}

TEST_F(SoundServer, TickHandlerDisabledAndShutdownAtZero) {
    mem.put32(kIrqEnable, 0);
    mem.put32(kIrqId, 0x55);
    EXPECT_EQ(run_start(), 1u);
    EXPECT_TRUE(stubs.calls_to(kRegister).empty());
    EXPECT_EQ(mem.get32(kIrqId), 0x55u);
    run_shutdown();
    EXPECT_EQ(stubs.calls_to(kRemove).at(0).r[0], 0x55u);

    // Shutdown at 0 counts to -1; the next start only brings the count back.
    run_shutdown();
    EXPECT_TRUE(call_targets().empty());
    EXPECT_EQ(mem.get32(kRefcount), 0xffffffffu);
    EXPECT_EQ(run_start(), 0u);
    EXPECT_TRUE(call_targets().empty());
}

TEST_F(SoundServer, TickHandlerCountsBeforeTheServerTick) {
    std::vector<u32> seen;
    StubResult tick;
    tick.action = [&seen](sh4::Ctx&, Memory& m) { seen.push_back(m.read32(kTickCount)); };
    stubs.stub(0x8c01e384, tick);
    mem.put32(kTickCount, 0xffffffff);
    ASSERT_TRUE(run(fn_8c01d7cc));
    ASSERT_TRUE(run(fn_8c01d7cc));
    EXPECT_EQ(seen, (std::vector<u32>{0, 1}));
}

TEST_F(SoundServer, MessageHookPassesTheText) {
    stubs.stub(0x8c0340d2, returns(0));
    fill_registers();
    ctx.r[4] = 0;
    ctx.r[5] = 0x8c300000;
    ASSERT_TRUE(run(fn_8c01d7c2));
    ASSERT_EQ(call_targets(), std::vector<u32>{0x8c0340d2});
    EXPECT_EQ(stubs.calls[0].r[0], 0x8c300000u);
    EXPECT_EQ(stubs.calls[0].pr, kCallerPr);  // a tail jump: it returns to our caller
}

}  // namespace
}  // namespace orvex::gen::test
