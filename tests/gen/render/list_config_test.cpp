// Render pass and list buffer configuration: the set-up record, pass records, pass table and
// shares, the library calls with the interrupt mask raised, and the re-apply entry.
#include <gtest/gtest.h>

#include "gen/fpu.h"
#include "gen/records/display_setup.h"
#include "gen/records/render_context.h"
#include "gen/records/ta_header.h"
#include "gen/records/texture.h"
#include "gen/tavun_part_00/list_config.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace ds = display_setup;
constexpr u32 kSizeCalculation = 0x8c02b960, kDisplayWait = 0x8c026a60, kRenderSetUp = 0x8c0299a0;
constexpr u32 kFrameIntervalLib = 0x8c02a060, kMemoryFigures = 0x8c029ec0;
constexpr u32 kConfig = 0x8c300000, kBlock = 0x8c400000;

class ListConfig : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {0x8c0115aeu, 0x8c0130acu, 0x8c01049cu}) stubs.allow(a);
        StubResult calc;
        calc.action = [](sh4::Ctx& c, Memory& m) {
            m.write32(c.r[4] + 44, 0x4444);
            m.write32(c.r[4] + 48, 0x4848);
            m.write32(c.r[4] + 52, 0x1001);  // rounded up to 0x1020
        };
        stubs.stub(kSizeCalculation, calc);
        StubResult wait;
        wait.action = [this](sh4::Ctx& c, Memory&) { imask_seen.push_back((c.architectural_sr() >> 4) & 15); };
        stubs.stub(kDisplayWait, wait);
        stubs.stub(kRenderSetUp, wait);
        stubs.stub(kFrameIntervalLib);
        StubResult figures;
        figures.action = [](sh4::Ctx& c, Memory& m) { m.write32(c.r[4], 0x5000); };
        stubs.stub(kMemoryFigures, figures);
        mem.put_float(0x8c011490, 256.0f);
        mem.put32(ta_header::kFrameInterval, 1);
        // The main function's configuration.
        mem.record(kConfig).word(0, kBlock).word(4, 0x21020).word(8, 0x150000).word(12, 0).word(16, 1)
            .word(20, 2000).word(24, 0);
        mem.put_words(kConfig + 28, {0, u32(-1), 512, 0x10000, 512, 512});
    }
    void configure() {
        fill_registers();
        ctx.sr = (ctx.sr & ~0xf0u) | 0x30;
        ctx.r[4] = kConfig;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c01126c));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        EXPECT_EQ(ctx.pr, kCallerPr);
        EXPECT_EQ(ctx.sr & 0xf0, 0x30u);
    }
    std::vector<u32> words(u32 at, u32 n) const {
        std::vector<u32> out;
        for (u32 k = 0; k < n; ++k) out.push_back(mem.get32(at + 4 * k));
        return out;
    }
    std::vector<u32> imask_seen;
};

