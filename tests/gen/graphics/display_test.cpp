// The display helpers: the register writes of the blank switch and the picture position (from
// images, in order), the frame-buffer records, the start addresses of both forms, the counts,
// and the interrupt table setter, mask restore and upload gate.
#include <gtest/gtest.h>

#include "gen/records/gfx_display_image.h"
#include "gen/records/gfx_irq_table.h"
#include "gen/tavun_part_03/gfx_display.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvex::gen::test {
namespace {

namespace img = gfx_display_image;
using Writes = std::vector<std::pair<u32, u32>>;

class Display : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_03")
                for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        mem.add_device(0x005f8000, 0x005fa000);
        ctx.sr = 0x40000000;
    }
    void set(u32 offset, u32 v) { mem.put32(img::kBase + offset, v); }
    u32 get(u32 offset) const { return mem.get32(img::kBase + offset); }
    // PVR register writes: (offset, value).
    Writes writes() const {
        Writes out;
        for (const DeviceAccess& a : mem.device_log)
            if (a.write) out.push_back({(a.address & 0x1fff), u32(a.value)});
        return out;
    }
    u32 go(sh4::GuestFn fn, u32 r4 = 0, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0) {
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        return ctx.r[0];
    }
    static u32 fb(u32 k) { return fb_record::kFirst + 52 * k; }
};

TEST_F(Display, BlankSwitch) {
    set(img::kFbRCtrl, 0x00400001);
    set(img::kVoControl, 0x00000100);
    EXPECT_EQ(go(gfx_display_update, 1), 0u);
    EXPECT_EQ(writes(), (Writes{{0x44, 0x00400000}, {0xe8, 0x108}, {0x44, 0x00400001}}));
    EXPECT_EQ(go(gfx_display_update, 2), 0u);
    EXPECT_EQ(writes(), (Writes{{0x44, 0x00400000}, {0xe8, 0x100}, {0x44, 0x00400001}}));
    EXPECT_EQ(get(img::kVoControl), 0x100u);
}

class Position : public Display {
protected:
    void SetUp() override {
        Display::SetUp();
        set(img::kStartXBase, 100);
        set(img::kField1Base, 20);
        set(img::kField2Base, 21);
        set(img::kFbRSize, 0x12345678);
        set(img::kFbRCtrl, 0x1);
        set(img::kHeight, 480);
    }
    static u32 size_with(u32 lines) { return (0x12345678u & 0xfff003ff) | ((lines << 10) & 0xffc00); }
};

