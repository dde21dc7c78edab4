// Round-end announcements: each state's element calls, holds and reported bits, the hand-over
// to the result announcement (also when no task can be created), and a finish to the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gen/records/fight_display.h"
#include "gen/records/task.h"
#include "gen/tavun_part_09/round_end.h"
#include "tests/gen/fight_display/element_events.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {
namespace fd = fight_display;

constexpr u32 kTask = 0x8c300000;
constexpr u32 kWork = 0x8c300100;
constexpr u32 kNewTask = 0x8c301000;
constexpr u32 kNewWork = 0x8c301100;
constexpr u32 kStart = 0x8c06154c;
constexpr u32 kDone = 0x8c06175a;
constexpr u32 kStreamStop = 0x8c0a2038;
constexpr u32 kTeamTotal = 0x8c0a3a60;
constexpr u32 kCreate = 0x8c079918;
constexpr u32 kDelete = 0x8c079a54;

class RoundEnd : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {kStart, kStreamStop, kDelete}) stubs.stub(a);
        stubs.stub(kCreate, returns(kNewTask));
        stubs.stub(kDone, returns(0));
        stubs.stub(kTeamTotal, returns(0));
        mem.put32(kTask + task::kData, kWork);
        mem.put32(kNewTask + task::kData, kNewWork);
        mem.put8(kNewWork + 1, 0x5a);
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
        for (const StubCall& c : stubs.calls_to(kCreate)) {
            EXPECT_EQ(c.r[0], 0x8c0a87c0u);
            EXPECT_EQ(c.r[1], 0x8c11152cu);
            EXPECT_EQ(c.r[2], 57u);
            EXPECT_EQ(c.r[3], 3u);
            EXPECT_EQ(c.stack[0], 0u);
        }
        for (const StubCall& c : stubs.calls_to(kDelete)) EXPECT_EQ(c.r[0], kTask);
        return element_events(stubs.calls, {{kStreamStop, "stream stop"}, {kTeamTotal, "total "},
                                            {kCreate, "create result"}, {kDelete, "delete"}});
    }
    void state(u8 s, u8 awaited = 0) {
        mem.put8(kWork + fd::kAnnounceState, s);
        mem.put8(kWork + fd::kAnnounceAwaited, awaited);
    }
    u8 state() const { return mem.get8(kWork + fd::kAnnounceState); }
    u8 awaited() const { return mem.get8(kWork + fd::kAnnounceAwaited); }
};

