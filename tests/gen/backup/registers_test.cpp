// Every routine keeps the caller's r8 to r15 and pr, whatever path it takes: its frames and
// pushes come off the stack before it returns.
#include <gtest/gtest.h>

#include "gen/tavun_part_15/backup_area.h"
#include "gen/tavun_part_15/board_images.h"
#include "gen/tavun_part_15/data_screens.h"
#include "gen/tavun_part_15/gun_input.h"
#include "gen/tavun_part_15/stats_counting.h"
#include "gen/tavun_part_15/stats_defaults.h"
#include "gen/tavun_part_15/stats_images.h"
#include "gen/tavun_part_15/stats_rollover.h"
#include "gen/tavun_part_15/stats_rows.h"
#include "gen/tavun_part_15/stats_startup.h"
#include "gen/tavun_part_15/stats_table.h"
#include "tests/gen/backup/screens_fixture.h"

namespace orvex::gen::test {
namespace {

class Registers : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        build_stats(10, 8);
        build_play_time(3);
        for (u32 a : {0x8c0f7084u, 0x8c0f6524u, 0x8c0f91eeu, 0x8c0f8464u, 0x8c0f7ee4u, 0x8c021680u, 0x8c021738u,
                      0x8c021800u, 0x8c0217a4u, 0x8c021718u, 0x8c0f6184u})
            stubs.stub(a, returns(0x8c600000));
        stubs.stub(0x8c021770, returns(12));
        stubs.stub(0x8c0f624e, returns(0));
        stubs.stub(0x8c021582, returns(0x8c600100));
        mem.put_words(gun_input::kSelectUnits, {12, 18});
        mem.put_words(gun_input::kTriggerUnits, {12, 18});
    }
};

// (The area's read and write are stubbed here; the routines that call them run translated.)
TEST_F(Registers, EveryRoutineKeepsTheCallersRegisters) {
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        u32 r4, r5, r6, r7;
    };
    const u32 T = P::kBlock + P::kTable, Dl = S::kBlock + S::kDaily, Mo = S::kBlock + S::kMonthly;
    const Case cases[] = {
        {"relative read", fn_8c0fd258, 0x10, 0x8c600000, 4, 0},
        {"compare", fn_8c0fd19c, 0x10, 0x8c600000, 4, 0},
        {"relative write", fn_8c0fd282, 0x10, 0x8c600000, 4, 0},
        {"crc", fn_8c0fd38a, 0x8c600000, 16, 0, 0},
        {"counters loader", fn_8c102698, 0x2c0, 0, 0, 0},
        {"run counters saver", fn_8c1028c0, 0xe0, 1, 0, 0},
        {"io settings loader", fn_8c102c30, 0x240, 0, 0, 0},
        {"game settings loader", fn_8c102e8c, 0x120, 0, 0, 0},
        {"seal", fn_8c0fdd44, S::kBlock, 0, 0, 0},
        {"check", fn_8c0fde02, S::kBlock, 0, 0, 0},
        {"time stamp", fn_8c0fdee2, 0x8c600000, 0, 0, 0},
        {"defaults", fn_8c1006fe, 0, 0, 0, 0},
        {"roll-over", fn_8c10072c, 0, 0, 0, 0},
        {"start-up", fn_8c100d42, 0, 0, 0, 0},
        {"coin", fn_8c1013dc, 2, 0, 0, 0},
        {"play", fn_8c101152, 1, 0, 0, 0},
        {"play time", fn_8c100de4, 0, 0, 0, 0},
        {"save check", fn_8c1012dc, 0, 0, 0, 0},
        {"gun set-up", fn_8c0fd484, 1, 0x40, 0, 0},
        {"gun mapping", fn_8c0fd700, 0, 0, 0, 0},
        {"gun triggers", fn_8c0fdbdc, 0, 0, 0, 0},
        {"gun selection", fn_8c0fd8c6, 0, 0, 0, 0},
        {"daily page", fn_8c0ff97c, T, Dl, 3, 0},
        {"monthly page", fn_8c0ffa10, T, Mo, 3, 0},
        {"daily counters", fn_8c0ff088, Dl, 2, 0, 0},
        {"play totals", fn_8c0fe202, 0, 0, 0, 0},
        {"counter totals", fn_8c0fe518, 0, 0, 0, 0},
        {"daily play screen", fn_8c1017dc, 0, 0, 0, 0},
        {"monthly counter screen", fn_8c10215c, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill_registers();
        ctx.fpscr = 0;
        for (int n = 12; n < 15; ++n) ctx.fr[n] = float(n);
        const sh4::Ctx before = regs();
        call(c.fn, c.r4, c.r5, c.r6, c.r7);
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << "r" << n;
        EXPECT_EQ(ctx.pr, before.pr);
        for (int n = 12; n < 15; ++n) EXPECT_EQ(ctx.fr[n], before.fr[n]) << "fr" << n;
    }
    // The grid keeps the caller's fr12 to fr14 too.
    fill_registers();
    for (int n = 12; n < 15; ++n) ctx.fr[n] = float(n);
    ctx.fr[4] = 1;
    const sh4::Ctx before = regs();
    call(fn_8c0fdf30, 7, 2);
    for (int n = 12; n < 15; ++n) EXPECT_EQ(ctx.fr[n], before.fr[n]);
    EXPECT_EQ(ctx.r[15], before.r[15]);
}

}  // namespace
}  // namespace orvex::gen::test
