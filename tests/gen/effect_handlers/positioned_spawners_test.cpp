// The positioned spawners: animation, program and event of each member, the owner-relative
// point, the list add with the offsets as read, the failures, and the two-effect member.
#include "gen/tavun_part_11/positioned_spawners.h"

#include <bit>

#include "tests/gen/effect_handlers/handler_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace a029;

constexpr u32 kSecondTask = 0x8c312000;
constexpr u32 kSecondActor = 0x8c306000;

class Positioned : public HandlerTest {
protected:
    void SetUp() override {
        HandlerTest::SetUp();
        mem.record(kOwner).half(actor::kX, 100).half(actor::kY, 200).byte(actor::kFacing, 0x00);
        mem.put32(kSecondTask + task::kData, kSecondActor);
    }
    void expect_effect(u32 actor, u32 program) {
        EXPECT_EQ(s16(mem.get16(actor + actor::kX)), 90);   // 100 - 10: facing bit 1 clear
        EXPECT_EQ(s16(mem.get16(actor + actor::kY)), 205);  // 200 - (-5)
        EXPECT_EQ(mem.get32(actor + actor::kDescriptor), 0x10039u);
        EXPECT_EQ(mem.get32(actor + kEffectProgram), program);
        EXPECT_EQ(mem.get8(actor + actor::kFacing), 0xf1);
        EXPECT_EQ(mem.get16(actor + actor::kSignalF2), 0xffff);
        EXPECT_EQ(mem.get16(actor + kEffectState), 0);
    }
    void expect_listed(std::vector<u32> tasks) {
        const std::vector<StubCall> adds = calls_of(kListAdd);
        ASSERT_EQ(adds.size(), tasks.size());
        for (std::size_t i = 0; i < adds.size(); ++i) {
            EXPECT_EQ(adds[i].r[0], tasks[i]);
            EXPECT_EQ(adds[i].r[1], 10u);
            EXPECT_EQ(adds[i].r[2], 0xfffffffbu);
        }
    }
};

TEST_F(Positioned, OneEffectMembers) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u32 n;
        u8 flags;
        u32 animation;
        u32 event;  // 0: none
        u32 program;
    };
    const Case cases[] = {
        {"0x2354", fn_8c0c2354, 5, 0, 10, 0, 0x8c12ca92},
        {"0x25b4, n 20", fn_8c0c25b4, 20, 0, 18, 0x11f, 0x8c12ca94},
        {"0x25b4, n 20 busy", fn_8c0c25b4, 20, kFlagBusy, 18, 0, 0x8c12ca94},
        {"0x25b4, n 1", fn_8c0c25b4, 1, 0, 0xffff, 0x10c, 0x8c12ca94},
        {"0x2758, n 16", fn_8c0c2758, 16, 0, 15, 0, 0x8c12ca96},
        {"0x2758, n 18", fn_8c0c2758, 18, 0, 17, 0, 0x8c12ca96},
        {"0x2758, n 19", fn_8c0c2758, 19, 0, 15, 0x11e, 0x8c12ca96},
        {"0x2758, n 20", fn_8c0c2758, 20, 0, 16, 0x11f, 0x8c12ca96},
        {"0x2758, n 21", fn_8c0c2758, 21, 0, 17, 0x11f, 0x8c12ca96},
        {"0x2758, n 21 busy", fn_8c0c2758, 21, kFlagBusy, 17, 0, 0x8c12ca96},
        {"0x2758, n 15", fn_8c0c2758, 15, 0, 14, 0, 0x8c12ca96},
        {"0x299c, n 10", fn_8c0c299c, 10, 0, 4, 0, 0x8c12ca9a},
        {"0x299c, n 3", fn_8c0c299c, 0x103, 0, 253, 0, 0x8c12ca9a},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(kOwner + kFlags59c, c.flags);
        mem.put8(kNewActor + actor::kFacing, 0xf3);
        ASSERT_TRUE(handle(c.fn, c.n, {0xffff000a, 0x0000fffb}));
        EXPECT_EQ(ctx.r[0], kNewTask);
        const StubCall anim = calls_of(kAnimate).at(0);
        EXPECT_EQ(anim.r[0] & 0xffff, c.animation);
        EXPECT_EQ(anim.r[1], kNewActor + kAnimRecord);
        if (c.event) {
            ASSERT_EQ(calls_of(kEventDispatch).size(), 1u);
            EXPECT_EQ(calls_of(kEventDispatch)[0].r[0], c.event);
            EXPECT_EQ(calls_of(kEventDispatch)[0].r[1], 0u);
        } else {
            EXPECT_TRUE(calls_of(kEventDispatch).empty());
        }
        const StubCall alloc = calls_of(kAllocate).at(0);
        EXPECT_EQ(alloc.r[0], kOwnerTask);
        EXPECT_EQ(alloc.r[1], 0u);
        EXPECT_EQ(alloc.r[2], kEffectStep);
        EXPECT_EQ(alloc.stack[0], 0u);
        EXPECT_EQ(alloc.stack[1], 0u);
        expect_effect(kNewActor, c.program);
        expect_listed({kNewTask});
        EXPECT_EQ(call_targets().back(), kListAdd);
        expect_preserved();
    }
}

