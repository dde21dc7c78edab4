// Tiled images: the requested and ready bits, the placement and culling of the object, the
// templates it rewrites, one quad per visible tile with its texture and translucency, the
// mirrored and turned cases and the shade's grey.
#include "gen/tavun_part_13/tiled_image.h"

#include <vector>

#include "gen/fpu.h"
#include "gen/records/scene_images.h"
#include "gen/records/scene_object.h"
#include "gen/records/textured_vertex.h"
#include "tests/gen/scene_drawing/program_data.h"

namespace orvex::gen::test {
namespace {

using namespace scene_object;
namespace tv = textured_vertex;

constexpr u32 kImageOf = 0x8c0d8dc0;
constexpr u32 kRotate = 0x8c0d130c;
constexpr u32 kSetTexture = 0x8c01306a;
constexpr u32 kBind = 0x8c01307c;
constexpr u32 kQuadDraw = 0x8c0136a0;
constexpr u32 kFlags = 0x8c3697a4;
constexpr u32 kRecord = 0x8c3a0000;
constexpr u32 kImage = 0x8c3a1000;
constexpr float kDepth = float(205) * 0.001f;  // slot 5

struct Quad {
    float x0, y0, x1, y1;  // corner 0 and corner 3
    u32 tile, translucent;
    bool operator==(const Quad&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Quad& q) {
    return os << "{" << q.x0 << ", " << q.y0 << ", " << q.x1 << ", " << q.y1 << ", tile " << q.tile << ", "
              << q.translucent << "}";
}

class TiledImage : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        put_word_copy_tables(mem);
        stubs.allow(0x8c0fc4f4);
        stubs.allow(0x8c0fc500);
        stubs.stub(kImageOf, returns(kImage));
        stubs.stub(kSetTexture);
        stubs.stub(kRotate);
        StubResult bind;
        bind.action = [this](sh4::Ctx& c, Memory&) { bound_ = c.r[4]; };
        stubs.stub(kBind, bind);
        StubResult draw;
        draw.action = [this](sh4::Ctx& c, Memory& m) {
            EXPECT_EQ(c.r[5], 4u);
            quads.push_back({fpu::from_bits(m.read32(c.r[4])), fpu::from_bits(m.read32(c.r[4] + 4)),
                             fpu::from_bits(m.read32(c.r[4] + 3 * tv::kSize)),
                             fpu::from_bits(m.read32(c.r[4] + 3 * tv::kSize + 4)), bound_, c.r[6]});
            colour = m.read32(c.r[4] + tv::kColour);
        };
        stubs.stub(kQuadDraw, draw);
        mem.put_float(0x8c0e0bc8, 0.001f);
        mem.put_float(0x8c0e0eac, 640.0f);
        mem.put_float(0x8c0e0f1c, 672.0f);
        mem.put16(kImage + scene_images::kTileWidth, 32);
        mem.put16(kImage + scene_images::kTileHeight, 16);
        mem.put8(kImage + scene_images::kColumns, 2);
        mem.put8(kImage + scene_images::kRows, 2);
        put_object(100, 50);
    }
    void put_object(float x, float y) {
        mem.put_bytes(kRecord, std::vector<u8>(kSize, 0));
        mem.put32(kRecord + kImageRef, 0x3000);  // image 2
        mem.put8(kFlags + 2, 0x20);
        mem.put8(kRecord + kSlot, 5);
        mem.put_float(kRecord + kX, x);
        mem.put_float(kRecord + kY, y);
        mem.put16(kRecord + kWidth, 64);
        mem.put16(kRecord + kHeight, 32);
        mem.put16(kRecord + kScaleX, 256);
        mem.put16(kRecord + kScaleY, 256);
        mem.put8(kRecord + kAlpha, 255);
    }
    u32 draw() {
        quads.clear();
        stubs.calls.clear();
        ctx.r[4] = kRecord;
        EXPECT_TRUE(run(fn_8c0e07a0));
        return ctx.r[0];
    }
    std::vector<Quad> quads;
    u32 colour = 0;

private:
    u32 bound_ = 0xffffffff;
};

TEST_F(TiledImage, RequestedAndReady) {
    struct Case {
        u32 ref, index;
        u8 flags;
        u32 result;
    };
    for (const Case& c : {Case{0x1000, 0, 0x01, 0}, Case{0x80fff, 127, 0x00, 0}, Case{0x3abc, 2, 0x20, 1}}) {
        SCOPED_TRACE(c.index);
        mem.put32(kRecord + kImageRef, c.ref);
        mem.put8(kFlags + c.index, c.flags);
        EXPECT_EQ(draw(), c.result);
        EXPECT_EQ(mem.get8(kFlags + c.index), c.flags | 0x80u);
        if (c.result == 0) EXPECT_TRUE(stubs.calls.empty());
    }
    stubs.stub(kImageOf, returns(0));
    mem.put32(kRecord + kImageRef, 0x3000);
    EXPECT_EQ(draw(), 1u);
    EXPECT_TRUE(quads.empty());
    EXPECT_EQ(stubs.calls_to(kImageOf)[0].r[0], 2u);
}

TEST_F(TiledImage, OneQuadPerTileWithItsTextureAndTranslucency) {
    mem.put8(kImage + scene_images::kTranslucency, 0);
    EXPECT_EQ(draw(), 1u);
    EXPECT_EQ(quads, (std::vector<Quad>{{100, 50, 132, 66, 0, 0}, {132, 50, 164, 66, 1, 0},
                                        {100, 66, 132, 82, 2, 0}, {132, 66, 164, 82, 3, 0}}));
    EXPECT_EQ(colour, 0xffffffffu);
    EXPECT_EQ(stubs.calls_to(kSetTexture)[0].r[0], 0x8c130770u + 24);
    EXPECT_EQ(mem.get_float(kRecord + kZ), kDepth);
    for (u32 i = 0; i < 4; ++i) {
        const u32 v = kRecord + kVertices + tv::kSize * i;
        EXPECT_EQ(mem.get_float(v + tv::kZ), kDepth);
        EXPECT_EQ(mem.get_float(v + tv::kU), i >= 2 ? 1.0f : 0.0f);
        EXPECT_EQ(mem.get_float(v + tv::kV), (i & 1) ? 1.0f : 0.0f);
        EXPECT_EQ(mem.get32(v + tv::kColour), 0xffffffffu);
        EXPECT_EQ(mem.get32(v + tv::kX), 0u) << "x and y of the templates are never written";
    }
    // A group byte makes every quad of its eight tiles translucent; so does an alpha below 255.
    mem.put8(kImage + scene_images::kTranslucency, 4);
    draw();
    for (const Quad& q : quads) EXPECT_EQ(q.translucent, 1u);
    mem.put8(kImage + scene_images::kTranslucency, 0);
    mem.put8(kRecord + kAlpha, 200);
    draw();
    for (const Quad& q : quads) EXPECT_EQ(q.translucent, 1u);
    EXPECT_EQ(colour, 0xc8ffffffu);
}

TEST_F(TiledImage, CullingOfTheObjectRowsAndTiles) {
    struct Case {
        const char* what;
        float x, y;
        std::vector<u32> tiles;
    };
    const Case cases[] = {
        {"left 640 is drawn", 640, 50, {0, 2}},
        {"left 641 is not", 641, 50, {}},
        {"top 480 is drawn", 100, 480, {0, 1}},
        {"top 481 is not", 100, 481, {}},
        {"a row above the screen is skipped", 100, -20, {2, 3}},
        {"a tile left of the screen is skipped", -40, 50, {1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put_object(c.x, c.y);
        EXPECT_EQ(draw(), 1u);
        std::vector<u32> tiles;
        for (const Quad& q : quads) tiles.push_back(q.tile);
        EXPECT_EQ(tiles, c.tiles);
    }
    put_object(100, 50);
    mem.put16(kRecord + kScaleY, 0);
    EXPECT_EQ(draw(), 1u);
    EXPECT_TRUE(quads.empty());
    EXPECT_EQ(mem.get_float(kRecord + kZ), 0.0f) << "the record is not touched";
}

TEST_F(TiledImage, MirroredTurnedAndShaded) {
    mem.put8(kRecord + kFlipX, 1);
    draw();
    EXPECT_EQ(quads, (std::vector<Quad>{{164, 50, 132, 66, 0, 0}, {132, 50, 100, 66, 1, 0},
                                        {164, 66, 132, 82, 2, 0}, {132, 66, 100, 82, 3, 0}}));
    // Turned: every tile is drawn, each corner turned about the pivot.
    put_object(-500, -500);
    mem.put16(kRecord + kWidth, 2000);
    mem.put16(kRecord + kHeight, 2000);
    mem.put32(kRecord + kAngle, 0x100);
    draw();
    EXPECT_EQ(quads.size(), 4u);
    const std::vector<StubCall> turns = stubs.calls_to(kRotate);
    ASSERT_EQ(turns.size(), 16u);
    EXPECT_EQ(mem.get32(turns[0].r[2] + 8), 0x100u);
    EXPECT_EQ(mem.get_float(turns[0].r[0]), -500.0f);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(turns[i].r[3], turns[0].r[3] + tv::kSize * i);
    // Below an active shade of alpha 255 the image is drawn black.
    put_object(100, 50);
    mem.put8(kShadeSlot, 7);
    mem.put8(kShadeTable + 14, 1);
    mem.put8(kShadeTable + 15, 255);
    draw();
    EXPECT_EQ(colour, 0xff000000u);
    mem.put8(kShadeTable + 15, 0x40);
    draw();
    EXPECT_EQ(colour, 0xffbfbfbfu);
}

}  // namespace
}  // namespace orvex::gen::test
