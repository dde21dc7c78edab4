// Display requests and the round start announcement: which elements each request word and
// state start or stop, in order, and how the announcement hands the round over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gen/records/fight_display.h"
#include "gen/records/game_state.h"
#include "gen/records/task.h"
#include "gen/tavun_part_09/display_requests.h"
#include "gen/tavun_part_09/round_start.h"
#include "tests/gen/fight_display/element_events.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {
namespace fd = fight_display;

constexpr u32 kTask = 0x8c300000;
constexpr u32 kWork = 0x8c300100;
constexpr u32 kStart = 0x8c06154c;
constexpr u32 kStop = 0x8c061622;
constexpr u32 kDone = 0x8c06175a;
constexpr u32 kExtra = 0x8c0a98f8;
constexpr u32 kRoundSetup = 0x8c0cbea0;
constexpr u32 kDelete = 0x8c079a54;

class Announcements : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {kStart, kStop, kExtra, kRoundSetup, kDelete}) stubs.stub(a);
        mem.put32(kTask + task::kData, kWork);
    }
    void frame(sh4::GuestFn fn) {
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kTask;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn));
        for (int n = 8; n <= 15; ++n) EXPECT_EQ(ctx.r[n], before.r[n]);
        EXPECT_EQ(ctx.pr, before.pr);
    }
    std::vector<std::string> events() const {
        for (const StubCall& c : stubs.calls_to(kDelete)) EXPECT_EQ(c.r[0], kTask);
        return element_events(stubs.calls, {{kExtra, "element 79"}, {kRoundSetup, "round set-up "}, {kDelete, "delete"}});
    }
};

TEST_F(Announcements, RequestBitsStartTheirElementsInOrder) {
    for (u32 a : {0x8c0a8278u, 0x8c0a82b8u, 0x8c0a82f8u, 0x8c0a8338u, 0x8c0a836cu, 0x8c0a8390u, 0x8c0a83bcu,
                  0x8c0a83d6u, 0x8c0a8410u})
        stubs.allow(a);
    struct Case {
        const char* name;
        u8 side;
        u32 bits, flags;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {"nothing requested", 0, 0, 0, {}},
        {"bits above 8 are ignored", 1, 0xfffffe00, 0, {}},
        {"every bit, side 0", 0, 0x1ff, 0,
         {"start 5", "start 75", "start 76", "start 3", "stop 7", "start 8", "stop 8", "start 7", "start 1", "start 2",
          "start 74"}},
        {"every bit, side 1", 1, 0x1ff, 0,
         {"start 6", "start 77", "start 78", "start 4", "stop 7", "start 8", "stop 8", "start 7", "start 1", "start 2",
          "start 74"}},
        {"side 2: side starters start nothing but row 4", 2, 0x1a4, 0, {"start 4"}},
        {"round ending holds element 2 only", 0, 0x03, 0x100, {"start 1"}},
        {"time over holds element 2", 1, 0x42, 0x10000, {"start 74"}},
        {"element 7 runs last", 0, 0x18, 0, {"stop 7", "start 8", "stop 8", "start 7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put8(kWork, c.side);
        mem.put32(player::record(c.side) + player::kFlags0c, c.bits);
        mem.put32(fd::kFightFlags, c.flags);
        frame(fn_8c0a8138);
        EXPECT_EQ(events(), c.events);
        EXPECT_EQ(mem.get32(player::record(c.side) + player::kFlags0c), c.bits);
    }
}

TEST_F(Announcements, StartersCalledDirectly) {
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        u32 r4;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {"5 for side 0", fn_8c0a8278, 0, {"start 5"}},  {"6 for side 1", fn_8c0a8278, 1, {"start 6"}},
        {"none for side 3", fn_8c0a8278, 3, {}},        {"77 for side 1", fn_8c0a82b8, 1, {"start 77"}},
        {"none for side 2", fn_8c0a82b8, 2, {}},        {"76 for side 0", fn_8c0a82f8, 0, {"start 76"}},
        {"none for -1", fn_8c0a82f8, 0xffffffff, {}},   {"4 for side 7", fn_8c0a8338, 7, {"start 4"}},
        {"1 for any task", fn_8c0a83bc, kTask, {"start 1"}},
        {"74 for any task", fn_8c0a8410, kTask, {"start 74"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        ctx.r[4] = c.r4;
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(events(), c.events);
    }
}

TEST_F(Announcements, RoundStartRunsTheRoundOnceElementZeroEnds) {
    struct Case {
        const char* name;
        u8 state;
        u16 scene;
        u32 done;
        u32 flags;
        std::vector<std::string> events;
        u8 state_after;
        u32 flags_after;
    };
    const std::vector<Case> cases = {
        {"first frame, still playing", 0, 0x101, 0, 0x80, {"start 0", "done 0"}, 1, 0x80},
        {"first frame, ended at once", 0, 0x101, 1, 0x80,
         {"start 0", "done 0", "round set-up 0", "delete"}, 48, 0x84},
        {"waiting", 1, 0x102, 0, 0, {"done 0"}, 1, 0},
        {"scene 258 starts element 79 first", 1, 0x102, 1, 0x1, {"done 0", "element 79", "round set-up 0", "delete"},
         48, 0x5},
        {"only the low 16 bits of the scene", 1, 0x102, 1, 0, {"done 0", "element 79", "round set-up 0", "delete"}, 48,
         0x4},
        {"state 48 finishes at once", 48, 0, 0, 0x4, {"round set-up 0", "delete"}, 48, 0x4},
        {"unknown state", 2, 0, 1, 0, {}, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put8(kWork + 1, c.state);
        mem.put32(game_state::kScene, 0xabcd0000 | c.scene);
        mem.put32(fd::kFightFlags, c.flags);
        stubs.stub(kDone, returns(c.done));
        frame(fn_8c0a8090);
        EXPECT_EQ(events(), c.events);
        EXPECT_EQ(mem.get8(kWork + 1), c.state_after);
        EXPECT_EQ(mem.get32(fd::kFightFlags), c.flags_after);
    }
}

}  // namespace
}  // namespace orvex::gen::test
