// Aux channel operations and step, and the two world-shift task handlers.
#include "gen/records/actor.h"
#include "gen/records/animation.h"
#include "gen/records/objects.h"
#include "gen/tavun_part_07/aux_channels.h"
#include "gen/tavun_part_07/world_shift.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kAux = 0x8c300000 + 0x4c, kCursor = 0x8c400000;

class AuxChannels : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        mem.put_float(0x8c09514c, 256.0f);  // the 8.8 divisor
        mem.put_float(0x8c0951a4, 64.0f);   // the velocity divisor
    }
    void fill() {
        for (u32 i = 0; i < 24; ++i) mem.put8(kAux + i, u8(0x30 + i));
    }
    u32 operate(sh4::GuestFn fn, u32 channel, u16 a = 0, u16 b = 0) {
        mem.put16(kCursor, a);
        mem.put16(kCursor + 2, b);
        ctx.r[4] = kCursor;
        ctx.r[5] = kAux;
        ctx.r[6] = channel;
        EXPECT_TRUE(run(fn));
        return ctx.r[0];
    }
};

TEST_F(AuxChannels, OperationsStoreOnTheirChannelOnly) {
    struct Case {
        sh4::GuestFn fn;
        u32 length;
        u16 a, b;
        u32 value, velocity, acceleration;  // 0xdead: kept
    };
    const u32 K = 0xdead;
    const Case cases[] = {
        {fn_8c084c14, 0, 0, 0, K, K, K},
        {fn_8c084c2e, 0, 0, 0, 0x3f800000, 0, 0},
        {fn_8c084c86, 2, 0x0300, 0, 0x40400000, 0, 0},      // 3.0
        {fn_8c084c86, 2, 0x0180, 0, 0x3fc00000, 0, 0},      // 1.5
        {fn_8c084d02, 4, 0xfffd, 5, K, 0xfffffff4, 20},
        {fn_8c084dc0, 0, 1, 1, K, K, K},
        {fn_8c084dda, 0, 1, 1, K, K, K},
        {fn_8c084df4, 2, 1, 1, K, K, K},
        {fn_8c084e0e, 4, 1, 1, K, K, K},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        for (u32 ch : {0u, 3u, 1u, 2u, 0x101u, 0x102u}) {
            fill();
            const std::vector<u8> before = mem.get_bytes(kAux, 24);
            EXPECT_EQ(operate(c.fn, ch, c.a, c.b), c.length);
            std::vector<u8> expected = before;
            const u32 sel = ch & 0xff;
            if (sel == 1 || sel == 2) {
                const u32 off = sel == 2 ? 4 : 0;
                auto put = [&](u32 at, u32 v) {
                    if (v == K) return;
                    for (u32 i = 0; i < 4; ++i) expected[at + i] = u8(v >> (8 * i));
                };
                put(off, c.value);
                put(8 + off, c.velocity);
                put(16 + off, c.acceleration);
            }
            EXPECT_EQ(mem.get_bytes(kAux, 24), expected) << "channel " << ch;
        }
    }
}

