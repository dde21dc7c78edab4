// Owner distance signals: the range along the facing, narrowing and wrap at 16 bits, the
// signal, and the debug outline of the tested range.
#include "gen/tavun_part_08/script_owner_distance.h"

#include "gen/records/guest_main.h"
#include "gen/records/objects.h"
#include "tests/gen/script_opcodes/handler_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace actor;

constexpr u32 kOwnerLookup = 0x8c096792;
constexpr u32 kSignal = 0x8c097d08;
constexpr u32 kDraw = 0x8c093654;

class OwnerDistanceOpcodes : public HandlerTest {
protected:
    void SetUp() override {
        HandlerTest::SetUp();
        stubs.stub(kOwnerLookup, returns(kOwner));
        stubs.stub(kSignal, returns(1));
        stubs.stub(kDraw, returns(0));
        mem.put32(guest_main::kDebugFlagWords, 0);
    }
    void place(s16 x, u8 facing, float scale, s16 owner_x) {
        mem.put16(kActor + kX, u16(x));
        mem.put8(kActor + kFacing, facing);
        mem.put_float(kActor + kScaleX, scale);
        mem.put16(kOwner + kX, u16(owner_x));
    }
    // The owner look-up, then the signal with w0 = 0xffff sign-extended when `signals`.
    void check_signal(bool signals, u32 owner_pr, u32 signal_pr) {
        const std::vector<StubCall>& calls = stubs.calls;
        ASSERT_GE(calls.size(), 1u);
        EXPECT_EQ(calls[0].target, kOwnerLookup);
        EXPECT_EQ(calls[0].r[0], kActor);
        EXPECT_EQ(calls[0].pr, owner_pr);
        if (signals) {
            ASSERT_EQ(calls.size(), 2u);
            EXPECT_EQ(calls[1].target, kSignal);
            EXPECT_EQ(calls[1].r[0], kActor);
            EXPECT_EQ(calls[1].r[1], 0xffffffffu);  // w0 = 0xffff, sign-extended
            EXPECT_EQ(calls[1].pr, signal_pr);
        } else {
            EXPECT_EQ(calls.size(), 1u);
        }
    }
};

struct Case {
    const char* what;
    s16 x;
    u8 facing;
    float scale;
    u16 distance;
    s16 owner_x;
    bool signals;
};

