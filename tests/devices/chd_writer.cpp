#include "tests/devices/chd_writer.h"

#include <FLAC/stream_encoder.h>
#include <lzma.h>
#include <zlib.h>
#include <zstd.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "devices/chd_codecs.h"
#include "devices/chd_ecc.h"
#include "devices/chd_format.h"

namespace orvex::gdrom::test {

using namespace chd;

namespace {

void put_be(std::vector<u8>& out, u64 value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(u8(value >> (8 * i)));
}

void set_be(u8* at, u64 value, int bytes) {
    for (int i = 0; i < bytes; ++i) at[i] = u8(value >> (8 * (bytes - 1 - i)));
}

class BitWriter {
public:
    void put(u32 value, u32 bits) {
        for (u32 i = bits; i-- > 0;) {
            if (count_ % 8 == 0) bytes.push_back(0);
            if ((value >> i) & 1) bytes.back() |= u8(0x80 >> (count_ % 8));
            ++count_;
        }
    }
    std::vector<u8> bytes;

private:
    u64 count_ = 0;
};

u32 bits_for(u64 value) {
    u32 bits = 0;
    while (bits < 32 && (value >> bits) != 0) ++bits;
    return bits;
}

std::vector<u8> lzma_raw(const u8* data, size_t size) {
    lzma_options_lzma options;
    lzma_lzma_preset(&options, 9);
    options.dict_size = lzma_dict_size(u32(size));
    options.lc = 3;
    options.lp = 0;
    options.pb = 2;
    lzma_filter filters[2] = {{LZMA_FILTER_LZMA1, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    lzma_stream s = LZMA_STREAM_INIT;
    if (lzma_raw_encoder(&s, filters) != LZMA_OK) throw std::runtime_error("lzma encoder");
    std::vector<u8> out(size + size / 2 + 1024);
    s.next_in = data;
    s.avail_in = size;
    s.next_out = out.data();
    s.avail_out = out.size();
    if (lzma_code(&s, LZMA_FINISH) != LZMA_STREAM_END) throw std::runtime_error("lzma encode");
    out.resize(out.size() - s.avail_out);
    lzma_end(&s);
    return out;
}

std::vector<u8> zstd_compress(const u8* data, size_t size) {
    std::vector<u8> out(ZSTD_compressBound(size));
    const size_t n = ZSTD_compress(out.data(), out.size(), data, size, 19);
    if (ZSTD_isError(n)) throw std::runtime_error("zstd encode");
    out.resize(n);
    return out;
}

// FLAC frames of big-endian 16-bit stereo samples, with the stream header cut off.
std::vector<u8> flac_frames(const u8* data, size_t size) {
    FLAC__StreamEncoder* e = FLAC__stream_encoder_new();
    FLAC__stream_encoder_set_channels(e, 2);
    FLAC__stream_encoder_set_bits_per_sample(e, 16);
    FLAC__stream_encoder_set_sample_rate(e, 44100);
    FLAC__stream_encoder_set_blocksize(e, cd_flac_block_size(u32(size)));
    FLAC__stream_encoder_set_compression_level(e, 8);
    std::vector<u8> stream;
    auto write = [](const FLAC__StreamEncoder*, const FLAC__byte buffer[], size_t bytes, u32, u32,
                    void* out) {
        auto& v = *static_cast<std::vector<u8>*>(out);
        v.insert(v.end(), buffer, buffer + bytes);
        return FLAC__STREAM_ENCODER_WRITE_STATUS_OK;
    };
    if (FLAC__stream_encoder_init_stream(e, write, nullptr, nullptr, nullptr, &stream) !=
        FLAC__STREAM_ENCODER_INIT_STATUS_OK)
        throw std::runtime_error("flac encoder");
    std::vector<FLAC__int32> samples(size / 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = s16(u16(data[2 * i] << 8 | data[2 * i + 1]));
    }
    if (!FLAC__stream_encoder_process_interleaved(e, samples.data(), u32(samples.size() / 2)) ||
        !FLAC__stream_encoder_finish(e))
        throw std::runtime_error("flac encode");
    FLAC__stream_encoder_delete(e);
    size_t at = 4;  // "fLaC", then metadata blocks up to the one flagged last
    for (;;) {
        const bool last = stream.at(at) & 0x80;
        at += 4 + be24(&stream.at(at + 1));
        if (last) break;
    }
    return std::vector<u8>(stream.begin() + long(at), stream.end());
}

std::vector<u8> compress_with(u32 codec, const u8* data, size_t size) {
    if (codec == kCodecZlib) return deflate_raw(data, size);
    if (codec == kCodecLzma) return lzma_raw(data, size);
    if (codec == kCodecZstd) return zstd_compress(data, size);
    throw std::runtime_error("writer: no such base codec");
}

}  // namespace

std::vector<u8> deflate_raw(const u8* data, size_t size) {
    z_stream z{};
    if (deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflate");
    std::vector<u8> out(deflateBound(&z, uLong(size)));
    z.next_in = const_cast<u8*>(data);
    z.avail_in = uInt(size);
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    if (deflate(&z, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("deflate");
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

std::vector<u8> compress_hunk(u32 codec, const u8* hunk, u32 hunk_bytes) {
    if (codec == kCodecZlib || codec == kCodecLzma || codec == kCodecZstd)
        return compress_with(codec, hunk, hunk_bytes);
    const u32 frames = hunk_bytes / kCdFrameBytes;
    std::vector<u8> sectors, subcode;
    std::vector<u8> flags((frames + 7) / 8);
    for (u32 f = 0; f < frames; ++f) {
        std::vector<u8> sector(hunk + f * kCdFrameBytes, hunk + f * kCdFrameBytes + kCdSectorBytes);
        // Sync and ECC that can be rebuilt are dropped.
        std::vector<u8> check = sector;
        cd_ecc_generate(check.data());
        if (codec != kCodecCdFlac && std::memcmp(sector.data(), kCdSync, 12) == 0 &&
            check == sector) {
            flags[f / 8] |= u8(1 << (f % 8));
            std::memset(sector.data(), 0, 12);
            std::memset(sector.data() + 0x81C, 0, 0x930 - 0x81C);
        }
        sectors.insert(sectors.end(), sector.begin(), sector.end());
        subcode.insert(subcode.end(), hunk + f * kCdFrameBytes + kCdSectorBytes,
                       hunk + (f + 1) * kCdFrameBytes);
    }
    if (codec == kCodecCdFlac) {
        std::vector<u8> out = flac_frames(sectors.data(), sectors.size());
        const std::vector<u8> sub = deflate_raw(subcode.data(), subcode.size());
        out.insert(out.end(), sub.begin(), sub.end());
        return out;
    }
    const u32 base_codec = codec == kCodecCdZlib   ? kCodecZlib
                           : codec == kCodecCdLzma ? kCodecLzma
                                                   : kCodecZstd;
    const u32 sub_codec = codec == kCodecCdZstd ? kCodecZstd : kCodecZlib;
    const std::vector<u8> base = compress_with(base_codec, sectors.data(), sectors.size());
    const std::vector<u8> sub = compress_with(sub_codec, subcode.data(), subcode.size());
    std::vector<u8> out = flags;
    put_be(out, base.size(), hunk_bytes < 65536 ? 2 : 3);
    out.insert(out.end(), base.begin(), base.end());
    out.insert(out.end(), sub.begin(), sub.end());
    return out;
}

std::vector<u8> mode1_sector(u32 lba, u32 seed) {
    std::vector<u8> s(kCdSectorBytes, 0);
    std::memcpy(s.data(), kCdSync, 12);
    const u32 fad = lba + 150;
    const u32 m = fad / (75 * 60), sec = fad / 75 % 60, fr = fad % 75;
    auto bcd = [](u32 v) { return u8((v / 10) << 4 | (v % 10)); };
    s[12] = bcd(m);
    s[13] = bcd(sec);
    s[14] = bcd(fr);
    s[15] = 1;
    u32 x = seed * 2654435761u + lba;
    for (u32 i = 16; i < 16 + 2048; ++i) {
        x = x * 1103515245u + 12345u;
        s[i] = u8(x >> 16);
    }
    cd_ecc_generate(s.data());
    return s;
}

ChdImage write_chd(const ChdSpec& image_spec) {
    const u32 hunk_bytes = image_spec.hunk_frames * kCdFrameBytes;
    const u64 logical = image_spec.frames.size();
    const u32 hunks = u32((logical + hunk_bytes - 1) / hunk_bytes);
    std::vector<u8> padded = image_spec.frames;
    padded.resize(size_t(hunks) * hunk_bytes, 0);
    auto hunk = [&](u32 i) { return padded.data() + size_t(i) * hunk_bytes; };

    ChdImage image;
    std::vector<u8>& out = image.bytes;
    out.resize(kHeaderBytes, 0);
    std::memcpy(out.data(), "MComprHD", 8);
    set_be(&out[8], kHeaderBytes, 4);
    set_be(&out[12], kVersion, 4);
    for (size_t k = 0; k < image_spec.codecs.size() && k < 4; ++k)
        set_be(&out[16 + 4 * k], image_spec.codecs[k], 4);
    set_be(&out[32], logical, 8);
    set_be(&out[56], hunk_bytes, 4);
    set_be(&out[60], kCdFrameBytes, 4);

    // Metadata chain right after the header.
    set_be(&out[48], image_spec.metadata.empty() ? 0 : out.size(), 8);
    for (size_t i = 0; i < image_spec.metadata.size(); ++i) {
        const auto& [tag, text] = image_spec.metadata[i];
        const u64 next = out.size() + 16 + text.size() + 1;
        put_be(out, tag, 4);
        out.push_back(1);
        put_be(out, text.size() + 1, 3);
        put_be(out, i + 1 < image_spec.metadata.size() ? next : 0, 8);
        out.insert(out.end(), text.begin(), text.end());
        out.push_back(0);
    }

    image.hunk_offsets.assign(hunks, 0);
    image.hunk_types.assign(hunks, kUncompressed);
    auto first_copy = [&](u32 i) -> s64 {
        if (!image_spec.dedupe) return -1;
        for (u32 j = 0; j < i; ++j) {
            if (std::memcmp(hunk(j), hunk(i), hunk_bytes) == 0) return j;
        }
        return -1;
    };

    if (image_spec.codecs.empty()) {
        const u64 map_offset = out.size();
        set_be(&out[40], map_offset, 8);
        out.resize(out.size() + size_t(hunks) * 4, 0);
        out.resize((out.size() + hunk_bytes - 1) / hunk_bytes * hunk_bytes, 0);
        static const std::vector<u8> zeros(hunk_bytes, 0);
        for (u32 i = 0; i < hunks; ++i) {
            if (image_spec.dedupe && std::memcmp(hunk(i), zeros.data(), hunk_bytes) == 0) continue;
            image.hunk_offsets[i] = out.size();
            set_be(&out[map_offset + 4 * i], out.size() / hunk_bytes, 4);
            out.insert(out.end(), hunk(i), hunk(i) + hunk_bytes);
        }
        return image;
    }

    // Compressed: hunk data first, then the map.
    struct Entry {
        u8 type;
        u32 length;
        u64 offset;
        u16 crc;
    };
    std::vector<Entry> entries(hunks);
    const u64 first_offset = out.size();
    u32 max_length = 0;
    for (u32 i = 0; i < hunks; ++i) {
        Entry& e = entries[i];
        const s64 copy = first_copy(i);
        if (copy >= 0) {
            e = {kSelf, 0, u64(copy), 0};
            image.hunk_types[i] = kSelf;
            continue;
        }
        std::vector<u8> best;
        u8 type = kUncompressed;
        for (size_t k = 0; k < image_spec.codecs.size(); ++k) {
            std::vector<u8> packed = compress_hunk(image_spec.codecs[k], hunk(i), hunk_bytes);
            if (packed.size() < hunk_bytes && (best.empty() || packed.size() < best.size())) {
                best = std::move(packed);
                type = u8(k);
            }
        }
        if (type == kUncompressed) best.assign(hunk(i), hunk(i) + hunk_bytes);
        e = {type, u32(best.size()), out.size(), crc16(hunk(i), hunk_bytes)};
        if (type != kUncompressed) max_length = std::max(max_length, e.length);
        image.hunk_offsets[i] = out.size();
        image.hunk_types[i] = type;
        out.insert(out.end(), best.begin(), best.end());
    }

    const u32 length_bits = std::max<u32>(1, bits_for(max_length));
    const u32 self_bits = std::max<u32>(1, bits_for(hunks));
    BitWriter bits;
    for (int code = 0; code < 16; ++code) bits.put(4, 4);  // every code 4 bits long: code = value
    u8 last = 0;
    for (u32 i = 0; i < hunks;) {
        u32 run = 1;
        while (i + run < hunks && entries[i + run].type == entries[i].type) ++run;
        if (entries[i].type == last && run >= 3) {
            const u32 take = std::min<u32>(run, 18);
            bits.put(kRleSmall, 4);
            bits.put(take - 3, 4);
            i += take;
            continue;
        }
        bits.put(entries[i].type, 4);
        last = entries[i].type;
        ++i;
    }
    std::vector<u8> raw;
    for (const Entry& e : entries) {
        if (e.type == kSelf) {
            bits.put(u32(e.offset), self_bits);
        } else {
            if (e.type != kUncompressed) bits.put(e.length, length_bits);
            bits.put(e.crc, 16);
        }
        raw.push_back(e.type);
        put_be(raw, e.length, 3);
        put_be(raw, e.offset, 6);
        put_be(raw, e.crc, 2);
    }
    set_be(&out[40], out.size(), 8);
    put_be(out, bits.bytes.size(), 4);
    put_be(out, first_offset, 6);
    put_be(out, crc16(raw.data(), raw.size()), 2);
    out.push_back(u8(length_bits));
    out.push_back(u8(self_bits));
    out.push_back(0);
    out.push_back(0);
    out.insert(out.end(), bits.bytes.begin(), bits.bytes.end());
    return image;
}

void write_file(const std::string& path, const std::vector<u8>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + path);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

}  // namespace orvex::gdrom::test
