// The launch trace, the text probe, the captures and the withdrawal of a run's tools.

#include <gtest/gtest.h>

#include <filesystem>

#include "port/dev/probes.h"
#include "tests/port/dev/versus_rig.h"

namespace {

using orvex::u32;
using orvex::u64;

void call(orvex::System& m, u32 target) {
    if (orvex::sh4::guest_call_hook) orvex::sh4::guest_call_hook(m.ctx, m.memory, target);
}

int count(const std::vector<std::string>& lines, const char* kind) {
    int n = 0;
    for (const auto& l : lines) n += l.find(kind) != std::string::npos;
    return n;
}

TEST(LaunchTrace, EachWatchedFunctionOnceBehindAnEarlierOccupant) {
    VersusRig rig;
    rig.env.set("TAVUN_LAUNCH_TRACE", "");
    rig.start("");
    std::vector<u32> earlier;
    orvex::sh4::guest_call_hook = [&](orvex::sh4::Ctx&, orvex::Memory&, u32 target) { earlier.push_back(target); };
    tavun_install_launch_trace(rig.machine);
    rig.machine.ctx.r[4] = 9;
    for (int i = 0; i < 3; ++i) call(rig.machine, 0x8c0ea218);
    call(rig.machine, 0x8c0a5ec8);
    call(rig.machine, 0x8c000100);
    EXPECT_EQ(earlier.size(), 5u) << "the earlier occupant sees every call";
    const auto lines = rig.events();
    ASSERT_EQ(count(lines, "launch_entry"), 2);
    EXPECT_EQ(lines[1], R"({"kind":"launch_entry","source":"guest_entry","frame":0,"target":2349769240,"pc":0,"pr":0,"r4":9,"scene":0,"resource_ready":0,"selector":0,"snapshot":"entry-2349769240"})");
    EXPECT_EQ(std::filesystem::file_size(rig.dir.path() / "entry-2349769240.ram"), 0x1000000u);
    EXPECT_EQ(std::filesystem::file_size(rig.dir.path() / "entry-2349769240.cpu.bin"), 296u);
    orvex::sh4::guest_call_hook = nullptr;
}

TEST(LaunchTrace, AtMost32SceneTransitions) {
    VersusRig rig;
    rig.env.set("TAVUN_LAUNCH_TRACE", "");
    rig.start("limits 10 1000 0\n");
    for (u64 f = 0; f < 40; ++f) {
        rig.put32(0x8c27cb64, u32(f));  // a new scene every frame
        rig.tick(f);
    }
    const auto lines = rig.events();
    EXPECT_EQ(count(lines, "launch_transition"), 32);
    EXPECT_EQ(lines[1].substr(0, 83), R"({"kind":"launch_transition","frame":0,"scene":0,"previous_scene":4294967295,"resour)");
    EXPECT_TRUE(std::filesystem::exists(rig.dir.path() / "launch-31.ram"));
    EXPECT_FALSE(std::filesystem::exists(rig.dir.path() / "launch-32.ram"));
}

TEST(LaunchTrace, WithoutAHarnessTheHookWritesNothing) {
    ScopedEnv env{{"TAVUN_LAUNCH_TRACE", ""}, {"TAVUN_VERSUS_SPEC", nullptr}};
    orvex::System m;
    tavun::hooks::begin_run();
    tavun_versus_init();
    tavun_install_launch_trace(m);
    EXPECT_EQ(tavun::hooks::call_layers(), 1);
    call(m, 0x8c0ea218);  // nothing to write to, nothing thrown
    tavun::hooks::begin_run();
}

TEST(TextProbe, SixteenCallsAtMostAndOutsideRamUsesOneUp) {
    ScopedEnv env{{"TAVUN_TEXT_PROBE", ""}};
    orvex::System m;
    tavun::hooks::begin_run();
    tavun_install_text_probe(m);
    const u32 object = 0x8c001000;
    const u32 text = 0x8c0020ab;
    std::memcpy(&m.memory.ram[0x1000 + 0x208], &text, 4);
    m.memory.ram[0x1000 + 0x21c] = 3;
    m.ctx.r[5] = 2;
    testing::internal::CaptureStdout();
    m.ctx.r[6] = 0x0c001000;  // outside main RAM as a guest pointer
    call(m, 0x8c0e8b8c);
    m.ctx.r[6] = object;
    for (int i = 0; i < 20; ++i) call(m, 0x8c0e8b8c);
    call(m, 0x8c0e8b8d);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 15);
    EXPECT_EQ(out.substr(0, out.find('\n') + 1),
              "text handler: frame 0 index 2 object 8c001000 text 8c0020ab length 171 marker 3\n");
    tavun::hooks::begin_run();
}

