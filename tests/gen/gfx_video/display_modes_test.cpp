// Display-mode set-ups: the timing record each standard hands to the timing routine, the
// visible-area words, and the PAL set-up's tall frames from the image's tables.
#include <gtest/gtest.h>

#include "gen/records/gfx_display_image.h"
#include "gen/tavun_part_03/display_modes.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvex::gen::test {
namespace {

namespace di = gfx_display_image;
constexpr u32 kTiming = 0x8c029500, kHook = 0x8c027006;

class DisplayModes : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_03") for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        mem.record(di::kBase).word(di::kTimingRoutine, kTiming).word(di::kTableSelector, kHook);
        mem.put_words(0x8c10bbac, {480, 500, 512, 520, 540});
        mem.put_words(0x8c10bbc0, {30, 32, 34, 36, 38});
        // The timing routine: keeps a copy of the record it is handed.
        stubs.stub(kTiming, {.action = [this](sh4::Ctx& c, Memory& m) {
                                 record.clear();
                                 for (u32 off = 0; off < 252; off += 4) record.push_back(m.read32(c.r[4] + off));
                             }});
    }
    void set_up(sh4::GuestFn fn, u32 flags) {
        fill_registers();
        ctx.r[4] = flags;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(mem.get32(di::kBase), flags);
    }
    u32 at(u32 offset) const { return record.at(offset / 4); }
    u32 image(u32 offset) const { return mem.get32(di::kBase + offset); }
    std::vector<u32> record;
};

TEST_F(DisplayModes, Standards) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u32 flags;
        u32 vcount, vblank_end, vblank_start, interlace, field1, field2, vblank_in, pixel_double, hcount;
        u32 visible, end_line;
    };
    for (const Case& c : {
             Case{"NTSC field output", fn_8c0431e0, 0x30, 524, 36, 516, 1, 18, 18, 260, 0, 857, 240, 258},
             Case{"NTSC 320x240", fn_8c0431e0, 0x00, 262, 18, 258, 0, 17, 18, 258, 1, 857, 240, 249},
             Case{"progressive", fn_8c043820, 0x31, 524, 40, 520, 0, 40, 40, 520, 0, 857, 480, 520},
             Case{"progressive ignores field bits", fn_8c043820, 0x21, 524, 40, 520, 0, 40, 40, 520, 1, 857, 480, 520},
             Case{"PAL field output", fn_8c043420, 0x32, 624, 44, 620, 1, 45, 46, 310, 0, 863, 240, 262},
             Case{"board 1 NTSC field output", fn_8c042e00, 0x24, 536, 36, 532, 1, 23, 23, 260, 1, 851, 240, 258},
             Case{"board 1 NTSC for flags 0x02", fn_8c042e00, 0x02, 268, 18, 266, 0, 22, 23, 258, 1, 851, 240, 249},
             Case{"board 1 progressive", fn_8c0430a0, 0x11, 529, 36, 520, 0, 36, 36, 520, 0, 851, 480, 516},
         }) {
        SCOPED_TRACE(c.what);
        set_up(c.fn, c.flags);
        ASSERT_EQ(record.size(), 63u);
        EXPECT_EQ(at(20), c.vcount);
        EXPECT_EQ(at(12), c.vblank_end);
        EXPECT_EQ(at(16), c.vblank_start);
        EXPECT_EQ(at(48), c.interlace);
        EXPECT_EQ(at(240), c.field1);
        EXPECT_EQ(at(244), c.field2);
        EXPECT_EQ(at(116), c.vblank_in);
        EXPECT_EQ(at(108), c.pixel_double);
        EXPECT_EQ(at(8), c.hcount);
        EXPECT_EQ(at(72), 1u);
        EXPECT_EQ(at(112), 22u);
        EXPECT_EQ(at(120), 21u);
        for (u32 zero : {52u, 56u, 60u, 64u, 76u, 80u, 84u, 88u, 92u, 96u, 104u}) EXPECT_EQ(at(zero), 0u) << zero;
        EXPECT_EQ(image(180), c.visible);
        EXPECT_EQ(image(172), c.end_line);
        EXPECT_EQ(image(176), c.vblank_end);
        EXPECT_EQ(image(di::kWidth), c.flags & 0x10 ? 640u : 320u);
    }
}

TEST_F(DisplayModes, TallPalFromTheTables) {
    struct Case {
        u32 flags, answer;
        u32 index, height, visible, field1, field2;
    };
    for (const Case& c : {Case{0x42, 2, 2, 256, 256, 34, 34}, Case{0x62, 3, 3, 520, 260, 35, 36},
                          Case{0x72, 7, 1, 500, 250, 31, 32}}) {
        SCOPED_TRACE(c.flags);
        stubs.stub(kHook, {.action = [c](sh4::Ctx& x, Memory& m) { m.write32(x.r[4] + 4, c.answer); }});
        set_up(fn_8c043420, c.flags);
        EXPECT_EQ(image(192), c.index);
        EXPECT_EQ(image(di::kHeight), c.height);
        EXPECT_EQ(image(180), c.visible);
        EXPECT_EQ(at(240), c.field1);
        EXPECT_EQ(at(244), c.field2);
    }
}

}  // namespace
}  // namespace orvex::gen::test
