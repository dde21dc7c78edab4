// The arcade mode: the replay input file, init, keyframes, and a recording replayed.

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "tests/port/dev/versus_rig.h"

namespace {

using orvex::u16;
using orvex::u64;

std::string verdict(const std::string& text) {
    try {
        return std::to_string(tavun::versus::parse_replay_inputs(text).size()) + " rows";
    } catch (const std::runtime_error& e) {
        return e.what();
    }
}

TEST(ArcadeReplayInput, RowsAndMessages) {
    struct Case {
        const char* what;
        const char* text;
        const char* verdict;
    };
    const Case cases[] = {
        {"comment, blanks and three frames", "# header\n0,1,2,3,4,5,6,7,8\n\n1,0,0,0,0,0,0,0,0\n2, 3,0,0,0,0,0,0,0\n", "3 rows"},
        {"a missing frame", "0,0,0,0,0,0,0,0,0\n2,0,0,0,0,0,0,0,0\n", "arcade replay: malformed/non-contiguous input log"},
        {"buttons above 65535", "0,65536,0,0,0,0,0,0,0\n", "arcade replay: malformed/non-contiguous input log"},
        {"analog above 255", "0,0,256,0,0,0,0,0,0\n", "arcade replay: malformed/non-contiguous input log"},
        {"ten fields", "0,0,0,0,0,0,0,0,0,0\n", "arcade replay: malformed/non-contiguous input log"},
        {"eight fields", "0,1,2,3,4,5,6,7\n", "arcade replay: malformed input row"},
        {"text after a number", "0,1x,0,0,0,0,0,0,0\n", "arcade replay: malformed input value"},
        {"no number", "0,x,0,0,0,0,0,0,0\n", "arcade replay: non-numeric input row"},
        {"beyond 32 bits", "0,4294967296,0,0,0,0,0,0,0\n", "arcade replay: non-numeric input row"},
        {"only comments", "# nothing\n", "arcade replay: no input frames"},
    };
    for (const Case& c : cases) EXPECT_EQ(verdict(c.text), c.verdict) << c.what;
}

std::string init_error(ScopedEnv&) {
    tavun::hooks::begin_run();
    try {
        tavun_versus_init();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

TEST(ArcadeInit, ModeAndFolders) {
    TempFolder dir;
    const std::string out = dir.path().string();
    const std::string missing = (dir.path() / "nope").string();
    {
        ScopedEnv env{{"TAVUN_VERSUS_SPEC", nullptr}, {"TAVUN_ARCADE_CAPTURE_DIR", nullptr},
                      {"TAVUN_ARCADE_REPLAY_INPUTS", "x.csv"}, {"TAVUN_ARCADE_REPLAY_OUT", nullptr}};
        EXPECT_EQ(init_error(env), "arcade capture: missing output directory");
    }
    {
        ScopedEnv env{{"TAVUN_VERSUS_SPEC", nullptr}, {"TAVUN_ARCADE_CAPTURE_DIR", missing.c_str()},
                      {"TAVUN_ARCADE_REPLAY_INPUTS", nullptr}};
        EXPECT_EQ(init_error(env), "arcade capture: cannot open output files");
    }
    {
        ScopedEnv env{{"TAVUN_VERSUS_SPEC", nullptr}, {"TAVUN_ARCADE_CAPTURE_DIR", out.c_str()},
                      {"TAVUN_ARCADE_REPLAY_INPUTS", nullptr}};
        EXPECT_EQ(init_error(env), "");
        EXPECT_TRUE(tavun_versus_arcade_capture());
        EXPECT_TRUE(tavun_versus_interactive()) << "a recording takes the window's input";
        tavun::hooks::begin_run();
        EXPECT_EQ(TempFolder::read(dir.path() / "inputs.csv"),
                  std::string(tavun::versus::kInputLogHeader) + "\n");
        EXPECT_EQ(TempFolder::read(dir.path() / "events.ndjson"),
                  "{\"kind\":\"header\",\"version\":1,\"mode\":\"arcade-recording\",\"sampling\":\"guest-vblank-out\"}\n");
    }
}

TEST(ArcadeInit, VersusScenarioWinsOverArcadeVariables) {
    VersusRig rig;
    rig.env.set("TAVUN_ARCADE_CAPTURE_DIR", rig.dir.path().c_str());
    rig.start("");
    EXPECT_FALSE(tavun_versus_arcade_capture());
}

TEST(Arcade, ARecordingReplayedGivesTheSameInputs) {
    TempFolder record_dir, replay_dir;
    std::vector<std::string> recorded;
    {
        VersusRig rig;
        rig.env.set("TAVUN_VERSUS_SPEC", nullptr);
        rig.env.set("TAVUN_ARCADE_CAPTURE_DIR", record_dir.path().c_str());
        rig.env.set("TAVUN_ARCADE_KEYFRAME_EVERY", "0");
        tavun::hooks::begin_run();
        tavun_versus_init();
        for (u64 f = 0; f < 4; ++f) {
            orvex::maple::ControllerState live{};
            live.buttons = u16(0xffff ^ (1u << f));
            live.triggers[0] = orvex::u8(f * 10);
            live.axes[3] = orvex::u8(f);
            tavun_versus_arcade_controls(live, u16(0xffff ^ (0x100u << f)));
            EXPECT_FALSE(rig.tick(f));
            EXPECT_EQ(rig.pad.buttons, live.buttons);
            EXPECT_EQ(tavun_versus_p2(), u16(0xffff ^ (0x100u << f)));
        }
        for (const auto& l : rig.events()) if (l.find("\"frame\",") != std::string::npos) recorded.push_back(l);
        tavun::hooks::end_run();
    }
    const auto inputs = record_dir.path() / "inputs.csv";
    EXPECT_EQ(TempFolder::read(inputs).substr(TempFolder::read(inputs).find('\n') + 1, 19), "0,1,0,0,128,128,128");
    VersusRig rig;
    rig.env.set("TAVUN_VERSUS_SPEC", nullptr);
    rig.env.set("TAVUN_ARCADE_REPLAY_INPUTS", inputs.c_str());
    rig.env.set("TAVUN_ARCADE_REPLAY_OUT", replay_dir.path().c_str());
    rig.env.set("TAVUN_ARCADE_KEYFRAME_EVERY", "0");
    tavun::hooks::begin_run();
    tavun_versus_init();
    std::vector<std::pair<u16, u16>> words;
    for (u64 f = 0; f < 4; ++f) {
        rig.tick(f);
        words.emplace_back(rig.pad.buttons, tavun_versus_p2());
        EXPECT_EQ(rig.pad.buttons, u16(0xffff ^ (1u << f)));
        EXPECT_EQ(rig.pad.triggers[0], f * 10);
        EXPECT_EQ(rig.pad.axes[3], f);
        EXPECT_EQ(tavun_versus_p2(), u16(0xffff ^ (0x100u << f)));
    }
    std::vector<std::string> replayed;
    for (const auto& l : rig.events()) if (l.find("\"frame\",") != std::string::npos) replayed.push_back(l);
    EXPECT_EQ(replayed, recorded);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(rig.tick(4)) << "the arcade mode never ends the run itself";
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "versus: replay input file ended before the emulator run (guest frame 4)\n");
    EXPECT_EQ(tavun_versus_error(), "replay input file ended before the emulator run");
}

TEST(Arcade, KeyframesAtStartSceneChangesAndTheInterval) {
    VersusRig rig;
    rig.env.set("TAVUN_VERSUS_SPEC", nullptr);
    rig.env.set("TAVUN_ARCADE_CAPTURE_DIR", rig.dir.path().c_str());
    rig.env.set("TAVUN_ARCADE_KEYFRAME_EVERY", "5x");
    tavun::hooks::begin_run();
    tavun_versus_init();
    for (u64 f = 0; f < 12; ++f) {
        if (f == 3) rig.put32(0x8c27cb64, 7);
        rig.tick(f);
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(rig.dir.path()))
        if (entry.path().extension() == ".ram") names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    const std::vector<std::string> want = {"keyframe-0000000000.ram", "keyframe-0000000003.ram",
                                           "keyframe-0000000005.ram", "keyframe-0000000010.ram"};
    EXPECT_EQ(names, want);
    EXPECT_TRUE(std::filesystem::exists(rig.dir.path() / "keyframe-0000000003.cpu.bin"));
}

}  // namespace
