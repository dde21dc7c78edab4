// The effect frame steps (their calls, in order, with their arguments) and the wait operations
// (step codes, the counter, the owner chain), alone and as the effect step runs them.
#include "gen/tavun_part_11/effect_frame_ops.h"

#include "gen/tavun_part_11/a029_effect_step.h"
#include "tests/gen/effect_ops/effect_ops_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace a029;

constexpr u32 kAnimate = 0x8c082712;
constexpr u32 kApplyChange = 0x8c082616;
constexpr u32 kMotion = 0x8c0844fc;
constexpr u32 kShakeStep = 0x8c084a34;
constexpr u32 kFlushCalls = 0x8c0824b8;
constexpr u32 kFlushEvents = 0x8c08258c;
constexpr u32 kObjectTable = 0x8c08d898;
constexpr u32 kPostUpdate = 0x8c076808;
constexpr u32 kContact = 0x8c0b1804;
constexpr u32 kSubState = 0x8c078f80;
constexpr u32 kRequest = 0x8c0825e4;
constexpr u32 kRunOut = 0x8c083904;
constexpr u32 kMark = 0x8c08392a;

class FrameOps : public EffectOpTest {
protected:
    void SetUp() override {
        EffectOpTest::SetUp();
        for (u32 t : {kAnimate, kApplyChange, kMotion, kShakeStep, kFlushCalls, kFlushEvents,
                      kObjectTable, kPostUpdate, kContact, kSubState, kRequest})
            stubs.stub(t, returns(0x5a5a));
    }
};

TEST_F(FrameOps, FrameStepsCallInOrder) {
    struct Expected {
        u32 target;
        u32 r4, r5, r6;
    };
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u8 facing;
        std::vector<Expected> calls;  // r5/r6 of 0 are not compared
    };
    const Case cases[] = {
        {"animation step, facing 0x82 passes -126", fn_8c0bf42c, 0x82,
         {{kAnimate, kEffect, kEffectTask, 0},
          {kApplyChange, kEffect, kEffectTask, 0},
          {kMotion, kEffect, kEffect + kAnimRecord, 0xffffff82},
          {kShakeStep, kEffect + actor::kShake, 0, 0},
          {kFlushCalls, kEffect, 0, 0},
          {kFlushEvents, kEffect, 0, 0}}},
        {"animation step, facing 3", fn_8c0bf42c, 0x03,
         {{kAnimate, kEffect, kEffectTask, 0},
          {kApplyChange, kEffect, kEffectTask, 0},
          {kMotion, kEffect, kEffect + kAnimRecord, 3},
          {kShakeStep, kEffect + actor::kShake, 0, 0},
          {kFlushCalls, kEffect, 0, 0},
          {kFlushEvents, kEffect, 0, 0}}},
        {"object step", fn_8c0bf4ac, 0,
         {{kObjectTable, kEffect, 0, 0},
          {kPostUpdate, kEffect, 0, 0},
          {kContact, kEffect, 0, 0},
          {kSubState, kEffect, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(kEffect + actor::kFacing, c.facing);
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = 0x8c12d100;
        ctx.r[5] = kEffect;
        ctx.r[6] = kEffectTask;
        before_ = regs();
        ASSERT_TRUE(run(c.fn));
        ASSERT_EQ(stubs.calls.size(), c.calls.size());
        for (std::size_t i = 0; i < c.calls.size(); ++i) {
            const StubCall& got = stubs.calls[i];
            EXPECT_EQ(got.target, c.calls[i].target) << i;
            EXPECT_EQ(got.r[0], c.calls[i].r4) << i;
            if (c.calls[i].r5) {
                EXPECT_EQ(got.r[1], c.calls[i].r5) << i;
            }
            if (c.calls[i].r6) {
                EXPECT_EQ(got.r[2], c.calls[i].r6) << i;
            }
        }
        EXPECT_EQ(ctx.r[0], 0x80u);
        expect_preserved();
        // Nothing but the frame is written.
        EXPECT_TRUE(effects().empty());
    }
}

TEST_F(FrameOps, OperationsAnswerTheirStepCodes) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        std::vector<u8> operands;
        u32 state_flags;
        u32 callee_r0;       // what the run-out or mark test answers
        u32 owner_flags;     // the owner's action_flags_498
        u16 countdown;       // countdown_266 before
        u32 step;
        u16 countdown_after;
        std::vector<u32> calls;
    };
    const Case cases[] = {
        {"busy wait: busy stays", fn_8c0bf4f8, {}, 0x00200, 0, 0, 7, 0x80, 7, {}},
        {"busy wait: bit 18 is busy too", fn_8c0bf4f8, {}, 0x40000, 0, 0, 7, 0x80, 7, {}},
        {"busy wait: other bits are not", fn_8c0bf4f8, {}, 0xfffb6dff, 0, 0, 7, 0x81, 7, {}},
        {"set animation", fn_8c0bf52c, {0x05}, 0, 0, 0, 7, 2, 7, {kRequest}},
        {"set animation 0xc8 is 200", fn_8c0bf52c, {0xc8}, 0, 0, 0, 7, 2, 7, {kRequest}},
        {"animation end: busy stays without asking", fn_8c0bf564, {}, 0x01000, 1, 0, 7, 0x80, 7,
         {}},
        {"animation end: running stays", fn_8c0bf564, {}, 0, 0, 0, 7, 0x80, 7, {kRunOut}},
        {"animation end: run out moves on", fn_8c0bf564, {}, 0, 1, 0, 7, 1, 7, {kRunOut}},
        {"owner flag set moves on", fn_8c0bf5c4, {}, 0, 0, 0x20, 7, 1, 7, {}},
        {"owner flag clear stays", fn_8c0bf5c4, {}, 0, 0, 0xffffffdf, 7, 0x80, 7, {}},
        {"owner mark moves on", fn_8c0bf600, {}, 0, 1, 0, 7, 1, 7, {kMark}},
        {"no owner mark stays", fn_8c0bf600, {}, 0, 0, 0, 7, 0x80, 7, {kMark}},
        {"set wait 255 is unsigned", fn_8c0bfd30, {0xff}, 0, 0, 0, 7, 2, 255, {}},
        {"set wait 0", fn_8c0bfd30, {0x00}, 0, 0, 0, 7, 2, 0, {}},
        {"wait 2 stays at 1", fn_8c0bfe20, {}, 0, 0, 0, 2, 0x80, 1, {}},
        {"wait 1 stays at 0", fn_8c0bfe20, {}, 0, 0, 0, 1, 0x80, 0, {}},
        {"wait 0 moves on at -1", fn_8c0bfe20, {}, 0, 0, 0, 0, 1, 0xffff, {}},
        {"wait -1 moves on at -2", fn_8c0bfe20, {}, 0, 0, 0, 0xffff, 1, 0xfffe, {}},
        {"wait 0x8000 wraps to 0x7fff and stays", fn_8c0bfe20, {}, 0, 0, 0, 0x8000, 0x80, 0x7fff,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kEffect + actor::kStateFlags270, c.state_flags);
        mem.put32(kOwner + actor::kActionFlags498, c.owner_flags);
        mem.put16(kEffect + kCountdown266, c.countdown);
        stubs.stub(kRunOut, returns(c.callee_r0));
        stubs.stub(kMark, returns(c.callee_r0));
        ASSERT_TRUE(op(c.fn, c.operands));
        EXPECT_EQ(ctx.r[0], c.step);
        EXPECT_EQ(mem.get16(kEffect + kCountdown266), c.countdown_after);
        EXPECT_EQ(call_targets(), c.calls);
        for (const StubCall& call : stubs.calls) {
            if (call.target == kRequest) {
                EXPECT_EQ(call.r[0], u32(c.operands[0]));
                EXPECT_EQ(call.r[1], kEffect + kAnimRecord);
            }
            if (call.target == kRunOut) {
                EXPECT_EQ(call.r[0], kEffect + kAnimRecord);
            }
            if (call.target == kMark) {
                EXPECT_EQ(call.r[0], kOwner + kAnimRecord);
            }
        }
        // Only the counter ops write outside the frame, once, with their own pc.
        const std::vector<StoreRecord> out = effects();
        if (c.fn == fn_8c0bfd30 || c.fn == fn_8c0bfe20) {
            ASSERT_EQ(out.size(), 1u);
            EXPECT_EQ(out[0].address, kEffect + kCountdown266);
            EXPECT_EQ(out[0].size, 2u);
            EXPECT_EQ(out[0].pc, c.fn == fn_8c0bfd30 ? 0x8c0bfd30u : 0x8c0bfe20u);
        } else {
            EXPECT_TRUE(out.empty());
        }
        expect_preserved();
    }
}

