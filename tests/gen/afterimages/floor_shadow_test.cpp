// Floor shadow: the opacity's truncation, clamp and 16-bit view against the stage's base
// opacity and the per-height constant; the shadow object's early returns, its rebuild from the
// fighter (the r6 the sprite filler leaves, the opacity's low byte in every layer) and its
// registration only under the debug flag.
#include <gtest/gtest.h>

#include "gen/fpu.h"
#include "gen/records/actor.h"
#include "gen/records/guest_main.h"
#include "gen/records/task.h"
#include "gen/tavun_part_10/floor_shadow.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kBaseAlpha = 0x8c35ab34;
constexpr u32 kFadePerHeight = 0x8c0b7aec;
constexpr u32 kScaleFactor = 0x8c0b7b98;
constexpr u32 kDebugWord1 = guest_main::kDebugFlagWords + 4;

constexpr u32 kShadowTask = 0x8c190800;
constexpr u32 kShadow = 0x8c1d0000;
constexpr u32 kFighter = 0x8c1b0000;

constexpr u32 kFighterOf = 0x8c0a3806;
constexpr u32 kInit = 0x8c07961e;
constexpr u32 kAnimInit = 0x8c0823c0;
constexpr u32 kSpriteFill = 0x8c093e18;
constexpr u32 kSpriteWords = 0x8c0939de;
constexpr u32 kOpacity = 0x8c0b7a9c;
constexpr u32 kLayerCopy = 0x8c08daae;
constexpr u32 kRegister = 0x8c08d898;

class FloorShadow : public GuestTest {
protected:
    u32 opacity(u8 base, float k1, u32 height) {
        mem.put8(kBaseAlpha, base);
        mem.put32(kFadePerHeight, fpu::bits(k1));
        ctx.r[4] = height;
        EXPECT_TRUE(run(fn_8c0b7a9c));
        return ctx.r[0];
    }
};

TEST_F(FloorShadow, OpacityByHeight) {
    struct Case {
        const char* what;
        u8 base;
        float k1;
        u32 height, result;
    };
    const Case cases[] = {
        {"on the floor line: the base", 200, 0.5f, 672, 200},
        {"height's low 16 bits only", 200, 123.0f, 0x50000 | 672, 200},
        {"above the floor", 200, 0.5f, 472, 100},
        {"clamped at 0", 10, 0.5f, 500, 0},
        {"truncated, not rounded", 100, 0.1f, 671, 99},
        {"-0.5 gives 0", 0, 0.5f, 671, 0},
        {"below the floor, above 255", 200, 0.5f, 872, 300},
        {"low 16 bits negative", 0, -1.5f, u32(-32000), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(opacity(c.base, c.k1, c.height), c.result);
    }
}

class ShadowObject : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put32(kShadowTask + task::kData, kShadow);
        mem.put32(kShadow + actor::kDescriptor, 0x0400001c);
        mem.put32(kFighter + actor::kDescriptor, 0x1d | 0x200);
        stubs.stub(kFighterOf, returns(kFighter));
        StubResult init;  // what the init stores that the rebuild reads back
        init.action = [this](sh4::Ctx& c, Memory&) {
            mem.put32(c.r[6] + actor::kDescriptor, c.r[4]);
        };
        stubs.stub(kInit, init);
        for (u32 t : {kAnimInit, kSpriteFill, kSpriteWords, kLayerCopy, kRegister}) stubs.stub(t);
        stubs.allow(kOpacity);
        mem.put8(kBaseAlpha, 200);
        mem.put32(kFadePerHeight, fpu::bits(0.5f));
        mem.put32(kScaleFactor, fpu::bits(0.75f));
    }
    void step() {
        stubs.calls.clear();
        mem.clear_logs();
        ctx.r[4] = kShadowTask;
        ASSERT_TRUE(run(fn_8c0b7af0));
    }
    std::vector<u32> targets() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
};

