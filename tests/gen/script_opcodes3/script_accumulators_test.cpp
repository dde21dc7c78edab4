// Accumulator changes by timing and selector, linked-actor placement beside the owner, and
// requests 9 and 10.
#include "gen/tavun_part_09/script_accumulators.h"

#include "gen/records/fighter_gauges.h"
#include "gen/records/libc.h"
#include "tests/gen/script_opcodes/handler_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace actor;
namespace gauges = fighter_gauges;

constexpr u32 kFighterLookup = 0x8c0a3806;
constexpr u32 kOpponentLookup = 0x8c0a3836;
constexpr u32 kSmod = 0x8c0fc374;
constexpr u32 kOwnerLookup = 0x8c096792;
constexpr u32 kLinkedActor = 0x8c0d0514;
constexpr u32 kLinked = 0x8c303000;
constexpr u32 kLocal = 4;

class AccumulatorOpcodes : public HandlerTest {
protected:
    void SetUp() override {
        HandlerTest::SetUp();
        mem.put32(kActor + kDescriptor, 0x00001034);  // side 1, slot 3
        stubs.stub(kFighterLookup, returns(kOwner));
        stubs.stub(kOpponentLookup, returns(kOpponent));
        stubs.allow(kSmod);
    }
};

TEST_F(AccumulatorOpcodes, SelectorsAndTargets) {
    const u32 fields[6] = {gauges::kHealthAccumulator, gauges::kLimitAccumulator,
                           gauges::kAccumulator4da,    gauges::kGuardAccumulator,
                           kAccumulator4e0,            gauges::kStunAccumulator};
    EXPECT_EQ(fields[4], 0x4e0u);
    for (u16 selector = 0; selector < 6; ++selector) {
        for (u16 whose : {0, 3}) {
            SCOPED_TRACE(testing::Message() << "selector " << selector << " whose " << whose);
            const u32 target = whose == 0 ? kOwner : kOpponent;
            mem.put16(target + fields[selector], 0x0100);
            ASSERT_TRUE(handle(fn_8c09ce90, 0xa085, {selector, 0x0023, 1, 0, whose}));
            EXPECT_EQ(ctx.r[0], 5u);
            ASSERT_EQ(call_targets(),
                      (std::vector<u32>{whose == 0 ? kFighterLookup : kOpponentLookup}));
            EXPECT_EQ(stubs.calls[0].r[0], 0x1034u);
            EXPECT_EQ(stubs.calls[0].pr, whose == 0 ? 0x8c09cec0u : 0x8c09ced4u);
            EXPECT_EQ(effects(),
                      (std::vector{store(target + fields[selector], 2, 0x0123, 0x8c09ce90)}));
            expect_frame(true, kLocal);
        }
    }
}

