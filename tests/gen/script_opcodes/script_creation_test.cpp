// Object creation opcodes: the arguments passed to the creation routines (scaled offsets,
// stack order), the first-pass gate and the word counts.
#include "gen/tavun_part_08/script_creation.h"

#include "tests/gen/script_opcodes/handler_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace actor;

constexpr u32 kCreateEffect = 0x8c0967f0;
constexpr u32 kCreateProjectile = 0x8c096ab0;

class CreationOpcodes : public HandlerTest {
protected:
    void SetUp() override {
        HandlerTest::SetUp();
        stubs.stub(kCreateEffect, returns(1));
        stubs.stub(kCreateProjectile, returns(0));
    }
};

TEST_F(CreationOpcodes, ScaledOffsetsAndArgumentOrder) {
    struct Case {
        const char* what;
        float scale_x, scale_y;
        u16 w3, w4;
        u32 x, y;
    };
    const Case cases[] = {
        {"unit scale", 1.0f, 1.0f, 100, 20, 100, 20},
        {"scale 1.5", 1.5f, 2.0f, 100, 20, 150, 40},
        {"negative scale", -1.0f, 1.0f, 100, 7, 0xffffff9c, 7},
        {"0xffff is 65535, cut to -1", 1.0f, 1.0f, 0xffff, 0, 0xffffffff, 0},
        {"truncation toward zero", 0.5f, 0.5f, 3, 5, 1, 2},
        {"40000 x 2 kept to 16 bits", 1.0f, 2.0f, 1, 40000, 1, 14464},
        {"saturated product", 1e30f, -1e30f, 2, 2, 0xffffffff, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put_float(kActor + kScaleX, c.scale_x);
        mem.put_float(kActor + kScaleY, c.scale_y);
        for (bool projectile : {false, true}) {
            SCOPED_TRACE(projectile ? "A003" : "A002");
            if (projectile)
                ASSERT_TRUE(handle(fn_8c097f58, 0xa003, {0x0010, 1, 0xfffe, c.w3, c.w4, 0x8077}));
            else
                ASSERT_TRUE(handle(fn_8c097ea0, 0xa002, {0x0010, 1, 0xfffe, c.w3, c.w4}));
            EXPECT_EQ(ctx.r[0], projectile ? 6u : 5u);
            ASSERT_EQ(stubs.calls.size(), 1u);
            const StubCall& call = stubs.calls[0];
            EXPECT_EQ(call.target, projectile ? kCreateProjectile : kCreateEffect);
            EXPECT_EQ(call.pr, projectile ? 0x8c097ffcu : 0x8c097f34u);
            EXPECT_EQ(call.r[0], 0x10u);
            EXPECT_EQ(call.r[1], 1u);
            EXPECT_EQ(call.r[2], 0xfffffffeu);
            EXPECT_EQ(call.r[3], c.x);
            EXPECT_EQ(call.stack[0], c.y);
            if (projectile) {
                EXPECT_EQ(call.stack[1], 0xffff8077u);
                EXPECT_EQ(call.stack[2], kActor);
            } else {
                EXPECT_EQ(call.stack[1], kActor);
            }
            expect_frame(true);
        }
    }
}

TEST_F(CreationOpcodes, LaterPassesCreateNothingAndSkipTheOperands) {
    mem.put8(kActor + kScriptFlags438, kFlagInterpreted);
    struct Case {
        sh4::GuestFn fn;
        u16 opcode;
        u32 words;
    };
    for (const Case& c : {Case{fn_8c097ea0, 0xa002, 5}, Case{fn_8c097f58, 0xa003, 6}}) {
        SCOPED_TRACE(c.opcode);
        ASSERT_TRUE(handle(c.fn, c.opcode, {1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(ctx.r[0], c.words);
        EXPECT_TRUE(stubs.calls.empty());
        EXPECT_TRUE(effects().empty());
        expect_frame(true);
    }
}

}  // namespace
}  // namespace orvex::gen::test
