// Random spawn area: the stored area, the three draws in order, the chosen set, the offsets
// (x narrowed, y not) and the creation arguments.
#include "gen/tavun_part_08/script_random_spawn.h"

#include "tests/gen/script_opcodes/handler_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace actor;
using namespace script;

constexpr u32 kRand = 0x8c0fc8b8;
constexpr u32 kEffect = 0x8c0967f0;
constexpr u32 kProjectile = 0x8c096ab0;
constexpr float kFactor = 1.0f / 16384.0f;  // picks 0 below 16384, 1 from it

class RandomSpawnOpcodes : public HandlerTest {
protected:
    void SetUp() override {
        HandlerTest::SetUp();
        mem.put_float(0x8c09baf8, kFactor);
        mem.put_float(0x8c09bc4c, kFactor);
        stubs.stub(kEffect, returns(1));
        stubs.stub(kProjectile, returns(1));
    }
    void put_area(s16 base_x, s16 base_y, u16 spread_x, u16 spread_y) {
        mem.put16(kSpawnBaseX, u16(base_x));
        mem.put16(kSpawnBaseY, u16(base_y));
        mem.put16(kSpawnSpreadX, spread_x);
        mem.put16(kSpawnSpreadY, spread_y);
    }
};

TEST_F(RandomSpawnOpcodes, StoreArea) {
    struct Row {
        sh4::GuestFn fn;
        u16 opcode;
        u32 pc;
    };
    for (const Row& row : {Row{fn_8c09b8ec, 0xa063, 0x8c09b8ec}, Row{fn_8c09b95c, 0xa064, 0x8c09b95c}}) {
        const auto [fn, opcode, pc] = row;
        SCOPED_TRACE(opcode);
        mem.put8(kActor + kScriptFlags438, kFlagInterpreted);  // every pass
        ASSERT_TRUE(handle(fn, opcode, {0xfff6, 20, 0x8000, 4, 0x1234}));
        EXPECT_EQ(ctx.r[0], 5u);
        EXPECT_EQ(effects(), (std::vector{store(kSpawnBaseX, 2, 0xfff6, pc), store(kSpawnBaseY, 2, 20, pc),
                                          store(kSpawnSpreadX, 2, 0x8000, pc),
                                          store(kSpawnSpreadY, 2, 4, pc), store(kSpawnParam, 1, 0x34, pc)}));
        expect_frame(false);
    }
}

TEST_F(RandomSpawnOpcodes, RandomCreation) {
    struct Case {
        const char* what;
        bool projectile;
        u32 draws[3];
        s16 base_x, base_y;
        u16 spread_x, spread_y;
        u32 set;
        u32 x, y;  // as passed
    };
    const Case cases[] = {
        {"effect, set 1", false, {20000, 24576, 8192}, 100, -50, 10, 4, 1, 105, u32(-52)},
        {"effect, set 0", false, {100, 16384, 16384}, 100, -50, 10, 4, 0, 100, u32(-50)},
        {"effect, zero spread", false, {0, 30000, 30000}, 7, 8, 0, 0, 0, 7, 8},
        {"effect, x narrowed, y not", false, {0, 24576, 24576}, 32767, 32767, 2, 2, 0,
         0xffff8000u, 0x8000},
        {"projectile, set 1", true, {16384, 24576, 8192}, 100, -50, 10, 4, 1, 105, u32(-52)},
        {"projectile, x narrowed, y not", true, {0, 24576, 24576}, 32767, 32767, 2, 2, 0,
         0xffff8000u, 0x8000},
    };
    const std::vector<u16> effect_sets{1, 2, 0xfffd, 4, 5, 0xfffa};
    const std::vector<u16> projectile_sets{1, 2, 3, 0xfffc, 5, 6, 7, 0xfff8};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put_area(c.base_x, c.base_y, c.spread_x, c.spread_y);
        stubs.script(kRand, {returns(c.draws[0]), returns(c.draws[1]), returns(c.draws[2])});
        const std::vector<u16>& words = c.projectile ? projectile_sets : effect_sets;
        ASSERT_TRUE(handle(c.projectile ? fn_8c09bb18 : fn_8c09b9cc, c.projectile ? 0xa066 : 0xa065,
                           words));
        EXPECT_EQ(ctx.r[0], c.projectile ? 8u : 6u);
        const u32 create = c.projectile ? kProjectile : kEffect;
        ASSERT_EQ(call_targets(), (std::vector<u32>{kRand, kRand, kRand, create}));
        const std::vector<u32> returns_at = c.projectile
            ? std::vector<u32>{0x8c09bb40, 0x8c09bb78, 0x8c09bbb8, 0x8c09bc2c}
            : std::vector<u32>{0x8c09b9f4, 0x8c09ba2c, 0x8c09ba6c, 0x8c09bad8};
        for (u32 i = 0; i < 4; ++i) EXPECT_EQ(stubs.calls[i].pr, returns_at[i]) << i;
        const StubCall& made = stubs.calls[3];
        const u32 size = c.projectile ? 4 : 3;
        for (u32 i = 0; i < 3; ++i)
            EXPECT_EQ(made.r[i], u32(s32(s16(words[c.set * size + i])))) << i;
        EXPECT_EQ(made.r[3], c.x);
        EXPECT_EQ(made.stack[0], c.y);
        if (c.projectile) {
            EXPECT_EQ(made.stack[1], u32(s32(s16(words[c.set * size + 3]))));
            EXPECT_EQ(made.stack[2], kActor);
        } else {
            EXPECT_EQ(made.stack[1], kActor);
        }
        EXPECT_TRUE(effects().empty());
        expect_frame(true, 8);
    }
}

TEST_F(RandomSpawnOpcodes, LaterPassDrawsNothing) {
    stubs.stub(kRand, returns(0));
    mem.put8(kActor + kScriptFlags438, kFlagInterpreted);
    ASSERT_TRUE(handle(fn_8c09b9cc, 0xa065, {1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(ctx.r[0], 6u);
    EXPECT_TRUE(stubs.calls.empty());
    ASSERT_TRUE(handle(fn_8c09bb18, 0xa066, {1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(ctx.r[0], 8u);
    EXPECT_TRUE(stubs.calls.empty());
    EXPECT_TRUE(effects().empty());
}

}  // namespace
}  // namespace orvex::gen::test
