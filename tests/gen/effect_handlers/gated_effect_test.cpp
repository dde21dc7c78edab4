// The gated absolute-position effect: the handler (gate, animations by kind, the unchanged
// position, its frame and store pcs) and each inner entry point run on a prepared frame.
#include "gen/tavun_part_11/gated_effect.h"

#include "gen/records/guest_main.h"
#include "tests/gen/effect_handlers/handler_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace a029;

class GatedEffect : public HandlerTest {
protected:
    static constexpr u32 kSp = kStackTop - 40;  // r15 inside the handler's frame

    void SetUp() override {
        HandlerTest::SetUp();
        mem.put8(guest_main::kGate, 1);
        mem.record(kOwner).half(actor::kX, 300).half(actor::kY, 400).byte(actor::kFacing, 0x02);
        mem.put8(kNewActor + actor::kFacing, 0x81);
    }
    void expect_effect(u32 animation, s16 x, s16 y) {
        ASSERT_EQ(calls_of(kAnimate).size(), 1u);
        EXPECT_EQ(calls_of(kAnimate)[0].r[0], animation);
        EXPECT_EQ(calls_of(kAnimate)[0].r[1], kNewActor + kAnimRecord);
        EXPECT_EQ(s16(mem.get16(kNewActor + actor::kX)), x);
        EXPECT_EQ(s16(mem.get16(kNewActor + actor::kY)), y);
        EXPECT_EQ(mem.get32(kNewActor + actor::kDescriptor), 0x40039u);
        EXPECT_EQ(mem.get32(kNewActor + kEffectProgram), 0x8c12ca6cu);
        EXPECT_EQ(mem.get8(kNewActor + actor::kFacing), 0x83);
        EXPECT_EQ(mem.get16(kNewActor + actor::kSignalF2), 0xffff);
        EXPECT_EQ(mem.get16(kNewActor + kEffectState), 0);
    }
    // The handler's frame as its code leaves it before the join point an inner row starts at.
    void prepare_frame(u32 pointer, u8 kind, u8 animation, u32 effect, u32 result) {
        mem.record(kSp)
            .word(36, kDispatcherReturn)
            .byte(35, 7)
            .word(28, kOwnerTask)
            .word(24, pointer)
            .word(20, result)
            .word(16, kOwner)
            .byte(15, animation)
            .word(8, effect)
            .half(6, 100)
            .half(4, 0xffec)
            .byte(3, kind);
    }
};

