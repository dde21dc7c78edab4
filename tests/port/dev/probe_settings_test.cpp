// The guest execution probe's configuration: modes, every variable's form and error, "window.txt",
// the section images and their anchors.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "port/dev/probe/probe.h"
#include "tests/port/scoped_env.h"
#include "tests/port/temp_folder.h"

namespace {

using tavun::probe::Mode;
using tavun::probe::Probe;
using Vars = std::vector<std::pair<const char*, const char*>>;

const char* const kAllVariables[] = {
    "TAVUN_UNI_PROBE_DIR", "TAVUN_UNI_ACTION_SELECTOR_TRACE", "TAVUN_UNI_OBJECT_TRACE_OFFSET",
    "TAVUN_UNI_STATE_INDEX_TRACE", "TAVUN_UNI_WRITE_TRACE", "TAVUN_UNI_TEAM_RESOURCE_TRACE",
    "TAVUN_UNI_TEAM_RESOURCE_OFFSETS", "TAVUN_UNI_WATCH_WORDS", "TAVUN_UNI_TRACE_CALLS",
    "TAVUN_UNI_TRACE_CALL_SNAPSHOT_COUNT", "TAVUN_UNI_TRACE_CALL_RETURN_SNAPSHOT_COUNT",
    "TAVUN_UNI_TRACE_CALL_SNAPSHOT_R5_NONZERO", "TAVUN_UNI_TRACE_CALL_SNAPSHOT_R4",
    "TAVUN_UNI_TRACE_CALL_SNAPSHOT_R4_TARGET", "TAVUN_UNI_TRACE_CALL_SNAPSHOT_CALLER",
    "TAVUN_UNI_TRACE_CALL_RETURN_CALLER", "TAVUN_UNI_TRACE_CALL_RETURN_ONLY",
    "TAVUN_UNI_TRACE_CALL_RETURN_METADATA_ONLY", "TAVUN_UNI_OBJECT_BYTES", "TAVUN_UNI_OBJECT_EVERY",
    "TAVUN_VERSUS_OUT", "TAVUN_UNI_ENTRY_SNAPSHOT_COUNT", "TAVUN_UNI_ENTRY_SNAPSHOT_PC",
    "TAVUN_SCENE_DISPATCH_TRACE", "TAVUN_UNI_CLOCK_TRACE", "TAVUN_UNI_SEC4_TRACE", "TAVUN_UNI_ANIM_TRACE",
    "TAVUN_UNI_SELECTOR_TRACE", "TAVUN_UNI_SEC10_INDEX_TRACE", "TAVUN_UNI_EXTRA_INDEX_TRACE",
    "TAVUN_UNI_READ_RANGE", "TAVUN_UNI_RELATIVE", "TAVUN_UNI_CALLS_ONLY",
};

struct ProbeSettings : testing::Test {
    TempFolder dir;
    ScopedEnv env;
    ProbeSettings() {
        for (const char* name : kAllVariables) env.set(name, nullptr);
        env.set("TAVUN_UNI_PROBE_DIR", dir.path().c_str());
    }
    // The error message, or "" when the settings are accepted.
    static std::string error_of(const Vars& vars, bool versus = false) {
        ScopedEnv local;
        for (const auto& [name, value] : vars) local.set(name, value);
        Probe probe;
        try {
            tavun::probe::read_settings(tavun::probe::mode_from_environment(), probe, versus);
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "";
    }
    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir.path() / name, std::ios::binary) << bytes;
    }
};

TEST_F(ProbeSettings, ModeFollowsTheFolderAndTheSelectorTrace) {
    struct Case {
        const char* dir;
        const char* selector;
        Mode mode;
    };
    const std::string folder = dir.path().string();
    const Case cases[] = {
        {nullptr, nullptr, Mode::off},
        {"", nullptr, Mode::off},
        {"", "", Mode::selector},
        {folder.c_str(), "1", Mode::normal},
        {folder.c_str(), nullptr, Mode::normal},
    };
    for (const Case& c : cases) {
        ScopedEnv local{{"TAVUN_UNI_PROBE_DIR", c.dir}, {"TAVUN_UNI_ACTION_SELECTOR_TRACE", c.selector}};
        EXPECT_EQ(tavun::probe::mode_from_environment(), c.mode);
    }
}

