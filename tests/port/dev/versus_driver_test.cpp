// The versus harness on a test machine: the tick's skeleton, its event lines, sample and failure
// files, the pad words and the controls' guest stores.

#include <gtest/gtest.h>

#include <filesystem>

#include "port/dev/versus/controls.h"
#include "tests/port/dev/versus_rig.h"

namespace {

using orvex::u32;
using orvex::u64;

TEST(VersusDriver, WithoutVariablesThereIsNoHarness) {
    ScopedEnv env{{"TAVUN_VERSUS_SPEC", nullptr}};
    tavun::hooks::begin_run();
    tavun_versus_init();
    EXPECT_FALSE(tavun_versus_active());
    EXPECT_EQ(tavun_versus_p2(), 0xffff);
    EXPECT_EQ(tavun_versus_error(), "");
    EXPECT_EQ(tavun_versus_origin(), 0u);
    EXPECT_FALSE(tavun_versus_ready());
}

TEST(VersusDriver, FreeMatchSamplesEachFightFrameThenCompletes) {
    VersusRig rig;
    rig.place_match();
    rig.put16(VersusRig::kTeamSlots + 8, 1000);
    rig.put16(VersusRig::kFighter[0], 0xfffd);  // x = -3
    rig.machine.ctx.cycles = 77;
    rig.start("free 1\nlimits 2 100 0\naction 1 1 1 4\n");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(rig.tick(40));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "versus: requested match ready at guest frame 40\n");
    EXPECT_TRUE(tavun_versus_ready());
    EXPECT_EQ(tavun_versus_origin(), 40u);
    EXPECT_EQ(tavun_versus_p2(), 0xffff);
    EXPECT_FALSE(rig.tick(41));
    EXPECT_EQ(tavun_versus_p2(), 0xfffb) << "the action presses lp for player 2 at fight frame 1";
    EXPECT_TRUE(rig.tick(42));
    const auto lines = rig.events();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], R"({"kind":"ready","frame":40})");
    EXPECT_EQ(lines[2],
              R"({"kind":"sample","frame":40,"fight_frame":0,"cycles":77,"interrupts":0,"clock":0,"clock_real":0,)"
              R"("timeover":0,"scene":771,"result":{"side_bits":0,"rank":0,"gate":0},"players":[)"
              R"({"player":1,"object":2349858816,"char_id":5,"point":0,"leader":0,"actionID":0,"x":-3,"y":0,)"
              R"("health":1000,"stun":0,"guard":0,"meter":0,"held":0},)"
              R"({"player":2,"object":2349862912,"char_id":9,"point":0,"leader":0,"actionID":0,"x":0,"y":0,)"
              R"("health":0,"stun":0,"guard":0,"meter":0,"held":0}],)"
              R"("counters":[{"side":1,"p20":0,"p22":0,"p24":0,"p26":0},{"side":2,"p20":0,"p22":0,"p24":0,"p26":0}]})");
    EXPECT_NE(lines[3].find(R"("fight_frame":1,)"), std::string::npos);
    EXPECT_NE(lines[3].find(R"("held":4})"), std::string::npos);
    EXPECT_EQ(lines[4], R"({"kind":"complete","frame":42,"fight_frames":2})");
    EXPECT_FALSE(std::filesystem::exists(rig.dir.path() / "failure.ram"));
}

TEST(VersusDriver, MissingFighterGivesAnEmptyPlayerAndNoRamFile) {
    VersusRig rig;
    rig.place_match();
    rig.start("free 1\nlimits 3 100 0\n");
    rig.env.set("TAVUN_VERSUS_SAMPLE_RAM", "");
    rig.tick(1);  // ready with both fighters
    rig.put32(VersusRig::kObjectTable + 4, 0);
    tavun::versus::current()->sample_ram = true;
    rig.tick(2);
    const auto lines = rig.events();
    EXPECT_NE(lines.back().find(R"({"player":2,"object":0,"char_id":255,"point":0,"leader":0,"actionID":65535,"x":0,"y":0,)"),
              std::string::npos);
    const auto& dir = rig.dir.path();
    EXPECT_EQ(std::filesystem::file_size(dir / "sample-1.cycles"), 8u);
    EXPECT_EQ(std::filesystem::file_size(dir / "sample-1.cpu.bin"), 92u);
    EXPECT_EQ(std::filesystem::file_size(dir / "sample-1-p1.ram"), 0x600u);
    EXPECT_FALSE(std::filesystem::exists(dir / "sample-1-p2.ram"));
}

TEST(VersusDriver, BootTimeoutFailsOnceWritesRamAndEndsTheRun) {
    VersusRig rig;
    rig.start("limits 10 5 0\n");
    EXPECT_FALSE(rig.tick(4));
    testing::internal::CaptureStderr();
    EXPECT_TRUE(rig.tick(5));
    EXPECT_TRUE(rig.tick(6));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "versus: boot timeout before requested versus became ready (guest frame 5)\n");
    EXPECT_EQ(tavun_versus_error(), "boot timeout before requested versus became ready");
    const auto lines = rig.events();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], R"({"kind":"error","frame":5,"message":"boot timeout before requested versus became ready"})");
    EXPECT_EQ(std::filesystem::file_size(rig.dir.path() / "failure.ram"), 0x1000000u);
}

