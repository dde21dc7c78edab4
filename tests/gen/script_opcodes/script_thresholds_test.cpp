// Threshold signals and the weighted random signal: the four relations with their threshold
// edges, and the pick by weights with its rand call and direct store.
#include "gen/tavun_part_08/script_thresholds.h"

#include "tests/gen/script_opcodes/handler_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace actor;

constexpr u32 kRand = 0x8c0fc8b8;
constexpr u32 kPickScale = 0x8c0995a8;

class ThresholdOpcodes : public HandlerTest {};

TEST_F(ThresholdOpcodes, VelocityThresholds) {
    struct Member {
        sh4::GuestFn fn;
        u16 opcode;
        u32 field;
        bool at_most;
        u32 return_pc;
    };
    const Member members[] = {
        {fn_8c0993b6, 0xa02a, kVelocityX, true, 0x8c0993f0},
        {fn_8c099404, 0xa02b, kVelocityX, false, 0x8c09943c},
        {fn_8c099450, 0xa02c, kVelocityY, true, 0x8c099488},
        {fn_8c09949c, 0xa02d, kVelocityY, false, 0x8c0994d4},
    };
    struct Case {
        const char* what;
        u32 field;
        u16 w1;
        bool at_most, at_least;
    };
    const Case cases[] = {
        {"equal", 0x00050000, 5, true, true},
        {"below", 0x0004ffff, 5, true, false},
        {"0xffff is -65536", 0xffff0000, 0xffff, true, true},
        {"0x8000: the lowest threshold", 0x80000001, 0x8000, false, true},
        {"0x8000 and the lowest field", 0x80000000, 0x8000, true, true},
        {"one above 0x7fff0000", 0x7fff0001, 0x7fff, false, true},
    };
    for (const Member& m : members) {
        for (const Case& c : cases) {
            SCOPED_TRACE(m.opcode);
            SCOPED_TRACE(c.what);
            mem.put32(kActor + kVelocityX, 0);
            mem.put32(kActor + kVelocityY, 0);
            mem.put32(kActor + m.field, c.field);
            mem.put16(kActor + kSignalF2, 0xffff);
            ASSERT_TRUE(handle(m.fn, m.opcode, {0x0021, c.w1}));
            EXPECT_EQ(ctx.r[0], 2u);
            const bool signals = m.at_most ? c.at_most : c.at_least;
            EXPECT_EQ(mem.get16(kActor + kSignalF2), signals ? 0x21u : 0xffffu);
            expect_frame(true);
        }
    }
}

TEST_F(ThresholdOpcodes, FfffRequestsTheFinish) {
    mem.put32(kActor + kVelocityX, 0);
    mem.put16(kActor + kSignalF2, 0x0002);
    ASSERT_TRUE(handle(fn_8c0993b6, 0xa02a, {0xffff, 0}));
    EXPECT_EQ(mem.get16(kActor + kSignalF2), 2u);
    EXPECT_NE(mem.get8(kActor + kScriptFlags438) & kFlagFinish, 0u);
}

TEST_F(ThresholdOpcodes, WeightedPick) {
    mem.put_float(kPickScale, 1.0f);  // the literal comes with the program image
    struct Case {
        const char* what;
        u32 rand;
        float scale;
        u16 w4, w5;
        u16 chosen;
    };
    const Case cases[] = {
        {"all weights 0", 0, 1.0f, 0x0000, 0x0000, 0xa0},
        {"all weights 0, any pick", 500, 1.0f, 0x0000, 0x0000, 0xa0},
        {"0,0,0,255 with pick 0", 0, 1.0f, 0x0000, 0x00ff, 0xa0},
        {"0,0,0,255 with pick 1", 1, 1.0f, 0x0000, 0x00ff, 0xa3},
        {"0,0,0,255 with pick 255", 255, 1.0f, 0x0000, 0x00ff, 0xa3},
        {"0,0,0,255 with pick 256", 256, 1.0f, 0x0000, 0x00ff, 0xa0},
        {"within the second weight", 15, 1.0f, 0x0a0a, 0x0a0a, 0xa1},
        {"on the third sum", 30, 1.0f, 0x0a0a, 0x0a0a, 0xa2},
        {"scaled pick", 32767, 0.001f, 0x1010, 0x1010, 0xa1},
        {"pick from 0x8000 sign-extends past every sum", 0x8000, 1.0f, 0xffff, 0xffff, 0xa0},
        {"a chosen 0xffff is stored as it is", 1, 1.0f, 0x0000, 0x00ff, 0xffff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put_float(kPickScale, c.scale);
        stubs.stub(kRand, returns(c.rand));
        mem.put8(kActor + kScriptFlags438, kFlagInterpreted);
        const u16 s3 = c.chosen == 0xffff ? 0xffff : 0xa3;
        ASSERT_TRUE(handle(fn_8c0994e8, 0xa02e, {0xa0, 0xa1, 0xa2, s3, c.w4, c.w5}));
        EXPECT_EQ(ctx.r[0], 6u);
        EXPECT_EQ(call_targets(), std::vector<u32>{kRand});
        EXPECT_EQ(stubs.calls[0].pr, 0x8c099510u);
        EXPECT_EQ(effects(), std::vector{store(kActor + kSignalF2, 2, c.chosen, 0x8c0994e8)});
        EXPECT_EQ(mem.get8(kActor + kScriptFlags438), kFlagInterpreted);
        expect_frame(true);
    }
}

}  // namespace
}  // namespace orvex::gen::test
