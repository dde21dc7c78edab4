// Object-script operations on the object itself: the reserved operations' frames, the
// conditional signals as a table of cases, the placement at the parent, the wait point, the
// object step and the frame counter reset.
#include <gtest/gtest.h>

#include <functional>

#include "gen/records/layer_script_state.h"
#include "gen/tavun_part_07/object_conditions.h"
#include "tests/gen/object_ops/ops_fixture.h"

namespace orvex::gen::test {
namespace {

namespace so = stage_object;
using namespace object_script;

constexpr u32 kLoopFlagTest = 0x8c08a546;
constexpr u32 kFloorTest = 0x8c0879d6;
constexpr u32 kObjectStep = 0x8c086920;

class ObjectConditions : public ObjectOpTest {};

TEST_F(ObjectConditions, ReservedOperationsStoreTheirArguments) {
    struct Case {
        sh4::GuestFn op;
        u32 address, result;
    };
    const Case cases[] = {
        {fn_8c08b676, 0x8c08b676, 0}, {fn_8c08b814, 0x8c08b814, 2}, {fn_8c08b898, 0x8c08b898, 3},
        {fn_8c08b8ae, 0x8c08b8ae, 3}, {fn_8c08b8c4, 0x8c08b8c4, 3}, {fn_8c08b8da, 0x8c08b8da, 3},
        {fn_8c08b8f0, 0x8c08b8f0, 3}, {fn_8c08b906, 0x8c08b906, 3}, {fn_8c08b91c, 0x8c08b91c, 3},
        {fn_8c08b9d8, 0x8c08b9d8, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = kOperands;
        ctx.r[5] = kObject;
        ctx.r[6] = kTask;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(c.op));
        EXPECT_EQ(ctx.r[0], c.result);
        expect_kept(before, {0});
        const std::vector<StoreRecord> expected = {{kStackTop - 4, 4, kOperands, c.address},
                                                   {kStackTop - 8, 4, kObject, c.address},
                                                   {kStackTop - 12, 4, kTask, c.address}};
        EXPECT_EQ(mem.stores, expected);
    }
}

TEST_F(ObjectConditions, SignalsWhenTheConditionHolds) {
    struct Case {
        const char* name;
        sh4::GuestFn op;
        std::vector<u16> operands;
        std::function<void(FixtureMemory&)> setup;
        bool posts;
        u32 result;
    };
    auto vel = [](u32 field, s32 v) { return [=](FixtureMemory& m) { m.put32(kObject + field, u32(v)); }; };
    auto frames = [](u16 n) { return [=](FixtureMemory& m) { m.put16(kObject + so::kFrameCount, n); }; };
    auto at = [](s16 x, s16 y, u8 flags) {
        return [=](FixtureMemory& m) {
            m.put16(kObject + so::kPosX, u16(x));
            m.put16(kObject + so::kPosY, u16(y));
            m.put8(kObject + so::kScriptFlags, flags);
        };
    };
    const Case cases[] = {
        {"frames reached", fn_8c08b932, {5, 10}, frames(10), true, 2},
        {"frames not reached", fn_8c08b932, {5, 10}, frames(9), false, 2},
        {"frames 0 always", fn_8c08b932, {5, 0}, frames(0), true, 2},
        {"frames compared unsigned", fn_8c08b932, {5, 0x8000}, frames(0x7fff), false, 2},
        {"vel_x <= 0 at 0", fn_8c08bba4, {1, 0}, vel(so::kVelX, 0), true, 2},
        {"vel_x >= 0 at 0", fn_8c08bbea, {1, 0}, vel(so::kVelX, 0), true, 2},
        {"vel_x <= -1.0", fn_8c08bba4, {1, 0xffff}, vel(so::kVelX, -0xffff), false, 2},
        {"vel_x >= 2.0", fn_8c08bbea, {1, 2}, vel(so::kVelX, 0x20000), true, 2},
        {"vel_y <= 1.0", fn_8c08bc30, {1, 1}, vel(so::kVelY, 0x10001), false, 2},
        {"vel_y >= -1.0", fn_8c08bc76, {1, 0xffff}, vel(so::kVelY, -0x10000), true, 2},
        {"stage test: never inside", fn_8c08b9ee, {3, 1}, at(-5, 10, 0x10), false, 2},
        {"stage test: left it", fn_8c08b9ee, {3, 1}, at(-5, 10, 0x08), true, 2},
        {"stage test: on the edges", fn_8c08b9ee, {3, 1}, at(1000, 0, 0x08), false, 2},
        {"stage test: past the width", fn_8c08b9ee, {3, 1}, at(1001, 0, 0x08), true, 2},
        {"stage test: past the height", fn_8c08b9ee, {3, 0xffff}, at(0, 601, 0x08), true, 2},
        {"view test: never inside", fn_8c08b9ee, {3, 0}, at(-500, 10, 0x08), false, 2},
        {"view test: on the edges", fn_8c08b9ee, {3, 0}, at(300, 20, 0x10), false, 2},
        {"view test: past the right", fn_8c08b9ee, {3, 0}, at(301, 20, 0x10), true, 2},
        {"view test: above the top", fn_8c08b9ee, {3, 0}, at(100, 19, 0x10), true, 2},
    };
    mem.put16(stage::kWidth, 1000);
    mem.put16(stage::kHeight, 600);
    mem.put16(0x8c27cab4, 20);   // view top
    mem.put16(0x8c27cab6, 260);  // bottom
    mem.put16(0x8c27cab8, 0xffc0);  // left -64
    mem.put16(0x8c27caba, 300);  // right
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        c.setup(mem);
        EXPECT_EQ(run_op(c.op, c.operands), c.result);
        EXPECT_EQ(posts(), c.posts ? std::vector<u32>{u32(s32(s16(c.operands[0])))} : std::vector<u32>{});
    }
}

TEST_F(ObjectConditions, LoopCountSignal) {
    struct Case {
        u16 count;
        u8 loop_count;
        u16 cmd_flags;
        bool posts;
    };
    const Case cases[] = {
        {0, 0, 0x0080, true},   {1, 0, 0x0080, true},  {2, 0, 0x0080, false}, {2, 1, 0x0080, true},
        {256, 254, 0x0080, false}, {256, 255, 0x0080, true}, {257, 255, 0x0080, false},
        {0xffff, 255, 0x0080, false}, {0, 5, 0x4000, false},
    };
    stubs.allow(kLoopFlagTest);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        stubs.calls.clear();
        mem.put8(kObject + so::kLayer + layer_script_state::kLoopCount, c.loop_count);
        mem.put16(kObject + so::kLayer + layer_script_state::kCmdFlags, c.cmd_flags);
        EXPECT_EQ(run_op(fn_8c08b79e, {0xfffe, c.count}), 2u);
        EXPECT_EQ(posts(), c.posts ? std::vector<u32>{0xfffffffe} : std::vector<u32>{});
    }
}

