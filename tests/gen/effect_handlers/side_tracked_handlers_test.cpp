// The side-tracked handlers: which tracked effect is told to end, the tracked word after each
// run, the events of the positioned handler and the emitter's first wait, kind and animation.
#include "gen/tavun_part_11/side_tracked_handlers.h"

#include <bit>

#include "tests/gen/effect_handlers/handler_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace a029;

constexpr u32 kEvents = 0x8c0a2060;
constexpr u32 kRand = 0x8c0fc8b8;
constexpr u32 kOldTask = 0x8c314000;
constexpr u32 kOldActor = 0x8c309000;

class SideTracked : public HandlerTest {
protected:
    void SetUp() override {
        HandlerTest::SetUp();
        mem.put32(kOldTask + task::kData, kOldActor);
        mem.put8(kOwner + actor::kFacing, 0x02);
        mem.put16(kOwner + actor::kCharId, 3);
        mem.put32(0x8c0c16d8, std::bit_cast<u32>(0.01f));
        stubs.stub(kRand, returns(1234));
    }
    void track(u32 word, u16 old_parameter) {
        mem.put32(side_record() + word, kOldTask);
        mem.put16(kOldActor + kParam, old_parameter);
        mem.put16(kOldActor + kEffectState, 0x0001);
    }
    void expect_finished(u32 class_bit, u32 program) {
        EXPECT_EQ(mem.get32(kNewActor + actor::kDescriptor), class_bit | 0x39);
        EXPECT_EQ(mem.get32(kNewActor + kEffectProgram), program);
        EXPECT_EQ(mem.get8(kNewActor + actor::kFacing), 0xf2);
        EXPECT_EQ(mem.get16(kNewActor + actor::kSignalF2), 0xffff);
        EXPECT_EQ(mem.get16(kNewActor + kEffectState), 0);
    }
};

