// The per-object update step 0xA029: its callees in order with their arguments, the owner flag
// mirror, the movement sums, the exit mask and the end result.
#include "gen/tavun_part_08/script_object_step.h"

#include "tests/gen/script_opcodes/handler_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace actor;

constexpr u32 kOwnerLookup = 0x8c096792;
constexpr u32 kApplyAnimation = 0x8c082616;
constexpr u32 kMotionStep = 0x8c0844fc;
constexpr u32 kShakeStep = 0x8c084a34;
constexpr u32 kScreenTest = 0x8c0965a4;
constexpr u32 kFlushSteps = 0x8c0824b8;
constexpr u32 kFlushEvents = 0x8c08258c;
constexpr u32 kRegister = 0x8c08d898;
constexpr u32 kPostUpdate = 0x8c076808;
constexpr u32 kCandidate = 0x8c0b1804;
constexpr u32 kSubState = 0x8c078f80;
constexpr u32 kEventCursor = 0x8c079230;

constexpr u32 kEffectClass = 0x1000000;   // in 0x1402800 and 0x1e03c00
constexpr u32 kPlainClass = 0x100;        // in neither

class ObjectStep : public HandlerTest {
protected:
    void SetUp() override {
        HandlerTest::SetUp();
        stubs.stub(kOwnerLookup, returns(kOwner));
        for (u32 callee : {kApplyAnimation, kMotionStep, kShakeStep, kFlushSteps, kFlushEvents,
                           kRegister,
                           kPostUpdate, kCandidate, kSubState, kEventCursor})
            stubs.stub(callee, returns(0));
        stubs.stub(kScreenTest, returns(0));
        mem.put32(kActor + kDescriptor, kEffectClass);
        mem.put16(kActor + kFacing, 0x0083);
    }
    // A step of the actor as the runner calls it (no operand words).
    bool step() { return handle(fn_8c0991be, 0xa029); }
};

TEST_F(ObjectStep, CalleesInOrderWithTheirArguments) {
    ASSERT_TRUE(step());
    EXPECT_EQ(ctx.r[0], 0u);
    const std::vector<u32> order = {kOwnerLookup, kApplyAnimation, kMotionStep, kShakeStep,
                                    kScreenTest,  kScreenTest,     kFlushSteps, kFlushEvents,
                                    kRegister,    kPostUpdate,     kCandidate,  kSubState,
                                    kEventCursor};
    EXPECT_EQ(call_targets(), order);
    const std::vector<u32> returns_to = {0x8c0991e0, 0x8c0991f4, 0x8c09924c, 0x8c09925c, 0x8c099280,
                                         0x8c0992d0, 0x8c0992dc, 0x8c0992e8, 0x8c0992f4, 0x8c099300,
                                         0x8c09930c, 0x8c099318, 0x8c099324};
    ASSERT_EQ(stubs.calls.size(), returns_to.size());
    for (std::size_t i = 0; i < stubs.calls.size(); ++i) {
        SCOPED_TRACE(i);
        const StubCall& c = stubs.calls[i];
        EXPECT_EQ(c.pr, returns_to[i]);
        if (c.target == kShakeStep) {
            EXPECT_EQ(c.r[0], kActor + kShake);
        } else {
            EXPECT_EQ(c.r[0], kActor);
        }
        if (c.target == kApplyAnimation) {
            EXPECT_EQ(c.r[1], kTask);
        }
        if (c.target == kMotionStep) {
            EXPECT_EQ(c.r[1], kActor + kAnimationState);
            EXPECT_EQ(c.r[2], 0xffffff83u);  // the facing byte, sign-extended
        }
    }
    // The frame: r8 and pr pushed, then r4, r5, r6 at +20, +16, +12 of 24 bytes.
    const u32 base = kStackTop - 8 - 24;
    EXPECT_EQ(mem.get32(kStackTop - 4), before_.r[8]);
    EXPECT_EQ(mem.get32(kStackTop - 8), kCallerPr);
    EXPECT_EQ(first_store(base + 20), kOperands);
    EXPECT_EQ(first_store(base + 16), kActor);
    EXPECT_EQ(first_store(base + 12), kTask);
    EXPECT_EQ(first_store(base + 4), kOwner);
    EXPECT_EQ(ctx.r[15], kStackTop);
    EXPECT_EQ(ctx.r[8], before_.r[8]);
    EXPECT_EQ(ctx.pr, kCallerPr);
}

