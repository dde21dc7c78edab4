// Position snap by mode words and the finish request.
#include "gen/tavun_part_08/script_snaps.h"

#include "gen/records/objects.h"
#include "tests/gen/script_opcodes/handler_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace actor;

constexpr u32 kOwnerLookup = 0x8c096792;
constexpr u32 kOpponentLookup = 0x8c0a3836;

class SnapOpcodes : public HandlerTest {
protected:
    void SetUp() override {
        HandlerTest::SetUp();
        mem.put32(kActor + kDescriptor, 0x4321);
        mem.put16(objects::kViewBox + objects::kLeft, u16(-40));
        mem.put16(objects::kViewBox + objects::kRight, 280);
        put_stage(-100, 400, -100, 301);
        put_actor(kOwner, 30, 600, 0x00);
        put_actor(kOpponent, -7, 9, 0x00);
        stubs.stub(kOwnerLookup, returns(kOwner));
        stubs.stub(kOpponentLookup, returns(kOpponent));
    }
    void put_stage(s16 top, s16 bottom, s16 left, s16 right) {
        mem.put16(objects::kStageLimits + objects::kTop, u16(top));
        mem.put16(objects::kStageLimits + objects::kBottom, u16(bottom));
        mem.put16(objects::kStageLimits + objects::kLeft, u16(left));
        mem.put16(objects::kStageLimits + objects::kRight, u16(right));
    }
    void put_actor(u32 at, s16 x, s16 y, u8 facing) {
        mem.put16(at + kX, u16(x));
        mem.put16(at + kY, u16(y));
        mem.put8(at + kFacing, facing);
    }
};

