// The display and frame-buffer query, code by code, with and without a frame-buffer record.
#include <gtest/gtest.h>

#include "gen/records/gfx_display_image.h"
#include "gen/tavun_part_04/display_queries.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace di = gfx_display_image;
constexpr u32 kRecord = 0x8c300000, kOut = 0x8c310000;

class DisplayQueries : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_03" || unit.name == "tavun_part_04")
                for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        mem.put_words(0x8c10d120, {16, 16, 16, 16, 24, 32});  // the image's bits per pixel
        mem.record(di::kBase).word(di::kModeFlags, 0x31).word(di::kPixelFormat, 1).word(di::kWidth, 640)
            .word(di::kHeight, 480);
        mem.record(kRecord).word(4, 32).word(8, 5).word(12, 320).word(16, 240).word(44, 160);
    }
    u32 query(u32 code, u32 r5) {
        mem.put32(kOut, 0xdeadbeef);
        fill_registers();
        ctx.r[4] = code;
        ctx.r[5] = r5;
        ctx.r[6] = kOut;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn_8c0532e0));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        EXPECT_EQ(ctx.r[0], 0u);
        return mem.get32(kOut);
    }
};

TEST_F(DisplayQueries, EachCode) {
    struct Case {
        u32 code, record_answer, display_answer;
    };
    for (const Case& c : {Case{7, 320, 640}, Case{8, 240, 480}, Case{0, 5, 1}, Case{1, 32, 16}, Case{2, 1280, 1280},
                          Case{3, 640, 640}, Case{4, 480, 480}, Case{5, 1, 1}, Case{6, 16, 16}, Case{9, 40, 20},
                          Case{10, 15, 15}, Case{11, 600, 300}, Case{12, 0xdeadbeef, 0xdeadbeef},
                          Case{0xffffffff, 0xdeadbeef, 0xdeadbeef}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(query(c.code, kRecord), c.record_answer);
        EXPECT_EQ(query(c.code, 0), c.display_answer);
    }
}

TEST_F(DisplayQueries, RenderedHeight) {
    struct Case {
        u32 flags, strip, strip_lines, height;
    };
    for (const Case& c : {Case{0x20, 0, 0, 240}, Case{0x21, 0, 0, 480}, Case{0x24, 0, 0, 480}, Case{0x30, 0, 0, 240},
                          Case{0x20, 1, 64, 64}}) {
        SCOPED_TRACE(c.flags);
        mem.record(di::kBase).word(di::kModeFlags, c.flags).word(di::kStripMode, c.strip)
            .word(di::kStripSize, c.strip_lines);
        EXPECT_EQ(query(8, 0), c.height);
    }
}

}  // namespace
}  // namespace orvex::gen::test
