#include "render/texture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace orvex::render {

namespace {

constexpr const char* kFormats[8] = {"1555", "565",  "4444", "yuv422",
                                     "bump", "pal4", "pal8", "reserved"};

constexpr u32 pack_rgba(u32 r, u32 g, u32 b, u32 a) { return r | g << 8 | b << 16 | a << 24; }
constexpr u32 expand5(u32 c) { return c << 3 | c >> 2; }
constexpr u32 expand6(u32 c) { return c << 2 | c >> 4; }

bool is_16bit(u32 format) { return format <= kTexBumpMap; }

u32 read16(const u8* p) {
    u16 w;
    std::memcpy(&w, p, 2);
    return w;
}

u32 clamp_byte(int v) { return u32(std::clamp(v, 0, 255)); }

// The two texels of a YUV422 pair from its bytes U, Y0, V, Y1.
void yuv_pair(const u8* p, u32& first, u32& second) {
    const int u = int(p[0]) - 128, v = int(p[2]) - 128;
    const int dr = 11 * v / 8;
    const int dg = (11 * u + 22 * v) / 32;
    const int db = 110 * u / 64;
    for (int i = 0; i < 2; ++i) {
        const int y = p[1 + 2 * i];
        (i == 0 ? first : second) =
            pack_rgba(clamp_byte(y + dr), clamp_byte(y - dg), clamp_byte(y + db), 255);
    }
}

// Where texel (x, y) of a pattern lies in the data, as an index: the OR (twiddled) or sum (linear)
// of a per-column and a per-row part. The reference form asks twiddle_index for every texel.
class TexelOrder {
public:
    TexelOrder(u32 columns, u32 rows, u32 pattern_width, u32 pattern_height, bool twiddled,
               bool reference)
        : pattern_width_(pattern_width),
          pattern_height_(pattern_height),
          per_texel_(twiddled && reference),
          col_(columns),
          row_(rows) {
        for (u32 x = 0; x < columns; ++x)
            col_[x] = twiddled ? twiddle_index(x, 0, pattern_width, pattern_height) : x;
        for (u32 y = 0; y < rows; ++y)
            row_[y] = twiddled ? twiddle_index(0, y, pattern_width, pattern_height)
                               : y * pattern_width;
    }

    u32 index(u32 x, u32 y) const {
        if (per_texel_) return twiddle_index(x, y, pattern_width_, pattern_height_);
        return col_[x] + row_[y];  // twiddled parts share no bits, so + is the OR
    }

    bool per_texel() const { return per_texel_; }
    const u32* columns() const { return col_.data(); }
    u32 row(u32 y) const { return row_[y]; }

