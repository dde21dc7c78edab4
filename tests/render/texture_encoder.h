#pragma once

// Test-side texture encoder: writes a known image into guest video memory in any texel format,
// twiddled or linear, with VQ code books and palettes, so the decoder can be checked against the
// image it should give back. Written independently of the decoder (the twiddled order is built by
// recursive quadrants, not by bit interleaving).

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "runtime/memory.h"

namespace orvex::render::test {

constexpr u32 rgba(u32 r, u32 g, u32 b, u32 a) { return r | g << 8 | b << 16 | a << 24; }
constexpr u32 red(u32 t) { return t & 0xff; }
constexpr u32 green(u32 t) { return (t >> 8) & 0xff; }
constexpr u32 blue(u32 t) { return (t >> 16) & 0xff; }
constexpr u32 alpha(u32 t) { return t >> 24; }

// The order in which a twiddled w x h pattern stores its cells: a square splits into quadrants
// top-left, bottom-left, top-right, bottom-right; a wide pattern into left and right halves, a
// tall one into top and bottom halves.
inline void twiddle_walk(u32 x0, u32 y0, u32 w, u32 h, std::vector<std::pair<u32, u32>>& out) {
    if (w <= 1 && h <= 1) {
        out.emplace_back(x0, y0);
    } else if (w == h) {
        const u32 s = w / 2;
        twiddle_walk(x0, y0, s, s, out);
        twiddle_walk(x0, y0 + s, s, s, out);
        twiddle_walk(x0 + s, y0, s, s, out);
        twiddle_walk(x0 + s, y0 + s, s, s, out);
    } else if (w > h) {
        twiddle_walk(x0, y0, w / 2, h, out);
        twiddle_walk(x0 + w / 2, y0, w / 2, h, out);
    } else {
        twiddle_walk(x0, y0, w, h / 2, out);
        twiddle_walk(x0, y0 + h / 2, w, h / 2, out);
    }
}

// Storage order of a pattern: cell (x, y) of data index i is order[i].
inline std::vector<std::pair<u32, u32>> storage_order(u32 w, u32 h, bool twiddled) {
    std::vector<std::pair<u32, u32>> order;
    if (twiddled) {
        twiddle_walk(0, 0, w, h, order);
    } else {
        for (u32 y = 0; y < h; ++y)
            for (u32 x = 0; x < w; ++x) order.emplace_back(x, y);
    }
    return order;
}

// A known image whose texels the format represents exactly.
inline std::vector<u32> known_image(u32 format, u32 w, u32 h, u32 seed) {
    std::mt19937 rng(seed);
    auto bits = [&](u32 n) { return u32(rng()) & ((1u << n) - 1); };
    std::vector<u32> img(size_t(w) * h);
    for (u32& t : img) {
        switch (format) {
        case 0: {  // ARGB1555
            const u32 r = bits(5), g = bits(5), b = bits(5);
            t = rgba(r << 3 | r >> 2, g << 3 | g >> 2, b << 3 | b >> 2, bits(1) ? 255 : 0);
            break;
        }
        case 1: {  // RGB565
            const u32 r = bits(5), g = bits(6), b = bits(5);
            t = rgba(r << 3 | r >> 2, g << 2 | g >> 4, b << 3 | b >> 2, 255);
            break;
        }
        case 2:  // ARGB4444
            t = rgba(bits(4) * 17, bits(4) * 17, bits(4) * 17, bits(4) * 17);
            break;
        default: t = u32(rng()); break;
        }
    }
    return img;
}

inline u16 encode_16(u32 format, u32 t) {
    switch (format) {
    case 0: return u16((alpha(t) ? 0x8000 : 0) | (red(t) >> 3) << 10 | (green(t) >> 3) << 5 | blue(t) >> 3);
    case 1: return u16((red(t) >> 3) << 11 | (green(t) >> 2) << 5 | blue(t) >> 3);
    case 2: return u16((alpha(t) >> 4) << 12 | (red(t) >> 4) << 8 | (green(t) >> 4) << 4 | blue(t) >> 4);
    }
    std::abort();
}

inline void put16(std::vector<u8>& vram, u64 at, u16 w) { std::memcpy(&vram[at], &w, 2); }

// 16-bit formats 0-2.
inline void encode_direct(std::vector<u8>& vram, u64 at, u32 format, const std::vector<u32>& img,
                          u32 w, u32 h, bool twiddled) {
    const auto order = storage_order(w, h, twiddled);
    for (size_t i = 0; i < order.size(); ++i)
        put16(vram, at + 2 * i, encode_16(format, img[order[i].second * w + order[i].first]));
}

// Palette formats: the image's texels become indices into `palette` (filled from `palette_base`
// with the image's distinct colours); 4 or 8 bits per index.
inline void encode_palette(std::vector<u8>& vram, u64 at, u32 bits, const std::vector<u32>& img,
                           u32 w, u32 h, std::vector<u32>& palette, u32 palette_base) {
    std::map<u32, u32> index_of;
    for (u32 t : img) {
        if (!index_of.count(t)) {
            const u32 i = u32(index_of.size());
            index_of[t] = i;
            palette.at(palette_base + i) = t;
        }
    }
    if (index_of.size() > (1u << bits)) std::abort();
    const auto order = storage_order(w, h, true);
    for (size_t i = 0; i < order.size(); ++i) {
        const u32 index = index_of[img[order[i].second * w + order[i].first]];
        if (bits == 8) {
            vram[at + i] = u8(index);
        } else {
            u8& byte = vram[at + i / 2];
            byte = (i & 1) ? u8((byte & 0x0f) | index << 4) : u8((byte & 0xf0) | index);
        }
    }
}

// YUV422 from per-pair bytes: the image is given as U, Y0, V, Y1 per pair of each row.
struct YuvPair {
    u8 u, y0, v, y1;
};
inline void encode_yuv(std::vector<u8>& vram, u64 at, const std::vector<YuvPair>& pairs, u32 w,
                       u32 h, bool twiddled) {
    const auto order = storage_order(w / 2, h, twiddled);
    for (size_t i = 0; i < order.size(); ++i) {
        const YuvPair& p = pairs[order[i].second * (w / 2) + order[i].first];
        const u8 bytes[4] = {p.u, p.y0, p.v, p.y1};
        std::memcpy(&vram[at + 4 * i], bytes, 4);
    }
}

// VQ: a code book of the image's distinct 2x2 blocks at `at`, the twiddled block indices after it
// (`index_offset` further on, for mipmaps). Returns false when there are more than 256 blocks.
inline bool encode_vq(std::vector<u8>& vram, u64 at, u32 index_offset, u32 format,
                      const std::vector<u32>& img, u32 w, u32 h) {
    std::map<std::vector<u16>, u32> index_of;
    std::vector<u8> indices;
    const auto order = storage_order(w / 2, h / 2, true);
    for (const auto& [bx, by] : order) {
        // Code book entry texels: (0,0), (0,1), (1,0), (1,1) of the block.
        std::vector<u16> block;
        for (u32 dx = 0; dx < 2; ++dx)
            for (u32 dy = 0; dy < 2; ++dy)
                block.push_back(encode_16(format, img[(2 * by + dy) * w + 2 * bx + dx]));
        auto it = index_of.find(block);
        if (it == index_of.end()) {
            const u32 i = u32(index_of.size());
            if (i == 256) return false;
            it = index_of.emplace(block, i).first;
            for (u32 k = 0; k < 4; ++k) put16(vram, at + 8 * i + 2 * k, block[k]);
        }
        indices.push_back(u8(it->second));
    }
    std::copy(indices.begin(), indices.end(), vram.begin() + at + 2048 + index_offset);
    return true;
}

// An image built from a few distinct 2x2 blocks, so that VQ can encode it.
inline std::vector<u32> blocky_image(u32 format, u32 w, u32 h, u32 distinct, u32 seed) {
    const std::vector<u32> tiles = known_image(format, 2, 2 * distinct, seed);
    std::mt19937 rng(seed + 1);
    std::vector<u32> img(size_t(w) * h);
    for (u32 by = 0; by < h / 2; ++by)
        for (u32 bx = 0; bx < w / 2; ++bx) {
            const u32 k = u32(rng()) % distinct;
            for (u32 d = 0; d < 4; ++d)
                img[(2 * by + d / 2) * w + 2 * bx + d % 2] = tiles[(2 * k + d / 2) * 2 + d % 2];
        }
    return img;
}

}  // namespace orvex::render::test
