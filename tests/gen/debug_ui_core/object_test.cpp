// The base object's accessors, its show and hide shortcuts and the default event operations.
#include <gtest/gtest.h>

#include "gen/tavun_part_00/debug_ui_object.h"
#include "tests/gen/debug_ui_core/core_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kObject = 0x8c500000;
constexpr u32 kSend = 0x8c01b3c2;

class DebugUiObject : public CoreTest {};

TEST_F(DebugUiObject, DefaultEventOperationsReturnZeroAndTouchNothing) {
    const sh4::GuestFn ops[] = {fn_8c0169b0, fn_8c0169b4, fn_8c0169b8, fn_8c0169bc,
                                fn_8c0169c0, fn_8c0169c4, fn_8c0169c8, fn_8c0169cc,
                                fn_8c0169d0, fn_8c0169d4, fn_8c0169d8};
    for (sh4::GuestFn op : ops) {
        mem.clear_logs();
        fill_registers();
        const sh4::Ctx before = regs();
        ctx.r[4] = kObject;
        ASSERT_TRUE(run(op));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_TRUE(mem.stores.empty());
        expect_kept(before, {0, 4});
    }
}

TEST_F(DebugUiObject, AccessorsReadAndWriteTheirWord) {
    mem.record(kObject).word(ui::kPointerShape, 3).word(ui::kEnabled, 7).word(ui::kVisible, 9);
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u32 r5;
        u32 field, stored;  // field 0: a reader
        u32 r0;
    };
    const Case cases[] = {
        {"shape reader", fn_8c016f9e, 0, 0, 0, 3},
        {"enabled reader", fn_8c016fce, 0, 0, 0, 7},
        {"visible reader", fn_8c016fc8, 0, 0, 0, 9},
        {"shape setter", fn_8c016f98, 12, ui::kPointerShape, 12, 0},
        {"enable", fn_8c016fb8, 0, ui::kEnabled, 1, 0},
        {"disable", fn_8c016fc0, 0, ui::kEnabled, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.clear_logs();
        ctx.r[0] = 0;
        call(c.fn, kObject, c.r5);
        if (c.field == 0) {
            EXPECT_EQ(ctx.r[0], c.r0);
            EXPECT_TRUE(mem.stores.empty());
        } else {
            ASSERT_EQ(mem.stores.size(), 1u);
            EXPECT_EQ(mem.stores[0].address, kObject + c.field);
            EXPECT_EQ(mem.stores[0].value, c.stored);
        }
    }
}

TEST_F(DebugUiObject, ShowAndHideAreSentByTailJump) {
    struct Case {
        sh4::GuestFn fn;
        u32 code;
    };
    for (const Case& c : {Case{fn_8c016fa4, 11}, Case{fn_8c016fae, 12}}) {
        SCOPED_TRACE(c.code);
        stubs.calls.clear();
        stubs.stub(kSend, returns(0x55 + c.code));
        EXPECT_EQ(call(c.fn, kObject, 1, 2, 3), 0x55 + c.code);
        const auto sent = stubs.calls_to(kSend);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].r[0], kObject);
        EXPECT_EQ(sent[0].r[1], c.code);
        EXPECT_EQ(sent[0].r[2], 0u);
        EXPECT_EQ(sent[0].r[3], 0u);
        EXPECT_EQ(sent[0].pr, kCallerPr);  // the sender returns straight to the caller
    }
}

}  // namespace
}  // namespace orvex::gen::test
