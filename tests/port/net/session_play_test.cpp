// Two processes on loopback, each a synthetic machine whose test loop stands in for the guest's
// frame routine and mutates guest RAM from the shared input pair, play a netplay session: both
// must agree frame by frame on the RAM hashes and the inputs, whatever the simulated network does.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <thread>

#include "tests/port/net/test_util.h"
#include "port/input/pad.h"
#include "port/net/session.h"
#include "port/replay/replay.h"
#include "port/replay/record.h"
#include "tests/port/snapshot_rig.h"

namespace {

namespace fs = std::filesystem;

struct PeerGone {};

struct Side {
    int player = 0;
    std::uint16_t port = 0, peer_port = 0;
    std::string sim;              // TAVUN_NET_SIM
    std::uint32_t frames = 300;   // new frames to play before leaving
    std::uint32_t inject_at = 0;  // one-sided RAM write at this counter value (0 none)
    std::uint32_t pause_at = 0;   // main thread stops for pause_ms at this new frame (0 none)
    int pause_ms = 0;
    std::uint32_t leave_at = 0;   // says goodbye (leaves the match) at this new frame (0 none)
    std::uint32_t delay_at = 0;   // asks for a local delay of 4 at this new frame (0 none)
    int timeout = 20;
    bool fight = false;           // the game enters a fight between counters 60 and 200, recorded as a replay
    fs::path dir;
};

constexpr orvex::u32 kAccumulator = 0x8c000200;
constexpr orvex::u32 kScene = 0x8c27cb64;
constexpr orvex::u32 kHuman[2] = {0x8c27cbae, 0x8c27cda6};

// The frame's work: the rig's device and memory traffic, then state driven by both players.
void frame_body(SnapshotRig& rig, const Side& side) {
    rig.frame_body();
    auto& mem = rig.m.memory;
    const orvex::u32 n = mem.read32(SnapshotRig::kCounter);
    if (side.fight) {
        mem.write32(kScene, n >= 60 && n < 200 ? 0x303 : 0x100);
        mem.write8(kHuman[0], 1);
        mem.write8(kHuman[1], 1);
    }
    // Before a fight the game shows an intro that reads no input, as the real one does: a
    // rollback that reaches back to the fight's first frames then cannot change its start state.
    if (side.fight && n >= 40 && n < 66) return;
    const orvex::u32 p1 = g_tavun_net_inputs[0], p2 = g_tavun_net_inputs[1];
    const orvex::u32 acc = mem.read32(kAccumulator) * 31u + p1 * 7u + (p2 << 3);
    mem.write32(kAccumulator, acc);
    mem.write32(0x8c400000 | (acc & 0xFFFFC), (p1 << 16) | p2);
    if (side.inject_at && n == side.inject_at) mem.write32(0x8c001010, 0xDEADBEEF);  // a page the frame-120 check reads
}


[[noreturn]] void play(const Side& side) {
    fs::create_directories(side.dir);
    fs::current_path(side.dir);
    std::freopen("stderr.txt", "w", stderr);
    std::string net = "port=" + std::to_string(side.port) + ",peer=127.0.0.1:" + std::to_string(side.peer_port) +
                      ",player=" + std::to_string(side.player) + ",delay=2,window=6,timeout=" +
                      std::to_string(side.timeout) + ",me=lado" + std::to_string(side.player) +
                      ",them=lado" + std::to_string(1 - side.player) + ",test";
    ::setenv("TAVUN_NET", net.c_str(), 1);
    if (!side.sim.empty()) ::setenv("TAVUN_NET_SIM", side.sim.c_str(), 1);
    else ::unsetenv("TAVUN_NET_SIM");
    if (side.fight) {
        tavun_replay_configure("replays", "test", true);
        tavun_replay_set_record(true);
    }
    SnapshotRig rig;
    tavun_net_set_host_wait([] {
        TavunNetStatus st;
        if (tavun_net_status(st) && st.peer_gone) throw PeerGone{};
    });
    std::uint32_t played = 0;
    bool paused = false;
    int code = 0;
    try {
        for (;;) {
            try {
                rig.m.ctx.pr = SnapshotRig::kFrameCall;
                tavun_frame_point(rig.m.ctx, rig.m.memory);
                frame_body(rig, side);
            } catch (const orvex::sh4::NonLocalReturn&) {
                continue;
            }
            if (tavun_net_resim()) continue;
            ++played;
            if (side.pause_at && played == side.pause_at && !paused) {
                paused = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(side.pause_ms));
            }
            if (side.delay_at && played == side.delay_at) tavun_net_set_local_delay(4);
            if (side.leave_at && played == side.leave_at) {
                tavun_net_goodbye(1);
                break;
            }
            if (played >= side.frames) break;
            const std::int64_t debt = tavun_net_take_pace_debt_ns();
            std::this_thread::sleep_for(std::chrono::nanoseconds(debt + 2000000));
        }
    } catch (const PeerGone&) {
        code = 10;
    }
    tavun_net_finish();
    if (side.fight) tavun_replay_shutdown(5000);
    std::fflush(nullptr);
    ::_exit(code);
}

