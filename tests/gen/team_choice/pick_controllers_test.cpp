// Member pick controller: the pick's start, the side panel mode and slot panel labels while the
// player picks, the removal of the slot panels and the picked member's elements, and the wait
// for the closing element.
#include <gtest/gtest.h>

#include "gen/tavun_part_05/pick_controllers.h"
#include "tests/gen/team_choice/team_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kStart = 0x8c06154c;
constexpr u32 kFinished = 0x8c06175a;
constexpr u32 kDelete = 0x8c079a54;
constexpr u32 kCopyLong = 0x8c0fc598;

constexpr u32 kOwnTask = 0x8c18fc78, kOwn = 0x8c200000;
constexpr u32 kPickTask = 0x8c18fcac, kPick = 0x8c200100;
constexpr u32 kSeqTask = 0x8c18fce0, kSeq = 0x8c200200;
constexpr u32 kSideTask = 0x8c18fd14, kSide = 0x8c200300;
constexpr u32 kSlotTask = 0x8c18fd48, kSlot = 0x8c200400;  // + 0x34 / + 0x100 per slot

class PickControllers : public TeamTest {
protected:
    void SetUp() override {
        TeamTest::SetUp();
        stubs.allow(kMovmemBytes);
        stubs.allow(kCopyLong);
        stubs.stub(kStart, returns(0));
        stubs.stub(kDelete);
        task_with_work(kOwnTask, kOwn);
        task_with_work(kPickTask, kPick);
        task_with_work(kSeqTask, kSeq);
        task_with_work(kSideTask, kSide);
        for (u32 k = 0; k < 3; ++k) task_with_work(kSlotTask + 0x34 * k, kSlot + 0x100 * k);
        // Player 1's tables.
        mem.put32(sel::kMemberPickTasks + 4, kPickTask);
        mem.put32(sel::kSeqTasks + 4, kSeqTask);
        mem.put32(sel::kSidePanelTasks + 4, kSideTask);
        for (u32 k = 0; k < 3; ++k) mem.put32(sel::kSlotPanelTasks + 12 + 4 * k, kSlotTask + 0x34 * k);
        for (u32 i = 0; i < 9; ++i) mem.put8(0x8c11071c + i, u8(0x60 + i));  // modes
        for (u32 i = 0; i < 18; ++i) {
            mem.put32(0x8c110728 + 4 * i, 0xabcd0100 + i);  // closing elements
            mem.put32(0x8c110770 + 4 * i, 0xabcd0280 + i);  // marker elements
        }
        mem.put8(kOwn, 1);
    }
    void start(u8 phase, u8 human, u8 size, u8 index, u8 state, u8 cursor_off) {
        mem.put8(kOwn + 1, phase);
        mem.put8(player::record(1) + player::kHuman, human);
        mem.put8(player::record(1) + player::kSize, size);
        mem.put8(kPick + 1, index);
        mem.put8(kPick + 2, state);
        mem.put8(sel::kCursorOff + 1, cursor_off);
        mem.put8(kSide + 1, 0x33);
        for (u32 k = 0; k < 3; ++k)
            for (u32 o = 8; o <= 32; o += 4) mem.put32(kSlot + 0x100 * k + o, 0x77);
        fill_registers();
        ctx.r[4] = kOwnTask;
        mem.clear_logs();
        stubs.calls.clear();
    }
    u8 phase() const { return mem.get8(kOwn + 1); }
    u32 label(u32 k) const { return mem.get32(kSlot + 0x100 * k + 8); }
};

