#include "devices/chd_map.h"

#include <iterator>

namespace orvex::gdrom::chd {

u16 crc16(const u8* data, size_t size) {
    static const auto table = [] {
        struct T {
            u16 v[256];
        } t{};
        for (u32 i = 0; i < 256; ++i) {
            u16 c = u16(i << 8);
            for (int b = 0; b < 8; ++b) c = u16(c & 0x8000 ? (c << 1) ^ 0x1021 : c << 1);
            t.v[i] = c;
        }
        return t;
    }();
    u16 crc = 0xFFFF;
    for (size_t i = 0; i < size; ++i) crc = u16(crc << 8) ^ table.v[(crc >> 8) ^ data[i]];
    return crc;
}

u32 BitReader::peek(u32 count) const {
    u32 value = 0;
    for (u32 i = 0; i < count; ++i) {
        const u64 at = pos_ + i;
        const u32 bit = at < bits_ ? (data_[at >> 3] >> (7 - (at & 7))) & 1 : 0;
        value = value << 1 | bit;
    }
    return value;
}

u32 BitReader::read(u32 count) {
    const u32 value = peek(count);
    pos_ += count;
    return value;
}

namespace {

constexpr u32 kMapCodes = 16;
constexpr u32 kMapMaxBits = 8;

// The canonical Huffman code of the map's hunk types; its code lengths are stored run-length
// coded at the start of the map bits.
class MapHuffman {
public:
    bool import(BitReader& in) {
        u32 lengths[kMapCodes] = {};
        u32 node = 0;
        while (node < kMapCodes) {
            u32 bits = in.read(4);
            if (bits != 1) {
                lengths[node++] = bits;
                continue;
            }
            bits = in.read(4);
            if (bits == 1) {
                lengths[node++] = bits;
                continue;
            }
            const u32 repeat = in.read(4) + 3;
            if (node + repeat > kMapCodes) return false;
            for (u32 k = 0; k < repeat; ++k) lengths[node++] = bits;
        }
        if (in.overrun()) return false;
        return build(lengths);
    }

    u32 decode(BitReader& in) const {
        const u16 entry = lookup_[in.peek(kMapMaxBits)];
        in.skip(entry & 0x1F);
        return entry >> 5;
    }

private:
    bool build(const u32 (&lengths)[kMapCodes]) {
        u32 start[33] = {};
        for (u32 len : lengths) {
            if (len > kMapMaxBits) return false;
            ++start[len];
        }
        // Longer codes take the lower numbers; each length's first code follows from the next.
        u32 current = 0;
        for (u32 len = 32; len > 0; --len) {
            const u32 next = (current + start[len]) >> 1;
            if (len != 1 && next * 2 != current + start[len]) return false;
            start[len] = current;
            current = next;
        }
        for (u32 code = 0; code < kMapCodes; ++code) {
            const u32 len = lengths[code];
            if (len == 0) continue;
            const u32 bits = start[len]++;
            const u32 shift = kMapMaxBits - len;
            const u32 first = bits << shift, last = ((bits + 1) << shift) - 1;
            if (last >= std::size(lookup_)) return false;
            for (u32 i = first; i <= last; ++i) lookup_[i] = u16(code << 5 | len);
        }
        return true;
    }

    u16 lookup_[1u << kMapMaxBits] = {};
};

}  // namespace

bool decode_map(const MapHeader& header, const u8* bits, u32 hunk_count, u32 hunk_bytes,
                u32 unit_bytes, std::vector<MapEntry>& out, std::string& error) {
    out.clear();
    BitReader in(bits, header.map_bytes);
    MapHuffman huffman;
    if (!huffman.import(in)) {
        error = "CHD map: bad code table";
        return false;
    }
    if (header.length_bits > 32 || header.self_bits > 32 || header.parent_bits > 32) {
        error = "CHD map: bad field widths";
        return false;
    }

    // First the hunk types, with runs of the previous type.
    u8 last = kCodec0;
    u32 repeat = 0;
    for (u32 hunk = 0; hunk < hunk_count; ++hunk) {
        MapEntry e;
        if (repeat > 0) {
            e.type = last;
            --repeat;
        } else {
            const u32 value = huffman.decode(in);
            if (value == kRleSmall) {
                e.type = last;
                repeat = 2 + huffman.decode(in);
            } else if (value == kRleLarge) {
                e.type = last;
                repeat = 2 + 16 + (huffman.decode(in) << 4);
                repeat += huffman.decode(in);
            } else {
                e.type = last = u8(value);
            }
        }
        if (in.overrun()) {
            error = "CHD map: truncated";
            return false;
        }
        out.push_back(e);
    }

    // Then each hunk's length, offset and CRC.
    u64 offset = header.first_offset;
    u64 last_self = 0, last_parent = 0;
    const u64 units_per_hunk = unit_bytes ? hunk_bytes / unit_bytes : 0;
    std::vector<u8> raw(size_t(hunk_count) * 12);
    for (u32 hunk = 0; hunk < hunk_count; ++hunk) {
        MapEntry& e = out[hunk];
        e.offset = offset;
        switch (e.type) {
        case kCodec0:
        case kCodec0 + 1:
        case kCodec0 + 2:
        case kCodec3:
            e.length = in.read(header.length_bits);
            offset += e.length;
            e.crc = u16(in.read(16));
            break;
        case kUncompressed:
            e.length = hunk_bytes;
            offset += e.length;
            e.crc = u16(in.read(16));
            break;
        case kSelf:
            e.offset = last_self = in.read(header.self_bits);
            break;
        case kParent:
            e.offset = last_parent = in.read(header.parent_bits);
            break;
        case kSelf1:
            ++last_self;
            [[fallthrough]];
        case kSelf0:
            e.type = kSelf;
            e.offset = last_self;
            break;
        case kParentSelf:
            e.type = kParent;
            e.offset = last_parent = unit_bytes ? u64(hunk) * hunk_bytes / unit_bytes : 0;
            break;
        case kParent1:
            last_parent += units_per_hunk;
            [[fallthrough]];
        case kParent0:
            e.type = kParent;
            e.offset = last_parent;
            break;
        default:
            error = "CHD map: bad hunk type " + std::to_string(e.type);
            return false;
        }
        u8* r = &raw[size_t(hunk) * 12];
        r[0] = e.type;
        for (int k = 0; k < 3; ++k) r[1 + k] = u8(e.length >> (16 - 8 * k));
        for (int k = 0; k < 6; ++k) r[4 + k] = u8(e.offset >> (40 - 8 * k));
        r[10] = u8(e.crc >> 8);
        r[11] = u8(e.crc);
    }
    if (in.overrun()) {
        error = "CHD map: truncated";
        return false;
    }
    if (crc16(raw.data(), raw.size()) != header.map_crc) {
        error = "CHD map: checksum mismatch";
        return false;
    }
    return true;
}

}  // namespace orvex::gdrom::chd