TEST_F(RoundEnd, FinishChoosesByWinnerAndHolds) {
    struct Case {
        const char* name;
        u8 result, b2b0, b2b1;
        u8 state_after;
    };
    const Case cases[] = {
        {"side 0 won, b2b 2", 0, 2, 0, 48}, {"side 1 won, b2b 0", 1, 3, 0, 16},
        {"side 0 won, b2b 3", 0, 3, 1, 64}, {"side 1 won, b2b 1", 1, 0, 1, 32},
        {"draw", 2, 0, 0, 80},              {"undecided behaves as a draw", 3, 0, 0, 80},
        {"b2b above 3 chooses nothing", 0, 4, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state(0);
        mem.put8(fd::kRoundResult, c.result);
        mem.put8(player::record(0) + player::kB2b, c.b2b0);
        mem.put8(player::record(1) + player::kB2b, c.b2b1);
        mem.put16(fd::kStageFlags, 0x0101);
        mem.put16(player::record(0) + player::kFlags12, 0x0001);
        mem.put16(player::record(1) + player::kFlags12, 0x1000);
        mem.put32(fd::kPaletteCycleHold, 0x80000000);
        frame(fn_8c0a84d8);
        EXPECT_EQ(state(), c.state_after);
        EXPECT_EQ(events(), (std::vector<std::string>{"stream stop"}));
        EXPECT_EQ(mem.get16(fd::kStageFlags), 0x0121);
        EXPECT_EQ(mem.get16(player::record(0) + player::kFlags12), 0x0801);
        EXPECT_EQ(mem.get16(player::record(1) + player::kFlags12), 0x1800);
        EXPECT_EQ(mem.get32(fd::kPaletteCycleHold), 0x80000001u);
    }
}

TEST_F(RoundEnd, FinishShowsWaitsAndHandsOver) {
    struct Case {
        const char* name;
        u8 state;
        u32 done, flags;
        std::vector<std::string> events;
        u8 state_after, awaited_after;
        u32 flags_after;
    };
    const std::vector<Case> cases = {
        {"b2b 0", 16, 0, 0, {"start 53", "start 9"}, 96, 9, 0},
        {"b2b 1", 32, 0, 0, {"start 53", "start 11"}, 96, 11, 0},
        {"b2b 2", 48, 0, 0, {"start 53", "start 12"}, 96, 12, 0},
        {"b2b 3", 64, 0, 0, {"start 53", "start 13"}, 96, 13, 0},
        {"draw", 80, 0, 0, {"start 53", "start 10"}, 96, 10, 0},
        {"playing", 96, 0, 0, {"done 12"}, 96, 12, 0},
        {"ended", 96, 1, 0, {"done 12"}, 112, 12, 0},
        {"waiting for bit 17", 112, 1, 0xfffdffff & ~0x10u, {}, 112, 12, 0xfffdffef},
        {"hands over", 112, 0, 0x20001, {"create result", "delete"}, 112, 12, 0x20011},
        {"unknown state", 113, 1, 0x20000, {}, 113, 12, 0x20000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state(c.state, 12);
        mem.put32(fd::kFightFlags, c.flags);
        mem.put8(kNewWork + 1, 0x5a);
        stubs.stub(kDone, returns(c.done));
        frame(fn_8c0a84d8);
        EXPECT_EQ(events(), c.events);
        EXPECT_EQ(state(), c.state_after);
        EXPECT_EQ(awaited(), c.awaited_after);
        EXPECT_EQ(mem.get32(fd::kFightFlags), c.flags_after);
        EXPECT_EQ(mem.get8(kNewWork + 1), c.flags_after == 0x20011 ? 0 : 0x5a);
    }
}

TEST_F(RoundEnd, FinishReleasesItsHoldsWhenItsElementEnds) {
    state(96, 10);
    mem.put16(fd::kStageFlags, 0xffff);
    mem.put16(player::record(0) + player::kFlags12, 0x0800);
    mem.put16(player::record(1) + player::kFlags12, 0x0800);
    mem.put32(fd::kPaletteCycleHold, 0xffffffff);
    stubs.stub(kDone, returns(1));
    frame(fn_8c0a84d8);
    EXPECT_EQ(mem.get16(fd::kStageFlags), 0xffdf);
    EXPECT_EQ(mem.get16(player::record(0) + player::kFlags12), 0x1800);
    EXPECT_EQ(mem.get16(player::record(1) + player::kFlags12), 0x1800);
    EXPECT_EQ(mem.get32(fd::kPaletteCycleHold), 0xfffffffeu);
}

TEST_F(RoundEnd, TimeOverShowsItsElementThenHandsOver) {
    struct Case {
        const char* name;
        u8 state;
        u32 done;
        std::vector<std::string> events;
        u8 state_after;
        u32 flags_after;
    };
    const std::vector<Case> cases = {
        {"first frame", 0, 0, {"start 14", "done 14"}, 1, 0x10000},
        {"ended in the first frame", 0, 1, {"start 14", "done 14"}, 2, 0x10000},
        {"waiting", 1, 0, {"done 14"}, 1, 0x10000},
        {"hands over", 2, 0, {"create result", "delete"}, 2, 0x10008},
        {"unknown state", 3, 1, {}, 3, 0x10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state(c.state);
        mem.put32(fd::kFightFlags, 0x10000);
        mem.put8(kNewWork + 1, 0x5a);
        stubs.stub(kDone, returns(c.done));
        frame(fn_8c0a8430);
        EXPECT_EQ(events(), c.events);
        EXPECT_EQ(state(), c.state_after);
        EXPECT_EQ(mem.get32(fd::kFightFlags), c.flags_after);
        EXPECT_EQ(mem.get8(kNewWork + 1), c.flags_after == 0x10008 ? 0 : 0x5a);
    }
}

TEST_F(RoundEnd, NoTaskCreatedMeansNothingWrittenThroughIt) {
    stubs.stub(kCreate, returns(0));
    struct Case {
        sh4::GuestFn fn;
        u8 state;
        u32 flags;
    };
    for (const Case& c : {Case{fn_8c0a8430, 2, 0}, Case{fn_8c0a84d8, 112, 0x20000}}) {
        state(c.state);
        mem.put32(fd::kFightFlags, c.flags);
        mem.clear_logs();
        frame(c.fn);
        EXPECT_EQ(events(), (std::vector<std::string>{"create result", "delete"}));
        for (const StoreRecord& st : mem.stores)
            EXPECT_TRUE(st.address == fd::kFightFlags || st.address >= kStackTop - 64) << std::hex << st.address;
    }
}

TEST_F(RoundEnd, ResultChoosesShowsAndEnds) {
    struct Case {
        const char* name;
        u8 result, human0, human1;
        u32 total;
        std::vector<std::string> events;
        u8 state_after;
    };
    const std::vector<Case> cases = {
        {"side 0 untouched", 0, 1, 1, 336, {"total 0"}, 16},
        {"side 0 won", 0, 1, 1, 335, {"total 0"}, 17},
        {"low 16 bits of the total", 0, 0, 1, 0xffff0150, {"total 0"}, 16},
        {"side 1 untouched", 1, 1, 1, 336, {"total 1"}, 32},
        {"side 1 won", 1, 1, 0, 200, {"total 1"}, 33},
        {"winner's human byte 2", 1, 1, 2, 336, {}, 48},
        {"side 0's human byte 2", 0, 2, 1, 336, {}, 48},
        {"draw", 2, 2, 2, 336, {}, 64},
        {"undecided as a draw", 3, 1, 1, 336, {}, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state(0);
        mem.put8(fd::kRoundResult, c.result);
        mem.put8(player::record(0) + player::kHuman, c.human0);
        mem.put8(player::record(1) + player::kHuman, c.human1);
        mem.put32(fd::kFightFlags, 0x100);
        stubs.stub(kTeamTotal, returns(c.total));
        frame(fn_8c0a87c0);
        EXPECT_EQ(events(), c.events);
        EXPECT_EQ(state(), c.state_after);
        EXPECT_EQ(mem.get32(fd::kFightFlags), 0x300u);
    }
    struct Show {
        u8 state;
        u32 element;
    };
    for (Show s : {Show{16, 19}, Show{17, 16}, Show{32, 20}, Show{33, 17}, Show{48, 18}, Show{64, 15}}) {
        SCOPED_TRACE(s.state);
        state(s.state);
        frame(fn_8c0a87c0);
        EXPECT_EQ(events(), (std::vector<std::string>{"start " + std::to_string(s.element)}));
        EXPECT_EQ(state(), 80);
        EXPECT_EQ(awaited(), s.element);
    }
    mem.put32(fd::kFightFlags, 0);
    state(80, 18);
    frame(fn_8c0a87c0);
    EXPECT_EQ(events(), (std::vector<std::string>{"done 18"}));
    EXPECT_EQ(state(), 80);
    stubs.stub(kDone, returns(1));
    frame(fn_8c0a87c0);
    EXPECT_EQ(state(), 96);
    EXPECT_EQ(mem.get32(fd::kFightFlags), 0u);
    frame(fn_8c0a87c0);
    EXPECT_EQ(events(), (std::vector<std::string>{"delete"}));
    EXPECT_EQ(mem.get32(fd::kFightFlags), 0x20u);
    state(97);
    frame(fn_8c0a87c0);
    EXPECT_TRUE(events().empty());
}

TEST_F(RoundEnd, DrawAfterAFinishShowsTenThenFifteen) {
    mem.put8(fd::kRoundResult, 2);
    mem.put32(fd::kFightFlags, 0x20100);
    stubs.stub(kDone, returns(1));
    std::vector<std::string> all;
    state(0);
    for (int n = 0; n < 4; ++n) {
        frame(fn_8c0a84d8);
        for (const std::string& e : events()) all.push_back(e);
    }
    // The result announcement runs on the new task's work record.
    mem.put32(kTask + task::kData, kNewWork);
    for (int n = 0; n < 4; ++n) {
        frame(fn_8c0a87c0);
        for (const std::string& e : events()) all.push_back(e);
    }
    EXPECT_EQ(all, (std::vector<std::string>{"stream stop", "start 53", "start 10", "done 10", "create result",
                                             "delete", "start 15", "done 15", "delete"}));
    EXPECT_EQ(mem.get32(fd::kFightFlags), 0x20330u);
}

}  // namespace
}  // namespace orvex::gen::test
