#include <algorithm>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/port/cheats/fake_memory.h"
#include "port/cheats/cheats.h"
#include "tests/port/temp_folder.h"

namespace tavun {
namespace {

using orvex::u16;
using orvex::u32;
using orvex::u8;

constexpr u32 kUnlockBits = 0x8c18f09a;
constexpr u32 kJudgement = 0x8c27d392;
constexpr u32 kVersusLimit = 0x8c369e13;
constexpr u32 kStage = 0x8c2179a0;
constexpr u32 kClock = 0x8c27cb78;
constexpr u32 kDebug[3] = {0x8c35ab38, 0x8c35ab3c, 0x8c35ab40};
constexpr u32 kP1Point = 0x8c27cba7, kP2Point = 0x8c27cd9f;
constexpr u32 kP1Health = 0x8c27cca8, kP2Health = 0x8c27cea0;  // team slot 0

// Each test starts from switched-off cheats and an empty machine.
class CheatsOnMemory : public testing::Test {
protected:
    void SetUp() override {
        for (const char* v : {"TAVUN_CHEATS", "TAVUN_CHEATS_FILE", "TAVUN_CHEAT_TRACE", "TAVUN_SFRES_AT",
                              "TAVUN_RESTART_AT", "TAVUN_NET"})
            ::unsetenv(v);
        ::setenv("TAVUN_CHEATS_QUIET", "1", 1);
        set_replay_cheat_lock(false);
        set_replay_net_rules(false);
        set_cheat_runtime(CheatRuntime{});
        set_cheat_restart_request(nullptr);
        mem.store_pc = 0x8c001234;  // a guest store "in progress"
    }
    void TearDown() override { set_cheat_runtime(CheatRuntime{}); }

    void on(const char* options) {
        CheatOptions o;
        apply_spec(o, options);
        set_cheats(o);
    }
    // Runs one frame, returning what was printed.
    std::string frame(std::uint64_t f) {
        testing::internal::CaptureStderr();
        apply_cheats(mem, f);
        return testing::internal::GetCapturedStderr();
    }

