// Approach motions with angle constants in degrees and stubbed square root, arc tangent, sine
// and cosine: velocities, heading, the order of the calls and the passes of the turning one.
#include <cmath>

#include "gen/records/actor.h"
#include "gen/tavun_part_08/approach.h"
#include "tests/gen/objects/objects_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kActor = 0x8c300000;
constexpr u32 kSqrt = 0x8c013524, kCos = 0x8c0134c0, kSin = 0x8c013518, kAtan = 0x8c0fc6a0;
constexpr u32 kConvert = 0x8c095156, kVectorAngle = 0x8c096dc2, kWrap = 0x8c097050;
constexpr float kDegrees = 57.29578f;

class Approach : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        const std::pair<u32, float> constants[] = {
            {0x8c096ea4, kDegrees}, {0x8c096ea8, 1.0f},     {0x8c096eac, 180.0f},
            {0x8c096f34, kDegrees}, {0x8c096f38, 180.0f},   {0x8c096f3c, 1.0f},
            {0x8c096f40, 360.0f},   {0x8c0970bc, 360.0f},   {0x8c097010, 90.0f},
            {0x8c097014, 180.0f},   {0x8c097048, 270.0f},   {0x8c09704c, 360.0f},
            {0x8c096fa0, 90.0f},    {0x8c096fa4, 180.0f},   {0x8c096fa8, 270.0f},
            {0x8c097008, 360.0f},   {0x8c09700c, 360.0f},   {0x8c096fac, -180.0f},
            {0x8c097144, 65536.0f}, {0x8c097358, 65536.0f}, {0x8c09517c, 65536.0f}};
        for (const auto& [at, v] : constants) mem.put_float(at, v);
        stubs.stub(kSqrt, unary([](float x) { return std::sqrt(x); }));
        stubs.stub(kAtan, unary([](float x) { return std::atan(x); }));
        stubs.stub(kCos, angle([](float a) { return std::cos(a); }));
        stubs.stub(kSin, angle([](float a) { return std::sin(a); }));
        for (u32 t : {kConvert, kVectorAngle, kWrap, 0x8c096f44u, 0x8c096fd6u}) stubs.allow(t);
    }
    static StubResult unary(float (*fn)(float)) {
        StubResult s;
        s.action = [fn](sh4::Ctx& c, Memory&) { c.fr[0] = fn(c.fr[4]); };
        return s;
    }
    // The 16-bit angle in r4 read as whole degrees.
    static StubResult angle(float (*fn)(float)) {
        StubResult s;
        s.action = [fn](sh4::Ctx& c, Memory&) { c.fr[0] = fn(float(c.r[4] & 0xffff) / kDegrees); };
        return s;
    }
    void actor(s16 dx, s16 dy, s32 rotation, u8 facing, u8 axes = 0) {
        mem.record(kActor)
            .half(actor::kX, 100)
            .half(actor::kY, 200)
            .half(actor::kTargetX, u16(100 + dx))
            .half(actor::kTargetY, u16(200 + dy))
            .word(actor::kRotation, u32(rotation))
            .byte(actor::kFacing, facing)
            .byte(actor::kApproachAxes, axes)
            .word(actor::kAccelX, 7)
            .word(actor::kAccelY, 7)
            .byte(actor::kMotionModeX, 3)
            .byte(actor::kMotionModeY, 3);
    }
    s32 vx() const { return s32(mem.get32(kActor + actor::kVelocityX)); }
    s32 vy() const { return s32(mem.get32(kActor + actor::kVelocityY)); }
    float heading() const { return mem.get_float(kActor + actor::kHeading); }
    std::vector<u32> stubbed_calls() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
    void run_turning(s16 dx, s16 dy, float heading, float step, float limit) {
        stubs.calls.clear();
        actor(dx, dy, 8 << 16, 3);
        mem.put32(kActor + actor::kVelocityX, 7);
        mem.put32(kActor + actor::kVelocityY, 7);
        mem.put_float(kActor + actor::kHeading, heading);
        mem.put_float(kActor + actor::kTurnStep, step);
        mem.put_float(kActor + actor::kTurnLimit, limit);
        EXPECT_TRUE(call(fn_8c0972bc, kActor));
    }
    void expect_cleared() const {
        EXPECT_EQ(mem.get32(kActor + actor::kAccelX), 0u);
        EXPECT_EQ(mem.get32(kActor + actor::kAccelY), 0u);
        EXPECT_EQ(mem.get8(kActor + actor::kMotionModeX), 0);
        EXPECT_EQ(mem.get8(kActor + actor::kMotionModeY), 0);
    }
};

