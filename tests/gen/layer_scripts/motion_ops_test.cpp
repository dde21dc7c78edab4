// The motion operations: per operation and axis the fields written (and only those), the
// operand bytes returned whatever the axis, the multiplied velocity of mode 0x02, the call gate
// and the last-frame test.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "gen/tavun_part_07/layer_motion_ops.h"
#include "tests/gen/layer_scripts/layer_fixture.h"

namespace orvex::gen::test {
namespace {

namespace so = stage_object;

constexpr u32 kOperands = 0x8c480000;
constexpr u32 kMultiply = 0x8c0840fa;

// The x-axis fields by their offset; the y field lies at +4 (words), +1 (mode byte), +2 (halfword).
enum Field { kStep, kVel, kAccel, kParam, kFactor, kMode, kParam16, kWork };
constexpr u32 kOffsetX[] = {so::kStepX, so::kVelX, so::kAccelX, so::kMotionParamX, so::kVelFactorX,
                            so::kMotionModeX, so::kMotionParam16X, so::kMotionWorkX};
constexpr u32 kSizes[] = {4, 4, 4, 4, 4, 1, 2, 4};
constexpr u32 kYStride[] = {4, 4, 4, 4, 4, 1, 2, 4};

class MotionOps : public LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        stubs.allow(kMultiply);
    }
    // Every motion field of both axes set to a marker.
    void mark_fields() {
        for (u32 a = kObject; a < kObject + 0x4c; ++a) mem.put8(a, 0xcd);
    }
    u32 field(Field k, u32 axis) const {
        const u32 a = kObject + kOffsetX[k] + (axis == 2 ? kYStride[k] : 0);
        return kSizes[k] == 4 ? mem.get32(a) : kSizes[k] == 2 ? mem.get16(a) : mem.get8(a);
    }
    u32 run_op(sh4::GuestFn op, std::vector<u16> operands, u32 axis) {
        mark_fields();
        put_words(kOperands, operands);
        ctx.r[4] = kOperands;
        ctx.r[5] = kObject;
        ctx.r[6] = axis;
        EXPECT_TRUE(run(op));
        return ctx.r[0];
    }
};

TEST_F(MotionOps, FieldsPerOperation) {
    struct Case {
        const char* name;
        sh4::GuestFn op;
        std::vector<u16> operands;
        u32 bytes;
        std::map<Field, u32> written;  // every other field keeps its marker
    };
    const Case cases[] = {
        {"still", fn_8c08a586, {}, 0, {{kStep, 0}, {kVel, 0}, {kAccel, 0}, {kParam, 0}, {kFactor, 0}, {kMode, 1}}},
        {"step", fn_8c08a604, {0xffff}, 2, {{kStep, 0xffffffff}, {kVel, 0}, {kAccel, 0}, {kParam, 0}, {kFactor, 0}, {kMode, 1}}},
        {"step fraction 0x0180", fn_8c08aa16, {0x0180}, 2, {{kStep, 1}, {kVel, 0}, {kAccel, 0}, {kParam, 0}, {kFactor, 0}, {kMode, 1}}},
        {"step fraction 0xff80", fn_8c08aa16, {0xff80}, 2, {{kStep, 0xffffffff}, {kVel, 0}, {kAccel, 0}, {kParam, 0}, {kFactor, 0}, {kMode, 1}}},
        {"step fraction 0x007f", fn_8c08aa16, {0x007f}, 2, {{kStep, 0}, {kVel, 0}, {kAccel, 0}, {kParam, 0}, {kFactor, 0}, {kMode, 1}}},
        {"velocity", fn_8c08a688, {0x0123}, 2, {{kStep, 0}, {kVel, 0x12300}, {kAccel, 0}, {kParam, 0}, {kFactor, 0}, {kMode, 1}}},
        {"velocity negative", fn_8c08a688, {0xffff}, 2, {{kStep, 0}, {kVel, 0xffffff00}, {kAccel, 0}, {kParam, 0}, {kFactor, 0}, {kMode, 1}}},
        {"velocity and acceleration", fn_8c08a710, {0x0010, 0xfffe}, 4, {{kStep, 0}, {kVel, 0x1000}, {kAccel, 0xffffffe0}, {kParam, 0}, {kFactor, 0}, {kMode, 1}}},
        {"acceleration keeps the velocity", fn_8c08a7ac, {0x0003}, 2, {{kStep, 0}, {kAccel, 0x30}, {kParam, 0}, {kFactor, 0}, {kMode, 1}}},
        {"parameter, mode 4", fn_8c08a902, {0x8000}, 2, {{kStep, 0}, {kVel, 0}, {kAccel, 0}, {kParam, 0xffff8000}, {kFactor, 0}, {kMode, 4}}},
        {"parameter, mode 8", fn_8c08a98c, {0x0042}, 2, {{kStep, 0}, {kVel, 0}, {kAccel, 0}, {kParam, 0x42}, {kFactor, 0}, {kMode, 8}}},
        {"timed", fn_8c08aaa8, {0x0001, 0x1234}, 4, {{kStep, 0}, {kVel, 0x100}, {kAccel, 0}, {kParam, 0}, {kFactor, 0}, {kMode, 0x10}, {kParam16, 0x12}, {kWork, 0}}},
        {"timed negative", fn_8c08aaa8, {0x0001, 0xff00}, 4, {{kStep, 0}, {kVel, 0x100}, {kAccel, 0}, {kParam, 0}, {kFactor, 0}, {kMode, 0x10}, {kParam16, 0xffff}, {kWork, 0}}},
        {"timed with acceleration", fn_8c08ab64, {0x0002, 0x0001, 0x0300}, 6, {{kStep, 0}, {kVel, 0x200}, {kAccel, 0x10}, {kParam, 0}, {kFactor, 0}, {kMode, 0x10}, {kParam16, 3}, {kWork, 0}}},
        {"factor 0x4000", fn_8c08a82c, {0x0123, 0x4000}, 4, {{kStep, 0}, {kVel, 0x9180}, {kAccel, 0}, {kParam, 0}, {kFactor, 0x8000}, {kMode, 2}}},
        {"factor of a negative velocity", fn_8c08a82c, {0xffff, 0x4000}, 4, {{kStep, 0}, {kVel, 0xffffff80}, {kAccel, 0}, {kParam, 0}, {kFactor, 0x8000}, {kMode, 2}}},
        {"factor 0", fn_8c08a82c, {0x0123, 0x0000}, 4, {{kStep, 0}, {kVel, 0}, {kAccel, 0}, {kParam, 0}, {kFactor, 0}, {kMode, 2}}},
        {"empty", fn_8c08a56c, {}, 0, {}},
    };
    for (const Case& c : cases) {
        for (u32 axis : {1u, 2u, 0u, 3u, 0x101u}) {
            SCOPED_TRACE(std::string(c.name) + " axis " + std::to_string(axis));
            fill_registers();
            EXPECT_EQ(run_op(c.op, c.operands, axis), c.bytes);
            const u32 acting = axis & 0xff;
            for (u32 k = kStep; k <= kWork; ++k) {
                for (u32 a : {1u, 2u}) {
                    const auto it = c.written.find(Field(k));
                    const u32 marker = kSizes[k] == 4 ? 0xcdcdcdcd : kSizes[k] == 2 ? 0xcdcd : 0xcd;
                    const u32 expected = (a == acting && it != c.written.end()) ? it->second : marker;
                    EXPECT_EQ(field(Field(k), a), expected) << "field " << k << " of axis " << a;
                }
            }
        }
    }
}