TEST_F(OwnerDistanceOpcodes, OwnerWithinRange) {
    const Case cases[] = {
        {"ahead, inside", 100, 0x02, 1.0f, 20, 110, true},
        {"ahead, far end included", 100, 0x02, 1.0f, 20, 120, true},
        {"ahead, own x included", 100, 0x02, 1.0f, 20, 100, true},
        {"ahead, one past", 100, 0x02, 1.0f, 20, 121, false},
        {"ahead, behind", 100, 0x02, 1.0f, 20, 99, false},
        {"facing -x, from x - d", 100, 0x01, 1.0f, 20, 80, true},
        {"facing -x, up to x", 100, 0x00, 1.0f, 20, 100, true},
        {"facing -x, right of x", 100, 0x00, 1.0f, 20, 101, false},
        {"scaled by 1.5, truncated", 100, 0x02, 1.5f, 15, 122, true},
        {"scaled by 1.5, one past", 100, 0x02, 1.5f, 15, 123, false},
        {"zero distance, same x", 100, 0x02, 3.0f, 0, 100, true},
        {"zero distance, other x", 100, 0x02, 3.0f, 0, 101, false},
        {"40000 narrows behind", 100, 0x02, 1.0f, 40000, -25000, true},
        {"40000 narrows, ahead fails", 100, 0x02, 1.0f, 40000, 101, false},
        {"end wraps: every owner passes", 32767, 0x02, 1.0f, 1, -30000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place(c.x, c.facing, c.scale, c.owner_x);
        ASSERT_TRUE(handle(fn_8c09b250, 0xa055, {0xffff, c.distance}));
        EXPECT_EQ(ctx.r[0], 2u);
        check_signal(c.signals, 0x8c09b27c, 0x8c09b310);
        EXPECT_TRUE(effects().empty());
        expect_frame(true, kOutlineBytes);
    }
}

TEST_F(OwnerDistanceOpcodes, OwnerFarEnoughAhead) {
    const Case cases[] = {
        {"exactly d ahead", 100, 0x02, 1.0f, 20, 120, true},
        {"one short", 100, 0x02, 1.0f, 20, 119, false},
        {"far ahead", 100, 0x02, 1.0f, 20, 2000, true},
        {"facing -x, d ahead", 100, 0x00, 1.0f, 20, 80, true},
        {"facing -x, behind", 100, 0x00, 1.0f, 20, 120, false},
        {"zero distance, same x", 100, 0x02, 1.0f, 0, 100, true},
        {"zero distance, behind", 100, 0x02, 1.0f, 0, 99, false},
        {"negative d, at most d", 100, 0x02, 1.0f, 40000, -25436, true},
        {"negative d, less far behind", 100, 0x02, 1.0f, 40000, -25435, false},
        {"delta wraps at 16 bits", -30000, 0x02, 1.0f, 100, 30000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place(c.x, c.facing, c.scale, c.owner_x);
        ASSERT_TRUE(handle(fn_8c09b3f4, 0xa056, {0xffff, c.distance}));
        EXPECT_EQ(ctx.r[0], 2u);
        check_signal(c.signals, 0x8c09b420, 0x8c09b4b4);
        EXPECT_TRUE(effects().empty());
        expect_frame(true, kOutlineBytes);
    }
}

TEST_F(OwnerDistanceOpcodes, AbsentOwnerReadsNearZero) {
    stubs.stub(kOwnerLookup, returns(0));
    place(0, 0x02, 1.0f, 0);
    ASSERT_TRUE(handle(fn_8c09b250, 0xa055, {0x0005, 10}));
    ASSERT_EQ(call_targets(), (std::vector<u32>{kOwnerLookup, kSignal}));  // x at 0 reads 0
    EXPECT_TRUE(effects().empty());
}

TEST_F(OwnerDistanceOpcodes, DebugOutlineOfTheRange) {
    mem.put32(guest_main::kDebugFlagWords, script::kOutlineDebugBit);
    mem.put_float(kActor + kDepth, 2.5f);
    mem.put16(objects::kStageBox + objects::kTop, u16(-40));
    mem.put16(objects::kStageBox + objects::kBottom, 200);
    mem.put16(kActor + kY, 50);
    struct Draw {
        const char* what;
        sh4::GuestFn fn;
        u16 opcode;
        u8 facing;
        u32 pr;
        float want[10];
    };
    const Draw draws[] = {
        {"A055 toward -x", fn_8c09b250, 0xa055, 0x00, 0x8c09b3d8,
         {100, -40, 100, 200, 80, 200, 80, -40, 100, -40}},
        {"A056 always toward +x and +y", fn_8c09b3f4, 0xa056, 0x00, 0x8c09b570,
         {100, 50, 100, 70, 120, 70, 120, 50, 100, 50}},
    };
    for (const Draw& d : draws) {
        SCOPED_TRACE(d.what);
        place(100, d.facing, 1.0f, 5000);  // no signal: drawn all the same
        ASSERT_TRUE(handle(d.fn, d.opcode, {1, 20}));
        ASSERT_EQ(call_targets(), (std::vector<u32>{kOwnerLookup, kDraw}));
        const StubCall& draw = stubs.calls[1];
        const u32 points = frame_base(true, kOutlineBytes) + kFrameOutline;
        EXPECT_EQ(draw.r[0], script::kOutlineColour);
        EXPECT_EQ(draw.r[1], 0u);
        EXPECT_EQ(draw.r[2], points);
        EXPECT_EQ(draw.r[3], 5u);
        EXPECT_EQ(draw.fr[0], 1.0f);
        EXPECT_EQ(draw.fr[1], 2.5f);
        EXPECT_EQ(draw.pr, d.pr);
        for (u32 i = 0; i < 10; ++i) EXPECT_EQ(mem.get_float(points + 4 * i), d.want[i]) << i;
        expect_frame(true, kOutlineBytes);
    }
}

TEST_F(OwnerDistanceOpcodes, FarCornerOfA056IsNotNarrowed) {
    mem.put32(guest_main::kDebugFlagWords, script::kOutlineDebugBit);
    place(32760, 0x02, 1.0f, 0);
    mem.put16(kActor + kY, 32760);
    ASSERT_TRUE(handle(fn_8c09b3f4, 0xa056, {1, 20}));
    const u32 points = frame_base(true, kOutlineBytes) + kFrameOutline;
    EXPECT_EQ(mem.get_float(points + 4 * 4), 32780.0f);
    EXPECT_EQ(mem.get_float(points + 4 * 5), 32780.0f);
}

}  // namespace
}  // namespace orvex::gen::test
