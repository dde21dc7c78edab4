// Opponent range opcodes: the deferred check registration, 0xA00C's immediate test in the
// actor's own facing, and the debug outlines passed to the drawer.
#include "gen/tavun_part_08/script_ranges.h"

#include <cmath>

#include "gen/records/guest_main.h"
#include "gen/records/objects.h"
#include "tests/gen/script_opcodes/handler_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace actor;

constexpr u32 kOpponentTask = 0x8c311000;
constexpr u32 kOpponentLookup = 0x8c0a37b8;
constexpr u32 kSetSignal = 0x8c097d08;
constexpr u32 kDrawOutline = 0x8c093654;
constexpr u16 kFacesRight = 0x02;

class RangeOpcodes : public HandlerTest {
protected:
    void SetUp() override {
        HandlerTest::SetUp();
        stubs.stub(kOpponentLookup, returns(kOpponentTask));
        StubResult drawn;
        drawn.action = [this](sh4::Ctx& c, Memory&) {
            outline.clear();
            for (u32 i = 0; i < 10; ++i) outline.push_back(mem.get_float(c.r[6] + 4 * i));
            fr4 = c.fr[4];
            fr5 = c.fr[5];
        };
        stubs.stub(kDrawOutline, drawn);
        mem.put32(kOpponentTask + 0x10, kOpponent);
        mem.put16(kActor + kX, 100);
        mem.put16(kActor + kY, 50);
        mem.put_float(kActor + kDepth, 0.25f);
        mem.put16(objects::kStageBox + objects::kTop, u16(-20));
        mem.put16(objects::kStageBox + objects::kBottom, 200);
    }
    std::vector<float> outline;
    float fr4 = 0, fr5 = 0;
};

