// TA list start and render starts: the register sequences from a context and its render
// registers, the core reset on a changed vertical scale factor, strip buffering, the checks;
// the reset pulses, the strip mode and the size-code split.
#include <gtest/gtest.h>

#include "gen/records/gfx_context.h"
#include "gen/records/gfx_display_image.h"
#include "gen/tavun_part_03/render_start.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace gfx_context;
namespace di = gfx_display_image;
using Writes = std::vector<std::pair<u32, u32>>;

constexpr u32 kRegsRecord = 0x8c300000, kFrameBuffer = 0x8c310000;
const u32 kContext = kTable + kTableEntries + kSize * 2;

class RenderStart : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_03" || unit.name == "tavun_part_04")
                for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        mem.add_device(0xa05f8000, 0xa05f8200, 0x5555);
        mem.put32(kTable + kTableCount, 4);
        mem.record(kContext).word(kCurrentPass, 3).word(kParamBase, 0x100000).word(kRegionArray, 0x200000)
            .word(kOlBase, 0x300000).word(kIspLimit, 0x3fff00).word(kOlLimit, 0x400000).word(kNextOpbInit, 0x300100)
            .word(kTileClip, 0x000e0013).word(kPasses, 0x00121321).word(kRegs, kRegsRecord);
        mem.record(kRegsRecord).word(kRegsFbWCtrl, 0xd).word(kRegsBackground, 0x01203000)
            .word(kRegsBackgroundDepth, 0x3f80000f).word(kRegsFbXClip, 0x027f0000).word(kRegsFbYClip, 0x01df0000)
            .word(kRegsScaler, 0x400).word(kRegsYCoeff, 0x8040);
        mem.record(kFrameBuffer).word(28, 0x00200000).word(44, 0xa0);
        mem.put32(kTable + kTableLastVscale, 0x400);
    }
    u32 call(sh4::GuestFn fn, u32 r4, u32 r5 = 0, u32 r6 = 0) {
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        return ctx.r[0];
    }
    Writes pvr_writes() const {
        Writes out;
        for (const DeviceAccess& a : mem.device_log)
            if (a.write) out.push_back({a.address - 0xa05f8000, u32(a.value)});
        return out;
    }
    static Writes render_writes(bool reset) {
        Writes w;
        if (reset) w = {{0x08, 2}, {0x08, 0}};
        w.insert(w.end(), {{0x2c, 0x200000}, {0x20, 0x100000}, {0xf4, 0x400}, {0x118, 0x8040}, {0x48, 0xd},
                           {0x8c, 0x01203000}, {0x88, 0x3f800000}, {0x68, 0x027f0000}, {0x6c, 0x01df0000}});
        return w;
    }
};

TEST_F(RenderStart, TaListStart) {
    for (int twice = 0; twice < 2; ++twice) {
        EXPECT_EQ(call(gfx_ta_ctx_list_init, kContext), 0u);
        EXPECT_EQ(mem.get32(kContext + kCurrentPass), 0u);
        EXPECT_EQ(pvr_writes(), (Writes{{0x08, 1}, {0x08, 0}, {0x13c, 0x000e0013}, {0x140, 0x00121321},
                                        {0x124, 0x300000}, {0x128, 0x100000}, {0x12c, 0x400000}, {0x130, 0x3fff00},
                                        {0x164, 0x300100}, {0x144, 0x80000000}}));
        EXPECT_FALSE(mem.device_log.back().write) << "TA_LIST_INIT read back last";
        EXPECT_EQ(mem.device_log.back().address, 0xa05f8144u);
    }
    EXPECT_EQ(call(gfx_ta_ctx_list_init, kContext + 4), 0xeeeeu);
    EXPECT_TRUE(mem.device_log.empty());
}

TEST_F(RenderStart, RenderIntoAFrameBuffer) {
    EXPECT_EQ(call(gfx_render_start, kContext, kFrameBuffer), 0u);
    Writes expected = render_writes(false);
    expected.insert(expected.end(), {{0x4c, 0xa0}, {0x60, 0x00200000}, {0x14, 1}});
    EXPECT_EQ(pvr_writes(), expected);

    // A new vertical factor resets the core once; interlace, field and scaling bits do not.
    struct Case {
        u32 scaler;
        bool reset;
    };
    for (const Case& c : {Case{0x800, true}, Case{0x800, false}, Case{0x70800, false}, Case{0x70801, true}}) {
        SCOPED_TRACE(c.scaler);
        mem.put32(kRegsRecord + kRegsScaler, c.scaler);
        EXPECT_EQ(call(gfx_render_start, kContext, kFrameBuffer), 0u);
        const Writes w = pvr_writes();
        EXPECT_EQ(w.front() == std::pair(0x08u, 2u), c.reset);
        EXPECT_EQ(mem.get32(kTable + kTableLastVscale), c.scaler & 0xffff);
    }
}

