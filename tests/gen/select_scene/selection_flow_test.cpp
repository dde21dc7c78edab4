// Selection scene flow: each scene routine's calls, stores and successor, the gate's interlude
// branch, the per-frame slot hop, and the whole chain from the new-game set-up to the routine
// waiting for the selection.
#include <gtest/gtest.h>

#include <map>

#include "gen/records/game_state.h"
#include "gen/records/guest_main.h"
#include "gen/records/task.h"
#include "gen/tavun_part_05/selection_flow.h"
#include "tests/gen/char_select/select_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kScene = task::kSystemTask;
constexpr u32 kPlayerResets = 0x8c095854, kFlagsSet = 0x8c095800, kSceneSet = 0x8c0950cc;
constexpr u32 kDecorations = 0x8c085704, kDrawTeams = 0x8c0666f0, kUnlocks = 0x8c066646;
constexpr u32 kTriangle = 0x8c010978, kShortReset = 0x8c0db304, kLongReset = 0x8c0db380;
constexpr u32 kCreate = 0x8c079918, kArmTimers = 0x8c066624, kReleaseSelection = 0x8c067658;
constexpr u32 kAfterSelection = 0x8c0699bc, kInterlude = 0x8c081be8;

class SelectionFlow : public SelectTest {
protected:
    void SetUp() override {
        SelectTest::SetUp();
        for (u32 t : {kPlayerResets, kFlagsSet, kSceneSet, kDecorations, kDrawTeams, kUnlocks, kTriangle,
                      kShortReset, kLongReset, kCreate, kArmTimers, kReleaseSelection})
            stubs.stub(t);
        for (u32 t : {0x8c079b32u, 0x8c079b50u, 0x8c07a118u}) stubs.allow(t);  // the handler words
        mem.put32(kScene + task::kCallback, 0x8c0668e4);
        mem.put32(kScene + task::kSavedCallback, 0x8c012345);
    }
    void step(sh4::GuestFn fn, u32 task = kScene) {
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = task;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        EXPECT_EQ(ctx.pr, before.pr);
    }
    u32 handler() { return mem.get32(kScene + task::kCallback); }
    std::vector<u32> called() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
    std::vector<StoreRecord> stores_to(std::initializer_list<u32> addresses) const {
        std::vector<StoreRecord> out;
        for (const StoreRecord& s : mem.stores)
            if (std::find(addresses.begin(), addresses.end(), s.address) != addresses.end()) out.push_back(s);
        return out;
    }
    void slots(std::array<u8, 2> side, std::array<u8, 3> owner, u8 frame) {
        mem.put8(sel::kSelFrame, frame);
        for (u32 i = 0; i < 2; ++i) mem.put8(sel::kSideSlot + i, side[i]);
        for (u32 i = 0; i < 3; ++i) mem.put8(sel::kSlotOwner + i, owner[i]);
    }
    std::vector<u8> slot_bytes() const { return mem.get_bytes(sel::kSelFrame, 6); }
};

TEST_F(SelectionFlow, NewGameSetUp) {
    step(fn_8c0668e4);
    EXPECT_EQ(called(), (std::vector<u32>{kPlayerResets, kFlagsSet, kDecorations, kDrawTeams, kUnlocks,
                                          kTriangle, kSceneSet}));
    EXPECT_EQ(stubs.calls[3].r[0], 0u);
    EXPECT_EQ(stubs.calls[4].r[0], 1u);
    EXPECT_EQ((std::vector<u32>(stubs.calls[5].r, stubs.calls[5].r + 3)), (std::vector<u32>{0, 0, 0}));
    EXPECT_EQ(stubs.calls[6].r[0], 0x300u);
    const std::vector<StoreRecord> bytes = {{0x8c27cb71, 1, 0, 0x8c0668e4},
                                            {game_state::kPlayerCount, 1, 2, 0x8c0668e4},
                                            {0x8c2179a1, 1, 0, 0x8c0668e4},
                                            {game_state::kRank, 1, 0, 0x8c0668e4}};
    EXPECT_EQ(stores_to({0x8c27cb71, game_state::kPlayerCount, 0x8c2179a1, game_state::kRank}), bytes);
    EXPECT_EQ(handler(), 0x8c066974u);
}

TEST_F(SelectionFlow, StepsHandTheirTaskToTheHandlerStore) {
    // The host runs the set-up with r4 = 0: no record, so no handler changes.
    step(fn_8c0668e4, 0);
    EXPECT_EQ(handler(), 0x8c0668e4u);
    EXPECT_EQ(stubs.calls.size(), 7u);
    step(fn_8c0668b8);
    EXPECT_EQ(called(), std::vector<u32>{kPlayerResets});
    EXPECT_EQ(handler(), 0x8c0668e4u);
    step(fn_8c066974);
    EXPECT_EQ(called(), std::vector<u32>{kFlagsSet});
    EXPECT_EQ(handler(), 0x8c066992u);
}

TEST_F(SelectionFlow, GateBitSixRunsTheInterludeFirst) {
    for (u8 gate : {0x00, 0x40, 0xbf, 0xff}) {
        SCOPED_TRACE(int(gate));
        mem.put8(guest_main::kGate, gate);
        mem.put16(game_state::kSceneGate, 0x1200);
        step(fn_8c066992);
        EXPECT_EQ(called(), std::vector<u32>{kLongReset});
        EXPECT_EQ(mem.get16(game_state::kSceneGate), 0x12ff);  // the low byte only
        EXPECT_EQ(handler(), (gate & 0x40) ? kInterlude : 0x8c0669eeu);
    }
}

