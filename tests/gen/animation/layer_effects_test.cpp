// Layer-effect handlers: the fields each stores in mode 1, the operand bytes every mode
// reports, the packed words, the type-3 alpha by sign, the dispatch and the initialiser.
#include "gen/records/actor.h"
#include "gen/tavun_part_07/layer_effects.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kEffect = 0x8c300000 + actor::kSpriteLayers + actor::layer::kEffect;
constexpr u32 kCursor = 0x8c400000;

// type, byte_2..byte_4, word_6..word_14 as u16.
struct Fields {
    u8 type, b2, b3, b4;
    u16 w[5];
    bool operator==(const Fields&) const = default;
};

class LayerEffects : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            for (const Row& row : unit.rows) stubs.allow(row.entry.address);
    }
    void fill() {
        for (u32 i = 0; i < 16; ++i) mem.put8(kEffect + i, u8(0xa0 + i));
    }
    u32 handle(sh4::GuestFn fn, u32 mode, std::vector<u16> operands) {
        fill();
        for (u32 i = 0; i < 3; ++i) mem.put16(kCursor + 2 * i, i < operands.size() ? operands[i] : 0xeeee);
        ctx.r[4] = kCursor;
        ctx.r[5] = kEffect;
        ctx.r[6] = mode;
        EXPECT_TRUE(run(fn));
        return ctx.r[0];
    }
    Fields fields() const {
        Fields x{mem.get8(kEffect + 1), mem.get8(kEffect + 2), mem.get8(kEffect + 3), mem.get8(kEffect + 4), {}};
        for (u32 i = 0; i < 5; ++i) x.w[i] = mem.get16(kEffect + 6 + 2 * i);
        return x;
    }
    Fields untouched() {
        fill();
        return fields();
    }
};

TEST_F(LayerEffects, EveryHandlerStoresItsRowInModeOneOnly) {
    struct Case {
        sh4::GuestFn fn;
        u32 length;
        std::vector<u16> operands;
        Fields stored;  // 0xbeef in a word: kept
    };
    const u16 K = 0xbeef;
    const Case cases[] = {
        {fn_8c084e96, 0, {}, {0, 255, 255, 255, {0, 0, 0, 0, 0}}},
        {fn_8c084ef0, 0, {}, {1, 1, 1, 255, {0, 0, 0, 0, 0}}},
        {fn_8c084f4a, 0, {}, {2, 128, 128, 128, {0, 0, 0, 0, 0}}},
        {fn_8c084fa4, 0, {}, {3, 64, 192, 192, {0xf600, 0, 0, 0, 0}}},
        {fn_8c085000, 2, {0x12ab}, {1, 0x12, 0xab, 255, {0, 0, 0, 0, 0}}},
        {fn_8c08506c, 2, {0x12ab}, {2, 0xab, 0xab, 0xab, {0, 0, 0, 0, K}}},
        {fn_8c0850d0, 4, {0x40c0, 0x0100}, {3, 0x40, 0xc0, 0x40, {0x100, 0, 0, 0, 0}}},
        {fn_8c0850d0, 4, {0x40c0, 0xff00}, {3, 0x40, 0xc0, 0xc0, {0xff00, 0, 0, 0, 0}}},
        {fn_8c0850d0, 4, {0x40c0, 0}, {3, 0x40, 0xc0, 0x40, {0, 0, 0, 0, 0}}},
        {fn_8c085160, 4, {0x12ab, 0x1234}, {1, 0x12, 0xab, 255, {128, 0x1180, 0, 0, 0}}},
        {fn_8c085160, 4, {0, 0x8000}, {1, 0, 0, 255, {0xfc00, 0, 0, 0, 0}}},
        {fn_8c085160, 4, {0, 0x0080}, {1, 0, 0, 255, {0, 0xfc00, 0, 0, 0}}},
        {fn_8c085160, 4, {0, 0xffff}, {1, 0, 0, 255, {0xff80, 0xff80, 0, 0, 0}}},
        {fn_8c085160, 4, {0, 0x0f70}, {1, 0, 0, 255, {0, 0x7b80, 0, 0, 0}}},
        {fn_8c085234, 4, {0x12ab, 0x4321}, {2, 0xab, 0xab, 0xab, {0x4321, 0, 0, 0, 0}}},
        {fn_8c0852a2, 6, {0x12ab, 0x1234, 0x8000}, {1, 0x12, 0xab, 255, {128, 0x1180, 0xfe00, 0, 0}}},
        {fn_8c0852a2, 6, {0, 0, 0x0080}, {1, 0, 0, 255, {0, 0, 0, 0xfe00, 0}}},
        {fn_8c0852a2, 6, {0, 0, 0x1234}, {1, 0, 0, 255, {0, 0, 64, 0x08c0, 0}}},
        {fn_8c0853d6, 6, {0x12ab, 0x4321, 0x5555}, {2, 0xab, 0xab, 0xab, {0x4321, 0, 0x5555, 0, 0}}},
        {fn_8c08544c, 6, {0x40c0, 0x8001, 0x5555}, {3, 0x40, 0xc0, 0xc0, {0x8001, 0, 0x5555, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " " << std::hex << (c.operands.empty() ? 0 : c.operands[0]));
        const Fields before = untouched();
        for (u32 mode : {0u, 2u, 0x102u}) {
            EXPECT_EQ(handle(c.fn, mode, c.operands), c.length);
            EXPECT_EQ(fields(), before);
        }
        for (u32 mode : {1u, 0x101u}) {
            EXPECT_EQ(handle(c.fn, mode, c.operands), c.length);
            Fields expected = c.stored;
            for (u32 i = 0; i < 5; ++i)
                if (expected.w[i] == K) expected.w[i] = before.w[i];
            EXPECT_EQ(fields(), expected);
            EXPECT_EQ(mem.get8(kEffect), 0xa0);      // index
            EXPECT_EQ(mem.get8(kEffect + 5), 0xa5);  // byte_5
        }
    }
}

TEST_F(LayerEffects, NoOpStoresNothingInTenCycles) {
    const Fields before = untouched();
    ctx.r[4] = kCursor;
    ctx.r[5] = kEffect;
    ctx.r[6] = 1;
    EXPECT_EQ(run_cycles(fn_8c084e7c), 10u);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(fields(), before);
}

TEST_F(LayerEffects, DispatchCallsTheTableEntryWithTheLastOperandSecond) {
    constexpr u32 kHandler = 0x8c500000;
    mem.put32(0x8c12a850 + 4 * 3, kHandler);
    stubs.stub(kHandler, returns(6));
    const u32 s = ctx.r[15];
    mem.put32(s, kEffect);
    ctx.r[4] = 0x13;
    ctx.r[5] = 0x1111;
    ctx.r[6] = 0x2222;
    ctx.r[7] = 0x3333;
    ASSERT_TRUE(run(fn_8c084e28));
    EXPECT_EQ(ctx.r[0], 0xffffffffu);
    ASSERT_EQ(stubs.calls.size(), 1u);
    const StubCall& call = stubs.calls[0];
    EXPECT_EQ(call.r[1], kEffect);
    EXPECT_EQ(call.r[2], 1u);
    EXPECT_EQ(mem.get16(call.r[0]), 0x1111);
    EXPECT_EQ(mem.get16(call.r[0] + 2), 0x3333);
}

TEST_F(LayerEffects, InitialiserStartState) {
    fill();
    ctx.r[4] = kEffect;
    ASSERT_TRUE(run(fn_8c0854e0));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get_bytes(kEffect, 16),
              (std::vector<u8>{0, 0, 255, 255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace orvex::gen::test