    FakeMemory mem;
};

TEST_F(CheatsOnMemory, NothingHappensWhileNoCheatIsOn) {
    mem.put<u16>(kP1Health, 50);
    frame(1);
    frame(2);
    EXPECT_TRUE(mem.stores.empty());
}

TEST_F(CheatsOnMemory, LifeModesFollowThePlayersCurrentFighter) {
    mem.put<u8>(kP1Point, 1);
    mem.put<u8>(kP2Point, 2);
    mem.put<u16>(kP1Health + 32, 50);
    mem.put<u16>(kP2Health + 64, 40);
    on("health1,ko2,health2");
    frame(1);
    EXPECT_EQ(mem.get<u16>(kP1Health + 32), 112);
    EXPECT_EQ(mem.get<u16>(kP2Health + 64), 1);  // ko wins over health
    EXPECT_EQ(mem.get<u16>(kP1Health), 0);        // other slots untouched

    // Switched off: full health once, then the fighter is left alone.
    on("");
    mem.put<u16>(kP1Health + 32, 30);
    frame(2);
    EXPECT_EQ(mem.get<u16>(kP1Health + 32), 112);
    EXPECT_EQ(mem.get<u16>(kP2Health + 64), 112);
    mem.put<u16>(kP1Health + 32, 30);
    frame(3);
    EXPECT_EQ(mem.get<u16>(kP1Health + 32), 30);

    // No fighter in play (point above 2): nothing written, the mode is still remembered.
    on("ko1");
    mem.put<u8>(kP1Point, 3);
    frame(4);
    EXPECT_EQ(cheat_runtime().life_prev[0], 2);
}

TEST_F(CheatsOnMemory, GaugesRoundSettingsAndUnlock) {
    mem.put<u16>(kClock, 99);
    on("super1,tag2,unlock,p2win,vslimit0,stage3,time30");
    frame(7);
    EXPECT_EQ(mem.get<u32>(0x8c27cbdc), 224u);
    EXPECT_EQ(mem.get<u32>(0x8c27cbe0), 0u);
    EXPECT_EQ(mem.get<u32>(0x8c27cdd4), 0u);
    EXPECT_EQ(mem.get<u32>(0x8c27cdd8), 224u);
    EXPECT_EQ(mem.get<u8>(kUnlockBits), 0xff);
    EXPECT_EQ(mem.get<u32>(kDebug[2]), 0x7fu);
    EXPECT_EQ(mem.get<u16>(kJudgement), 0xffa6);
    EXPECT_EQ(mem.get<u8>(kVersusLimit), 0);
    EXPECT_EQ(mem.get<u8>(kStage), 3);
    EXPECT_EQ(mem.get<u16>(kClock), 30);

    // The clock is only ever lowered, and a value above 99 is left alone.
    for (u16 clock : {u16(20), u16(120), u16(0xfff0)}) {
        mem.put<u16>(kClock, clock);
        frame(8 + clock);
        EXPECT_EQ(mem.get<u16>(kClock), clock);
    }
    on("judge1");
    frame(500);
    EXPECT_EQ(mem.get<u16>(kJudgement), 90);
    on("draw");
    frame(501);
    EXPECT_EQ(mem.get<u16>(kJudgement), 0);
}

TEST_F(CheatsOnMemory, DebugBitsAreOwnedByWhoeverSetThem) {
    mem.put<u32>(kDebug[0], 0x1);  // the game's own bit
    on("timestop,cpustop,ldm,same,dbg2=0x100");
    frame(1);
    EXPECT_EQ(mem.get<u32>(kDebug[0]), 0x8011u);
    EXPECT_EQ(mem.get<u32>(kDebug[1]), 0x20000000u);
    EXPECT_EQ(mem.get<u32>(kDebug[2]), 0x180u);

    mem.put<u32>(kDebug[0], mem.get<u32>(kDebug[0]) | 0x2);  // the game sets another bit
    on("cpustop");
    frame(2);
    EXPECT_EQ(mem.get<u32>(kDebug[0]), 0x8003u);  // timestop's bit cleared, the game's kept
    EXPECT_EQ(mem.get<u32>(kDebug[1]), 0u);
    EXPECT_EQ(mem.get<u32>(kDebug[2]), 0u);

    // A bit the cheats own is cleared even when the game had set it as well.
    on("");
    frame(3);
    EXPECT_EQ(mem.get<u32>(kDebug[0]), 0x3u);
    const std::size_t stores = mem.stores.size();
    frame(4);  // everything released: no more work at all
    EXPECT_EQ(mem.stores.size(), stores);
}

TEST_F(CheatsOnMemory, DamageBoostMultipliesPlayerTwosLosses) {
    mem.put<u8>(kP2Point, 1);
    const u32 hp = kP2Health + 32;
    mem.put<u16>(hp, 100);
    on("damage1x4");
    EXPECT_EQ(frame(1), "");  // the first frame only takes a baseline
    EXPECT_EQ(mem.get<u16>(hp), 100);

    mem.put<u16>(hp, 90);
    EXPECT_EQ(frame(2), "tavun damage boost: frame=2 p2_point=1 hp=90->60 multiplier=x4\n");
    EXPECT_EQ(mem.get<u16>(hp), 60);
    EXPECT_EQ(frame(3), "");
    EXPECT_EQ(mem.get<u16>(hp), 60);

    mem.put<u16>(hp, 30);
    frame(4);
    EXPECT_EQ(mem.get<u16>(hp), 0);

    // A heal is never touched, and a change of fighter takes a new baseline.
    mem.put<u16>(hp, 80);
    frame(5);
    EXPECT_EQ(mem.get<u16>(hp), 80);
    mem.put<u8>(kP2Point, 0);
    mem.put<u16>(kP2Health, 50);
    frame(6);
    EXPECT_EQ(mem.get<u16>(kP2Health), 50);
    mem.put<u16>(kP2Health, 45);
    frame(7);
    EXPECT_EQ(mem.get<u16>(kP2Health), 30);

    // A host tool's own write is the new baseline, never a hit.
    mem.put<u16>(kP2Health, 100);
    damage_boost_note_external_health_write(1, 0, 100);
    frame(8);
    EXPECT_EQ(mem.get<u16>(kP2Health), 100);
    damage_boost_note_external_health_write(0, 0, 5);  // player 1: ignored
    EXPECT_EQ(cheat_runtime().damage1_health, 100);
    damage_boost_note_external_health_write(1, 3, 5);
    EXPECT_EQ(cheat_runtime().damage1_point, -1);
    EXPECT_EQ(cheat_runtime().damage1_armed, 0);
}

TEST_F(CheatsOnMemory, OneRunPerFrameNumber) {
    mem.put<u16>(kP1Health, 10);
    on("health1,super2");
    frame(9);
    const std::size_t stores = mem.stores.size();
    mem.put<u16>(kP1Health, 10);
    frame(9);
    EXPECT_EQ(mem.stores.size(), stores);
    EXPECT_EQ(mem.get<u16>(kP1Health), 10);
    frame(10);
    EXPECT_EQ(mem.get<u16>(kP1Health), 112);
}

TEST_F(CheatsOnMemory, StoresLookLikeHostStores) {
    on("health1,super1,unlock");
    frame(1);
    ASSERT_FALSE(mem.stores.empty());
    for (const auto& s : mem.stores) EXPECT_EQ(s.pc, 0u) << std::hex << s.addr;
    EXPECT_EQ(mem.store_pc, 0x8c001234u);  // put back afterwards

    // With a main-RAM write pointer, 32-bit stores into RAM go straight into it.
    FakeMemory direct(true);
    on("super1,health1");
    apply_cheats(direct, 2);
    EXPECT_EQ(direct.get<u32>(0x8c27cbdc), 224u);
    for (const auto& s : direct.stores) EXPECT_NE(s.size, 4u) << std::hex << s.addr;
}

TEST_F(CheatsOnMemory, ReplayLockDefersChangesAndNetRulesOnlyUnlock) {
    ::unsetenv("TAVUN_CHEATS_QUIET");
    set_replay_cheat_lock(true);
    testing::internal::CaptureStderr();
    on("health1");
    on("health2");
    on("super1");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(cheats_active());
    testing::internal::CaptureStderr();
    set_replay_cheat_lock(false);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "tavun cheats: cambio aplicado: health=0/0 super=1/0 tag=0/0 ko=0/0 unlock=0 judge=0 "
              "time=0 same=0 timestop=0 ldm=0 cpustop=0 damage1x0 stage=0 vslimit=0 dbg=0/0/0\n");
    EXPECT_EQ(cheats().super1, 1);