TEST_F(ProbeSettings, EachVariableIsCheckedWithItsOwnMessage) {
    struct Case {
        Vars vars;
        std::string error;
    };
    const Case cases[] = {
        {{}, ""},
        {{{"TAVUN_UNI_OBJECT_TRACE_OFFSET", "0x5ff"}}, ""},
        {{{"TAVUN_UNI_OBJECT_TRACE_OFFSET", "0x600"}}, "UNI object trace offset must be below 0x600"},
        {{{"TAVUN_UNI_TEAM_RESOURCE_OFFSETS", "40,"}}, ""},
        {{{"TAVUN_UNI_TEAM_RESOURCE_OFFSETS", "600"}}, ""},
        {{{"TAVUN_UNI_TEAM_RESOURCE_OFFSETS", "601"}}, "UNI probe: invalid TAVUN_UNI_TEAM_RESOURCE_OFFSETS"},
        {{{"TAVUN_UNI_TEAM_RESOURCE_OFFSETS", "40,,44"}}, "UNI probe: invalid TAVUN_UNI_TEAM_RESOURCE_OFFSETS"},
        {{{"TAVUN_UNI_TEAM_RESOURCE_OFFSETS", "40 44"}}, "UNI probe: expected comma in TAVUN_UNI_TEAM_RESOURCE_OFFSETS"},
        {{{"TAVUN_UNI_TEAM_RESOURCE_OFFSETS", ""}}, "UNI probe: empty TAVUN_UNI_TEAM_RESOURCE_OFFSETS"},
        {{{"TAVUN_UNI_WATCH_WORDS", ",8c001000,,8dfffffc,"}}, ""},
        {{{"TAVUN_UNI_WATCH_WORDS", "8dfffffd"}}, "UNI probe: invalid TAVUN_UNI_WATCH_WORDS"},
        {{{"TAVUN_UNI_WATCH_WORDS", "8bfffffc"}}, "UNI probe: invalid TAVUN_UNI_WATCH_WORDS"},
        {{{"TAVUN_UNI_WATCH_WORDS", "8c001000x"}}, "UNI probe: invalid TAVUN_UNI_WATCH_WORDS"},
        {{{"TAVUN_UNI_WATCH_WORDS", ",,"}}, "UNI probe: empty TAVUN_UNI_WATCH_WORDS"},
        {{{"TAVUN_UNI_TRACE_CALLS", "zz"}}, "UNI probe: invalid TAVUN_UNI_TRACE_CALLS"},
        {{{"TAVUN_UNI_TRACE_CALLS", ""}}, "UNI probe: empty TAVUN_UNI_TRACE_CALLS"},
        // The call snapshot variables are read only with call targets.
        {{{"TAVUN_UNI_TRACE_CALL_SNAPSHOT_R4", "5x"}, {"TAVUN_UNI_TRACE_CALL_RETURN_CALLER", ",,"}}, ""},
        {{{"TAVUN_UNI_TRACE_CALLS", "8c010000"}, {"TAVUN_UNI_TRACE_CALL_SNAPSHOT_R4", "5x"}},
         "UNI probe: invalid TAVUN_UNI_TRACE_CALL_SNAPSHOT_R4"},
        {{{"TAVUN_UNI_TRACE_CALLS", "8c010000"}, {"TAVUN_UNI_TRACE_CALL_SNAPSHOT_R4_TARGET", ""}},
         "UNI probe: invalid TAVUN_UNI_TRACE_CALL_SNAPSHOT_R4_TARGET"},
        {{{"TAVUN_UNI_TRACE_CALLS", "8c010000"}, {"TAVUN_UNI_TRACE_CALL_SNAPSHOT_CALLER", "0x8c000100;1"}},
         "UNI probe: expected comma in TAVUN_UNI_TRACE_CALL_SNAPSHOT_CALLER"},
        {{{"TAVUN_UNI_TRACE_CALLS", "8c010000"}, {"TAVUN_UNI_TRACE_CALL_SNAPSHOT_CALLER", ""}},
         "UNI probe: empty TAVUN_UNI_TRACE_CALL_SNAPSHOT_CALLER"},
        {{{"TAVUN_UNI_TRACE_CALLS", "8c010000"}, {"TAVUN_UNI_TRACE_CALL_RETURN_CALLER", "1,,2"}},
         "UNI probe: invalid TAVUN_UNI_TRACE_CALL_RETURN_CALLER"},
        {{{"TAVUN_UNI_TRACE_CALLS", "8c010000"}, {"TAVUN_UNI_TRACE_CALL_RETURN_CALLER", ""}},
         "UNI probe: empty TAVUN_UNI_TRACE_CALL_RETURN_CALLER"},
        {{{"TAVUN_UNI_ENTRY_SNAPSHOT_PC", ""}}, ""},
        {{{"TAVUN_UNI_ENTRY_SNAPSHOT_PC", "0x8c043ea2,q"}}, "UNI probe: invalid TAVUN_UNI_ENTRY_SNAPSHOT_PC"},
        {{{"TAVUN_UNI_ENTRY_SNAPSHOT_PC", "0x8c043ea2 1"}}, "UNI probe: expected comma in entry snapshot PCs"},
        {{{"TAVUN_UNI_READ_RANGE", "8c001000"}}, "UNI probe: invalid TAVUN_UNI_READ_RANGE"},
        {{{"TAVUN_UNI_READ_RANGE", "8c001000:"}}, "UNI probe: invalid TAVUN_UNI_READ_RANGE"},
        {{{"TAVUN_UNI_READ_RANGE", "8c001000:8c001000"}}, "UNI probe: empty TAVUN_UNI_READ_RANGE"},
        {{{"TAVUN_UNI_RELATIVE", ""}}, "UNI probe: relative window requires versus"},
        {{{"TAVUN_UNI_RELATIVE", ""}, {"TAVUN_UNI_TRACE_CALLS", "8c010000"}, {"TAVUN_UNI_CALLS_ONLY", ""}}, ""},
        {{{"TAVUN_UNI_CALLS_ONLY", ""}}, "UNI calls-only probe requires trace targets"},
        {{{"TAVUN_UNI_PROBE_DIR", nullptr}, {"TAVUN_UNI_ACTION_SELECTOR_TRACE", ""}},
         "UNI selector trace: missing versus output directory"},
        {{{"TAVUN_UNI_PROBE_DIR", ""}, {"TAVUN_UNI_ACTION_SELECTOR_TRACE", ""}, {"TAVUN_VERSUS_OUT", ""}},
         "UNI selector trace: missing versus output directory"},
        {{{"TAVUN_UNI_PROBE_DIR", nullptr}, {"TAVUN_UNI_ACTION_SELECTOR_TRACE", ""}, {"TAVUN_VERSUS_OUT", "/tmp"}},
         "UNI probe: relative window requires versus"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const auto& [name, value] : c.vars) shown += std::string(name) + "=" + (value ? value : "(unset)") + " ";
        EXPECT_EQ(error_of(c.vars), c.error) << shown;
    }
    EXPECT_EQ(error_of({{"TAVUN_UNI_RELATIVE", ""}}, true), "") << "a versus scenario runs";
}

