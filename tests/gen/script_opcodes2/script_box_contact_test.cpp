// Side transfer and the two box contact tests: target, centres, narrowed sizes, the signal by
// mode, and the debug outline of the test box.
#include "gen/tavun_part_08/script_box_contact.h"

#include "gen/records/collision.h"
#include "gen/records/guest_main.h"
#include "tests/gen/script_opcodes/handler_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace actor;
namespace box = collision::box;

constexpr u32 kOwnerLookup = 0x8c096792;
constexpr u32 kOpponentTask = 0x8c0a37b8;
constexpr u32 kMoveSide = 0x8c0b11fe;
constexpr u32 kSignal = 0x8c097d08;
constexpr u32 kDraw = 0x8c093654;
constexpr u32 kOpponentTaskRecord = 0x8c311000;

class BoxContactOpcodes : public HandlerTest {
protected:
    void SetUp() override {
        HandlerTest::SetUp();
        mem.put32(kActor + kDescriptor, 0x01000000);
        stubs.stub(kOwnerLookup, returns(kOwner));
        stubs.stub(kOpponentTask, returns(kOpponentTaskRecord));
        stubs.stub(kMoveSide, returns(0));
        stubs.stub(kSignal, returns(1));
        stubs.stub(kDraw, returns(0));
        mem.put32(kOpponentTaskRecord + 0x10, kOpponent);
        mem.put32(guest_main::kDebugFlagWords, 0);
    }
    struct Target {
        s16 x, y;
        u8 facing;
        s16 dx, dy;
        u8 half_w, half_h;
        float scale;
    };
    void put_target(u32 at, const Target& t) {
        mem.put16(at + kX, u16(t.x));
        mem.put16(at + kY, u16(t.y));
        mem.put8(at + kFacing, t.facing);
        mem.put16(at + kBodyBox + box::kDx, u16(t.dx));
        mem.put16(at + kBodyBox + box::kDy, u16(t.dy));
        mem.put8(at + kBodyBox + box::kHalfW, t.half_w);
        mem.put8(at + kBodyBox + box::kHalfH, t.half_h);
        mem.put_float(at + kScaleX, t.scale);
        mem.put_float(at + kScaleY, t.scale);
    }
    void put_actor(s16 x, s16 y, u8 facing, float scale_x, float scale_y) {
        mem.put16(kActor + kX, u16(x));
        mem.put16(kActor + kY, u16(y));
        mem.put8(kActor + kFacing, facing);
        mem.put_float(kActor + kScaleX, scale_x);
        mem.put_float(kActor + kScaleY, scale_y);
    }
};

TEST_F(BoxContactOpcodes, SideTransfer) {
    struct Case {
        const char* what;
        u32 descriptor, opponent_descriptor;
        u8 slot;
        bool projectile;
    };
    const Case cases[] = {
        {"other actor takes bits 2-3 only", 0x01000000, 0x00008305, 0, false},
        {"bits 0-1 and 4-5 stay", 0x01000033, 0x0000830c, 0, false},
        {"projectile through the slot routine", 0x00000c01, 0x00008306, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kActor + kDescriptor, c.descriptor);
        mem.put32(kOpponent + kDescriptor, c.opponent_descriptor);
        mem.put8(kActor + kProjectileSlot, c.slot);
        ASSERT_TRUE(handle(fn_8c09a9b8, 0xa04f));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(stubs.calls[0].target, kOpponentTask);
        EXPECT_EQ(stubs.calls[0].r[0], c.descriptor);
        EXPECT_EQ(stubs.calls[0].pr, 0x8c09a9d0u);
        if (c.projectile) {
            ASSERT_EQ(call_targets(), (std::vector<u32>{kOpponentTask, kMoveSide}));
            EXPECT_EQ(stubs.calls[1].r[0], c.descriptor);
            EXPECT_EQ(stubs.calls[1].r[1], c.slot);
            EXPECT_EQ(stubs.calls[1].r[2], c.opponent_descriptor);
            EXPECT_EQ(stubs.calls[1].pr, 0x8c09aa08u);
            EXPECT_TRUE(effects().empty());
        } else {
            EXPECT_EQ(call_targets(), (std::vector<u32>{kOpponentTask}));
            const u32 want = (c.descriptor & ~0xcu) | (c.opponent_descriptor & 0xc);
            EXPECT_EQ(effects(), (std::vector{store(kActor + kDescriptor, 4, want, 0x8c09a9b8)}));
        }
        expect_frame(true);
    }
}