TEST_F(ShadowObject, LeftUntouchedWithoutAUsableFighter) {
    struct Case {
        const char* what;
        u32 fighter, fighter_descriptor, flags48c;
        u8 status4f0;
    };
    const Case cases[] = {
        {"no fighter", 0, 0x1c, 0, 0},
        {"other side", kFighter, 0x18, 0, 0},
        {"hidden", kFighter, 0x1c, 0x8000, 0},
        {"out of the fight", kFighter, 0x1c, 0, 0x80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.stub(kFighterOf, returns(c.fighter));
        mem.put32(kFighter + actor::kDescriptor, c.fighter_descriptor);
        mem.put32(kFighter + actor::kStateFlags48c, c.flags48c);
        mem.put8(kFighter + actor::kStatus4f0, c.status4f0);
        step();
        EXPECT_EQ(targets(), std::vector<u32>{kFighterOf});
        for (const StoreRecord& s : mem.stores) EXPECT_GE(s.address, kStackTop - 0x40);
    }
}

TEST_F(ShadowObject, RebuiltOnTheFloorLineAndRegisteredUnderTheFlag) {
    mem.put16(kFighter + actor::kCharId, 0x8003);
    mem.put16(kFighter + 0, 300);
    mem.put16(kFighter + 2, 872);  // below the floor: opacity 300, low byte 44
    mem.put32(kFighter + actor::kScaleX, fpu::bits(1.5f));
    mem.put32(kFighter + actor::kScaleY, fpu::bits(2.0f));
    mem.put8(kFighter + actor::kFacing, 0x80);  // bits 1, 6 and 7 are the fighter's
    mem.put8(kFighter + 0x298, 0x0b);
    for (u32 flags : {0x1000000u, 0xfeffffffu}) {
        SCOPED_TRACE(flags);
        mem.put32(kDebugWord1, flags);
        step();
        std::vector<u32> want = {kFighterOf, kInit, kAnimInit, kSpriteFill, kSpriteWords,
                                 kLayerCopy, kLayerCopy, kLayerCopy};
        if (flags & 0x1000000) want.push_back(kRegister);
        EXPECT_EQ(targets(), want);
        const StubCall init = stubs.calls_to(kInit)[0];
        EXPECT_EQ(init.r[0], 0x0400001cu);
        EXPECT_EQ(init.r[1], 0xffff8003u);
        EXPECT_EQ(init.r[2], kShadow);
        EXPECT_EQ(stubs.calls_to(kAnimInit)[0].r[0], kShadow + 0x268);
        const StubCall fill = stubs.calls_to(kSpriteFill)[0];
        EXPECT_EQ(fill.r[1], 0x8003u);
        EXPECT_EQ(fill.r[2], kShadow + 0x9c);
        EXPECT_EQ(fill.r[3], kFighter + 0x9c);
        const StubCall words = stubs.calls_to(kSpriteWords)[0];
        EXPECT_EQ(words.r[0], kShadow + 0x9c);
        EXPECT_EQ(words.r[1], 0u);
        EXPECT_EQ(words.r[2], kShadow + 0x9c);  // left over from the filler's call
        const std::vector<StubCall> copies = stubs.calls_to(kLayerCopy);
        for (u32 i = 0; i < 3; ++i) {
            EXPECT_EQ(copies[i].r[0], kShadow + 0x29c + 40 * i);
            EXPECT_EQ(copies[i].r[1], kFighter + 0x29c + 40 * i);
            EXPECT_EQ(mem.get8(kShadow + 0x29c + 40 * i + 28), 44);
        }
        EXPECT_EQ(mem.get32(kShadow + actor::kScaleX), fpu::bits(1.5f));
        EXPECT_EQ(mem.get32(kShadow + actor::kScaleY), fpu::bits(1.5f));
        EXPECT_EQ(mem.get8(kShadow + actor::kFacing), 0xbd);
        EXPECT_EQ(mem.get16(kShadow + 0), 300);
        EXPECT_EQ(mem.get16(kShadow + 2), 672);
        EXPECT_EQ(mem.get8(kShadow + 0x298), 0x0b);
    }
}

}  // namespace
}  // namespace orvex::gen::test