    // The largest index any texel of the pattern reads.
    u64 max_index() const {
        if (col_.empty() || row_.empty()) return 0;
        return u64(*std::max_element(col_.begin(), col_.end())) +
               *std::max_element(row_.begin(), row_.end());
    }

private:
    u32 pattern_width_, pattern_height_;
    bool per_texel_;
    std::vector<u32> col_, row_;
};

template <class TexelAt>
void decode_each(std::vector<u32>& out, u32 width, u32 height, const TexelOrder& order,
                 TexelAt texel_at) {
    u32* dst = out.data();
    if (order.per_texel()) {
        for (u32 y = 0; y < height; ++y)
            for (u32 x = 0; x < width; ++x) *dst++ = texel_at(order.index(x, y));
        return;
    }
    const u32* col = order.columns();
    for (u32 y = 0; y < height; ++y) {
        const u32 row = order.row(y);
        for (u32 x = 0; x < width; ++x) *dst++ = texel_at(col[x] + row);
    }
}

bool decode_vq(const TextureInfo& info, const u8* vram, u64 vram_size, bool reference,
               std::vector<u32>& out) {
    const u64 codebook = info.address;
    if (codebook + kVqCodebookBytes > vram_size) return false;
    const u32 w = info.width, h = info.height;
    if (w < 2 || h < 2) return true;
    const u32 bw = w / 2, bh = h / 2;

    // The code book as decoded texels; YUV422 and the palette formats give 0 under VQ.
    std::vector<u32> entries(256 * 4, 0);
    for (u32 i = 0; i < 256 * 4; ++i) {
        const u32 word = read16(vram + codebook + 2 * i);
        switch (info.format) {
        case kTexArgb1555: entries[i] = argb1555_texel(word); break;
        case kTexRgb565: entries[i] = rgb565_texel(word); break;
        case kTexArgb4444: entries[i] = argb4444_texel(word); break;
        case kTexBumpMap: entries[i] = pack_rgba(0x80, 0x80, 0xff, 0xff); break;
        default: break;
        }
    }

    const TexelOrder order(bw, bh, bw, bh, true, reference);
    const u64 indices = codebook + kVqCodebookBytes + info.mipmap_offset();
    for (u32 by = 0; by < bh; ++by) {
        for (u32 bx = 0; bx < bw; ++bx) {
            const u64 at = indices + order.index(bx, by);
            if (at >= vram_size) return false;
            const u32* e = &entries[vram[at] * 4];
            u32* top = &out[u64(2 * by) * w + 2 * bx];
            u32* bottom = top + w;
            top[0] = e[0];
            bottom[0] = e[1];
            top[1] = e[2];
            bottom[1] = e[3];
        }
    }
    return true;
}

bool decode(const TextureInfo& info, const u8* vram, u64 vram_size, const u32* palette,
            bool reference, std::vector<u32>& out) {
    const u32 w = info.width, h = info.height;
    out.assign(u64(w) * h, 0);
    if (info.format == kTexReserved || !vram) return false;
    if ((info.format == kTexPal4 || info.format == kTexPal8) && !palette) return false;
    if (w == 0 || h == 0) return true;
    if (info.vq) return decode_vq(info, vram, vram_size, reference, out);

    const bool twiddled = info.twiddled;
    const u64 data = u64(info.address) + info.mipmap_offset();

    if (info.format == kTexYuv422) {
        // Texel pairs form the pattern; an odd width leaves a last pair with one texel.
        const u32 pairs = (w + 1) / 2;
        const TexelOrder order(pairs, h, w / 2, h, twiddled, reference);
        const u64 need = std::max<u64>(info.top_level_bytes(), 4 * (order.max_index() + 1));
        if (data + need > vram_size) return false;
        const u8* base = vram + data;
        for (u32 y = 0; y < h; ++y) {
            u32* row = &out[u64(y) * w];
            for (u32 k = 0; k < pairs; ++k) {
                u32 first, second;
                yuv_pair(base + 4 * u64(order.index(k, y)), first, second);
                row[2 * k] = first;
                if (2 * k + 1 < w) row[2 * k + 1] = second;
            }
        }
        return true;
    }

    const TexelOrder order(w, h, w, h, twiddled, reference);
    const u64 last = order.max_index();
    u64 need = info.top_level_bytes();
    if (is_16bit(info.format))
        need = std::max(need, 2 * (last + 1));
    else if (info.format == kTexPal8)
        need = std::max(need, last + 1);
    else
        need = std::max(need, last / 2 + 1);
    if (data + need > vram_size) return false;

    const u8* base = vram + data;
    switch (info.format) {
    case kTexArgb1555:
        decode_each(out, w, h, order, [&](u32 i) { return argb1555_texel(read16(base + 2 * u64(i))); });
        break;
    case kTexRgb565:
        decode_each(out, w, h, order, [&](u32 i) { return rgb565_texel(read16(base + 2 * u64(i))); });
        break;
    case kTexArgb4444:
        decode_each(out, w, h, order, [&](u32 i) { return argb4444_texel(read16(base + 2 * u64(i))); });
        break;
    case kTexBumpMap:
        std::fill(out.begin(), out.end(), pack_rgba(0x80, 0x80, 0xff, 0xff));
        break;
    case kTexPal4: {
        const u32* pal = palette + info.palette_base;
        decode_each(out, w, h, order, [&](u32 i) {
            const u32 byte = base[i / 2];
            return pal[(i & 1) ? byte >> 4 : byte & 15];
        });
        break;
    }
    case kTexPal8: {
        const u32* pal = palette + info.palette_base;
        decode_each(out, w, h, order, [&](u32 i) { return pal[base[i]]; });
        break;
    }
    }
    return true;
}

}  // namespace

u32 argb1555_texel(u32 w) {
    return pack_rgba(expand5((w >> 10) & 31), expand5((w >> 5) & 31), expand5(w & 31),
                     (w & 0x8000) ? 255 : 0);
}

u32 rgb565_texel(u32 w) {
    return pack_rgba(expand5((w >> 11) & 31), expand6((w >> 5) & 63), expand5(w & 31), 255);
}

u32 argb4444_texel(u32 w) {
    return pack_rgba(((w >> 8) & 15) * 17, ((w >> 4) & 15) * 17, (w & 15) * 17,
                     ((w >> 12) & 15) * 17);
}

