// The game's hooks: slots and their handlers, the enable words of the hook menu and the main
// menu, the coin list mode and the slot layout options.
#include <gtest/gtest.h>

#include "gen/tavun_part_14/board_program.h"
#include "gen/tavun_part_14/main_menu_hooks.h"
#include "gen/tavun_part_14/menu_events.h"
#include "gen/tavun_part_15/menu_hooks.h"
#include "tests/gen/board_menus/menu_fixture.h"

namespace orvex::gen::test {
namespace {

namespace mb = bm::menu_block;
constexpr u32 kGameRoutine = 0x8c05b820;

class MenuHooks : public MenuTest {};

TEST_F(MenuHooks, HandlersRunTheirSlotOrAnswerZero) {
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        u32 slot, ret;
        bool keeps_r0;  // an empty slot leaves r0 as it was
    };
    const Case cases[] = {
        {"menu_hook_b", fn_8c0fb5e0, mb::kHookB, 0x8c0fb5f4, false},
        {"menu_hook_c", fn_8c0fb624, mb::kHookC, 0x8c0fb638, false},
        {"menu_hook_a", fn_8c0f9e7c, mb::kHookA, 0x8c0f9e90, false},
        {"main_menu_hook", fn_8c0f9954, bm::main_menu::kHook, 0x8c0f9968, false},
        {"clear_hook", fn_8c0fbb48, mb::kClearHook, 0x8c0fbb5a, true},
    };
    handler(kGameRoutine, 7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        mem.put32(c.slot, 0);
        ctx.r[0] = 0x55;
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(ctx.r[0], c.keeps_r0 ? 0x55u : 0u);
        EXPECT_TRUE(stubs.calls.empty());
        EXPECT_EQ(ctx.r[15], kStackTop);

        mem.put32(c.slot, kGameRoutine);
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(ctx.r[0], 7u);
        ASSERT_EQ(stubs.calls.size(), 1u);
        EXPECT_EQ(stubs.calls[0].target, kGameRoutine);
        EXPECT_EQ(stubs.calls[0].pr, c.ret);
        EXPECT_EQ(ctx.pr, kCallerPr);
    }
}

TEST_F(MenuHooks, ClearingTheSlotsKeepsEnableWordsAndListMode) {
    ctx.r[4] = 0x8c05bb70;
    ASSERT_TRUE(run(fn_8c0fb608));
    EXPECT_EQ(mem.get32(mb::kHookB), 0x8c05bb70u);
    EXPECT_EQ(mem.get32(bm::hook_menu::kEnable + 8), 1u);
    ctx.r[4] = 0x8c05b668;
    ASSERT_TRUE(run(fn_8c0fbb64));
    EXPECT_EQ(ctx.r[0], 0x8c05b668u);
    ctx.r[4] = kGameRoutine;
    ASSERT_TRUE(run(fn_8c0f9ea4));
    mem.put8(mb::kCoinListMode, 1);
    mem.put32(mb::kHookC, 1);
    mem.put32(mb::kClockHook, 2);
    mem.clear_logs();
    ASSERT_TRUE(run(fn_8c0fb668));
    EXPECT_EQ(ctx.r[0], 0u);
    std::vector<u32> order;
    for (const StoreRecord& s : mem.stores) {
        EXPECT_EQ(s.value, 0u);
        order.push_back(s.address);
    }
    EXPECT_EQ(order, (std::vector<u32>{mb::kHookB, mb::kClearHook, mb::kHookC, mb::kHookA,
                                       mb::kClockHook}));
    EXPECT_EQ(mem.get32(bm::hook_menu::kEnable + 8), 1u);
    EXPECT_EQ(mem.get8(mb::kCoinListMode), 1);
}

TEST_F(MenuHooks, CoinListModeTakesOnlyZeroOrOne) {
    struct Case {
        u32 r4;
        u8 mode;
        u32 r0;
    };
    const Case cases[] = {{0x100, 0, 0}, {1, 1, 1}, {2, 9, 2}, {0xff, 9, 0xffffffff}, {0x101, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r4);
        mem.put8(mb::kCoinListMode, 9);
        ctx.r[4] = c.r4;
        ASSERT_TRUE(run(fn_8c0fb55c));
        EXPECT_EQ(mem.get8(mb::kCoinListMode), c.mode);
        EXPECT_EQ(ctx.r[0], c.r0);
    }
}

TEST_F(MenuHooks, RowSwitches) {
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        u32 table, index, value, ret;
    };
    const Case cases[] = {
        {"hook menu entry 1 on", fn_8c0fb5a6, bm::hook_menu::kEnable, 1, 1, 0x8c0fb5b4},
        {"hook menu entry 1 off", fn_8c0fb5bc, bm::hook_menu::kEnable, 1, 0, 0x8c0fb5ca},
        {"main menu row 1 on", fn_8c0f99bc, bm::main_menu::kEnable, 1, 1, 0x8c0f99ca},
        {"main menu row 1 off", fn_8c0f99d0, bm::main_menu::kEnable, 1, 0, 0x8c0f99dc},
        {"main menu hook enables row 5", fn_8c0f99a0, bm::main_menu::kEnable, 5, 1, 0x8c0f99b2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(c.table + 4 * c.index, 7);
        ctx.r[4] = 0;  // the hook row's routine: 0 is stored and the row still enabled
        mem.clear_logs();
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(mem.get32(c.table + 4 * c.index), c.value);
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(words_below_stack(1), (std::vector<u32>{kCallerPr}));
        EXPECT_EQ(mem.stores.back().address, c.table + 4 * c.index);
    }
    EXPECT_EQ(mem.get32(bm::main_menu::kHook), 0u);
}

TEST_F(MenuHooks, LayoutOptionsFromTheStackList) {
    namespace se = board_io::settings;
    struct Case {
        const char* name;
        std::vector<u32> list;  // count word, then values
        u8 mask;
        u32 r0;
    };
    const Case cases[] = {
        {"0 and 2", {2, 0, 2}, 0x05, 0},
        {"1 then 3", {2, 1, 3}, 0x03, u32(-2)},
        {"none", {0, 1}, 0x00, 0},
        {"low bytes count", {0x102, 0x301, 0x100}, 0x03, 0},
        {"all three", {3, 2, 1, 0}, 0x07, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put8(se::kBase + se::kLayoutMask, 0xff);
        mem.put8(se::kBase + se::kSlotLayout, 2);
        ctx.r[15] = kStackTop - 16;
        mem.put_words(ctx.r[15], c.list);
        ASSERT_TRUE(run(fn_8c0f9dac));
        EXPECT_EQ(mem.get8(se::kBase + se::kLayoutMask), c.mask);
        EXPECT_EQ(mem.get8(se::kBase + se::kSlotLayout), 2);
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(ctx.r[15], kStackTop - 16);
    }
}

TEST_F(MenuHooks, LeafRoutinesChargeTheRuleAndStoreAtTheirOwnAddress) {
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        u32 address, r4;
        u64 cycles;  // 1 entry, 1 per load or store, 2 for the return
        u32 stores;
    };
    const Case cases[] = {
        {"hook slots cleared", fn_8c0fb668, 0x8c0fb668, 0, 1 + 5 + 2, 5},
        {"coin list mode stored", fn_8c0fb55c, 0x8c0fb55c, 1, 1 + 1 + 2, 1},
        {"coin list mode refused", fn_8c0fb55c, 0x8c0fb55c, 2, 1 + 2, 0},
        {"hook menu enable word", fn_8c0fb590, 0x8c0fb590, 3, 1 + 1 + 2, 1},
        {"main menu enable word", fn_8c0f9986, 0x8c0f9986, 3, 1 + 1 + 2, 1},
        {"clear_hook", fn_8c0fbb64, 0x8c0fbb64, 0x8c05b668, 1 + 1 + 2, 1},
        {"menu_hook_a", fn_8c0f9ea4, 0x8c0f9ea4, 0x8c05b820, 1 + 1 + 2, 1},
        {"step mask", fn_8c0f991c, 0x8c0f991c, 2, 1 + 1 + 2, 1},
        {"option record copy", fn_8c0f91bc, 0x8c0f91bc, 0x8c600000, 1 + 10 + 2, 5},
        {"option record address", fn_8c0f91ee, 0x8c0f91ee, 0, 1 + 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctx.r[4] = c.r4;
        ctx.r[5] = 1;
        mem.clear_logs();
        EXPECT_EQ(run_cycles(c.fn), c.cycles);
        ASSERT_EQ(mem.stores.size(), c.stores);
        for (const StoreRecord& st : mem.stores) EXPECT_EQ(st.pc, c.address);
    }
}

}  // namespace
}  // namespace orvex::gen::test