// Verifies the replays a side saved, on a machine of its own; gives the verification's exit code.
[[noreturn]] void verify(const Side& side) {
    fs::current_path(side.dir);
    std::freopen("verify-stderr.txt", "w", stderr);
    ::unsetenv("TAVUN_NET");
    tavun_replay_configure("replays", "test", true);
    SnapshotRig rig;
    if (!tavun_replay_verify_start("replays")) ::_exit(90);
    std::int32_t code = -1;
    for (int i = 0; i < 5000; ++i) {
        try {
            rig.m.ctx.pr = SnapshotRig::kFrameCall;
            tavun_frame_point(rig.m.ctx, rig.m.memory);
        } catch (const orvex::sh4::NonLocalReturn&) {
            continue;
        }
        if (tavun_replay_verify_finished(code)) break;
        frame_body(rig, side);
    }
    std::fflush(nullptr);
    ::_exit(code);
}

int run_to_end(pid_t pid, int ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    net_test::stop_child(pid);
    return -2;
}

// The one file of the side's session with this extension.
std::string session_file(const fs::path& dir, const std::string& ext) {
    for (const auto& e : fs::directory_iterator(dir / "logs" / "red"))
        if (e.path().extension() == ext) return net_test::slurp(e.path());
    return "";
}

std::map<std::uint64_t, std::string> lines_by_frame(const std::string& text) {
    std::map<std::uint64_t, std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const std::uint64_t frame = std::stoull(line);
        // The marks column (waits, re-simulation) is this side's own business.
        const auto cut = line.rfind(' ');
        out[frame] = line.substr(0, cut);
    }
    return out;
}

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

