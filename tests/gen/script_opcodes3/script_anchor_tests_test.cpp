// Facing bit, owner's new action, anchor reached, fighter state flags and the two motion steps.
#include "gen/tavun_part_09/script_anchor_tests.h"

#include "tests/gen/script_opcodes/handler_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace actor;

constexpr u32 kOwnerLookup = 0x8c096792;
constexpr u32 kFighterLookup = 0x8c0a3806;
constexpr u32 kOpponentLookup = 0x8c0a3836;
constexpr u32 kHoming = 0x8c0970c0;
constexpr u32 kTurning = 0x8c0972bc;
constexpr u32 kSignal = 0x8c097d08;

class AnchorTestOpcodes : public HandlerTest {
protected:
    void SetUp() override {
        HandlerTest::SetUp();
        mem.put32(kActor + kDescriptor, 0x00001014);
        stubs.stub(kSignal, returns(1));
        stubs.stub(kOwnerLookup, returns(kOwner));
        stubs.stub(kFighterLookup, returns(kOwner));
        stubs.stub(kOpponentLookup, returns(kOpponent));
    }
    // The signal w0 = 0xffff (sign-extended) to the acting actor from `pr`, as the last call.
    void expect_signal(u32 pr) {
        ASSERT_FALSE(stubs.calls.empty());
        const StubCall& s = stubs.calls.back();
        EXPECT_EQ(s.target, kSignal);
        EXPECT_EQ(s.r[0], kActor);
        EXPECT_EQ(s.r[1], 0xffffffffu);
        EXPECT_EQ(s.pr, pr);
    }
};

TEST_F(AnchorTestOpcodes, FacingBit) {
    struct Case {
        u16 mode;
        u8 before, after;
    };
    const Case cases[] = {
        {0, 0x00, 0x02}, {0, 0xfd, 0xff}, {0, 0x02, 0x02}, {1, 0xff, 0xfd},
        {1, 0x02, 0x00}, {1, 0x01, 0x01}, {2, 0x00, 0x00}, {0xffff, 0x02, 0x02},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " on " << int(c.before));
        mem.put16(kActor + kFacing, u16(0xab00 | c.before));
        ASSERT_TRUE(handle(fn_8c09cc42, 0xa07f, {c.mode}));
        EXPECT_EQ(ctx.r[0], 1u);
        EXPECT_EQ(mem.get16(kActor + kFacing), 0xab00u | c.after);
        if (c.mode <= 1) {
            EXPECT_EQ(effects(), (std::vector{store(kActor + kFacing, 1, c.after, 0x8c09cc42)}));
        } else {
            EXPECT_TRUE(effects().empty());
        }
        expect_frame(false);
    }
}

TEST_F(AnchorTestOpcodes, OwnersNewAction) {
    struct Case {
        const char* what;
        u32 flags;
        u16 action, wanted;
        bool signals;
    };
    const Case cases[] = {
        {"changed to the action", 0x20, 0x0105, 0x0105, true},
        {"changed to another", 0x20, 0x0105, 0x0106, false},
        {"the action without the mark", 0xffffffdf, 0x0105, 0x0105, false},
        {"0xffff matches 0xffff", 0x20, 0xffff, 0xffff, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kOwner + kActionFlags498, c.flags);
        mem.put16(kOwner + kActionId, c.action);
        ASSERT_TRUE(handle(fn_8c09cc98, 0xa080, {0xffff, c.wanted}));
        EXPECT_EQ(ctx.r[0], 2u);
        EXPECT_EQ(stubs.calls[0].target, kOwnerLookup);
        EXPECT_EQ(stubs.calls[0].r[0], kActor);
        EXPECT_EQ(stubs.calls[0].pr, 0x8c09ccb0u);
        EXPECT_EQ(stubs.calls.size(), c.signals ? 2u : 1u);
        if (c.signals) expect_signal(0x8c09cce8);
        EXPECT_TRUE(effects().empty());
        expect_frame(true);
    }
}