TEST_F(BoxContactOpcodes, ContactAndSignalByMode) {
    struct Case {
        const char* what;
        bool owner;
        u8 facing;
        float scale;
        u16 w1, w2, w3, w4, w5;
        Target target;
        bool signals;
    };
    // The actor stands at (100, 50).
    const Case cases[] = {
        {"A050 touching at equality", true, 0x03, 1.0f, 0, 0, 20, 5, 0,
         {130, 60, 0x03, 0, 0, 10, 10, 1.0f}, true},
        {"A050 one apart", true, 0x03, 1.0f, 0, 0, 20, 5, 0, {131, 60, 0x03, 0, 0, 10, 10, 1.0f},
         false},
        {"A050 mode 1 without contact", true, 0x03, 1.0f, 0, 0, 20, 5, 1,
         {131, 60, 0x03, 0, 0, 10, 10, 1.0f}, true},
        {"A050 mode 1 with contact", true, 0x03, 1.0f, 0, 0, 20, 5, 1,
         {130, 60, 0x03, 0, 0, 10, 10, 1.0f}, false},
        {"A050 mode 2 never", true, 0x03, 1.0f, 0, 0, 20, 5, 2,
         {130, 60, 0x03, 0, 0, 10, 10, 1.0f}, false},
        {"A050 offset scaled twice", true, 0x03, 2.0f, 10, 0, 0, 0, 0,
         {140, 50, 0x03, 0, 0, 0, 0, 1.0f}, true},
        {"A050 facing clear mirrors", true, 0x00, 1.0f, 10, 10, 0, 0, 0,
         {90, 40, 0x03, 0, 0, 0, 0, 1.0f}, true},
        {"A050 target box offset by its facing", true, 0x03, 1.0f, 0, 0, 0, 0, 0,
         {95, 47, 0x03, 5, 3, 0, 0, 1.0f}, true},
        {"A050 target box offset mirrored", true, 0x03, 1.0f, 0, 0, 0, 0, 0,
         {105, 53, 0x00, 5, 3, 0, 0, 1.0f}, true},
        {"A050 target half sizes scaled", true, 0x03, 1.0f, 0, 0, 0, 0, 0,
         {120, 50, 0x03, 0, 0, 10, 0, 2.0f}, true},
        {"A051 offset scaled once", false, 0x03, 2.0f, 10, 0, 0, 0, 0,
         {120, 50, 0x03, 0, 0, 0, 0, 1.0f}, true},
        {"A051 box offset unused", false, 0x03, 1.0f, 0, 0, 0, 0, 0,
         {100, 50, 0x03, 5, 3, 0, 0, 1.0f}, true},
        {"A051 half height scaled by x", false, 0x03, 1.0f, 0, 0, 0, 10, 0,
         {100, 60, 0x03, 0, 0, 0, 0, 1.0f}, true},
        {"A051 one apart", false, 0x00, 1.0f, 10, 0, 5, 0, 0, {74, 50, 0x03, 0, 0, 10, 0, 1.0f},
         false},
        {"A051 mode 1 without contact", false, 0x00, 1.0f, 10, 0, 5, 0, 1,
         {74, 50, 0x03, 0, 0, 10, 0, 1.0f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put_actor(100, 50, c.facing, c.scale, c.owner ? c.scale : 0.5f);  // 0xA051 reads no scale_y
        put_target(c.owner ? kOwner : kOpponent, c.target);
        ASSERT_TRUE(handle(c.owner ? fn_8c09aa3c : fn_8c09ae84, c.owner ? 0xa050 : 0xa051,
                           {0x0042, c.w1, c.w2, c.w3, c.w4, c.w5}));
        EXPECT_EQ(ctx.r[0], 6u);
        const u32 lookup = c.owner ? kOwnerLookup : kOpponentTask;
        std::vector<u32> want{lookup};
        if (c.signals) want.push_back(kSignal);
        ASSERT_EQ(call_targets(), want);
        EXPECT_EQ(stubs.calls[0].r[0], c.owner ? kActor : 0x01000000u);
        EXPECT_EQ(stubs.calls[0].pr, c.owner ? 0x8c09ab10u : 0x8c09af50u);
        if (c.signals) {
            EXPECT_EQ(stubs.calls[1].r[0], kActor);
            EXPECT_EQ(stubs.calls[1].r[1], 0x42u);
            EXPECT_EQ(stubs.calls[1].pr, c.owner ? 0x8c09ade0u : 0x8c09b0f0u);
        }
        EXPECT_TRUE(effects().empty());
        expect_frame(true, kOutlineBytes);
    }
}

TEST_F(BoxContactOpcodes, DebugOutlineOfTheTestBox) {
    mem.put32(guest_main::kDebugFlagWords, script::kOutlineDebugBit);
    mem.put_float(kActor + kDepth, 7.5f);
    for (bool owner : {true, false}) {
        SCOPED_TRACE(owner ? "A050" : "A051");
        put_actor(100, 50, 0x03, 1.0f, 1.0f);
        put_target(owner ? kOwner : kOpponent, {500, 500, 0x03, 0, 0, 0, 0, 1.0f});
        ASSERT_TRUE(handle(owner ? fn_8c09aa3c : fn_8c09ae84, owner ? 0xa050 : 0xa051,
                           {0xffff, 0, 0, 20, 5, 0}));  // no contact: drawn all the same
        const u32 lookup = owner ? kOwnerLookup : kOpponentTask;
        ASSERT_EQ(call_targets(), (std::vector<u32>{lookup, kDraw}));
        const StubCall& draw = stubs.calls[1];
        const u32 points = frame_base(true, kOutlineBytes) + kFrameOutline;
        EXPECT_EQ(draw.r[0], script::kOutlineColour);
        EXPECT_EQ(draw.r[1], 0u);
        EXPECT_EQ(draw.r[2], points);
        EXPECT_EQ(draw.r[3], 5u);
        EXPECT_EQ(draw.fr[0], 1.0f);
        EXPECT_EQ(draw.fr[1], 7.5f);
        EXPECT_EQ(draw.pr, owner ? 0x8c09ae70u : 0x8c09b190u);
        const float want[10] = {80, 45, 80, 55, 120, 55, 120, 45, 80, 45};
        for (u32 i = 0; i < 10; ++i) EXPECT_EQ(mem.get_float(points + 4 * i), want[i]) << i;
        expect_frame(true, kOutlineBytes);
    }
}

TEST_F(BoxContactOpcodes, SignalValueSignExtended) {
    put_actor(100, 50, 0x03, 1.0f, 1.0f);
    put_target(kOwner, {100, 50, 0x03, 0, 0, 0, 0, 1.0f});
    ASSERT_TRUE(handle(fn_8c09aa3c, 0xa050, {0xffff, 0, 0, 0, 0, 0}));
    ASSERT_EQ(call_targets(), (std::vector<u32>{kOwnerLookup, kSignal}));
    EXPECT_EQ(stubs.calls[1].r[1], 0xffffffffu);
}

}  // namespace
}  // namespace orvex::gen::test
