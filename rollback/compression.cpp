#include "rollback/compression.h"

namespace Roll::Compression {

std::vector<uint8_t> RLEEncode(const uint8_t* bytes, size_t length) {
  std::vector<uint8_t> out;
  size_t i = 0;
  while (i < length) {
    uint8_t value = bytes[i];
    size_t run = 1;
    while (i + run < length && bytes[i + run] == value && run < 255) ++run;
    out.push_back(static_cast<uint8_t>(run));
    out.push_back(value);
    i += run;
  }
  return out;
}

std::vector<uint8_t> RLEDecode(const uint8_t* bytes, size_t length, size_t max_out) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < length && out.size() < max_out; i += 2) {
    size_t count = bytes[i];
    if (count > max_out - out.size()) count = max_out - out.size();
    out.insert(out.end(), count, bytes[i + 1]);
  }
  return out;
}

std::vector<uint8_t> DeltaEncode(const uint8_t* bytes, size_t length, size_t stride) {
  std::vector<uint8_t> out(bytes, bytes + length);
  if (stride == 0) return out;
  for (size_t i = stride; i < length; ++i) out[i] = bytes[i] ^ bytes[i - stride];
  return out;
}

std::vector<uint8_t> DeltaDecode(const uint8_t* bytes, size_t length, size_t stride) {
  std::vector<uint8_t> out(bytes, bytes + length);
  if (stride == 0) return out;
  for (size_t i = stride; i < length; ++i) out[i] = bytes[i] ^ out[i - stride];
  return out;
}

}  // namespace Roll::Compression
