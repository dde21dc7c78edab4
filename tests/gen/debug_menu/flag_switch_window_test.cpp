// Window A of the debug menu: its check boxes at construction, their deletion, the switch
// update from a box's message, the drawing of labels and states, and the label start-up.
#include <gtest/gtest.h>

#include <cmath>

#include "gen/tavun_part_05/debug_window_methods.h"
#include "gen/tavun_part_05/flag_switch_window.h"
#include "tests/gen/debug_menu/menu_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kOperatorNew = 0x8c05c7f4, kOperatorDelete = 0x8c05c818;
constexpr u32 kMove = 0x8c016e7c;
constexpr u32 kBoxes = 0x8c480000;  // box i at kBoxes + 0x100 * i
constexpr u32 kBoxClass = 0x8c48f000, kBoxDelete = 0x8c48f100;
constexpr u32 kRecord = 0x8c48f800;
constexpr u32 kContext = 0x8c470000;
constexpr u32 kPen = 0x8c0181aa, kPrint = 0x8c018168, kLayout = 0x8c017fc8;

u32 box(u32 i) { return kBoxes + 0x100 * i; }
u32 row(u32 i) { return dm::kSwitchRows + 16 * i; }

class FlagSwitchWindow : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        stubs.allow(0x8c05ccb4);  // the build, entered from window_create
        stubs.allow(0x8c05ccd4);
        stubs.allow(0x8c05cf3c);
        for (u32 a : {dw::kCheckBoxKind, dw::kCheckBoxGroup, dw::kCheckBoxWord212,
                      dw::kCheckBoxSetTick, kMove, kOperatorDelete, kBoxDelete, kPen, kPrint, kLayout})
            stubs.stub(a);
        StubResult construct;
        construct.action = [](sh4::Ctx& c, Memory&) { c.r[0] = c.r[4]; };
        stubs.stub(dw::kCheckBoxConstruct, construct);
        stubs.stub(0x8c0189fa, returns(kContext));
        stubs.stub(0x8c016844);
        boxes_from(63, {});
        mem.put_words(kBoxClass, {kBoxDelete, 0});
        // Rows: word i % 3, mask bit i % 32; row 10 has the mask 0x30, row 11 too (same word).
        for (u32 i = 0; i < 63; ++i) {
            mem.put32(row(i) + dm::kRowFlagIndex, i % 3);
            mem.put32(row(i) + dm::kRowFlagMask, 1u << (i % 32));
            mem.put32(row(i) + dm::kRowLabel, 0x8c490000 + i);
            mem.put32(row(i) + 12, 0xabc00000 + i);
        }
        for (u32 i : {10u, 11u}) {
            mem.put32(row(i) + dm::kRowFlagIndex, 1);
            mem.put32(row(i) + dm::kRowFlagMask, 0x30);
        }
        set_switches(63);
    }
    void set_switches(u32 n) { mem.put32(dm::kSwitchCount, n); }
    // The allocator answers box(i) for each of `n` calls, 0 for those in `failed`.
    void boxes_from(u32 n, std::vector<u32> failed) {
        std::vector<StubResult> results;
        for (u32 i = 0; i < n; ++i)
            results.push_back(returns(std::find(failed.begin(), failed.end(), i) != failed.end() ? 0 : box(i)));
        stubs.script(kOperatorNew, results);
    }
    bool run_window(sh4::GuestFn fn, u32 r4, u32 r5) {
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        const sh4::Ctx before = regs();
        const bool ok = run(fn);
        EXPECT_EQ(ctx.r[15], kStackTop);
        for (int k : {8, 9, 10, 11, 12, 13, 14}) EXPECT_EQ(ctx.r[k], before.r[k]) << k;
        return ok;
    }
    std::vector<StubCall> box_calls(u32 target) const { return stubs.calls_to(target); }
};

