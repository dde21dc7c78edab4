// Selection routine: the set-up with its pick redraw, the task creation, both countdowns, the
// closing element and the release of the loaded resources.
#include <gtest/gtest.h>

#include "gen/fpu.h"
#include "gen/records/task.h"
#include "gen/tavun_part_05/selection_routine.h"
#include "tests/gen/char_select/select_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kTask = 0x8c300000;
constexpr u32 kFlagsClear = 0x8c095750, kFlagsSet = 0x8c095800;
constexpr u32 kSetTextureSet = 0x8c01306a, kPaletteFormat = 0x8c012530, kPaletteEntry = 0x8c0124c2;
constexpr u32 kUploadList = 0x8c0cfe40, kTriangle = 0x8c010978;
constexpr u32 kElementsReset = 0x8c060ff2, kStart = 0x8c06154c, kStop = 0x8c061622;
constexpr u32 kDone = 0x8c06175a, kRunning = 0x8c0617a4, kDrawFloat = 0x8c0610ec;
constexpr u32 kEvent = 0x8c0a2060, kFade = 0x8c0a1d8e, kCreate = 0x8c079918;
constexpr u32 kMove = 0x8c0679f0, kHiddenOpen = 0x8c0676c0;
constexpr u32 kRelease = 0x8c0beb70, kReleaseTextures = 0x8c012928, kReleaseGroups = 0x8c060e54;
constexpr u32 kReleaseHeld = 0x8c0bec9c;
constexpr u32 kWorkBase = 0x8c310000;

class SelectionRoutine : public SelectTest {
protected:
    void SetUp() override {
        SelectTest::SetUp();
        for (u32 t : {kFlagsClear, kFlagsSet, kSetTextureSet, kPaletteFormat, kPaletteEntry, kUploadList,
                      kTriangle, kElementsReset, kStart, kStop, kEvent, kFade, kRelease, kReleaseTextures,
                      kReleaseGroups, kReleaseHeld})
            stubs.stub(t);
        stubs.stub(kMove, returns(33));
        stubs.stub(kDone, returns(0));
        stubs.stub(kRunning, returns(0));
        stubs.stub(kHiddenOpen, returns(0));
        // Task n gets record kTask + 0x40 (n + 1) with its work at kWorkBase + 0x40 n.
        StubResult create;
        create.action = [n = 0u](sh4::Ctx& c, Memory& m) mutable {
            const u32 record = kTask + 0x40 * (n + 1);
            m.write32(record + task::kData, kWorkBase + 0x40 * n);
            c.r[0] = record;
            ++n;
        };
        stubs.stub(kCreate, create);
        StubResult depth;  // fr0 = the draw record's number / 4
        depth.action = [](sh4::Ctx& c, Memory&) { c.fr[0] = float(c.r[4]) / 4.0f; };
        stubs.stub(kDrawFloat, depth);
        mem.put_float(sel::kPresetRowScale, 11.0f / 32768.0f);
        for (u32 i = 0; i < 33; ++i) mem.put8(sel::kTeamPresets + i, u8(100 + i));
    }
    void step(u32 phase) {
        mem.put32(sel::kSelPhase, phase);
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kTask;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c066f5e));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        EXPECT_EQ(ctx.pr, before.pr);
    }
    u32 phase() { return mem.get32(sel::kSelPhase); }
    std::vector<u32> called() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
    static std::vector<u32> args(const StubCall& c, u32 n) { return std::vector<u32>(c.r, c.r + n); }
    void slot(u32 p, u32 j, u8 mode, u8 id) {
        mem.put8(player::team_slot(p, j) + player::kSlotPickMode, mode);
        mem.put8(player::team_slot(p, j) + player::kSlotCharId, id);
    }
    u8 held(u32 p, u32 j) { return mem.get8(player::team_slot(p, j) + player::kSlotCharId); }
};