TEST_F(ObjectConditions, FloorSignalOnlyWhileRising) {
    for (auto [vel_y, floor, post] : {std::tuple<s32, u32, bool>{-1, 1, true}, {-1, 0, false}, {0, 1, false}, {5, 1, false}}) {
        SCOPED_TRACE(vel_y);
        stubs.calls.clear();
        stubs.stub(kFloorTest, returns(floor));
        mem.put32(kObject + so::kVelY, u32(vel_y));
        EXPECT_EQ(run_op(fn_8c08b82a, {7, 0xffff, 0x8000}), 3u);
        const auto tests = stubs.calls_to(kFloorTest);
        ASSERT_EQ(tests.size(), vel_y < 0 ? 1u : 0u);
        if (!tests.empty()) {
            EXPECT_EQ(tests[0].r[0], 0xffffu);
            EXPECT_EQ(tests[0].r[1], kObject);
            EXPECT_EQ(tests[0].r[2], 0x8000u);
        }
        EXPECT_EQ(posts().size(), post ? 1u : 0u);
    }
}

TEST_F(ObjectConditions, ParentSwitchSignal) {
    struct Case {
        u8 flags;
        u32 parent_flags;
        bool posts;
    };
    for (const Case& c : {Case{0x00, 1, true}, Case{0x00, 0xfe, false}, Case{0x02, 1, false}}) {
        SCOPED_TRACE(int(c.flags));
        stubs.calls.clear();
        mem.put8(kObject + so::kScriptFlags, c.flags);
        mem.put32(kParent + so::kObjectFlags, c.parent_flags);
        mem.clear_logs();
        EXPECT_EQ(run_op(fn_8c08b97e, {9}), 1u);
        EXPECT_EQ(posts().size(), c.posts ? 1u : 0u);
    }
}