TEST_F(Positioned, Failures) {
    for (sh4::GuestFn fn : {fn_8c0c2354, fn_8c0c25b4, fn_8c0c2758, fn_8c0c299c, fn_8c0c2b24}) {
        stub_allocation({0});
        mem.put32(kNewActor + actor::kDescriptor, 0x77);
        ASSERT_TRUE(handle(fn, 20, {10, 0xfffb}));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(calls_of(kAnimate).size(), 0u);
        EXPECT_EQ(mem.get32(kNewActor + actor::kDescriptor), 0x77u);
        for (const StubCall& add : calls_of(kListAdd)) EXPECT_EQ(add.r[0], 0u);
        expect_preserved();
        // No owner: the position fails, nothing else is called.
        mem.put32(kOwnerTask + task::kData, 0);
        ASSERT_TRUE(handle(fn, 20, {10, 0xfffb}));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_TRUE(stubs.calls.empty());
        expect_preserved();
        mem.put32(kOwnerTask + task::kData, kOwner);
    }
}

TEST_F(Positioned, TwoEffectMember) {
    struct Case {
        const char* what;
        u32 n;
        u8 flags;
        bool event;
        u32 first_animation;
        bool second;
    };
    const Case cases[] = {
        {"n 27", 27, 0, false, 22, false},
        {"n 28 sends 0x508", 28, 0, true, 22, false},
        {"n 29", 29, 0, false, 23, true},
        {"n 30", 30, 0, true, 23, true},
        {"n 30 busy", 30, kFlagBusy, false, 23, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(kOwner + kFlags59c, c.flags);
        for (u32 a : {kNewActor, kSecondActor}) mem.put8(a + actor::kFacing, 0xf3);
        stub_allocation({kNewTask, kSecondTask});
        ASSERT_TRUE(handle(fn_8c0c2b24, c.n, {0xffff000a, 0x0000fffb}));
        EXPECT_EQ(ctx.r[0], kNewTask);
        if (c.event) {
            ASSERT_EQ(calls_of(kEventDispatch).size(), 1u);
            EXPECT_EQ(calls_of(kEventDispatch)[0].r[0], 0x508u);
            EXPECT_EQ(calls_of(kEventDispatch)[0].r[1], kOwner);
        } else {
            EXPECT_TRUE(calls_of(kEventDispatch).empty());
        }
        const std::vector<StubCall> anims = calls_of(kAnimate);
        ASSERT_EQ(anims.size(), c.second ? 2u : 1u);
        EXPECT_EQ(anims[0].r[0], c.first_animation);
        EXPECT_EQ(anims[0].r[1], kNewActor + kAnimRecord);
        expect_effect(kNewActor, 0x8c12ca9c);
        EXPECT_EQ(mem.get8(kNewActor + kCreationKind), 10);
        EXPECT_EQ(mem.get32(kNewActor + kCreationOffset), std::bit_cast<u32>(kDepth));
        if (c.second) {
            EXPECT_EQ(anims[1].r[0], 24u);
            EXPECT_EQ(anims[1].r[1], kSecondActor + kAnimRecord);
            expect_effect(kSecondActor, 0x8c12ca9c);
            EXPECT_EQ(mem.get8(kSecondActor + kCreationKind), 9);
            expect_listed({kNewTask, kSecondTask});
        } else {
            expect_listed({kNewTask, 0});
        }
        expect_preserved();
    }
}

TEST_F(Positioned, SecondAllocationFailureDeletesTheFirst) {
    stub_allocation({kNewTask, 0});
    ASSERT_TRUE(handle(fn_8c0c2b24, 30, {0xffff000a, 0x0000fffb}));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(calls_of(kTaskDelete).at(0).r[0], kNewTask);
    expect_listed({0, 0});
    expect_preserved();
}

}  // namespace
}  // namespace orvex::gen::test
