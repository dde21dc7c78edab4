#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tavun {

// The SHA-256 digest of a byte buffer as 64 lower-case hexadecimal characters.
std::string tavun_sha256_hex(const std::uint8_t* bytes, std::size_t length);

}  // namespace tavun
