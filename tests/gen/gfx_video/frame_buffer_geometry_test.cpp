// Frame-buffer geometry: the images worked out for each display mode, the vertical start
// adjustment in FB_R_SIZE, and the nine register writes with the display off and the video
// blanked.
#include <gtest/gtest.h>

#include "gen/records/gfx_display_image.h"
#include "gen/tavun_part_03/frame_buffer_geometry.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace di = gfx_display_image;
using Writes = std::vector<std::pair<u32, u32>>;

class FrameBufferGeometry : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_03" || unit.name == "tavun_part_15")
                for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        mem.add_device(0xa05f8000, 0xa05f8200);
        mem.put_words(0x8c10bbd4, {16, 16, 16, 16, 24, 32});
        mem.put_words(0x8c10bbec, {0x3f0, 0x3f1, 0x3f2, 0x3f3, 0x3f4});
        mem.put_words(0x8c10bc00, {0x7f0, 0x7f1, 0x7f2, 0x7f3, 0x7f4});
        mem.record(di::kBase).word(di::kVoControl, 0x15).word(192, 2);
    }
    void apply(u32 flags, u32 width, u32 height, u32 format) {
        mem.record(di::kBase).word(di::kModeFlags, flags).word(di::kWidth, width).word(di::kHeight, height);
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = format;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0451ec));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(mem.get32(di::kBase + di::kPixelFormat), format);
    }
    u32 image(u32 offset) const { return mem.get32(di::kBase + offset); }
    Writes pvr_writes() const {
        Writes out;
        for (const DeviceAccess& a : mem.device_log)
            if (a.write) out.push_back({a.address - 0xa05f8000, u32(a.value)});
        return out;
    }
};

TEST_F(FrameBufferGeometry, Modes) {
    struct Case {
        const char* what;
        u32 flags, width, height, format;
        u32 read_width, read_lines, modulus, stride, vscale, line_double, clock, clip_y_max, field2, bands;
    };
    for (const Case& c : {
             Case{"progressive 640x480", 0x31, 640, 480, 1, 319, 477, 1, 160, 0x400, 0, 1, 479, 1280, 15},
             Case{"progressive half height", 0x11, 640, 240, 1, 319, 237, 1, 160, 0x400, 1, 1, 239, 1280, 7},
             Case{"field output, full height", 0x30, 640, 480, 1, 319, 236, 1, 160, 0x800, 0, 0, 239, 0, 15},
             Case{"field output with bit 2", 0x34, 640, 480, 1, 319, 237, 321, 160, 0x401, 0, 0, 479, 1280, 15},
             Case{"tall PAL field output", 0x72, 640, 512, 1, 319, 252, 1, 160, 0x7f2, 0, 0, 255, 0, 15},
             Case{"tall PAL progressive half", 0x43, 320, 256, 5, 319, 253, 1, 160, 0x400, 1, 1, 255, 1280, 8},
         }) {
        SCOPED_TRACE(c.what);
        apply(c.flags, c.width, c.height, c.format);
        const u32 size = image(di::kFbRSize);
        EXPECT_EQ(size & 0x3ff, c.read_width);
        EXPECT_EQ((size >> 10) & 0x3ff, c.read_lines);
        EXPECT_EQ(size >> 20, c.modulus);
        EXPECT_EQ(image(di::kReadLines), c.read_lines);
        EXPECT_EQ(image(di::kFbWLinestride), c.stride);
        EXPECT_EQ(image(di::kScalerCtl), c.vscale);
        EXPECT_EQ((image(di::kFbRCtrl) >> 1) & 1, c.line_double);
        EXPECT_EQ(image(di::kFbRCtrl) >> 23, c.clock);
        EXPECT_EQ(image(di::kFbRCtrl) & 1, 1u) << "display enable in the image";
        EXPECT_EQ(image(di::kFbYClip), c.clip_y_max << 16);
        EXPECT_EQ(image(di::kFbXClip), (c.width - 1) << 16);
        EXPECT_EQ(image(di::kField1Offset), 0u);
        EXPECT_EQ(image(di::kField2Offset), c.field2);
        EXPECT_EQ(image(156), c.width / 32);
        EXPECT_EQ(image(160), c.bands);
        EXPECT_EQ(image(di::kYCoeff), 0x8040u);
    }
}

TEST_F(FrameBufferGeometry, PixelFormats) {
    struct Case {
        u32 format, write_ctrl, read_depth, burst;
    };
    for (const Case& c : {Case{0, 1, 1, 6 | 9 << 4 | 8 << 9}, Case{1, 0, 0, 6 | 9 << 4 | 8 << 9},
                          Case{2, 1, 1, 6 | 9 << 4 | 8 << 9}, Case{3, 3, 0, 6 | 9 << 4 | 8 << 9},
                          Case{4, 4, 2, 6 | 9 << 4 | 11 << 9}, Case{5, 6, 3, 6 | 9 << 4 | 11 << 9}}) {
        SCOPED_TRACE(c.format);
        apply(0x31, 640, 480, c.format);
        EXPECT_EQ(image(di::kFbWCtrl), c.write_ctrl);
        EXPECT_EQ((image(di::kFbRCtrl) >> 2) & 3, c.read_depth);
        EXPECT_EQ(image(di::kBurst), c.burst);
    }
}

TEST_F(FrameBufferGeometry, AdjustmentAndRegisterWrites) {
    for (const s32 adjust : {5, 0, -5}) {
        SCOPED_TRACE(adjust);
        mem.put32(di::kBase + di::kVerticalAdjust, u32(adjust));
        apply(0x31, 640, 480, 1);
        EXPECT_EQ((image(di::kFbRSize) >> 10) & 0x3ff, adjust > 0 ? 472u : 477u);
        EXPECT_EQ(image(di::kReadLines), 477u);
        const Writes w = pvr_writes();
        EXPECT_EQ(w, (Writes{{0x68, image(di::kFbXClip)}, {0x6c, image(di::kFbYClip)},
                             {0x5c, image(di::kFbRSize)}, {0x4c, image(di::kFbWLinestride)},
                             {0x118, image(di::kYCoeff)}, {0xf4, image(di::kScalerCtl)}, {0x48, image(di::kFbWCtrl)},
                             {0x44, image(di::kFbRCtrl) & ~1u}, {0xe8, 0x1du}}));
        EXPECT_EQ(image(di::kVoControl), 0x15u) << "the image keeps its value";
        EXPECT_EQ(image(164), 0u);
        EXPECT_EQ(image(168), 0u);
    }
}

}  // namespace
}  // namespace orvex::gen::test
