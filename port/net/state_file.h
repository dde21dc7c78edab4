#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The netplay boot-state file "netplay.state": a portable snapshot taken at the end of the boot
// prefix, with the key of the game version and saves it belongs to and its agreement hash.

struct TavunStateInfo {
    std::uint32_t format = 0;
    std::uint64_t key = 0;
    std::uint64_t length = 0;
    std::uint64_t frame = 0;
    std::uint64_t agree_hash = 0;
    std::uint64_t content_hash = 0;  // as computed while reading
};

// Writes the file whole under path + ".tmp" and moves it over path. content_hash receives the
// hash of data. False on any failure (path is then left as it was).
bool tavun_state_file_write(const std::string& path, std::uint64_t key, std::uint64_t frame,
                            const std::vector<std::uint8_t>& data, std::uint64_t agree_hash,
                            std::uint64_t& content_hash);

// Checks the file against the expected key and reads its data when data is not null. False
// with a Spanish reason when it is missing, damaged or made for something else.
bool tavun_state_file_read(const std::string& path, std::uint64_t expected_key,
                           TavunStateInfo& info, std::vector<std::uint8_t>* data,
                           std::string& reason);

namespace tavun::net {

constexpr std::uint32_t kStateFormat = 9;
constexpr std::uint64_t kStateMaxLength = 268435456;  // 256 MiB

// The 64-bit fold: (h ^ word) * prime, h ^= h >> 29 per little-endian word, then
// (h ^ byte) * prime per remaining byte.
std::uint64_t hash_bytes(std::uint64_t seed, const std::uint8_t* data, std::uint64_t length);

}  // namespace tavun::net
