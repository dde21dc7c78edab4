// A stage object's per-frame step (order of its calls, the scale copy, hidden stages), its inside
// bits on the edges, and the part clear.
#include <gtest/gtest.h>

#include "gen/records/layer_part.h"
#include "gen/records/stage_globals.h"
#include "gen/records/stage_object.h"
#include "gen/records/stage_quad.h"
#include "gen/tavun_part_07/stage_object_step.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace stage;
namespace so = stage_object;
namespace lp = layer_part;

constexpr u32 kObject = 0x8c520000;
constexpr u32 kLayerUpdate = 0x8c089dfa, kMotion = 0x8c08ad16, kScale = 0x8c084d66;
constexpr u32 kInside = 0x8c086998, kRegister = 0x8c086a8a;

class StageObjectStep : public GuestTest {};

TEST_F(StageObjectStep, StepsInOrderUnlessHidden) {
    mem.put8(kObject + so::kDirection, 0x82);
    for (u16 flags : {u16(0x0000), u16(0x0002)}) {
        SCOPED_TRACE(flags);
        mem.put16(kFlags, flags);
        mem.put32(kObject + so::kScaleAnimX, 0x3fc00000);
        mem.put32(kObject + so::kScaleX, 0);
        for (u32 t : {kLayerUpdate, kMotion, kInside, kRegister}) stubs.stub(t);
        // The scale animation advances the scales the step then copies.
        stubs.stub(kScale, {.action = [](sh4::Ctx& c, Memory& m) { m.write32(c.r[4] + 4, 0x40000000); }});
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kObject;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c086920));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]);
        if (flags & 2) {
            EXPECT_TRUE(stubs.calls.empty());
            EXPECT_EQ(mem.get32(kObject + so::kScaleX), 0u);
            continue;
        }
        std::vector<u32> targets;
        for (const StubCall& c : stubs.calls) targets.push_back(c.target);
        EXPECT_EQ(targets, (std::vector<u32>{kLayerUpdate, kMotion, kScale, kInside, kRegister}));
        EXPECT_EQ(stubs.calls[0].r[0], kObject);
        EXPECT_EQ(stubs.calls[1].r[0], kObject);
        EXPECT_EQ(stubs.calls[1].r[1], kObject + 0x124);
        EXPECT_EQ(stubs.calls[1].r[2], 0xffffff82u);
        EXPECT_EQ(stubs.calls[2].r[0], kObject + 0x4c);
        EXPECT_EQ(stubs.calls[3].r[0], kObject);
        EXPECT_EQ(stubs.calls[4].r[0], kObject);
        EXPECT_EQ(mem.get32(kObject + so::kScaleX), 0x3fc00000u);
        EXPECT_EQ(mem.get32(kObject + so::kScaleY), 0x40000000u);
    }
}

TEST_F(StageObjectStep, InsideBitsOnTheEdges) {
    stubs.allow(0x8c0966b2);
    stubs.allow(0x8c096722);
    mem.put16(kTop, 0);
    mem.put16(kBottom, 704);
    mem.put16(kLeft, 0);
    mem.put16(kRight, 1526);
    mem.put16(stage_quad::kViewTop, 100);     // view top, bottom, left, right
    mem.put16(stage_quad::kViewTop + 2, 580);
    mem.put16(stage_quad::kViewTop + 4, 200);
    mem.put16(stage_quad::kViewTop + 6, 840);
    struct Case {
        const char* name;
        s16 x, y;
        u8 before, after;
        u32 code;
    };
    const Case cases[] = {
        {"on the stage's right edge and the view's top", 1526, 100, 3, 0x03 | 0x08, 0x08},
        {"inside both", 500, 300, 3, 0x1b, 0},
        {"left of the stage keeps earlier bits", -1, 300, 0x13, 0x13, 0x44},
        {"below the view only", 500, 600, 0, 0x08, 0x02},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put16(kObject + so::kPosX, u16(c.x));
        mem.put16(kObject + so::kPosY, u16(c.y));
        mem.put8(kObject + so::kScriptFlags, c.before);
        fill_registers();
        ctx.r[4] = kObject;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c086998));
        EXPECT_EQ(ctx.r[0], c.code);
        EXPECT_EQ(mem.get8(kObject + so::kScriptFlags), c.after);
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]);
    }
}

TEST_F(StageObjectStep, PartClear) {
    constexpr u32 kPart = kObject + so::kParts;
    for (u32 k = 0; k < lp::kSize; ++k) mem.put8(kPart + k, u8(0xa0 + k));
    ctx.r[4] = kPart;
    ASSERT_TRUE(run(fn_8c086a00));
    EXPECT_EQ(ctx.r[0], 0u);
    std::vector<u8> want(lp::kSize);
    for (u32 k = 0; k < lp::kSize; ++k) want[k] = u8(0xa0 + k);
    for (u32 k : {0u, 2u, 3u, 4u, 5u, 6u, 7u, 0xcu, 0xdu, 0xeu, 0xfu, 0x10u, 0x11u, 0x12u, 0x13u, 0x14u,
                  0x16u, 0x17u, 0x18u, 0x19u, 0x24u, 0x25u})
        want[k] = 0;
    want[8] = want[9] = 0xff;
    want[0x1a] = 0xff;
    EXPECT_EQ(mem.get_bytes(kPart, lp::kSize), want);
    EXPECT_EQ(mem.get8(kPart + lp::kSize), 0);  // nothing past the part
}

}  // namespace
}  // namespace orvex::gen::test
