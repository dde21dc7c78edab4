#pragma once

// Software drawing of every on-screen text: filled rectangles and lines of text in a built-in
// 5x7 font. Direct mode draws into an opaque 32-bit image given with each call; between
// begin_layer and end_layer everything goes into a transparent layer sized to the window,
// with coordinates still in the logical (guest image) space, and feeds a content hash so an
// unchanged layer need not be redrawn. Pixels are u32 with red in bits 0-7 and alpha in 24-31.

#include <cstdint>
#include <string_view>

namespace orvex::render {

struct TextStyle {
    uint32_t color = 0xffffffff;
    uint32_t background = 0;  // box behind the text; 0 none
    uint32_t scale = 1;       // target pixels per font pixel; 0 draws nothing
};

// pixels may be null: a pass that only computes the hash.
void begin_layer(uint32_t* pixels, uint32_t layer_width, uint32_t layer_height,
                 uint32_t logical_width, uint32_t logical_height);
// Ends the layer pass and returns its content hash.
uint64_t end_layer();

void fill_rect(uint32_t* pixels, uint32_t stride, uint32_t width, uint32_t height, int32_t x,
               int32_t y, int32_t w, int32_t h, uint32_t color);
void draw_text(uint32_t* pixels, uint32_t stride, uint32_t width, uint32_t height, int32_t x,
               int32_t y, std::string_view text, const TextStyle& style);

uint32_t text_width(std::string_view text, uint32_t scale);
uint32_t text_height(uint32_t scale);

}  // namespace orvex::render
