// Tiled image drawing against stubbed strip calls: quad positions with anchor, scale and
// mirroring, texture keys and banks, translucency per tile, and the vertex words.
#include <cmath>

#include "gen/fpu.h"
#include "gen/records/quad_vertex.h"
#include "gen/records/scene_images.h"
#include "gen/records/tiled_placement.h"
#include "gen/tavun_part_13/tiled_image_draw.h"
#include "tests/gen/scene_flow/scene_flow_test.h"

namespace orvex::gen::test {
namespace {

namespace img = scene_images;
namespace tp = tiled_placement;
namespace qv = quad_vertex;

constexpr u32 kBind = 0x8c0129c8;
constexpr u32 kBegin = 0x8c015570;
constexpr u32 kWrite = 0x8c0155c4;
constexpr u32 kEnd = 0x8c01559e;

constexpr u32 kImage = 0x8c400000;
constexpr u32 kPlacement = 0x8c410000;
constexpr u32 kKey = 0x5000;

struct Quad {
    float x0, y0, x1, y1;
    bool operator==(const Quad&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Quad& q) {
    return os << "(" << q.x0 << ", " << q.y0 << ")-(" << q.x1 << ", " << q.y1 << ")";
}

class TiledImageDraw : public SceneFlowTest {
protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        stubs.stub(kBind, returns(1));
        stubs.stub(kBegin);
        stubs.stub(kEnd);
        StubResult write;
        write.action = [this](sh4::Ctx& c, Memory& m) {
            std::array<u32, 28> words{};
            for (u32 i = 0; i < 28; ++i) words[i] = m.read32(c.r[4] + 4 * i);
            written.push_back(words);
        };
        stubs.stub(kWrite, write);
        // Distinct texture coordinates: group g, corner n -> (g + n / 10, g + n / 100).
        for (u32 g = 0; g < 4; ++g)
            for (u32 n = 0; n < 4; ++n) {
                mem.put32(tp::kUvTable + 32 * g + 8 * n, fpu::bits(float(g) + float(n) / 10));
                mem.put32(tp::kUvTable + 32 * g + 8 * n + 4, fpu::bits(float(g) + float(n) / 100));
            }
        image(2, 1, 64, 32);
        place(100, 50, 1.0f, 0);
    }
    void image(u8 cols, u8 rows, u16 w, u16 h) {
        mem.put16(kImage + img::kTileWidth, w);
        mem.put16(kImage + img::kTileHeight, h);
        mem.put8(kImage + img::kColumns, cols);
        mem.put8(kImage + img::kRows, rows);
    }
    void place(s32 x, s32 y, float s, u8 flags, s16 ax = 0, s16 ay = 0) {
        mem.put32(kPlacement + tp::kX, u32(x << 16) | 0x8000);
        mem.put32(kPlacement + tp::kY, u32(y << 16) | 0xffff);
        mem.put16(kPlacement + tp::kAnchorX, u16(ax));
        mem.put16(kPlacement + tp::kAnchorY, u16(ay));
        mem.put32(kPlacement + tp::kFirstKey, kKey);
        mem.put32(kPlacement + tp::kBaseColour, 0x80ff8040);
        mem.put32(kPlacement + tp::kOffsetColour, 0x00102030);
        mem.put32(kPlacement + tp::kZ, fpu::bits(7.5f));
        mem.put32(kPlacement + tp::kScale, fpu::bits(s));
        mem.put8(kPlacement + tp::kFlags, flags);
    }
    bool draw(u32 bank = 0, u32 distance = 0, u32 opaque = 0) {
        written.clear();
        stubs.calls.clear();
        mem.put32(kStackTop, opaque);
        return call(fn_8c0de2ac, kImage, kPlacement, bank, distance);
    }
    static float fw(u32 v) { return fpu::from_bits(v); }
    std::vector<Quad> quads() const {
        std::vector<Quad> out;
        for (const auto& w : written) out.push_back({fw(w[0]), fw(w[1]), fw(w[21]), fw(w[22])});
        return out;
    }
    std::vector<u32> keys() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls_to(kBind)) out.push_back(c.r[0]);
        return out;
    }
    std::vector<u32> modes() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls_to(kBegin)) out.push_back(c.r[0]);
        return out;
    }
    std::vector<std::array<u32, 28>> written;
};