TEST_F(RangeOpcodes, ImmediateTestInTheActorsFacing) {
    struct Case {
        const char* what;
        u16 facing;
        s16 opponent_x;
        u16 w1;
        float scale;
        bool signals;
    };
    const Case cases[] = {
        {"level with r = 0", kFacesRight, 100, 0, 1.0f, true},
        {"behind with r = 0", kFacesRight, 99, 0, 1.0f, false},
        {"39 in front of r = 40", kFacesRight, 139, 40, 1.0f, false},
        {"40 in front of r = 40", kFacesRight, 140, 40, 1.0f, true},
        {"facing left: in front is smaller x", 0, 60, 40, 1.0f, true},
        {"facing left: larger x is behind", 0, 140, 40, 1.0f, false},
        {"r = -40, exactly 40 behind", kFacesRight, 60, u16(-40), 1.0f, true},
        {"r = -40, 39 behind", kFacesRight, 61, u16(-40), 1.0f, false},
        {"r = -40, in front", kFacesRight, 200, u16(-40), 1.0f, false},
        {"negative scale makes r negative", kFacesRight, 50, 50, -1.0f, true},
        {"the opponent's facing plays no part", kFacesRight | 0x100, 150, 40, 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put16(kActor + kFacing, c.facing);
        mem.put16(kOpponent + kFacing, 0);
        mem.put16(kOpponent + kX, u16(c.opponent_x));
        mem.put_float(kActor + kScaleX, c.scale);
        mem.put32(kActor + kRangeBits470, 0x1);
        mem.put16(kActor + kSignalF2, 0xffff);
        ASSERT_TRUE(handle(fn_8c098320, 0xa00c, {0x0033, c.w1}));
        EXPECT_EQ(ctx.r[0], 2u);
        EXPECT_EQ(mem.get32(kActor + kRangeBits470), 0x3u);
        EXPECT_EQ(mem.get32(kActor + kRangeBranches478 + 4), kOperands);
        EXPECT_EQ(mem.get16(kActor + kSignalF2), c.signals ? 0x33u : 0xffffu);
        // The signal goes through the shared setter (its own store pc).
        std::vector<StoreRecord> expected = {
            store(kActor + kRangeBits470, 4, 0x3, 0x8c098320),
            store(kActor + kRangeBranches478 + 4, 4, kOperands, 0x8c098320)};
        if (c.signals) expected.push_back(store(kActor + kSignalF2, 2, 0x33, kSetSignal));
        EXPECT_EQ(effects(), expected);
        EXPECT_EQ(call_targets(), std::vector<u32>{kOpponentLookup});
        EXPECT_EQ(stubs.calls[0].r[0], 0u);  // the actor's descriptor
        expect_frame(true, kOutlineBytes);
    }
}

TEST_F(RangeOpcodes, A00CSignalsTheFinishWithFfff) {
    mem.put16(kActor + kFacing, kFacesRight);
    mem.put16(kOpponent + kX, 100);
    mem.put16(kActor + kSignalF2, 0x0005);
    ASSERT_TRUE(handle(fn_8c098320, 0xa00c, {0xffff, 0}));
    EXPECT_EQ(mem.get16(kActor + kSignalF2), 5u);
    EXPECT_NE(mem.get8(kActor + kScriptFlags438) & kFlagFinish, 0u);
}

TEST_F(RangeOpcodes, A00BRegistersOnlyAndTheLaterAddressWins) {
    mem.put32(kActor + kRangeBits470, 0x2);
    mem.put16(kOpponent + kX, 100);
    ASSERT_TRUE(handle(fn_8c098196, 0xa00b, {7, 0}));
    EXPECT_EQ(ctx.r[0], 2u);
    EXPECT_EQ(effects(), (std::vector{store(kActor + kRangeBits470, 4, 0x3, 0x8c098196),
                                      store(kActor + kRangeBranches478, 4, kOperands, 0x8c098196)}));
    EXPECT_TRUE(stubs.calls.empty());
    expect_frame(true, kOutlineBytes);
    mem.put16(kScript + 4, 0xa00b);
    mem.clear_logs();
    ctx.r[4] = kScript + 6;
    ctx.r[5] = kActor;
    ctx.r[6] = kTask;
    ASSERT_TRUE(run(fn_8c098196));
    EXPECT_EQ(mem.get32(kActor + kRangeBranches478), kScript + 6);
}

TEST_F(RangeOpcodes, DebugOutlines) {
    mem.put32(guest_main::kDebugFlagWords, 0x800);
    mem.put_float(kActor + kScaleX, 1.5f);
    mem.put_float(kActor + kScaleY, 0.5f);
    mem.put16(kOpponent + kX, 0);
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u16 opcode;
        u16 facing;
        std::vector<float> points;
    };
    // A00B: d = 40 * 1.5 = 60 from x = 100 over the stage box's height. A00C: r = 60, the far
    // corner at x + 1.5 * 60 and y + 0.5 * 60.
    const Case cases[] = {
        {"A00B facing right", fn_8c098196, 0xa00b, kFacesRight,
         {100, -20, 100, 200, 160, 200, 160, -20, 100, -20}},
        {"A00B facing left", fn_8c098196, 0xa00b, 0, {100, -20, 100, 200, 40, 200, 40, -20, 100, -20}},
        {"A00C", fn_8c098320, 0xa00c, kFacesRight, {100, 50, 100, 80, 190, 80, 190, 50, 100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put16(kActor + kFacing, c.facing);
        outline.clear();
        ASSERT_TRUE(handle(c.fn, c.opcode, {0x0033, 40}));
        EXPECT_EQ(ctx.r[0], 2u);
        const std::vector<StubCall> draws = stubs.calls_to(kDrawOutline);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].r[0], 0x00ffff00u);
        EXPECT_EQ(draws[0].r[1], 0u);
        EXPECT_EQ(draws[0].r[2], frame_base(true, kOutlineBytes) + kFrameOutline);
        EXPECT_EQ(draws[0].r[3], 5u);
        EXPECT_EQ(fr4, 1.0f);
        EXPECT_EQ(fr5, 0.25f);
        EXPECT_EQ(outline, c.points);
    }
}

TEST_F(RangeOpcodes, A00CFarCornerIsOneFusedMultiplyAdd) {
    mem.put32(guest_main::kDebugFlagWords, 0x800);
    mem.put16(kActor + kFacing, kFacesRight);
    mem.put16(kOpponent + kX, 0);
    mem.put16(kActor + kX, u16(-4097));
    const float scale = 1.0f + 0x1p-23f;
    mem.put_float(kActor + kScaleX, scale);
    mem.put_float(kActor + kScaleY, scale);
    const u16 w1 = 4097;
    ASSERT_TRUE(handle(fn_8c098320, 0xa00c, {0x0033, w1}));
    const s16 r = s16(s32(float(w1) * scale));
    ASSERT_EQ(outline.size(), 10u);
    const float product = float(r) * scale;
    EXPECT_EQ(outline[4], std::fmaf(scale, float(r), -4097.0f));
    EXPECT_NE(outline[4], product - 4097.0f);  // a rounded product would lose the low bit
}

}  // namespace
}  // namespace orvex::gen::test