u32 TextureInfo::size_bytes() const {
    u32 n = width * height;
    if (mipmapped) n += n / 3 + 1;
    if (vq) return n / 4 + kVqCodebookBytes;
    if (is_16bit(format)) return n * 2;
    if (format == kTexPal8) return n;
    if (format == kTexPal4) return n / 2;
    return 0;
}

u32 TextureInfo::mipmap_offset() const {
    if (!mipmapped) return 0;
    // The levels below the top are stored smallest first after a small lead-in.
    u32 offset = vq || format == kTexPal8 ? 1 : 2;
    for (u64 d = 1; d < width; d <<= 1) {
        const u32 texels = u32(d * d);
        if (vq)
            offset += texels / 4;
        else if (format == kTexPal8)
            offset += texels;
        else if (format == kTexPal4)
            offset += texels / 2;
        else
            offset += 2 * texels;
    }
    return offset;
}

u32 TextureInfo::top_level_bytes() const {
    if (vq) return (width / 2) * (height / 2);
    const u32 n = width * height;
    if (is_16bit(format)) return n * 2;
    if (format == kTexPal8) return n;
    if (format == kTexPal4) return n / 2;
    return 0;
}

void TextureInfo::decoded_range(u32 index, u32& lo, u32& hi) const {
    if (vq && index == 0) {
        lo = address;
        hi = address + kVqCodebookBytes;
        return;
    }
    lo = address + (vq ? kVqCodebookBytes : 0) + mipmap_offset();
    hi = lo + top_level_bytes();
}

std::string TextureInfo::describe() const {
    char text[160];
    std::snprintf(text, sizeof text, "%ux%u %s%s%s%s at 0x%06x", width, height, kFormats[format & 7],
                  twiddled ? " twiddled" : " linear", vq ? " vq" : "",
                  mipmapped ? " mipmapped" : "", address);
    return text;
}

bool describe_texture(u32 tcw, u32 tsp, u32 stride, TextureInfo& out) {
    out = TextureInfo{};
    out.address = (tcw & 0x1fffff) * 8;
    out.width = 8u << ((tsp >> 3) & 7);
    out.height = 8u << (tsp & 7);
    out.format = (tcw >> 27) & 7;
    out.vq = (tcw >> 30) & 1;
    out.mipmapped = (tcw >> 31) & 1;
    out.stride_select = (tcw >> 25) & 1;
    if (out.format == kTexPal4) out.palette_base = ((tcw >> 21) & 0x3f) * 16;
    if (out.format == kTexPal8) out.palette_base = ((tcw >> 25) & 3) * 256;
    const bool scan_order = (tcw >> 26) & 1;
    out.twiddled = out.vq || out.format == kTexPal4 || out.format == kTexPal8 ||
                   (!scan_order && !out.stride_select);
    if (out.stride_select && stride != 0) out.width = stride;
    if (out.format == kTexReserved) return false;
    if (out.width < 1 || out.width > 1024) return false;
    if (out.mipmapped && out.width != out.height) return false;
    return true;
}

void unpack_palette(const u32* words, PaletteFormat format, u32* out) {
    for (u32 i = 0; i < kPaletteEntries; ++i) {
        const u32 w = words[i];
        switch (format) {
        case PaletteFormat::argb1555: out[i] = argb1555_texel(w & 0xffff); break;
        case PaletteFormat::rgb565: out[i] = rgb565_texel(w & 0xffff); break;
        case PaletteFormat::argb4444: out[i] = argb4444_texel(w & 0xffff); break;
        case PaletteFormat::argb8888:
            out[i] = (w & 0xff00ff00u) | (w >> 16 & 0xff) | (w & 0xff) << 16;
            break;
        }
    }
}

u32 twiddle_index(u32 x, u32 y, u32 width, u32 height) {
    u32 index = 0, bit = 0;
    while ((width >= 2 || height >= 2) && bit < 32) {
        if (height >= 2) {
            index |= (y & 1) << bit++;
            y >>= 1;
            height /= 2;
        }
        if (width >= 2) {
            index |= (x & 1) << bit++;
            x >>= 1;
            width /= 2;
        }
    }
    return index;
}

bool decode_texture(const TextureInfo& info, const u8* vram, u64 vram_size, const u32* palette,
                    std::vector<u32>& out) {
    static const bool reference = std::getenv("TAVUN_TEXTURE_REFERENCE") != nullptr;
    return decode(info, vram, vram_size, palette, reference, out);
}

bool decode_texture_reference(const TextureInfo& info, const u8* vram, u64 vram_size,
                              const u32* palette, std::vector<u32>& out) {
    return decode(info, vram, vram_size, palette, true, out);
}

}  // namespace orvex::render
