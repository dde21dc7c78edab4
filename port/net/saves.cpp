#include "port/net/saves.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "port/net/state_file.h"

namespace tavun::net {

namespace fs = std::filesystem;

const char* const kSaveFiles[2] = {"aw_bios_flash.bin", "console.bin"};

namespace {

constexpr std::uint64_t kPrime = 0x100000001b3ull;
constexpr std::uint64_t kBootKeySeed = 0x74617675e5747431ull;  // any constant shared by all builds

void word_step(std::uint64_t& h, std::uint64_t x) {
    h ^= x;
    h *= kPrime;
    h ^= h >> 29;
}

void byte_step(std::uint64_t& h, std::uint8_t b) {
    h ^= b;
    h *= kPrime;
}

void fold_text(std::uint64_t& h, const std::string& text) {
    h = hash_bytes(h, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

}  // namespace

bool hash_file(const std::string& path, std::uint64_t& h) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<std::uint8_t> block(1 << 20);
    std::uint64_t state = h;
    while (in) {
        in.read(reinterpret_cast<char*>(block.data()), static_cast<std::streamsize>(block.size()));
        std::streamsize got = in.gcount();
        if (got <= 0) break;
        state = hash_bytes(state, block.data(), static_cast<std::uint64_t>(got));
    }
    h = state;
    return true;
}

std::uint64_t exe_hash() {
    std::uint64_t h = kFoldBasis;
    return hash_file("/proc/self/exe", h) ? h : 0;
}

std::uint64_t data_hash() {
    std::uint64_t h = kFoldBasis;
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it("data", ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".dec" && fs::is_regular_file(it->path(), ec))
            files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    files.emplace_back("config/extracted/tavun_payload.bin");
    for (const fs::path& file : files) {
        fold_text(h, file.filename().string());
        if (!hash_file(file.string(), h)) byte_step(h, '-');
    }
    return h;
}

std::vector<std::uint8_t> pack_saves(const std::vector<std::uint8_t>& in) {
    std::vector<std::uint8_t> out;
    std::size_t size = in.size(), i = 0;
    auto run_at = [&](std::size_t j) {
        return j + 2 < size && in[j] == in[j + 1] && in[j] == in[j + 2];
    };
    while (i < size) {
        if (i + 1 < size) {
            std::size_t run = 1;
            while (i + run < size && run < 130 && in[i + run] == in[i]) ++run;
            if (run >= 3) {
                out.push_back(static_cast<std::uint8_t>(125 + run));
                out.push_back(in[i]);
                i += run;
                continue;
            }
        }
        std::size_t j = i;
        while (j - i < 128 && j < size && !run_at(j)) ++j;
        if (j == i) ++j;  // cannot happen: a run at i was taken above
        out.push_back(static_cast<std::uint8_t>(j - i - 1));
        out.insert(out.end(), in.begin() + static_cast<std::ptrdiff_t>(i),
                   in.begin() + static_cast<std::ptrdiff_t>(j));
        i = j;
    }
    return out;
}

bool unpack(const std::vector<std::uint8_t>& packed, std::vector<std::uint8_t>& out,
            std::uint64_t expected) {
    out.clear();
    out.reserve(expected);
    std::size_t i = 0;
    while (i < packed.size()) {
        std::uint8_t c = packed[i++];
        if (c < 0x80) {
            std::size_t n = c + 1u;
            if (packed.size() - i < n || out.size() + n > expected) return false;
            out.insert(out.end(), packed.begin() + static_cast<std::ptrdiff_t>(i),
                       packed.begin() + static_cast<std::ptrdiff_t>(i + n));
            i += n;
        } else {
            std::size_t n = c - 125u;
            if (i >= packed.size() || out.size() + n > expected) return false;
            out.insert(out.end(), n, packed[i++]);
        }
    }
    return out.size() == expected;
}

bool read_saves(const std::string& folder, SaveBundle& out, std::string& reason) {
    out = SaveBundle{};
    for (int f = 0; f < 2; ++f) {
        fs::path path = fs::path(folder) / kSaveFiles[f];
        std::ifstream in(path, std::ios::binary);
        if (!in) continue;
        in.seekg(0, std::ios::end);
        std::streamoff size = in.tellg();
        if (size < 0 || size > static_cast<std::streamoff>(kMaxSaveFile)) {
            reason = path.string() + " es demasiado grande";
            return false;
        }
        in.seekg(0);
        std::size_t at = out.bytes.size();
        out.bytes.resize(at + static_cast<std::size_t>(size));
        if (size > 0 && !in.read(reinterpret_cast<char*>(out.bytes.data() + at), size)) {
            reason = "no se pudo leer " + path.string();
            return false;
        }
        out.lengths[f] = static_cast<std::uint32_t>(size);
    }
    out.packed = pack_saves(out.bytes);
    out.packets = packet_count(out.packed.size());
    return true;
}

bool write_saves(const std::string& folder, const std::vector<std::uint8_t>& bytes,
                 const std::uint32_t lengths[2]) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::size_t offset = 0;
    for (int f = 0; f < 2; ++f) {
        fs::path path = fs::path(folder) / kSaveFiles[f];
        fs::remove(path, ec);
        if (lengths[f] == 0) continue;
        if (offset + lengths[f] > bytes.size()) return false;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data() + offset), lengths[f]);
        out.close();
        if (!out) return false;
        offset += lengths[f];
    }
    return true;
}