TEST_F(ListConfig, MainConfiguration) {
    configure();
    EXPECT_EQ(words(ds::kDisplaySetup, 14),
              (std::vector<u32>{504, 0x00100010, 0x8c13d9e8, 2, 0, 0x540000, 0x4444, 0x4848, kBlock, 0x8c13d7d0, 2,
                                kBlock + 0x1020, 0x20000, 1}));
    EXPECT_EQ(words(0x8c13d9e8, 2), (std::vector<u32>{0x8c13d9f0, 0x8c13da10}));
    EXPECT_EQ(mem.get32(ds::pass_record(0) + ds::kPassFlag), 0u);
    EXPECT_EQ(mem.get32(ds::pass_record(0) + ds::kRemainderList), 0u);
    EXPECT_EQ(words(ds::kPassTableSizes, 5), (std::vector<u32>{0, 2048, 262144, 2048, 2048}));
    EXPECT_EQ(mem.get32(ds::kPassTable), 1u);
    const float expected[5] = {0, 2048.0f / 131072.0f * 256, 262144.0f / 131072.0f * 256, 4, 4};
    for (u32 j = 0; j < 5; ++j) EXPECT_EQ(mem.get_float(ds::pass_record(0) + ds::kShares + 4 * j), expected[j]) << j;
    // The request, the calls in order, the mask during the library's set-up.
    std::vector<u32> order;
    for (const StubCall& c : stubs.calls) order.push_back(c.target);
    EXPECT_EQ(order, (std::vector<u32>{kSizeCalculation, kDisplayWait, kRenderSetUp, kFrameIntervalLib,
                                       kMemoryFigures}));
    const StubCall& calc = stubs.calls[0];
    EXPECT_EQ(words(calc.r[0], 11), (std::vector<u32>{2, 2, 2000, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(stubs.calls[2].r[0], ds::kDisplaySetup);
    EXPECT_EQ(imask_seen, (std::vector<u32>{15, 15}));
    EXPECT_EQ(mem.get32(texture::kMemoryBaseline), 0x5000u);
    EXPECT_EQ(mem.get32(render_context::kCurrent), 0x8c13d6acu);
}

TEST_F(ListConfig, PassesModesAndAreaSizes) {
    struct Case {
        const char* name;
        u32 mode, passes, block_size;
        bool remainder;
        u32 flags;
    };
    const Case cases[] = {
        {"no pass", 0, 0, 0x21020, false, 0x00100000},
        {"mode 1, sizes all given", 1, 2, 0x21020, false, 0x00100020},
        {"two passes, one remainder", 0, 2, 0x21020, true, 0x00100010},
        {"area of 2^31 bytes or more", 0, 1, 0x80001020, false, 0x00100000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        for (u32 off = 0; off < 56 * 3; off += 4) mem.put32(ds::pass_record(0) + off, 0x77);
        for (u32 off = 0; off < 40; off += 4) mem.put32(ds::kPassTableSizes + off, 0x77);
        mem.put32(kConfig + 4, c.block_size);
        mem.put32(kConfig + 12, c.mode);
        mem.put32(kConfig + 16, c.passes);
        mem.put_words(kConfig + 28, {1, 256, 0, 0, 0, 0});
        mem.put_words(kConfig + 52, {0, 0, 0, c.remainder ? u32(-8) : 64, 0, 0});
        configure();
        EXPECT_EQ(mem.get32(ds::kDisplaySetup + ds::kFlags), c.flags);
        EXPECT_EQ(mem.get32(ds::kPassTable), c.passes);
        EXPECT_EQ(mem.get32(ds::pass_record(0)), c.passes ? 1u : 0x77u);
        EXPECT_EQ(mem.get32(ds::pass_record(0) + ds::kRemainderList), c.passes ? u32(-1) : 0x77u);
        if (c.passes == 2) {
            EXPECT_EQ(mem.get32(ds::pass_record(1)), 0u);
            EXPECT_EQ(mem.get32(ds::pass_record(1) + ds::kRemainderList), c.remainder ? 2u : u32(-1));
            EXPECT_EQ(words(ds::kPassTableSizes + 20, 5), (std::vector<u32>{0, 0, c.remainder ? 0u : 256u, 0, 0}));
        }
        EXPECT_EQ(mem.get32(ds::pass_record(2)), 0x77u);
        const u32 area = c.block_size - 0x1020;
        EXPECT_EQ(mem.get32(ds::kDisplaySetup + ds::kListAreaSize), area);
        if (c.passes) {
            const float a = s32(area) < 0 ? float(s32(area)) + 4294967296.0f : float(area);
            EXPECT_EQ(mem.get_float(ds::pass_record(0) + ds::kShares), (1024.0f / a) * 256.0f);
        }
        ASSERT_GE(stubs.calls.size(), 3u);
        EXPECT_EQ(stubs.calls[2].target, kRenderSetUp);
    }
}

TEST_F(ListConfig, ReapplyStoresTheWordThenSetsUpWithoutTheWait) {
    const u32 word = 0x8c330000;
    mem.put32(0x8c13daa0, 1);
    fill_registers();
    ctx.r[3] = word;
    ctx.r[4] = 0xabc;
    ASSERT_TRUE(run(fn_8c010cc0));
    EXPECT_EQ(mem.get32(word), 0xabcu);
    std::vector<u32> order;
    for (const StubCall& c : stubs.calls) order.push_back(c.target);
    EXPECT_EQ(order, (std::vector<u32>{kRenderSetUp, kFrameIntervalLib, kMemoryFigures}));
    EXPECT_EQ(imask_seen, (std::vector<u32>{0}));
    EXPECT_EQ(mem.get32(0x8c13daa0), 0u);
    EXPECT_EQ(mem.get32(texture::kMemoryBaseline), 0x5000u);
}

}  // namespace
}  // namespace orvex::gen::test
