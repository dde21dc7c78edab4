#pragma once

// The standard CRC-32 (reflected 0xedb88320, preset and final inversion), computed here
// independently of the translated routine, for checking the backup area's images.

#include <vector>

#include "runtime/memory.h"

namespace orvex::gen::test {

inline u32 reference_crc32(const std::vector<u8>& bytes) {
    u32 crc = 0xffffffff;
    for (u8 b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

}  // namespace orvex::gen::test
