// The index-chosen spawners: animation and raise by index, the gate, the event, the counted
// member, the frame the tail row works on, and the tail row itself on a prepared frame.
#include "gen/tavun_part_11/indexed_spawners.h"

#include <bit>

#include "gen/records/guest_main.h"
#include "tests/gen/effect_handlers/handler_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace a029;

class Indexed : public HandlerTest {
protected:
    static constexpr u32 kSp = kStackTop - 40;  // r15 inside a handler's frame

    void SetUp() override {
        HandlerTest::SetUp();
        mem.record(kOwner).half(actor::kX, 100).half(actor::kY, 200).byte(actor::kFacing, 0x02);
        mem.put8(guest_main::kGate, 1);
    }
};

TEST_F(Indexed, AnimationsRaisesAndEvents) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u32 n;
        u8 flags;
        u32 animation;
        bool raised;
        bool event;
        u32 program;
    };
    const Case cases[] = {
        {"2e58 n 31", fn_8c0c2e58, 31, 0, 26, false, false, 0x8c12ca9e},
        {"2e58 n 34", fn_8c0c2e58, 34, 0, 26, false, false, 0x8c12ca9e},
        {"2e58 n 36", fn_8c0c2e58, 36, 0, 28, false, false, 0x8c12ca9e},
        {"2e58 n 38", fn_8c0c2e58, 38, 0, 42, false, false, 0x8c12ca9e},
        {"3044 n 10", fn_8c0c3044, 10, 0, 3, false, false, 0x8c12caa0},
        {"31cc n 42", fn_8c0c31cc, 42, 0, 36, false, true, 0x8c12caa2},
        {"31cc n 42 busy", fn_8c0c31cc, 42, kFlagBusy, 36, false, false, 0x8c12caa2},
        {"31cc n 79", fn_8c0c31cc, 79, 0, 36, true, true, 0x8c12caa2},
        {"31cc n 81", fn_8c0c31cc, 81, 0, 39, true, true, 0x8c12caa2},
        {"31cc n 50", fn_8c0c31cc, 50, 0, 39, false, true, 0x8c12caa2},
        {"33d4 n 82", fn_8c0c33d4, 82, 0, 41, true, false, 0x8c12caa4},
        {"33d4 n 81", fn_8c0c33d4, 81, 0, 77, false, false, 0x8c12caa4},
        {"33d4 n 200", fn_8c0c33d4, 200, 0, 159, true, false, 0x8c12caa4},
        {"3584 n 3", fn_8c0c3584, 3, 0, 0, false, false, 0x8c12caa6},
        {"3584 n 2", fn_8c0c3584, 2, 0, 255, false, false, 0x8c12caa6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(kOwner + kFlags59c, c.flags);
        mem.put8(kNewActor + kLayer298, 38);
        mem.put8(kNewActor + actor::kFacing, 0x01);
        ASSERT_TRUE(handle(c.fn, c.n, {0xffff000a, 0x0000fffb}));
        EXPECT_EQ(ctx.r[0], kNewTask);
        EXPECT_EQ(calls_of(kAnimate).at(0).r[0], c.animation);
        EXPECT_EQ(mem.get8(kNewActor + kLayer298), c.raised ? 41 : 38);
        if (c.event) {
            ASSERT_EQ(calls_of(kEventDispatch).size(), 1u);
            EXPECT_EQ(calls_of(kEventDispatch)[0].r[0], 0x114u);
            EXPECT_EQ(calls_of(kEventDispatch)[0].r[1], 0u);
        } else {
            EXPECT_TRUE(calls_of(kEventDispatch).empty());
        }
        // Facing bit 1 set, bit 0 clear: (100 + 10, 200 - (-5)).
        EXPECT_EQ(s16(mem.get16(kNewActor + actor::kX)), 110);
        EXPECT_EQ(s16(mem.get16(kNewActor + actor::kY)), 205);
        EXPECT_EQ(mem.get8(kNewActor + actor::kFacing), 0x03);
        EXPECT_EQ(mem.get32(kNewActor + actor::kDescriptor), 0x10039u);
        EXPECT_EQ(mem.get32(kNewActor + kEffectProgram), c.program);
        EXPECT_EQ(mem.get16(kNewActor + actor::kSignalF2), 0xffff);
        EXPECT_EQ(calls_of(kListAdd).at(0).r[0], kNewTask);
        EXPECT_EQ(calls_of(kListAdd).at(0).r[1], 10u);
        EXPECT_EQ(calls_of(kListAdd).at(0).r[2], 0xfffffffbu);
        expect_preserved();
    }
}