TEST_F(SnapOpcodes, HorizontalModes) {
    struct Case {
        const char* what;
        u16 mode;
        u8 own_facing;
        s16 owner_y;
        s16 left, right;
        s16 x;
        std::vector<u32> calls;
        std::vector<u32> returns;
    };
    const Case cases[] = {
        {"owner's x", 1, 0, 600, -100, 301, 30, {kOwnerLookup}, {0x8c099f0a}},
        {"opponent's x", 2, 0, 600, -100, 301, -7, {kOpponentLookup}, {0x8c099f3a}},
        {"offset facing +x", 3, 0x02, 600, -100, 301, 50 + 72, {kOwnerLookup}, {0x8c099f6a}},
        {"offset facing -x", 3, 0x00, 600, -100, 301, 50 - 72, {kOwnerLookup}, {0x8c099f6a}},
        {"offset at y 672 clears the fraction only", 3, 0x02, 672, -100, 301, 50, {kOwnerLookup},
         {0x8c099f6a}},
        {"mirror", 4, 0, 600, -100, 301, 350, {}, {}},
        {"mirror with the bounds swapped", 4, 0, 600, 301, -100, -450, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put_actor(kActor, 50, 20, c.own_facing);
        mem.put16(kOwner + kY, u16(c.owner_y));
        put_stage(-100, 400, c.left, c.right);
        mem.put32(kActor + kFractionX, 0x1234);
        ASSERT_TRUE(handle(fn_8c099ed0, 0xa041, {7, 7, c.mode, 0}));
        EXPECT_EQ(ctx.r[0], 4u);
        constexpr u32 pc = 0x8c099ed0;
        EXPECT_EQ(effects(), (std::vector{store(kActor + kX, 2, u16(c.x), pc),
                                          store(kActor + kFractionX, 4, 0, pc)}));
        EXPECT_EQ(call_targets(), c.calls);
        for (std::size_t i = 0; i < stubs.calls.size(); ++i) {
            EXPECT_EQ(stubs.calls[i].pr, c.returns[i]);
            EXPECT_EQ(stubs.calls[i].r[0], c.calls[i] == kOwnerLookup ? kActor : 0x4321u);
        }
        expect_frame(true);
    }
}

TEST_F(SnapOpcodes, VerticalModes) {
    struct Case {
        const char* what;
        u16 mode;
        u8 owner_facing;
        s16 owner_x;
        s16 top, bottom;
        s16 y;
        std::vector<u32> calls;
        std::vector<u32> returns;
    };
    const Case cases[] = {
        {"owner's y", 1, 0, 30, -100, 400, 600, {kOwnerLookup}, {0x8c09a00a}},
        {"opponent's y", 2, 0, 30, -100, 400, 9, {kOpponentLookup}, {0x8c09a03a}},
        {"owner facing +x: from the left edge", 3, 0x02, 30, -100, 400, 20 + 70, {kOwnerLookup},
         {0x8c09a06a}},
        {"owner facing -x: to the right edge", 3, 0x00, 30, -100, 400, 20 + 250, {kOwnerLookup},
         {0x8c09a06a}},
        {"owner at the right edge", 3, 0x00, 280, -100, 400, 20, {kOwnerLookup}, {0x8c09a06a}},
        {"mirror", 4, 0, 30, -100, 400, 250 + (250 - 20), {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put_actor(kActor, 50, 20, 0x02);
        put_actor(kOwner, c.owner_x, 600, c.owner_facing);
        put_stage(c.top, c.bottom, -100, 301);
        ASSERT_TRUE(handle(fn_8c099ed0, 0xa041, {0, 0, 0, c.mode}));
        EXPECT_EQ(ctx.r[0], 4u);
        constexpr u32 pc = 0x8c099ed0;
        EXPECT_EQ(effects(), (std::vector{store(kActor + kY, 2, u16(c.y), pc),
                                          store(kActor + kFractionY, 4, 0, pc)}));
        EXPECT_EQ(call_targets(), c.calls);
        for (std::size_t i = 0; i < stubs.calls.size(); ++i)
            EXPECT_EQ(stubs.calls[i].pr, c.returns[i]);
        expect_frame(true);
    }
}

TEST_F(SnapOpcodes, HorizontalBeforeVerticalWithFreshLookUps) {
    put_actor(kActor, 50, 20, 0x00);
    ASSERT_TRUE(handle(fn_8c099ed0, 0xa041, {0, 0, 1, 2}));
    EXPECT_EQ(call_targets(), (std::vector<u32>{kOwnerLookup, kOpponentLookup}));
    constexpr u32 pc = 0x8c099ed0;
    EXPECT_EQ(effects(), (std::vector{store(kActor + kX, 2, 30, pc), store(kActor + kFractionX, 4, 0, pc),
                                      store(kActor + kY, 2, 9, pc), store(kActor + kFractionY, 4, 0, pc)}));
}

TEST_F(SnapOpcodes, NoLookUpFoundReadsNearZero) {
    stubs.stub(kOwnerLookup, returns(0));
    put_actor(kActor, 50, 20, 0x00);
    ASSERT_TRUE(handle(fn_8c099ed0, 0xa041, {0, 0, 1, 0}));
    EXPECT_EQ(mem.get16(kActor + kX), 0u);
    EXPECT_FALSE(mem.unmapped.empty());
}

TEST_F(SnapOpcodes, NothingOnLaterPassOrKeepModes) {
    struct Case {
        const char* what;
        u8 flags;
        u16 w2, w3;
    };
    const Case cases[] = {
        {"later pass", kFlagInterpreted, 1, 2},
        {"modes 0", u8(kFlagFirstPass | kFlagInterpreted), 0, 0},
        {"modes 5", u8(kFlagFirstPass | kFlagInterpreted), 5, 5},
        {"modes 0xffff", u8(kFlagFirstPass | kFlagInterpreted), 0xffff, 0xffff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(kActor + kScriptFlags438, c.flags);
        ASSERT_TRUE(handle(fn_8c099ed0, 0xa041, {0, 0, c.w2, c.w3}));
        EXPECT_EQ(ctx.r[0], 4u);
        EXPECT_TRUE(effects().empty());
        EXPECT_TRUE(stubs.calls.empty());
        expect_frame(true);
    }
}

TEST_F(SnapOpcodes, FinishRequestSetsOnlyItsBit) {
    for (u8 flags : {u8(kFlagInterpreted), u8(kFlagFinish | kFlagFirstPass)}) {
        mem.put8(kActor + kScriptFlags438, flags);
        ASSERT_TRUE(handle(fn_8c09a126, 0xa042));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(effects(), (std::vector{store(kActor + kScriptFlags438, 1, flags | kFlagFinish,
                                                0x8c09a126)}));
        EXPECT_EQ(mem.get16(kActor + kSignalF2), 0xffffu);
        EXPECT_EQ(cycles_, 14u);
        expect_frame(false);
    }
}

}  // namespace
}  // namespace orvex::gen::test