TEST_F(TiledImageDraw, PlacesTheQuads) {
    struct Case {
        const char* what;
        u8 cols, rows;
        float s;
        u8 flags;
        s16 ax, ay;
        std::vector<Quad> quads;
    };
    const Case cases[] = {
        {"two tiles", 2, 1, 1.0f, 0, 0, 0, {{100, 50, 164, 82}, {164, 50, 228, 82}}},
        {"mirrored in x", 2, 1, 1.0f, 1, 0, 0, {{164, 50, 228, 82}, {100, 50, 164, 82}}},
        {"scaled and mirrored: the start offset is not scaled", 2, 1, 2.0f, 1, 0, 0,
         {{164, 50, 292, 114}, {36, 50, 164, 114}}},
        {"anchor scaled", 1, 1, 2.0f, 0, 10, 5, {{80, 40, 208, 104}}},
        {"two rows mirrored in y", 1, 2, 1.0f, 2, 0, 0, {{100, 82, 164, 114}, {100, 50, 164, 82}}},
        {"no rows", 2, 0, 1.0f, 0, 0, 0, {}},
        {"no columns", 0, 3, 1.0f, 0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        image(c.cols, c.rows, 64, 32);
        place(100, 50, c.s, c.flags, c.ax, c.ay);
        ASSERT_TRUE(draw());
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(quads(), c.quads);
        EXPECT_EQ(stubs.calls_to(kBind).size(), c.quads.size());
        EXPECT_EQ(stubs.calls_to(kEnd).size(), c.quads.size());
    }
}

TEST_F(TiledImageDraw, EveryTileIsOneStripOfFourVertices) {
    ASSERT_TRUE(draw());
    EXPECT_EQ(call_order(), (std::vector<std::pair<u32, u32>>{{kBind, 0x8c0de500}, {kBegin, 0x8c0de510},
                                                              {kWrite, 0x8c0de520}, {kEnd, 0x8c0de530},
                                                              {kBind, 0x8c0de500}, {kBegin, 0x8c0de510},
                                                              {kWrite, 0x8c0de520}, {kEnd, 0x8c0de530}}));
    for (const StubCall& c : stubs.calls_to(kWrite)) EXPECT_EQ(c.r[1], 4u);
}

TEST_F(TiledImageDraw, VertexWordsAndTextureCoordinateGroups) {
    for (u8 flags : {u8(0), u8(1), u8(2), u8(3), u8(0xfd)}) {
        SCOPED_TRACE(int(flags));
        place(100, 50, 1.0f, flags);
        ASSERT_TRUE(draw());
        const u32 g = flags & 3;
        for (const auto& w : written)
            for (u32 n = 0; n < 4; ++n) {
                const u32* v = &w[7 * n];
                EXPECT_EQ(fw(v[2]), 7.5f);
                EXPECT_EQ(fw(v[3]), float(g) + float(n) / 10);
                EXPECT_EQ(fw(v[4]), float(g) + float(n) / 100);
                EXPECT_EQ(v[5], 0x80ff8040u);
                EXPECT_EQ(v[6], 0x00102030u);
            }
        // Corner order stays (X, Y), (X, Y + H), (X + W, Y), (X + W, Y + H).
        const auto& w = written[0];
        EXPECT_EQ(w[0], w[7]);
        EXPECT_EQ(w[15], w[1]);
        EXPECT_EQ(w[14], w[21]);
        EXPECT_EQ(w[8], w[22]);
    }
}

TEST_F(TiledImageDraw, TextureKeysAndBanks) {
    struct Case {
        u32 bank, distance, base;
    };
    image(3, 2, 16, 16);
    for (const Case& c : {Case{0, 40, kKey}, Case{3, 40, kKey + 40}, Case{2, 40, kKey}, Case{1, 0, kKey}}) {
        SCOPED_TRACE(c.bank);
        ASSERT_TRUE(draw(c.bank, c.distance));
        std::vector<u32> want;
        for (u32 k = 0; k < 6; ++k) want.push_back(c.base + k);
        EXPECT_EQ(keys(), want);
    }
}

TEST_F(TiledImageDraw, KeysWithoutATextureAreStillDrawn) {
    stubs.stub(kBind, returns(u32(-1)));
    ASSERT_TRUE(draw());
    EXPECT_EQ(written.size(), 2u);
}

TEST_F(TiledImageDraw, TranslucencyPerTile) {
    image(3, 3, 16, 16);
    mem.put8(kImage + img::kTranslucency, 0x5f);      // tiles 0 and 2 clear
    mem.put8(kImage + img::kTranslucency + 1, 0x7f);  // tile 8 clear
    ASSERT_TRUE(draw(0, 0, 0));
    EXPECT_EQ(modes(), (std::vector<u32>(9, 1))) << "no opaque tiles without the flag";
    ASSERT_TRUE(draw(0, 0, 1));
    EXPECT_EQ(modes(), (std::vector<u32>{0, 1, 0, 1, 1, 1, 1, 1, 0}));
}

TEST_F(TiledImageDraw, StepsAreFusedMultiplyAdds) {
    // s x w = 4098 + 2^-12 exactly; rounded before the add it would be 4098 and the second tile
    // would start at 0.
    const float s = 1.0f + 1.0f / 4096;
    image(2, 1, 4097, 1);
    place(-4098, 0, s, 0);
    ASSERT_TRUE(draw());
    EXPECT_EQ(quads()[0].x0, -4098.0f);
    EXPECT_EQ(quads()[1].x0, 1.0f / 4096);
}

}  // namespace
}  // namespace orvex::gen::test
