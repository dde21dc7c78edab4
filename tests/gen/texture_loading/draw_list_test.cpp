// Drawing of the draw list: the kinds in list order, the fog bracket, skipped items, the disc's
// arguments and the tiled grid's entries and positions.
#include <gtest/gtest.h>

#include "gen/fpu.h"
#include "gen/records/sprite_object.h"
#include "gen/records/world_draw.h"
#include "gen/tavun_part_08/draw_list.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace sprite_object;
using fpu::bits;

constexpr u32 kSetFilter = 0x8c010516;
constexpr u32 kSelectSet = 0x8c01306a;
constexpr u32 kBindEntry = 0x8c01307c;
constexpr u32 kTexturedStrip = 0x8c0932d8;
constexpr u32 kColourStrip = 0x8c0937f8;
constexpr u32 kFogTable = 0x8c013796;
constexpr u32 kFogOn = 0x8c013756;
constexpr u32 kFogOff = 0x8c01375c;
constexpr u32 kDisc = 0x8c0e1d52;
constexpr u32 kDiscItem = 0x8c092fe0;
constexpr u32 kGridItem = 0x8c093054;
constexpr u32 kItems = 0x8c300000;

u32 item(u32 n) { return kItems + 0x100 * n; }
u32 corner(u32 it, u32 j) { return it + kItemVertices + 28 * j; }

class DrawList : public GuestTest {
protected:
    std::vector<u32> colour_quad;  // the colour strip's array at call time
    float disc_radius = 0;
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {kSetFilter, kSelectSet, kBindEntry, kTexturedStrip, kFogTable, kFogOn, kFogOff})
            stubs.stub(a);
        StubResult quad;
        quad.action = [this](sh4::Ctx& c, Memory& m) {
            colour_quad.clear();
            for (u32 k = 0; k < 16; ++k) colour_quad.push_back(m.read32(c.r[4] + 4 * k));
        };
        stubs.stub(kColourStrip, quad);
        StubResult disc;
        disc.action = [this](sh4::Ctx& c, Memory&) { disc_radius = c.fr[8]; };
        stubs.stub(kDisc, disc);
        mem.put8(kEffectFlags, 0);
    }
    void queue(std::vector<u32> items) {
        for (u32 i = 0; i < items.size(); ++i) mem.put32(draw_entry(i), items[i]);
        mem.put16(kDrawListCount, u16(items.size()));
    }
    std::vector<u32> targets() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
};

TEST_F(DrawList, KindsInListOrder) {
    mem.put8(item(0) + kItemKind, 0);
    mem.put32(item(0) + kItemFilter, 1);
    mem.put32(item(0) + kItemTextureSet, 0x8c12afec);
    mem.put16(item(0) + kItemTextureIndex, 0xfffe);
    mem.put32(item(0) + kItemDrawMode, 3);
    mem.put8(item(1) + kItemKind, 1);
    mem.put32(item(1) + kItemDrawMode, 1);
    for (u32 j = 0; j < 4; ++j)
        mem.put_words(corner(item(1), j), {bits(float(j)), bits(10.0f + j), bits(2.0f), 0xaaaa, 0xbbbb,
                                           0xff000000 + j, 0xcccc});
    mem.put8(item(2) + kItemKind, 2);
    mem.put8(item(3) + kItemKind, 3);
    mem.put8(item(4) + kItemKind, 7);
    mem.put8(item(5) + kItemKind, 0);
    mem.put32(item(5) + kItemFilter, 0);
    queue({item(0), item(1), 0, item(2), item(3), item(4), item(5)});
    stubs.stub(kDiscItem);  // drawn by their own routines, tested below
    stubs.stub(kGridItem);
    fill_registers();
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c092dee));
    EXPECT_EQ(targets(), (std::vector<u32>{kSetFilter, kSelectSet, kBindEntry, kTexturedStrip, kColourStrip,
                                           kDiscItem, kGridItem, kSetFilter, kSelectSet, kBindEntry,
                                           kTexturedStrip}));
    EXPECT_EQ(stubs.calls[0].r[0], 0x2000u);
    EXPECT_EQ(stubs.calls[1].r[0], 0x8c12afecu);
    EXPECT_EQ(stubs.calls[2].r[0], 0xfffffffeu);
    const StubCall& strip = stubs.calls[3];
    EXPECT_EQ(strip.r[0], item(0) + 8);
    EXPECT_EQ(strip.r[1], 4u);
    EXPECT_EQ(strip.r[2], 3u);
    EXPECT_EQ(strip.r[3], 0u);
    EXPECT_EQ(stubs.calls[4].r[1], 4u);
    EXPECT_EQ(stubs.calls[4].r[2], 1u);
    for (u32 j = 0; j < 4; ++j) {
        EXPECT_EQ(colour_quad[4 * j], bits(float(j)));
        EXPECT_EQ(colour_quad[4 * j + 1], bits(10.0f + j));
        EXPECT_EQ(colour_quad[4 * j + 2], bits(2.0f));
        EXPECT_EQ(colour_quad[4 * j + 3], 0xff000000 + j);
    }
    EXPECT_EQ(stubs.calls[5].r[0], item(2));
    EXPECT_EQ(stubs.calls[6].r[0], item(3));
    EXPECT_EQ(stubs.calls[7].r[0], 0u);
    EXPECT_EQ(mem.get16(kDrawListCount), 7);
    expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
}