TEST_F(GatedEffect, HandlerAnimationsByKind) {
    struct Case {
        const char* what;
        u32 kind;
        u32 animation;
        u32 animation_pc;
    };
    const Case cases[] = {
        {"kind 0", 0, 26, 0x8c0c18c2}, {"kind 1", 1, 27, 0x8c0c18b2},
        {"kind 2", 2, 28, 0x8c0c18b2}, {"kind 3", 3, 26, 0x8c0c18c2},
        {"kind 5", 5, 27, 0x8c0c18b2}, {"kind 7", 0xff07, 26, 0x8c0c18c2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(handle(fn_8c0c17c8, 0x1e3, {100, 0xffffffec, c.kind}));
        EXPECT_EQ(ctx.r[0], kNewTask);
        EXPECT_EQ(call_targets(), (std::vector<u32>{kAllocate, kAnimate}));
        const StubCall alloc = calls_of(kAllocate).at(0);
        EXPECT_EQ(alloc.r[0], kOwnerTask);
        EXPECT_EQ(alloc.r[1], 0u);
        EXPECT_EQ(alloc.r[2], kEffectStep);
        EXPECT_EQ(alloc.r[3], 0u);
        EXPECT_EQ(alloc.stack[0], 0u);
        EXPECT_EQ(alloc.stack[1], 0u);
        EXPECT_EQ(alloc.pr, 0x8c0c18a0u);
        expect_effect(c.animation, 100, -20);
        // The frame and the store pc of each block.
        const std::vector<std::pair<u32, u32>> frame = {
            {kStackTop - 4, 0x8c0c17c8}, {kSp + 35, 0x8c0c17c8}, {kSp + 28, 0x8c0c17c8},
            {kSp + 24, 0x8c0c17c8},      {kSp + 16, 0x8c0c17c8}, {kSp + 24, 0x8c0c17c8},
            {kSp + 6, 0x8c0c17c8},       {kSp + 24, 0x8c0c1830}, {kSp + 4, 0x8c0c1846},
            {kSp + 24, 0x8c0c185e},      {kSp + 3, 0x8c0c1874},  {kSp - 8, 0x8c0c1874},
            {kSp - 4, 0x8c0c1874},       {kSp + 20, 0x8c0c1874}, {kSp + 8, 0x8c0c1874},
            {kSp + 15, c.animation_pc},
        };
        ASSERT_GE(mem.stores.size(), frame.size() + 9);
        for (std::size_t i = 0; i < frame.size(); ++i) {
            EXPECT_EQ(mem.stores[i].address, frame[i].first) << i;
            EXPECT_EQ(mem.stores[i].pc, frame[i].second) << i;
        }
        for (std::size_t i = frame.size(); i < mem.stores.size(); ++i) {
            EXPECT_EQ(mem.stores[i].pc, 0x8c0c18d4u) << i;
            EXPECT_GE(mem.stores[i].address, kNewActor) << i;
        }
        EXPECT_EQ(mem.get32(kSp + 24), kSlots + 12);
        expect_preserved();
    }
}

TEST_F(GatedEffect, GateAndAllocation) {
    for (u8 gate : {u8(0), u8(2), u8(0xfe)}) {
        SCOPED_TRACE(int(gate));
        mem.put8(guest_main::kGate, gate);
        ASSERT_TRUE(handle(fn_8c0c17c8, 1, {1, 2, 3}));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_TRUE(stubs.calls.empty());
        EXPECT_EQ(mem.get32(kSp + 24), kSlots);  // no operand read
        expect_preserved();
    }
    mem.put8(guest_main::kGate, 3);
    stub_allocation({0});
    mem.put32(kNewActor + actor::kDescriptor, 0x77);
    ASSERT_TRUE(handle(fn_8c0c17c8, 1, {1, 2, 3}));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(call_targets(), (std::vector<u32>{kAllocate}));
    EXPECT_EQ(mem.get32(kNewActor + actor::kDescriptor), 0x77u);
    expect_preserved();
}

// Each inner entry point on the frame the handler builds, entered as a fresh call with r0 as
// its code expects it; all of them end as the handler does.
TEST_F(GatedEffect, InnerEntryPointsOnAPreparedFrame) {
    constexpr u32 kArea = 0x8c7e0000;  // the operand slots: y at +4, kind at +8
    mem.put_words(kArea, {0x11, 0x0000fff6, 0x00000002});
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u32 r0;
        u32 pointer;     // in the frame
        u8 kind, animation;
        u32 effect, result;
        std::vector<u32> calls;
        int animation_requested;  // -1: none
        s16 y;
        u32 pointer_after;
    };
    const std::vector<u32> rest = {kAllocate, kAnimate};
    const Case cases[] = {
        {"0x8c0c1830, an aligned pointer", fn_8c0c1830, kArea + 8, 0, 0, 0, 0, 0, rest, 28, -10,
         kArea + 12},
        // From 2 mod 4 the kind pointer ends at +10 and reads the byte at +6.
        {"0x8c0c1830, a pointer 2 mod 4", fn_8c0c1830, kArea + 6, 0, 0, 0, 0, 0, rest, 26, -10,
         kArea + 10},
        {"0x8c0c1842", fn_8c0c1842, 0, kArea + 6, 0, 0, 0, 0, rest, 26, -10, kArea + 10},
        {"0x8c0c1846", fn_8c0c1846, kArea + 4, kArea + 8, 0, 0, 0, 0, rest, 28, -10, kArea + 12},
        {"0x8c0c185a", fn_8c0c185a, 0, kArea + 11, 0, 0, 0, 0, rest, 28, -20, kArea + 12},
        {"0x8c0c185e, an aligned pointer", fn_8c0c185e, kArea + 12, 0, 0, 0, 0, 0, rest, 28, -20,
         kArea + 12},
        {"0x8c0c185e, a pointer 1 mod 4", fn_8c0c185e, kArea + 9, 0, 0, 0, 0, 0, rest, 28, -20,
         kArea + 9},
        {"0x8c0c1870", fn_8c0c1870, 0, kArea + 9, 0, 0, 0, 0, rest, 28, -20, kArea + 9},
        {"0x8c0c1874", fn_8c0c1874, kArea + 8, kArea + 12, 0, 0, 0, 0, rest, 28, -20,
         kArea + 12},
        {"0x8c0c18b2", fn_8c0c18b2, 0, 0, 1, 0, kNewActor, kNewTask, {kAnimate}, 27, -20, 0},
        {"0x8c0c18c2", fn_8c0c18c2, 0, 0, 1, 0, kNewActor, kNewTask, {kAnimate}, 26, -20, 0},
        {"0x8c0c18d4", fn_8c0c18d4, 0, 0, 0, 40, kNewActor, kNewTask, {kAnimate}, 40, -20, 0},
        {"0x8c0c1946", fn_8c0c1946, 0, 0, 0, 0, kNewActor, 0x8c3ab000, {}, -1, -20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prepare_frame(c.pointer, c.kind, c.animation, c.effect, c.result);
        mem.put8(kNewActor + actor::kFacing, 0x81);
        mem.put16(kNewActor + actor::kY, 0);
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        ctx.r[0] = c.r0;
        ctx.r[15] = kSp;
        ctx.pr = kDispatcherReturn;
        before_ = regs();
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(call_targets(), c.calls);
        EXPECT_EQ(ctx.r[0], c.result ? c.result : kNewTask);
        if (c.animation_requested >= 0) expect_effect(u32(c.animation_requested), 100, c.y);
        if (c.pointer_after) {
            EXPECT_EQ(mem.get32(kSp + 24), c.pointer_after);
        }
        expect_preserved();
    }
}

}  // namespace
}  // namespace orvex::gen::test