TEST_F(SideTracked, PositionedEffect) {
    struct Case {
        const char* what;
        u32 variant, mode;
        u16 char_id;
        u16 old_parameter;
        u32 animation;
        u32 event, event_actor;  // event 0: none
        bool retired;
    };
    const Case cases[] = {
        {"mode 1 retires a 0x101 effect", 0, 1, 3, 0x101, 72, 0x135, 0, true},
        {"mode 1 keeps a 0x102 effect", 0, 1, 3, 0x102, 72, 0x135, 0, false},
        {"mode 1 keeps a 0x001 effect", 0, 1, 3, 0x001, 72, 0x135, 0, false},
        {"mode 0 never retires", 1, 0, 3, 0x101, 16, 0x11e, 0, false},
        {"variant 3: animation 17, event 0x11f", 3, 0, 3, 0, 17, 0x11f, 0, false},
        {"variant 6", 6, 2, 3, 0, 17, 0x11f, 0, false},
        {"variant 5", 5, 2, 3, 0, 16, 0x11e, 0, false},
        {"variant 8 posts nothing", 8, 0, 3, 0, 15, 0, 0, false},
        {"char 28 posts 0x301 with the owner", 8, 0, 28, 0, 15, 0x301, kOwner, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        track(kSideTracked14, c.old_parameter);
        mem.put16(kOwner + actor::kCharId, c.char_id);
        mem.put8(kNewActor + actor::kFacing, 0xf0);
        ASSERT_TRUE(handle(fn_8c0c1214, 5, {0x0000fffb, 0x12340007, c.variant, c.mode}));
        EXPECT_EQ(ctx.r[0], kNewTask);
        const StubCall alloc = calls_of(kAllocate).at(0);
        EXPECT_EQ(alloc.r[0], kOwnerTask);
        EXPECT_EQ(alloc.r[2], kEffectStep);
        EXPECT_EQ(calls_of(kAnimate).at(0).r[0], c.animation);
        EXPECT_EQ(calls_of(kAnimate).at(0).r[1], kNewActor + kAnimRecord);
        if (c.event) {
            ASSERT_EQ(calls_of(kEvents).size(), 1u);
            EXPECT_EQ(calls_of(kEvents)[0].r[0], c.event);
            EXPECT_EQ(calls_of(kEvents)[0].r[1], c.event_actor);
        } else {
            EXPECT_TRUE(calls_of(kEvents).empty());
        }
        EXPECT_EQ(mem.get16(kOldActor + kEffectState), c.retired ? 0x8001 : 0x0001);
        EXPECT_EQ(mem.get32(side_record() + kSideTracked14), kNewTask);
        EXPECT_EQ(s16(mem.get16(kNewActor + actor::kX)), -5);
        EXPECT_EQ(s16(mem.get16(kNewActor + actor::kY)), 7);
        expect_finished(0x40000, 0x8c12ca66);
        expect_preserved();
    }
}

TEST_F(SideTracked, Emitter) {
    struct Case {
        const char* what;
        u32 kind;
        u16 old_parameter;
        bool retired;
        u16 spawn_anim;
        u8 layer;
    };
    const Case cases[] = {
        {"kind 0", 0, 0x102, true, 44, 5},
        {"kind 1", 1, 0x002, false, 41, 5},
        {"kind 2 lifts the layer by 3", 0x302, 0x101, false, 41, 8},
        {"kind 4", 4, 0x1102, true, 44, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        track(kSideTracked20, c.old_parameter);
        mem.put8(kNewActor + kLayer298, 5);
        mem.put8(kNewActor + actor::kFacing, 0xf0);
        mem.put32(kNewActor + kAnimRecord + 8, 0);
        ASSERT_TRUE(handle(fn_8c0c1578, 5, {c.kind}));
        EXPECT_EQ(ctx.r[0], kNewTask);
        EXPECT_EQ(call_targets(), (std::vector<u32>{kAllocate, kRand}));
        EXPECT_EQ(calls_of(kAllocate).at(0).r[2], kLightStep);
        EXPECT_EQ(mem.get16(kOldActor + kEffectState), c.retired ? 0x8001 : 0x0001);
        EXPECT_EQ(mem.get32(side_record() + kSideTracked20), kNewTask);
        EXPECT_EQ(mem.get16(kNewActor + kCountdown266), 13);  // 1234 * 0.01 = 12.34, + 1
        EXPECT_EQ(mem.get8(kNewActor + actor::kScriptByteF7), c.kind & 0xff);
        EXPECT_EQ(mem.get16(kNewActor + kSpawnAnim274), c.spawn_anim);
        EXPECT_EQ(mem.get8(kNewActor + kLayer298), c.layer);
        EXPECT_EQ(mem.get32(kNewActor + kAnimRecord + 8), 0u);
        expect_finished(0x10000, 0x8c12ca68);
        EXPECT_EQ(ctx.r[8], before_.r[8]);
        expect_preserved();
    }
}

TEST_F(SideTracked, RandZeroWaitsOneFrame) {
    stubs.stub(kRand, returns(0));
    ASSERT_TRUE(handle(fn_8c0c1578, 5, {1}));
    EXPECT_EQ(mem.get16(kNewActor + kCountdown266), 1);
}

TEST_F(SideTracked, RefusalsAndFailures) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        std::vector<u32> slots;
        u32 allocated;
        u32 word;
        u32 tracked_after;
        std::vector<u32> calls;
    };
    const Case cases[] = {
        {"emitter kind 3 refused", fn_8c0c1578, {3}, kNewTask, kSideTracked20, kOldTask, {}},
        {"emitter kind 9 refused", fn_8c0c1578, {9}, kNewTask, kSideTracked20, kOldTask, {}},
        {"emitter allocation fails", fn_8c0c1578, {1}, 0, kSideTracked20, 0, {kAllocate}},
        {"positioned allocation fails", fn_8c0c1214, {1, 2, 0, 1}, 0, kSideTracked14, 0,
         {kAllocate}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        track(c.word, 0x101);
        stub_allocation({c.allocated});
        ASSERT_TRUE(handle(c.fn, 5, c.slots));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(call_targets(), c.calls);
        EXPECT_EQ(mem.get32(side_record() + c.word), c.tracked_after);
        EXPECT_EQ(mem.get16(kOldActor + kEffectState), 0x0001);  // never retired
        expect_preserved();
    }
}

}  // namespace
}  // namespace orvex::gen::test