TEST_F(Position, OffsetsAndHeights) {
    struct Case {
        const char* what;
        u32 mode, y, cut;
        u32 h, v;
        u32 result;
        Writes writes;
    };
    const Case cases[] = {
        {"nothing changes", 0x20, 239, 0, 0, 0, 0, {}},
        {"horizontal only", 0x20, 239, 0, 5, 0, 0, {{0xec, 105}}},
        {"horizontal at 10 is rejected", 0x20, 239, 0, u32(-90), 3, 18,
         {{0xf0, 23 | (24 << 16)}, {0x44, 0}, {0x5c, size_with(236)}, {0x44, 1}}},
        {"field 1 at 0 is rejected", 0x20, 239, 0, 5, u32(-20), 18, {{0xec, 105}}},
        {"half-height interlace", 0x01, 239, 0, 0, 10, 0,
         {{0xf0, 30 | (31 << 16)}, {0x44, 0}, {0x5c, size_with(235)}, {0x44, 1}}},
        {"a larger cut", 0x20, 479, 12, 0, 10, 0,
         {{0xf0, 30 | (31 << 16)}, {0x44, 0}, {0x5c, size_with(467)}, {0x44, 1}}},
        {"back up: 238", 0x20, 479, 0, 0, u32(-5), 0,
         {{0xf0, 15 | (16 << 16)}, {0x44, 0}, {0x5c, size_with(238)}, {0x44, 1}}},
        {"back up, interlace full height: 478", 0x21, 479, 0, 0, u32(-5), 0,
         {{0xf0, 15 | (16 << 16)}, {0x44, 0}, {0x5c, size_with(478)}, {0x44, 1}}},
        {"back up, 0x42 full height: W / 2 - 2", 0x62, 479, 0, 0, u32(-5), 0,
         {{0xf0, 15 | (16 << 16)}, {0x44, 0}, {0x5c, size_with(238)}, {0x44, 1}}},
        {"back up, 0x42 half height: W - 2", 0x42, 479, 0, 0, u32(-5), 0,
         {{0xf0, 15 | (16 << 16)}, {0x44, 0}, {0x5c, size_with(478)}, {0x44, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set(img::kModeFlags, c.mode);
        set(img::kReadLines, c.y);
        set(img::kMinimumCut, c.cut);
        set(img::kHorizontalAdjust, 0);
        set(img::kVerticalAdjust, 0);
        EXPECT_EQ(go(fn_8c040740, c.h, c.v), c.result);
        EXPECT_EQ(writes(), c.writes);
    }
}

TEST_F(Display, FrameBufferRecords) {
    mem.put_words(fb_record::kBytesPerPixel, {2, 2, 2, 3, 4, 4});
    set(img::kPixelFormat, 1);
    set(img::kWidth, 640);
    set(img::kHeight, 480);
    EXPECT_EQ(go(fn_8c041776, 0xa5000000), fb(0));
    EXPECT_EQ(mem.get32(fb(0) + 4), 16u);
    EXPECT_EQ(mem.get32(fb(0) + 8), 1u);
    EXPECT_EQ(mem.get32(fb(0) + 12), 640u);
    EXPECT_EQ(mem.get32(fb(0) + 16), 480u);
    EXPECT_EQ(mem.get32(fb(0) + 28), 0xa5000000u);
    EXPECT_EQ(mem.get32(fb(0) + 36), 0xa5000000u);
    EXPECT_EQ(mem.get32(fb(0) + 40), 1u);
    EXPECT_EQ(mem.get32(fb(0) + 44), 160u);
    EXPECT_EQ(ctx.r[15], kStackTop);
    for (u32 k = 1; k < 4; ++k) EXPECT_EQ(go(fn_8c041776, 0x1000 * k), fb(k));
    EXPECT_EQ(go(fn_8c041776, 0x9000), 0u);
    // The query, the release and free all.
    mem.put32(0x8c300000, 0x77);
    EXPECT_EQ(go(fn_8c041846, fb(2), 0x8c300000), 0u);
    EXPECT_EQ(mem.get32(0x8c300000), 0x2000u);
    EXPECT_EQ(go(fn_8c041846, fb(2), 0), 0xeeeeu);
    EXPECT_EQ(go(fn_8c0418c0, fb(1) + 1), 0u);
    EXPECT_EQ(mem.get32(fb(1) + 40), 1u);
    EXPECT_EQ(go(fn_8c0418c0, fb(1)), 0u);
    EXPECT_EQ(mem.get32(fb(1) + 40), 0u);
    mem.put32(0x8c300000, 0x77);
    go(fn_8c041846, fb(1), 0x8c300000);
    EXPECT_EQ(mem.get32(0x8c300000), 0x77u) << "a freed record answers nothing";
    go(fn_8c041760);
    for (u32 k = 0; k < 4; ++k) EXPECT_EQ(mem.get32(fb(k) + 40), 0u);
    EXPECT_EQ(mem.get32(fb(3) + 28), 0x3000u);
    EXPECT_EQ(go(fn_8c041776, 0x5000), fb(0));
}

TEST_F(Display, FrameBufferStarts) {
    mem.put32(fb(0) + 28, 0x100000);
    mem.put32(fb(1) + 28, 0x200000);
    set(img::kField1Offset, 0x10);
    set(img::kField2Offset, 0x510);
    struct Case {
        const char* what;
        u32 mode, strip, r4, r5;
        u32 result;
        Writes writes;
    };
    const Case cases[] = {
        {"two records", 0x20, 0, fb(0), fb(1), 0, {{0x50, 0x100000}, {0x54, 0x200000}}},
        {"strip mode", 0x21, 1, fb(0), fb(1), 0, {{0x60, 0x100000}, {0x64, 0x200000}, {0x50, 0x100000}, {0x54, 0x200000}}},
        {"two records, one missing", 0x20, 0, fb(0), 0, 0xeeee, {}},
        {"one record", 0x21, 0, fb(0), fb(1), 0, {{0x50, 0x100010}, {0x54, 0x100510}}},
        {"one record from r5", 0x21, 0, 0, fb(1), 0, {{0x50, 0x200010}, {0x54, 0x200510}}},
        {"no record", 0x30, 0, 0, 0, 0xeeee, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set(img::kModeFlags, c.mode);
        set(img::kStripMode, c.strip);
        EXPECT_EQ(go(gfx_fb_set_sof, c.r4, c.r5), c.result);
        EXPECT_EQ(writes(), c.writes);
    }
}

TEST_F(Display, Counts) {
    struct Tiles {
        u32 mode, doubled, columns, rows;
    };
    for (const Tiles& t : {Tiles{0x30, 0, 20, 15}, Tiles{0, 0, 10, 8}, Tiles{0x10, 1, 40, 15}, Tiles{0, 1, 20, 15}}) {
        EXPECT_EQ(go(fn_8c042380, t.mode, 0x8c300000, 0x8c300004, t.doubled), 0u);
        EXPECT_EQ(mem.get32(0x8c300000), t.columns) << t.mode;
        EXPECT_EQ(mem.get32(0x8c300004), t.rows) << t.mode;
    }
    mem.put_words(0x8c10bb84, {11, 12, 13, 14, 15});
    mem.put_words(0x8c10bb98, {21, 22, 23, 24, 25});
    stubs.stub(0x8c0437c0, returns(3));
    struct Mode {
        u32 mode, flag, count;
    };
    for (const Mode& m : {Mode{0x20, 0, 2}, Mode{0x00, 1, 4}, Mode{0x01, 0, 0}, Mode{0x43, 1, 14}, Mode{0x62, 1, 24},
                          Mode{0x62, 0, 24}, Mode{0x42, 0, 14}, Mode{0x21, 1, 1}, Mode{0x20, 1, 2}, Mode{0x34, 0, 1}}) {
        EXPECT_EQ(go(fn_8c042220, m.mode, m.flag, 0x8c300010, 0x8c300014), 0u);
        EXPECT_EQ(mem.get32(0x8c300010), m.flag);
        EXPECT_EQ(mem.get32(0x8c300014), m.count) << std::hex << m.mode << " " << m.flag;
    }
    // The frame-buffer size: bytes per pixel x width x rendered height.
    mem.put_words(0x8c10bb6c, {2, 2, 2, 3, 4, 4});
    stubs.stub(0x8c0532e0, {.action = [](sh4::Ctx& c, Memory& m) { m.write32(c.r[6], c.r[4] == 7 ? 640 : 448); }});
    EXPECT_EQ(go(fn_8c0419c8, 4), 4u * 640 * 448);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(Display, InterruptTableHelpers) {
    ctx.sr = 0x40000030;
    EXPECT_EQ(go(fn_8c040da0, 26, 0x8c0aaaa0, 0x55), 0u);
    EXPECT_EQ(go(fn_8c040da0, 26, 0x8c0aaab0, 0x66), 0u);
    const u32 e = gfx_irq_table::kBase + 48 + 16 * 26;
    EXPECT_EQ(mem.get32(e), 0x8c0aaab0u);
    EXPECT_EQ(mem.get32(e + 4), 26u);
    EXPECT_EQ(mem.get32(e + 8), 0x66u);
    EXPECT_EQ((ctx.sr >> 4) & 15, 3u);

    mem.put32(gfx_irq_table::kBase + 8, 0x1c);
    mem.put32(gfx_irq_table::kBase + 4, 15);
    EXPECT_EQ(go(fn_8c041700), 0xeeeeu);
    EXPECT_EQ((ctx.sr >> 4) & 15, 3u);
    mem.put32(gfx_irq_table::kBase + 4, 0);
    EXPECT_EQ(go(fn_8c041700), 0u);
    EXPECT_EQ((ctx.sr >> 4) & 15, 12u);

    stubs.stub(gfx_irq_table::kInHandler, returns(0));
    EXPECT_EQ(go(fn_8c041620, 5), 0u);
    EXPECT_EQ(mem.get32(0x8c15b1b4), 1u);
    EXPECT_EQ(go(fn_8c041620, 0), 0u);
    EXPECT_EQ(mem.get32(0x8c15b1b4), 0u);
    stubs.stub(gfx_irq_table::kInHandler, returns(15));
    EXPECT_EQ(go(fn_8c041620, 1), 0xeeeeu);
    EXPECT_EQ(mem.get32(0x8c15b1b4), 0u);
}

}  // namespace
}  // namespace orvex::gen::test
