// The stage object registry: registration up to the 65th, the pass and its count, the drawing
// of an object's parts (flips, offsets, filter, picture, alpha) and the debug marker.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "gen/records/alpha_anim.h"
#include "gen/records/guest_main.h"
#include "gen/records/layer_part.h"
#include "gen/records/quad_vertex.h"
#include "gen/records/stage_globals.h"
#include "gen/records/stage_object.h"
#include "gen/records/stage_quad.h"
#include "gen/records/stage_registry.h"
#include "gen/tavun_part_07/stage_registry.h"
#include "tests/gen/kit/guest_test.h"
#include "tests/gen/stage/stage_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace stage;
namespace so = stage_object;
namespace sq = stage_quad;
namespace lp = layer_part;

constexpr u32 kDebugText = 0x8c01401c, kStopLoop = 0x8c0950ee, kDrawObject = 0x8c086b6c;
constexpr u32 kDrawQuad = 0x8c08660c, kLineList = 0x8c0934ae;
constexpr u32 kObject = 0x8c520000;

float f32_of(Memory& m, u32 a) {
    u32 bits = m.read32(a);
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}

class StageRegistry : public GuestTest {
protected:
    void register_object(u32 object) {
        ctx.r[4] = object;
        ASSERT_TRUE(run(fn_8c086a8a));
    }
    u32 part(u32 i) const { return kObject + so::kParts + lp::kSize * i; }
    void set_part(u32 i, u8 flip, s16 ox, s16 oy, u16 cell, u8 mode, u8 alpha) {
        mem.put8(part(i) + lp::kActive, 1);
        mem.put8(part(i) + lp::kPartFlip, flip);
        mem.put16(part(i) + lp::kOffsetX, u16(ox));
        mem.put16(part(i) + lp::kOffsetY, u16(oy));
        mem.put16(part(i) + lp::kCell, cell);
        mem.put8(part(i) + lp::kDrawMode, mode);
        mem.put8(part(i) + lp::kAlphaAnim + alpha_anim::kMode, 0xff);  // alpha kept
        mem.put8(part(i) + lp::kPartAlpha, alpha);
    }
};

TEST_F(StageRegistry, SixtyFourFitTheSixtyFifthStops) {
    stubs.allow(0x8c086ae8);
    ASSERT_TRUE(run(fn_8c086ae8));
    for (u32 k = 0; k < 64; ++k) register_object(0x8c600000 + 0x400 * k);
    EXPECT_EQ(mem.get32(kRegistryCount), 64u);
    EXPECT_EQ(mem.get32(kRegistryEntries + 4 * 63), 0x8c600000u + 0x400 * 63);
    EXPECT_TRUE(stubs.calls.empty());
    stubs.stub(kDebugText);
    stubs.stub(kStopLoop);  // the real one never returns
    mem.clear_logs();
    register_object(0x8c700000);
    ASSERT_EQ(stubs.calls.size(), 2u);
    EXPECT_EQ(stubs.calls[0].target, kDebugText);
    EXPECT_EQ(stubs.calls[0].r[0], 0x0005000fu);
    EXPECT_EQ(stubs.calls[0].stack[0], 0x8c1111b0u);
    EXPECT_EQ(stubs.calls[1].target, kStopLoop);
    EXPECT_EQ(mem.get32(kRegistryCount), 64u);
    for (const StoreRecord& s : mem.stores)  // only the stack
        EXPECT_FALSE(s.address >= kRegistry && s.address < kRegistry + 4 * 65) << std::hex << s.address;
}

TEST_F(StageRegistry, ClearEmptiesEverySlot) {
    for (u32 k = 0; k < 66; ++k) mem.put32(kRegistry + 4 * k, 0xdead0000 + k);
    hooks.poll_every_check = true;
    ctx.deadline = 0;
    ASSERT_TRUE(run(fn_8c086ae8));
    for (u32 k = 0; k < 65; ++k) EXPECT_EQ(mem.get32(kRegistry + 4 * k), 0u);
    EXPECT_EQ(mem.get32(kRegistry + 4 * 65), 0xdead0000u + 65);
    std::size_t heads = 0;
    for (const PollRecord& p : hooks.polls) heads += p.pc == 0x8c086af8;
    EXPECT_EQ(heads, 63u);
}