    set_replay_net_rules(true);
    frame(1);
    frame(1);
    ASSERT_EQ(mem.stores.size(), 2u);  // the unlock byte on every entry, nothing else
    for (const auto& s : mem.stores) EXPECT_EQ(s.addr, kUnlockBits);
    EXPECT_EQ(mem.get<u32>(0x8c27cbdc), 0u);
}

TEST_F(CheatsOnMemory, ScheduledResetAndRestartFireOnce) {
    ::setenv("TAVUN_SFRES_AT", "5", 1);
    ::setenv("TAVUN_RESTART_AT", "6", 1);
    std::uint64_t asked = 0;
    set_cheat_restart_request([&](std::uint64_t f) {
        asked = f;
        return false;
    });
    EXPECT_EQ(frame(4), "");
    EXPECT_TRUE(mem.stores.empty());
    EXPECT_EQ(frame(5), "tavun restart: escribiendo la clave de reset en SB_SFRES (frame 5)\n");
    ASSERT_EQ(mem.stores.size(), 1u);
    EXPECT_EQ(mem.stores[0].addr, 0xa05f6890u);
    EXPECT_EQ(mem.stores[0].value, 0x7611u);
    EXPECT_EQ(std::string(std::getenv("TAVUN_SFRES_AT")), "");
    EXPECT_EQ(frame(7), "tavun restart: relanzando en el frame 7\ntavun restart: no se pudo reiniciar\n");
    EXPECT_EQ(asked, 7u);
    EXPECT_EQ(frame(8), "");
    EXPECT_EQ(mem.stores.size(), 1u);
}

TEST_F(CheatsOnMemory, SpecFromTheEnvironmentAddsToTheRunsOptions) {
    on("health1");
    ::setenv("TAVUN_CHEATS", "super2, bogus", 1);
    testing::internal::CaptureStderr();
    parse_cheats_env();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "tavun cheats: token desconocido 'bogus'\n"
              "tavun cheats: health=1/0 super=0/1 tag=0/0 ko=0/0 unlock=0 judge=0 time=0 same=0 "
              "timestop=0 ldm=0 cpustop=0 damage1x0 stage=0 vslimit=0 dbg=0/0/0\n");
    EXPECT_EQ(cheats().health1, 1);
    EXPECT_EQ(cheats().super2, 1);
}

