// The versus scenario text: its header, rows, checks and messages.

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>

#include "port/dev/versus/driver.h"
#include "tests/port/scoped_env.h"
#include "tests/port/temp_folder.h"

namespace {

using tavun::versus::Driver;

const std::string kTeams = "TAVUN_VERSUS_1\nteam 0 1 2 3 0 1 2 0\nteam 1 4 5 6 2 1 0 2\n";

// The message a scenario text is rejected with, or "" when accepted.
std::string verdict(const std::string& text, Driver* out = nullptr) {
    Driver d;
    try {
        tavun::versus::read_scenario(d, text);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    if (out) {
        out->resources = d.resources, out->clocks = d.clocks, out->flags = d.flags, out->actions = d.actions;
        out->captures = d.captures, out->fight_frames = d.fight_frames, out->manual = d.manual;
        for (int p = 0; p < 2; ++p)
            for (int k = 0; k < 3; ++k) out->chars[p][k] = d.chars[p][k], out->order[p][k] = d.order[p][k];
        out->leader[0] = d.leader[0], out->leader[1] = d.leader[1];
    }
    return "";
}

TEST(VersusScenario, RowsAreCheckedWithTheirMessages) {
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"two teams", kTeams, ""},
        {"final newline optional", kTeams.substr(0, kTeams.size() - 1), ""},
        {"header with a space", "TAVUN_VERSUS_1 \nteam 0 1 2 3 0 1 2 0\n", "versus: invalid native spec"},
        {"header with a carriage return", "TAVUN_VERSUS_1\r\n", "versus: invalid native spec"},
        {"empty file", "", "versus: invalid native spec"},
        {"blank line", kTeams + "\n", "versus: unknown native spec field"},
        {"line of spaces", kTeams + "   ", "versus: unknown native spec field"},
        {"unknown keyword", kTeams + "teams 0\n", "versus: unknown native spec field"},
        {"player 2", kTeams + "team 2 1 2 3 0 1 2 0\n", "versus: invalid player"},
        {"order not a permutation", kTeams + "team 0 1 2 3 0 0 1 0\n", "versus: invalid team/order/leader"},
        {"character 40", kTeams + "team 0 40 1 2 0 1 2 0\n", "versus: invalid team/order/leader"},
        {"leader 3", kTeams + "team 0 1 2 3 0 1 2 3\n", "versus: invalid team/order/leader"},
        {"one team", "TAVUN_VERSUS_1\nteam 0 1 2 3 0 1 2 0\n", "versus: incomplete native spec"},
        {"no fight frames", kTeams + "limits 0 12000 0\n", "versus: incomplete native spec"},
        {"boot time-out too long", kTeams + "limits 600 1000001 0\n", "versus: incomplete native spec"},
        {"cpu at the end", kTeams + "cpu 0 600\n", "versus: invalid or duplicate cpu control"},
        {"cpu after longer limits", kTeams + "limits 601 12000 0\ncpu 0 600\n", ""},
        {"limits after do not re-check", kTeams + "cpu 0 599\nlimits 10 12000 0\n", ""},
        {"cpu twice for a player", kTeams + "cpu 0 1\ncpu 0 2\n", "versus: invalid or duplicate cpu control"},
        {"cpu missing frame", kTeams + "cpu 0\n", "versus: malformed native spec row"},
        {"cpu with a trailing word", kTeams + "cpu 0 1 x\n", "versus: malformed native spec row"},
        {"health twice same frame", kTeams + "health 0 5 10\nhealth 0 5 11\n", "versus: invalid or duplicate point health control"},
        {"health over 65535", kTeams + "health 1 5 65536\n", "versus: invalid or duplicate point health control"},
        {"clock twice same frame", kTeams + "clock 10 99\nclock 10 50\n", "versus: invalid or duplicate clock control"},
        {"clock over 255", kTeams + "clock 10 256\n", "versus: invalid or duplicate clock control"},
        {"clock with a word for hold", kTeams + "clock 10 99 1 x\n", "versus: malformed native spec row"},
        {"flags twice", kTeams + "flags 5 1\nflags 5 2\n", ""},
        {"flags at the end", kTeams + "flags 600 1\n", "versus: invalid flags control"},
        {"two actions", kTeams + "action 0 5 10 4\naction 0 5 10 4\n", ""},
        {"action missing duration", kTeams + "action 0 5\n", "versus: invalid action"},
        {"action past the end", kTeams + "action 0 590 11 4\n", "versus: invalid action"},
        {"action up to the end", kTeams + "action 0 590 10 4\n", ""},
        {"capture label", kTeams + "capture 5 round-1_a\n", ""},
        {"capture label with a dot", kTeams + "capture 5 round.1\n", "versus: invalid capture"},
        {"capture without label", kTeams + "capture 5\n", "versus: invalid capture"},
        {"resources decimal address", kTeams + "resources 0 10 1 2 2351418332\n", ""},
        {"resources hex address", kTeams + "resources 0 10 1 2 0x8c27cbdc\n", "versus: invalid or duplicate resource control"},
        {"resources below RAM", kTeams + "resources 0 10 1 2 2348810239\n", "versus: invalid or duplicate resource control"},
        {"resources past the end", kTeams + "resources 0 10 1 2 2382364669\n", "versus: invalid or duplicate resource control"},
        {"resources at the end", kTeams + "resources 0 10 1 2 2382364668\n", ""},
        {"resources default address", kTeams + "resources 0 10 1 2\n", "versus: malformed native spec row"},
        {"resources twice", kTeams + "resources 0 10 1 2 2351418332\nresources 0 10 1 2 2351418332\n",
         "versus: invalid or duplicate resource control"},
    };
    for (const Case& c : cases) EXPECT_EQ(verdict(c.text), c.message) << c.what;
}

