#pragma once

// Builds synthetic tile-accelerator parameter streams for the display-list tests.

#include <bit>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "runtime/memory.h"

namespace orvex::render::test {

// Parameter control word bits.
constexpr u32 kEndOfStrip = 1u << 28;
constexpr u32 kTwoVolumes = 0x40;
constexpr u32 kTextured = 0x08;
constexpr u32 kOffset = 0x04;
constexpr u32 kUv16 = 0x01;
constexpr u32 color_type(u32 t) { return t << 4; }
constexpr u32 user_clip(u32 c) { return c << 16; }

constexpr u32 param(u32 type, u32 list, u32 bits = 0) { return type << 29 | list << 24 | bits; }
constexpr u32 polygon_pcw(u32 list, u32 bits = 0) { return param(4, list, bits); }
constexpr u32 sprite_pcw(u32 list, u32 bits = 0) { return param(5, list, bits); }
constexpr u32 vertex_pcw(bool end_of_strip = false) {
    return param(7, 0) | (end_of_strip ? kEndOfStrip : 0);
}
constexpr u32 kEndOfList = 0;

inline u32 fbits(float f) { return std::bit_cast<u32>(f); }

struct TaStream {
    std::vector<u32> words;

    // Appends one 32-byte block; missing words are zero.
    TaStream& block(std::initializer_list<u32> w) {
        if (w.size() > 8) std::abort();
        words.insert(words.end(), w.begin(), w.end());
        words.resize(words.size() + (8 - w.size()), 0);
        return *this;
    }
    TaStream& end_of_list() { return block({kEndOfList}); }
    // A vertex with position (x, y, z) and words 4-7 as given.
    TaStream& vertex(bool eos, float x, float y, float z, u32 w4 = 0, u32 w5 = 0, u32 w6 = 0,
                     u32 w7 = 0) {
        return block({vertex_pcw(eos), fbits(x), fbits(y), fbits(z), w4, w5, w6, w7});
    }
};

}  // namespace orvex::render::test
