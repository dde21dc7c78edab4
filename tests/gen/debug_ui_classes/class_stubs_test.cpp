// The scaffolding routines of the seven debug UI tool classes, one table row per class.
#include <gtest/gtest.h>

#include <vector>

#include "gen/records/debug_heap.h"
#include "gen/records/debug_ui_framework.h"
#include "gen/records/debug_ui_tools.h"
#include "gen/tavun_part_01/debug_ui_class_stubs.h"
#include "gen/tavun_part_02/debug_ui_class_stubs.h"
#include "gen/units.h"
#include "tests/gen/debug_ui_classes/rows.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace tools = debug_ui_tools;
namespace ui = debug_ui_framework;

constexpr u32 kObject = 0x8c300000;
constexpr u32 kRelease = 0x8c01647e;

struct ClassCase {
    const char* name;
    u32 table;
    u32 base_init, base_body;
    u32 allocate;  // 0: the stretch has no allocation stub
    u32 release;
    u32 first_zero, zero_count;
    u32 default_init, default_ctor, init, ctor, body, deleting, plain;
};

const ClassCase kClasses[] = {
    {"pointer", tools::kPointerClass, tools::kObjectDefaultInit, tools::kObjectDestroyBody, 0x8c02cc70,
     0x8c02cc76, 0x8c02cc7c, 7, 0x8c02cc98, 0x8c02ccac, 0x8c02ccc2, 0x8c02cd36, 0x8c02cd4c, 0x8c02cd5c,
     0x8c02cd7e},
    {"title bar", tools::kTitleBarClass, tools::kObjectDefaultInit, tools::kObjectDestroyBody, 0,
     0x8c02d438, 0x8c02d43e, 7, 0x8c02d45a, 0x8c02d46e, 0x8c02d484, 0x8c02d4ee, 0x8c02d504, 0x8c02d50a,
     0x8c02d52c},
    {"push button", tools::kButtonClass, tools::kObjectDefaultInit, tools::kObjectDestroyBody, 0,
     0x8c02d74c, 0x8c02d752, 7, 0x8c02d76e, 0x8c02d782, 0x8c02d798, 0x8c02d7be, 0x8c02d7d4, 0x8c02d7da,
     0x8c02d7fc},
    {"text console", tools::kTextConsoleClass, tools::kObjectDefaultInit, tools::kObjectDestroyBody, 0,
     0x8c02da20, 0x8c02da26, 7, 0x8c02da42, 0x8c02da56, 0x8c02da6c, 0x8c02dae8, 0x8c02dafe, 0x8c02db14,
     0x8c02db36},
    {"timeline", tools::kTimelineClass, tools::kWindowDefaultInit, tools::kWindowDestroyBody, 0x8c02de94,
     0x8c02de9a, 0x8c02dea0, 15, 0x8c02dedc, 0x8c02def0, 0x8c02df06, 0x8c02e1f0, 0x8c02e206, 0x8c02e262,
     0x8c02e2d4},
    {"message box", tools::kMessageBoxClass, tools::kWindowDefaultInit, tools::kWindowDestroyBody,
     0x8c02eb80, 0x8c02eb86, 0x8c02eb8c, 18, 0x8c02ebd4, 0x8c02ebe8, 0x8c02ebfe, 0x8c02ed0c, 0x8c02ed22,
     0x8c02ed84, 0x8c02eda6},
    {"main frame", tools::kMainFrameClass, tools::kWindowDefaultInit, tools::kWindowDestroyBody, 0x8c02f0f8,
     0x8c02f0fe, 0x8c02f104, 19, 0x8c02f150, 0x8c02f164, 0x8c02f17a, 0x8c02f1c8, 0x8c02f1de, 0x8c02f1ee,
     0x8c02f210},
};