TEST_F(PickControllers, PhaseZeroStartsThePick) {
    mem.put8(kSeq + 1, 0x41);
    start(0, 1, 3, 0, 0xff, 0);
    ASSERT_TRUE(run(fn_8c06acf4));
    EXPECT_EQ(mem.get8(kPick + 2), 0);
    EXPECT_EQ(mem.get8(kSeq + 1), 0);
    EXPECT_EQ(phase(), 1);
    expect_calls({});
    // r8 above pr, the frame below, and the tables copied into it.
    EXPECT_EQ(mem.get32(kStackTop - 4), 0x5a000888u);
    EXPECT_EQ(mem.get32(kStackTop - 8), kCallerPr);
    const u32 frame = kStackTop - 8 - 200;
    EXPECT_EQ(mem.get32(frame + 196), kOwnTask);
    EXPECT_EQ(mem.get32(frame + 168), kOwn);
    EXPECT_EQ(mem.get8(frame + 144 + 8), 0x68);
    EXPECT_EQ(mem.get32(frame + 72 + 68), 0xabcd0111u);
    EXPECT_EQ(mem.get32(frame + 0), 0xabcd0280u);
    EXPECT_EQ(ctx.r[8], 0x5a000888u);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(PickControllers, PhaseOneShowsTheCursor) {
    struct Case {
        const char* name;
        u8 human, size, index, state, cursor_off;
        u8 mode;
        std::vector<u32> labels;
        u8 phase_after;
    };
    const Case cases[] = {
        {"human, middle slot", 1, 3, 1, 0, 0, 0x67, {2, 6, 2}, 1},
        {"human, team of one", 1, 1, 0, 0, 0, 0x60, {6}, 1},
        {"computer never blinks", 2, 2, 1, 0, 0, 0x64, {2, 2}, 1},
        {"cursor off hides the side panel", 1, 2, 0, 0, 1, 0xff, {6, 2}, 1},
        {"the pick is made", 1, 3, 2, 1, 0, 0x68, {2, 2, 6}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(kOwn + 4, 0x1234);
        start(1, c.human, c.size, c.index, c.state, c.cursor_off);
        ASSERT_TRUE(run(fn_8c06acf4));
        EXPECT_EQ(mem.get8(kSide + 1), c.mode);
        for (u32 k = 0; k < 3; ++k) EXPECT_EQ(label(k), k < c.labels.size() ? c.labels[k] : 0x77u);
        EXPECT_EQ(phase(), c.phase_after);
        EXPECT_EQ(mem.get32(kOwn + 4), c.phase_after == 2 ? 0u : 0x1234u);
        expect_calls({});
    }
}

TEST_F(PickControllers, PhaseTwoRemovesThePanelsAndStartsTheElements) {
    struct Case {
        const char* name;
        u8 size, index, cursor_off;
        std::vector<u32> elements;
    };
    const Case cases[] = {
        {"two members, second picked", 2, 1, 0, {0x8d, 0x0d}},  // entry [1][1][1]
        {"cursor off: closing element only", 3, 2, 1, {0x11}},  // entry [1][2][2]
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(2, 1, c.size, c.index, 1, c.cursor_off);
        ASSERT_TRUE(run(fn_8c06acf4));
        EXPECT_EQ(mem.get8(kSeq + 1), 0x40);
        EXPECT_EQ(mem.get8(kSide + 1), 0xff);
        std::vector<Call> calls;
        for (u32 k = 0; k < c.size; ++k) calls.push_back({kDelete, kSlotTask + 0x34 * k});
        for (u32 e : c.elements) calls.push_back({kStart, e, 1u, 0u});
        expect_calls(calls);
        // Each panel's four selectors are cleared in order before its task is deleted.
        std::vector<StoreRecord> panel_stores;
        for (const StoreRecord& s : mem.stores)
            if (s.address >= kSlot && s.address < kSlot + 0x300) panel_stores.push_back(s);
        ASSERT_EQ(panel_stores.size(), 4u * c.size);
        for (u32 k = 0; k < c.size; ++k) {
            const u32 base = kSlot + 0x100 * k;
            const u32 order[4] = {8, 32, 20, 16};
            for (u32 n = 0; n < 4; ++n) {
                EXPECT_EQ(panel_stores[4 * k + n].address, base + order[n]);
                EXPECT_EQ(panel_stores[4 * k + n].value, 0xffffffffu);
            }
        }
        EXPECT_EQ(mem.get8(kOwn + 8), c.elements.back());
        EXPECT_EQ(phase(), 3);
    }
}

TEST_F(PickControllers, PhaseThreeWaitsForTheClosingElement) {
    for (u32 finished : {0u, 1u}) {
        SCOPED_TRACE(finished);
        stubs.stub(kFinished, returns(finished));
        mem.put8(kOwn + 8, 0x9c);
        start(3, 1, 3, 0, 1, 0);
        ASSERT_TRUE(run(fn_8c06acf4));
        expect_calls({{kFinished, 0x9cu, 0u}});
        EXPECT_EQ(phase(), finished ? 0x30 : 3);
    }
    start(0x30, 1, 3, 0, 1, 0);
    ASSERT_TRUE(run(fn_8c06acf4));
    expect_calls({});
    EXPECT_EQ(phase(), 0x30);
}

}  // namespace
}  // namespace orvex::gen::test