TEST_F(Approach, DirectApproachVelocities) {
    struct Case {
        s16 dx, dy;
        s32 rotation;  // S = 2 x rotation as 16.16
        u8 facing, axes;
        s32 vx, vy;
        float heading;
    };
    const Case cases[] = {
        {3, 4, 5 << 16, 3, 0, 0x18000, 0x20000, 53.0f},     // within reach: half the offset
        {3, 4, 5 << 16, 0, 0, -0x18000, -0x20000, 53.0f},   // facing 0: signs reversed
        {30, 40, 5 << 16, 3, 0, 0x30000, 0x40000, 53.0f},   // far: half of S along the line
        {30, 40, 5 << 16, 2, 0, 0x30000, -0x40000, 53.0f},
        {30, 40, -(5 << 16), 3, 0, -0x30000, -0x40000, 53.0f},  // negative speed: away
        {0, 40, 5 << 16, 3, 1, 0, 0, 90.0f},                // vertical offset, horizontal only
        {30, 40, 5 << 16, 3, 2, 0, 0x40000, 53.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << " facing " << int(c.facing));
        stubs.calls.clear();
        actor(c.dx, c.dy, c.rotation, c.facing, c.axes);
        ctx.r[5] = 0x1234;  // passed through, unused
        const sh4::Ctx before = regs();
        ASSERT_TRUE(call(fn_8c0970c0, kActor, 0x1234));
        EXPECT_EQ(vx(), c.vx);
        EXPECT_EQ(vy(), c.vy);
        EXPECT_EQ(heading(), c.heading);
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(stubbed_calls(), (std::vector<u32>{kSqrt, kAtan}));
        expect_cleared();
        for (int n : {8, 15}) EXPECT_EQ(ctx.r[n], before.r[n]);
    }
}

TEST_F(Approach, DirectApproachOnTheTarget) {
    actor(0, 0, 5 << 16, 3);
    mem.put32(kActor + actor::kVelocityX, 9);
    mem.put32(kActor + actor::kVelocityY, 9);
    ASSERT_TRUE(call(fn_8c0970c0, kActor));
    EXPECT_EQ(vx(), 0);
    EXPECT_EQ(vy(), 0);
    EXPECT_EQ(stubbed_calls(), (std::vector<u32>{kAtan}));  // no square root
    EXPECT_TRUE(std::isnan(stubs.calls[0].fr[0]));
    expect_cleared();
}

TEST_F(Approach, TurningApproachPasses) {
    struct Case {
        const char* what;
        s16 dx, dy;
        float heading, step, limit;
        std::vector<u32> calls;
        float heading_after;
        s32 vx, vy;
    };
    const float origin_angle = float(INT32_MIN);  // the vector angle of (0, 0): FTRC of a NaN
    const Case cases[] = {
        // theta 45 above heading + step and within the limit: turn to 40 at the full speed
        // 16; the second pass starts below 0 and wraps above theta, so it ends at once.
        {"turn", 100, 100, 30.0f, 10.0f, 45.0f, {kAtan, kCos, kSin}, 40.0f, 803255, 674011},
        // theta 45 at or below heading + step: straight at the target in both passes.
        {"direct", 100, 100, 40.0f, 10.0f, 45.0f, {kAtan, kSqrt, kAtan, kSqrt, kAtan}, 45.0f,
         0x5a827, 0x5a827},
        // heading + limit wraps below theta: the first pass ends at once, the second too.
        {"wrapped", 100, 100, 340.0f, 10.0f, 45.0f, {kAtan}, 340.0f, 7, 7},
        // on the target: the direct step's zero distance gives (0, 1.0).
        {"on target", 0, 0, 0.0f, 10.0f, 45.0f, {kAtan, kSqrt, kAtan}, origin_angle, 0, 0x10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        run_turning(c.dx, c.dy, c.heading, c.step, c.limit);
        EXPECT_EQ(stubbed_calls(), c.calls);
        EXPECT_EQ(heading(), c.heading_after);
        EXPECT_EQ(vx(), c.vx);
        EXPECT_EQ(vy(), c.vy);
        EXPECT_EQ(ctx.r[0], 0u);
        expect_cleared();
    }
}

TEST_F(Approach, TurningApproachAimsAlongTheTurnVectorInItsSecondPass) {
    // theta about 75: the first pass turns from 50 to 60; the second pass finds neither 15
    // nor 50 above theta and runs the direct step on the turn vector (16 cos 60, 16 sin 60):
    // half of it, and the heading of that vector.
    run_turning(100, 373, 50.0f, 10.0f, 45.0f);
    EXPECT_EQ(stubbed_calls(), (std::vector<u32>{kAtan, kCos, kSin, kSqrt, kAtan}));
    EXPECT_NEAR(vx(), 4 * 65536, 4);
    EXPECT_NEAR(vy(), std::lround(8 * std::sqrt(3.0) * 65536 / 2), 4);
    EXPECT_GE(heading(), 59.0f);
    EXPECT_LE(heading(), 60.0f);
    EXPECT_NEAR(stubs.calls[3].fr[0], 256.0f, 0.01f);  // the turn vector's squared length
}

}  // namespace
}  // namespace orvex::gen::test