TEST_F(SelectionFlow, SelectionEntryStartsTheLoader) {
    mem.put32(sel::kSelPhase, 48);
    mem.put32(sel::kSelDone, 1);
    mem.put8(sel::kPickPhase, 7);
    mem.put16(sel::kTimeOver, 1);
    step(fn_8c0669ee);
    EXPECT_EQ(called(), (std::vector<u32>{kPlayerResets, kFlagsSet, kShortReset, kTriangle, kSceneSet, kCreate,
                                          kArmTimers}));
    EXPECT_EQ(stubs.calls[4].r[0], 0x301u);
    const StubCall create = stubs.calls[5];
    EXPECT_EQ((std::vector<u32>(create.r, create.r + 4)), (std::vector<u32>{0x8c066c00, 0x8c11053c, 9, 4}));
    EXPECT_EQ(create.stack[0], 0u);
    EXPECT_EQ(mem.get32(kScene + task::kSavedCallback), kAfterSelection);
    EXPECT_EQ(handler(), 0x8c066ab8u);
    // sel_phase and sel_done before the loader exists; the byte after the hand-over; the expiry
    // flag after the timers are armed.
    const std::vector<StoreRecord> order = stores_to({sel::kSelPhase, sel::kSelDone, kScene + task::kCallback,
                                                      sel::kPickPhase, sel::kTimeOver});
    ASSERT_EQ(order.size(), 5u);
    EXPECT_EQ(order[0].address, sel::kSelPhase);
    EXPECT_EQ(order[1].address, sel::kSelDone);
    EXPECT_EQ(order[2].address, kScene + task::kCallback);
    EXPECT_EQ(order[3].address, sel::kPickPhase);
    EXPECT_EQ(order[4].address, sel::kTimeOver);
    EXPECT_EQ(mem.get32(sel::kSelPhase), 0u);
    EXPECT_EQ(mem.get32(sel::kSelDone), 0u);
    EXPECT_EQ(mem.get8(sel::kPickPhase), 0);
    EXPECT_EQ(mem.get16(sel::kTimeOver), 0);
}

TEST_F(SelectionFlow, SidesHopIntoTheFreeSlotInTurn) {
    mem.put32(kScene + task::kCallback, 0x8c066ab8);
    slots({0, 1}, {0, 1, 0xff}, 0);
    // frame, side_slot[0], side_slot[1], slot_owner[0..2]
    const std::vector<std::vector<u8>> frames = {
        {1, 0x00, 0x82, 0, 0xff, 1},
        {2, 0x81, 0x02, 0xff, 0, 1},
        {3, 0x01, 0x80, 1, 0, 0xff},
        {4, 0x82, 0x00, 1, 0xff, 0},
    };
    for (const auto& expected : frames) {
        step(fn_8c066ab8);
        EXPECT_EQ(slot_bytes(), expected);
        EXPECT_TRUE(stubs.calls.empty());
        EXPECT_EQ(handler(), 0x8c066ab8u);
    }
    // No slot free: only the frame count and the cleared flags change.
    slots({0x80, 0x81}, {0, 1, 1}, 0xff);
    step(fn_8c066ab8);
    EXPECT_EQ(slot_bytes(), (std::vector<u8>{0, 0, 1, 0, 1, 1}));
}

TEST_F(SelectionFlow, DoneEndsTheSceneOnTheNextFrame) {
    slots({0, 1}, {0, 1, 0xff}, 0);
    mem.put32(sel::kSelDone, 1);
    step(fn_8c066ab8);
    EXPECT_EQ(called(), std::vector<u32>{kFlagsSet});
    EXPECT_EQ(handler(), 0x8c066bccu);
    EXPECT_EQ(slot_bytes()[0], 1);  // the hop still ran
    step(fn_8c066bcc);
    EXPECT_EQ(called(), (std::vector<u32>{kLongReset, kReleaseSelection}));
    EXPECT_EQ(mem.get8(game_state::kSceneGate), 0xff);
    EXPECT_EQ(handler(), 0x8c012345u);  // the saved handler
}

TEST_F(SelectionFlow, WholeSceneReturnsToTheRoutineWaitingForIt) {
    const std::map<u32, sh4::GuestFn> routines = {
        {0x8c0668e4, fn_8c0668e4}, {0x8c066974, fn_8c066974}, {0x8c066992, fn_8c066992},
        {0x8c0669ee, fn_8c0669ee}, {0x8c066ab8, fn_8c066ab8}, {0x8c066bcc, fn_8c066bcc},
    };
    slots({0, 1}, {0, 1, 0xff}, 0);
    std::vector<u32> ran;
    for (u32 frame = 0; frame < 12 && routines.count(handler()); ++frame) {
        if (frame == 7) mem.put32(sel::kSelDone, 1);  // set by the selection routine
        ran.push_back(handler());
        step(routines.at(handler()));
    }
    EXPECT_EQ(ran, (std::vector<u32>{0x8c0668e4, 0x8c066974, 0x8c066992, 0x8c0669ee, 0x8c066ab8, 0x8c066ab8,
                                     0x8c066ab8, 0x8c066ab8, 0x8c066bcc}));
    EXPECT_EQ(handler(), kAfterSelection);
}

}  // namespace
}  // namespace orvex::gen::test
