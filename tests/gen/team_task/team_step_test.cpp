// The team task's handlers: the team step's order of work (requests gathered, pending states
// moved below the team size, masks, the two switch checks, states applied, progress), its two
// inner rows entered on the step's frame, a member switch carried through a whole step, and
// the short handler's once-only progress count. The loop body's row starts at the loop's poll
// pc, so a thread switch there resumes the step as a fresh call of that row, which ends in a
// non-local return to the step's caller: the runs follow it as the runtime does.
#include <gtest/gtest.h>

#include "gen/records/side_team.h"
#include "gen/records/libc.h"
#include "gen/tavun_part_06/team_task.h"
#include "tests/gen/team_task/team_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kMaskStep = 0x8c09eb60, kCallIn = 0x8c074ae8, kSwitch = 0x8c075006;
constexpr u32 kProgress = 0x8c074824;
constexpr u32 kStateRoutine = 0x8c500000;  // slot_state_routines[b] = kStateRoutine + 0x10 b
constexpr u32 kStateEntry = 0x8c510000;    // slot_state_entries[b] = kStateEntry + 0x10 b
constexpr u32 kStates = 13;

class TeamStep : public TeamTest {
protected:
    void SetUp() override {
        TeamTest::SetUp();
        for (u32 a : {0x8c0aa934u, 0x8c0aaa50u, 0x8c079b32u, 0x8c0aab68u}) stubs.allow(a);
        for (u32 b = 0; b < kStates; ++b) {
            mem.put32(side_team::kSlotStateRoutines + 4 * b, kStateRoutine + 0x10 * b);
            mem.put32(side_team::kSlotStateEntries + 4 * b, kStateEntry + 0x10 * b);
            stubs.stub(kStateEntry + 0x10 * b);
        }
        no_signals();
    }
    void reset() {
        reset_team();
        no_signals();
    }
    // No member asks for a team state.
    void no_signals() {
        for (u32 slot = 0; slot < 3; ++slot) {
            mem.put8(actor_of(slot) + actor::kSignalF6, team_state::kNoState);
            mem.put8(actor_of(slot) + 0x800 + actor::kSignalF6, team_state::kNoState);
        }
    }
    // The switch checks and the progress check as stubs, to see the step's own order.
    void stub_checks() {
        stubs.stub(kMaskStep);
        stubs.stub(kCallIn);
        stubs.stub(kSwitch);
        stubs.stub(kProgress, returns(0xabcd1234));
    }
    u8 state(u32 slot) const { return mem.get8(kRecord + team_state::kState + slot); }
    // Entry routines the applied state changes called: (state, r4).
    std::vector<std::pair<u32, u32>> entries_called() const {
        std::vector<std::pair<u32, u32>> out;
        for (const StubCall& c : stubs.calls)
            if (c.target >= kStateEntry && c.target < kStateEntry + 0x10 * kStates)
                out.emplace_back((c.target - kStateEntry) / 0x10, c.r[0]);
        return out;
    }
};

TEST_F(TeamStep, WorksInItsOrder) {
    stub_checks();
    mem.put8(kPlayer + player::kTeamRequest10, 3);
    ctx.r[4] = kTask;
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run_guest(fn_8c074768));
    struct Expected {
        u32 target, pr, r4;
    };
    const Expected expected[] = {
        {kMaskStep, 0x8c0747e2, kRecord + team_state::kTeamFlags},
        {kCallIn, 0x8c0747ec, kTask},
        {kSwitch, 0x8c0747f6, kTask},
        {kProgress, 0x8c07480a, kTask},
    };
    ASSERT_EQ(stubs.calls.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(stubs.calls[i].target, expected[i].target);
        EXPECT_EQ(stubs.calls[i].pr, expected[i].pr);
        EXPECT_EQ(stubs.calls[i].r[0], expected[i].r4);
    }
    EXPECT_EQ(mem.get8(kPlayer + player::kTeamRequest10), 0);
    // A fresh record changes no state: every requested byte stays 255.
    for (u32 slot = 0; slot < 3; ++slot) EXPECT_EQ(requested(slot), team_state::kNoState);
    // The frame: pr, then +12 the task, +8 the index, +4 the record, +2 the progress result.
    const u32 frame = kStackTop - 20;
    EXPECT_EQ(mem.get32(frame + 16), kCallerPr);
    EXPECT_EQ(mem.get32(frame + 12), kTask);
    EXPECT_EQ(mem.get32(frame + 8), 3u);
    EXPECT_EQ(mem.get32(frame + 4), kRecord);
    EXPECT_EQ(mem.get16(frame + 2), 0x1234u);
    EXPECT_EQ(ctx.r[15], before.r[15]);
    EXPECT_EQ(ctx.pr, before.pr);
}

