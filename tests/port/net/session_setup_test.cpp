// Netplay session set-up on one process: the session string, the log folder, the input-replay
// file, solo mode's delay line, the test pattern and the accessors.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "port/input/pad.h"
#include "port/net/driver.h"
#include "port/net/session.h"
#include "tests/port/scoped_env.h"
#include "tests/port/snapshot_rig.h"

namespace {

namespace fs = std::filesystem;
using namespace tavun::net_session;

class NetSetup : public ::testing::Test {
protected:
    fs::path dir, old;
    ScopedEnv env;
    void SetUp() override {
        old = fs::current_path();
        dir = fs::temp_directory_path() / ("netsetup-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::current_path(dir);
        env.set("TAVUN_NET_SIM", nullptr);
        reset_for_tests();
    }
    void TearDown() override {
        reset_for_tests();
        fs::current_path(old);
        fs::remove_all(dir);
    }
    void start(const char* text) {
        reset_for_tests();
        env.set("TAVUN_NET", text);
        testing::internal::CaptureStderr();
        tavun_net_on();
        log_text = testing::internal::GetCapturedStderr();
    }
    std::string log_text;
};

TEST_F(NetSetup, SessionStringValuesAreReadAndClamped) {
    struct Case {
        const char* text;
        std::uint32_t player, delay, window, timeout;
    } cases[] = {
        {"solo", 0, 2, 6, 60},
        {"solo,player=2,delay=-3,window=0,timeout=0", 1, 0, 1, 1},
        {"solo,player=1,delay=50,window=99,timeout=5", 1, 10, 12, 5},
        {"solo,player=0,delay=x,window=7,window=3", 0, 0, 3, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        start(c.text);
        EXPECT_EQ(N().player, c.player);
        EXPECT_EQ(N().delay, c.delay);
        EXPECT_EQ(N().window, c.window);
        EXPECT_EQ(N().timeout, c.timeout);
    }
    start("solo,me=abcdefghijklmnopqrstuvwxyz0123,them=b,peer=[::1]:7001,skey=00000000000000ff,sfile=a/b.state,"
          "state=10,,");
    EXPECT_EQ(N().me, "abcdefghijklmnopqrstuvwx");
    EXPECT_EQ(N().them, "b");
    EXPECT_EQ(N().peer, "[::1]:7001");
    EXPECT_EQ(N().skey, 0xffu);
    EXPECT_EQ(N().agreed, 0x10u);
    EXPECT_EQ(N().sfile, "a/b.state");
    for (const auto& [text, on] : std::vector<std::pair<const char*, bool>>{
             {"solo,prefix=0", false}, {"solo,prefix", true}, {"solo,prefix=", true}, {"solo,prefix=yes", true},
             {"solo", false}}) {
        start(text);
        EXPECT_EQ(N().booting, on) << text;
    }
}

TEST_F(NetSetup, WithoutASessionStringTheDriverIsOff) {
    reset_for_tests();
    env.set("TAVUN_NET", "");
    EXPECT_FALSE(tavun_net_on());
    EXPECT_FALSE(g_tavun_net_inputs_on);
    EXPECT_EQ(tavun_net_unconfirmed_tail(), 0u);
    EXPECT_FALSE(tavun_net_audio_muted());
}

TEST_F(NetSetup, AccessorsAndStatus) {
    start("solo,delay=2,window=6");
    EXPECT_TRUE(g_tavun_net_inputs_on);
    EXPECT_EQ(tavun_net_unconfirmed_tail(), 0u);
    TavunNetStatus st;
    st.on = 7;
    EXPECT_FALSE(tavun_net_status(st));
    EXPECT_EQ(st.on, 0);
    EXPECT_NE(log_text.find("tavun red: modo solo (entradas en el punto de cuadro, retraso 2, sin red)"),
              std::string::npos);
    EXPECT_FALSE(fs::exists("logs/red"));

    start("port=7000,delay=2,window=6,me=ana");
    EXPECT_EQ(tavun_net_unconfirmed_tail(), 10u);
    ASSERT_TRUE(tavun_net_status(st));
    EXPECT_EQ(st.local_player, 1u);
    EXPECT_STREQ(st.local_name, "ana");
    EXPECT_STREQ(st.peer, "127.0.0.1:7001");
    EXPECT_TRUE(tavun_net_audio_muted());  // not aligned yet
    EXPECT_NE(log_text.find("tavun red: configuracion: port=7000,delay=2,window=6,me=ana"), std::string::npos);

    tavun_net_set_local_delay(9);
    EXPECT_EQ(g_pending_delay.exchange(-1), 6);
    tavun_net_set_local_delay(3);
    EXPECT_EQ(g_pending_delay.exchange(-1), 3);
}

TEST_F(NetSetup, OnlyTheTwentyLatestSessionsKeepTheirLogs) {
    fs::create_directories("logs/red");
    for (int i = 0; i < 25; ++i) {
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "sesion-20250101-1200%02d", i);
        std::ofstream(std::string("logs/red/") + stamp + "-j1.log") << "x";
        std::ofstream(std::string("logs/red/") + stamp + "-j2.trace") << "x";
    }
    std::ofstream("logs/red/otro.txt") << "x";
    start("port=7000");
    int sessions = 0;
    for (const auto& e : fs::directory_iterator("logs/red")) {
        const std::string name = e.path().filename().string();
        if (name.rfind("sesion-2025", 0) == 0) ++sessions;
        EXPECT_FALSE(name.rfind("sesion-20250101-12000", 0) == 0 && name[21] <= '4') << name;
    }
    EXPECT_EQ(sessions, 40);
    EXPECT_TRUE(fs::exists("logs/red/otro.txt"));
    EXPECT_TRUE(fs::exists("logs/red/sesion-" + g_stamp + "-j1.log"));
}

TEST_F(NetSetup, InputReplayFileFillsGapsAndRefusesHugeFrames) {
    std::ofstream("partida.txt") << "# cabecera\n0 fffe ffff\n3 0001 0002\n99999999999 0 0\n2 zz\n";
    start("solo,replay=partida.txt");
    ASSERT_EQ(N().replay_table.size(), 4u);
    EXPECT_EQ(N().replay_table[0], 0xfffffffeu);
    EXPECT_EQ(N().replay_table[1], 0xffffffffu);
    EXPECT_EQ(N().replay_table[2], 0xffffffffu);
    EXPECT_EQ(N().replay_table[3], 0x00020001u);
    EXPECT_NE(log_text.find("tavun red: repeticion de partida.txt: 4 cuadros"), std::string::npos) << log_text;

    // Played back in solo mode: one recorded pair per frame, nothing pressed past the end, and the
    // trace beside the input file.
    SnapshotRig rig;
    const std::uint32_t expected[] = {0xfffffffe, 0xffffffff, 0xffffffff, 0x00020001, 0xffffffff, 0xffffffff};
    for (std::uint32_t want : expected) {
        tavun_net_frame_point(rig.m.ctx, rig.m);
        EXPECT_EQ(static_cast<std::uint32_t>(g_tavun_net_inputs[1]) << 16 | g_tavun_net_inputs[0], want);
        rig.frame_body();
    }
    testing::internal::CaptureStderr();
    tavun_net_finish();
    testing::internal::GetCapturedStderr();
    std::ifstream trace("partida-repeticion.trace");
    std::string header, line;
    std::getline(trace, header);
    EXPECT_EQ(header, "# tavun rastro (al terminar): cuadro resumen marcas");
    int lines = 0;
    while (std::getline(trace, line)) EXPECT_EQ(std::stoi(line), lines++);
    EXPECT_EQ(lines, 5);
    EXPECT_FALSE(fs::exists("logs/red"));
    start("solo,replay=falta.txt");
    EXPECT_NE(log_text.find("tavun red: ERROR no se pudo abrir la repeticion falta.txt"), std::string::npos);
}

TEST_F(NetSetup, TestPatternWords) {
    const std::uint32_t p1[] = {0x0050, 0x0080, 0x0012, 0x0022};
    const std::uint32_t p2[] = {0x0020, 0x0020, 0x0001, 0x0060};
    for (std::uint64_t q = 0; q < 4; ++q) {
        EXPECT_EQ(test_pattern(q, 0x85EBCA6Bu), p1[q]) << q;
        EXPECT_EQ(test_pattern(q, 0x9E3779B9u), p2[q]) << q;
    }
}

TEST_F(NetSetup, AdvanceMasksServiceAndTestButtonsOfBothPlayers) {
    const std::uint8_t both[4] = {0x50, 0x30, 0x01, 0x34};  // 0x3050 and 0x3401, active-high
    std::uint16_t out[2];
    advance_words(both, 4, out);
    EXPECT_EQ(out[0], static_cast<std::uint16_t>(~0x0050));
    EXPECT_EQ(out[1], static_cast<std::uint16_t>(~0x0401));
    advance_words(both, 2, out);
    EXPECT_EQ(out[1], 0xffff);
    advance_words(nullptr, 0, out);
    EXPECT_EQ(out[0], 0xffff);
}

TEST_F(NetSetup, SoloModeDelaysInputsThroughALine) {
    start("solo,delay=2,test");
    SnapshotRig rig;
    std::vector<std::uint32_t> seen;
    for (int i = 0; i < 12; ++i) {
        tavun_net_frame_point(rig.m.ctx, rig.m);
        seen.push_back(static_cast<std::uint32_t>(g_tavun_net_inputs[1]) << 16 | g_tavun_net_inputs[0]);
    }
    EXPECT_EQ(seen[0], 0xffffffffu);
    EXPECT_EQ(seen[1], 0xffffffffu);
    for (std::uint64_t f = 2; f < 12; ++f) {
        const auto p1 = static_cast<std::uint16_t>(~test_pattern((f - 2) / 5, 0x85EBCA6Bu));
        const auto p2 = static_cast<std::uint16_t>(~test_pattern((f - 2) / 7, 0x9E3779B9u));
        EXPECT_EQ(seen[f], static_cast<std::uint32_t>(p2) << 16 | p1) << f;
    }
    EXPECT_EQ(rig.m.ctx.pc, 0x8c023128u);
    testing::internal::CaptureStderr();
    tavun_net_report();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "tavun red: modo solo, 12 cuadros tras el arranque (base 0)\n");
}

TEST_F(NetSetup, BootPrefixSetsCreditsAndEndsAtItsScreenLimit) {
    start("solo,prefix");
    SnapshotRig rig;
    auto& mem = rig.m.memory;
    mem.write16(0x8c38c542, 6);  // 6 coins for 2 credits: 3 coins a credit
    mem.write16(0x8c38c544, 2);
    testing::internal::CaptureStderr();
    std::uint64_t presented = 0, frames = 0;
    while (N().booting && frames < 9000) {
        tavun_net_frame_point(rig.m.ctx, rig.m);
        presented += !tavun_net_resim();
        EXPECT_TRUE(tavun_net_fast_forward() || !N().booting);
        rig.frame_body();
        ++frames;
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(N().booting);
    EXPECT_GT(rig.m.spg.frames(), 7200u);
    EXPECT_NEAR(static_cast<double>(presented), frames / 20.0, 6.0);  // every 20th screen is shown
    EXPECT_EQ(mem.read16(0x8c38c542), 6);
    EXPECT_EQ(mem.read16(0x8c38c544), 2);
    EXPECT_EQ(mem.read8(0x8c38c546), 1);
    EXPECT_EQ(mem.read16(0x8c369660), 6);
    EXPECT_EQ(mem.read16(0x8c369662), 2);
    EXPECT_EQ(mem.read8(0x8c38c5c7), 2);
    EXPECT_NE(log.find("creditos fijados en 2 (habia 2, 3 monedas por credito)"), std::string::npos) << log;
    EXPECT_NE(log.find("SIN llegar a la seleccion (se empieza igual)"), std::string::npos) << log;
    EXPECT_EQ(N().base_frame + 1, N().game_frame);  // the last call also ran the first frame after the prefix
}

TEST_F(NetSetup, ABootStateThatDoesNotMatchIsLoggedAndTheBootRunsNormally) {
    start("port=0,prefix,skey=1,state=2,sfile=falta.state");
    SnapshotRig rig;
    testing::internal::CaptureStderr();
    tavun_net_frame_point(rig.m.ctx, rig.m);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("tavun red: ERROR estado de arranque falta.state: "), std::string::npos) << log;
    EXPECT_NE(log.find("se arranca normal"), std::string::npos) << log;
    EXPECT_TRUE(N().booting);
    EXPECT_FALSE(N().state_loaded);
}

TEST_F(NetSetup, ReportOfASessionThatNeverStarted) {
    start("port=7000");
    testing::internal::CaptureStderr();
    tavun_net_report();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "tavun red: la sesion no llego a empezar\n");
}

}  // namespace
