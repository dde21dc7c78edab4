// The screen size of each mode flags word, and the table-selector hook: its install (0 puts
// the default back) and the query, which corrects answers outside 0-4.
#include <gtest/gtest.h>

#include "gen/records/gfx_display_image.h"
#include "gen/tavun_part_03/display_record.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvex::gen::test {
namespace {

namespace di = gfx_display_image;
constexpr u32 kHook = 0x8c027006;

class DisplayRecord : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_03") for (const Row& row : unit.rows) stubs.allow(row.entry.address);
    }
    u32 call(sh4::GuestFn fn, u32 r4) {
        fill_registers();
        ctx.r[4] = r4;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        return ctx.r[0];
    }
};

TEST_F(DisplayRecord, ScreenSize) {
    struct Case {
        u32 flags, width, height;
    };
    for (const Case& c : {Case{0x00, 320, 240}, Case{0x30, 640, 480}, Case{0x42, 320, 256}, Case{0x72, 640, 512},
                          Case{0x40, 320, 240}, Case{0x02, 320, 240}, Case{0x31, 640, 480}, Case{0x21, 320, 480},
                          Case{0x62, 320, 512}, Case{0x22, 320, 480}}) {
        SCOPED_TRACE(c.flags);
        call(fn_8c045158, c.flags);
        EXPECT_EQ(mem.get32(di::kBase + di::kWidth), c.width);
        EXPECT_EQ(mem.get32(di::kBase + di::kHeight), c.height);
    }
}

TEST_F(DisplayRecord, TableSelectorHook) {
    EXPECT_EQ(call(fn_8c043758, 0), 0xeeeeu);
    EXPECT_EQ(mem.get32(di::kBase + di::kTableSelector), 0x8c044680u);
    EXPECT_EQ(call(fn_8c0437c0, 0x42), 1u) << "the default hook";

    EXPECT_EQ(call(fn_8c043758, kHook), 0u);
    EXPECT_EQ(mem.get32(di::kBase + di::kTableSelector), kHook);
    struct Case {
        u32 answer, index;
    };
    for (const Case& c : {Case{4, 4}, Case{0, 0}, Case{5, 1}, Case{u32(-1), 1}}) {
        SCOPED_TRACE(c.answer);
        stubs.calls.clear();
        stubs.stub(kHook, {.action = [c](sh4::Ctx& x, Memory& m) { m.write32(x.r[4] + 4, c.answer); }});
        EXPECT_EQ(call(fn_8c0437c0, 0x72), c.index);
        const StubCall hook = stubs.calls_to(kHook).at(0);
        EXPECT_EQ(mem.get32(hook.r[0]), 0x72u) << "the query record holds the flags";
        EXPECT_EQ(hook.pr, 0x8c0437d8u);
    }
}

}  // namespace
}  // namespace orvex::gen::test
