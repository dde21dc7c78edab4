// Placement against the view or stage limits, turning about and the owner flag test.
#include "gen/tavun_part_08/script_limits.h"

#include "gen/records/objects.h"
#include "tests/gen/script_opcodes/handler_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace actor;

constexpr u32 kOwnerLookup = 0x8c096792;
constexpr u32 kSignal = 0x8c097d08;
constexpr u32 kReverse = 0x8c0a4b3c;

class LimitOpcodes : public HandlerTest {
protected:
    void SetUp() override {
        HandlerTest::SetUp();
        // top, bottom, left, right
        put_limits(objects::kViewLimits, 16, 200, 32, 288);
        put_limits(objects::kStageLimits, -100, 400, -500, 900);
        reset_position();
    }
    void reset_position() {
        mem.put16(kActor + kX, 100);
        mem.put16(kActor + kY, 50);
        mem.put32(kActor + kFractionX, 0x1111);
        mem.put32(kActor + kFractionY, 0x2222);
    }
    void put_limits(u32 at, s16 top, s16 bottom, s16 left, s16 right) {
        mem.put16(at + objects::kTop, u16(top));
        mem.put16(at + objects::kBottom, u16(bottom));
        mem.put16(at + objects::kLeft, u16(left));
        mem.put16(at + objects::kRight, u16(right));
    }
};