TEST_F(FlagSwitchWindow, BuildsSixtyThreeBoxesInColumnsOfTwenty) {
    mem.put32(dm::kFlagWords + 4, 0x10);  // only one bit of rows 10 and 11's mask
    set_scales(1.0f, 1.0f);
    ASSERT_TRUE(run_window(fn_8c05cca4, kWindow, kFrame));
    EXPECT_EQ(ctx.r[0], kWindow);
    EXPECT_EQ(heap_stores().front(), std::make_pair(kWindow + dm::kClassWord, dm::kClassA));
    ASSERT_EQ(placed.size(), 1u);
    const s32 height = s32(std::trunc(mem.get_float(dm::kK2) + std::fmaf(mem.get_float(dm::kK1), 1.0f, 240.0f)));
    EXPECT_EQ(placed[0], (std::vector<s32>{300, 200, 600, height}));
    EXPECT_EQ(stubs.calls_to(dw::kSetText)[0].r[1], dm::kTitleA);
    const auto moves = box_calls(kMove);
    const auto ticks = box_calls(dw::kCheckBoxSetTick);
    ASSERT_EQ(moves.size(), 63u);
    ASSERT_EQ(ticks.size(), 63u);
    int per_column[4] = {};
    for (u32 i = 0; i < 63; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(mem.get32(kWindow + dm::kSwitchBoxes + 4 * i), box(i));
        EXPECT_EQ(mem.get32(box(i) + dm::kBoxControl), 256 + i);
        EXPECT_EQ(moves[i].r[0], box(i));
        const s32 c = s32(i) / 20, r = s32(i) % 20;
        (void)r;
        ++per_column[c];
        EXPECT_EQ(moves[i].r[1], moves[0].r[1]);  // the rectangle in the frame
        EXPECT_EQ(ticks[i].r[0], box(i));
        const u32 word = mem.get32(dm::kFlagWords + 4 * mem.get32(row(i))) & mem.get32(row(i) + 4);
        EXPECT_EQ(ticks[i].r[1], word) << "tick state";
        if (i == 10 || i == 11) {
            EXPECT_EQ(word, 0x10u);
        }
    }
    EXPECT_EQ(per_column[0], 20);
    EXPECT_EQ(per_column[3], 3);
    EXPECT_EQ(mem.get32(kWindow + dm::kWord764), 0u);
    EXPECT_EQ(mem.get32(kWindow + dm::kMenuEntry), kEntry);
    ASSERT_EQ(entry_records.size(), 1u);
    u32 word3;
    std::memcpy(&word3, entry_records[0].data() + 12, 4);
    EXPECT_EQ(word3, kWindow);
    // Per box: allocation, construction, kind 0, group -1, word 212, move, tick; in that order.
    std::vector<u32> first;
    for (std::size_t k = 0; k < stubs.calls.size() && first.size() < 7; ++k)
        if (stubs.calls[k].target == kOperatorNew || !first.empty()) first.push_back(stubs.calls[k].target);
    EXPECT_EQ(first, (std::vector<u32>{kOperatorNew, dw::kCheckBoxConstruct, dw::kCheckBoxKind,
                                       dw::kCheckBoxGroup, dw::kCheckBoxWord212, kMove,
                                       dw::kCheckBoxSetTick}));
    EXPECT_EQ(stubs.calls_to(dw::kCheckBoxKind)[5].r[1], 0u);
    EXPECT_EQ(stubs.calls_to(dw::kCheckBoxGroup)[5].r[1], 0xffffffffu);
    EXPECT_EQ(stubs.calls_to(dw::kCheckBoxWord212)[5].r[1], u32(s32(mem.get_float(dm::kK10))));
    EXPECT_EQ(stubs.calls_to(dw::kCheckBoxConstruct)[5].r[1], kWindow);
}

TEST_F(FlagSwitchWindow, BoxRectangleFollowsTheScales) {
    set_scales(2.0f, 1.5f);
    set_switches(23);
    std::vector<std::vector<s32>> rects;
    StubResult move;
    move.action = [&](sh4::Ctx& c, Memory&) { rects.push_back(rect_at(c.r[5])); };
    stubs.stub(kMove, move);
    ASSERT_TRUE(run_window(fn_8c05cca4, kWindow, kFrame));
    ASSERT_EQ(rects.size(), 23u);
    const float k7 = mem.get_float(dm::kK7), k8 = mem.get_float(dm::kK8), k9 = mem.get_float(dm::kK9);
    for (u32 i : {0u, 7u, 19u, 20u, 22u}) {
        SCOPED_TRACE(i);
        const s32 c = s32(i) / 20, r = s32(i) % 20;
        EXPECT_EQ(rects[i][0], s32(std::fmaf(k7, 2.0f, 2.0f * float(c * 120))));
        EXPECT_EQ(rects[i][1], s32(std::fmaf(k9, 1.5f, k8 * (1.5f * float(r)))));
        EXPECT_EQ(rects[i][2], s32(2.0f * k8));
        EXPECT_EQ(rects[i][3], s32(1.5f * k8));
    }
    EXPECT_EQ(placed[0][2], 2 * 300);  // (23 / 20) * 150 + 150 at sx 2
    EXPECT_EQ(stubs.calls_to(dw::kCheckBoxWord212)[0].r[1], u32(s32(2.0f * mem.get_float(dm::kK10))));
}

