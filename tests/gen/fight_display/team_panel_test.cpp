// Team panel: which elements each state starts or tests by side and team size, the state left,
// and the panel flag that restarts the four-element panel every frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gen/records/fight_display.h"
#include "gen/records/task.h"
#include "gen/tavun_part_09/team_panel.h"
#include "tests/gen/fight_display/element_events.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {
namespace fd = fight_display;
namespace pw = fight_display::panel_work;

constexpr u32 kTask = 0x8c300000;
constexpr u32 kWork = 0x8c300100;
constexpr u32 kStart = 0x8c06154c;
constexpr u32 kDone = 0x8c06175a;

class TeamPanel : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.stub(kStart, returns(0));
        mem.put32(kTask + task::kData, kWork);
    }
    void frame() {
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kTask;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0a6f8c));
        for (int n = 8; n <= 15; ++n) EXPECT_EQ(ctx.r[n], before.r[n]);
        EXPECT_EQ(ctx.pr, before.pr);
    }
    std::vector<std::string> events() const { return element_events(stubs.calls); }
};

TEST_F(TeamPanel, StatesStartTheirElements) {
    struct Case {
        const char* name;
        u32 side;
        u8 size, state;
        u32 flags;  // PlayerRecord.flags_0c
        u32 done;
        std::vector<std::string> events;
        u8 state_after;
        u8 element_after;
    };
    const Case cases[] = {
        {"side 0 starts 43 and tests it", 0, 3, 0, 0, 0, {"start 43", "done 43"}, 1, 43},
        {"side 0 single member starts 54", 0, 1, 0, 0, 1, {"start 54", "done 54"}, 1, 54},
        {"side 1 starts 48", 1, 2, 0, 0, 0, {"start 48", "done 48"}, 1, 48},
        {"side 1 single member starts 56", 1, 1, 0, 0, 0, {"start 56", "done 56"}, 1, 56},
        {"side 5 uses side 1's elements", 5, 3, 0, 0, 0, {"start 48", "done 48"}, 1, 48},
        {"state 1 waits", 0, 3, 1, 0, 0, {"done 9"}, 1, 9},
        {"state 1 stays after the end", 0, 3, 1, 0, 1, {"done 9"}, 1, 9},
        {"state 16 side 0", 0, 3, 16, 0, 0, {"start 44"}, 17, 9},
        {"state 16 side 0 single", 0, 1, 16, 0, 0, {"start 55"}, 17, 9},
        {"state 16 side 1", 1, 3, 16, 0, 0, {"start 49"}, 17, 9},
        {"state 16 side 1 single", 1, 1, 16, 0, 0, {"start 57"}, 17, 9},
        {"panel flag: four elements side 0", 0, 1, 1, 0x20, 0, {"start 44", "start 45", "start 46", "start 47"}, 33, 9},
        {"panel flag: four elements side 1", 1, 3, 33, 0xffffffff, 0, {"start 49", "start 50", "start 51", "start 52"}, 33, 9},
        {"state 33 after the flag clears", 0, 3, 33, 0xffffffdf, 0, {}, 33, 9},
        {"state 17 does nothing", 1, 3, 17, 0, 0, {}, 17, 9},
        {"unknown state does nothing", 1, 3, 200, 0, 0, {}, 200, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(kWork + pw::kSide, c.side);
        mem.put8(kWork + pw::kState, c.state);
        mem.put8(kWork + pw::kElement, 9);
        const u32 p = player::record(c.side);
        mem.put8(p + player::kSize, c.size);
        mem.put32(p + player::kFlags0c, c.flags);
        stubs.stub(kDone, returns(c.done));
        frame();
        EXPECT_EQ(events(), c.events);
        EXPECT_EQ(mem.get8(kWork + pw::kState), c.state_after);
        EXPECT_EQ(mem.get8(kWork + pw::kElement), c.element_after);
    }
}

TEST_F(TeamPanel, HeldFlagRestartsThePanelEveryFrame) {
    mem.put32(kWork + pw::kSide, 0);
    mem.put8(kWork + pw::kState, 0);
    mem.put8(player::record(0) + player::kSize, 3);
    mem.put32(player::record(0) + player::kFlags0c, 0x20);
    stubs.stub(kDone, returns(0));
    for (int n = 0; n < 3; ++n) {
        frame();
        EXPECT_EQ(events(), (std::vector<std::string>{"start 44", "start 45", "start 46", "start 47"}));
    }
    mem.put32(player::record(0) + player::kFlags0c, 0);
    frame();
    EXPECT_TRUE(events().empty());
}

}  // namespace
}  // namespace orvex::gen::test