TEST_F(SelectionRoutine, SetUpPreparesTheScreenAndRedrawsThePicks) {
    mem.put32(sel::kSelDataBlock, 0x8c600000);
    rand_results({16384, 3000, 0, 32767});  // rows 5, 1, 0, 10
    mem.put8(player::record(0) + player::kFlags50, player::kKeepPicks);
    slot(0, 0, 2, 7);
    slot(1, 0, 2, 7);
    slot(1, 1, 2, 0xff);
    slot(1, 2, 1, 5);
    slot(2, 0, 0, 9);
    slot(2, 1, 3, 9);
    slot(3, 2, 2, 1);
    step(0);
    EXPECT_EQ(phase(), 1u);
    const std::vector<u32> setup = {kFlagsClear, kSetTextureSet, kPaletteFormat, kUploadList, kUploadList,
                                    kPaletteEntry, kPaletteEntry, kTriangle, kElementsReset, kStart,
                                    kStart, kStart, kStart, kEvent, kEvent};
    std::vector<u32> calls = called();
    ASSERT_GE(calls.size(), setup.size());
    EXPECT_EQ(std::vector<u32>(calls.begin(), calls.begin() + long(setup.size())), setup);
    const std::vector<StubCall>& c = stubs.calls;
    EXPECT_EQ(c[1].r[0], sel::kSelTextureSet);
    EXPECT_EQ(c[2].r[0], 0u);
    EXPECT_EQ(args(c[3], 3), (std::vector<u32>{256, 256, 0x8c600000}));
    EXPECT_EQ(args(c[4], 3), (std::vector<u32>{512, 256, 0x8c600000 + 2560}));
    EXPECT_EQ(args(c[5], 2), (std::vector<u32>{7, 16}));
    EXPECT_EQ(args(c[6], 2), (std::vector<u32>{12, 32}));
    EXPECT_EQ(args(c[7], 3), (std::vector<u32>{0xffffff, 0xffffff, 0xffffff}));
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(args(c[9 + i], 3), (std::vector<u32>{(u32[]){1, 0, 3, 2}[i], 1, 0}));
    EXPECT_EQ(args(c[13], 2), (std::vector<u32>{0x40a, 0}));
    EXPECT_EQ(args(c[14], 2), (std::vector<u32>{0x164, 0}));
    for (u32 p = 0; p < 4; ++p)
        for (u32 j = 0; j < 3; ++j) EXPECT_EQ(mem.get16(sel::kPicks + 6 * p + 2 * j), 255);
    // rand once per player, player 0 (picks kept) included; one random move for player 1.
    EXPECT_EQ(stubs.calls_to(kRand).size(), 4u);
    ASSERT_EQ(stubs.calls_to(kMove).size(), 1u);
    EXPECT_EQ(args(stubs.calls_to(kMove)[0], 3), (std::vector<u32>{1, 5, 4}));
    EXPECT_EQ(held(0, 0), 7);              // kept
    EXPECT_EQ(held(1, 0), 100 + 1 * 3 + 0);  // preset row 1
    EXPECT_EQ(held(1, 1), 0xff);           // no character: untouched
    EXPECT_EQ(held(1, 2), 33);             // the random move's answer
    EXPECT_EQ(held(2, 0), 9);
    EXPECT_EQ(held(2, 1), 9);
    EXPECT_EQ(held(3, 2), 100 + 10 * 3 + 2);  // row 10
}

