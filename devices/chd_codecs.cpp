#include "devices/chd_codecs.h"

#include <FLAC/stream_decoder.h>
#include <lzma.h>
#include <zlib.h>
#include <zstd.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "devices/chd_ecc.h"
#include "devices/chd_format.h"

namespace orvex::gdrom::chd {

u32 lzma_dict_size(u32 bytes) {
    // Level 9's 64 MiB, cut down to the smallest 2 << i or 3 << i that holds the input.
    for (u32 i = 11; i <= 30; ++i) {
        if (bytes <= (2u << i)) return 2u << i;
        if (bytes <= (3u << i)) return 3u << i;
    }
    return 64u << 20;
}

u32 cd_flac_block_size(u32 bytes) {
    u32 block = bytes / 4;
    while (block > kCdSectorBytes) block /= 2;
    return block;
}

namespace {

// Raw deflate.
class ZlibCodec final : public Codec {
public:
    ZlibCodec() { ok_ = inflateInit2(&z_, -MAX_WBITS) == Z_OK; }
    ~ZlibCodec() override {
        if (ok_) inflateEnd(&z_);
    }
    bool decompress(const u8* src, u32 size, u8* dst, u32 dst_size) override {
        if (!ok_ || inflateReset(&z_) != Z_OK) return false;
        z_.next_in = const_cast<u8*>(src);
        z_.avail_in = size;
        z_.next_out = dst;
        z_.avail_out = dst_size;
        const int status = inflate(&z_, Z_FINISH);
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) return false;
        return z_.avail_out == 0;
    }

private:
    z_stream z_{};
    bool ok_ = false;
};

// Raw LZMA with the compressor's fixed properties and no end marker.
class LzmaCodec final : public Codec {
public:
    explicit LzmaCodec(u32 bytes) {
        lzma_lzma_preset(&options_, 9);
        options_.dict_size = lzma_dict_size(bytes);
        options_.lc = 3;
        options_.lp = 0;
        options_.pb = 2;
    }
    bool decompress(const u8* src, u32 size, u8* dst, u32 dst_size) override {
        lzma_filter filters[2] = {{LZMA_FILTER_LZMA1, &options_},
                                  {LZMA_VLI_UNKNOWN, nullptr}};
        lzma_stream s = LZMA_STREAM_INIT;
        if (lzma_raw_decoder(&s, filters) != LZMA_OK) return false;
        s.next_in = src;
        s.avail_in = size;
        s.next_out = dst;
        s.avail_out = dst_size;
        lzma_ret status = LZMA_OK;
        while (s.avail_out > 0 && status == LZMA_OK) {
            const size_t before = s.avail_out;
            status = lzma_code(&s, LZMA_RUN);
            if (status == LZMA_OK && s.avail_out == before && s.avail_in == 0) break;
        }
        const bool full = s.avail_out == 0 && (status == LZMA_OK || status == LZMA_STREAM_END);
        lzma_end(&s);
        return full;
    }

private:
    lzma_options_lzma options_{};
};

class ZstdCodec final : public Codec {
public:
    ZstdCodec() : ctx_(ZSTD_createDStream()) {}
    ~ZstdCodec() override { ZSTD_freeDStream(ctx_); }
    bool decompress(const u8* src, u32 size, u8* dst, u32 dst_size) override {
        if (!ctx_ || ZSTD_isError(ZSTD_DCtx_reset(ctx_, ZSTD_reset_session_only))) return false;
        ZSTD_inBuffer in{src, size, 0};
        ZSTD_outBuffer out{dst, dst_size, 0};
        while (out.pos < out.size) {
            const size_t before_in = in.pos, before_out = out.pos;
            const size_t status = ZSTD_decompressStream(ctx_, &out, &in);
            if (ZSTD_isError(status)) return false;
            if (status == 0 && out.pos < out.size) return false;  // frame ended early
            if (in.pos == before_in && out.pos == before_out) return false;
        }
        return true;
    }

private:
    ZSTD_DStream* ctx_;
};

// FLAC frames of 16-bit stereo at 44.1 kHz without a stream header: one is made up in front of
// them. The samples come out big-endian, as CD audio is stored. Answers the compressed bytes used.
class FlacReader {
public:
    bool decode(const u8* src, u32 size, u8* dst, u32 dst_size, u32 block, u32& used) {
        make_header(block);
        src_ = src;
        size_ = size;
        pos_ = 0;
        out_ = dst;
        out_size_ = dst_size;
        out_pos_ = 0;
        failed_ = false;
        FLAC__StreamDecoder* d = FLAC__stream_decoder_new();
        if (!d) return false;
        bool ok = FLAC__stream_decoder_init_stream(d, on_read, nullptr, on_tell, nullptr, nullptr,
                                                   on_write, nullptr, on_error, this) ==
                  FLAC__STREAM_DECODER_INIT_STATUS_OK;
        ok = ok && FLAC__stream_decoder_process_until_end_of_metadata(d);
        while (ok && !failed_ && out_pos_ < out_size_) {
            if (!FLAC__stream_decoder_process_single(d)) ok = false;
            const auto state = FLAC__stream_decoder_get_state(d);
            if (state == FLAC__STREAM_DECODER_END_OF_STREAM ||
                state == FLAC__STREAM_DECODER_ABORTED)
                break;
        }
        FLAC__uint64 position = 0;
        ok = ok && !failed_ && out_pos_ == out_size_ &&
             FLAC__stream_decoder_get_decode_position(d, &position) &&
             position >= sizeof header_ && position - sizeof header_ <= size;
        used = ok ? u32(position - sizeof header_) : 0;
        FLAC__stream_decoder_delete(d);
        return ok;
    }

private:
    void make_header(u32 block) {
        static const u8 kTemplate[42] = {
            'f', 'L', 'a', 'C', 0x80, 0x00, 0x00, 0x22,  // last metadata block: STREAMINFO
            0, 0, 0, 0,                                  // minimum and maximum block size
            0, 0, 0, 0, 0, 0,                            // frame sizes unknown
            0x0A, 0xC4, 0x42, 0xF0, 0, 0, 0, 0,          // 44100 Hz, 2 channels, 16 bits
        };
        std::memcpy(header_, kTemplate, sizeof header_);
        header_[8] = header_[10] = u8(block >> 8);
        header_[9] = header_[11] = u8(block);
    }

