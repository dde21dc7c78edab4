// Motion set-up: the motion block a start writes, the mirrored heading and the anchor offset.
#include "gen/tavun_part_08/script_motion.h"

#include <cstring>

#include "tests/gen/script_opcodes/handler_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace actor;

constexpr u32 kSmod = 0x8c0fc374;

u32 bits(float v) {
    u32 b;
    std::memcpy(&b, &v, 4);
    return b;
}

class MotionOpcodes : public HandlerTest {
protected:
    void SetUp() override {
        HandlerTest::SetUp();
        mem.put_float(0x8c09a20c, 90.5f);
        mem.put_float(0x8c09a2e4, 180.25f);
        mem.put32(0x8c09a3bc, 0x7fc00001);  // copied as a word, even a NaN
    }
};

TEST_F(MotionOpcodes, StartWritesTheMotionBlock) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u16 opcode;
        u32 pc;
        u32 words;
        std::vector<u16> operands;
        u8 facing;
        u32 speed, accel, factor;
        u8 scaled;
        u32 heading;
    };
    const Case cases[] = {
        {"constant, facing +x", fn_8c09a14a, 0xa043, 0x8c09a14a, 2, {0x0102, 0xffff}, 0x02,
         0x00ffff00, 0, 0, 0, bits(0.0f)},
        {"constant, facing -x", fn_8c09a14a, 0xa043, 0x8c09a14a, 2, {1, 0x10}, 0x00, 0x1000, 0,
         0, 0, bits(90.5f)},
        {"growing", fn_8c09a210, 0xa044, 0x8c09a210, 3, {2, 0x10, 0xffff}, 0x00, 0x1000,
         0x000ffff0, 0, 0, bits(180.25f)},
        {"scaled", fn_8c09a2e8, 0xa045, 0x8c09a2e8, 3, {0, 0x10, 0x8000}, 0x00, 0x1000, 0,
         0x10000, 1, 0x7fc00001},
        {"scaled, facing +x", fn_8c09a2e8, 0xa045, 0x8c09a2e8, 3, {0, 0x10, 0x8000}, 0x03,
         0x1000, 0, 0x10000, 1, bits(0.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(kActor + kFacing, c.facing);
        ASSERT_TRUE(handle(c.fn, c.opcode, c.operands));
        EXPECT_EQ(ctx.r[0], c.words);
        const u8 kind = u8(c.operands[0]);
        EXPECT_EQ(effects(), (std::vector{
                                 store(kActor + kApproachAxes, 1, kind, c.pc),
                                 store(kActor + kMotionState65, 1, 0, c.pc),
                                 store(kActor + kRotation, 4, c.speed, c.pc),
                                 store(kActor + kRotationStep, 4, c.accel, c.pc),
                                 store(kActor + kRotationScale, 4, c.factor, c.pc),
                                 store(kActor + kRotationMode, 1, c.scaled, c.pc),
                                 store(kActor + kTurnStep, 4, 0, c.pc),
                                 store(kActor + kTurnLimit, 4, 0, c.pc),
                                 store(kActor + kTargetOffsetX, 2, 0, c.pc),
                                 store(kActor + kTargetOffsetY, 2, 0, c.pc),
                                 store(kActor + kHeading, 4, c.heading, c.pc),
                             }));
        expect_frame(false);

        mem.put8(kActor + kScriptFlags438, kFlagInterpreted);  // a later pass writes nothing
        ASSERT_TRUE(handle(c.fn, c.opcode, c.operands));
        EXPECT_EQ(ctx.r[0], c.words);
        EXPECT_TRUE(effects().empty());
        mem.put8(kActor + kScriptFlags438, kFlagFirstPass | kFlagInterpreted);
    }
}

TEST_F(MotionOpcodes, HeadingMirroredByFacing) {
    struct Case {
        u16 w0;
        u8 facing;
        float heading;
    };
    const Case cases[] = {
        {0, 0x00, 180.0f},   {90, 0x00, 90.0f},   {180, 0x00, 180.0f}, {181, 0x00, 359.0f},
        {200, 0x00, 340.0f}, {270, 0x00, 270.0f}, {359, 0x00, 181.0f}, {360, 0x00, 360.0f},
        {540, 0x00, 360.0f}, {540, 0x02, 540.0f}, {0, 0x03, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.w0);
        SCOPED_TRACE(int(c.facing));
        mem.put8(kActor + kFacing, c.facing);
        ASSERT_TRUE(handle(fn_8c09a3c0, 0xa046, {c.w0, 0xffff, 45}));
        EXPECT_EQ(ctx.r[0], 3u);
        constexpr u32 pc = 0x8c09a3c0;
        EXPECT_EQ(effects(), (std::vector{store(kActor + kHeading, 4, bits(c.heading), pc),
                                          store(kActor + kTurnStep, 4, bits(65535.0f), pc),
                                          store(kActor + kTurnLimit, 4, bits(45.0f), pc)}));
        if (c.facing & 0x02) {
            EXPECT_TRUE(stubs.calls.empty());
        }
        expect_frame(true);
    }
}

TEST_F(MotionOpcodes, HeadingTakesTheRemainderFromTheRuntime) {
    // A stub that keeps r2-r4 and answers 7: heading = 360 - 7 for w0 above 180.
    stubs.stub(kSmod, returns(7));
    ASSERT_TRUE(handle(fn_8c09a3c0, 0xa046, {300, 0, 0}));
    ASSERT_EQ(call_targets(), (std::vector<u32>{kSmod}));
    EXPECT_EQ(stubs.calls[0].pr, 0x8c09a3f2u);
    EXPECT_EQ(mem.get_float(kActor + kHeading), 353.0f);
}

TEST_F(MotionOpcodes, AnchorOffsetOnEveryPass) {
    mem.put8(kActor + kScriptFlags438, kFlagInterpreted);
    ASSERT_TRUE(handle(fn_8c09a48c, 0xa047, {0xfff0, 12}));
    EXPECT_EQ(ctx.r[0], 2u);
    EXPECT_EQ(effects(), (std::vector{store(kActor + kTargetOffsetX, 2, 0xfff0, 0x8c09a48c),
                                      store(kActor + kTargetOffsetY, 2, 12, 0x8c09a48c)}));
    EXPECT_EQ(s16(mem.get16(kActor + kTargetOffsetX)), -16);
    expect_frame(false);
}

}  // namespace
}  // namespace orvex::gen::test
