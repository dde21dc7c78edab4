// Debug-interface class routines beside the graphics code: the heap forwarders pass the
// caller's pr on, the return-0 methods touch nothing else, the set-ups write the class word
// before the base step and return the object whatever the step returns, the teardowns release
// on request, and the event method fires once per arming.
#include <gtest/gtest.h>

#include "gen/records/debug_ui.h"
#include "gen/tavun_part_04/debug_classes.h"
#include "tests/gen/kit/guest_test.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvex::gen::test {
namespace {

using namespace debug_ui;

constexpr u32 kObject = 0x8c300000, kTargetObject = 0x8c301000, kClassTable = 0x8c302000,
              kEvent = 0x8c303000, kMethod = 0x8c0ff000;

class DebugClasses : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {0x8c0478ccu, 0x8c054648u, 0x8c054672u, 0x8c054720u, 0x8c05469cu, 0x8c054626u})
            stubs.allow(a);
        fill_registers();
        ctx.r[4] = kObject;
    }
    // Stores outside the run's stack pushes.
    std::vector<StoreRecord> object_stores() const {
        std::vector<StoreRecord> out;
        for (const StoreRecord& s : mem.stores)
            if (s.address < kStackTop - 64 || s.address >= kStackTop) out.push_back(s);
        return out;
    }
};

TEST_F(DebugClasses, ForwardersPassEverythingAndTheCallersPr) {
    struct Case {
        sh4::GuestFn fn;
        u32 self, target;
    };
    const Case cases[] = {
        {fn_8c047880, 0x8c047880, kHeapAllocate}, {fn_8c054620, 0x8c054620, kHeapAllocate},
        {fn_8c047886, 0x8c047886, kHeapRelease},  {fn_8c054626, 0x8c054626, kHeapRelease},
        {fn_8c05469c, 0x8c05469c, kBaseTeardown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.self);
        stubs.calls.clear();
        stubs.stub(c.target, returns(0x8c2a0000));
        fill_registers();
        const sh4::Ctx before = regs();
        const u64 start = ctx.cycles;
        ASSERT_TRUE(run(c.fn));
        const std::vector<StubCall> calls = stubs.calls_to(c.target);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].pc, c.self + 2);
        EXPECT_EQ(calls[0].pr, kCallerPr);  // a tail transfer: the heap sees the caller
        EXPECT_EQ(calls[0].r[0], before.r[4]);
        EXPECT_EQ(calls[0].r[1], before.r[5]);
        EXPECT_EQ(ctx.r[0], 0x8c2a0000u);
        expect_kept(before, {0});
        EXPECT_TRUE(mem.stores.empty());
        EXPECT_EQ(ctx.cycles - start, 3u);
    }
}

TEST_F(DebugClasses, ReturnZeroMethodsChangeOnlyR0) {
    const sh4::GuestFn methods[] = {
        fn_8c04788c, fn_8c047890, fn_8c047894, fn_8c047898, fn_8c04789c, fn_8c0478a0,
        fn_8c0478a4, fn_8c0478a8, fn_8c0478ac, fn_8c0478b0, fn_8c0478b4, fn_8c0478b8,
        fn_8c0478bc, fn_8c0478c0, fn_8c0478c4, fn_8c0478c8, fn_8c05462c, fn_8c054630,
        fn_8c054634, fn_8c054638, fn_8c05463c, fn_8c054640, fn_8c054644,
    };
    for (sh4::GuestFn fn : methods) {
        fill_registers();
        ctx.t = 1;
        const sh4::Ctx before = regs();
        const u64 start = ctx.cycles;
        ASSERT_TRUE(run(fn));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(ctx.t, 1u);
        expect_kept(before, {0});
        EXPECT_EQ(ctx.cycles - start, 3u);
    }
    EXPECT_TRUE(mem.stores.empty());
    EXPECT_TRUE(stubs.calls.empty());
}

TEST_F(DebugClasses, SetupsWriteTheClassWordThenRunTheBaseStep) {
    struct Case {
        sh4::GuestFn fn;
        u32 self, step, class_table, base;
    };
    const Case cases[] = {
        {fn_8c0478e0, 0x8c0478e0, 0x8c0478cc, kClassTableA, kBaseSetupA},
        {fn_8c05465c, 0x8c05465c, 0x8c054648, kClassTableB, kBaseSetupB},
        {fn_8c054686, 0x8c054686, 0x8c054672, kClassTableB, kWidgetBaseSetup},
        {fn_8c054734, 0x8c054734, 0x8c054720, kClassTableC, kBaseSetupC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.self);
        mem.clear_logs();
        stubs.calls.clear();
        mem.put32(kObject + kClass, 0);
        u32 class_seen = 0;
        StubResult base = returns(0x1234);
        base.action = [&](sh4::Ctx& x, Memory& m) {
            class_seen = m.read32(x.r[4] + kClass);
            x.r[4] = 0x55;  // the step's result and registers do not reach the caller
        };
        stubs.stub(c.base, base);
        fill_registers();
        ctx.r[4] = kObject;
        const sh4::Ctx before = regs();
        const u64 start = ctx.cycles;
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(class_seen, c.class_table);
        EXPECT_EQ(ctx.r[0], kObject);
        EXPECT_EQ(mem.get32(kObject + kClass), c.class_table);
        const std::vector<StubCall> calls = stubs.calls_to(c.base);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].pc, c.step + 6);
        EXPECT_EQ(calls[0].pr, c.step + 10);
        EXPECT_EQ(calls[0].r[0], kObject);
        EXPECT_EQ(calls[0].r[1], before.r[5]);  // r5-r7 pass on
        EXPECT_EQ(calls[0].r[2], before.r[6]);
        EXPECT_EQ(calls[0].r[3], before.r[7]);
        // The caller's pr, the class word, then the step's pr and the object on the stack.
        ASSERT_EQ(mem.stores.size(), 4u);
        EXPECT_EQ(mem.stores[0].value, kCallerPr);
        EXPECT_EQ(mem.stores[0].pc, c.self);
        EXPECT_EQ(mem.stores[1].address, kObject + kClass);
        EXPECT_EQ(mem.stores[1].pc, c.self);
        EXPECT_EQ(mem.stores[2].value, c.self + 10);
        EXPECT_EQ(mem.stores[3].value, kObject);
        EXPECT_EQ(mem.stores[3].pc, c.step);
        expect_kept(before, {0, 1, 4});
        EXPECT_EQ(ctx.r[1], c.class_table);
        // Set-up 1 + 1 + 1 + call 2 + step (1 + 2 + call 2 + 2 + return 2) + 1 + return 2.
        EXPECT_EQ(ctx.cycles - start, 17u);
    }
}

