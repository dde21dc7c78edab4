// Replay file writer and reader, the sampled RAM hash and the raw deflate helpers.

#include "port/replay/format.h"

#include <zlib.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

struct Out {
    std::vector<std::uint8_t>& bytes;
    void raw(const void* p, std::size_t n) {
        const auto* b = static_cast<const std::uint8_t*>(p);
        bytes.insert(bytes.end(), b, b + n);
    }
    void u8(std::uint8_t v) { bytes.push_back(v); }
    void u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(std::uint8_t(v >> (8 * i)));
    }
    void u64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) bytes.push_back(std::uint8_t(v >> (8 * i)));
    }
    void blob(const std::vector<std::uint8_t>& v) {
        u32(std::uint32_t(v.size()));
        raw(v.data(), v.size());
    }
    void words(const std::vector<std::uint32_t>& v) {
        u32(std::uint32_t(v.size()));
        for (std::uint32_t w : v) u32(w);
    }
};

// Reader cursor: every read checks the bytes left first; a short read drops `ok` for good.
struct In {
    const std::uint8_t* at;
    const std::uint8_t* end;
    bool ok = true;

    std::uint64_t left() const { return std::uint64_t(end - at); }
    bool take(std::uint64_t n) {
        if (!ok || n > left()) return ok = false;
        return true;
    }
    std::uint64_t le(int n) {
        if (!take(std::uint64_t(n))) return 0;
        std::uint64_t v = 0;
        for (int i = 0; i < n; ++i) v |= std::uint64_t(at[i]) << (8 * i);
        at += n;
        return v;
    }
    std::uint32_t u32() { return std::uint32_t(le(4)); }
    std::uint64_t u64() { return le(8); }
    std::uint8_t u8() { return std::uint8_t(le(1)); }
    void bytes(std::vector<std::uint8_t>& v, std::uint64_t n) {
        if (!take(n)) return;
        v.assign(at, at + n);
        at += n;
    }
    void blob(std::vector<std::uint8_t>& v) {
        const std::uint64_t n = u32();
        bytes(v, n);
    }
    void words(std::vector<std::uint32_t>& v) {
        const std::uint64_t count = u32();
        if (!take(count * 4)) return;  // count < 2^32, so the product fits in 64 bits
        v.resize(count);
        for (auto& w : v) w = u32();
    }
};

bool fail(std::string& error, const char* text) {
    error = text;
    return false;
}

std::uint32_t rd32(const std::uint8_t* p) { return std::uint32_t(p[0]) | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }

}  // namespace

std::size_t tavun_deflate_bound(std::size_t n) { return n + n / 1000 + 4096; }

std::size_t tavun_deflate(const std::uint8_t* src, std::size_t n, std::uint8_t* dst, std::size_t capacity) {
    if (!dst || n > UINT_MAX || capacity > UINT_MAX) return 0;
    z_stream z{};
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return 0;
    z.next_in = const_cast<Bytef*>(src);
    z.avail_in = uInt(n);
    z.next_out = dst;
    z.avail_out = uInt(capacity);
    const int rc = deflate(&z, Z_FINISH);
    const std::size_t written = z.total_out;
    deflateEnd(&z);
    return rc == Z_STREAM_END ? written : 0;
}

std::size_t tavun_inflate(const std::uint8_t* src, std::size_t n, std::uint8_t* dst, std::size_t capacity) {
    if (!dst || n > UINT_MAX || capacity > UINT_MAX) return 0;
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK) return 0;
    z.next_in = const_cast<Bytef*>(src);
    z.avail_in = uInt(n);
    z.next_out = dst;
    z.avail_out = uInt(capacity);
    const int rc = inflate(&z, Z_FINISH);
    const std::size_t written = z.total_out;
    inflateEnd(&z);
    return rc == Z_STREAM_END ? written : 0;
}

std::uint32_t tavun_replay_ram_hash(const std::uint8_t* ram, std::int64_t seed, std::uint32_t first_page) {
    std::uint64_t h = std::uint64_t(seed) ^ 0x9e3779b97f4a7c15ull;
    for (std::uint32_t p = first_page; p <= 4095; p += 16) {
        const std::uint8_t* page = ram + std::size_t(p) * 4096;
        for (int i = 0; i < 512; ++i) {
            std::uint64_t w;
            std::memcpy(&w, page + 8 * i, 8);  // the host is little-endian
            h = (h ^ w) * 0x100000001b3ull;
        }
        h ^= h >> 31;
    }
    const std::uint32_t fold = std::uint32_t(h >> 32) ^ std::uint32_t(h);
    return fold ? fold : 1;
}

std::string meta_of(const TavunReplayFile& file, const std::string& key) {
    for (const auto& [k, v] : file.meta)
        if (k == key) return v;
    return {};
}

