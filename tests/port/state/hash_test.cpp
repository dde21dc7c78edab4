// The per-frame state-hash log and the exit report of the wiring's devices.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "port/wiring/register_devices.h"
#include "port/state/hash.h"
#include "port/wiring/state.h"
#include "tests/port/scoped_env.h"
#include "tests/port/temp_folder.h"
#include "tests/port/wiring_rig.h"

namespace {

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

class StateHash : public ::testing::Test {
protected:
    StateHash() : env{{"TAVUN_STATE_HASH_EVERY", nullptr}, {"TAVUN_STATE_HASH_FROM", nullptr}, {"TAVUN_STATE_HASH_TO", nullptr}} {
        env.set("TAVUN_STATE_HASH", path.c_str());
    }
    ~StateHash() override { tavun::close_state_hash(); }

    std::string open() {
        testing::internal::CaptureStderr();
        tavun::open_state_hash();
        return testing::internal::GetCapturedStderr();
    }
    // Examines frames in order and returns the log's lines.
    std::vector<std::string> run_frames(orvex::System& m, std::initializer_list<orvex::u64> frames) {
        for (orvex::u64 f : frames) {
            m.spg.state.frames = f;
            tavun_state_hash_vblank(m);
        }
        std::fflush(g_state_hash);
        return lines(TempFolder::read(path));
    }

    TempFolder folder;
    std::string path = (folder.path() / "hash.txt").string();
    ScopedEnv env;
};

TEST(Fnv1a, PublishedVectors) {
    EXPECT_EQ(tavun::fnv1a("", 0), 0xcbf29ce484222325ull);
    EXPECT_EQ(tavun::fnv1a("a", 1), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(tavun::fnv1a("foobar", 6), 0x85944171f73967e8ull);
}

TEST_F(StateHash, LinesHoldTheFourHashesOfDueFrames) {
    EXPECT_EQ(open(), "tavun state hash: " + path + " every 1 frames window 0..18446744073709551615\n");
    orvex::System m;
    m.memory.ram[5] = 1;
    auto log = run_frames(m, {0, 0, 1});
    ASSERT_EQ(log.size(), 3u) << "a frame seen twice writes one line";
    EXPECT_EQ(log[0], "# frame ram vram cpu aram");
    char expected[128];
    std::snprintf(expected, sizeof expected, "0 %016llx %016llx %016llx %016llx",
                  (unsigned long long)tavun::fnv1a(m.memory.ram.get(), 16u << 20),
                  (unsigned long long)tavun::fnv1a(m.memory.vram.get(), 8u << 20),
                  (unsigned long long)tavun::fnv1a(&m.ctx, 296),
                  (unsigned long long)tavun::fnv1a(m.memory.aram.get(), 2u << 20));
    EXPECT_EQ(log[1], expected);

    // One byte of sound RAM changes only the fourth hash.
    m.memory.aram[1000] ^= 0x40;
    log = run_frames(m, {2});
    const std::string before = log[2].substr(2), after = log[3].substr(2);
    EXPECT_EQ(before.substr(0, 51), after.substr(0, 51));
    EXPECT_NE(before.substr(51), after.substr(51));
}

TEST_F(StateHash, IntervalAndWindow) {
    struct Case {
        const char* every;
        const char* from;
        const char* to;
        std::vector<std::string> frames;  // first words of the lines after the header
    };
    const Case cases[] = {
        {"0", nullptr, nullptr, {"1", "2", "3", "16", "17", "32"}},
        {"0x10", nullptr, nullptr, {"16", "32"}},
        {"", "2", "16", {"2", "3", "16"}},
        {"010", "0", "", {"16", "32"}},  // octal 8
        {nullptr, "100", "99", {}},
    };
    for (const Case& c : cases) {
        ScopedEnv local{{"TAVUN_STATE_HASH_EVERY", c.every}, {"TAVUN_STATE_HASH_FROM", c.from},
                        {"TAVUN_STATE_HASH_TO", c.to}};
        open();
        orvex::System m;
        auto log = run_frames(m, {1, 2, 3, 16, 17, 32});
        std::vector<std::string> firsts;
        for (size_t i = 1; i < log.size(); ++i) firsts.push_back(log[i].substr(0, log[i].find(' ')));
        EXPECT_EQ(firsts, c.frames) << (c.every ? c.every : "-") << " " << (c.from ? c.from : "-");
    }
}

TEST_F(StateHash, ReopeningClosesTheEarlierLogAndBadPathsSaySo) {
    open();
    std::FILE* first = g_state_hash;
    ASSERT_NE(first, nullptr);
    const std::string second = (folder.path() / "second.txt").string();
    env.set("TAVUN_STATE_HASH", second.c_str());
    open();
    EXPECT_EQ(TempFolder::read(path), "# frame ram vram cpu aram\n") << "the earlier stream was closed, hence flushed";

    env.set("TAVUN_STATE_HASH", "/nonexistent/dir/hash.txt");
    EXPECT_EQ(open(), "tavun state hash: no se puede abrir /nonexistent/dir/hash.txt\n");
    EXPECT_EQ(g_state_hash, nullptr);
    env.set("TAVUN_STATE_HASH", "");
    EXPECT_EQ(open(), "");
    EXPECT_EQ(g_state_hash, nullptr);
}

// The exit report runs in a child process, at its exit, with the child's environment.
void run_and_exit(const char* no_input) {
    ScopedEnv env{{"TAVUN_NO_INPUT", no_input}, {"TAVUN_NO_CART", "1"}, {"TAVUN_STATE_HASH", nullptr},
                  {"TAVUN_SAVE_DIR", "/tmp"}, {"TAVUN_NET", "1"}};
    static WiringRig* rig = new WiringRig;  // lives until the exit, like a run's objects do not
    tavun_register_devices(rig->machine);
    rig->attach();
    std::exit(0);
}

TEST(ExitReport, PrintsFlashAndBoardCounters) {
    EXPECT_EXIT(run_and_exit(nullptr), ::testing::ExitedWithCode(0),
                testing::AllOf(testing::HasSubstr("tavun flash: programs=0 sector_erases=0 chip_erases=0 autoselect=0 "
                                                  "resets=0 bad_seq=0 protected=0 status_reads=0 wide_writes=0 flushes=0\n"),
                               testing::HasSubstr("tavun board: coin_reads=0 coin_pulses=0 unhandled_reads=0 "
                                                  "unhandled_writes=0 output=00 maple_devs=00\n")));
}

TEST(ExitReport, NoBoardLineWithoutInput) {
    EXPECT_EXIT(run_and_exit("1"), ::testing::ExitedWithCode(0),
                testing::AllOf(testing::HasSubstr("tavun flash:"), testing::Not(testing::HasSubstr("tavun board:"))));
}

}  // namespace