TEST_F(ObjectStep, OwnerHeldBitsFollowTheOwner) {
    struct Case {
        const char* what;
        u32 descriptor;
        u32 owner_flags;
        u32 before, after;
        bool asks_owner;
    };
    const Case cases[] = {
        {"owner held sets both bits", kEffectClass, 0x08000000, 0x1, 0x18001, true},
        {"owner free clears both bits", kEffectClass, 0xf7ffffff, 0xffffffff, 0xfffe7fff, true},
        {"other classes keep them", kPlainClass, 0x08000000, 0x8000, 0x8000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kActor + kDescriptor, c.descriptor);
        mem.put32(kOwner + kActionFlags494, c.owner_flags);
        mem.put32(kActor + kStateFlags270, c.before);
        ASSERT_TRUE(step());
        EXPECT_EQ(mem.get32(kActor + kStateFlags270), c.after);
        EXPECT_EQ(stubs.calls_to(kOwnerLookup).size(), c.asks_owner ? 1u : 0u);
    }
}

TEST_F(ObjectStep, MovementSumsWrapAndKeepTheReference) {
    struct Case {
        s16 x, last_x, moved_x, moved_x_after;
        s16 y, last_y, moved_y, moved_y_after;
    };
    const Case cases[] = {
        {100, 0, 5, 105, -7, -2, 0, -5},
        {1, 0, 32767, -32768, 0, 0, 3, 3},
        {-32768, 1, 0, 32767, 10, 10, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        mem.put16(kActor + kX, u16(c.x));
        mem.put16(kActor + kY, u16(c.y));
        mem.put16(kActor + kLastX434, u16(c.last_x));
        mem.put16(kActor + kLastY436, u16(c.last_y));
        mem.put16(kActor + kMovedX430, u16(c.moved_x));
        mem.put16(kActor + kMovedY432, u16(c.moved_y));
        ASSERT_TRUE(step());
        EXPECT_EQ(s16(mem.get16(kActor + kMovedX430)), c.moved_x_after);
        EXPECT_EQ(s16(mem.get16(kActor + kMovedY432)), c.moved_y_after);
        EXPECT_EQ(s16(mem.get16(kActor + kLastX434)), c.last_x);
    }
}

TEST_F(ObjectStep, LeavingTheAreaEndsUnlessASignalIsPending) {
    struct Case {
        const char* what;
        u32 descriptor;
        u32 outcode;
        u16 exit_mask;
        u16 signal;
        u32 result;
        bool registered;
        u16 mask_after;
    };
    const Case cases[] = {
        {"off screen, no tolerance: end", kEffectClass, 0x4, 0x0000, 0xffff, 0x20, false, 0x0000},
        {"off screen with a signal: continue", kEffectClass, 0x4, 0x0000, 0x0003, 0, false, 0x0000},
        {"0xffff still ends beyond the margins", kEffectClass, 0x8000, 0xffff, 0xffff, 0x20, false,
         0x0fff},
        {"0x0fff tolerates the field and the view", kEffectClass, 0x00ff, 0xf0ff, 0xffff, 0, true,
         0x00ff},
        {"other classes never test", kPlainClass, 0xffff, 0x0000, 0xffff, 0, true, 0x0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.stub(kScreenTest, returns(c.outcode));
        mem.put32(kActor + kDescriptor, c.descriptor);
        mem.put16(kActor + kExitMask42e, c.exit_mask);
        mem.put16(kActor + kSignalF2, c.signal);
        ASSERT_TRUE(step());
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(mem.get16(kActor + kExitMask42e), c.mask_after);
        const u32 outcode = c.descriptor == kPlainClass ? 0u : c.outcode & 0xffff;
        EXPECT_EQ(mem.get16(kActor + kOutcode43a), outcode);
        EXPECT_EQ(stubs.calls_to(kRegister).size(), c.registered ? 1u : 0u);
        EXPECT_EQ(stubs.calls_to(kEventCursor).size(), c.registered ? 1u : 0u);
        const std::size_t screen_tests = c.descriptor == kPlainClass ? 1 : (c.registered ? 2 : 1);
        EXPECT_EQ(stubs.calls_to(kScreenTest).size(), screen_tests);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

}  // namespace
}  // namespace orvex::gen::test
