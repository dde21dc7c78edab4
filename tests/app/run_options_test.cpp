// Command-line options: every option with a good value, bad values and their exact messages,
// the derived values and the checks.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/run_options.h"
#include "app/usage.h"
#include "tests/app/capture.h"

namespace orvex::test {
namespace {

struct Parsed {
    OptionsOutcome outcome;
    RunOptions options;
    std::string out, err;
};

Parsed parse(std::vector<std::string> args) {
    args.insert(args.begin(), "tavun_boot");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    StreamCapture out, err;
    Parsed p;
    p.outcome = parse_run_options(static_cast<int>(args.size()), argv.data(), p.options,
                                  out.stream(), err.stream());
    p.out = out.text();
    p.err = err.text();
    return p;
}

std::string usage_text(const char* program) {
    StreamCapture s;
    usage(program, s.stream());
    return s.text();
}

struct GoodCase {
    std::vector<std::string> args;
    std::function<bool(const RunOptions&)> holds;
};

TEST(RunOptions, EveryOptionTakesItsValue) {
    using O = RunOptions;
    const std::vector<GoodCase> cases = {
        {{"--config", "g.toml"}, [](const O& o) { return o.config == "g.toml"; }},
        {{"--report", "r.txt"}, [](const O& o) { return o.report == "r.txt"; }},
        {{"--stop-on-ta"}, [](const O& o) { return o.stop_on_ta; }},
        {{"--max-frames", "0x10"}, [](const O& o) { return o.max_frames == 16; }},
        {{"--max-frames", "010"}, [](const O& o) { return o.max_frames == 8; }},
        {{"--max-frames", "many"}, [](const O& o) { return o.max_frames == 0; }},
        {{"--dump", "0x8c000000:20"}, [](const O& o) { return o.dump_range == "0x8c000000:20"; }},
        {{"--sample-file", "s.txt"}, [](const O& o) { return o.sample_file == "s.txt"; }},
        {{"--sample", "1000"}, [](const O& o) { return o.sample_every == 1000; }},
        {{"--interpret"}, [](const O& o) { return o.interpret; }},
        {{"--wav", "a.wav"}, [](const O& o) { return o.wav == "a.wav"; }},
        {{"--dump-aram", "a.bin"}, [](const O& o) { return o.dump_aram == "a.bin"; }},
        {{"--dump-ta", "ta"}, [](const O& o) { return o.dump_ta == "ta"; }},
        {{"--dump-vram", "v"}, [](const O& o) { return o.dump_vram == "v"; }},
        {{"--no-create-vmu"}, [](const O& o) { return o.no_create_vmu; }},
        {{"--screenshot-presented"}, [](const O& o) { return o.screenshot_presented; }},
        {{"--present-mode", "mailbox"},
         [](const O& o) { return o.present_mode == 1 && o.present_given; }},
        {{"--present-mode", "immediate"}, [](const O& o) { return o.present_mode == 2; }},
        {{"--present-mode", "vsync"},
         [](const O& o) { return o.present_mode == 0 && o.present_given; }},
        {{"--present-mode", "fifo"},
         [](const O& o) { return o.present_mode == 0 && o.present_given; }},
        {{"--mode", "arcade"}, [](const O&) { return true; }},
        {{"--launch-menu"}, [](const O& o) { return o.launch_menu; }},
        {{"--settings", "s.txt"},
         [](const O& o) { return o.settings == "s.txt" && o.settings_given; }},
        {{"--bindings", "b.txt"},
         [](const O& o) { return o.bindings == "b.txt" && o.bindings_given; }},
        {{"--flash", "f.bin"}, [](const O& o) { return o.flash == "f.bin"; }},
        {{"--dump-flash", "d.bin"}, [](const O& o) { return o.dump_flash == "d.bin"; }},
        {{"--flash-persist"}, [](const O& o) { return o.flash_persist; }},
        {{"--vmu", "card.bin"}, [](const O& o) { return o.vmu == "card.bin"; }},
        {{"--dump-ta-frame", "3"}, [](const O& o) { return o.dump_ta_frame == 3; }},
        {{"--dump-ta-at-frame", "100"}, [](const O& o) { return o.dump_ta_at_frame == 100; }},
        {{"--press", "lp@100"}, [](const O& o) { return o.press == "lp@100"; }},
        {{"--max-seconds", "2"}, [](const O& o) { return o.max_seconds == 2; }},
        {{"--smooth-present"}, [](const O& o) { return o.smooth_present; }},
        {{"--window"}, [](const O& o) { return o.window; }},
        {{"--validation"}, [](const O& o) { return o.validation; }},
        {{"--unthrottled"}, [](const O& o) { return o.unthrottled; }},
        {{"--framebuffer-writeback"}, [](const O& o) { return o.framebuffer_writeback; }},
        {{"--fps"}, [](const O& o) { return o.fps; }},
        {{"--suggest-config", "s.toml"}, [](const O& o) { return o.suggest_config == "s.toml"; }},
        {{"--screenshot-at", "7"}, [](const O& o) { return o.screenshot_at == 7; }},
        {{"--capture-at", "9"}, [](const O& o) { return o.capture_at == 9; }},
        {{"--rtc-seed", "12345"}, [](const O& o) { return o.rtc_seed == 12345; }},
        {{"--write-hash", "h.txt"}, [](const O& o) { return o.write_hash == "h.txt"; }},
        {{"--write-log", "l.txt"}, [](const O& o) { return o.write_log == "l.txt"; }},
        {{"--mask-segment"}, [](const O& o) { return o.mask_segment; }},
        {{"--audio"}, [](const O& o) { return o.audio; }},
        {{"--no-audio", "--audio"}, [](const O& o) { return o.audio && o.no_audio; }},
        {{"--aica-profile"}, [](const O& o) { return o.aica_profile; }},
        {{"--replay"}, [](const O& o) { return o.replay; }},
        {{"--replay-self-check"}, [](const O& o) { return o.replay_self_check; }},
        {{"--replay-only", "0x8c010000,0x8c020000"},
         [](const O& o) { return o.replay_only == "0x8c010000,0x8c020000"; }},
        {{"--write-log-range", "500"},
         [](const O& o) { return o.write_log_first == 500 && o.write_log_count == 1000000; }},
        {{"--write-log-range", "10:20"},
         [](const O& o) { return o.write_log_first == 10 && o.write_log_count == 20; }},
        {{"--scale", "3"}, [](const O& o) { return o.scale == 3 && o.scale_given; }},
        {{"--max-frames", "5", "--max-frames", "9"}, [](const O& o) { return o.max_frames == 9; }},
        {{"--config", "--window"}, [](const O& o) { return o.config == "--window" && !o.window; }},
    };
    for (const GoodCase& c : cases) {
        const Parsed p = parse(c.args);
        std::string joined;
        for (const auto& a : c.args) joined += a + " ";
        EXPECT_EQ(p.outcome, OptionsOutcome::run) << joined;
        EXPECT_TRUE(c.holds(p.options)) << joined;
        EXPECT_EQ(p.err, "") << joined;
    }
}

TEST(RunOptions, DefaultsWhenNothingIsGiven) {
    unsetenv("TAVUN_FLASH_PERSIST");
    const Parsed p = parse({});
    EXPECT_EQ(p.outcome, OptionsOutcome::run);
    EXPECT_EQ(p.options.scale, 1u);
    EXPECT_EQ(p.options.write_log_count, 1000000u);
    EXPECT_FALSE(p.options.flash_persist);
    setenv("TAVUN_FLASH_PERSIST", "", 1);
    EXPECT_TRUE(parse({}).options.flash_persist);
    unsetenv("TAVUN_FLASH_PERSIST");
}

struct BadCase {
    std::vector<std::string> args;
    std::string message;  // standard error up to the usage text
    bool with_usage;
};

TEST(RunOptions, BadOptionsAndValuesEndWithTheirMessage) {
    const std::vector<BadCase> cases = {
        {{"--present-mode", "Mailbox"},
         "unknown present mode Mailbox: vsync, mailbox or immediate\n",
         false},
        {{"--present-mode", "tearing"},
         "unknown present mode tearing: vsync, mailbox or immediate\n",
         false},
        {{"--mode", "console"}, "Only the original arcade game is available.\n", false},
        {{"--config"}, "unknown option: --config\n\n", true},
        {{"--max-frames"}, "unknown option: --max-frames\n\n", true},
        {{"--frames", "3"}, "unknown option: --frames\n\n", true},
        {{"-x"}, "unknown option: -x\n\n", true},
        {{"--CONFIG", "g.toml"}, "unknown option: --CONFIG\n\n", true},
    };
    for (const BadCase& c : cases) {
        const Parsed p = parse(c.args);
        EXPECT_EQ(p.outcome, OptionsOutcome::error) << c.args[0];
        const std::string expected = c.message + (c.with_usage ? usage_text("tavun_boot") : "");
        EXPECT_EQ(p.err, expected) << c.args[0];
        EXPECT_EQ(p.out, "");
    }
}

TEST(RunOptions, HelpPrintsTheUsageToStandardOutput) {
    for (const char* help : {"--help", "-h"}) {
        const Parsed p = parse({"--config", "g.toml", help, "--bogus"});
        EXPECT_EQ(p.outcome, OptionsOutcome::usage);
        EXPECT_EQ(p.out, usage_text("tavun_boot"));
        EXPECT_EQ(p.err, "");
    }
}

TEST(RunOptions, VerifyReplaysTakesAFolderOnlyWhenOneFollows) {
    g_verify_replays = false;
    g_verify_dir = "replays";
    Parsed p = parse({"--verificar-replays", "--window"});
    EXPECT_TRUE(g_verify_replays);
    EXPECT_EQ(g_verify_dir, "replays");
    EXPECT_TRUE(p.options.window);
    p = parse({"--verificar-replays", "mine"});
    EXPECT_EQ(g_verify_dir, "mine");
    p = parse({"--verificar-replays"});
    EXPECT_EQ(p.outcome, OptionsOutcome::run);
    g_verify_replays = false;
    g_verify_dir = "replays";
}

TEST(RunOptions, PressListKeepsKnownItemsInOrder) {
    const Parsed p = parse({"--press", "lp@100,bogus@5,start,coin@0x10,hk@2"});
    const std::vector<std::pair<std::uint64_t, std::uint16_t>> expected = {
        {100, 0x0004}, {16, 0x0800}, {2, 0x0200}};
    EXPECT_EQ(p.options.presses, expected);
}

TEST(RunOptions, ButtonNamesShareTheControllerBits) {
    const std::vector<std::pair<std::string, std::uint16_t>> names = {
        {"c", 0x0001},    {"b", 0x0002},        {"a", 0x0004},    {"start", 0x0008},
        {"up", 0x0010},   {"down", 0x0020},     {"left", 0x0040}, {"right", 0x0080},
        {"z", 0x0100},    {"y", 0x0200},        {"x", 0x0400},    {"lp", 0x0004},
        {"hp", 0x0002},   {"blowback", 0x0001}, {"lk", 0x0400},   {"hk", 0x0200},
        {"coin", 0x0800}, {"service", 0x1000},  {"test", 0x2000}, {"LP", 0},
        {"", 0}};
    for (const auto& [name, mask] : names) EXPECT_EQ(press_button_mask(name), mask) << name;
}

struct Settled {
    bool ok;
    RunOptions options;
    render::SystemSettings settings;
    std::string err;
};

Settled settle(std::vector<std::string> args) {
    Parsed p = parse(std::move(args));
    EXPECT_EQ(p.outcome, OptionsOutcome::run);
    Settled s;
    s.options = p.options;
    StreamCapture err;
    s.ok = settle_run_options(s.options, s.settings, err.stream());
    s.err = err.text();
    return s;
}

TEST(RunOptions, ChecksComeInOrderWithTheirMessages) {
    unsetenv("TAVUN_VERSUS_SPEC");
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--launch-menu"}, "--launch-menu requires --window\n"},
        {{}, "--config is required\n"},
        {{"--scale", "5"}, "--config is required\n"},
        {{"--config", "/nonexistent/g.toml", "--scale", "5"}, "--scale must be 1 to 4\n"},
        {{"--config", "/nonexistent/g.toml", "--scale", "0"}, "--scale must be 1 to 4\n"},
        {{"--config", "/nonexistent/g.toml", "--dump", "0x8c000000"},
         "--dump takes ADDR:LEN (for example 0x8c010000:64), not 0x8c000000\n"},
        {{"--config", "/nonexistent/g.toml", "--dump", "dump.bin"},
         "--dump takes ADDR:LEN (for example 0x8c010000:64), not dump.bin\n"},
        {{"--config", "/nonexistent/g.toml", "--dump", "0x8c000000:"},
         "--dump takes ADDR:LEN (for example 0x8c010000:64), not 0x8c000000:\n"},
        {{"--config", "/nonexistent/g.toml", "--dump", "0x8c000000:4x"},
         "--dump takes ADDR:LEN (for example 0x8c010000:64), not 0x8c000000:4x\n"},
    };
    for (const auto& [args, message] : cases) {
        const Settled s = settle(args);
        EXPECT_FALSE(s.ok) << message;
        EXPECT_EQ(s.err, message);
    }
    setenv("TAVUN_VERSUS_SPEC", "", 1);
    Settled s = settle({"--launch-menu", "--window"});
    EXPECT_EQ(s.err, "--launch-menu cannot override a diagnostic scenario\n");
    s = settle({"--launch-menu"});
    EXPECT_EQ(s.err, "--launch-menu requires --window\n");
    unsetenv("TAVUN_VERSUS_SPEC");