TEST(VersusCapture, WaitsForARenderWithWordsThenWritesItsFiles) {
    VersusRig rig;
    rig.place_match();
    rig.start("free 1\nlimits 20 100 0\ncapture 10 a\ncapture 10 b\n");
    const std::vector<u32> words = {0x11223344, 5};
    std::vector<u32> regs(2048, 7);
    rig.tick(100);  // ready
    rig.tick(110);
    tavun_versus_capture(rig.machine, {}, regs.data());
    EXPECT_FALSE(std::filesystem::exists(rig.dir.path() / "capture-10-a.bin")) << "no words, no capture";
    rig.tick(112);
    tavun_versus_capture(rig.machine, words, regs.data());
    const auto& dir = rig.dir.path();
    EXPECT_EQ(TempFolder::read(dir / "capture-10-a.bin"), std::string("\x44\x33\x22\x11\x05\0\0\0", 8));
    EXPECT_EQ(std::filesystem::file_size(dir / "capture-10-a.bin.vram"), 0x800000u);
    EXPECT_EQ(std::filesystem::file_size(dir / "capture-10-a.bin.vram.regs"), 8192u);
    EXPECT_EQ(std::filesystem::file_size(dir / "capture-10-b.ram"), 0x1000000u);
    const auto lines = rig.events();
    EXPECT_EQ(count(lines, R"({"kind":"capture","requested":10,"fight_frame":12,"frame":112,"label":"a"})"), 1);
    EXPECT_EQ(count(lines, R"({"kind":"capture","requested":10,"fight_frame":12,"frame":112,"label":"b"})"), 1);
}

TEST(VersusContact, LoggedOnlyWhileObjectsAreSampledAndInsideRam) {
    VersusRig rig;
    rig.place_match();
    rig.env.set("TAVUN_VERSUS_SAMPLE_OBJECTS", "");
    rig.start("free 1\n");
    const orvex::u8* ram = rig.machine.memory.ram.get();
    tavun_versus_record_manual_contact(ram, 0x8c000010, 0x8c000020);  // not ready yet
    rig.tick(1);
    rig.put8(0x8c000010, 0xab);
    tavun_versus_record_manual_contact(ram, 0x8c000010, 0x8cfffff6);
    tavun_versus_record_manual_contact(ram, 0x8c000010, 0x8cfffff7);
    const auto lines = rig.events();
    ASSERT_EQ(count(lines, "manual_c_contact_pair"), 1);
    EXPECT_EQ(lines.back(), R"({"kind":"manual_c_contact_pair","frame":1,"fight_frame":0,"box1":2348810256,"box2":2365587446,"box1_bytes":"ab000000000000000000","box2_bytes":"00000000000000000000"})");
}

TEST(TwoRuns, TheSecondRunWithoutToolsReachesNothingOfTheFirst) {
    std::vector<std::string> first_events;
    {
        VersusRig rig;
        rig.env.set("TAVUN_LAUNCH_TRACE", "");
        rig.env.set("TAVUN_TEXT_PROBE", "");
        rig.start("");
        tavun_install_launch_trace(rig.machine);
        tavun_install_text_probe(rig.machine);
        ASSERT_TRUE(tavun_versus_active());
        tavun::hooks::end_run();  // the first run's teardown
        EXPECT_FALSE(tavun_versus_active());
        first_events = rig.events_file();
    }
    ScopedEnv env{{"TAVUN_VERSUS_SPEC", nullptr}, {"TAVUN_LAUNCH_TRACE", nullptr}, {"TAVUN_TEXT_PROBE", nullptr}};
    orvex::System second;
    tavun::hooks::begin_run();
    tavun_versus_init();
    tavun_install_launch_trace(second);
    tavun_install_text_probe(second);
    EXPECT_FALSE(tavun_versus_active());
    EXPECT_EQ(tavun::hooks::call_layers(), 0);
    orvex::maple::ControllerState pad{};
    pad.buttons = 0x1234;
    EXPECT_FALSE(tavun_versus_tick(second, pad));
    EXPECT_EQ(pad.buttons, 0x1234);
    EXPECT_EQ(tavun_versus_p2(), 0xffff);
    EXPECT_EQ(first_events.size(), 1u) << "only the header of the first run";
}

}  // namespace