TEST_F(FlagSwitchWindow, FailedBoxAllocationLeavesTheSlotEmpty) {
    set_switches(8);
    boxes_from(8, {3});
    ASSERT_TRUE(run_window(fn_8c05cca4, kWindow, kFrame));
    EXPECT_EQ(mem.get32(kWindow + dm::kSwitchBoxes + 12), 0u);
    EXPECT_EQ(stubs.calls_to(dw::kCheckBoxConstruct).size(), 7u);
    EXPECT_EQ(stubs.calls_to(dw::kCheckBoxSetTick).size(), 7u);
    EXPECT_EQ(mem.get32(box(4) + dm::kBoxControl), 260u);

    // The teardown skips it and clears the others.
    for (u32 i = 0; i < 8; ++i)
        if (i != 3) mem.put32(box(i) + dm::kClassWord, kBoxClass);
    mem.put32(kWindow + dm::kMenuEntry, kEntry);
    ASSERT_TRUE(run_window(fn_8c05ccd4, kWindow, 0));
    std::vector<u32> want{dw::kRemoveMenuEntry};
    for (u32 i = 0; i < 8; ++i)
        if (i != 3) want.push_back(kBoxDelete);
    want.push_back(dw::kWindowTeardown);
    EXPECT_EQ(call_targets(), want);
    for (const StubCall& c : stubs.calls_to(kBoxDelete)) EXPECT_EQ(c.r[1], 1u);
    EXPECT_EQ(stubs.calls_to(kBoxDelete)[3].r[0], box(4));
    for (u32 i = 0; i < 8; ++i) EXPECT_EQ(mem.get32(kWindow + dm::kSwitchBoxes + 4 * i), 0u);
}

TEST_F(FlagSwitchWindow, DeleteAndEventMethodsFollowThePattern) {
    mem.put32(kWindow + dm::kMenuEntry, kEntry);
    set_switches(0);
    for (u32 flag : {0u, 1u, 7u}) {
        ASSERT_TRUE(run_window(fn_8c05cd6c, kWindow, flag));
        EXPECT_EQ(ctx.r[0], kWindow);
        EXPECT_EQ(stubs.calls_to(kOperatorDelete).size(), flag ? 1u : 0u);
    }
    ASSERT_TRUE(run_window(fn_8c05cda4, kWindow, 1));
    EXPECT_EQ(call_targets(), (std::vector<u32>{dw::kRemoveMenuEntry, dw::kWindowTeardown}));
    mem.put32(kRecord, kWindow);
    ASSERT_TRUE(run_window(fn_8c05cdc2, kWindow, kRecord));
    EXPECT_EQ(stubs.calls_to(dw::kSetMark).at(0).r[1], dm::kMarkOpen);
    ASSERT_TRUE(run_window(fn_8c05cdf8, kWindow, kRecord));
    EXPECT_EQ(stubs.calls_to(dw::kSetMark).at(0).r[1], dm::kMarkClosed);
    mem.put32(kRecord, kEntry);
    ASSERT_TRUE(run_window(fn_8c05cdc2, kWindow, kRecord));
    EXPECT_TRUE(stubs.calls.empty());
}