TEST_F(ProbeSettings, AcceptedValuesReachTheProbe) {
    ScopedEnv local{{"TAVUN_UNI_TEAM_RESOURCE_OFFSETS", "0x40,"},
                    {"TAVUN_UNI_WATCH_WORDS", ",8c001000,,8dfffffc,"},
                    {"TAVUN_UNI_TRACE_CALLS", "8c010000,0x8c020000"},
                    {"TAVUN_UNI_TRACE_CALL_SNAPSHOT_COUNT", "3"},
                    {"TAVUN_UNI_TRACE_CALL_RETURN_SNAPSHOT_COUNT", "0x2"},
                    {"TAVUN_UNI_TRACE_CALL_SNAPSHOT_R4", "010"},
                    {"TAVUN_UNI_TRACE_CALL_SNAPSHOT_CALLER", "0x8c000100,16"},
                    {"TAVUN_UNI_TRACE_CALL_RETURN_ONLY", "0"},
                    {"TAVUN_UNI_OBJECT_EVERY", "0"},
                    {"TAVUN_UNI_OBJECT_BYTES", "0x100"},
                    {"TAVUN_UNI_ENTRY_SNAPSHOT_PC", "0x8c043ea2,0x8c079b42"},
                    {"TAVUN_UNI_SEC10_INDEX_TRACE", ""},
                    {"TAVUN_UNI_READ_RANGE", "8c001000:8c002000"},
                    {"TAVUN_UNI_ACTION_SELECTOR_TRACE", ""}};
    Probe probe;
    const auto settings = tavun::probe::read_settings(Mode::normal, probe, false);
    EXPECT_EQ(probe.team_resource_offsets, std::vector<std::uint32_t>{0x40});
    EXPECT_EQ(probe.watch_words, (std::vector<std::uint32_t>{0x8c001000, 0x8dfffffc}));
    EXPECT_EQ(settings.call_targets, (std::vector<std::uint32_t>{0x8c010000, 0x8c020000}));
    EXPECT_EQ(probe.call_snapshot_limit, 3u);
    EXPECT_EQ(probe.return_snapshot_limit, 2u);
    EXPECT_TRUE(probe.snapshot_r4_set);
    EXPECT_EQ(probe.snapshot_r4, 8u) << "base 0: a leading 0 is octal";
    EXPECT_EQ(probe.snapshot_callers, (std::vector<std::uint32_t>{0x8c000100, 16}));
    EXPECT_TRUE(settings.return_only);
    EXPECT_FALSE(settings.return_metadata_only);
    EXPECT_EQ(probe.object_every, 120u) << "0 keeps the default";
    EXPECT_EQ(probe.object_bytes, 0x100u);
    EXPECT_EQ(probe.entry_snapshot_pcs, (std::vector<std::uint32_t>{0x8c043ea2, 0x8c079b42}));
    EXPECT_EQ(probe.entry_snapshot_limit, 1u);
    EXPECT_TRUE(probe.index_trace);
    EXPECT_EQ(probe.read_range_begin, 0x001000u);
    EXPECT_EQ(probe.read_range_end, 0x002000u);
    EXPECT_TRUE(settings.slow_reads);
    EXPECT_TRUE(probe.action_selector_trace) << "still on beside a probe folder";
    EXPECT_FALSE(probe.relative);
    EXPECT_EQ(probe.out_dir, dir.path().string());
}

