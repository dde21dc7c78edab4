// The camera's step computations against fighters placed around a view from 100 to 740, and the
// vertical steps on a stage 704 high.
#include "gen/records/camera.h"
#include "gen/tavun_part_12/camera_steps.h"
#include "gen/tavun_part_13/camera_midpoint.h"
#include "tests/gen/scene_flow/scene_flow_test.h"

namespace orvex::gen::test {
namespace {

using namespace camera;

constexpr u32 kFighter = 0x8c0a38ca;
constexpr u32 kActive = 0x8c0a3866;
constexpr u32 kActors = 0x8c300000;

class CameraSteps : public SceneFlowTest {
protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        mem.put16(kViewLeft, 100);
        mem.put16(kViewRight, 740);
        mem.put16(kStageHeight, 704);
        mem.put16(kCameraY, 224);
        mem.put16(kCameraX, 443);
    }
    // Fighters of (player, slot) in scan order; the rest of the twelve slots are empty.
    struct Fighter {
        s16 focus_x, y;
        u8 facing = 0;
        u32 flags494 = 0;
    };
    void fighters(const std::vector<Fighter>& list) {
        std::vector<StubResult> results;
        for (u32 i = 0; i < 12; ++i) {
            if (i < list.size()) {
                const u32 a = kActors + 0x500 * i;
                mem.put16(a + kFocusX, u16(list[i].focus_x));
                mem.put16(a + kActorY, u16(list[i].y));
                mem.put8(a + kFacing, list[i].facing);
                mem.put32(a + kActionFlags494, list[i].flags494);
                results.push_back(returns(a));
            } else {
                results.push_back(returns(0));
            }
        }
        stubs.script(kFighter, results);
    }
    s32 step(sh4::GuestFn fn, u32 r4 = 0) {
        stubs.calls.clear();
        EXPECT_TRUE(call(fn, r4));
        EXPECT_EQ(ctx.r[15], kStackTop);
        return s32(ctx.r[0]);
    }
};

TEST_F(CameraSteps, DefaultHorizontalStep) {
    struct Case {
        const char* what;
        std::vector<Fighter> list;
        s32 step;
    };
    const Case cases[] = {
        {"soft left zone", {{150, 0}, {400, 0}}, -16},
        {"near both edges: midpoint", {{200, 0}, {650, 0}}, 5},
        {"beyond both limits: no move", {{110, 0}, {735, 0}}, 0},
        {"no zone touched", {{300, 0}, {500, 0}}, 0},
        {"no fighter", {}, 0},
        {"hard right zone", {{400, 0}, {730, 0}}, 16},
        {"near both edges: leftward midpoint", {{135, 0}, {700, 0}}, -2},
        {"excluded fighter", {{150, 0, 0x08}, {400, 0}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fighters(c.list);
        EXPECT_EQ(step(fn_8c0db6e8), c.step);
        EXPECT_EQ(stubs.calls_to(kFighter).size(), 12u);
        EXPECT_EQ(stubs.calls_to(kFighter)[5].r[0], 1u);  // player 1, slot 2
        EXPECT_EQ(stubs.calls_to(kFighter)[5].r[1], 2u);
    }
}

TEST_F(CameraSteps, StepTowardAStageX) {
    struct Case {
        const char* what;
        std::vector<Fighter> list;
        u32 target;
        s32 step;
    };
    const Case cases[] = {
        {"already centred", {{300, 0}}, 763, 0},
        {"limited by the leftmost fighter, then to 32", {{182, 0}}, 900, 32},
        {"limited by the leftmost fighter", {{150, 0}}, 900, 18},
        {"no fighter: d limited", {}, 100, -32},
        {"leftward forbidden", {{730, 0}}, 500, 0},
        {"leftward limited by the rightmost fighter", {{700, 0}}, 700, -8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fighters(c.list);
        EXPECT_EQ(step(fn_8c0dbb2c, c.target), c.step);
    }
}

TEST_F(CameraSteps, MidpointOfTheActiveFighters) {
    stubs.stub(0x8c0dbb2c, returns(7));
    mem.put16(kActors + kActorX, 900);
    mem.put16(kActors + 0x500 + kActorX, 600);
    stubs.script(kActive, {returns(kActors), returns(kActors + 0x500)});
    EXPECT_EQ(step(fn_8c0dbcb4), 7);
    ASSERT_EQ(stubs.calls_to(0x8c0dbb2c).size(), 1u);
    EXPECT_EQ(stubs.calls_to(0x8c0dbb2c)[0].r[0], 750u);
    EXPECT_EQ(stubs.calls_to(kActive)[1].r[0], 1u);
    mem.put16(kActors + kActorX, 601);
    stubs.script(kActive, {returns(kActors), returns(kActors + 0x500)});
    step(fn_8c0dbcb4);
    EXPECT_EQ(stubs.calls_to(0x8c0dbb2c)[0].r[0], 600u);
    stubs.script(kActive, {returns(kActors), returns(0)});
    EXPECT_EQ(step(fn_8c0dbcb4), 0);
    EXPECT_TRUE(stubs.calls_to(0x8c0dbb2c).empty());
}

TEST_F(CameraSteps, VerticalSteps) {
    struct Case {
        const char* what;
        std::vector<Fighter> list;
        s32 step;
    };
    const Case cases[] = {
        {"on the floor line", {{0, 672}, {0, 672}}, 16},
        {"highest at 560", {{0, 672}, {0, 560}}, -16},
        {"highest at 660: target 221", {{0, 660}}, -3},
        {"flag 494 bit 0 ignores the fighter", {{0, 100, 0, 1}}, 16},
        {"facing bit 2 ignores the fighter", {{0, 100, 0x04}}, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fighters(c.list);
        EXPECT_EQ(step(fn_8c0db9e0), c.step);
    }
    mem.put16(kCameraY, 220);
    fighters({{0, 660}});
    EXPECT_EQ(step(fn_8c0db9e0), 1);  // 704 - 3 - 480 - 220
    mem.put16(kCameraY, 224);
    EXPECT_EQ(step(fn_8c0dbaf0, 230), 6);
    EXPECT_EQ(step(fn_8c0dbaf0, 100), -16);
    EXPECT_EQ(step(fn_8c0dbaf0, 0xffffff00), -16);
}

}  // namespace
}  // namespace orvex::gen::test