TEST_F(ObjectConditions, PlacementAtTheParent) {
    struct Case {
        u8 direction;
        s16 x, y;
    };
    // Parent at (100, 200), spawn offset (10, -20), operands (3, 4).
    for (const Case& c : {Case{0x00, 113, 184}, Case{0x02, 87, 184}, Case{0x01, 113, 216}, Case{0xc3, 87, 216}}) {
        SCOPED_TRACE(int(c.direction));
        mem.record(kParent).half(so::kPosX, 100).half(so::kPosY, 200).byte(so::kDirection, c.direction);
        mem.record(kObject).word(so::kSpawnDx, 0x1000a).word(so::kSpawnDy, u32(-20)).word(so::kFracX, 7)
            .word(so::kFracY, 8).word(so::kVelX, 0x12345);
        fill_registers();
        ctx.r[4] = kOperands;
        const u32 r8 = ctx.r[8];
        EXPECT_EQ(run_op(fn_8c08b6ac, {3, 4}), 2u);
        EXPECT_EQ(ctx.r[8], r8);
        EXPECT_EQ(s16(mem.get16(kObject + so::kPosX)), c.x);
        EXPECT_EQ(s16(mem.get16(kObject + so::kPosY)), c.y);
        EXPECT_EQ(mem.get8(kObject + so::kDirection), c.direction);
        EXPECT_EQ(mem.get32(kObject + so::kFracX), 0u);
        EXPECT_EQ(mem.get32(kObject + so::kFracY), 0u);
        EXPECT_EQ(mem.get32(kObject + so::kVelX), 0x12345u);
    }
    // The sum wraps to 16 bits.
    mem.record(kParent).half(so::kPosX, 0x7fff).byte(so::kDirection, 0);
    mem.record(kObject).word(so::kSpawnDx, 0);
    run_op(fn_8c08b6ac, {1, 0});
    EXPECT_EQ(mem.get16(kObject + so::kPosX), 0x8000);
}

TEST_F(ObjectConditions, WaitPoint) {
    struct Case {
        u8 flags_before, flags_after;
        u32 resume_after;
    };
    for (const Case& c : {Case{0x04, 0x02, kOperands}, Case{0x06, 0x02, kOperands}, Case{0x02, 0x00, 0x8c4a0000},
                          Case{0x3d, 0x3b, kOperands}}) {
        SCOPED_TRACE(int(c.flags_before));
        mem.put8(kObject + so::kScriptFlags, c.flags_before);
        mem.put32(kObject + so::kScriptResume, 0x8c4a0000);
        EXPECT_EQ(run_op(fn_8c08bb14), 0x10u);
        EXPECT_EQ(mem.get8(kObject + so::kScriptFlags), c.flags_after);
        EXPECT_EQ(mem.get32(kObject + so::kScriptResume), c.resume_after);
    }
}

TEST_F(ObjectConditions, ObjectStepAndFrameReset) {
    stubs.stub(kObjectStep);
    for (u8 auto_step : {0x00, 0x01, 0x80}) {
        stubs.calls.clear();
        mem.put8(kObject + so::kAutoStep, auto_step);
        EXPECT_EQ(run_op(fn_8c08bb6e), 0u);
        const auto steps = stubs.calls_to(kObjectStep);
        ASSERT_EQ(steps.size(), auto_step ? 1u : 0u);
        if (auto_step) EXPECT_EQ(steps[0].r[0], kObject);
    }
    mem.put16(kObject + so::kFrameCount, 0x1234);
    mem.put16(kObject + so::kFrameCount + 2, 0x5678);
    EXPECT_EQ(run_op(fn_8c08b68c), 0u);
    EXPECT_EQ(mem.get16(kObject + so::kFrameCount), 0);
    EXPECT_EQ(mem.get16(kObject + so::kFrameCount + 2), 0x5678);
}

}  // namespace
}  // namespace orvex::gen::test