TEST_F(LimitOpcodes, PlaceOrMove) {
    struct Case {
        const char* what;
        u16 w0, w1, w2, w3;
        u8 facing;
        s16 x, y;           // after the run
        bool fractions_cleared;
    };
    const Case cases[] = {
        {"view absolute", 0, 0, 10, 5, 0x00, 32 + 20, 200 - 10, true},
        {"stage absolute", 1, 0, 10, 5, 0x00, -500 + 20, 400 - 10, true},
        {"any non-zero reference is the stage", 5, 0, 10, 5, 0x03, -500 + 20, 400 - 10, true},
        {"relative", 0, 1, 10, 5, 0x01, 100 + 20, 50 - 10, false},
        {"absolute by facing 0", 0, 2, 10, 5, 0x00, 288 - 20, 200 - 10, true},
        {"absolute by facing 3", 0, 2, 10, 5, 0x03, 32 + 20, 16 + 10, true},
        {"stage by facing 1", 1, 2, 10, 5, 0x01, 900 - 20, -100 + 10, true},
        {"relative by facing 2 as mode 1", 0, 3, 10, 5, 0x02, 100 + 20, 50 - 10, false},
        {"relative by facing 1", 0, 3, 10, 5, 0x01, 100 - 20, 50 + 10, false},
        {"negative distance", 0, 1, 0xfffd, 0, 0x00, 100 - 6, 50, false},
        {"0x4000 doubles to -32768", 0, 1, 0x4000, 0, 0x00, s16(100 - 32768), 50, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_position();
        mem.put8(kActor + kFacing, c.facing);
        ASSERT_TRUE(handle(fn_8c099bf4, 0xa03e, {c.w0, c.w1, c.w2, c.w3}));
        EXPECT_EQ(ctx.r[0], 4u);
        constexpr u32 pc = 0x8c099bf4;
        std::vector<StoreRecord> want{store(kActor + kX, 2, u16(c.x), pc),
                                      store(kActor + kY, 2, u16(c.y), pc)};
        if (c.fractions_cleared) {
            want.push_back(store(kActor + kFractionX, 4, 0, pc));
            want.push_back(store(kActor + kFractionY, 4, 0, pc));
        }
        EXPECT_EQ(effects(), want);
        EXPECT_TRUE(stubs.calls.empty());
        expect_frame(false);
    }
}

TEST_F(LimitOpcodes, PlaceChangesNothingOnLaterPassOrUnknownMode) {
    struct Case {
        const char* what;
        u8 flags;
        u16 mode;
    };
    const Case cases[] = {
        {"later pass", kFlagInterpreted, 0},
        {"mode 4", u8(kFlagFirstPass | kFlagInterpreted), 4},
        {"mode 0xffff", u8(kFlagFirstPass | kFlagInterpreted), 0xffff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(kActor + kScriptFlags438, c.flags);
        ASSERT_TRUE(handle(fn_8c099bf4, 0xa03e, {0, c.mode, 10, 5}));
        EXPECT_EQ(ctx.r[0], 4u);
        EXPECT_TRUE(effects().empty());
        expect_frame(false);
    }
}

TEST_F(LimitOpcodes, ReverseFacingOnFirstPassOnly) {
    stubs.allow(kReverse);  // the translated reversal runs
    struct Case {
        const char* what;
        u8 flags;
        u8 facing_after;
        u64 cycles;
    };
    const Case cases[] = {
        {"first pass", u8(kFlagFirstPass | kFlagInterpreted), 0x01, 39},
        {"later pass", kFlagInterpreted, 0x03, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(kActor + kFacing, 0x03);
        mem.put32(kActor + kStateFlags48c, 0x81);
        mem.put8(kActor + kScriptFlags438, c.flags);
        ASSERT_TRUE(handle(fn_8c099e34, 0xa03f));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(mem.get8(kActor + kFacing), c.facing_after);
        EXPECT_EQ(mem.get32(kActor + kStateFlags48c), c.facing_after == 0x03 ? 0x81u : 0x80u);
        EXPECT_EQ(cycles_, c.cycles);
        expect_frame(true);
    }
    // Twice in one first pass: the facing is back, bit 0 of state_flags_48c stays clear.
    mem.put8(kActor + kScriptFlags438, kFlagFirstPass | kFlagInterpreted);
    mem.put8(kActor + kFacing, 0x02);
    mem.put32(kActor + kStateFlags48c, 0x01);
    ASSERT_TRUE(handle(fn_8c099e34, 0xa03f));
    ASSERT_TRUE(handle(fn_8c099e34, 0xa03f));
    EXPECT_EQ(mem.get8(kActor + kFacing), 0x02u);
    EXPECT_EQ(mem.get32(kActor + kStateFlags48c), 0u);
}

TEST_F(LimitOpcodes, ReverseCallsTheReversalWithTheActor) {
    stubs.stub(kReverse, returns(0));
    ASSERT_TRUE(handle(fn_8c099e34, 0xa03f));
    ASSERT_EQ(stubs.calls.size(), 1u);
    EXPECT_EQ(stubs.calls[0].target, kReverse);
    EXPECT_EQ(stubs.calls[0].r[0], kActor);
    EXPECT_EQ(stubs.calls[0].pr, 0x8c099e56u);
}

TEST_F(LimitOpcodes, OwnerFlagTest) {
    struct Case {
        const char* what;
        u32 owner;
        u8 flags;
        u16 mask;
        bool signals;
    };
    const Case cases[] = {
        {"match", kOwner, 0x10, 0x0030, true},
        {"no match", kOwner, 0x10, 0x0020, false},
        {"mask above the low byte never matches", kOwner, 0xff, 0x0100, false},
        {"0xff matches any flag", kOwner, 0x01, 0x00ff, true},
        {"no owner", 0, 0xff, 0x00ff, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.stub(kOwnerLookup, returns(c.owner));
        stubs.stub(kSignal, returns(1));
        mem.put8(kOwner + kFlags281, c.flags);
        ASSERT_TRUE(handle(fn_8c099e6c, 0xa040, {0xfffe, c.mask}));
        EXPECT_EQ(ctx.r[0], 2u);
        if (c.signals) {
            EXPECT_EQ(call_targets(), (std::vector<u32>{kOwnerLookup, kSignal}));
            EXPECT_EQ(stubs.calls[1].r[0], kActor);
            EXPECT_EQ(stubs.calls[1].r[1], 0xfffffffeu);
            EXPECT_EQ(stubs.calls[1].pr, 0x8c099eacu);
        } else {
            EXPECT_EQ(call_targets(), (std::vector<u32>{kOwnerLookup}));
        }
        EXPECT_EQ(stubs.calls[0].r[0], kActor);
        EXPECT_EQ(stubs.calls[0].pr, 0x8c099e84u);
        EXPECT_TRUE(effects().empty());
        expect_frame(true);
    }
}

}  // namespace
}  // namespace orvex::gen::test
