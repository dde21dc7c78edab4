// The settings text: the writer's exact lines, reading them back through the one settings
// reader, values that could break the text, and saving.

#include "app/live_net.h"
#include "app/player_settings.h"
#include "tests/live/live_rig.h"

namespace orvex::test {
namespace {

using render::SystemSettings;

constexpr const char* kDefaultText =
    "scale=1\nfilter=sharp\ntextures=bilinear\npresent=vsync\nfps=off\nlow_latency=on\n"
    "run_ahead=0\ngpu=auto\nvolume=10\ncheat_p1_health=off\ncheat_p2_health=off\n"
    "cheat_p1_super=off\ncheat_p2_super=off\ncheat_p1_tag=off\ncheat_p2_tag=off\n"
    "cheat_p2_ko=off\ncheat_judge=0\ncheat_round_time=0\ncheat_p1_ko=off\nunlock_bosses=off\n"
    "cheat_stage=0\ncheat_vs_limit=0\nsame_chars=off\ncheat_time_stop=off\ncheat_ldm_any=off\n"
    "cheat_cpu_stop=off\nnet_mode=host\nnet_delay=auto\nnet_names=on\nnet_score=on\n"
    "net_full_stats=off\ncombo_damage=on\nsave_replays=on\nnet_window=6\n";

TEST(SettingsTextTest, DefaultRecordGivesTheFixedLines) {
    EXPECT_EQ(settings_text(SystemSettings{}, ""), kDefaultText);
}

TEST(SettingsTextTest, WrittenTextReadsBack) {
    SystemSettings s;
    s.scale = 3;
    s.filter_smooth = true;
    s.filter_sharp_plus = true;  // sharp+ wins
    s.point_textures = true;
    s.present = 2;
    s.run_ahead = true;
    s.overlay = false;
    s.overlay_set = true;
    s.gpu = 2;
    s.volume = 4;
    s.p2_ko = true;
    s.judge = 3;
    s.round_time = 30;
    s.stage = 9;
    s.net_join = true;
    s.net_address = "10.0.0.2:7001";
    s.net_delay = 3;
    s.net_window = 8;
    s.recent_addresses[0] = "10.0.0.2";
    s.recent_addresses[1] = "10.0.0.3";
    s.recent_names[1] = "BOB";
    s.recent_count = 2;
    s.net_name = "ANN";
    s.combo_damage = false;
    const std::string text = settings_text(s, "https://match.example");
    EXPECT_NE(text.find("filter=sharp+\n"), std::string::npos);
    EXPECT_NE(text.find("net_recent=10.0.0.2,10.0.0.3|BOB\n"), std::string::npos);
    EXPECT_NE(text.find("overlay=off\n"), std::string::npos);
    EXPECT_NE(text.find("net_delay=3\n"), std::string::npos);

    SystemSettings back;
    g_net_server.clear();
    apply_settings_text(text, back);
    EXPECT_EQ(back.scale, 3u);
    EXPECT_TRUE(back.filter_sharp_plus);
    EXPECT_FALSE(back.filter_smooth);
    EXPECT_TRUE(back.point_textures);
    EXPECT_EQ(back.present, 2u);
    EXPECT_TRUE(back.run_ahead);
    EXPECT_FALSE(back.overlay);
    EXPECT_TRUE(back.overlay_set);
    EXPECT_EQ(back.gpu, 2u);
    EXPECT_EQ(back.volume, 4u);
    EXPECT_TRUE(back.p2_ko);
    EXPECT_EQ(back.judge, 3u);
    EXPECT_EQ(back.round_time, 30u);
    EXPECT_EQ(back.stage, 9u);
    EXPECT_TRUE(back.net_join);
    EXPECT_EQ(back.net_address, "10.0.0.2:7001");
    EXPECT_EQ(back.net_delay, 3u);
    EXPECT_EQ(back.net_window, 8u);
    EXPECT_EQ(back.recent_count, 2);
    EXPECT_EQ(back.recent_names[1], "BOB");
    EXPECT_EQ(back.net_name, "ANN");
    EXPECT_FALSE(back.combo_damage);
    EXPECT_EQ(g_net_server, "https://match.example");
    g_net_server.clear();
}

TEST(SettingsTextTest, FreeTextCannotBreakTheLines) {
    SystemSettings s;
    s.net_name = "EVE\nfps=on";
    s.net_address = "1.2.3.4,5|6=7";
    s.recent_addresses[0] = "9.9.9.9|x,y";
    s.recent_names[0] = "a=b,c\r";
    s.recent_count = 1;
    const std::string text = settings_text(s, "https://x\nscale=3");
    EXPECT_EQ(text.find("fps=on"), std::string::npos);
    EXPECT_EQ(text.find("scale=3"), std::string::npos);
    SystemSettings back;
    apply_settings_text(text, back);
    EXPECT_FALSE(back.fps);
    EXPECT_EQ(back.scale, 1u);
    EXPECT_EQ(back.net_address, "1.2.3.4567");
    EXPECT_EQ(back.recent_count, 1);
    EXPECT_EQ(back.recent_addresses[0], "9.9.9.9xy");
    EXPECT_EQ(g_net_server, "https://xscale3");
    g_net_server.clear();
}

using LiveSettingsTest = LiveRig;

TEST_F(LiveSettingsTest, SavedOnlyWhenDirtyAndThroughATemporaryFile) {
    live->save_settings_if_dirty();
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.txt"));
    live->settings.volume = 3;
    live->settings_dirty = true;
    live->save_settings_if_dirty();
    EXPECT_NE(read_file(dir / "settings.txt").find("\nvolume=3\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.txt.tmp"));

    // An unwritable place: reported, the settings stay in force, no retry until a change.
    live->settings_path = (dir / "missing" / "settings.txt").string();
    live->settings_dirty = true;
    ::testing::internal::CaptureStderr();
    live->save_settings_if_dirty();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot write the settings to "), std::string::npos);
    EXPECT_FALSE(live->settings_dirty);
    EXPECT_EQ(live->settings.volume, 3u);
}

TEST_F(LiveSettingsTest, ScreenshotReportsOnlyAWrittenFile) {
    live->shown.width = 2;
    live->shown.height = 1;
    live->decoded_pixels = {0xff0000ffu, 0xff00ff00u};
    live->have_image = true;
    std::filesystem::current_path(dir);
    ::testing::internal::CaptureStdout();
    live->screenshot();
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("wrote screenshot-000.ppm"), std::string::npos);
    EXPECT_EQ(read_file(dir / "screenshot-000.ppm"),
              std::string("P6\n2 1\n255\n\xff\x00\x00\x00\xff\x00", 17));