// The float operand pushes pr, opens 16 bytes (r4 at +12, r5 at +8, the selector byte at +7,
// the operand word at +4), converts with return address 0x8c084caa and keeps fr0 at +0.
TEST_F(AuxChannels, FloatOperandFrameAndConversionCall) {
    StubResult converted;
    converted.fr0 = 2.5f;
    stubs.stub(0x8c095110, converted);
    mem.clear_logs();
    EXPECT_EQ(operate(fn_8c084c86, 2, 0xff40), 2u);
    ASSERT_EQ(stubs.calls.size(), 1u);
    EXPECT_EQ(stubs.calls[0].pr, 0x8c084caau);
    EXPECT_EQ(stubs.calls[0].r[0], 0xffffff40u) << "the operand sign-extended";
    const u32 frame = kStackTop - 4 - 16;
    EXPECT_EQ(mem.get32(kStackTop - 4), kCallerPr);
    EXPECT_EQ(mem.get32(frame + 12), kCursor + 2) << "the spilled pointer, advanced";
    EXPECT_EQ(mem.get32(frame + 8), kAux);
    EXPECT_EQ(mem.get8(frame + 7), 2u);
    EXPECT_EQ(mem.get16(frame + 4), 0xff40u);
    EXPECT_EQ(mem.get_float(frame), 2.5f);
    EXPECT_EQ(mem.get_float(kAux + 4), 2.5f);
    EXPECT_EQ(ctx.t, 1u);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(AuxChannels, StepMovesByTheOldVelocity) {
    mem.record(kAux).real(0, 1.0f).real(4, 2.0f).word(8, 0).word(12, 64).word(16, 8).word(20, u32(-64));
    ctx.r[4] = kAux;
    ASSERT_TRUE(run(fn_8c084d66));
    EXPECT_EQ(mem.get_float(kAux), 1.0f);
    EXPECT_EQ(mem.get32(kAux + 8), 8u);
    EXPECT_EQ(mem.get_float(kAux + 4), 3.0f);
    EXPECT_EQ(mem.get32(kAux + 12), 0u);
    ctx.r[4] = kAux;
    ASSERT_TRUE(run(fn_8c084d66));
    EXPECT_EQ(mem.get_float(kAux), 1.125f);
    EXPECT_EQ(mem.get32(kAux + 8), 16u);
    EXPECT_EQ(mem.get_float(kAux + 4), 3.0f);
    EXPECT_EQ(s32(mem.get32(kAux + 12)), -64);
}

constexpr u32 kObjectA = 0x8c500000, kObjectB = 0x8c501000, kFighter = 0x8c502000;

class WorldShift : public AuxChannels {
protected:
    void place(u32 a, s16 x, s16 y, s16 latched_x, u32 descriptor, u8 flags) {
        mem.record(a).half(actor::kX, u16(x)).half(actor::kY, u16(y)).half(actor::kLatchedX, u16(latched_x))
            .half(actor::kLatchedY, u16(y)).half(actor::kMovedX, 0).half(actor::kMovedY, 0)
            .word(actor::kDescriptor, descriptor).byte(actor::kScriptFlags438, flags);
    }
    void setup(s16 sx, s16 sy) {
        place(kObjectA, 100, 50, 90, 0x1000, 0);
        place(kObjectB, 32767, 0, 0, 0x400, 0x80);  // marked to stay
        place(kFighter, 200, 60, 200, 0x204, 0);
        mem.put32(objects::kObjectCount, 3);
        mem.put_words(objects::kObjects, {kObjectA, kObjectB, kFighter});
        mem.put16(animation::kWorldShiftX, u16(sx));
        mem.put16(animation::kWorldShiftY, u16(sy));
        mem.put16(animation::kCameraScrollX, 5);
        mem.put16(animation::kCameraScrollY, 6);
    }
    s16 at(u32 a, u32 off) const { return s16(mem.get16(a + off)); }
};

TEST_F(WorldShift, FirstPassMovesEverythingAndKeepsTheShift) {
    setup(10, 0);
    for (int pass = 1; pass <= 2; ++pass) {
        ASSERT_TRUE(run(fn_8c084aa0));
        EXPECT_EQ(at(kObjectA, actor::kX), 100 + 10 * pass);
        EXPECT_EQ(at(kObjectA, actor::kLatchedX), 90 + 10 * pass);
        EXPECT_EQ(at(kObjectA, actor::kMovedX), 100 + 10 * pass);
        EXPECT_EQ(at(kObjectA, actor::kY), 50);
        EXPECT_EQ(at(kObjectA, actor::kMovedY), 50);
        EXPECT_EQ(at(kFighter, actor::kX), 200 + 10 * pass);
        EXPECT_EQ(at(kObjectB, actor::kX), s16(32767 + 10 * pass));  // 16-bit wrap
        EXPECT_EQ(s16(mem.get16(animation::kCameraScrollX)), 5 + 10 * pass);
        EXPECT_EQ(s16(mem.get16(animation::kCameraScrollY)), 6);
        EXPECT_EQ(mem.get16(animation::kWorldShiftX), 10);
    }
}

TEST_F(WorldShift, SecondPassSkipsFightersAndMarkedObjectsAndClears) {
    setup(-3, 4);
    ASSERT_TRUE(run(fn_8c084b54));
    EXPECT_EQ(at(kObjectA, actor::kX), 97);
    EXPECT_EQ(at(kObjectA, actor::kY), 54);
    EXPECT_EQ(at(kObjectA, actor::kLatchedY), 54);
    EXPECT_EQ(at(kObjectB, actor::kX), 32767);
    EXPECT_EQ(at(kFighter, actor::kX), 200);
    EXPECT_EQ(mem.get16(animation::kWorldShiftX), 0);
    EXPECT_EQ(mem.get16(animation::kWorldShiftY), 0);
    EXPECT_EQ(mem.get16(animation::kCameraScrollX), 5);
}

TEST_F(WorldShift, NoPendingShift) {
    setup(0, 0);
    mem.clear_logs();
    ASSERT_TRUE(run(fn_8c084aa0));
    EXPECT_TRUE(mem.stores.empty());
    ASSERT_TRUE(run(fn_8c084b54));
    ASSERT_EQ(mem.stores.size(), 2u);
    EXPECT_EQ(mem.stores[0].address, animation::kWorldShiftX);
    EXPECT_EQ(mem.stores[1].address, animation::kWorldShiftY);
    // An empty table: only the camera moves.
    setup(7, 0);
    mem.put32(objects::kObjectCount, 0);
    ASSERT_TRUE(run(fn_8c084aa0));
    EXPECT_EQ(at(kObjectA, actor::kX), 100);
    EXPECT_EQ(mem.get16(animation::kCameraScrollX), 12);
}

}  // namespace
}  // namespace orvex::gen::test