class NetSession : public ::testing::Test {
protected:
    fs::path root;
    void SetUp() override {
        root = fs::temp_directory_path() / ("netsession-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(root);
    }

    // Plays both sides; gives each side's exit code.
    Side last_a, last_b;
    std::pair<int, int> duel(Side a, Side b, int ms = 30000) {
        a.player = 0;
        b.player = 1;
        a.port = b.peer_port = net_test::free_udp_port();
        do b.port = a.peer_port = net_test::free_udp_port();
        while (b.port == a.port);
        a.dir = root / "j1";
        b.dir = root / "j2";
        const pid_t pa = net_test::spawn([&] { play(a); });
        const pid_t pb = net_test::spawn([&] { play(b); });
        const int ca = run_to_end(pa, ms);
        const int cb = run_to_end(pb, ms);
        last_a = a;
        last_b = b;
        return {ca, cb};
    }
    std::string log(const char* side) { return session_file(root / side, ".log"); }

    // Both sides hold the same inputs and RAM hashes for every frame both confirmed.
    void expect_agreement() {
        const auto in1 = lines_by_frame(session_file(root / "j1", ".inputs"));
        const auto in2 = lines_by_frame(session_file(root / "j2", ".inputs"));
        const auto tr1 = lines_by_frame(session_file(root / "j1", ".trace"));
        const auto tr2 = lines_by_frame(session_file(root / "j2", ".trace"));
        const std::size_t common = std::min(in1.size(), in2.size());
        ASSERT_GT(common, 200u);
        for (std::uint64_t f = 0; f < common; ++f) {
            ASSERT_EQ(in1.at(f), in2.at(f)) << "inputs of frame " << f;
            ASSERT_TRUE(tr1.count(f) && tr2.count(f)) << "trace of frame " << f;
            ASSERT_EQ(tr1.at(f), tr2.at(f)) << "RAM hash of frame " << f;
        }
        // Both players really pressed something.
        int pressed = 0;
        for (const auto& [f, line] : in1) pressed += line.find("ffff ffff") == std::string::npos;
        EXPECT_GT(pressed, 100);
        EXPECT_EQ(count(log("j1"), "DESINCRONIZACION"), 0);
        EXPECT_EQ(count(log("j2"), "DESINCRONIZACION"), 0);
    }
};

TEST_F(NetSession, AgreesOnEveryFrameOverACleanAndALossyNetwork) {
    for (const char* sim : {"lat=15,jitter=10,loss=0", "lat=15,jitter=10,loss=5", "lat=20,jitter=15,loss=20"}) {
        SCOPED_TRACE(sim);
        fs::remove_all(root);
        Side a, b;
        a.sim = b.sim = sim;
        const auto [ca, cb] = duel(a, b);
        // The side that finishes first says goodbye; the other then sees the peer gone.
        EXPECT_TRUE((ca == 0 && cb == 10) || (ca == 10 && cb == 0) || (ca == 0 && cb == 0)) << ca << " " << cb;
        expect_agreement();
        EXPECT_NE(log("j1").find("sesion iniciada"), std::string::npos);
        const std::regex no_difference("comprobacion de sincronia: [1-9][0-9]* resumenes, sin diferencias");
        EXPECT_TRUE(std::regex_search(log("j1"), no_difference))
            << log("j1");
        if (std::string(sim).find("loss=20") != std::string::npos) {
            EXPECT_NE(log("j1").find("perdidos a proposito"), std::string::npos);
        }
    }
}

TEST_F(NetSession, AOneSidedWriteIsReportedAsOneDesync) {
    Side a, b;
    a.inject_at = 100;
    duel(a, b);
    const std::string l1 = log("j1"), l2 = log("j2");
    EXPECT_EQ(count(l1, "DESINCRONIZACION en el cuadro"), 1) << l1;
    EXPECT_EQ(count(l2, "DESINCRONIZACION en el cuadro"), 1) << l2;
    // The files written at the desync, then again at the end.
    EXPECT_EQ(count(l1, "entradas guardadas en"), 2) << l1;
    EXPECT_EQ(count(l1, "rastro guardado en"), 2) << l1;
    EXPECT_NE(l1.find("HUBO DESINCRONIZACION"), std::string::npos);
}

TEST_F(NetSession, ADelayChangeReachesThePeerAndLeavingTheMatchSendsAGoodbye) {
    Side a, b;
    a.delay_at = 50;
    a.leave_at = 120;
    const auto [ca, cb] = duel(a, b);
    EXPECT_EQ(ca, 0);
    EXPECT_EQ(cb, 10);
    const std::string l1 = log("j1"), l2 = log("j2");
    EXPECT_EQ(count(l1, "retraso propio 2 -> 4"), 1) << l1;
    EXPECT_EQ(count(l2, "el rival cambio su retraso a 4"), 1) << l2;
    EXPECT_EQ(count(l1, "aviso de despedida enviado (sale de la partida)"), 1) << l1;
    EXPECT_EQ(count(l2, "el rival salio de la partida (aviso de despedida"), 1) << l2;
    EXPECT_NE(l2.find("enlace: 0 avisos de conexion inestable, el rival salio de la partida"), std::string::npos) << l2;
}

TEST_F(NetSession, APausedPeerMakesTheLinkUnstableUntilItResumes) {
    Side a, b;
    b.pause_at = 100;
    b.pause_ms = 2000;
    a.frames = b.frames = 220;
    duel(a, b);
    const std::string l1 = log("j1"), l2 = log("j2");
    EXPECT_EQ(count(l1, "conexion inestable: sin datos del rival"), 1) << l1;
    EXPECT_EQ(count(l1, "conexion recuperada tras"), 1) << l1;
    EXPECT_EQ(count(l2, "conexion inestable: sin datos del rival"), 0) << l2;
    expect_agreement();
}

TEST_F(NetSession, BothSidesRecordTheFightAsAReplayThatVerifies) {
    Side a, b;
    a.fight = b.fight = true;
    a.sim = b.sim = "lat=10,jitter=10,loss=5";
    duel(a, b);
    for (const Side* side : {&last_a, &last_b}) {
        SCOPED_TRACE(side->dir.string());
        const std::string l = session_file(side->dir, ".log");
        EXPECT_EQ(count(l, "pelea  P1 lado0"), 1) << l;
        int replays = 0;
        for (const auto& e : fs::directory_iterator(side->dir / "replays")) replays += e.path().extension() == ".tur";
        EXPECT_EQ(replays, 1);
        const pid_t pid = net_test::spawn([side] { verify(*side); });
        EXPECT_EQ(run_to_end(pid, 20000), 0) << net_test::slurp(side->dir / "verify-stderr.txt");
    }
}

TEST_F(NetSession, APeerThatNeverComesEndsWithStatus3) {
    Side a;
    a.timeout = 2;
    a.port = net_test::free_udp_port();
    a.peer_port = net_test::free_udp_port();
    a.dir = root / "j1";
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = net_test::spawn([&] { play(a); });
    EXPECT_EQ(run_to_end(pid, 15000), 3);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    const std::string l = log("j1");
    EXPECT_NE(l.find("tavun red: ERROR el rival no se conecto a tiempo"), std::string::npos) << l;
}

}  // namespace