    static FLAC__StreamDecoderReadStatus on_read(const FLAC__StreamDecoder*, FLAC__byte buffer[],
                                                 size_t* bytes, void* self) {
        auto& r = *static_cast<FlacReader*>(self);
        const u64 total = sizeof r.header_ + u64(r.size_);
        size_t n = 0;
        while (n < *bytes && r.pos_ < total) {
            buffer[n++] = r.pos_ < sizeof r.header_ ? r.header_[r.pos_]
                                                    : r.src_[r.pos_ - sizeof r.header_];
            ++r.pos_;
        }
        *bytes = n;
        return n ? FLAC__STREAM_DECODER_READ_STATUS_CONTINUE
                 : FLAC__STREAM_DECODER_READ_STATUS_END_OF_STREAM;
    }

    static FLAC__StreamDecoderTellStatus on_tell(const FLAC__StreamDecoder*, FLAC__uint64* at,
                                                 void* self) {
        *at = static_cast<FlacReader*>(self)->pos_;
        return FLAC__STREAM_DECODER_TELL_STATUS_OK;
    }

    static FLAC__StreamDecoderWriteStatus on_write(const FLAC__StreamDecoder*,
                                                   const FLAC__Frame* frame,
                                                   const FLAC__int32* const channels[],
                                                   void* self) {
        auto& r = *static_cast<FlacReader*>(self);
        const u32 samples = frame->header.blocksize;
        if (frame->header.channels != 2 || frame->header.bits_per_sample != 16 ||
            u64(samples) * 4 > r.out_size_ - r.out_pos_) {
            r.failed_ = true;
            return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
        }
        u8* out = r.out_ + r.out_pos_;
        for (u32 i = 0; i < samples; ++i) {
            for (u32 c = 0; c < 2; ++c) {
                const u32 v = u32(channels[c][i]);
                *out++ = u8(v >> 8);
                *out++ = u8(v);
            }
        }
        r.out_pos_ += samples * 4;
        return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
    }

    static void on_error(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void* self) {
        static_cast<FlacReader*>(self)->failed_ = true;
    }