TEST_F(StageRegistry, PassDrawsInOrderAndCountsEachRegistration) {
    mem.put32(kRegistryCount, 3);
    mem.put32(kRegistryEntries, 0x8c600000);
    mem.put32(kRegistryEntries + 4, 0x8c600400);
    mem.put32(kRegistryEntries + 8, 0x8c600000);  // registered twice
    mem.put32(kRegistryEntries + 12, 0x8c600800);
    // The second drawing registers one more object, drawn in the same pass.
    stubs.script(kDrawObject, {{}, {.action = [](sh4::Ctx&, Memory& m) {
                                    m.write32(kRegistryEntries + 12, 0x8c600c00);
                                    m.write32(kRegistryCount, 4);
                                }},
                               {}});
    fill_registers();
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c086b16));
    const auto draws = stubs.calls_to(kDrawObject);
    ASSERT_EQ(draws.size(), 4u);
    const u32 order[] = {0x8c600000, 0x8c600400, 0x8c600000, 0x8c600c00};
    for (u32 k = 0; k < 4; ++k) EXPECT_EQ(draws[k].r[0], order[k]);
    EXPECT_EQ(mem.get32(kObjectCount), 4u);
    EXPECT_EQ(mem.get32(kRegistryCount), 0u);
    EXPECT_EQ(mem.get32(kRegistryEntries + 12), 0x8c600c00u);  // slots kept
    for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]);
}

class StageObjectDrawing : public StageRegistry {
protected:
    void SetUp() override {
        StageRegistry::SetUp();
        for (u32 a : {0x8c0871d4u, 0x8c0878b0u, 0x8c08796cu, 0x8c085aa4u, 0x8c085b90u, 0x8c08552eu,
                      0x8c086efcu})
            stubs.allow(a);
        // The truncation routine (its floor chain is not under test): fr0 = trunc(fr4).
        stubs.stub(0x8c0134d0, {.action = [](sh4::Ctx& c, Memory&) { c.fr[0] = std::trunc(c.fr[4]); }});
        data.texture_sizes = {{256, 128}, {64, 64}};
        data.texture_pieces = {{0x0000, 64, 32, 64, 96}, {0x0001, 0, 0, 32, 32}};
        install_stage(mem, data);
        mem.put16(kObject + so::kPosX, 100);
        mem.put16(kObject + so::kPosY, 50);
        mem.put_float(kObject + so::kDepth, 2.0f);
        mem.put8(kObject + so::kInherit79, 0xfe);
        mem.put_float(kObject + so::kScaleX, 1.5f);
        mem.put_float(kObject + so::kScaleY, 0.5f);
        stubs.stub(kDrawQuad, {.action = [this](sh4::Ctx& c, Memory& m) {
                                   Drawn d;
                                   d.r4 = c.r[4], d.r5 = c.r[5], d.r6 = c.r[6], d.r7 = c.r[7];
                                   d.fr4 = c.fr[4], d.fr5 = c.fr[5];
                                   const u32 q = c.r[5];
                                   d.flip = m.read8(q + sq::kFlipBits);
                                   d.ox = s16(m.read16(q + sq::kOffsetX));
                                   d.oy = s16(m.read16(q + sq::kOffsetY));
                                   d.filter = m.read32(q + sq::kFilterWord);
                                   d.texture = m.read16(q + sq::kTexture);
                                   d.width = m.read16(q + sq::kWidth);
                                   d.colour = m.read32(q + sq::kVertices + quad_vertex::kBaseColour);
                                   d.u1 = f32_of(m, q + sq::kVertices + 3 * 28 + quad_vertex::kU);
                                   drawn.push_back(d);
                               }});
    }
    void draw_object() {
        drawn.clear();
        fill_registers();
        ctx.r[4] = kObject;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c086b6c));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << "r" << n;
        EXPECT_EQ(ctx.pr, before.pr);
    }
    struct Drawn {
        u32 r4, r5, r6, r7;
        float fr4, fr5;
        u8 flip;
        s16 ox, oy;
        u32 filter;
        u16 texture, width;
        u32 colour;
        float u1;
    };
    std::vector<Drawn> drawn;
    StageData data;
};

