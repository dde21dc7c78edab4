#include "render/draw.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace orvex::render {
namespace {

struct Glyph {
    char c;
    const char* rows[7];
};

// 5x7 glyphs in a 6x8 cell; '#' is a lit pixel.
constexpr Glyph kFont[] = {
    {' ', {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {'%', {"##..#", "##..#", "...#.", "..#..", ".#...", "#..##", "#..##"}},
    {'(', {"..#..", ".#...", "#....", "#....", "#....", ".#...", "..#.."}},
    {')', {"..#..", "...#.", "....#", "....#", "....#", "...#.", "..#.."}},
    {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {',', {".....", ".....", ".....", ".....", ".##..", ".##..", ".#..."}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {'/', {"....#", "...#.", "...#.", "..#..", ".#...", ".#...", "#...."}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {':', {".....", ".##..", ".##..", ".....", ".##..", ".##..", "....."}},
    {'<', {"...#.", "..#..", ".#...", "#....", ".#...", "..#..", "...#."}},
    {'=', {".....", ".....", "#####", ".....", "#####", ".....", "....."}},
    {'>', {".#...", "..#..", "...#.", "....#", "...#.", "..#..", ".#..."}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"###..", "#..#.", "#...#", "#...#", "#...#", "#..#.", "###.."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"....#", "....#", "....#", "....#", "#...#", "#...#", ".###."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#...#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#...#", "#.#.#", "##.##", "#...#"}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'|', {"..#..", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
};

struct LayerState {
    bool active = false;
    uint32_t* pixels = nullptr;
    uint32_t width = 0;
    uint32_t height = 0;
    float sx = 1.0f;
    float sy = 1.0f;
    uint64_t hash = 0;
};
LayerState g_layer;

constexpr uint64_t kHashStart = 0x14650fb0739d0383ull;

void feed(uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        g_layer.hash ^= (value >> (8 * i)) & 0xff;
        g_layer.hash *= 0x100000001b3ull;
    }
}

int32_t nearest(float v) { return static_cast<int32_t>(std::lround(v)); }

const Glyph* find_glyph(char ch) {
    const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    for (const Glyph& g : kFont)
        if (g.c == up) return &g;
    return nullptr;
}

uint32_t channel(uint32_t c, int shift) { return (c >> shift) & 0xff; }

// Source-over onto an opaque image: the result is opaque.
uint32_t blend_direct(uint32_t dst, uint32_t color) {
    const uint32_t a = color >> 24;
    uint32_t out = 0xff000000u;
    for (int s = 0; s < 24; s += 8)
        out |= ((channel(dst, s) * (255 - a) + channel(color, s) * a + 127) / 255) << s;
    return out;
}

// Premultiplied source-over onto the transparent layer.
uint32_t blend_layer(uint32_t dst, uint32_t color) {
    const uint32_t a = color >> 24;
    uint32_t out = 0;
    for (int s = 0; s < 32; s += 8) {
        const uint32_t src = s == 24 ? a : (channel(color, s) * a + 127) / 255;
        const uint32_t v = src + (channel(dst, s) * (255 - a) + 127) / 255;
        out |= std::min<uint32_t>(255, v) << s;
    }
    return out;
}

void span_fill(uint32_t* pixels, uint32_t stride, int32_t x0, int32_t x1, int32_t y0, int32_t y1,
               uint32_t color, bool layer) {
    const uint32_t a = color >> 24;
    if (a == 0) return;
    for (int32_t y = y0; y < y1; ++y) {
        uint32_t* row = pixels + static_cast<size_t>(y) * stride;
        if (a == 255) {
            std::fill(row + x0, row + x1, color);
        } else {
            for (int32_t x = x0; x < x1; ++x)
                row[x] = layer ? blend_layer(row[x], color) : blend_direct(row[x], color);
        }
    }
}

void layer_rect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t color) {
    if ((color >> 24) == 0 || w <= 0 || h <= 0 || !g_layer.pixels) return;
    const int32_t y0 = std::max(0, y);
    const int32_t y1 = static_cast<int32_t>(
        std::min<int64_t>(int64_t(y) + h, g_layer.height));
    const int32_t x0 = std::max(0, x);
    const int32_t x1 = static_cast<int32_t>(std::min<int64_t>(int64_t(x) + w, g_layer.width));
    if (y0 >= y1 || x0 >= x1) return;
    span_fill(g_layer.pixels, g_layer.width, x0, x1, y0, y1, color, true);
}

}  // namespace

void begin_layer(uint32_t* pixels, uint32_t layer_width, uint32_t layer_height,
                 uint32_t logical_width, uint32_t logical_height) {
    g_layer.active = true;
    g_layer.pixels = pixels;
    g_layer.width = layer_width;
    g_layer.height = layer_height;
    g_layer.sx = logical_width ? float(layer_width) / float(logical_width) : 1.0f;
    g_layer.sy = logical_height ? float(layer_height) / float(logical_height) : 1.0f;
    g_layer.hash = kHashStart;
    feed(layer_width, 4);
    feed(layer_height, 4);
    feed(logical_width, 4);
    feed(logical_height, 4);
}

uint64_t end_layer() {
    g_layer.active = false;
    g_layer.pixels = nullptr;
    return g_layer.hash;
}

void fill_rect(uint32_t* pixels, uint32_t stride, uint32_t width, uint32_t height, int32_t x,
               int32_t y, int32_t w, int32_t h, uint32_t color) {
    if (g_layer.active) {
        if (w <= 0 || h <= 0) return;
        feed(1, 1);
        feed(uint32_t(x), 4);
        feed(uint32_t(y), 4);
        feed(uint32_t(w), 4);
        feed(uint32_t(h), 4);
        feed(color, 4);
        const int32_t x0 = nearest(float(x) * g_layer.sx);
        const int32_t y0 = nearest(float(y) * g_layer.sy);
        const int32_t x1 = nearest(float(int64_t(x) + w) * g_layer.sx);
        const int32_t y1 = nearest(float(int64_t(y) + h) * g_layer.sy);
        layer_rect(x0, y0, x1 - x0, y1 - y0, color);
        return;
    }
    if (!pixels || w <= 0 || h <= 0) return;
    const int32_t y0 = std::max(0, y);
    const int32_t y1 = static_cast<int32_t>(std::min<int64_t>(int64_t(y) + h, height));
    const int32_t x0 = std::max(0, x);
    const int32_t x1 = static_cast<int32_t>(std::min<int64_t>(int64_t(x) + w, width));
    if (y0 >= y1 || x0 >= x1) return;
    span_fill(pixels, stride, x0, x1, y0, y1, color, false);
}

void draw_text(uint32_t* pixels, uint32_t stride, uint32_t width, uint32_t height, int32_t x,
               int32_t y, std::string_view text, const TextStyle& style) {
    const int32_t s = static_cast<int32_t>(style.scale);
    if (s == 0 || text.empty()) return;
    const int32_t len = static_cast<int32_t>(text.size());
    if (g_layer.active) {
        feed(2, 1);
        feed(uint32_t(x), 4);
        feed(uint32_t(y), 4);
        feed(style.color, 4);
        feed(style.background, 4);
        feed(style.scale, 4);
        for (char c : text) feed(static_cast<unsigned char>(c), 1);
        if (!g_layer.pixels) return;
        const float sx = g_layer.sx, sy = g_layer.sy;
        if (style.background != 0) {
            const int32_t bx0 = nearest(float(x - s) * sx), by0 = nearest(float(y - s) * sy);
            const int32_t bx1 = nearest(float(x + 6 * s * len) * sx);
            const int32_t by1 = nearest(float(y + 8 * s) * sy);
            layer_rect(bx0, by0, bx1 - bx0, by1 - by0, style.background);
        }
        const int32_t p = std::max(1, nearest(float(s) * sy));
        int32_t px = x;
        for (char c : text) {
            if (const Glyph* g = find_glyph(c)) {
                const int32_t ox = nearest(float(px) * sx), oy = nearest(float(y) * sy);
                for (int r = 0; r < 7; ++r)
                    for (int col = 0; col < 5; ++col)
                        if (g->rows[r][col] == '#')
                            layer_rect(ox + col * p, oy + r * p, p, p, style.color);
            }
            px += 6 * s;
        }
        return;
    }
    if (!pixels) return;
    if (style.background != 0)
        fill_rect(pixels, stride, width, height, x - s, y - s, 6 * s * len + s, 9 * s,
                  style.background);
    int32_t px = x;
    for (char c : text) {
        if (const Glyph* g = find_glyph(c)) {
            for (int r = 0; r < 7; ++r)
                for (int col = 0; col < 5; ++col)
                    if (g->rows[r][col] == '#')
                        fill_rect(pixels, stride, width, height, px + col * s, y + r * s, s, s,
                                  style.color);
        }
        px += 6 * s;
    }
}

uint32_t text_width(std::string_view text, uint32_t scale) {
    return 6u * scale * static_cast<uint32_t>(text.size());
}

uint32_t text_height(uint32_t scale) { return 8u * scale; }

}  // namespace orvex::render
