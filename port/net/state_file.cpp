#include "port/net/state_file.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/replace_file.h"

namespace tavun::net {

std::uint64_t hash_bytes(std::uint64_t seed, const std::uint8_t* data, std::uint64_t length) {
    constexpr std::uint64_t kPrime = 0x100000001b3ull;
    std::uint64_t h = seed;
    std::uint64_t i = 0;
    for (; i + 8 <= length; i += 8) {
        std::uint64_t w = 0;
        for (int b = 0; b < 8; ++b) w |= std::uint64_t(data[i + b]) << (8 * b);
        h = (h ^ w) * kPrime;
        h ^= h >> 29;
    }
    for (; i < length; ++i) h = (h ^ data[i]) * kPrime;
    return h;
}

namespace {

constexpr std::uint64_t kContentSeed = 0xcbf29ce484222325ull;

std::uint64_t content_hash_of(const std::uint8_t* data, std::uint64_t n) {
    std::uint64_t h = hash_bytes(kContentSeed, data, n);
    return h ? h : 1;
}

void put(std::string& out, std::uint64_t v, int width) {
    for (int i = 0; i < width; ++i) out += static_cast<char>(v >> (8 * i));
}

std::uint64_t get(const unsigned char* p, int width) {
    std::uint64_t v = 0;
    for (int i = 0; i < width; ++i) v |= std::uint64_t(p[i]) << (8 * i);
    return v;
}

}  // namespace
}  // namespace tavun::net

using namespace tavun::net;

bool tavun_state_file_write(const std::string& path, std::uint64_t key, std::uint64_t frame,
                            const std::vector<std::uint8_t>& data, std::uint64_t agree_hash,
                            std::uint64_t& content_hash) {
    content_hash = content_hash_of(data.data(), data.size());
    std::filesystem::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    std::string bytes;
    bytes.reserve(48 + data.size());
    bytes.append("TUST", 4);
    put(bytes, kStateFormat, 4);
    put(bytes, key, 8);
    put(bytes, data.size(), 8);
    put(bytes, content_hash, 8);
    put(bytes, frame, 8);
    put(bytes, agree_hash, 8);
    bytes.append(reinterpret_cast<const char*>(data.data()), data.size());
    std::string temp = path + ".tmp";
    std::filesystem::remove(temp, ec);  // an earlier run's leftover
    return orvex::platform::replace_file_contents(path, temp, bytes);
}

bool tavun_state_file_read(const std::string& path, std::uint64_t expected_key,
                           TavunStateInfo& info, std::vector<std::uint8_t>* data,
                           std::string& reason) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        reason = "no existe";
        return false;
    }
    unsigned char header[48];
    if (!in.read(reinterpret_cast<char*>(header), sizeof header) ||
        std::memcmp(header, "TUST", 4) != 0) {
        reason = "archivo no valido";
        return false;
    }
    info.format = static_cast<std::uint32_t>(get(header + 4, 4));
    info.key = get(header + 8, 8);
    info.length = get(header + 16, 8);
    std::uint64_t stored_content = get(header + 24, 8);
    info.frame = get(header + 32, 8);
    info.agree_hash = get(header + 40, 8);
    info.content_hash = stored_content;
    if (info.format != kStateFormat) {
        reason = "formato " + std::to_string(info.format) + " (se usa el 9)";
        return false;
    }
    if (info.key != expected_key) {
        reason = "de otra version o de otras partidas guardadas";
        return false;
    }
    if (info.length < 1 || info.length > kStateMaxLength) {
        reason = "tamano no valido";
        return false;
    }
    std::vector<std::uint8_t> local;
    std::vector<std::uint8_t>& bytes = data ? *data : local;
    bytes.resize(info.length);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(info.length))) {
        reason = "archivo incompleto";
        return false;
    }
    info.content_hash = content_hash_of(bytes.data(), bytes.size());
    if (info.content_hash != stored_content) {
        reason = "contenido danado (la huella no coincide)";
        return false;
    }
    if (info.agree_hash == 0) {
        reason = "sin huella comparable";
        return false;
    }
    return true;
}
