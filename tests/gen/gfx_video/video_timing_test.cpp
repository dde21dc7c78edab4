// The display node's attach and default hook, and the timing routine: each image from its
// record words, the register writes in their order with the frame-buffer read off and the
// video blanked.
#include <gtest/gtest.h>

#include "gen/records/gfx_display_image.h"
#include "gen/tavun_part_03/video_timing.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace di = gfx_display_image;
using Writes = std::vector<std::pair<u32, u32>>;

constexpr u32 kRecord = 0x8c300000;

class VideoTiming : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_03") for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        mem.add_device(0xa05f8000, 0xa05f8200, 0xffffffff);
        // An NTSC interlaced record: every word its own small value.
        for (u32 off = 0; off < 252; off += 4) mem.put32(kRecord + off, 0);
        mem.record(kRecord).word(0, 0x7e).word(4, 0x345).word(8, 0x359).word(12, 0x15).word(16, 0x104)
            .word(20, 0x20c).word(24, 0x3f).word(28, 3).word(32, 0x319).word(36, 0x0f).word(40, 1)
            .word(48, 1).word(52, 1).word(56, 1).word(64, 1).word(68, 2).word(72, 1).word(80, 1)
            .word(104, 1).word(112, 0x16).word(116, 0x15).word(120, 0x104).word(240, 0x12).word(244, 0x13)
            .word(248, 0xa4);
        mem.record(di::kBase).word(di::kHorizontalAdjust, 5).word(di::kVerticalAdjust, u32(-3));
    }
    Writes pvr_writes() const {
        Writes out;
        for (const DeviceAccess& a : mem.device_log)
            if (a.write) out.push_back({a.address - 0xa05f8000, u32(a.value)});
        return out;
    }
    void apply() {
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = kRecord;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c044f00));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        EXPECT_EQ(ctx.r[0], 1u);
    }
    u32 image(u32 offset) const { return mem.get32(di::kBase + offset); }
};

TEST_F(VideoTiming, ImagesAndRegisterOrder) {
    apply();
    EXPECT_EQ(image(di::kHorizontalAdjust), 0u);
    EXPECT_EQ(image(di::kVerticalAdjust), 0u);
    EXPECT_EQ(image(di::kStartXBase), 0xa4u);
    EXPECT_EQ(image(di::kField1Base), 0x12u);
    EXPECT_EQ(image(di::kField2Base), 0x13u);
    const u32 control = 1 | 1 << 3 | 1 << 4 | 1 << 6 | 1 << 8;
    const u32 hblank = 0x7e << 16 | 0x345, load = 0x20c << 16 | 0x359, vblank = 0x15 << 16 | 0x104;
    const u32 vblank_int = 0x15 | 0x104 << 16, width = 0x3f | 3 << 8 | 0x319 << 12 | 0x0f << 22;
    const u32 vo_control = 1 | 2 | 8 | 2 << 4 | 0x16 << 16;
    EXPECT_EQ(pvr_writes(), (Writes{{0x44, 0x800000}, {0x5c, 0}, {0xcc, vblank_int}, {0xd0, control},
                                    {0xd4, hblank}, {0xd8, load}, {0xdc, vblank}, {0xe0, width}, {0xec, 0xa4},
                                    {0xf0, 0x13 << 16 | 0x12}, {0xe8, vo_control | 8}, {0xc8, 0x345 << 16}}));
    EXPECT_EQ(image(di::kVoControl), vo_control) << "the image keeps its own bit 3";
    EXPECT_EQ(image(di::kSpgHblankInt), 0x345u << 16);
}

TEST_F(VideoTiming, FieldsAreMaskedOrShiftedAsRecorded) {
    struct Case {
        const char* what;
        u32 offset, value, image, expected_bits, mask;
    };
    for (const Case& c : {
             Case{"equalising width keeps 7 bits", 36, 130, di::kSpgWidth, 2u << 22, 0x7fu << 22},
             Case{"a flag of 2 moves up a bit", 40, 2, di::kSpgControl, 1u << 7, 3u << 6},
             Case{"blank video bit", 64, 0, di::kVoControl, 0, 8},
             Case{"clock delay keeps 6 bits", 112, 0x7f, di::kVoControl, 0x3fu << 16, 0x7fu << 16},
         }) {
        SCOPED_TRACE(c.what);
        const u32 old = mem.get32(kRecord + c.offset);
        mem.put32(kRecord + c.offset, c.value);
        apply();
        EXPECT_EQ(image(c.image) & c.mask, c.expected_bits);
        mem.put32(kRecord + c.offset, old);
    }
}

TEST_F(VideoTiming, AttachInstallsTheDefaultsAndFreesTheFrameBufferRecords) {
    constexpr u32 kNode = 0x8c148a78;
    mem.put32(kNode + 8, di::kBase);
    for (u32 i = 0; i < 4; ++i) mem.put32(0x8c148b58 + 52 * i + 40, 0x8c200000);
    mem.record(di::kBase).word(di::kStripMode, 1).word(di::kTableSelector, 0x1234);
    fill_registers();
    ctx.r[4] = kNode;
    ASSERT_TRUE(run(fn_8c044686));
    EXPECT_EQ(image(di::kTimingRoutine), 0x8c044f00u);
    EXPECT_EQ(image(di::kStripMode), 0u);
    EXPECT_EQ(image(di::kTableSelector), 0x8c044680u);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(mem.get32(0x8c148b58 + 52 * i + 40), 0u) << i;

    constexpr u32 kQuery = 0x8c310000;
    mem.record(kQuery).word(0, 0x42).word(4, 9);
    ctx.r[4] = kQuery;
    ASSERT_TRUE(run(fn_8c044680));
    EXPECT_EQ(mem.get32(kQuery + 4), 1u);
    EXPECT_EQ(mem.get32(kQuery), 0x42u);
}

}  // namespace
}  // namespace orvex::gen::test