TEST_F(AccumulatorOpcodes, TimingAndWrap) {
    const u32 field = kOwner + gauges::kHealthAccumulator;
    struct Case {
        const char* what;
        u16 selector, amount, timing, period;
        u8 flags;
        u16 stops;
        u16 before, after;
    };
    const Case cases[] = {
        {"first pass only, on it", 0, 5, 0, 0, 0x02, 0, 10, 15},
        {"first pass only, later", 0, 5, 0, 0, 0x00, 0, 10, 10},
        {"every pass", 0, 5, 1, 0, 0x00, 0, 10, 15},
        {"every 3rd stop: 6", 0, 5, 2, 3, 0x00, 6, 10, 15},
        {"every 3rd stop: 7", 0, 5, 2, 3, 0x00, 7, 10, 10},
        {"negative period: magnitude", 0, 5, 2, 0xfffd, 0x00, 9, 10, 15},
        {"period -1: every pass", 0, 5, 2, 0xffff, 0x00, 7, 10, 15},
        {"stops read unsigned", 0, 5, 2, 3, 0x00, 0x8001, 10, 15},  // 32769, not -32767
        {"timing 3 never", 0, 5, 3, 0, 0x02, 0, 10, 10},
        {"selector 6 changes nothing", 6, 5, 1, 0, 0x02, 0, 10, 10},
        {"selector 0xffff changes nothing", 0xffff, 5, 1, 0, 0x02, 0, 10, 10},
        {"0xffff + 1 wraps to 0", 0, 1, 1, 0, 0x00, 0, 0xffff, 0x0000},
        {"adding 0xffff subtracts 1", 0, 0xffff, 1, 0, 0x00, 0, 10, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(kActor + kScriptFlags438, c.flags);
        mem.put16(kActor + kScriptWait404, c.stops);
        mem.put16(field, c.before);
        ASSERT_TRUE(handle(fn_8c09ce90, 0xa085, {c.selector, c.amount, c.timing, c.period, 0}));
        EXPECT_EQ(ctx.r[0], 5u);
        EXPECT_EQ(stubs.calls.size(), 1u);  // the look-up on every pass
        EXPECT_EQ(mem.get16(field), c.after);
        if (c.before == c.after) EXPECT_TRUE(effects().empty());
        expect_frame(true, kLocal);
    }
}

// The remainder routine takes the dividend in r1 (the stop count, unsigned) and the divisor in
// r0 (w3, sign-extended).
TEST_F(AccumulatorOpcodes, RemainderArguments) {
    u32 dividend = 0, divisor = 0;
    StubResult remainder = returns(0);
    remainder.action = [&](sh4::Ctx& c, Memory&) {
        dividend = c.r[1];
        divisor = c.r[0];
    };
    stubs.stub(kSmod, remainder);
    mem.put16(kActor + kScriptWait404, 0x9000);
    ASSERT_TRUE(handle(fn_8c09ce90, 0xa085, {0, 1, 2, 0xfff9, 0}));
    ASSERT_EQ(call_targets(), (std::vector<u32>{kFighterLookup, kSmod}));
    EXPECT_EQ(stubs.calls[1].pr, 0x8c09cf40u);
    EXPECT_EQ(dividend, 0x9000u);
    EXPECT_EQ(divisor, 0xfffffff9u);
    EXPECT_EQ(mem.get16(kOwner + gauges::kHealthAccumulator), 1u);
}

TEST_F(AccumulatorOpcodes, ZeroPeriodAppliesAndRecordsTheError) {
    const u32 field = kOwner + gauges::kHealthAccumulator;
    mem.put32(libc::kErrno, 0);
    mem.put16(field, 40);
    ASSERT_TRUE(handle(fn_8c09ce90, 0xa085, {0, 2, 2, 0, 0}));
    EXPECT_EQ(mem.get16(field), 42u);
    EXPECT_EQ(mem.get32(libc::kErrno), 1102u);
}

TEST_F(AccumulatorOpcodes, MissingTargetWritesNothing) {
    stubs.stub(kOpponentLookup, returns(0));
    ASSERT_TRUE(handle(fn_8c09ce90, 0xa085, {0, 1, 1, 0, 1}));
    EXPECT_EQ(ctx.r[0], 5u);
    EXPECT_TRUE(effects().empty());
    EXPECT_TRUE(mem.unmapped.empty());
}

class LinkedPlacementOpcode : public HandlerTest {
protected:
    void SetUp() override {
        HandlerTest::SetUp();
        mem.put32(kActor + kDescriptor, 0x00000134);
        stubs.stub(kOwnerLookup, returns(kOwner));
        stubs.stub(kLinkedActor, returns(kLinked));
        mem.put16(kOwner + kX, 100);
        mem.put16(kOwner + kY, 50);
        mem.put_float(kOwner + kScaleX, 1.0f);
        mem.put_float(kOwner + kScaleY, 1.0f);
    }
};

TEST_F(LinkedPlacementOpcode, PlacedBesideTheOwner) {
    struct Case {
        const char* what;
        u8 facing;
        float scale_x, scale_y;
        u16 dx, dy;
        u16 x, y;
    };
    const Case cases[] = {
        {"both bits set", 0x03, 1.0f, 1.0f, 16, 0xfff8, 116, 42},
        {"both bits clear", 0x00, 1.0f, 1.0f, 16, 0xfff8, 84, 58},
        {"scaled and truncated", 0x03, 1.5f, 0.5f, 11, 11, 116, 55},
        {"x wraps at 16 bits", 0x02, 1.0f, 1.0f, 0x7fff, 0, u16(100 + 0x7fff), 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(kOwner + kFacing, c.facing);
        mem.put_float(kOwner + kScaleX, c.scale_x);
        mem.put_float(kOwner + kScaleY, c.scale_y);
        ASSERT_TRUE(handle(fn_8c09d024, 0xa086, {0x0101, c.dx, c.dy}));
        EXPECT_EQ(ctx.r[0], 3u);
        ASSERT_EQ(call_targets(), (std::vector<u32>{kOwnerLookup, kLinkedActor}));
        EXPECT_EQ(stubs.calls[0].r[0], kActor);
        EXPECT_EQ(stubs.calls[0].pr, 0x8c09d058u);
        EXPECT_EQ(stubs.calls[1].r[0], 0x134u);
        EXPECT_EQ(stubs.calls[1].r[1], 0x0101u);
        EXPECT_EQ(stubs.calls[1].pr, 0x8c09d07cu);
        EXPECT_EQ(effects(), (std::vector{store(kLinked + kX, 2, c.x, 0x8c09d024),
                                          store(kLinked + kY, 2, c.y, 0x8c09d024),
                                          store(kLinked + kFractionX, 4, 0, 0x8c09d024),
                                          store(kLinked + kFractionY, 4, 0, 0x8c09d024)}));
        expect_frame(true, kLocal);
    }
}

// 3000001.5 * 3 is 9000004.5, a tie between two floats. Added to x = 1 in one fused step it
// rounds to the even 9000006; rounded first (to 9000004) it would give 9000005. Subtracted, the
// product is rounded first: 1 - 9000004 = -9000003 (fused: -9000004). Low 16 bits are stored.
TEST_F(LinkedPlacementOpcode, AddingIsFusedSubtractingRoundsTheProduct) {
    mem.put16(kOwner + kX, 1);
    mem.put_float(kOwner + kScaleX, 3000001.5f);
    mem.put8(kOwner + kFacing, 0x02);
    ASSERT_TRUE(handle(fn_8c09d024, 0xa086, {0, 3, 0}));
    EXPECT_EQ(mem.get16(kLinked + kX), 9000006u & 0xffff);
    mem.put8(kOwner + kFacing, 0x00);
    ASSERT_TRUE(handle(fn_8c09d024, 0xa086, {0, 3, 0}));
    EXPECT_EQ(mem.get16(kLinked + kX), u32(-9000003) & 0xffff);
}

TEST_F(LinkedPlacementOpcode, LaterPassesDoNothing) {
    mem.put8(kActor + kScriptFlags438, 0);
    mem.put16(kOperands, 0);  // operands are not read: nothing changes with them
    ASSERT_TRUE(handle(fn_8c09d024, 0xa086, {1, 2, 3}));
    EXPECT_EQ(ctx.r[0], 3u);
    EXPECT_TRUE(stubs.calls.empty());
    EXPECT_TRUE(effects().empty());
    expect_frame(true, kLocal);
}

TEST_F(LinkedPlacementOpcode, MissingLinkedActorWritesNothing) {
    stubs.stub(kLinkedActor, returns(0));
    ASSERT_TRUE(handle(fn_8c09d024, 0xa086, {1, 2, 3}));
    EXPECT_EQ(ctx.r[0], 3u);
    EXPECT_TRUE(effects().empty());
    EXPECT_TRUE(mem.unmapped.empty());
}

TEST_F(AccumulatorOpcodes, RequestsNineAndTen) {
    struct Case {
        sh4::GuestFn fn;
        u32 pc;
        u16 opcode;
        u32 bit;
        u32 param;
    };
    for (const Case& c : {Case{fn_8c09d164, 0x8c09d164, 0xa087, 0x400, 0x428},
                          Case{fn_8c09d19c, 0x8c09d19c, 0xa088, 0x200, 0x426}}) {
        SCOPED_TRACE(c.opcode);
        mem.put32(kActor + kScriptRequests410, 0x00010001);
        ASSERT_TRUE(handle(c.fn, c.opcode, {0x1234}));
        ASSERT_TRUE(handle(c.fn, c.opcode, {0x5678}));  // the second parameter stays
        EXPECT_EQ(ctx.r[0], 1u);
        EXPECT_EQ(effects(),
                  (std::vector{store(kActor + kScriptRequests410, 4, 0x00010001 | c.bit, c.pc),
                               store(kActor + c.param, 2, 0x5678, c.pc)}));
        expect_frame(false);
    }
}

}  // namespace
}  // namespace orvex::gen::test
