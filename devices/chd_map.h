#pragma once

#include <string>
#include <vector>

#include "devices/chd_format.h"

namespace orvex::gdrom::chd {

// Where and how one hunk is stored.
struct MapEntry {
    u8 type = kUncompressed;  // a MapType: kCodec0..kCodec3, kUncompressed, kSelf or kParent
    u32 length = 0;           // compressed bytes
    u64 offset = 0;           // file offset; for kSelf the hunk copied, for kParent a unit number
    u16 crc = 0;              // CRC-16 of the uncompressed hunk
};

struct MapHeader {
    u32 map_bytes = 0;   // compressed map bytes after the 16-byte map header
    u64 first_offset = 0;
    u16 map_crc = 0;
    u8 length_bits = 0;
    u8 self_bits = 0;
    u8 parent_bits = 0;
};

// Decodes the compressed hunk map (a Huffman-coded list of hunk types with run lengths, then the
// lengths, offsets and CRCs). False with a reason when the bits run out or do not add up.
bool decode_map(const MapHeader& header, const u8* bits, u32 hunk_count, u32 hunk_bytes,
                u32 unit_bytes, std::vector<MapEntry>& out, std::string& error);

// MSB-first bit reader. Peeking past the end gives zero bits; consuming past it marks overrun.
class BitReader {
public:
    BitReader(const u8* data, size_t bytes) : data_(data), bits_(u64(bytes) * 8) {}
    u32 peek(u32 count) const;
    u32 read(u32 count);
    void skip(u32 count) { pos_ += count; }
    bool overrun() const { return pos_ > bits_; }

private:
    const u8* data_;
    u64 bits_;
    u64 pos_ = 0;
};

}  // namespace orvex::gdrom::chd