bool plan_is_sane(const std::uint32_t lengths[2], std::uint32_t packed_size, std::uint32_t packets) {
    if (lengths[0] > kMaxSaveFile || lengths[1] > kMaxSaveFile) return false;
    std::uint64_t total = std::uint64_t(lengths[0]) + lengths[1];
    // A record of p bytes yields at most 65 p bytes (a run: 2 -> 130) and a literal of 128
    // bytes costs one control byte.
    std::uint64_t most = total + (total + 127) / 128;
    std::uint64_t least = (total + 64) / 65;
    if (packed_size < least || packed_size > most) return false;
    return packets == packet_count(packed_size);
}

std::uint64_t boot_state_key_of(std::uint64_t exe, std::uint64_t data,
                                const std::vector<std::uint8_t>& bytes, std::uint32_t first_length) {
    std::uint64_t h = kBootKeySeed;
    word_step(h, exe);
    word_step(h, data);
    for (int i = 0; i < 4; ++i) byte_step(h, static_cast<std::uint8_t>(first_length >> (8 * i)));
    std::size_t n = std::min<std::size_t>(first_length, bytes.size());
    h = hash_bytes(h, bytes.data(), n);
    return h ? h : 1;
}

void PacketQueue::reset(std::uint32_t packets) {
    queue_.clear();
    queued_.assign(packets, false);
}

void PacketQueue::push(std::uint32_t index) {
    if (index >= queued_.size() || queued_[index]) return;
    queued_[index] = true;
    queue_.push_back(index);
}

void PacketQueue::push_all() {
    for (std::uint32_t i = 0; i < queued_.size(); ++i) push(i);
}

std::uint32_t PacketQueue::pop() {
    std::uint32_t index = queue_.front();
    queue_.pop_front();
    queued_[index] = false;
    return index;
}

void PacketReceiver::reset(std::uint32_t packed_size, std::uint32_t packets) {
    buffer_.assign(packed_size, 0);
    have_.assign(packets, false);
    packets_ = packets;
    stored_ = 0;
}

bool PacketReceiver::store(std::uint32_t index, const std::uint8_t* bytes, std::uint16_t count) {
    if (index >= packets_ || have_[index]) return false;
    std::uint64_t offset = std::uint64_t(index) * kPacketSize;
    std::uint64_t want = std::min<std::uint64_t>(kPacketSize, buffer_.size() - offset);
    if (count != want) return false;
    std::copy(bytes, bytes + count, buffer_.begin() + static_cast<std::ptrdiff_t>(offset));
    have_[index] = true;
    ++stored_;
    return true;
}

std::vector<std::uint32_t> PacketReceiver::missing(std::size_t limit) const {
    std::vector<std::uint32_t> out;
    for (std::uint32_t i = 0; i < packets_ && out.size() < limit; ++i)
        if (!have_[i]) out.push_back(i);
    return out;
}

}  // namespace tavun::net