    s = settle({"--config", "/nonexistent/g.toml", "--scale", "4", "--dump", "0x8c000000:20"});
    EXPECT_TRUE(s.ok) << s.err;
    EXPECT_EQ(s.err, "");
}

TEST(RunOptions, DumpRangeTakesAddressAndLength) {
    std::uint32_t address = 0, length = 0;
    EXPECT_TRUE(parse_dump_range("0x8c010000:020", address, length));
    EXPECT_EQ(address, 0x8c010000u);
    EXPECT_EQ(length, 16u);
    for (const char* bad : {"", ":", "12", "a:4", "4:b", "-1:4", "0x100000000:4"})
        EXPECT_FALSE(parse_dump_range(bad, address, length)) << bad;
}

TEST(RunOptions, DerivedPathsAndSettingsOverrides) {
    const std::string dir = ::testing::TempDir();
    const std::string settings = dir + "/run_options_settings.txt";
    {
        std::FILE* f = std::fopen(settings.c_str(), "w");
        ASSERT_NE(f, nullptr) << settings;
        std::fputs("scale=3\npresent=mailbox\nfps=on\nvolume=4\ngpu=integrated\n", f);
        std::fclose(f);
    }
    unsetenv("TAVUN_GPU");
    Settled s = settle({"--config", "g.toml", "--settings", settings});
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.options.settings_path, settings);
    EXPECT_EQ(s.options.bindings_path, "g.toml");
    EXPECT_EQ(s.options.scale, 3u);
    EXPECT_EQ(s.options.present_mode, 1u);  // settings' mailbox is the window's mode 1
    EXPECT_TRUE(s.options.fps);
    EXPECT_EQ(g_master_volume, 4);
    ASSERT_NE(std::getenv("TAVUN_GPU"), nullptr);
    EXPECT_STREQ(std::getenv("TAVUN_GPU"), "integrada");

