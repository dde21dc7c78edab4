// Byte codecs shared by input messages and replay blobs: run-length pairs (count, value)
// and XOR delta coding with a stride of one frame's worth of bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Roll::Compression {

std::vector<uint8_t> RLEEncode(const uint8_t* bytes, size_t length);

// Decodes (count, value) pairs; a trailing single byte is ignored. Output stops once it
// holds max_out bytes, so a hostile stream cannot inflate beyond what the caller expects.
std::vector<uint8_t> RLEDecode(const uint8_t* bytes, size_t length, size_t max_out = SIZE_MAX);

// out[i] = in[i] ^ in[i - stride] past the first stride bytes.
std::vector<uint8_t> DeltaEncode(const uint8_t* bytes, size_t length, size_t stride);

// out[i] = in[i] ^ out[i - stride] past the first stride bytes.
std::vector<uint8_t> DeltaDecode(const uint8_t* bytes, size_t length, size_t stride);

}  // namespace Roll::Compression
