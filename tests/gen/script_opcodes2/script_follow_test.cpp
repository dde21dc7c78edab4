// Anchor follow: the anchor from the reference, the offset, the scales and the facing bits,
// then the approach routine with the actor and its task.
#include "gen/tavun_part_08/script_follow.h"

#include <limits>

#include "tests/gen/script_opcodes/handler_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace actor;

constexpr u32 kOwnerLookup = 0x8c096792;
constexpr u32 kOpponentLookup = 0x8c0a3836;
constexpr u32 kHoming = 0x8c0970c0;
constexpr u32 kTurning = 0x8c0972bc;

struct Member {
    const char* name;
    sh4::GuestFn fn;
    u16 opcode;
    u32 address, lookup, lookup_return, motion, motion_return;
};
const Member kMembers[] = {
    {"A048", fn_8c09a4c6, 0xa048, 0x8c09a4c6, kOwnerLookup, 0x8c09a4e6, kHoming, 0x8c09a5b2},
    {"A049", fn_8c09a5d0, 0xa049, 0x8c09a5d0, kOpponentLookup, 0x8c09a5f0, kHoming, 0x8c09a6c2},
    {"A04A", fn_8c09a6e0, 0xa04a, 0x8c09a6e0, kOwnerLookup, 0x8c09a700, kTurning, 0x8c09a7ca},
    {"A04B", fn_8c09a7e8, 0xa04b, 0x8c09a7e8, kOpponentLookup, 0x8c09a808, kTurning, 0x8c09a8da},
};

class FollowOpcodes : public HandlerTest {
protected:
    void SetUp() override {
        HandlerTest::SetUp();
        mem.put32(kActor + kDescriptor, 0x4321);
        stubs.stub(kOwnerLookup, returns(kOwner));
        stubs.stub(kOpponentLookup, returns(kOpponent));
        stubs.stub(kHoming, returns(0x55));
        stubs.stub(kTurning, returns(0x66));
    }
};

TEST_F(FollowOpcodes, AnchorAndApproach) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        s16 ref_x, ref_y;
        u8 facing;
        s16 off_x, off_y;
        float scale_x, scale_y;
        s16 x, y;
    };
    const Case cases[] = {
        {"facing +x +y", 100, 50, 0x03, 10, 4, 1.0f, 1.0f, 110, 54},
        {"facing -x -y", 100, 50, 0x00, 10, 4, 1.0f, 1.0f, 90, 46},
        {"bit 0 alone is vertical", 100, 50, 0x02, 10, 4, 1.0f, 1.0f, 110, 46},
        {"half steps truncate", 100, 0, 0x02, 3, 3, 0.5f, 0.5f, 101, -1},
        {"half step below", 100, 50, 0x00, 3, 0, 0.5f, 1.0f, 98, 50},
        {"towards zero", 0, 50, 0x00, 3, 0, 0.5f, 1.0f, -1, 50},
        {"sum 32768 wraps", 32767, 0, 0x02, 1, 0, 1.0f, 1.0f, -32768, 0},
        {"NaN scale stores 0", 100, 50, 0x03, 10, 4, kNaN, kNaN, 0, 0},
        {"zero offsets", -7, 9, 0x00, 0, 0, 3.0f, 3.0f, -7, 9},
        {"negative offset", 100, 50, 0x03, -10, -4, 2.0f, 2.0f, 80, 42},
    };
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.name);
        const u32 ref = m.lookup == kOwnerLookup ? kOwner : kOpponent;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            mem.put16(ref + kX, u16(c.ref_x));
            mem.put16(ref + kY, u16(c.ref_y));
            mem.put8(ref + kFacing, c.facing);
            mem.put16(kActor + kTargetOffsetX, u16(c.off_x));
            mem.put16(kActor + kTargetOffsetY, u16(c.off_y));
            mem.put_float(kActor + kScaleX, c.scale_x);
            mem.put_float(kActor + kScaleY, c.scale_y);
            mem.put8(kActor + kScriptFlags438, kFlagInterpreted);  // no first-pass gate
            ASSERT_TRUE(handle(m.fn, m.opcode));
            EXPECT_EQ(ctx.r[0], 0u);
            EXPECT_EQ(effects(), (std::vector{store(kActor + kTargetX, 2, u16(c.x), m.address),
                                              store(kActor + kTargetY, 2, u16(c.y), m.address)}));
            ASSERT_EQ(call_targets(), (std::vector<u32>{m.lookup, m.motion}));
            EXPECT_EQ(stubs.calls[0].r[0], m.lookup == kOwnerLookup ? kActor : 0x4321u);
            EXPECT_EQ(stubs.calls[0].pr, m.lookup_return);
            EXPECT_EQ(stubs.calls[1].r[0], kActor);
            EXPECT_EQ(stubs.calls[1].r[1], kTask);
            EXPECT_EQ(stubs.calls[1].pr, m.motion_return);
            expect_frame(true);
        }
    }
}

TEST_F(FollowOpcodes, NoReferenceReadsNearZero) {
    stubs.stub(kOwnerLookup, returns(0));
    mem.put16(kActor + kTargetOffsetX, 5);
    ASSERT_TRUE(handle(fn_8c09a4c6, 0xa048));
    EXPECT_EQ(s16(mem.get16(kActor + kTargetX)), -5);
    EXPECT_FALSE(mem.unmapped.empty());
}

}  // namespace
}  // namespace orvex::gen::test