TEST_F(SelectionRoutine, TasksAreCreatedOnceElementZeroIsDone) {
    step(1);
    EXPECT_EQ(phase(), 1u);
    EXPECT_EQ(called(), std::vector<u32>{kDone});
    EXPECT_EQ(args(stubs.calls[0], 2), (std::vector<u32>{0, 0}));

    stubs.stub(kDone, returns(1));
    step(1);
    EXPECT_EQ(phase(), 17u);
    const std::vector<StubCall> creates = stubs.calls_to(kCreate);
    ASSERT_EQ(creates.size(), 8u);
    struct Task {
        u32 handler, name, size, player, record;
    };
    const Task tasks[8] = {{0x8c067c98, 0x8c110558, 28, 0, 94},  {0x8c067c98, 0x8c110560, 28, 1, 104},
                           {0x8c069364, 0x8c110568, 12, 0, 108}, {0x8c069364, 0x8c110568, 12, 1, 111},
                           {0x8c068e1c, 0x8c110570, 12, 0, 114}, {0x8c068e1c, 0x8c11057c, 12, 1, 115},
                           {0x8c068b40, 0x8c110588, 16, 0, 3},   {0x8c068b40, 0x8c110590, 16, 1, 5}};
    const std::vector<StubCall> floats = stubs.calls_to(kDrawFloat);
    ASSERT_EQ(floats.size(), 8u);
    for (u32 k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(args(creates[k], 4), (std::vector<u32>{tasks[k].handler, tasks[k].name, 12, tasks[k].size}));
        EXPECT_EQ(creates[k].stack[0], 0u);
        EXPECT_EQ(args(floats[k], 2), (std::vector<u32>{tasks[k].record, 0}));
        const u32 w = kWorkBase + 0x40 * k;
        EXPECT_EQ(mem.get32(w), tasks[k].player);
        const float depth = float(tasks[k].record) / 4.0f;
        if (k < 2) {
            EXPECT_EQ(mem.get16(w + 4), k == 0 ? 0 : 5);
            EXPECT_EQ(mem.get8(w + 13), k == 0 ? 0 : 5);
            EXPECT_EQ(mem.get_float(w + 24), depth);
        } else if (k < 6) {
            EXPECT_EQ(mem.get_float(w + 8), depth);
        } else {
            EXPECT_EQ(mem.get_float(w + 12), depth);
        }
    }
    // The work stores, in order, for the first player task.
    std::vector<std::pair<u32, u32>> first;
    for (const StoreRecord& s : mem.stores)
        if (s.address >= kWorkBase && s.address < kWorkBase + 0x40) first.push_back({s.address - kWorkBase, s.size});
    EXPECT_EQ(first, (std::vector<std::pair<u32, u32>>{{0, 4}, {4, 2}, {6, 2}, {8, 2}, {10, 2}, {12, 1}, {13, 1},
                                                       {19, 1}, {24, 4}}));
}