// A set-wait of N then a wait, as the effect step runs them: the wait holds N frames and the
// program moves on in the frame after (at once for N = 0).
TEST_F(FrameOps, SetWaitThenWaitHoldsNFrames) {
    constexpr u32 kProgram = 0x8c12d200;
    constexpr u32 kStop = 0x8c0c7f80;  // an op that ends every frame where it stands
    mem.put32(kEffectOpTable + 4 * 0, 0x8c0bfd30);
    mem.put32(kEffectOpTable + 4 * 1, 0x8c0bfe20);
    mem.put32(kEffectOpTable + 4 * 2, kStop);
    stubs.stub(kStop, returns(0x80));
    stubs.stub(0x8c0bf42c, returns(0x80));
    stubs.stub(0x8c0bf4ac, returns(0x80));
    mem.put32(kEffect + actor::kDescriptor, 0x1004);
    for (u8 n : {u8(0), u8(1), u8(3)}) {
        SCOPED_TRACE(int(n));
        mem.put_bytes(kProgram, {0, n, 1, 2});
        mem.put32(kEffect + kEffectProgram, kProgram);
        mem.put16(kEffect + kEffectState, 0);
        int frames_on_wait = 0;
        for (int frame = 0; frame < 10; ++frame) {
            fill_registers();
            ctx.r[4] = kEffectTask;
            ASSERT_TRUE(run(fn_8c0c6056));
            if (mem.get32(kEffect + kEffectProgram) != kProgram + 2) break;
            ++frames_on_wait;
        }
        EXPECT_EQ(frames_on_wait, int(n));
        EXPECT_EQ(mem.get32(kEffect + kEffectProgram), kProgram + 3);
        EXPECT_EQ(mem.get16(kEffect + kCountdown266), 0xffff);
    }
}

}  // namespace
}  // namespace orvex::gen::test