TEST(VersusScenario, RowsBecomeRecordsInFileOrder) {
    Driver d;
    const std::string text = kTeams +
                             "limits 900 5000 1\nclock 10 99\nclock 11 60 1 0 1\nclock 12 30 0 7\n"
                             "action 1 3 4 1028\nteam 0 7 8 9 1 2 0 1\ncapture 4 a\ncapture 4 b\n";
    ASSERT_EQ(verdict(text, &d), "");
    EXPECT_EQ(d.fight_frames, 900u);
    EXPECT_TRUE(d.manual);
    ASSERT_EQ(d.clocks.size(), 3u);
    EXPECT_FALSE(d.clocks[0].hold || d.clocks[0].has_boot_frame || d.clocks[0].rearm);
    EXPECT_TRUE(d.clocks[1].hold && d.clocks[1].has_boot_frame && d.clocks[1].rearm);
    EXPECT_EQ(d.clocks[1].boot_frame, 0u);
    EXPECT_TRUE(!d.clocks[2].hold && d.clocks[2].has_boot_frame && !d.clocks[2].rearm);
    EXPECT_EQ(d.clocks[2].boot_frame, 7u);
    ASSERT_EQ(d.actions.size(), 1u);
    EXPECT_EQ(d.actions[0].buttons, 1028u);
    EXPECT_EQ(d.chars[0][0], 7u) << "a later team row replaces the earlier one";
    EXPECT_EQ(d.order[0][0], 1u);
    EXPECT_EQ(d.leader[0], 1u);
    EXPECT_EQ(d.leader[1], 2u);
    ASSERT_EQ(d.captures.size(), 2u);
    EXPECT_EQ(d.captures[1].label, "b");
}

TEST(VersusScenario, InitNeedsAnOutputFolderAndOpensTheLog) {
    TempFolder dir;
    dir.write(dir.path() / "scenario.txt", kTeams);
    const std::string scenario = (dir.path() / "scenario.txt").string();
    const std::string missing = (dir.path() / "nope").string();
    const std::string out = dir.path().string();
    struct Case {
        const char* what;
        const char* scenario;
        const char* out;
        const char* message;
    };
    const Case cases[] = {
        {"no output folder", scenario.c_str(), nullptr, "versus: missing output directory"},
        {"empty output folder", scenario.c_str(), "", "versus: missing output directory"},
        {"folder that does not exist", scenario.c_str(), missing.c_str(), "versus: cannot open event log"},
        {"unreadable scenario", missing.c_str(), out.c_str(), "versus: invalid native spec"},
        {"good", scenario.c_str(), out.c_str(), ""},
    };
    for (const Case& c : cases) {
        ScopedEnv env{{"TAVUN_VERSUS_SPEC", c.scenario}, {"TAVUN_VERSUS_OUT", c.out}};
        std::string message;
        try {
            tavun::versus::load_scenario();
        } catch (const std::runtime_error& e) {
            message = e.what();
        }
        EXPECT_EQ(message, c.message) << c.what;
    }
    std::ifstream log(dir.path() / "events.ndjson");
    std::string line;
    std::getline(log, line);
    EXPECT_EQ(line, R"({"kind":"header","version":1,"mode":"versus","sampling":"vblank-out"})");
}

}  // namespace