bool tavun_replay_serialise(const TavunReplayFile& file, std::vector<std::uint8_t>& bytes, std::string& error) {
    std::string text;
    for (const auto& [k, v] : file.meta) text += k + "=" + v + "\n";

    std::vector<std::uint8_t> packed;
    std::size_t packed_size = 0;
    if (!file.state.empty()) {
        packed.resize(tavun_deflate_bound(file.state.size()));
        packed_size = tavun_deflate(file.state.data(), file.state.size(), packed.data(), packed.size());
        if (!packed_size) return fail(error, "no se pudo comprimir el estado");
    }

    bytes.clear();
    bytes.reserve(64 + text.size() + packed_size + 4 * (file.inputs.size() + file.hashes.size()));
    Out out{bytes};
    out.u32(kTavunReplayMagic);
    out.u32(kTavunReplayVersion);
    out.u32(std::uint32_t(text.size()));
    out.raw(text.data(), text.size());
    out.u8(file.net ? 1 : 0);
    out.u64(file.first_vblank);
    out.u64(file.begin_frame);
    out.blob(file.input_snap);
    out.blob(file.cheat_state);
    out.u32(std::uint32_t(file.state.size()));
    out.u32(std::uint32_t(packed_size));
    out.raw(packed.data(), packed_size);
    out.words(file.inputs);
    out.words(file.hashes);
    return true;
}

bool tavun_replay_write_file(const std::string& path, const TavunReplayFile& file, std::string& error) {
    std::vector<std::uint8_t> image;
    if (!tavun_replay_serialise(file, image, error)) return false;

    std::error_code ec;
    const std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);

    // The image reaches the disk whole, flushed and closed without error, before it takes the
    // final name; the rename replaces an older file in one step.
    const std::string temp = path + ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    bool written = f && std::fwrite(image.data(), 1, image.size(), f) == image.size();
    if (f) written = (std::fflush(f) == 0) && written;
    if (f) written = (std::fclose(f) == 0) && written;
    if (!written) {
        std::remove(temp.c_str());
        error = "no se pudo escribir " + temp;
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        error = "no se pudo renombrar " + temp;
        return false;
    }
    return true;
}

bool tavun_replay_parse(const std::uint8_t* data, std::size_t size, TavunReplayFile& file, bool meta_only,
                        std::string& error) {
    if (size < 4 || rd32(data) != kTavunReplayMagic) return fail(error, "no es una repeticion");
    if (size < 8 || rd32(data + 4) != kTavunReplayVersion) return fail(error, "formato de otra version");
    if (size < 12 || rd32(data + 8) > size - 12) return fail(error, "archivo incompleto");

    const std::uint32_t meta_size = rd32(data + 8);
    std::vector<std::pair<std::string, std::string>> meta;
    const std::string_view text(reinterpret_cast<const char*>(data + 12), meta_size);
    for (std::size_t from = 0; from <= text.size();) {
        std::size_t cut = text.find('\n', from);
        if (cut == std::string_view::npos) cut = text.size();
        const std::string_view piece = text.substr(from, cut - from);
        const std::size_t eq = piece.find('=');
        if (eq != std::string_view::npos) meta.emplace_back(piece.substr(0, eq), piece.substr(eq + 1));
        from = cut + 1;
    }
    if (meta_only) {
        file.meta = std::move(meta);
        return true;
    }

    TavunReplayFile got;
    got.meta = std::move(meta);
    In in{data + 12 + meta_size, data + size};
    const std::uint8_t net = in.u8();
    got.net = net == 1;
    if (net > 1) in.ok = false;  // the writer only stores 0 or 1
    got.first_vblank = in.u64();
    got.begin_frame = in.u64();
    in.blob(got.input_snap);
    in.blob(got.cheat_state);
    const std::uint64_t state_size = in.u32();
    const std::uint64_t packed_size = in.u32();
    const std::uint8_t* packed = in.at;
    in.take(packed_size);
    if (in.ok) in.at += packed_size;
    in.words(got.inputs);
    in.words(got.hashes);
    if (!in.ok) return fail(error, "archivo incompleto");

    if (state_size) {
        // Deflate cannot pack more than 1032 bytes into one, so a larger claim is a lie; the cap
        // keeps any claim from reserving more than a start state ever needs.
        if (state_size > kTavunReplayMaxState || state_size > packed_size * 1032 + 4096)
            return fail(error, "estado danado");
        got.state.resize(state_size);
        if (tavun_inflate(packed, packed_size, got.state.data(), got.state.size()) != state_size)
            return fail(error, "estado danado");
    } else if (packed_size) {
        return fail(error, "estado danado");
    }
    file = std::move(got);
    return true;
}

bool tavun_replay_read_file(const std::string& path, TavunReplayFile& file, bool meta_only, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return fail(error, "no se pudo abrir");
    std::vector<std::uint8_t> bytes;
    bool too_big = false;
    if (meta_only) {
        bytes.resize(kTavunReplayMetaWindow);
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    } else {
        // The size is checked before the whole file is loaded.
        long size = -1;
        if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
        std::rewind(f);
        if (size < 0) {
            std::fclose(f);
            return fail(error, "no se pudo abrir");
        }
        if (std::uint64_t(size) > kTavunReplayMaxFile) too_big = true;
        else {
            bytes.resize(std::size_t(size));
            bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
        }
    }
    std::fclose(f);
    if (too_big) {
        // Still tell a foreign file from a damaged replay by its first bytes.
        std::uint8_t head[8] = {};
        if (std::FILE* g = std::fopen(path.c_str(), "rb")) {
            const std::size_t n = std::fread(head, 1, 8, g);
            std::fclose(g);
            TavunReplayFile ignored;
            std::string why;
            if (!tavun_replay_parse(head, n, ignored, true, why) && why != "archivo incompleto")
                return fail(error, why.c_str());
        }
        return fail(error, "archivo incompleto");
    }
    return tavun_replay_parse(bytes.data(), bytes.size(), file, meta_only, error);
}