TEST_F(RenderStart, StripBufferingAndChecks) {
    mem.put32(di::kBase + di::kStripMode, 1);
    EXPECT_EQ(call(gfx_render_start, kContext, kFrameBuffer), 0u);
    Writes expected = render_writes(false);
    expected.insert(expected.end(), {{0x4c, 0xa0}, {0x14, 1}});
    EXPECT_EQ(pvr_writes(), expected) << "FB_W_SOF1 stays";
    EXPECT_EQ(call(gfx_render_start_at, kContext, 0x200000, 640), 0xeeeeu);
    EXPECT_TRUE(mem.device_log.empty());
    mem.put32(di::kBase + di::kStripMode, 0);

    EXPECT_EQ(call(gfx_render_start, kContext, 0), 0xeeeeu);
    EXPECT_TRUE(mem.device_log.empty());
    EXPECT_EQ(call(gfx_render_start, kContext + 8, kFrameBuffer), 0xeeeeu);
    EXPECT_TRUE(mem.device_log.empty());
    EXPECT_LE(mem.stores.size(), 4u) << "only saved registers";
}

TEST_F(RenderStart, RenderIntoAnAddress) {
    EXPECT_EQ(call(gfx_render_start_at, kContext, 0x200000, 640), 0u);
    Writes expected = render_writes(false);
    expected.insert(expected.end(), {{0x4c, 160}, {0x60, 0x1200000}, {0x14, 1}});
    EXPECT_EQ(pvr_writes(), expected);
}

TEST_F(RenderStart, ResetPulses) {
    struct Case {
        sh4::GuestFn fn;
        u32 bits;
    };
    for (const Case& c : {Case{fn_8c043d00, 1}, Case{gfx_pvr_reset_core, 2}, Case{fn_8c043d28, 7}}) {
        SCOPED_TRACE(c.bits);
        EXPECT_EQ(call(c.fn, 0), 1u);
        EXPECT_EQ(pvr_writes(), (Writes{{0x08, c.bits}, {0x08, 0}}));
    }
}

TEST_F(RenderStart, StripMode) {
    struct Case {
        u32 enable, lines, image_bits;
    };
    for (const Case& c : {Case{1, 64, 2u << 16 | 1u << 22}, Case{0, 100, 3u << 16}, Case{3, 32, 1u << 16 | 1u << 22},
                          Case{1, u32(-40), 0x1fu << 16 | 1u << 22}}) {
        SCOPED_TRACE(c.lines);
        mem.put32(di::kBase + di::kFbRCtrl, 0xffffffff);
        EXPECT_EQ(call(fn_8c0440a0, c.enable, c.lines), 0u);
        EXPECT_EQ(mem.get32(di::kBase + di::kFbRCtrl), (0xffa0ffffu & ~(1u << 22)) | c.image_bits);
        EXPECT_EQ(mem.get32(di::kBase + di::kStripMode), c.enable);
        EXPECT_EQ(mem.get32(di::kBase + di::kStripSize), c.lines);
        EXPECT_TRUE(mem.device_log.empty());
    }
}

TEST_F(RenderStart, SizeCodes) {
    constexpr u32 kOut = 0x8c320000;
    fill_registers();
    ctx.r[4] = 0x00121321;
    ctx.r[5] = kOut;
    ctx.r[6] = kOut + 4;
    ctx.r[7] = kOut + 8;
    ctx.r[15] -= 8;
    mem.put_words(ctx.r[15], {kOut + 12, kOut + 16});
    ASSERT_TRUE(run(fn_8c043d60));
    EXPECT_EQ(ctx.r[0], 0u);
    std::vector<u32> codes;
    for (u32 i = 0; i < 5; ++i) codes.push_back(mem.get32(kOut + 4 * i));
    EXPECT_EQ(codes, (std::vector<u32>{1, 2, 3, 1, 2}));
}

}  // namespace
}  // namespace orvex::gen::test