class DebugUiClassStubs : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_01" || unit.name == "tavun_part_02")
                for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        fill_registers();
        for (u32 i = 0; i < 16; ++i) mem.put8(tools::kDefaultKindTag + i, u8(0x41 + i));
        for (u32 i = 0; i < 64; i += 4) mem.put32(kObject + i, 0xdead0000 + i);
    }
    // A base default initialiser double: kind 1 and the default tag, as the base class does.
    void stub_base_init(u32 address) {
        StubResult init;
        init.action = [](sh4::Ctx& c, Memory& m) {
            m.write32(c.r[4] + ui::kKind, 1);
            for (u32 i = 0; i < 16; ++i) m.write8(c.r[4] + tools::kKindTag + i, m.read8(tools::kDefaultKindTag + i));
        };
        stubs.stub(address, init);
    }
    bool call(u32 address, u32 r5 = 0x55, u32 r6 = 0x66, u32 r7 = 0x77) {
        ctx.r[4] = kObject;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        return run(row_fn(address));
    }
};

TEST_F(DebugUiClassStubs, ReturnZeroStubsChangeOnlyR0) {
    u32 total = 0;
    for (const ClassCase& k : kClasses) {
        SCOPED_TRACE(k.name);
        for (u32 i = 0; i < k.zero_count; ++i) {
            const u32 a = k.first_zero + 4 * i;
            mem.clear_logs();
            ctx.r[4] = 0xffffffff;
            ctx.r[5] = 0x12345678;
            const sh4::Ctx before = regs();
            const u64 cycles = run_cycles(row_fn(a));
            EXPECT_EQ(ctx.r[0], 0u) << std::hex << a;
            expect_kept(before, {0});
            EXPECT_TRUE(mem.stores.empty());
            EXPECT_EQ(cycles, 3u);  // entry and return
            ++total;
        }
    }
    EXPECT_EQ(total, 80u);
}

TEST_F(DebugUiClassStubs, MemoryStubsTransferWithTheCallersReturnAddress) {
    stubs.stub(debug_heap::kAllocateEntry, returns(0x8c400020));
    stubs.stub(kRelease, returns(0));
    for (const ClassCase& k : kClasses) {
        SCOPED_TRACE(k.name);
        stubs.calls.clear();
        if (k.allocate != 0) {
            ctx.r[4] = 456;
            ASSERT_TRUE(run(row_fn(k.allocate)));
            const auto calls = stubs.calls_to(debug_heap::kAllocateEntry);
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].r[0], 456u);
            EXPECT_EQ(calls[0].pr, kCallerPr);  // the creating routine is the recorded site
            EXPECT_EQ(calls[0].pc, k.allocate + 2);
            EXPECT_EQ(ctx.r[0], 0x8c400020u);
        }
        ctx.r[4] = kObject;
        ASSERT_TRUE(run(row_fn(k.release)));
        const auto calls = stubs.calls_to(kRelease);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].r[0], kObject);
        EXPECT_EQ(calls[0].pr, kCallerPr);
    }
}

TEST_F(DebugUiClassStubs, DefaultConstructionSetsKindTagAndClassOnly) {
    stub_base_init(tools::kObjectDefaultInit);
    stub_base_init(tools::kWindowDefaultInit);
    for (const ClassCase& k : kClasses) {
        SCOPED_TRACE(k.name);
        for (u32 i = 0; i < 64; i += 4) mem.put32(kObject + i, 0xdead0000 + i);
        stubs.calls.clear();
        mem.clear_logs();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(call(k.default_ctor));
        EXPECT_EQ(ctx.r[0], kObject);
        expect_kept(before, {0, 4, 5, 6, 7});
        EXPECT_EQ(mem.get32(kObject + ui::kKind), 1u);
        for (u32 i = 0; i < 16; ++i) EXPECT_EQ(mem.get8(kObject + 4 + i), 0x41 + i);
        EXPECT_EQ(mem.get32(kObject + ui::kClassTable), k.table);
        for (u32 i = 24; i < 64; i += 4) EXPECT_EQ(mem.get32(kObject + i), 0xdead0000 + i);
        // The class word is the constructor's own store, then the default initialiser's pushes.
        ASSERT_GE(mem.stores.size(), 3u);
        EXPECT_EQ(mem.stores[2].address, kObject + ui::kClassTable);
        EXPECT_EQ(mem.stores[2].pc, k.default_ctor);
        const auto base = stubs.calls_to(k.base_init);
        ASSERT_EQ(base.size(), 1u);
        EXPECT_EQ(base[0].r[0], kObject);
        EXPECT_EQ(base[0].pr, k.default_init + 0xa);
        EXPECT_EQ(words_below_stack(4),
                  (std::vector<u32>{before.r[14], kCallerPr, kObject, k.default_ctor + 0xe}));
    }
}