TEST_F(DrawList, FogBracketsTheListEvenWhenEmpty) {
    for (u8 flags : {u8(2), u8(0xfd), u8(0)}) {
        SCOPED_TRACE(flags);
        stubs.calls.clear();
        mem.put8(kEffectFlags, flags);
        mem.put_float(kEffectFogLevel, 0.75f);
        queue({});
        ASSERT_TRUE(run(fn_8c092dee));
        if (flags & 2) {
            EXPECT_EQ(targets(), (std::vector<u32>{kFogTable, kFogOn, kFogOff}));
            EXPECT_EQ(stubs.calls[0].fr[0], 0.75f);
        } else {
            EXPECT_TRUE(stubs.calls.empty());
        }
    }
}

TEST_F(DrawList, DiscCentresOnCornerZero) {
    mem.put16(world_draw::kCameraX, 100);
    mem.put16(world_draw::kCameraY, u16(-20));
    for (float x2 : {170.0f, 130.0f}) {
        SCOPED_TRACE(x2);
        stubs.calls.clear();
        mem.put_words(corner(item(0), 0), {bits(150.0f), bits(30.0f), bits(4.5f), 0, 0, 0x80ff0000, 0});
        mem.put_float(corner(item(0), 2), x2);
        ctx.r[4] = item(0);
        ASSERT_TRUE(run(fn_8c092fe0));
        ASSERT_EQ(stubs.calls.size(), 1u);
        const StubCall& c = stubs.calls[0];
        EXPECT_EQ(c.r[0], 0x80ff0000u);
        EXPECT_EQ(c.r[1], 56u);
        EXPECT_EQ(c.fr[0], 1.0f);
        EXPECT_EQ(c.fr[1], 50.0f);
        EXPECT_EQ(c.fr[2], 50.0f);
        EXPECT_EQ(c.fr[3], 4.5f);
        EXPECT_EQ(disc_radius, 10.0f);
    }
}

TEST_F(DrawList, TiledGridBindsRowByRowAndMovesTheCorners) {
    struct Case {
        u8 columns, rows;
    };
    for (const Case& c : {Case{3, 2}, Case{0, 2}, Case{3, 0}}) {
        SCOPED_TRACE(int(c.columns) * 10 + c.rows);
        stubs.calls.clear();
        const u32 it = item(0);
        for (u32 j = 0; j < 4; ++j)
            mem.put_words(corner(it, j), {bits(10.0f * j), bits(5.0f * j), bits(1.0f), 0, 0, 0, 0});
        mem.put16(it + kItemTextureIndex, 4);
        mem.put8(it + kItemTileColumns, c.columns);
        mem.put8(it + kItemTileRows, c.rows);
        mem.put16(it + kItemTileWidth, 0x8000);  // widened without sign
        mem.put16(it + kItemTileHeight, 24);
        mem.put32(it + kItemDrawMode, 1);
        mem.put_float(kTileZStep, 0.5f);
        const std::vector<u8> old = mem.get_bytes(it, 0x100);
        fill_registers();
        ctx.r[4] = it;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c093054));
        expect_kept(before, {4, 5, 6, 7});
        const u32 tiles = u32(c.columns) * c.rows;
        const auto binds = stubs.calls_to(kBindEntry);
        ASSERT_EQ(binds.size(), tiles);
        ASSERT_EQ(stubs.calls_to(kTexturedStrip).size(), tiles);
        if (tiles == 0) {
            EXPECT_EQ(mem.get_bytes(it, 0x100), old);
            continue;
        }
        for (u32 k = 0; k < tiles; ++k) EXPECT_EQ(binds[k].r[0], 4 + k);
        for (u32 j = 0; j < 4; ++j) {
            EXPECT_EQ(fpu::from_bits(mem.get32(corner(it, j))), 10.0f * j + float(0x8000 * 2));
            EXPECT_EQ(fpu::from_bits(mem.get32(corner(it, j) + 4)), 5.0f * j + 24.0f);
            EXPECT_EQ(fpu::from_bits(mem.get32(corner(it, j) + 8)), 1.0f + 2.5f);
        }
        EXPECT_EQ(stubs.calls_to(kTexturedStrip)[0].r[0], it + 8);
    }
}

}  // namespace
}  // namespace orvex::gen::test