    u8 header_[42] = {};
    const u8* src_ = nullptr;
    u32 size_ = 0;
    u64 pos_ = 0;
    u8* out_ = nullptr;
    u32 out_size_ = 0;
    u32 out_pos_ = 0;
    bool failed_ = false;
};

// Joins per-frame sector data and subcode back into 2448-byte frames.
void interleave_frames(const u8* sectors, const u8* subcode, u32 frames, u8* dst) {
    for (u32 f = 0; f < frames; ++f) {
        std::memcpy(dst + f * kCdFrameBytes, sectors + f * kCdSectorBytes, kCdSectorBytes);
        std::memcpy(dst + f * kCdFrameBytes + kCdSectorBytes, subcode + f * kCdSubcodeBytes,
                    kCdSubcodeBytes);
    }
}

// The CD codecs over a base codec: a bit per frame telling whether its sync and ECC were dropped,
// the base stream's length, the sector data stream, then the subcode stream.
class CdCodec final : public Codec {
public:
    CdCodec(std::unique_ptr<Codec> base, std::unique_ptr<Codec> subcode, u32 hunk_bytes)
        : base_(std::move(base)),
          subcode_(std::move(subcode)),
          frames_(hunk_bytes / kCdFrameBytes),
          sectors_(size_t(frames_) * kCdSectorBytes),
          subcodes_(size_t(frames_) * kCdSubcodeBytes) {}

    bool decompress(const u8* src, u32 size, u8* dst, u32 dst_size) override {
        if (frames_ == 0 || dst_size != frames_ * kCdFrameBytes) return false;
        const u32 ecc_bytes = (frames_ + 7) / 8;
        const u32 length_bytes = dst_size < 65536 ? 2 : 3;
        const u32 header = ecc_bytes + length_bytes;
        if (size < header) return false;
        u32 base_size = be16(src + ecc_bytes);
        if (length_bytes > 2) base_size = base_size << 8 | src[ecc_bytes + 2];
        if (base_size > size - header) return false;
        if (!base_->decompress(src + header, base_size, sectors_.data(), u32(sectors_.size())))
            return false;
        if (!subcode_->decompress(src + header + base_size, size - header - base_size,
                                  subcodes_.data(), u32(subcodes_.size())))
            return false;
        interleave_frames(sectors_.data(), subcodes_.data(), frames_, dst);
        for (u32 f = 0; f < frames_; ++f) {
            if (src[f / 8] & (1u << (f % 8))) {
                u8* sector = dst + f * kCdFrameBytes;
                std::memcpy(sector, kCdSync, sizeof kCdSync);
                cd_ecc_generate(sector);
            }
        }
        return true;
    }

private:
    std::unique_ptr<Codec> base_, subcode_;
    u32 frames_;
    std::vector<u8> sectors_, subcodes_;
};

// CD audio: FLAC sector data followed by deflated subcode.
class CdFlacCodec final : public Codec {
public:
    explicit CdFlacCodec(u32 hunk_bytes)
        : frames_(hunk_bytes / kCdFrameBytes), sectors_(size_t(frames_) * kCdSectorBytes),
          subcodes_(size_t(frames_) * kCdSubcodeBytes) {}

    bool decompress(const u8* src, u32 size, u8* dst, u32 dst_size) override {
        if (frames_ == 0 || dst_size != frames_ * kCdFrameBytes) return false;
        u32 used = 0;
        if (!flac_.decode(src, size, sectors_.data(), u32(sectors_.size()),
                          cd_flac_block_size(u32(sectors_.size())), used))
            return false;
        if (!subcode_.decompress(src + used, size - used, subcodes_.data(), u32(subcodes_.size())))
            return false;
        interleave_frames(sectors_.data(), subcodes_.data(), frames_, dst);
        return true;
    }

private:
    u32 frames_;
    std::vector<u8> sectors_, subcodes_;
    FlacReader flac_;
    ZlibCodec subcode_;
};

}  // namespace

std::unique_ptr<Codec> make_codec(u32 tag, u32 hunk_bytes) {
    const u32 sector_bytes = hunk_bytes / kCdFrameBytes * kCdSectorBytes;
    switch (tag) {
    case kCodecZlib: return std::make_unique<ZlibCodec>();
    case kCodecLzma: return std::make_unique<LzmaCodec>(hunk_bytes);
    case kCodecZstd: return std::make_unique<ZstdCodec>();
    case kCodecCdZlib:
        return std::make_unique<CdCodec>(std::make_unique<ZlibCodec>(),
                                         std::make_unique<ZlibCodec>(), hunk_bytes);
    case kCodecCdLzma:
        return std::make_unique<CdCodec>(std::make_unique<LzmaCodec>(sector_bytes),
                                         std::make_unique<ZlibCodec>(), hunk_bytes);
    case kCodecCdZstd:
        return std::make_unique<CdCodec>(std::make_unique<ZstdCodec>(),
                                         std::make_unique<ZstdCodec>(), hunk_bytes);
    case kCodecCdFlac: return std::make_unique<CdFlacCodec>(hunk_bytes);
    default: return nullptr;
    }
}

}  // namespace orvex::gdrom::chd