TEST_F(Indexed, GateBit0) {
    mem.put8(guest_main::kGate, 2);
    ASSERT_TRUE(handle(fn_8c0c2e58, 31, {1, 2}));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_TRUE(stubs.calls.empty());
    EXPECT_EQ(mem.get32(kSp + 24), kSlots);  // no operand read
    expect_preserved();
}

TEST_F(Indexed, CountedMember) {
    ASSERT_TRUE(handle(fn_8c0c3960, 30, {0xffff000a, 0x0000fffb}));
    EXPECT_EQ(ctx.r[0], kNewTask);
    EXPECT_EQ(call_targets(),
              (std::vector<u32>{kAllocate, kAnimate, kCounter, kListAdd}));
    EXPECT_EQ(calls_of(kAnimate)[0].r[0] & 0xffff, 11u);
    EXPECT_EQ(mem.get8(kNewActor + kCreationKind), 9);
    EXPECT_EQ(calls_of(kCounter)[0].r[1], 9u);
    EXPECT_EQ(mem.get32(kNewActor + kCreationOffset), std::bit_cast<u32>(kDepth));
    EXPECT_EQ(mem.get32(kNewActor + kEffectProgram), 0x8c12cac3u);
    EXPECT_EQ(ctx.r[8], before_.r[8]);
    expect_preserved();
    // A failed allocation returns at once, without the actor-list add.
    stub_allocation({0});
    ASSERT_TRUE(handle(fn_8c0c3960, 30, {1, 2}));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(call_targets(), (std::vector<u32>{kAllocate}));
    expect_preserved();
}

// The handler's frame as the tail row reads it.
TEST_F(Indexed, FrameOfTheTailHandler) {
    ASSERT_TRUE(handle(fn_8c0c3584, 0x107, {0xffff000a, 0x0000fffb}));
    EXPECT_EQ(mem.get32(kSp + 36), kDispatcherReturn);
    EXPECT_EQ(mem.get8(kSp + 35), 7);
    EXPECT_EQ(mem.get32(kSp + 28), kOwnerTask);
    EXPECT_EQ(mem.get32(kSp + 24), kSlots + 8);
    EXPECT_EQ(mem.get32(kSp + 20), kNewTask);
    EXPECT_EQ(mem.get32(kSp + 16), kOwner);
    EXPECT_EQ(mem.get8(kSp + 15), 4);
    EXPECT_EQ(mem.get32(kSp + 8), kNewActor);
    EXPECT_EQ(mem.get16(kSp + 6), 110);
    EXPECT_EQ(mem.get16(kSp + 4), 205);
    EXPECT_EQ(mem.get16(kSp + 2), 10);
    EXPECT_EQ(mem.get16(kSp + 0), 0xfffb);
    EXPECT_EQ(calls_of(kListAdd).at(0).pr, 0x8c0c36fau);
}

// Entered on a prepared frame, the tail row lists the frame's task and returns it to the
// caller whose pr the frame holds; after a failed allocation that is 0.
TEST_F(Indexed, TailRowOnAPreparedFrame) {
    for (u32 task : {kNewTask, 0u}) {
        SCOPED_TRACE(task);
        mem.record(kSp).word(36, kDispatcherReturn).word(20, task).half(2, 0xfff0).half(0, 7);
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        ctx.r[15] = kSp;
        ctx.pr = kDispatcherReturn;
        before_ = regs();
        ASSERT_TRUE(run(fn_8c0c36ec));
        ASSERT_EQ(call_targets(), (std::vector<u32>{kListAdd}));
        const StubCall add = stubs.calls[0];
        EXPECT_EQ(add.r[0], task);
        EXPECT_EQ(add.r[1], 0xfffffff0u);
        EXPECT_EQ(add.r[2], 7u);
        EXPECT_EQ(add.pr, 0x8c0c36fau);
        EXPECT_EQ(ctx.r[0], task);
        EXPECT_TRUE(mem.stores.empty());
        expect_preserved();
    }
}

}  // namespace
}  // namespace orvex::gen::test
