#pragma once

// Builds synthetic tile-accelerator parameter streams, 32-byte block by block.

#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "runtime/memory.h"

namespace orvex::pvr::test {

constexpr u32 pcw(u32 type, u32 list, u32 bits = 0) { return type << 29 | list << 24 | bits; }
constexpr u32 kVolume = 0x40;
constexpr u32 kTexture = 0x08;
constexpr u32 kOffset = 0x04;
constexpr u32 colour(u32 t) { return t << 4; }
constexpr u32 kEndOfStrip = 1u << 28;

struct Params {
    std::vector<u32> words;

    // One 32-byte block; missing words are filled with a recognisable pattern.
    Params& block(std::initializer_list<u32> w) {
        if (w.size() > 8) std::abort();
        words.insert(words.end(), w.begin(), w.end());
        for (size_t i = w.size(); i < 8; ++i) words.push_back(0xA5000000u | u32(words.size()));
        return *this;
    }
    Params& end_of_list(u32 list = 0) { return block({pcw(0, list)}); }
    Params& user_clip() { return block({pcw(1, 0), 0, 0, 3, 3}); }
    // A polygon header: one block, or two when the header is 64 bytes.
    Params& polygon(u32 list, u32 bits, bool wide_header) {
        block({pcw(4, list, bits)});
        if (wide_header) block({0x11111111});  // second half; its first word is never examined
        return *this;
    }
    Params& sprite(u32 list, u32 bits) { return block({pcw(5, list, bits)}); }
    Params& modifier(u32 list) { return block({pcw(4, list)}); }
    // A vertex of one or two blocks; the second half starts with an end-of-list lookalike.
    Params& vertex(bool wide, bool last = false) {
        block({pcw(7, 0, last ? kEndOfStrip : 0)});
        if (wide) block({0});
        return *this;
    }
    size_t blocks() const { return words.size() / 8; }
};

// A stream touching every parameter kind: each list type ends once, polygons with every header
// and vertex width, sprites, modifier volumes, user clips and object list sets.
inline Params every_kind() {
    Params p;
    // A user clip before any list is open (counted nowhere). Opaque: 32-byte header and
    // vertices; a user clip; a textured 64-byte-vertex polygon;
    // a 64-byte header with 32-byte vertices; a 64-byte header with 64-byte vertices.
    p.user_clip();
    p.polygon(0, 0, false).vertex(false).vertex(false).vertex(false, true);
    p.user_clip();  // inside the open list: counted as one of its parameters
    p.polygon(0, kTexture | colour(1), false).vertex(true).vertex(true).vertex(true, true);
    p.polygon(0, kTexture | colour(2) | kOffset, true).vertex(false).vertex(false, true);
    p.polygon(0, kVolume | kTexture | colour(2), true).vertex(true).vertex(true, true);
    p.block({pcw(2, 0)});  // object list set
    p.end_of_list(0);
    // Opaque modifier volume: two 64-byte parameters.
    p.modifier(1).vertex(true).vertex(true, true).end_of_list(1);
    // Translucent: sprite with 64-byte vertices, then a two-volume polygon with 32-byte vertices.
    p.sprite(2, kTexture).vertex(true, true);
    p.polygon(2, kVolume | colour(0), false).vertex(false, true);
    p.end_of_list(2);
    // Translucent modifier volume, then punch-through.
    p.modifier(3).vertex(true, true).end_of_list(3);
    p.polygon(4, kTexture | colour(3), false).vertex(false).vertex(false, true).end_of_list(4);
    return p;
}

}  // namespace orvex::pvr::test