TEST_F(FlagSwitchWindow, EntryMessagesToggleTheWindowAndBoxesWriteTheirBits) {
    set_switches(63);
    for (u32 i = 0; i < 63; ++i) mem.put32(kWindow + dm::kSwitchBoxes + 4 * i, box(i));
    mem.put32(kWindow + dm::kSwitchBoxes + 4 * 5, 0);
    mem.put32(kWindow + dm::kMenuEntry, kEntry);
    struct Case {
        const char* what;
        u32 target, open, tick, word_before, word_after;
        std::vector<u32> calls;
    };
    const Case cases[] = {
        {"entry opens", kEntry, 0, 0, 0x41, 0x41, {kShow, dw::kActivate, dw::kBringToFront}},
        {"entry closes", kEntry, 1, 0, 0x41, 0x41, {kHide}},
        {"box sets both bits", box(10), 1, 1, 0x41, 0x71, {dw::kCheckBoxTick}},
        {"box clears both bits", box(11), 1, 0, 0xff, 0xcf, {dw::kCheckBoxTick}},
        {"other target", 0x8c500000, 0, 1, 0x41, 0x41, {}},
        {"target 0 matches no empty slot", 0, 0, 1, 0x41, 0x41, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kWindow + dm::kOpenFlag, c.open);
        mem.put32(dm::kFlagWords + 4, c.word_before);
        mem.put32(kRecord, c.target);
        stubs.stub(dw::kCheckBoxTick, returns(c.tick));
        ASSERT_TRUE(run_window(fn_8c05ce30, kWindow, kRecord));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(call_targets(), c.calls);
        if (!stubs.calls_to(dw::kCheckBoxTick).empty()) {
            EXPECT_EQ(stubs.calls_to(dw::kCheckBoxTick)[0].r[0], c.target);
        }
        EXPECT_EQ(mem.get32(dm::kFlagWords + 4), c.word_after);
        EXPECT_EQ(mem.get32(dm::kFlagWords), 0u);
    }
}

TEST_F(FlagSwitchWindow, DrawPrintsEveryLabelAndState) {
    set_scales(2.0f, 1.5f);
    mem.put32(dm::kFlagWords + 4, 0x20);
    mem.put32(kRecord, kWindow);
    ASSERT_TRUE(run_window(fn_8c05cf80, kWindow, kRecord));
    EXPECT_EQ(ctx.r[0], 0u);
    const auto pens = stubs.calls_to(kPen);
    const auto prints = stubs.calls_to(kPrint);
    const auto states = stubs.calls_to(kLayout);
    ASSERT_EQ(pens.size(), 63u);
    ASSERT_EQ(prints.size(), 63u);
    ASSERT_EQ(states.size(), 63u);
    const float k11 = mem.get_float(dm::kK11), k12 = mem.get_float(dm::kK12), k13 = mem.get_float(dm::kK13);
    for (u32 i = 0; i < 63; ++i) {
        SCOPED_TRACE(i);
        const s32 c = s32(i) / 20, r = s32(i) % 20;
        EXPECT_EQ(pens[i].r[1], u32(s32(std::fmaf(k13, 2.0f, 2.0f * float(c * 120)))));
        EXPECT_EQ(pens[i].r[2], u32(s32(std::fmaf(k12, 1.5f, k11 * (1.5f * float(r))))));
        EXPECT_EQ(prints[i].stack[0], dm::kLabelFormat);
        EXPECT_EQ(prints[i].stack[1], 0x8c490000 + i);
        const bool on = i == 10 || i == 11 || (i % 3 == 1 && (0x20u & (1u << (i % 32))));
        EXPECT_EQ(states[i].r[1], on ? dm::kStateOn : dm::kStateOff);
        EXPECT_EQ(states[i].r[0], kWindow);
    }
    mem.put32(kRecord, kEntry);
    ASSERT_TRUE(run_window(fn_8c05cf80, kWindow, kRecord));
    EXPECT_TRUE(stubs.calls.empty());
}

TEST_F(FlagSwitchWindow, LabelsAreFilledOnceAndNothingBeyondTheTable) {
    mem.put32(dm::kTemplateA + 8, 0x5555);
    for (int pass = 0; pass < 2; ++pass) {
        mem.clear_logs();
        dbgmenu_init_labels(ctx, mem);
        ASSERT_EQ(mem.stores.size(), 63u);
        for (u32 i = 0; i < 63; ++i) {
            EXPECT_EQ(mem.stores[i].address, row(i) + 8);
            EXPECT_EQ(mem.get32(row(i) + 8), 0x8c10ff50 + 16 * i);
            EXPECT_EQ(mem.get32(row(i) + 12), 0xabc00000 + i);
        }
        EXPECT_EQ(mem.get32(row(62) + 8), 0x8c110330u);
        EXPECT_EQ(mem.get32(dm::kTemplateA + 8), 0x5555u);
    }
}

}  // namespace
}  // namespace orvex::gen::test
