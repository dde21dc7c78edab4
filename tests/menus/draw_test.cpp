// The software drawing layer: blending, clipping, the font, the layer's scaling and hash.

#include <gtest/gtest.h>

#include "render/draw.h"
#include "tests/menus/golden.h"

namespace orvex::render {
namespace {

using testing::Image;

constexpr uint32_t kBlack = 0xff000000;

TEST(DrawTest, BlendingInDirectAndLayerMode) {
    Image direct(4, 4, kBlack);
    fill_rect(direct.data(), 4, 4, 4, 0, 0, 1, 1, 0x80ffffff);
    EXPECT_EQ(direct.at(0, 0), 0xff808080u);
    fill_rect(direct.data(), 4, 4, 4, 1, 0, 1, 1, 0x00ffffff);  // transparent: nothing
    EXPECT_EQ(direct.at(1, 0), kBlack);
    fill_rect(direct.data(), 4, 4, 4, 2, 0, 1, 1, 0xff2d8bee);  // opaque: stored as is
    EXPECT_EQ(direct.at(2, 0), 0xff2d8beeu);

    Image layer(4, 4, 0);
    begin_layer(layer.data(), 4, 4, 4, 4);
    fill_rect(nullptr, 0, 0, 0, 0, 0, 1, 1, 0x80ffffff);
    end_layer();
    EXPECT_EQ(layer.at(0, 0), 0x80808080u);
}

TEST(DrawTest, MetricsAndGlyphs) {
    EXPECT_EQ(text_width("CONTROLLERS", 2), 132u);
    EXPECT_EQ(text_height(2), 16u);

    Image lower(40, 10, kBlack), upper(40, 10, kBlack);
    draw_text(lower.data(), 40, 40, 10, 1, 1, "abc", TextStyle{0xffffffff, 0, 1});
    draw_text(upper.data(), 40, 40, 10, 1, 1, "ABC", TextStyle{0xffffffff, 0, 1});
    EXPECT_EQ(lower.pixels, upper.pixels);

    // A character without a glyph leaves its cell blank; the next starts 12 pixels on.
    Image gap(40, 20, kBlack), single(40, 20, kBlack);
    draw_text(gap.data(), 40, 40, 20, 0, 0, "A?A", TextStyle{0xffffffff, 0, 2});
    draw_text(single.data(), 40, 40, 20, 24, 0, "A", TextStyle{0xffffffff, 0, 2});
    for (uint32_t y = 0; y < 20; ++y)
        for (uint32_t x = 12; x < 24; ++x) EXPECT_EQ(gap.at(x, y), kBlack);
    for (uint32_t y = 0; y < 20; ++y)
        for (uint32_t x = 24; x < 40; ++x) EXPECT_EQ(gap.at(x, y), single.at(x, y));

    // Scale 0 or empty text draws nothing, not even the background.
    Image none(20, 20, kBlack);
    draw_text(none.data(), 20, 20, 20, 2, 2, "A", TextStyle{0xffffffff, 0xff0000ff, 0});
    draw_text(none.data(), 20, 20, 20, 2, 2, "", TextStyle{0xffffffff, 0xff0000ff, 1});
    EXPECT_EQ(none.pixels, Image(20, 20, kBlack).pixels);
}

TEST(DrawTest, RectanglesAreClipped) {
    Image img(8, 8, kBlack);
    fill_rect(img.data(), 8, 8, 8, -4, -4, 6, 6, 0xffffffff);
    fill_rect(img.data(), 8, 8, 8, 6, 6, 100, 100, 0xff0000ff);
    fill_rect(img.data(), 8, 8, 8, 20, 0, 4, 4, 0xff00ff00);
    EXPECT_EQ(img.at(0, 0), 0xffffffffu);
    EXPECT_EQ(img.at(1, 1), 0xffffffffu);
    EXPECT_EQ(img.at(2, 2), kBlack);
    EXPECT_EQ(img.at(7, 7), 0xff0000ffu);
    EXPECT_EQ(img.at(5, 5), kBlack);
}

uint64_t layer_commands(uint32_t* pixels, uint32_t colour) {
    begin_layer(pixels, 64, 48, 32, 24);
    fill_rect(nullptr, 0, 0, 0, 1, 1, 10, 5, colour);
    draw_text(nullptr, 0, 0, 0, 2, 10, "OK 1", TextStyle{0xffffffff, 0xc0000000, 1});
    return end_layer();
}

TEST(DrawTest, LayerHashFollowsTheCommandsOnly) {
    std::vector<uint32_t> buffer(64 * 48, 0);
    const uint64_t measured = layer_commands(nullptr, 0xff2d8bee);
    EXPECT_EQ(layer_commands(buffer.data(), 0xff2d8bee), measured);
    EXPECT_NE(layer_commands(nullptr, 0x002d8bee), measured);  // transparent still counts

    // Empty rectangles and texts leave the hash alone.
    begin_layer(nullptr, 64, 48, 32, 24);
    const uint64_t empty = end_layer();
    begin_layer(nullptr, 64, 48, 32, 24);
    fill_rect(nullptr, 0, 0, 0, 1, 1, 0, 5, 0xffffffff);
    draw_text(nullptr, 0, 0, 0, 1, 1, "", TextStyle{});
    draw_text(nullptr, 0, 0, 0, 1, 1, "A", TextStyle{0xffffffff, 0, 0});
    EXPECT_EQ(end_layer(), empty);
}

TEST(DrawTest, LayerScalesToTheWindow) {
    // A layer twice the logical size draws 2x2 squares per font pixel and 12-pixel cells.
    Image layer(40, 20, 0);
    begin_layer(layer.data(), 40, 20, 20, 10);
    draw_text(nullptr, 0, 0, 0, 0, 0, "||", TextStyle{0xffffffff, 0, 1});
    end_layer();
    for (uint32_t y = 0; y < 14; ++y) {
        EXPECT_EQ(layer.at(4, y), 0xffffffffu) << y;
        EXPECT_EQ(layer.at(5, y), 0xffffffffu) << y;
        EXPECT_EQ(layer.at(16, y), 0xffffffffu) << y;
        EXPECT_EQ(layer.at(3, y), 0u) << y;
    }
    EXPECT_EQ(layer.at(4, 14), 0u);

    // Same logical and layer size: the same pixels as direct mode, on transparency.
    Image same(60, 12, 0), direct(60, 12, 0);
    begin_layer(same.data(), 60, 12, 60, 12);
    draw_text(nullptr, 0, 0, 0, 1, 1, "AZ09", TextStyle{0xffffffff, 0xff0000ff, 1});
    end_layer();
    draw_text(direct.data(), 60, 60, 12, 1, 1, "AZ09", TextStyle{0xffffffff, 0xff0000ff, 1});
    EXPECT_EQ(same.pixels, direct.pixels);
}

TEST(DrawTest, FontGolden) {
    // Every glyph at scale 1 and 2 over a dark image, with a translucent box behind one line.
    Image img(200, 60, 0xff202020);
    const char* set = " !%()+,-./0123456789:<=>ABCDEFGHIJKLMNOPQRSTUVWXYZ|";
    const std::string all(set);
    draw_text(img.data(), 200, 200, 60, 2, 2, all.substr(0, 32), TextStyle{0xffffffff, 0, 1});
    draw_text(img.data(), 200, 200, 60, 2, 12, all.substr(32), TextStyle{0xff2d8bee, 0, 1});
    draw_text(img.data(), 200, 200, 60, 4, 26, "TAVUN 9.9.1", TextStyle{0xffffffff, 0xc0000000, 2});
    draw_text(img.data(), 200, 200, 60, 150, 26, "lower?", TextStyle{0x80ffffff, 0, 1});
    testing::expect_golden(img, "font");
}

}  // namespace
}  // namespace orvex::render