TEST(VersusDriver, OnlyTheFirstUnappliedControlIsReported) {
    VersusRig rig;
    rig.place_match();
    rig.start("free 1\nlimits 2 100 0\ncpu 1 1\nclock 0 60 0 0 1\ncapture 0 never\n");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(rig.tick(1));                  // ready
    rig.put32(VersusRig::kObjectTable + 4, 0);  // no fighter of player 2 left for the cpu control
    EXPECT_FALSE(rig.tick(2));
    EXPECT_TRUE(rig.tick(3));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "versus: requested cpu control was not applied (guest frame 3)\n");
    EXPECT_EQ(tavun_versus_error(), "requested cpu control was not applied");
    const auto lines = rig.events();
    int errors = 0, completes = 0;
    for (const auto& l : lines) {
        errors += l.find(R"("kind":"error")") != std::string::npos;
        completes += l.find(R"("kind":"complete")") != std::string::npos;
    }
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(completes, 0);
}

// A write observer that keeps every main-RAM store with the store pc it was made with.
struct Store {
    u32 address;
    u64 value;
    u32 size;
    u32 pc;
    bool operator==(const Store&) const = default;
};

TEST(VersusControls, WriteAsGuestStoresWithStorePcZeroAndLogOnce) {
    VersusRig rig;
    rig.place_match();
    rig.put16(0x8c27cb78, 0);
    rig.put32(0x8c35bf24, 0x0000ff0f);
    rig.put16(VersusRig::kTeamSlots + VersusRig::kSide + 8, 500);
    rig.start("free 1\nlimits 4 100 0\nresources 0 1 7 8 2351418332\nhealth 1 1 42\ncpu 1 2\n"
              "clock 1 60 1\nflags 2 15\n");
    std::vector<Store> stores;
    rig.machine.memory.store_pc = 0x8c001234;
    rig.machine.memory.on_ram_write = [&](u32 a, u64 v, u32 size) {
        stores.push_back({a, v, size, rig.machine.memory.store_pc});
    };
    rig.tick(10);  // ready, fight frame 0: the clock waits for frame 1
    EXPECT_TRUE(stores.empty());
    rig.tick(11);
    rig.tick(12);
    const std::vector<Store> expected = {
        {0x8c27cbdc, 7, 4, 0},          {0x8c27cbe0, 8, 4, 0},          {0x8c27cea0, 42, 2, 0},
        {0x8c27cb78, 60, 2, 0},         {0x8c1010dc, 0x201, 4, 0},      {0x8c27cb78, 60, 2, 0},
        {0x8c35bf24, 0x0000ff00, 4, 0},
    };
    EXPECT_EQ(stores, expected);
    EXPECT_EQ(rig.machine.memory.store_pc, 0x8c001234u) << "the store pc is put back";
    const auto lines = rig.events();
    const std::vector<std::string> controls(lines.begin() + 3, lines.end() - 1);
    const std::vector<std::string> want = {
        R"({"kind":"resource_override","source":"host_diagnostic","frame":11,"fight_frame":1,"cycles":0,"player":1,"addresses":[2351418332,2351418336],"before":[0,0],"after":[7,8]})",
        R"({"kind":"point_health_override","source":"host_diagnostic","frame":11,"fight_frame":1,"cycles":0,"player":2,"point":0,"address":2351419040,"before":500,"after":42})",
        R"({"kind":"clock_override","source":"host_diagnostic","frame":11,"fight_frame":1,"cycles":0,"address":2351418232,"before":0,"after":60,"hold":1,"phase":"fight"})",
    };
    ASSERT_GE(controls.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(controls.begin(), controls.begin() + 3), want);
    EXPECT_EQ(lines.back().substr(0, 30), R"({"kind":"sample","frame":12,"f)");
    const std::string& flag = lines[lines.size() - 2];
    EXPECT_EQ(flag, R"({"kind":"flag_override","source":"host_diagnostic","frame":12,"fight_frame":2,"cycles":0,"address":2352332580,"before":65295,"after":65280,"clear_mask":15,"phase":"fight"})");
}

TEST(VersusControls, ClockRearmRefillsOnlyAfterShowingItsValue) {
    orvex::System m;
    std::FILE* log = std::tmpfile();
    tavun::VersusClockControl c;
    c.value = 60;
    c.has_boot_frame = true;
    c.rearm = true;
    auto clock = [&](orvex::u16 v) { std::memcpy(&m.memory.ram[0x27cb78], &v, 2); };
    auto step = [&](u64 frame, bool fight) {
        return tavun::apply_versus_clock_control(m.memory, c, 0, frame, 0, log, fight);
    };
    clock(0);
    EXPECT_FALSE(step(0, false)) << "not armed before the clock showed 60";
    clock(60);
    EXPECT_FALSE(step(1, false));
    EXPECT_TRUE(c.armed);
    clock(0);
    EXPECT_TRUE(step(2, true));
    EXPECT_EQ(m.memory.read16(0x8c27cb78), 60);
    EXPECT_TRUE(c.applied);
    std::fclose(log);
}

}  // namespace
