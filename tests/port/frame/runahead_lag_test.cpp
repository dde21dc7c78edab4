// The internal lag test on the synthetic machine: a frame that reads the pad, stores what it
// read, and draws from what it stored the frame before (one frame of internal delay).

#include <gtest/gtest.h>

#include <string>

#include "port/input/pad.h"
#include "port/input/lag_watch.h"
#include "port/frame/runahead.h"
#include "tests/port/scoped_env.h"
#include "tests/port/snapshot_rig.h"

namespace {

constexpr orvex::u32 kSeen = 0x8c000200;

void lag_frame(SnapshotRig& rig) {
    auto& mem = rig.m.memory;
    const orvex::u16 buttons = tavun_net_local_buttons();
    if (g_tavun_lag_watch && (buttons & g_tavun_lag_watch) == 0) g_tavun_lag_seen = true;
    const orvex::u32 drawn = mem.read32(kSeen);  // what the previous frame read
    mem.write32(kSeen, buttons);
    rig.frame_body();
    tavun_lagtest_render({drawn, 0x1234}, rig.pvr->state.regs);
}

TEST(LagTest, MeasuresAPressAgainstTheSameFrameWithoutIt) {
    tavun::frame::reset_for_tests();
    ScopedEnv env{{"TAVUN_LAGTEST", "1"}, {"TAVUN_ROLLBACK", nullptr}, {"TAVUN_STATE_TEST", nullptr}};
    orvex::maple::ControllerState pad;
    g_p1_state = &pad;
    {
        SnapshotRig rig;
        rig.pvr->reg(orvex::pvr::Core::kFbRSof1) = 0x200000;
        rig.pvr->reg(orvex::pvr::Core::kFbWSof1) = 0x200000;
        testing::internal::CaptureStderr();
        for (int step = 0; step < 80; ++step) {
            if (step == 6) pad.buttons = static_cast<orvex::u16>(0xFFFF & ~0x4);  // LP held from now on
            try {
                rig.m.ctx.pr = SnapshotRig::kFrameCall;
                tavun_frame_point(rig.m.ctx, rig.m.memory);
                lag_frame(rig);
            } catch (const orvex::sh4::NonLocalReturn&) {
            }
        }
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(std::string::npos, err.find("tavun lag: prueba de lag interno activa")) << err;
        EXPECT_NE(std::string::npos,
                  err.find("tavun lag: LP en el cuadro 7: lectura en +1, dibujo distinto en +2, imagen en pantalla "
                           "distinta en +2, demora interna 1"))
            << err;
        EXPECT_FALSE(tavun_rollback_resimulating());
        EXPECT_EQ(0, g_tavun_lag_watch);
    }
    g_p1_state = nullptr;
    tavun::frame::reset_for_tests();
}

}  // namespace
