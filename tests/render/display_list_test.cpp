#include "render/display_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "tests/render/ta_stream.h"

namespace orvex::render {
namespace {

using namespace test;

const Frame& run(DisplayList& dl, const TaStream& s) {
    dl.reset();
    dl.feed_stream(s.words.data(), s.words.size());
    return dl.frame;
}

void expect_vertex(const Vertex& v, float x, float y, float z, float u, float vv, u32 base,
                   u32 offset) {
    EXPECT_EQ(v.x, x);
    EXPECT_EQ(v.y, y);
    EXPECT_EQ(v.z, z);
    EXPECT_EQ(v.u, u);
    EXPECT_EQ(v.v, vv);
    EXPECT_EQ(v.base_color, base) << std::hex << v.base_color;
    EXPECT_EQ(v.offset_color, offset) << std::hex << v.offset_color;
}

// Each polygon list type: a header and a three-vertex strip become one Polygon of that list that
// carries the header words, the clip setting and all-ones second-volume words.
TEST(DisplayList, StripsLandInTheirListWithHeaderWords) {
    for (u32 list : {kListOpaque, kListTranslucent, kListPunchThrough}) {
        SCOPED_TRACE(list);
        const u32 pcw = polygon_pcw(list, user_clip(2));
        TaStream s;
        s.block({pcw, 0x12345678, 0x9abcdef0, 0x0fedcba9})
            .vertex(false, 1, 2, 0.5f, 0, 0, 0xff102030)
            .vertex(false, 3, 4, 0.25f, 0, 0, 0xff405060)
            .vertex(true, 5, 6, 0.75f, 0, 0, 0xff708090)
            .end_of_list();
        DisplayList dl;
        const Frame& f = run(dl, s);
        ASSERT_EQ(f.polygon_count(), 1u);
        ASSERT_EQ(f.polygons[list].size(), 1u);
        const Polygon& p = f.polygons[list][0];
        EXPECT_EQ(p.first_vertex, 0u);
        EXPECT_EQ(p.vertex_count, 3u);
        EXPECT_EQ(p.pcw, pcw);
        EXPECT_EQ(p.isp, 0x12345678u);
        EXPECT_EQ(p.tsp, 0x9abcdef0u);
        EXPECT_EQ(p.tcw, 0x0fedcba9u);
        EXPECT_EQ(p.tsp1, 0xffffffffu);
        EXPECT_EQ(p.tcw1, 0xffffffffu);
        EXPECT_EQ(p.user_clip, 2u);
        ASSERT_EQ(f.vertices.size(), 3u);
        expect_vertex(f.vertices[1], 3, 4, 0.25f, 0, 0, 0xff405060, 0);
        EXPECT_EQ(f.strip_count, 1u);
        EXPECT_EQ(f.z_min, 0.25f);
        EXPECT_EQ(f.z_max, 0.75f);
        EXPECT_EQ(dl.list_type, 5u);  // closed by the end of list
    }
}

// Modifier-volume lists: each 64-byte parameter is one triangle carrying the header's ISP word,
// and no Polygon record is made.
TEST(DisplayList, ModifierVolumesBecomeTriangles) {
    for (u32 list : {kListOpaqueModifier, kListTranslucentModifier}) {
        SCOPED_TRACE(list);
        TaStream s;
        s.block({polygon_pcw(list), 0x20000000})
            .block({vertex_pcw(), fbits(1), fbits(2), fbits(3), fbits(4), fbits(5), fbits(6), fbits(7)})
            .block({fbits(8), fbits(9), 0xdead, 0xbeef})
            .block({vertex_pcw(true), fbits(10), fbits(11), fbits(-2), fbits(13), fbits(14),
                    fbits(15), fbits(16)})
            .block({fbits(17), fbits(18)})
            .end_of_list();
        DisplayList dl;
        const Frame& f = run(dl, s);
        EXPECT_EQ(f.polygon_count(), 0u);
        EXPECT_TRUE(f.vertices.empty());
        ASSERT_EQ(f.modifier_triangles.size(), 2u);
        const ModifierTriangle& t = f.modifier_triangles[0];
        EXPECT_EQ(t.x[0], 1);
        EXPECT_EQ(t.y[0], 2);
        EXPECT_EQ(t.z[0], 3);
        EXPECT_EQ(t.x[1], 4);
        EXPECT_EQ(t.y[1], 5);
        EXPECT_EQ(t.z[1], 6);
        EXPECT_EQ(t.x[2], 7);
        EXPECT_EQ(t.y[2], 8);
        EXPECT_EQ(t.z[2], 9);
        EXPECT_EQ(t.isp, 0x20000000u);
        EXPECT_EQ(f.z_min, -2);  // the second triangle's 13 is an x, its z are -2, 15, 18
        EXPECT_EQ(f.z_max, 18);
    }
}

// A whole render: every list in one stream, each closed by its end of list.
TEST(DisplayList, OneRenderWithEveryList) {
    TaStream s;
    s.block({polygon_pcw(kListOpaque), 0x1})
        .vertex(false, 0, 0, 1, 0, 0, 0xff000001)
        .vertex(false, 1, 0, 1, 0, 0, 0xff000002)
        .vertex(true, 0, 1, 1, 0, 0, 0xff000003)
        .end_of_list()
        .block({polygon_pcw(kListOpaqueModifier), 0x2})
        .block({vertex_pcw(true), 0, 0, fbits(4), 0, 0, fbits(4), 0})
        .block({0, fbits(4)})
        .end_of_list()
        .block({sprite_pcw(kListTranslucent), 0x3, 0, 0, 0x80ffffff})
        .block({vertex_pcw(), fbits(0), fbits(0), fbits(2), fbits(8), fbits(0), fbits(2), fbits(8)})
        .block({fbits(8), fbits(2), fbits(0), fbits(8)})
        .end_of_list()
        .block({polygon_pcw(kListTranslucentModifier), 0x4})
        .block({vertex_pcw(true), 0, 0, fbits(0.5f), 0, 0, fbits(0.5f), 0})
        .block({0, fbits(0.5f)})
        .end_of_list()
        .block({polygon_pcw(kListPunchThrough, kTextured), 0x5})
        .vertex(false, 0, 0, 3, fbits(0), fbits(0), 0xff0000ff)
        .vertex(false, 1, 0, 3, fbits(1), fbits(0), 0xff0000ff)
        .vertex(false, 0, 1, 3, fbits(0), fbits(1), 0xff0000ff)
        .vertex(true, 1, 1, 3, fbits(1), fbits(1), 0xff0000ff)
        .end_of_list();
    DisplayList dl;
    const Frame& f = run(dl, s);
    ASSERT_EQ(f.polygons[kListOpaque].size(), 1u);
    ASSERT_EQ(f.polygons[kListTranslucent].size(), 1u);
    ASSERT_EQ(f.polygons[kListPunchThrough].size(), 1u);
    EXPECT_TRUE(f.polygons[kListOpaqueModifier].empty());
    EXPECT_TRUE(f.polygons[kListTranslucentModifier].empty());
    ASSERT_EQ(f.modifier_triangles.size(), 2u);
    EXPECT_EQ(f.modifier_triangles[0].isp, 0x2u);
    EXPECT_EQ(f.modifier_triangles[1].isp, 0x4u);
    EXPECT_EQ(f.polygons[kListOpaque][0].isp, 0x1u);
    EXPECT_EQ(f.polygons[kListTranslucent][0].first_vertex, 3u);
    EXPECT_EQ(f.polygons[kListTranslucent][0].isp, 0x3u);
    EXPECT_EQ(f.polygons[kListPunchThrough][0].first_vertex, 7u);
    EXPECT_EQ(f.polygons[kListPunchThrough][0].vertex_count, 4u);
    EXPECT_EQ(f.vertices.size(), 11u);
    expect_vertex(f.vertices[10], 1, 1, 3, 1, 1, 0xff0000ff, 0);
    EXPECT_EQ(f.strip_count, 2u);
    EXPECT_EQ(f.sprite_count, 1u);
    EXPECT_EQ(f.z_min, 0.5f);
    EXPECT_EQ(f.z_max, 4.0f);
    EXPECT_EQ(f.polygon_count(), 3u);
}

TEST(DisplayList, FirstModifierTriangleSetsTheDepthRangeToItsCorners) {
    TaStream s;
    s.block({polygon_pcw(kListOpaqueModifier)})
        .block({vertex_pcw(), 0, 0, fbits(5), 0, 0, fbits(2), 0})
        .block({0, fbits(7)});
    DisplayList dl;
    const Frame& f = run(dl, s);
    EXPECT_EQ(f.z_min, 2);
    EXPECT_EQ(f.z_max, 7);
}

// The vertex forms: colour types, textures, 16-bit UV, offset colours and two volumes.
struct VertexCase {
    const char* name;
    u32 header_bits;
    std::vector<u32> header_words_4_7;  // optional
    std::vector<u32> face_block;        // a second header block, when the header is 64 bytes
    std::vector<u32> vertex_first;      // words 4-7 of the vertex
    std::vector<u32> vertex_second;     // second half, when the vertex is 64 bytes
    float u, v;
    u32 base, offset;
};

TEST(DisplayList, VertexForms) {
    const u32 one = fbits(1.0f), half = fbits(0.5f), quarter = fbits(0.25f), zero = fbits(0);
    const std::vector<VertexCase> cases = {
        {"packed", color_type(0), {}, {}, {0x11, 0x22, 0xff102030, 0x44}, {}, 0, 0, 0xff102030, 0},
        {"packed with offset bit", color_type(0) | kOffset, {}, {}, {0, 0, 0xff102030, 0x00405060},
         {}, 0, 0, 0xff102030, 0x00405060},
        {"packed textured", color_type(0) | kTextured, {}, {},
         {fbits(0.5f), fbits(0.75f), 0x80abcdef, 0x123}, {}, 0.5f, 0.75f, 0x80abcdef, 0},
        {"packed textured offset", color_type(0) | kTextured | kOffset, {}, {},
         {fbits(0.5f), fbits(0.75f), 0x80abcdef, 0x00123456}, {}, 0.5f, 0.75f, 0x80abcdef,
         0x00123456},
        {"packed textured 16-bit uv", color_type(0) | kTextured | kUv16, {}, {},
         {0x3f800000, 0x999, 0xff000001}, {}, 1.0f, 0.0f, 0xff000001, 0},
        {"packed 16-bit uv both halves", color_type(0) | kTextured | kUv16 | kOffset, {}, {},
         {0x3f004000, 0, 0xff000001, 0x7}, {}, 0.5f, 2.0f, 0xff000001, 0x7},
        {"packed two volumes", color_type(0) | kTwoVolumes, {0x1, 0x2}, {},
         {0, 0, 0xff0000ff, 0}, {}, 0, 0, 0xff0000ff, 0},
        {"packed textured two volumes", color_type(0) | kTwoVolumes | kTextured | kOffset,
         {0x1, 0x2}, {}, {fbits(0.25f), fbits(0.5f), 0xff00ff00, 0x0000ff00},
         {fbits(9), fbits(9), 0xffffffff, 0xffffffff}, 0.25f, 0.5f, 0xff00ff00, 0x0000ff00},
        {"floating", color_type(1), {}, {}, {one, half, quarter, zero}, {}, 0, 0, 0xff804000, 0},
        {"floating clamps and nan", color_type(1), {}, {},
         {fbits(2.0f), fbits(-1.0f), fbits(std::numeric_limits<float>::quiet_NaN()), one}, {}, 0,
         0, 0xff0000ff, 0},
        {"floating textured", color_type(1) | kTextured, {}, {}, {fbits(0.125f), fbits(0.5f)},
         {one, zero, half, one, half, quarter, zero, zero}, 0.125f, 0.5f, 0xff0080ff, 0},
        {"floating textured offset", color_type(1) | kTextured | kOffset, {}, {},
         {fbits(0.125f), fbits(0.5f)}, {one, zero, half, one, half, quarter, zero, zero}, 0.125f,
         0.5f, 0xff0080ff, 0x80400000},
        {"floating textured 16-bit uv", color_type(1) | kTextured | kUv16, {}, {}, {0x3f803f00},
         {one, one, one, one}, 1.0f, 0.5f, 0xffffffff, 0},
        // Face colour a=1 r=0.5 g=0.25 b=0.125 is 0xff804020; intensity 0.5 halves r, g, b.
        {"intensity", color_type(2), {one, half, quarter, fbits(0.125f)}, {}, {half}, {}, 0, 0,
         0xff402010, 0},
        {"intensity textured offset", color_type(2) | kTextured | kOffset, {},
         {one, half, quarter, fbits(0.125f), half, one, one, one},
         {fbits(0.25f), fbits(0.75f), half, one}, {}, 0.25f, 0.75f, 0xff402010, 0x80ffffff},
        {"intensity two volumes", color_type(2) | kTwoVolumes | kTextured | kOffset, {0x5, 0x6},
         {one, half, quarter, fbits(0.125f), one, one, one, one},
         {fbits(0.25f), fbits(0.75f), one, one}, {0, 0, one, one}, 0.25f, 0.75f, 0xff804020, 0},
        {"intensity textured 16-bit uv", color_type(2) | kTextured | kOffset | kUv16, {},
         {one, half, quarter, fbits(0.125f), half, one, one, one}, {0x3f003f80, 0, half, one}, {},
         0.5f, 1.0f, 0xff402010, 0x80ffffff},
        {"intensity two volumes untextured", color_type(2) | kTwoVolumes, {0x5, 0x6},
         {one, half, quarter, fbits(0.125f), one, one, one, one}, {half}, {}, 0, 0, 0xff402010, 0},
        {"packed textured two volumes 16-bit uv", color_type(0) | kTwoVolumes | kTextured | kUv16,
         {0x1, 0x2}, {}, {0x3e803f00, 0, 0xff00ff00, 0x12}, {9, 9, 9, 9}, 0.25f, 0.5f, 0xff00ff00,
         0},
        {"intensity two volumes textured 16-bit uv",
         color_type(2) | kTwoVolumes | kTextured | kOffset | kUv16, {0x5, 0x6},
         {one, half, quarter, fbits(0.125f), one, one, one, one}, {0x3f800000, 0, half, one},
         {0, 0, 0, 0}, 1.0f, 0.0f, 0xff402010, 0},
        {"intensity clamps", color_type(2), {one, half, quarter, fbits(0.125f)}, {}, {fbits(4.0f)},
         {}, 0, 0, 0xffffff80, 0},
    };
    for (const VertexCase& c : cases) {
        SCOPED_TRACE(c.name);
        TaStream s;
        std::vector<u32> header = {polygon_pcw(kListOpaque, c.header_bits), 1, 2, 3};
        header.insert(header.end(), c.header_words_4_7.begin(), c.header_words_4_7.end());
        header.resize(8, 0);
        s.words.insert(s.words.end(), header.begin(), header.end());
        if (!c.face_block.empty()) {
            std::vector<u32> face = c.face_block;
            face.resize(8, 0);
            s.words.insert(s.words.end(), face.begin(), face.end());
        }
        for (int i = 0; i < 3; ++i) {
            std::vector<u32> v = {vertex_pcw(i == 2), fbits(float(i)), fbits(10), fbits(0.5f)};
            v.insert(v.end(), c.vertex_first.begin(), c.vertex_first.end());
            v.resize(8, 0);
            s.words.insert(s.words.end(), v.begin(), v.end());
            if (!c.vertex_second.empty()) {
                std::vector<u32> second = c.vertex_second;
                second.resize(8, 0);
                s.words.insert(s.words.end(), second.begin(), second.end());
            }
        }
        DisplayList dl;
        const Frame& f = run(dl, s);
        ASSERT_EQ(f.vertices.size(), 3u);
        ASSERT_EQ(f.polygons[kListOpaque].size(), 1u);
        expect_vertex(f.vertices[2], 2, 10, 0.5f, c.u, c.v, c.base, c.offset);
        if (c.header_bits & kTwoVolumes) {
            EXPECT_EQ(f.polygons[kListOpaque][0].tsp1, c.header_words_4_7[0]);
            EXPECT_EQ(f.polygons[kListOpaque][0].tcw1, c.header_words_4_7[1]);
        }
    }
}

TEST(DisplayList, IntensityPreviousKeepsTheLastFaceColour) {
    const u32 one = fbits(1.0f), half = fbits(0.5f);
    TaStream s;
    s.block({polygon_pcw(kListOpaque, color_type(2)), 0, 0, 0, one, one, half, 0})
        .vertex(false, 0, 0, 1, one)
        .vertex(false, 1, 0, 1, one)
        .vertex(true, 0, 1, 1, one)
        .block({polygon_pcw(kListTranslucent, color_type(3)), 0, 0, 0, 0, 0, 0, 0})
        .vertex(false, 0, 0, 1, half)
        .vertex(false, 1, 0, 1, one)
        .vertex(true, 0, 1, 1, one);
    DisplayList dl;
    const Frame& f = run(dl, s);
    ASSERT_EQ(f.vertices.size(), 6u);
    EXPECT_EQ(f.vertices[0].base_color, 0xffff8000u);
    EXPECT_EQ(f.vertices[3].base_color, 0xff804000u);
    EXPECT_EQ(f.vertices[4].base_color, 0xffff8000u);
    EXPECT_EQ(f.polygons[kListTranslucent].size(), 1u);
}

TEST(DisplayList, StreamTailAndOrphans) {
    // 13 words: one parameter (reserved type 3), the last five words ignored.
    std::vector<u32> words(13, param(3, 0));
    DisplayList dl;
    dl.reset();
    dl.feed_stream(words.data(), words.size());
    EXPECT_EQ(dl.frame.skipped_count, 1u);

    TaStream s;
    s.vertex(false, 1, 1, 1).block({param(6, 0)}).block({param(1, 0)}).block({param(2, 0)});
    const Frame& f = run(dl, s);
    EXPECT_EQ(f.orphan_vertex_count, 1u);
    EXPECT_EQ(f.skipped_count, 1u);
    EXPECT_TRUE(f.vertices.empty());
    EXPECT_EQ(f.z_min, 0);
    EXPECT_EQ(f.z_max, 0);
}

TEST(DisplayList, ShortStripsAreDroppedAndLongStripsKept) {
    TaStream s;
    s.block({polygon_pcw(kListOpaque)})
        .vertex(false, 0, 0, 1)
        .vertex(true, 1, 0, 1)  // two vertices: dropped
        .vertex(false, 0, 0, 2)
        .vertex(false, 1, 0, 2)
        .vertex(false, 0, 1, 2)
        .vertex(false, 1, 1, 2)
        .vertex(true, 2, 1, 2)
        .vertex(false, 5, 5, 3)
        .vertex(false, 6, 5, 3)
        .vertex(false, 5, 6, 3)
        .block({polygon_pcw(kListOpaque)});  // a new header commits the open strip
    DisplayList dl;
    const Frame& f = run(dl, s);
    ASSERT_EQ(f.polygons[kListOpaque].size(), 2u);
    EXPECT_EQ(f.polygons[kListOpaque][0].first_vertex, 2u);
    EXPECT_EQ(f.polygons[kListOpaque][0].vertex_count, 5u);
    EXPECT_EQ(f.polygons[kListOpaque][1].first_vertex, 7u);
    EXPECT_EQ(f.polygons[kListOpaque][1].vertex_count, 3u);
    EXPECT_EQ(f.vertices.size(), 10u);
    EXPECT_EQ(f.strip_count, 2u);
    EXPECT_EQ(f.z_min, 1);
    EXPECT_EQ(f.z_max, 3);
}

TEST(DisplayList, InvalidListTypeHeader) {
    TaStream s;
    s.block({polygon_pcw(kListOpaque)})
        .vertex(false, 0, 0, 1)
        .vertex(false, 1, 0, 1)
        .vertex(false, 0, 1, 1)
        .block({polygon_pcw(6)})  // commits the open strip, then is skipped
        .vertex(false, 0, 0, 1)
        .vertex(true, 0, 0, 1);
    DisplayList dl;
    const Frame& f = run(dl, s);
    EXPECT_EQ(f.polygons[kListOpaque].size(), 1u);
    EXPECT_EQ(f.skipped_count, 1u);
    EXPECT_EQ(f.orphan_vertex_count, 2u);
    EXPECT_EQ(dl.list_type, u32(kListOpaque));  // the open list is unchanged

    // After a sprite header, sprite parameters still use it.
    TaStream t;
    t.block({sprite_pcw(kListTranslucent), 0, 0, 0, 0xff00ff00})
        .block({polygon_pcw(7)})
        .block({vertex_pcw(), fbits(0), fbits(0), fbits(1), fbits(4), fbits(0), fbits(1), fbits(4)})
        .block({fbits(4), fbits(1), fbits(0), fbits(4)});
    const Frame& g = run(dl, t);
    EXPECT_EQ(g.skipped_count, 1u);
    ASSERT_EQ(g.polygons[kListTranslucent].size(), 1u);
    EXPECT_EQ(g.vertices[0].base_color, 0xff00ff00u);
}

TEST(DisplayList, SpriteBecomesAQuadWithSolvedFourthCorner) {
    // A (0,0) top left, B (10,0) top right, C (10,10) bottom right, D (0,10) given by x and y
    // only. The plane z = 1 + x/10 + y/10 gives D.z = 2; u runs with x and v with y.
    for (u32 list : {kListOpaque, kListTranslucent, kListPunchThrough}) {
        SCOPED_TRACE(list);
        TaStream s;
        const u32 pcw = sprite_pcw(list, kTextured | kOffset | user_clip(3));
        s.block({pcw, 0xa, 0xb, 0xc, 0x80112233, 0x00445566})
            .block({vertex_pcw(), fbits(0), fbits(0), fbits(1), fbits(10), fbits(0), fbits(2),
                    fbits(10)})
            .block({fbits(10), fbits(3), fbits(0), fbits(10), 0, 0x00000000, 0x3f800000,
                    0x3f803f80})
            .end_of_list();
        DisplayList dl;
        const Frame& f = run(dl, s);
        ASSERT_EQ(f.polygons[list].size(), 1u);
        const Polygon& p = f.polygons[list][0];
        EXPECT_EQ(p.vertex_count, 4u);
        EXPECT_EQ(p.first_vertex, 0u);
        EXPECT_EQ(p.pcw, pcw);
        EXPECT_EQ(p.isp, 0xau);
        EXPECT_EQ(p.user_clip, 3u);
        EXPECT_EQ(f.sprite_count, 1u);
        EXPECT_EQ(f.strip_count, 0u);
        ASSERT_EQ(f.vertices.size(), 4u);
        // Order D, C, A, B.
        expect_vertex(f.vertices[0], 0, 10, 2, 0, 1, 0x80112233, 0x00445566);
        expect_vertex(f.vertices[1], 10, 10, 3, 1, 1, 0x80112233, 0x00445566);
        expect_vertex(f.vertices[2], 0, 0, 1, 0, 0, 0x80112233, 0x00445566);
        expect_vertex(f.vertices[3], 10, 0, 2, 1, 0, 0x80112233, 0x00445566);
        EXPECT_EQ(f.z_min, 1);
        EXPECT_EQ(f.z_max, 3);
    }
}

TEST(DisplayList, SpriteFormsWithoutTextureAndCollinear) {
    // Untextured: no UVs read, no offset colour; collinear corners: D.z = A.z, D.uv = 0.
    TaStream s;
    s.block({sprite_pcw(kListOpaque, kOffset), 0, 0, 0, 0xff123456, 0x00abcdef})
        .block({vertex_pcw(), fbits(0), fbits(0), fbits(5), fbits(1), fbits(1), fbits(6), fbits(2)})
        .block({fbits(2), fbits(7), fbits(3), fbits(9), 0, 0x3f800000, 0x3f800000, 0x3f800000})
        .block({sprite_pcw(kListOpaque, kTextured), 0, 0, 0, 0xff000000, 0x00ffffff})
        .block({vertex_pcw(), fbits(0), fbits(0), fbits(5), fbits(1), fbits(1), fbits(6), fbits(2)})
        .block({fbits(2), fbits(7), fbits(3), fbits(9), 0, 0x3f800000, 0x3f803f80, 0x3f803f80});
    DisplayList dl;
    const Frame& f = run(dl, s);
    ASSERT_EQ(f.vertices.size(), 8u);
    expect_vertex(f.vertices[0], 3, 9, 5, 0, 0, 0xff123456, 0);
    expect_vertex(f.vertices[2], 0, 0, 5, 0, 0, 0xff123456, 0);
    expect_vertex(f.vertices[4], 3, 9, 5, 0, 0, 0xff000000, 0x00ffffff);
    expect_vertex(f.vertices[5], 2, 2, 7, 1, 1, 0xff000000, 0x00ffffff);
    EXPECT_EQ(f.sprite_count, 2u);
    EXPECT_EQ(f.polygons[kListOpaque].size(), 2u);
}

TEST(DisplayList, PendingHalvesSpanFeedCallsAndResetClearsThem) {
    TaStream s;
    s.block({polygon_pcw(kListOpaque, color_type(1) | kTextured)})
        .block({vertex_pcw(), fbits(1), fbits(2), fbits(3)});
    DisplayList dl;
    run(dl, s);
    EXPECT_EQ(dl.pending, u32(DisplayList::kVertexHalf));
    EXPECT_TRUE(dl.frame.vertices.empty());
    const u32 second[8] = {fbits(1), fbits(1), fbits(1), fbits(1)};
    dl.feed(second);
    ASSERT_EQ(dl.frame.vertices.size(), 1u);
    EXPECT_EQ(dl.frame.vertices[0].base_color, 0xffffffffu);

    dl.reset();
    EXPECT_EQ(dl.pending, 0u);
    EXPECT_EQ(dl.list_type, 5u);
    EXPECT_EQ(dl.face_color, 0xffffffffu);
    EXPECT_EQ(dl.sprite_base_color, 0xffffffffu);
    EXPECT_EQ(dl.current.tsp1, 0xffffffffu);
    EXPECT_EQ(dl.frame.polygon_count(), 0u);
}

TEST(DisplayList, PolygonTilesOutsideTheUnitRange) {
    Frame f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float u, v;
        bool tiles;
    } cases[] = {{1.015625f, 1.015625f, false}, {-0.015625f, 0, false}, {1.02f, 0.5f, true},
                 {0.5f, -0.02f, true},          {nan, nan, false},        {0.5f, 0.5f, false}};
    for (const auto& c : cases) {
        f.vertices.assign(3, Vertex{});
        f.vertices[1].u = c.u;
        f.vertices[1].v = c.v;
        EXPECT_EQ(polygon_tiles(f, Polygon{0, 3}), c.tiles) << c.u << " " << c.v;
    }
    // Vertices past the end of the array are not read.
    f.vertices.assign(2, Vertex{});
    f.vertices[1].u = 2;
    EXPECT_FALSE(polygon_tiles(f, Polygon{2, 5}));
    EXPECT_TRUE(polygon_tiles(f, Polygon{1, 5}));
}

TEST(DisplayList, FloatChannelConversion) {
    EXPECT_EQ(float_channel(1.0f), 255u);
    EXPECT_EQ(float_channel(0.5f), 128u);  // 128.0 truncated
    EXPECT_EQ(float_channel(0.0f), 0u);
    EXPECT_EQ(float_channel(-3.0f), 0u);
    EXPECT_EQ(float_channel(1e30f), 255u);
    EXPECT_EQ(float_channel(std::nanf("")), 0u);
    EXPECT_EQ(float_channel(0.0019f), 0u);  // 0.98 truncates to 0
    EXPECT_EQ(float_channel(0.002f), 1u);   // 1.01
}

}  // namespace
}  // namespace orvex::render

namespace orvex::render {
namespace {

// Random streams are absorbed: every committed polygon refers to vertices that exist.
TEST(DisplayList, RandomStreamsStayConsistent) {
    std::mt19937 rng(12345);
    DisplayList dl;
    for (int round = 0; round < 50; ++round) {
        std::vector<u32> words(8 * 2000);
        for (size_t i = 0; i < words.size(); ++i) {
            u32 w = u32(rng());
            // Make parameter control words mostly headers, vertices and list ends.
            if (i % 8 == 0) w = (w & 0x1fffffff) | u32(rng() % 8) << 29;
            words[i] = w;
        }
        dl.reset();
        dl.feed_stream(words.data(), words.size());
        const Frame& f = dl.frame;
        for (const auto& list : f.polygons)
            for (const Polygon& p : list) {
                ASSERT_GE(p.vertex_count, 3u);
                ASSERT_LE(u64(p.first_vertex) + p.vertex_count, f.vertices.size());
            }
        EXPECT_TRUE(f.polygons[kListOpaqueModifier].empty());
        EXPECT_TRUE(f.polygons[kListTranslucentModifier].empty());
    }
}

}  // namespace
}  // namespace orvex::render