TEST_F(StageObjectDrawing, PartsLoadTheQuadInTurn) {
    struct Case {
        const char* name;
        u8 object_flip, part_flip;
        s16 ox, oy;
        u8 mode;
        u8 flip;
        s16 qx, qy;
        u32 filter;
    };
    const Case cases[] = {
        {"horizontal flip negates", 0, 2, 10, 3, 2, 2, -15, 1, 0x2000},
        {"flips cancel", 2, 2, 10, 3, 1, 0, 15, 1, 0},
        {"truncation toward zero", 0, 1, -3, -3, 200, 1, -4, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 i = 0; i < 6; ++i) mem.put8(part(i) + lp::kActive, 0);
        mem.put8(kObject + so::kDirection, c.object_flip);
        set_part(2, c.part_flip, c.ox, c.oy, 1, c.mode, 0x80);
        draw_object();
        ASSERT_EQ(drawn.size(), 1u);
        const Drawn& d = drawn[0];
        EXPECT_EQ(d.flip, c.flip);
        EXPECT_EQ(d.ox, c.qx);
        EXPECT_EQ(d.oy, c.qy);
        EXPECT_EQ(d.filter, c.filter);
        EXPECT_EQ(d.texture, 1);
        EXPECT_EQ(d.width, 32);
        EXPECT_EQ(d.colour, 0x80ffffffu);
        EXPECT_EQ(d.u1, 0.5f);
        EXPECT_EQ(d.r4, kObject);
        EXPECT_EQ(d.r5, kObject + so::kSprite);
        EXPECT_EQ(d.r6, 0xfffffffeu);
        EXPECT_EQ(d.r7, 1u);
        EXPECT_EQ(d.fr4, 1.5f);
        EXPECT_EQ(d.fr5, 0.5f);
    }
}

TEST_F(StageObjectDrawing, InactivePartsStillSetTheQuadHeader) {
    for (u32 i = 0; i < 6; ++i) mem.put8(part(i) + lp::kActive, 0);
    mem.put32(kObject + so::kSprite + sq::kTextureSet, 0);
    mem.put32(kObject + so::kSprite + sq::kHeaderSelect, 0);
    draw_object();
    EXPECT_TRUE(drawn.empty());
    EXPECT_EQ(mem.get32(kObject + so::kSprite + sq::kTextureSet), 0x8c12a914u);
    EXPECT_EQ(mem.get32(kObject + so::kSprite + sq::kHeaderSelect), 1u);
}

TEST_F(StageObjectDrawing, AlphaAdvancesPerDrawing) {
    for (u32 i = 0; i < 6; ++i) mem.put8(part(i) + lp::kActive, 0);
    set_part(0, 0, 0, 0, 0, 0, 100);
    set_part(5, 0, 0, 0, 0, 0, 100);
    mem.put8(part(0) + lp::kAlphaAnim + alpha_anim::kMode, alpha_anim::kModeFade);
    mem.put16(part(0) + lp::kAlphaAnim + alpha_anim::kRateA, 0x0a00);
    draw_object();
    draw_object();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].colour, 0x78ffffffu);  // part 0 after its second step: 120
    EXPECT_EQ(drawn[1].colour, 0x64ffffffu);  // part 5 keeps 100
}

TEST_F(StageObjectDrawing, DebugMarkerCross) {
    for (u32 i = 0; i < 6; ++i) mem.put8(part(i) + lp::kActive, 0);
    mem.put32(guest_main::kDebugFlagWords, 0x400);
    mem.put_float(0x8c086c40, 0.25f);
    std::vector<float> points;
    float depth = 0;
    stubs.stub(kLineList, {.action = [&](sh4::Ctx& c, Memory& m) {
                               for (u32 k = 0; k < 8; ++k) points.push_back(f32_of(m, c.r[6] + 4 * k));
                               depth = c.fr[5];
                               EXPECT_EQ(c.fr[4], 1.0f);
                           }});
    draw_object();
    const auto calls = stubs.calls_to(kLineList);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].r[0], 0x00ff00ffu);
    EXPECT_EQ(calls[0].r[1], 0u);
    EXPECT_EQ(calls[0].r[3], 4u);
    EXPECT_EQ(points, (std::vector<float>{92, 50, 108, 50, 100, 42, 100, 58}));
    EXPECT_EQ(depth, 2.25f);
}

TEST_F(StageRegistry, QuadStandardSettings) {
    constexpr u32 kQuad = 0x8c530000;
    mem.put32(kQuad + sq::kTexture, 0x12345678);
    ctx.r[4] = kQuad;
    ASSERT_TRUE(run(fn_8c086f9c));
    std::vector<u32> order;
    for (const StoreRecord& s : mem.stores) order.push_back(s.address - kQuad);
    EXPECT_EQ(order, (std::vector<u32>{sq::kFilterWord, sq::kTextureSet, sq::kHeaderSelect, sq::kFlipBits,
                                       sq::kOffsetX, sq::kOffsetY}));
    EXPECT_EQ(mem.get32(kQuad + sq::kTextureSet), 0x8c12a914u);
    EXPECT_EQ(mem.get32(kQuad + sq::kHeaderSelect), 1u);
    EXPECT_EQ(mem.get32(kQuad + sq::kTexture), 0x12345678u);
}

}  // namespace
}  // namespace orvex::gen::test