TEST_F(TeamStep, MovesPendingStatesBelowTheTeamSize) {
    struct Case {
        const char* name;
        u8 size;
        std::array<u8, 3> pending;
        std::array<u8, 3> states;  // afterwards
        std::vector<std::pair<u32, u32>> entries;
    };
    const Case cases[] = {
        {"three members", 3, {3, 255, 8}, {3, 5, 8}, {{3, actor_of(0)}, {8, actor_of(2)}}},
        {"a team of two leaves slot 2 alone", 2, {255, 4, 9}, {1, 4, 5}, {{4, actor_of(1)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        stub_checks();
        mem.put8(kPlayer + player::kSize, c.size);
        const u8 start[3] = {1, 5, 5};
        for (u32 slot = 0; slot < 3; ++slot) {
            mem.put8(kRecord + team_state::kState + slot, start[slot]);
            mem.put8(kRecord + team_state::kPendingState + slot, c.pending[slot]);
        }
        ctx.r[4] = kTask;
        ASSERT_TRUE(run_guest(fn_8c074768));
        for (u32 slot = 0; slot < 3; ++slot) {
            SCOPED_TRACE(slot);
            EXPECT_EQ(state(slot), c.states[slot]);
            const bool moved = slot < c.size;
            EXPECT_EQ(mem.get8(kRecord + team_state::kPendingState + slot),
                      moved ? team_state::kNoState : c.pending[slot]);
            EXPECT_EQ(requested(slot), team_state::kNoState);
            const bool changed = moved && c.pending[slot] != team_state::kNoState;
            EXPECT_EQ(mem.get8(kRecord + team_state::kChangeCount + slot), changed ? 1 : 0);
            if (changed) {
                EXPECT_EQ(mem.get32(control_task(slot) + 8), kStateRoutine + 0x10 * c.pending[slot]);
            }
        }
        EXPECT_EQ(entries_called(), c.entries);
    }
}

TEST_F(TeamStep, AppliesAFighterRequestInTheNextStep) {
    stub_checks();
    mem.put8(kRecord + team_state::kState + 1, 5);
    mem.put8(actor_of(1) + actor::kSignalF6, 4);
    ctx.r[4] = kTask;
    ASSERT_TRUE(run_guest(fn_8c074768));
    EXPECT_EQ(state(1), 4);
    EXPECT_EQ(mem.get8(kRecord + team_state::kPreviousState + 1), 5);
    EXPECT_EQ(mem.get8(actor_of(1) + actor::kSignalF6), team_state::kNoState);
    EXPECT_EQ(entries_called(), (std::vector<std::pair<u32, u32>>{{4, actor_of(1)}}));
}

// The inner rows continue the step on the frame its entry built: r15 at the frame, pr saved
// above it. Their stores carry the address of the row their block lies in.
TEST_F(TeamStep, InnerRowsRunOnTheStepsFrame) {
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        u32 index;
        std::array<u8, 3> requested;
    };
    const Case cases[] = {
        {"the loop body moves slot 1 and loops on", fn_8c0747a0, 1, {9, 7, 6}},
        {"the loop head at the team size moves nothing", fn_8c0747cc, 3, {9, 9, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        stub_checks();
        stubs.stub(0x8c0aaa50);
        for (u32 slot = 0; slot < 3; ++slot) {
            mem.put8(kRecord + team_state::kRequestedState + slot, 9);
            mem.put8(kRecord + team_state::kPendingState + slot, u8(8 - slot));
        }
        const u32 frame = kStackTop - 20;
        mem.put32(frame + 16, kCallerPr);
        mem.put32(frame + 12, kTask);
        mem.put32(frame + 8, c.index);
        mem.put32(frame + 4, kRecord);
        ctx.r[15] = frame;
        ASSERT_TRUE(run_guest(c.fn));
        EXPECT_EQ(ctx.r[15], kStackTop);
        for (u32 slot = 0; slot < 3; ++slot) EXPECT_EQ(requested(slot), c.requested[slot]);
        EXPECT_EQ(stubs.calls.size(), 5u);
        EXPECT_EQ(mem.get16(frame + 2), 0x1234u);
        for (const StoreRecord& s : mem.stores) {
            const bool loop = s.address >= kRecord + team_state::kRequestedState &&
                              s.address < kRecord + team_state::kRecordSize;
            if (loop || s.address == frame + 8) {
                EXPECT_EQ(s.pc, 0x8c0747a0u);
            } else if (s.address == frame + 2) {
                EXPECT_EQ(s.pc, 0x8c0747ccu);
            }
        }
    }
}

// A member switch asked for during a frame is carried out by the next team step: the switch
// check writes both requested states and the same step applies them.
TEST_F(TeamStep, MemberSwitchEndToEnd) {
    for (u32 a : {kCallIn, kSwitch, 0x8c074b5cu, 0x8c075090u, 0x8c0751b8u, 0x8c075216u,
                  0x8c075262u, 0x8c0757d4u, 0x8c0a3bbeu, 0x8c0a3614u, 0x8c0fc658u, 0x8c0fc4f4u})
        stubs.allow(a);
    stubs.stub(kMaskStep);
    stubs.stub(kProgress, returns(0));
    for (u32 n = 0; n <= 64; n += 4) {
        mem.put32(libc::kMovmemWordTable + n, n == 0 ? 0x8c0fc550 : 0x8c0fc512 + 64 - n);
        mem.put32(libc::kMovmemLongTable + n, 0x8c0fc5ee - n);
    }
    mem.put32(0x8c110d50, 11);  // enter-state of kind 0
    mem.put32(0x8c110d60, 12);  // leave-state of kind 0
    mem.put32(point_actor() + actor::kActionFlags498, 0x00008000);  // position 1 comes in
    ctx.r[4] = kTask;
    ASSERT_TRUE(run_guest(fn_8c074768));
    const u32 current = kOrder[0], incoming = kOrder[1];
    EXPECT_EQ(state(current), 12);
    EXPECT_EQ(state(incoming), 11);
    EXPECT_EQ(requested(current), team_state::kNoState);
    EXPECT_EQ(requested(incoming), team_state::kNoState);
    EXPECT_EQ(mem.get8(kPlayer + player::kPoint), incoming);
    EXPECT_EQ(order(), (std::array<u8, 3>{kOrder[1], kOrder[0], kOrder[2]}));
    EXPECT_EQ(mem.get8(kPlayer + player::kTeamRequest10), 1);
    // Applied in team-slot order: slot 0 (incoming) before slot 2.
    EXPECT_EQ(entries_called(),
              (std::vector<std::pair<u32, u32>>{{11, actor_of(incoming)}, {12, actor_of(current)}}));
    // The next frame's step clears the request kind and finds nothing to do.
    stubs.calls.clear();
    ctx.r[4] = kTask;
    ASSERT_TRUE(run_guest(fn_8c074768));
    EXPECT_EQ(mem.get8(kPlayer + player::kTeamRequest10), 0);
    EXPECT_TRUE(entries_called().empty());
}

TEST_F(TeamStep, ShortHandlerCountsTheSideOnce) {
    const u32 fighter = actor_of(kOrder[0]);
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        mem.put16(fighter + actor::kContactFlags3a4, 0x00ff);
        stubs.calls.clear();
        ctx.r[4] = kTask;
        ASSERT_TRUE(run(fn_8c074710));
        EXPECT_EQ(mem.get16(fighter + actor::kContactFlags3a4), 0x00dfu);
        EXPECT_EQ(mem.get8(side_team::kSideStepBytes + kSide), 0x81);
    }
}

}  // namespace
}  // namespace orvex::gen::test
