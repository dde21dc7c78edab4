// Placement opcodes: the position from the reference's facing, spawn offset and scaled
// operands, the order of the stores, and the placed bit.
#include "gen/tavun_part_08/script_placement.h"

#include "tests/gen/script_opcodes/handler_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace actor;

constexpr u32 kOwnerLookup = 0x8c096792;
constexpr u32 kOpponentLookup = 0x8c0a3836;

class PlacementOpcodes : public HandlerTest {
protected:
    void SetUp() override {
        HandlerTest::SetUp();
        stubs.stub(kOwnerLookup, returns(kOwner));
        stubs.stub(kOpponentLookup, returns(kOpponent));
        mem.put32(kActor + kDescriptor, 0x1234);
    }
};

TEST_F(PlacementOpcodes, PositionFromReference) {
    struct Case {
        const char* what;
        u16 facing;
        s16 ref_x, ref_y;
        u16 ox, oy, w0, w1;
        float scale;
        s16 x, y;
    };
    const Case cases[] = {
        {"facing +x and +y", 0x03, 200, 100, 30, 5, 10, 4, 1.0f, 240, 109},
        {"facing -x and -y", 0x00, 200, 100, 30, 5, 10, 4, 1.0f, 160, 91},
        {"zero operands: at the spawn offset", 0x02, 200, 100, 30, 5, 0, 0, 1.0f, 230, 95},
        {"scaled operands", 0x03, 0, 0, 0, 0, 10, 4, 2.5f, 25, 10},
        {"16-bit wrap", 0x02, 32767, -32768, 1, 1, 0, 0, 1.0f, -32768, 32767},
    };
    for (const Case& c : cases) {
        for (bool opponent : {false, true}) {
            SCOPED_TRACE(opponent ? "A00F" : "A00E");
            SCOPED_TRACE(c.what);
            const u32 ref = opponent ? kOpponent : kOwner;
            mem.put16(ref + kFacing, c.facing);
            mem.put16(ref + kX, u16(c.ref_x));
            mem.put16(ref + kY, u16(c.ref_y));
            mem.put32(kActor + kSpawnOffsetX3f0, 0xabcd0000u | c.ox);  // low half only
            mem.put32(kActor + kSpawnOffsetY3f4, 0xabcd0000u | c.oy);
            mem.put_float(kActor + kScaleX, c.scale);
            mem.put_float(kActor + kScaleY, c.scale);
            mem.put32(kActor + kFractionX, 0x1234);
            mem.put32(kActor + kFractionY, 0x5678);
            mem.put8(kActor + kScriptFlags438, kFlagInterpreted);  // also outside the first pass
            ASSERT_TRUE(handle(opponent ? fn_8c098664 : fn_8c098530, opponent ? 0xa00f : 0xa00e,
                               {c.w0, c.w1}));
            EXPECT_EQ(ctx.r[0], 2u);
            const u32 pc = opponent ? 0x8c098664 : 0x8c098530;
            EXPECT_EQ(effects(), (std::vector{
                                     store(kActor + kX, 2, u16(c.x), pc),
                                     store(kActor + kFractionX, 4, 0, pc),
                                     store(kActor + kY, 2, u16(c.y), pc),
                                     store(kActor + kFractionY, 4, 0, pc),
                                     store(kActor + kAnchorX, 2, u16(c.x), pc),
                                     store(kActor + kAnchorY, 2, u16(c.y), pc),
                                     store(kActor + kScriptFlags438, 1, kFlagInterpreted | kFlagPlaced, pc),
                                 }));
            ASSERT_EQ(stubs.calls.size(), 1u);
            EXPECT_EQ(stubs.calls[0].target, opponent ? kOpponentLookup : kOwnerLookup);
            EXPECT_EQ(stubs.calls[0].r[0], opponent ? 0x1234u : kActor);
            EXPECT_EQ(stubs.calls[0].pr, opponent ? 0x8c098694u : 0x8c098560u);
            expect_frame(true);
        }
    }
}

}  // namespace
}  // namespace orvex::gen::test
