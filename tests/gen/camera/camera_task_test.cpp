// The per-frame camera task: request precedence over the team members, target kinds, the
// horizontal rules through the in-code tables, the vertical modes, clamps and recompute; and the
// two precedence look-ups.
#include <map>

#include "gen/records/camera.h"
#include "gen/records/libc.h"
#include "gen/tavun_part_13/camera_task.h"
#include "tests/gen/scene_flow/scene_flow_test.h"

namespace orvex::gen::test {
namespace {

using namespace camera;
using Calls = std::vector<std::pair<u32, u32>>;

constexpr u32 kFighter = 0x8c0a38ca;
constexpr u32 kOpponent = 0x8c0a3894;
constexpr u32 kDefaultX = 0x8c0db6e8;
constexpr u32 kToward = 0x8c0dbb2c;
constexpr u32 kMidpoint = 0x8c0dbcb4;
constexpr u32 kDefaultY = 0x8c0db9e0;
constexpr u32 kTowardY = 0x8c0dbaf0;
constexpr u32 kClampX = 0x8c0dbd2c;
constexpr u32 kClampY = 0x8c0dbd64;
constexpr u32 kRecompute = 0x8c0db580;
constexpr u32 kActors = 0x8c300000;
constexpr u32 kOpponentActor = 0x8c310000;

// Rule displacements of the table at 0x8c0dc228 by rule start.
constexpr u16 kRuleDefault = 32, kRuleFollow = 54, kRuleHold = 110, kRuleValue = 118, kRuleMidpoint = 144,
              kRuleBehind = 166, kRuleAhead = 298, kRuleFreeFollow = 434;

class CameraTask : public SceneFlowTest {
protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        for (u32 n = 0; n <= 64; n += 4) {
            mem.put32(libc::kMovmemWordTable + n, n == 0 ? 0x8c0fc550 : 0x8c0fc512 + 64 - n);
            mem.put32(libc::kMovmemLongTable + n, 0x8c0fc5ee - n);
        }
        for (u32 i = 0; i < 16; ++i) mem.put32(kCameraXPrecedence + 4 * i, i);  // mode m: precedence m
        const u32 y_list[5] = {0, 3, 1, 2, 4};
        for (u32 i = 0; i < 5; ++i) mem.put32(kCameraYPrecedence + 4 * i, y_list[i]);
        // Target kinds of modes 1-15: 1, 5, 6, 8 this member, 2 the opponent, 3 the value, others
        // nothing.
        for (u32 m = 1; m <= 15; ++m) {
            const bool own = m == 1 || m == 5 || m == 6 || m == 8;
            mem.put16(0x8c0dc090 + 2 * (m - 1), own ? 44 : m == 2 ? 64 : m == 3 ? 80 : 126);
        }
        // Rules of modes 0-15.
        const u16 rules[16] = {kRuleDefault, kRuleFollow, kRuleFollow, kRuleValue, kRuleMidpoint, kRuleBehind,
                               kRuleAhead, kRuleHold, kRuleFreeFollow, kRuleDefault, kRuleDefault, kRuleDefault,
                               kRuleDefault, kRuleDefault, kRuleDefault, kRuleDefault};
        for (u32 m = 0; m < 16; ++m) mem.put16(0x8c0dc228 + 2 * m, rules[m]);
        StubResult fighter;
        fighter.action = [this](sh4::Ctx& c, Memory&) {
            const auto it = present.find({c.r[4], c.r[5]});
            c.r[0] = it == present.end() ? 0 : it->second;
        };
        stubs.stub(kFighter, fighter);
        stubs.stub(kOpponent, returns(kOpponentActor));
        stubs.stub(kDefaultX, returns(5));
        stubs.stub(kToward, returns(7));
        stubs.stub(kMidpoint, returns(9));
        stubs.stub(kDefaultY, returns(3));
        stubs.stub(kTowardY, returns(u32(-4)));
        for (u32 t : {kClampX, kClampY, kRecompute}) stubs.stub(t);
        for (u32 t : {0x8c0fc4f4u, 0x8c0fc500u, 0x8c0dbeb6u}) stubs.allow(t);
        stubs.allow(0x8c0dbf2c);
        mem.put16(kCameraX, 400);
        mem.put16(kCameraY, 200);
        mem.put16(kOpponentActor + kFocusX, 1000);
        mem.put16(kOpponentActor + kFocusY, 500);
    }
    // A fighter for (p, s) with its requests.
    u32 member(u32 p, u32 s, u8 x_mode, u8 y_mode, s16 x_target = 0, s16 y_target = 0, u8 facing = 0) {
        const u32 a = kActors + 0x500 * (3 * p + s);
        present[{p, s}] = a;
        mem.put16(a + kFocusX, u16(600 + 10 * (3 * p + s)));
        mem.put16(a + kFocusY, u16(300 + 10 * (3 * p + s)));
        mem.put8(a + kFacing, facing);
        const u32 slot = team_slot(p, s);
        mem.put8(slot + kCameraXMode, x_mode);
        mem.put8(slot + kCameraYMode, y_mode);
        mem.put16(slot + kCameraXTarget, u16(x_target));
        mem.put16(slot + kCameraYTarget, u16(y_target));
        return a;
    }
    void frame() {
        stubs.calls.clear();
        ASSERT_TRUE(call(fn_8c0dbf8c, 0x8c2200a0));
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
    // Calls after the member scan: step routines, clamps, recompute, with r4.
    Calls moves() const {
        Calls out;
        for (const StubCall& c : stubs.calls)
            if (c.target != kFighter && c.target != kOpponent) out.emplace_back(c.target, c.r[0]);
        return out;
    }
    std::map<std::pair<u32, u32>, u32> present;
};

TEST_F(CameraTask, PrecedenceLookUps) {
    struct Case {
        sh4::GuestFn fn;
        u32 mode, r0;
    };
    for (const Case& c : {Case{fn_8c0dbeb6, 7, 7}, Case{fn_8c0dbeb6, 15, 15}, Case{fn_8c0dbeb6, 99, 0},
                          Case{fn_8c0dbf2c, 4, 4}, Case{fn_8c0dbf2c, 1, 2}, Case{fn_8c0dbf2c, 5, 0}}) {
        ASSERT_TRUE(call(c.fn, c.mode));
        EXPECT_EQ(ctx.r[0], c.r0) << c.mode;
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(CameraTask, NoRequestsTakeTheDefaultRules) {
    member(0, 0, 0, 0);
    frame();
    EXPECT_EQ(moves(), (Calls{{kDefaultX, moves()[0].second}, {kClampX, moves()[1].second},
                              {kDefaultY, moves()[2].second}, {kClampY, moves()[3].second},
                              {kRecompute, moves()[4].second}}));
    EXPECT_EQ(mem.get16(kCameraX), 405u);
    EXPECT_EQ(mem.get16(kCameraY), 203u);
    EXPECT_EQ(stubs.calls_to(kFighter).size(), 12u);
}

TEST_F(CameraTask, HorizontalRules) {
    struct Case {
        const char* what;
        u8 mode;
        u8 facing;
        u32 step_routine;
        u32 r4;  // argument of a step toward a stage x
        u16 camera_x;
        bool clamps;
    };
    const Case cases[] = {
        {"follow this member", 1, 0, kToward, 610, 407, true},
        {"follow the opponent", 2, 0, kToward, 1000, 407, true},
        {"toward the value", 3, 0, kToward, 0xfffffe0c, 407, true},
        {"midpoint", 4, 0, kMidpoint, 0, 409, true},
        {"behind, facing bit set", 5, 0x02, kToward, 0, 400, true},
        {"ahead, facing bit clear", 6, 0, kToward, 0, 400, true},
        {"hold", 7, 0, 0, 0, 400, true},
        {"follow without the clamp", 8, 0, kToward, 0, 400, false},
        {"mode 16 and above: default with the clamp", 20, 0, kDefaultX, 0, 405, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        present.clear();
        mem.put16(kCameraX, 400);
        member(0, 1, c.mode, 3, -500, 0, c.facing);
        frame();
        const Calls m = moves();
        ASSERT_GE(m.size(), 3u);
        std::size_t i = 0;
        if (c.step_routine != 0) {
            EXPECT_EQ(m[i].first, c.step_routine);
            if (c.r4 != 0) EXPECT_EQ(m[i].second, c.r4);
            ++i;
        }
        EXPECT_EQ(m[i].first == kClampX, c.clamps);
        if (c.mode == 5) EXPECT_EQ(stubs.calls_to(kToward)[0].r[0], u32(610 - 288));
        if (c.mode == 6) EXPECT_EQ(stubs.calls_to(kToward)[0].r[0], u32(610 - 288));
        if (c.mode != 5 && c.mode != 6 && c.mode != 8) EXPECT_EQ(mem.get16(kCameraX), c.camera_x);
    }
}

TEST_F(CameraTask, PrecedenceAndExclusions) {
    // Equal precedence: the first member stays; a higher one replaces it.
    member(0, 0, 3, 0, 111);
    member(0, 2, 3, 0, 222);
    member(1, 0, 1, 0);
    frame();
    EXPECT_EQ(stubs.calls_to(kToward)[0].r[0], 111u);
    // Facing bit 3 keeps a member out of the horizontal choice, not of the vertical one.
    present.clear();
    member(0, 0, 3, 4, 111, 150, 0x08);
    frame();
    EXPECT_EQ(stubs.calls_to(kDefaultX).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kTowardY)[0].r[0], 150u);
    // A mode missing from the list never replaces mode 0.
    present.clear();
    mem.put32(kCameraXPrecedence + 4 * 3, 77);
    member(0, 0, 3, 0, 111);
    frame();
    EXPECT_EQ(stubs.calls_to(kDefaultX).size(), 1u);
}

TEST_F(CameraTask, VerticalModes) {
    struct Case {
        const char* what;
        u8 mode;
        u8 facing;
        u16 camera_y;
        u32 step_routine;
    };
    const Case cases[] = {
        {"follow this member", 1, 0, u16(300 + 10 - 240), 0},
        {"follow the opponent", 2, 0, 260, 0},
        {"hold", 3, 0, 200, 0},
        {"toward the value", 4, 0, 196, kTowardY},
        {"excluded by facing bit 2", 4, 0x04, 203, kDefaultY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        present.clear();
        mem.put16(kCameraY, 200);
        member(0, 1, 0, c.mode, 0, 150, c.facing);
        frame();
        EXPECT_EQ(mem.get16(kCameraY), c.camera_y);
        EXPECT_EQ(stubs.calls_to(kClampY).size(), 1u);
        if (c.step_routine) EXPECT_EQ(stubs.calls_to(c.step_routine).size(), 1u);
        EXPECT_EQ(stubs.calls.back().target, kRecompute);
    }
}

TEST_F(CameraTask, MissingTargetActorMakesNoMove) {
    stubs.stub(kOpponent, returns(0));
    member(0, 0, 2, 2);
    frame();
    EXPECT_TRUE(stubs.calls_to(kToward).empty());
    EXPECT_EQ(mem.get16(kCameraX), 400u);
    EXPECT_EQ(mem.get16(kCameraY), 200u);
    EXPECT_EQ(stubs.calls_to(kClampX).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kClampY).size(), 1u);
}

}  // namespace
}  // namespace orvex::gen::test