TEST_F(SelectionRoutine, SelectionCountdown) {
    struct Case {
        const char* name;
        s16 timer, frames;
        u8 done;
        s16 timer_after, frames_after;
        u32 flag_calls, expired, phase;
    };
    const Case cases[] = {
        {"a frame passes", 20, 50, 0, 20, 49, 0, 0x55, 17},
        {"a second passes", 20, 0, 0, 19, 90, 0, 0x55, 17},
        {"the last frame", 0, 1, 0, 0, 0, 1, 0x55, 17},
        {"time runs out", 0, 0, 0, 0, 90, 1, 1, 17},  // -1, reloaded, then expired and 0
        {"one player done", 5, 5, 1, 5, 4, 0, 0x55, 17},
        {"other player done, time out", 0, 0, 2, 0, 90, 1, 1, 17},
        {"both done", 5, 5, 3, 5, 4, 1, 0, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put16(sel::kSelTimer, u16(c.timer));
        mem.put16(sel::kSelTimerFrames, u16(c.frames));
        mem.put8(sel::kDoneBits, c.done);
        mem.put16(sel::kTimeOver, 0x55);
        mem.put16(sel::kOrderWaitSeconds, 9);
        step(17);
        EXPECT_EQ(s16(mem.get16(sel::kSelTimer)), c.timer_after);
        EXPECT_EQ(s16(mem.get16(sel::kSelTimerFrames)), c.frames_after);
        EXPECT_EQ(stubs.calls_to(kFlagsSet).size(), c.flag_calls);
        EXPECT_EQ(mem.get16(sel::kTimeOver), c.expired);
        EXPECT_EQ(phase(), c.phase);
        if (c.phase == 18) {
            EXPECT_EQ(mem.get16(sel::kOrderWaitSeconds), 0);
            EXPECT_EQ(mem.get16(sel::kOrderWaitFrames), 60);
        }
    }
}

TEST_F(SelectionRoutine, HiddenCharacterElementFollowsTheUnlocks) {
    struct Case {
        u32 open, running;
        std::vector<u32> calls;
    };
    const Case cases[] = {
        {1, 0, {kHiddenOpen, kRunning, kStart}},
        {1, 1, {kHiddenOpen, kRunning}},
        {0, 1, {kHiddenOpen, kRunning, kStop}},
        {0, 0, {kHiddenOpen, kRunning}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.open << c.running);
        stubs.stub(kHiddenOpen, returns(c.open));
        stubs.stub(kRunning, returns(c.running));
        mem.put16(sel::kSelTimer, 10);
        mem.put16(sel::kSelTimerFrames, 10);
        step(17);
        EXPECT_EQ(called(), c.calls);
        EXPECT_EQ(args(stubs.calls[1], 2), (std::vector<u32>{4, 0}));
        if (c.calls.size() == 3)
            EXPECT_EQ(args(stubs.calls[2], c.calls[2] == kStart ? 3 : 2),
                      c.calls[2] == kStart ? (std::vector<u32>{4, 1, 0}) : (std::vector<u32>{4, 0}));
    }
}

TEST_F(SelectionRoutine, ClosingCountdownEndsOnItsSixtyFirstFrame) {
    mem.put16(sel::kOrderWaitSeconds, 0);
    mem.put16(sel::kOrderWaitFrames, 60);
    mem.put16(sel::kTimeOver, 0);
    u32 frames = 0;
    do {
        step(18);
        ++frames;
    } while (phase() == 18 && frames < 100);
    EXPECT_EQ(frames, 61u);
    EXPECT_EQ(phase(), 19u);
    EXPECT_EQ(mem.get16(sel::kOrderWaitSeconds), 0);
    EXPECT_TRUE(stubs.calls.empty());
    // Another routine's expiry ends it at once.
    mem.put16(sel::kOrderWaitFrames, 30);
    mem.put16(sel::kTimeOver, 1);
    step(18);
    EXPECT_EQ(phase(), 19u);
    EXPECT_EQ(mem.get16(sel::kOrderWaitFrames), 29);
}

TEST_F(SelectionRoutine, ClosingElementThenDone) {
    step(19);
    EXPECT_EQ(called(), (std::vector<u32>{kFade, kStart}));
    EXPECT_EQ(args(stubs.calls[1], 3), (std::vector<u32>{5, 1, 0}));
    EXPECT_EQ(phase(), 20u);
    step(20);
    EXPECT_EQ(phase(), 20u);
    EXPECT_EQ(args(stubs.calls[0], 2), (std::vector<u32>{5, 0}));
    stubs.stub(kDone, returns(1));
    step(20);
    EXPECT_EQ(phase(), 48u);
    for (int frame = 0; frame < 2; ++frame) {
        mem.put32(sel::kSelDone, 0);
        step(48);
        EXPECT_EQ(phase(), 48u);
        EXPECT_EQ(mem.get32(sel::kSelDone), 1u);
        EXPECT_EQ(called(), std::vector<u32>{kTriangle});
        EXPECT_EQ(args(stubs.calls[0], 3), (std::vector<u32>{0, 0, 0}));
    }
}

TEST_F(SelectionRoutine, OtherPhasesDoNothing) {
    for (u32 p : {2u, 32u, 33u, 35u, 49u}) {
        SCOPED_TRACE(p);
        step(p);
        EXPECT_EQ(phase(), p);
        EXPECT_TRUE(stubs.calls.empty());
        for (const StoreRecord& s : mem.stores) EXPECT_GE(s.address, kStackTop - 64);
    }
}

TEST_F(SelectionRoutine, ReleaseFreesEveryHeldResource) {
    mem.clear_logs();
    fill_registers();
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c067658));
    for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
    std::vector<u32> expected(47, kRelease);
    expected.insert(expected.end(), {kReleaseTextures, kRelease, kReleaseGroups, kReleaseHeld});
    EXPECT_EQ(called(), expected);
    for (u32 k = 0; k < 47; ++k) EXPECT_EQ(stubs.calls[k].r[0], sel::kSelImages + 4 * k);
    EXPECT_EQ(stubs.calls[47].r[0], sel::kSelTextureSet);
    EXPECT_EQ(stubs.calls[48].r[0], sel::kSelDataBlock);
}

}  // namespace
}  // namespace orvex::gen::test