TEST_F(MotionOps, GatePassesOperandsAndAnswersMinusOne) {
    constexpr u32 kOp = 0x8c7e0400;
    mem.put32(layer_script::kMotionOps + 4 * 7, kOp);
    stubs.stub(kOp, returns(6));
    fill_registers();
    ctx.r[15] -= 4;
    mem.put32(ctx.r[15], kObject);
    ctx.r[4] = 0x1ff;  // low byte -1
    ctx.r[5] = 0x37;   // operation 7
    ctx.r[6] = 0xabcd0001;
    ctx.r[7] = 0x12340002;
    ASSERT_TRUE(run(fn_8c08ac34));
    EXPECT_EQ(ctx.r[0], 0xffffffffu);
    const auto calls = stubs.calls_to(kOp);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].r[1], kObject);
    EXPECT_EQ(calls[0].r[2], 0xffffffffu);
    EXPECT_EQ(mem.get16(calls[0].r[0]), 1);
    EXPECT_EQ(mem.get16(calls[0].r[0] + 2), 2);
    EXPECT_EQ(mem.get16(calls[0].r[0] + 4), 2);
}

TEST_F(MotionOps, GateIntoTheTimedOperationTakesTheSecondOperandTwice) {
    mem.put32(layer_script::kMotionOps + 4 * 3, 0x8c08ab64);
    stubs.allow(0x8c08ab64);
    ctx.r[15] -= 4;
    mem.put32(ctx.r[15], kObject);
    ctx.r[4] = 1;
    ctx.r[5] = 3;
    ctx.r[6] = 1;
    ctx.r[7] = 0x0200;
    ASSERT_TRUE(run(fn_8c08ac34));
    EXPECT_EQ(ctx.r[0], 0xffffffffu);
    EXPECT_EQ(mem.get32(kObject + so::kVelX), 0x100u);
    EXPECT_EQ(mem.get32(kObject + so::kAccelX), 0x2000u);
    EXPECT_EQ(mem.get16(kObject + so::kMotionParam16X), 2);
}

TEST_F(MotionOps, LastFrameTestAndTail) {
    for (auto [flags, answer] : {std::pair<u16, u32>{0x0080, 1}, {0xff7f, 0}, {0xffff, 1}, {0, 0}}) {
        mem.put16(kLayer + layer_script_state::kCmdFlags, flags);
        ctx.r[4] = kLayer;
        ASSERT_TRUE(run(fn_8c08a546));
        EXPECT_EQ(ctx.r[0], answer) << flags;
    }
    // The tail drops a 12-byte frame and keeps r0.
    fill_registers();
    ctx.r[15] -= 12;
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c08aa0e));
    EXPECT_EQ(ctx.r[15], before.r[15] + 12);
    expect_kept(before, {15});
}

}  // namespace
}  // namespace orvex::gen::test