TEST_F(AnchorTestOpcodes, AnchorReached) {
    struct Case {
        const char* what;
        u8 kind;
        s16 x, y;
        bool signals;
    };
    // The anchor is at (-300, 40).
    const Case cases[] = {
        {"both axes on it", 0, -300, 40, true},
        {"both: only x", 0, -300, 41, false},
        {"both: only y", 0, -299, 40, false},
        {"horizontal only", 1, -300, 999, true},
        {"horizontal only, off", 1, -301, 40, false},
        {"vertical only", 2, 5, 40, true},
        {"vertical only, off", 2, -300, 39, false},
        {"kind 3 never", 3, -300, 40, false},
        {"kind 0x80 never", 0x80, -300, 40, false},
    };
    mem.put16(kActor + kTargetX, u16(-300));
    mem.put16(kActor + kTargetY, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(kActor + kApproachAxes, c.kind);
        mem.put16(kActor + kX, u16(c.x));
        mem.put16(kActor + kY, u16(c.y));
        ASSERT_TRUE(handle(fn_8c09cd04, 0xa081, {0xffff}));
        EXPECT_EQ(ctx.r[0], 1u);
        EXPECT_EQ(stubs.calls.size(), c.signals ? 1u : 0u);
        if (c.signals) expect_signal(0x8c09cd94);
        expect_frame(true);
    }
}

TEST_F(AnchorTestOpcodes, FighterStateFlags) {
    struct Case {
        const char* what;
        u16 whose;
        u32 own_flags, other_flags;
        bool signals;
    };
    const Case cases[] = {
        {"own, 0x2000", 0, 0x2000, 0, true},
        {"own, 0x4000", 0, 0x4000, 0, true},
        {"own, neither", 0, 0xffff9fff, 0x6000, false},
        {"other", 1, 0, 0x6000, true},
        {"5 is the other too", 5, 0x6000, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kOwner + kStateFlags48c, c.own_flags);
        mem.put32(kOpponent + kStateFlags48c, c.other_flags);
        ASSERT_TRUE(handle(fn_8c09cdb4, 0xa082, {0xffff, c.whose}));
        EXPECT_EQ(ctx.r[0], 2u);
        const StubCall& lookup = stubs.calls[0];
        EXPECT_EQ(lookup.target, c.whose == 0 ? kFighterLookup : kOpponentLookup);
        EXPECT_EQ(lookup.r[0], 0x1014u);
        EXPECT_EQ(lookup.pr, c.whose == 0 ? 0x8c09cdd8u : 0x8c09cdecu);
        EXPECT_EQ(stubs.calls.size(), c.signals ? 2u : 1u);
        if (c.signals) expect_signal(0x8c09ce10);
        expect_frame(true);
    }
}

TEST_F(AnchorTestOpcodes, MotionSteps) {
    stubs.stub(kHoming, returns(7));
    stubs.stub(kTurning, returns(7));
    struct Case {
        sh4::GuestFn fn;
        u16 opcode;
        u32 target, pr;
    };
    for (const Case& c : {Case{fn_8c09ce2c, 0xa083, kHoming, 0x8c09ce48},
                          Case{fn_8c09ce64, 0xa084, kTurning, 0x8c09ce80}}) {
        SCOPED_TRACE(c.opcode);
        ASSERT_TRUE(handle(c.fn, c.opcode));
        EXPECT_EQ(ctx.r[0], 0u);  // no operand word: the next opcode follows at once
        ASSERT_EQ(call_targets(), (std::vector<u32>{c.target}));
        EXPECT_EQ(stubs.calls[0].r[0], kActor);
        EXPECT_EQ(stubs.calls[0].r[1], kTask);
        EXPECT_EQ(stubs.calls[0].pr, c.pr);
        EXPECT_TRUE(effects().empty());
        expect_frame(true);
    }
}

}  // namespace
}  // namespace orvex::gen::test
