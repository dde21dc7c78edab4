#pragma once

#include <string>
#include <utility>
#include <vector>

#include "runtime/memory.h"

// A small CHD version 5 writer for test fixtures: frames of 2448 bytes in, a file image out.
namespace orvex::gdrom::test {

struct ChdSpec {
    std::vector<u8> frames;  // whole CD frames (2352 bytes of sector data, 96 of subcode)
    u32 hunk_frames = 8;
    // Header codec slots (four-character tags). Empty: an uncompressed CHD.
    std::vector<u32> codecs;
    // Metadata entries in file order: tag and text.
    std::vector<std::pair<u32, std::string>> metadata;
    bool dedupe = true;  // identical hunks become copies of the first
};

struct ChdImage {
    std::vector<u8> bytes;
    std::vector<u64> hunk_offsets;  // where each hunk's stored bytes start (0 for copies)
    std::vector<u8> hunk_types;     // map type chosen for each hunk
};

// Compressed CHDs store each hunk with the smallest of the header's codecs, or uncompressed when
// none is smaller.
ChdImage write_chd(const ChdSpec& image_spec);

// CD codec helpers, exposed for tests that build hunks by hand.
std::vector<u8> deflate_raw(const u8* data, size_t size);
std::vector<u8> compress_hunk(u32 codec, const u8* hunk, u32 hunk_bytes);

// A 2352-byte mode 1 sector for lba with sync, header, a pattern from `seed` and valid ECC.
std::vector<u8> mode1_sector(u32 lba, u32 seed);

void write_file(const std::string& path, const std::vector<u8>& bytes);

}  // namespace orvex::gdrom::test
