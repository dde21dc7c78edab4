// Run-ahead, the local rollback test and the state test on a synthetic machine whose test loop
// stands in for the guest's frame routine: each must leave the machine exactly where a plain run
// of the same frames leaves it.

#include <gtest/gtest.h>

#include <string>

#include "port/frame/idle_services.h"
#include "port/state/ring.h"
#include "port/frame/runahead.h"
#include "tests/port/scoped_env.h"
#include "tests/port/snapshot_rig.h"

namespace {

constexpr orvex::u32 kFrames = 24;

std::uint64_t plain_run_hash() {
    tavun::frame::reset_for_tests();
    tavun_runahead_set(0);
    SnapshotRig rig;
    rig.run_until(kFrames);
    return tavun::idle::state_hash(rig.m, false).first;
}

class FrameServices : public ::testing::Test {
protected:
    void SetUp() override {
        env.set("TAVUN_ROLLBACK", nullptr);
        env.set("TAVUN_STATE_TEST", nullptr);
        env.set("TAVUN_STATE_RING", nullptr);
        env.set("TAVUN_LAGTEST", nullptr);
        env.set("TAVUN_IDLE_HASH", nullptr);
        plain = plain_run_hash();
        tavun::frame::reset_for_tests();
    }
    void TearDown() override {
        tavun_runahead_set(0);
        tavun::frame::reset_for_tests();
    }
    ScopedEnv env;
    std::uint64_t plain = 0;
};

TEST_F(FrameServices, RunAheadKeepsTheStateOfAPlainRun) {
    for (int level : {1, 2}) {
        tavun::frame::reset_for_tests();
        tavun_runahead_set(level);
        SnapshotRig rig;
        const auto loads = tavun::state::ring_stats().loads;
        testing::internal::CaptureStderr();
        rig.run_until(kFrames, tavun_rollback_resimulating);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(tavun_runahead_active());
        EXPECT_NE(std::string::npos, err.find("tavun run-ahead: " + std::to_string(level) + " cuadro(s)")) << err;
        // Every real frame but the first was preceded by a burst and a rewind.
        EXPECT_GE(tavun::state::ring_stats().loads - loads, kFrames - 2);
        EXPECT_EQ(plain, tavun::idle::state_hash(rig.m, false).first) << "level " << level;
        tavun_runahead_set(0);
    }
}

TEST_F(FrameServices, LocalRollbackTestKeepsTheStateOfAPlainRun) {
    env.set("TAVUN_ROLLBACK", "3,2");
    SnapshotRig rig;
    testing::internal::CaptureStderr();
    rig.run_until(kFrames, tavun_rollback_resimulating);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, err.find("tavun rollback: re-simular 3 cuadros cada 2 cuadro(s), anillo de 5"))
        << err;
    EXPECT_GE(tavun::state::ring_stats().loads, 8u);
    EXPECT_EQ(plain, tavun::idle::state_hash(rig.m, false).first);
}

TEST_F(FrameServices, RollbackSettingsAreCut) {
    env.set("TAVUN_ROLLBACK", "40,0");
    SnapshotRig rig;
    testing::internal::CaptureStderr();
    rig.run_until(2);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, err.find("re-simular 30 cuadros cada 1 cuadro(s), anillo de 32")) << err;
}

TEST_F(FrameServices, RunAheadStaysOffWhileTheStateTestRuns) {
    env.set("TAVUN_STATE_TEST", "2,3,5,2");
    tavun_runahead_set(1);
    SnapshotRig rig;
    testing::internal::CaptureStderr();
    rig.run_until(kFrames, tavun_rollback_resimulating);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(tavun_runahead_active());
    EXPECT_NE(std::string::npos, err.find("tavun state test: primer=2 K=3 periodo=5 veces=2")) << err;
    EXPECT_NE(std::string::npos, err.find("tavun state test 1: IDENTICO (cuadro 2 -> 5")) << err;
    EXPECT_NE(std::string::npos, err.find("RESULTADO 2 identicos, 0 distintos")) << err;
}

TEST_F(FrameServices, StateTestThroughTheRing) {
    env.set("TAVUN_STATE_TEST", "4,6,8,2");
    env.set("TAVUN_STATE_RING", "4");  // K is lowered to 3
    SnapshotRig rig;
    testing::internal::CaptureStderr();
    rig.run_until(kFrames);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, err.find("K=3")) << err;
    EXPECT_NE(std::string::npos, err.find("RESULTADO 2 identicos, 0 distintos")) << err;
    EXPECT_NE(std::string::npos, err.find("tavun state ring: ")) << err;
}

TEST(RunAheadAdaptation, StepsDownOnSlowWindowsAndBackUpAfterCleanOnes) {
    tavun::frame::reset_for_tests();
    tavun_runahead_set(2);
    SnapshotRig rig;
    rig.run_until(2, tavun_rollback_resimulating);  // takes the level over
    ASSERT_TRUE(tavun_runahead_active());
    testing::internal::CaptureStderr();
    auto window = [](int over, double ms) {
        for (int i = 0; i < 120; ++i) tavun_runahead_tick(i < over ? 20.0 : ms);
    };
    window(25, 5.0);  // 25 frames over 16.7 ms: one level down at once
    window(13, 5.0);  // 13 and then 13 again: down again
    window(13, 5.0);
    window(30, 5.0);  // never below 0
    for (int i = 0; i < 14; ++i) window(0, 5.0);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, err.find("tavun run-ahead 2: trabajo por cuadro prom")) << err;
    EXPECT_NE(std::string::npos, err.find("sobre 16.7 ms 25 de 120 -> baja un nivel (el PC no alcanza)")) << err;
    EXPECT_EQ(std::string::npos, err.find("vuelve a subir"));
    testing::internal::CaptureStderr();
    window(0, 5.0);  // the fifteenth clean window
    err = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, err.find("tavun run-ahead 0: trabajo por cuadro prom 5.0 ms") ) << err;
    EXPECT_NE(std::string::npos, err.find(" -> vuelve a subir")) << err;
    tavun_runahead_set(0);
    tavun::frame::reset_for_tests();
}

TEST(RunAheadPresenting, RealVblanksWithoutPresentedFramesRenderAgain) {
    tavun::frame::reset_for_tests();
    EXPECT_FALSE(tavun_runahead_real_vblank());  // not active
    EXPECT_EQ(-1, tavun_runahead_render_mode());
    tavun_runahead_set(1);
    SnapshotRig rig;
    rig.run_until(2, tavun_rollback_resimulating);
    ASSERT_TRUE(tavun_runahead_active());
    EXPECT_FALSE(tavun_runahead_real_vblank());
    EXPECT_TRUE(tavun_runahead_real_vblank());  // the second in a row without a presented frame
    EXPECT_EQ(1, tavun_runahead_render_mode());
    tavun_runahead_set(0);
    tavun::frame::reset_for_tests();
}

}  // namespace