TEST_F(ProbeSettings, SelectorModeWritesToTheVersusFolderOverEveryFrame) {
    ScopedEnv local{{"TAVUN_UNI_PROBE_DIR", nullptr}, {"TAVUN_UNI_ACTION_SELECTOR_TRACE", ""},
                    {"TAVUN_VERSUS_OUT", "/tmp/versus"}};
    Probe probe;
    const auto settings = tavun::probe::read_settings(Mode::selector, probe, true);
    EXPECT_EQ(probe.out_dir, "/tmp/versus");
    EXPECT_TRUE(probe.relative);
    EXPECT_EQ(probe.first_frame, 0u);
    EXPECT_EQ(probe.last_frame, tavun::probe::kAllFrames);
    EXPECT_FALSE(settings.slow_reads);
}

TEST_F(ProbeSettings, WindowFileAndSections) {
    std::string section(16, '\0');
    for (int i = 0; i < 16; ++i) section[i] = char(i);
    for (std::uint32_t n : tavun::probe::kSectionNumbers) write("sec" + std::to_string(n) + ".bin", section);
    struct Case {
        const char* window;  // null: no file
        std::string error;
    };
    const Case cases[] = {
        {nullptr, "UNI probe: invalid window.txt"},
        {"100 100", "UNI probe: invalid window.txt"},
        {"100", "UNI probe: invalid window.txt"},
        {"-1 5", "UNI probe: invalid window.txt"},
        {"100\n101\n", ""},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(dir.path() / "window.txt");
        if (c.window) write("window.txt", c.window);
        Probe probe;
        probe.out_dir = dir.path().string();
        std::string error;
        try {
            tavun::probe::read_window_and_sections(probe);
        } catch (const std::runtime_error& e) {
            error = e.what();
        }
        EXPECT_EQ(error, c.error) << (c.window ? c.window : "no file");
        if (!error.empty()) continue;
        EXPECT_EQ(probe.first_frame, 100u);
        EXPECT_EQ(probe.last_frame, 101u);
        ASSERT_EQ(probe.sections.size(), 8u);
        EXPECT_EQ(probe.sections[5].number, 10u);
        EXPECT_EQ(probe.sections[7].bytes.size(), 16u);
    }

    const auto error_with_sec11 = [&](const char* bytes, std::size_t size) {
        std::filesystem::remove(dir.path() / "sec11.bin");
        if (bytes) write("sec11.bin", std::string(bytes, size));
        Probe probe;
        probe.out_dir = dir.path().string();
        try {
            tavun::probe::read_window_and_sections(probe);
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    EXPECT_EQ(error_with_sec11(nullptr, 0), "UNI probe: missing section file");
    EXPECT_EQ(error_with_sec11("0123456789abcde", 15), "UNI probe: invalid section length");
    EXPECT_EQ(error_with_sec11("0123456789abcdef", 16), "");
}

TEST_F(ProbeSettings, AnchorIsTheFirstWindowWithTheMostDistinctBytes) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::uint64_t anchor;
    };
    std::vector<std::uint8_t> flat_then_rich(64, 0);
    for (int i = 0; i < 16; ++i) flat_then_rich[32 + i] = std::uint8_t(i);
    for (int i = 0; i < 16; ++i) flat_then_rich[48 + i] = std::uint8_t(100 + i);  // a tie: the earlier wins
    std::vector<std::uint8_t> rich_past_4096(4096 + 32, 0);
    for (int i = 0; i < 16; ++i) rich_past_4096[4096 + i] = std::uint8_t(i);
    std::vector<std::uint8_t> distinct(16);
    for (int i = 0; i < 16; ++i) distinct[i] = std::uint8_t(i * 3);
    std::vector<std::uint8_t> odd_tail(40, 7);
    for (int i = 0; i < 8; ++i) odd_tail[32 + i] = std::uint8_t(i);  // a partial window is never taken
    const Case cases[] = {
        {"sixteen distinct bytes", distinct, 0},
        {"exactly sixteen equal bytes", std::vector<std::uint8_t>(16, 9), 0},
        {"first of two equally rich windows", flat_then_rich, 32},
        {"only the first 4096 bytes are searched", rich_past_4096, 0},
        {"no window past the end", odd_tail, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(tavun::probe::section_anchor(c.bytes), c.anchor) << c.name;
}

}  // namespace