    setenv("TAVUN_GPU", "mine", 1);
    s = settle({"--config", "g.toml", "--settings", settings, "--scale", "4", "--present-mode",
                "immediate", "--bindings", "b.txt"});
    EXPECT_STREQ(std::getenv("TAVUN_GPU"), "mine");
    EXPECT_EQ(s.options.scale, 4u);
    EXPECT_EQ(s.options.present_mode, 2u);
    EXPECT_EQ(s.options.bindings_path, "b.txt");
    unsetenv("TAVUN_GPU");

    s = settle({"--config", "g.toml"});
    EXPECT_EQ(s.options.settings_path, "g.toml");
    g_master_volume = 10;
}

TEST(RunOptions, TextureVariablesOverrideTheSettings) {
    const std::string settings = ::testing::TempDir() + "/run_options_textures.txt";
    {
        std::FILE* f = std::fopen(settings.c_str(), "w");
        ASSERT_NE(f, nullptr) << settings;
        std::fputs("textures=point\n", f);
        std::fclose(f);
    }
    setenv("TAVUN_TEXTURES", "bilinear", 1);
    EXPECT_FALSE(settle({"--config", "g", "--settings", settings}).settings.point_textures);
    setenv("TAVUN_POINT_TEXTURES", "", 1);
    EXPECT_TRUE(settle({"--config", "g", "--settings", settings}).settings.point_textures);
    unsetenv("TAVUN_TEXTURES");
    unsetenv("TAVUN_POINT_TEXTURES");
}

}  // namespace
}  // namespace orvex::test
