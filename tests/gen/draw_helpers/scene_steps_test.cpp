// The action effect end (only its side's bytes, the dispatcher's parameter and stack words) and
// the pseudo-task step into scene 258 (its calls in order and the words it sets).
#include <gtest/gtest.h>

#include "gen/records/actor.h"
#include "gen/tavun_part_11/scene_steps.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kActor = 0x8c400000;

StubResult answer(u32 r0) {
    StubResult out;
    out.r0 = r0;
    return out;
}

class SceneSteps : public GuestTest {};

TEST_F(SceneSteps, EffectEndClearsItsSideAndSends52) {
    for (u32 side : {0u, 1u, 3u}) {
        SCOPED_TRACE(side);
        for (u32 a = 0x8c35bde4; a < 0x8c35bdec + 4 * 36; ++a) mem.put8(a, 0x77);
        mem.put32(kActor + actor::kDescriptor, 0x8300 | side << 2 | 1 << 4);
        stubs.stub(0x8c0a377a, answer(0x8c2e0000 + side));
        stubs.stub(0x8c0c6338, answer(0));
        stubs.calls.clear();
        ctx.r[4] = kActor;
        ASSERT_TRUE(run(fn_8c0c7258));
        for (u32 s = 0; s < 4; ++s) {
            const u32 rec = 0x8c35bdec + 36 * s;
            const bool own = s == side;
            EXPECT_EQ(mem.get8(0x8c35bde4 + s), own ? 0 : 0x77) << s;
            EXPECT_EQ(mem.get8(rec), own ? 0 : 0x77) << s;
            EXPECT_EQ(mem.get32(rec + 4), own ? 0u : 0x77777777u) << s;
            EXPECT_EQ(mem.get8(rec + 8), own ? 0 : 0x77) << s;
            EXPECT_EQ(mem.get8(rec + 1), 0x77) << s;
        }
        EXPECT_EQ(mem.get8(0x8c35bde8), 0);
        ASSERT_EQ(stubs.calls.size(), 2u);
        EXPECT_EQ(stubs.calls[0].r[0], 0x8300u | side << 2 | 1 << 4);
        EXPECT_EQ(stubs.calls[1].target, 0x8c0c6338u);
        EXPECT_EQ(stubs.calls[1].r[0], 52u);
        EXPECT_EQ(stubs.calls[1].stack[0], 0x8c2e0000u + side);
        EXPECT_EQ(stubs.calls[1].stack[1], 0u);
        EXPECT_EQ(stubs.calls[1].stack[2], 0u);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(SceneSteps, StepIntoScene258) {
    const u32 targets[] = {0x8c0950cc, 0x8c0d9c38, 0x8c07a118, 0x8c010978, 0x8c07a156, 0x8c079b32};
    for (u32 t : targets) stubs.stub(t, answer(0));
    mem.put32(0x8c27cb90, 5);
    mem.put32(0x8c35c128, 5);
    mem.put32(0x8c27cb98, 5);
    ctx.r[4] = 0x8c213c54;
    ASSERT_TRUE(run(fn_8c0c9fac));
    ASSERT_EQ(stubs.calls.size(), std::size(targets));
    for (size_t i = 0; i < std::size(targets); ++i) EXPECT_EQ(stubs.calls[i].target, targets[i]);
    EXPECT_EQ(stubs.calls[0].r[0], 258u);
    EXPECT_EQ(stubs.calls[1].r[0], 0u);
    EXPECT_EQ(stubs.calls[1].r[1], 0u);
    EXPECT_EQ(stubs.calls[2].r[0], 0x8c0d95bcu);
    EXPECT_EQ(stubs.calls[3].r[0], 0u);
    EXPECT_EQ(stubs.calls[4].r[0], 0x8c111c04u);
    EXPECT_EQ(stubs.calls[5].r[0], 0x8c0ca0c8u);
    EXPECT_EQ(stubs.calls[5].r[1], 0x8c213c54u);
    EXPECT_EQ(mem.get32(0x8c27cb90), 1200u);
    EXPECT_EQ(mem.get32(0x8c35c128), 0u);
    EXPECT_EQ(mem.get32(0x8c27cb98), 0u);
    EXPECT_EQ(ctx.r[15], kStackTop);
    EXPECT_EQ(ctx.pr, kCallerPr);
}

}  // namespace
}  // namespace orvex::gen::test