    std::filesystem::create_directory(dir / "screenshot-001.ppm");  // cannot be opened as a file
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    live->screenshot();
    const std::string out2 = ::testing::internal::GetCapturedStdout();
    const std::string err2 = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(out2.find("wrote"), std::string::npos);
    EXPECT_NE(err2.find("cannot write screenshot-001.ppm"), std::string::npos);
    std::filesystem::current_path(std::filesystem::temp_directory_path());
}

}  // namespace
}  // namespace orvex::test

namespace orvex::test {
namespace {

TEST(ReplayRowsTest, NamesAndTeamsAreCut) {
    TavunReplayEntry e;
    e.date = "2026-12-17 21:00";
    e.kind = "NET";
    e.p1_name = "NINECHARS";
    e.p2_name = "TENCHARSXX";
    e.p1_team = std::string(36, 'A');
    e.p2_team = std::string(40, 'B');
    const auto rows = replay_rows_of({e});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].label, "2026-12-17 21:00 NET");
    EXPECT_EQ(rows[0].value, "NINECHARS VS TENCHARSX");
    EXPECT_EQ(rows[0].p1, std::string(36, 'A'));
    EXPECT_EQ(rows[0].p2, std::string(36, 'B'));
}

using LiveCaptureTest = LiveRig;

TEST_F(LiveCaptureTest, CaptureWritesItsSetAndReport) {
    live->shown.width = 1;
    live->shown.height = 1;
    live->decoded_pixels = {0xff112233u};
    live->guest_frame = 42;
    memory.vram[5] = 0x5a;
    std::filesystem::current_path(dir);
    ::testing::internal::CaptureStdout();
    live->capture();
    const std::string out = ::testing::internal::GetCapturedStdout();
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    EXPECT_NE(out.find("captured capture-000.{ppm,ta,vram,vram.regs,txt} at guest frame 42"),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "capture-000.ta"));  // no render yet
    const std::string vram = read_file(dir / "capture-000.vram");
    ASSERT_EQ(vram.size(), 0x800000u);
    EXPECT_EQ(vram[5], 0x5a);
    EXPECT_EQ(std::filesystem::file_size(dir / "capture-000.vram.regs"), 8192u);
    const std::string report = read_file(dir / "capture-000.txt");
    EXPECT_EQ(report.rfind("guest frame 42, presented frame 0\n", 0), 0u);
    EXPECT_NE(report.find("source: video memory\nparameter words: 0\n"), std::string::npos);
}

}  // namespace
}  // namespace orvex::test
