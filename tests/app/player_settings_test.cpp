// The player settings reader: every key with its default, range and clamping, the line rules,
// the profile source and the cheat record.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/player_settings.h"

namespace orvex::test {
namespace {

using render::SystemSettings;

SystemSettings read(const std::string& text) {
    SystemSettings s;
    s.scale = 99;  // the reader starts from the defaults
    apply_settings_text(text, s);
    return s;
}

TEST(PlayerSettings, DefaultsWithoutAnyLine) {
    const SystemSettings s = read("");
    EXPECT_EQ(s.scale, 1u);
    EXPECT_FALSE(s.filter_smooth);
    EXPECT_FALSE(s.filter_sharp_plus);
    EXPECT_FALSE(s.point_textures);
    EXPECT_EQ(s.present, 0u);
    EXPECT_EQ(s.gpu, 0u);
    EXPECT_EQ(s.volume, 10u);
    EXPECT_FALSE(s.fps);
    EXPECT_TRUE(s.low_latency);
    EXPECT_FALSE(s.run_ahead);
    EXPECT_TRUE(s.overlay);
    EXPECT_FALSE(s.overlay_set);
    EXPECT_EQ(s.net_delay, 7u);
    EXPECT_EQ(s.net_window, 6u);
    EXPECT_TRUE(s.net_names);
    EXPECT_TRUE(s.net_score);
    EXPECT_FALSE(s.net_full_stats);
    EXPECT_TRUE(s.combo_damage);
    EXPECT_TRUE(s.save_replays);
    EXPECT_FALSE(s.net_name.empty());  // the computer's name, or PLAYER
}

TEST(PlayerSettings, NumbersAreClampedIntoTheirRanges) {
    struct Case {
        std::string line;
        unsigned SystemSettings::*field;
        unsigned expected;
    };
    const Case cases[] = {
        {"scale=0", &SystemSettings::scale, 1},
        {"scale=4", &SystemSettings::scale, 3},
        {"scale=2", &SystemSettings::scale, 2},
        {"scale=x", &SystemSettings::scale, 1},
        {"volume=11", &SystemSettings::volume, 10},
        {"volume=0", &SystemSettings::volume, 0},
        {"cheat_judge=7", &SystemSettings::judge, 3},
        {"cheat_round_time=150", &SystemSettings::round_time, 99},
        {"cheat_stage=12", &SystemSettings::stage, 9},
        {"cheat_vs_limit=6", &SystemSettings::vs_limit, 5},
        {"net_delay=auto", &SystemSettings::net_delay, 7},
        {"net_delay=9", &SystemSettings::net_delay, 6},
        {"net_delay=3", &SystemSettings::net_delay, 3},
        {"net_window=2", &SystemSettings::net_window, 4},
        {"net_window=12", &SystemSettings::net_window, 8},
        {"net_window=5", &SystemSettings::net_window, 5},
        {"present=mailbox", &SystemSettings::present, 2},
        {"present=immediate", &SystemSettings::present, 1},
        {"present=vsync", &SystemSettings::present, 0},
        {"gpu=dedicated", &SystemSettings::gpu, 2},
        {"gpu=integrated", &SystemSettings::gpu, 1},
        {"gpu=any", &SystemSettings::gpu, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(read(c.line).*c.field, c.expected) << c.line;
}

TEST(PlayerSettings, OnlyTheExactWordsCount) {
    EXPECT_TRUE(read("fps=on").fps);
    EXPECT_FALSE(read("fps = on").fps);   // the value begins with a space
    EXPECT_TRUE(read("fps=on  \r").fps);  // trailing blanks and CR go
    EXPECT_FALSE(read("fps=ON").fps);
    EXPECT_TRUE(read("low_latency=0").low_latency);
    EXPECT_FALSE(read("low_latency=off").low_latency);
    EXPECT_FALSE(read("combo_damage=off").combo_damage);
    EXPECT_FALSE(read("save_replays=off").save_replays);
    EXPECT_TRUE(read("run_ahead=2").run_ahead);
    EXPECT_FALSE(read("run_ahead=-1").run_ahead);
    EXPECT_TRUE(read("filter=smooth").filter_smooth);
    EXPECT_TRUE(read("filter=sharp+").filter_sharp_plus);
    const SystemSettings sharp = read("filter=smooth\nfilter=sharp");
    EXPECT_FALSE(sharp.filter_smooth || sharp.filter_sharp_plus);
    EXPECT_TRUE(read("textures=point").point_textures);
    EXPECT_TRUE(read("net_mode=join").net_join);
    EXPECT_FALSE(read("net_mode=host").net_join);
    const SystemSettings overlay = read("overlay=off");
    EXPECT_FALSE(overlay.overlay);
    EXPECT_TRUE(overlay.overlay_set);
    EXPECT_FALSE(read("net_names=yes").net_names);
    EXPECT_EQ(read("volume=3\nno equals sign\nunknown=1\nvolume=7").volume, 7u);
}

TEST(PlayerSettings, TextValuesLoseTheirQuotes) {
    EXPECT_EQ(read("net_address=\"192.168.100.200:7000-extra\"").net_address,
              "192.168.100.200:7000-");
    EXPECT_EQ(read("net_address=\"").net_address, "\"");
    EXPECT_EQ(read("net_name=\"  Ryu & Ken?  \"").net_name, "RYU  KEN");
    g_net_server.clear();
    read("net_server=\"match.example.org\"");
    EXPECT_EQ(g_net_server, "match.example.org");
    g_net_server.clear();
}

TEST(PlayerSettings, RecentPeersKeepTheFirstFiveWithAnAddress) {
    const SystemSettings s =
        read("net_recent=\"a1|one,|nobody,a2|two,a3,a4|four,a5|five,a6|six,a7|seven\"");
    ASSERT_EQ(s.recent_count, 5);
    EXPECT_EQ(s.recent_addresses[0], "a1");
    EXPECT_EQ(s.recent_names[0], "ONE");
    EXPECT_EQ(s.recent_addresses[1], "a2");
    EXPECT_EQ(s.recent_addresses[2], "a3");
    EXPECT_EQ(s.recent_names[2], "");
    EXPECT_EQ(s.recent_addresses[4], "a5");
    const SystemSettings replaced = read("net_recent=a1|one,a2\nnet_recent=b1");
    EXPECT_EQ(replaced.recent_count, 1);
    EXPECT_EQ(replaced.recent_addresses[0], "b1");
    EXPECT_EQ(replaced.recent_addresses[1], "");
}

TEST(PlayerSettings, OlderJudgeKeyGivesLevelOne) {
    EXPECT_EQ(read("cheat_judge_p1=on").judge, 1u);
    EXPECT_EQ(read("cheat_judge_p1=on\ncheat_judge=2").judge, 2u);
    EXPECT_EQ(read("cheat_judge_p1=off").judge, 0u);
}

TEST(PlayerSettings, CheatRecordTakesTheFieldsInOrder) {
    const SystemSettings s = read(
        "cheat_p1_health=on\ncheat_p2_super=on\ncheat_p1_tag=on\ncheat_p2_ko=on\nunlock_bosses=on\n"
        "cheat_judge=2\ncheat_round_time=50\nsame_chars=on\ncheat_time_stop=on\ncheat_ldm_any=on\n"
        "cheat_cpu_stop=on\ncheat_stage=4\ncheat_vs_limit=3");
    const tavun::CheatOptions c = cheat_options_from(s);
    EXPECT_EQ(c.health1, 1);
    EXPECT_EQ(c.health2, 0);
    EXPECT_EQ(c.super1, 0);
    EXPECT_EQ(c.super2, 1);
    EXPECT_EQ(c.tag1, 1);
    EXPECT_EQ(c.tag2, 0);
    EXPECT_EQ(c.ko2, 1);
    EXPECT_EQ(c.ko1, 0);
    EXPECT_EQ(c.unlock, 1);
    EXPECT_EQ(c.judge, 2u);
    EXPECT_EQ(c.time, 50u);
    EXPECT_EQ(c.same, 1);
    EXPECT_EQ(c.timestop, 1);
    EXPECT_EQ(c.ldm, 1);
    EXPECT_EQ(c.cpustop, 1);
    EXPECT_EQ(c.stage, 4u);
    EXPECT_EQ(c.vslimit, 3u);
    EXPECT_EQ(c.damage1, 0u);
}

TEST(PlayerSettings, ReadsAFileOrTheProfilesPlayerSection) {
    const std::string dir = ::testing::TempDir();
    const std::string text = dir + "/player_settings.txt";
    std::FILE* f = std::fopen(text.c_str(), "w");
    std::fputs("volume=2\n", f);
    std::fclose(f);
    SystemSettings s;
    read_player_settings(text, s);
    EXPECT_EQ(s.volume, 2u);
    read_player_settings(dir + "/missing.txt", s);
    EXPECT_EQ(s.volume, 10u);
    read_player_settings(dir + "/missing.toml", s);
    EXPECT_EQ(s.volume, 10u);
}

}  // namespace
}  // namespace orvex::test