TEST_F(DebugClasses, TeardownReleasesOnlyOnRequest) {
    struct Case {
        u32 release;
        bool released;
    };
    for (const Case& c : {Case{0, false}, Case{1, true}, Case{0x80000000, true}}) {
        SCOPED_TRACE(c.release);
        stubs.calls.clear();
        stubs.stub(kBaseTeardown, {.r0 = 0, .action = [](sh4::Ctx& x, Memory&) { x.r[4] = 0; }});
        stubs.stub(kHeapRelease, returns(0));
        fill_registers();
        ctx.r[4] = kObject;
        ctx.r[5] = c.release;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0546a2));
        ASSERT_EQ(stubs.calls.size(), c.released ? 2u : 1u);
        EXPECT_EQ(stubs.calls[0].target, kBaseTeardown);
        EXPECT_EQ(stubs.calls[0].r[0], kObject);
        EXPECT_EQ(stubs.calls[0].pr, 0x8c0546b0u);  // through the forwarder
        if (c.released) {
            EXPECT_EQ(stubs.calls[1].target, kHeapRelease);
            EXPECT_EQ(stubs.calls[1].r[0], kObject);
            EXPECT_EQ(stubs.calls[1].pr, 0x8c0546b8u);
        }
        EXPECT_EQ(ctx.r[0], kObject);
        EXPECT_EQ(ctx.t, c.released ? 0u : 1u);
        expect_kept(before, {0, 4});
        EXPECT_EQ(words_below_stack(3),
                  (std::vector<u32>{kCallerPr, before.r[14], before.r[13]}));
    }
}

TEST_F(DebugClasses, PlainTeardownReturnsTheObject) {
    stubs.stub(kBaseTeardown, {.r0 = 7, .action = [](sh4::Ctx& x, Memory&) { x.r[4] = 0; }});
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c0546c4));
    ASSERT_EQ(stubs.calls.size(), 1u);
    EXPECT_EQ(stubs.calls[0].r[0], kObject);
    EXPECT_EQ(stubs.calls[0].pr, 0x8c0546ccu);
    EXPECT_EQ(ctx.r[0], kObject);
    expect_kept(before, {0, 4});
}

TEST_F(DebugClasses, EventFiresOncePerArming) {
    struct Case {
        const char* name;
        u32 flags, armed;
        bool fires;
    };
    const Case cases[] = {
        {"armed, event kind", 4, 1, true},
        {"other bits too", 0xff, 1, true},
        {"armed, other kind", 0xfb, 1, false},
        {"disarmed", 4, 0, false},
        {"armed with another value", 4, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        mem.clear_logs();
        mem.record(kObject).word(kTarget, kTargetObject).word(kEventValue, 0x9292).word(kArmed, c.armed);
        mem.record(kTargetObject).word(kClass, kClassTable).word(kTargetValue, 0x2121);
        mem.record(kClassTable).word(kEventMethod, kMethod).word(kEventMethodOffset, 0x40);
        mem.record(kEvent).word(kEventFlags, c.flags);
        stubs.stub(kMethod, returns(0x77));
        fill_registers();
        ctx.r[4] = kObject;
        ctx.r[5] = kEvent;
        ASSERT_TRUE(run(fn_8c0546d6));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(mem.get32(kObject + kArmed), c.fires ? 0u : c.armed);
        ASSERT_EQ(stubs.calls.size(), c.fires ? 1u : 0u);
        if (c.fires) {
            EXPECT_EQ(stubs.calls[0].r[0], kTargetObject + 0x40);
            EXPECT_EQ(stubs.calls[0].r[1], 0x9292u);
            EXPECT_EQ(stubs.calls[0].r[2], 0x2121u);
            EXPECT_EQ(stubs.calls[0].pr, 0x8c05470cu);
            ASSERT_EQ(object_stores().size(), 1u);
            EXPECT_EQ(object_stores()[0].address, kObject + kArmed);
            EXPECT_EQ(object_stores()[0].pc, 0x8c0546d6u);
            // A second qualifying event finds the flag cleared.
            stubs.calls.clear();
            fill_registers();
            ctx.r[4] = kObject;
            ctx.r[5] = kEvent;
            ASSERT_TRUE(run(fn_8c0546d6));
            EXPECT_TRUE(stubs.calls.empty());
        } else {
            EXPECT_TRUE(object_stores().empty());
        }
    }
}

}  // namespace
}  // namespace orvex::gen::test