TEST_F(DebugUiClassStubs, DefaultInitialiserCallsItsBase) {
    for (const ClassCase& k : kClasses) {
        SCOPED_TRACE(k.name);
        stubs.calls.clear();
        stubs.stub(k.base_init, returns(0x999));
        mem.clear_logs();
        ASSERT_TRUE(call(k.default_init));
        EXPECT_EQ(ctx.r[0], kObject);
        EXPECT_EQ(stubs.calls_to(k.base_init).size(), 1u);
        EXPECT_EQ(mem.get32(kObject + ui::kClassTable), 0xdead0014u);  // not written
        EXPECT_EQ(mem.stores.size(), 2u);                              // r14 and pr pushed
    }
}

TEST_F(DebugUiClassStubs, ConstructorSetsTheClassBeforeInitAndReturnsTheObject) {
    for (const ClassCase& k : kClasses) {
        SCOPED_TRACE(k.name);
        u32 class_at_init = 0;
        StubResult init;
        init.r0 = 0x1234;
        init.action = [&class_at_init](sh4::Ctx& c, Memory& m) { class_at_init = m.read32(c.r[4] + 20); };
        stubs.stub(k.init, init);
        stubs.calls.clear();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(call(k.ctor, 0x8c200000, 0x8c118b98, 7));
        EXPECT_EQ(ctx.r[0], kObject);
        EXPECT_EQ(class_at_init, k.table);
        const auto calls = stubs.calls_to(k.init);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].r[0], kObject);
        EXPECT_EQ(calls[0].r[1], 0x8c200000u);
        EXPECT_EQ(calls[0].r[2], 0x8c118b98u);
        EXPECT_EQ(calls[0].r[3], 7u);
        EXPECT_EQ(calls[0].pr, k.ctor + 0xe);
        EXPECT_EQ(calls[0].stack[0], kCallerPr);  // two words pushed: r14 and the return address
        EXPECT_EQ(calls[0].stack[1], before.r[14]);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        EXPECT_EQ(ctx.r[15], before.r[15]);
    }
}

TEST_F(DebugUiClassStubs, DeletingDestructorFreesForAnyNonzeroFlag) {
    stubs.stub(kRelease, returns(0));
    for (const ClassCase& k : kClasses) {
        stubs.stub(k.body, returns(0x4321));
        for (u32 flag : {0u, 1u, 2u, 3u, 0x80000000u}) {
            SCOPED_TRACE(testing::Message() << k.name << " flag " << flag);
            stubs.calls.clear();
            const sh4::Ctx before = regs();
            ASSERT_TRUE(call(k.deleting, flag));
            EXPECT_EQ(ctx.r[0], kObject);
            const auto body = stubs.calls_to(k.body);
            ASSERT_EQ(body.size(), 1u);
            EXPECT_EQ(body[0].r[0], kObject);
            EXPECT_EQ(body[0].pr, k.deleting + 0xe);
            const auto released = stubs.calls_to(kRelease);
            ASSERT_EQ(released.size(), flag != 0 ? 1u : 0u);
            if (flag != 0) {
                EXPECT_EQ(released[0].r[0], kObject);
                EXPECT_EQ(released[0].pr, k.deleting + 0x18);  // the release stub jumps
            }
            expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        }
        stubs.calls.clear();
        ASSERT_TRUE(call(k.plain, 1));
        EXPECT_EQ(ctx.r[0], kObject);
        EXPECT_EQ(stubs.calls_to(k.body).size(), 1u);
        EXPECT_EQ(stubs.calls_to(kRelease).size(), 0u);
        EXPECT_EQ(stubs.calls_to(k.body)[0].pr, k.plain + 0xa);
    }
}

}  // namespace
}  // namespace orvex::gen::test