TEST_F(CheatsOnMemory, WatchedFileAndTrace) {
    TempFolder dir;
    const auto file = dir.path() / "cheats.txt";
    const auto trace = dir.path() / "trace.csv";
    dir.write(file, "health2 # from the file\n");
    ::setenv("TAVUN_CHEATS_FILE", file.c_str(), 1);
    ::setenv("TAVUN_CHEAT_TRACE", trace.c_str(), 1);
    testing::internal::CaptureStderr();
    parse_cheats_env();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "tavun cheats: vigilando " + file.string() + " (se recarga al cambiar)\n");

    mem.put<u16>(kClock, 61);
    mem.put<u16>(kJudgement, 0xffa6);
    mem.put<u32>(0x8c35bf24, 1u << 18);
    mem.put<u8>(kP1Point, 5);
    EXPECT_EQ(frame(100).substr(0, 40), "tavun cheats: recargado de " + file.string().substr(0, 13));
    EXPECT_EQ(cheats().health2, 1);
    EXPECT_EQ(mem.get<u16>(kP2Health), 112);

    // A change is noticed at the next poll, 20 frames on.
    dir.write(file, "super1");
    struct timespec times[2] = {{0, UTIME_OMIT}, {1000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    frame(110);
    EXPECT_EQ(cheats().super1, 0);
    frame(120);
    EXPECT_EQ(cheats().super1, 1);
    EXPECT_EQ(cheats().health2, 0);  // the file's text replaces the options

    // Something that is not a regular file, or is too big, is not read.
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    EXPECT_NE(frame(140).find("no es un archivo normal"), std::string::npos);
    EXPECT_EQ(cheats().super1, 1);
    std::filesystem::remove(file);
    dir.write(file, std::string(kCheatsFileMaxBytes + 1, ' ') + "ko");
    EXPECT_NE(frame(160).find("no es un archivo normal"), std::string::npos);
    EXPECT_EQ(cheats().ko1, 0);

    // A new run with another trace file closes (and so flushes) this one.
    ::setenv("TAVUN_CHEATS_FILE", (dir.path() / "gone").c_str(), 1);
    ::setenv("TAVUN_CHEAT_TRACE", (dir.path() / "trace2.csv").c_str(), 1);
    testing::internal::CaptureStderr();
    parse_cheats_env();
    testing::internal::GetCapturedStderr();
    const std::string written = TempFolder::read(trace);
    EXPECT_EQ(written.substr(0, written.find('\n') + 1), "100,0,0,0,112,0,0,61,-90,1\n");
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 5);
    ::unsetenv("TAVUN_CHEAT_TRACE");
    ::unsetenv("TAVUN_CHEATS_FILE");
}

// Runs in a process of its own started with TAVUN_NET set (netplay is decided once per process).
TEST(CheatsNetplay, InsideANetplayProcess) {
    const char* net = std::getenv("TAVUN_NET");
    if (!net || !*net) GTEST_SKIP() << "runs only inside a netplay process";
    ::unsetenv("TAVUN_CHEATS_QUIET");
    CheatOptions o;
    apply_spec(o, "all,unlock");
    set_cheats(o);
    set_cheats(o);
    ::setenv("TAVUN_CHEATS", "ko", 1);
    parse_cheats_env();
    EXPECT_FALSE(cheats_active());
    FakeMemory m;
    apply_cheats(m, 1);
    apply_cheats(m, 1);
    EXPECT_EQ(m.stores.size(), 2u);
    EXPECT_EQ(m.get<u8>(kUnlockBits), 0xff);
    EXPECT_EQ(m.get<u32>(0x8c27cbdc), 0u);
}

TEST(CheatsNetplay, EverythingIsOffButTheUnlock) {
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], 2);
        int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::setenv("TAVUN_NET", "host", 1);
        ::execl("/proc/self/exe", "test_port", "--gtest_filter=CheatsNetplay.InsideANetplayProcess",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    std::string printed;
    char buffer[256];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) printed.append(buffer, size_t(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The netplay line comes once per process, however often the options are set.
    EXPECT_EQ(printed, "tavun red: trucos en OFF/AUTO durante la partida en red\n");
}

}  // namespace
}  // namespace tavun
