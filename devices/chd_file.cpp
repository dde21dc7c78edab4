#include "devices/chd_file.h"

#include <cstring>

namespace orvex::gdrom::chd {

namespace {

constexpr u32 kMaxMetadataEntries = 1024;  // some 100 tracks at most, and a few more

std::string tag_text(u32 tag) {
    std::string s;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = char(tag >> shift);
        s += c >= 0x20 && c < 0x7F ? c : '?';
    }
    return s;
}

}  // namespace

ChdFile::~ChdFile() {
    if (file_) std::fclose(file_);
}

std::unique_ptr<ChdFile> ChdFile::open(const std::string& path, std::string& error) {
    std::unique_ptr<ChdFile> chd(new ChdFile);
    chd->file_ = std::fopen(path.c_str(), "rb");
    if (!chd->file_) {
        error = "cannot open " + path;
        return nullptr;
    }
    if (fseeko(chd->file_, 0, SEEK_END) != 0) {
        error = "cannot read " + path;
        return nullptr;
    }
    chd->file_size_ = u64(ftello(chd->file_));
    if (!chd->load(error)) return nullptr;
    return chd;
}

bool ChdFile::read_at(u64 offset, void* out, size_t size) {
    if (offset > file_size_ || size > file_size_ - offset) return false;
    if (fseeko(file_, off_t(offset), SEEK_SET) != 0) return false;
    return std::fread(out, 1, size, file_) == size;
}

bool ChdFile::load(std::string& error) {
    u8 h[kHeaderBytes];
    if (!read_at(0, h, sizeof h) || std::memcmp(h, "MComprHD", 8) != 0) {
        error = "not a CHD file";
        return false;
    }
    const u32 version = be32(h + 12);
    if (version != kVersion) {
        error = "unsupported CHD version " + std::to_string(version);
        return false;
    }
    if (be32(h + 8) != kHeaderBytes) {
        error = "bad CHD header length";
        return false;
    }
    for (int k = 0; k < 4; ++k) codec_tags_[k] = be32(h + 16 + 4 * k);
    logical_bytes_ = be64(h + 32);
    const u64 map_offset = be64(h + 40);
    const u64 meta_offset = be64(h + 48);
    hunk_bytes_ = be32(h + 56);
    unit_bytes_ = be32(h + 60);
    static const u8 kNoParent[20] = {};
    if (std::memcmp(h + 104, kNoParent, 20) != 0) {
        error = "CHD needs a parent file, which is not supported";
        return false;
    }
    if (hunk_bytes_ == 0 || hunk_bytes_ > kMaxHunkBytes || unit_bytes_ == 0 ||
        unit_bytes_ > hunk_bytes_) {
        error = "bad CHD hunk size";
        return false;
    }
    const u64 hunks = (logical_bytes_ + hunk_bytes_ - 1) / hunk_bytes_;
    if (logical_bytes_ == 0 || hunks > kMaxHunks) {
        error = "bad CHD size";
        return false;
    }
    compressed_ = codec_tags_[0] != 0;
    for (int k = 0; k < 4; ++k) {
        if (codec_tags_[k] == 0) continue;
        codecs_[k] = make_codec(codec_tags_[k], hunk_bytes_);
        if (!codecs_[k]) {
            error = "unsupported CHD codec " + tag_text(codec_tags_[k]);
            return false;
        }
    }
    return load_map(u32(hunks), map_offset, error) && load_metadata(meta_offset, error);
}

bool ChdFile::load_map(u32 hunks, u64 map_offset, std::string& error) {
    if (!compressed_) {
        // One 32-bit big-endian word per hunk: its offset in hunks, 0 for a hunk of zeros.
        if (u64(hunks) * 4 > file_size_) {
            error = "CHD map: truncated";
            return false;
        }
        map_.resize(hunks);
        std::vector<u8> raw(size_t(hunks) * 4);
        if (!read_at(map_offset, raw.data(), raw.size())) {
            error = "CHD map: truncated";
            return false;
        }
        for (u32 i = 0; i < hunks; ++i) {
            map_[i].type = kUncompressed;
            map_[i].offset = u64(be32(&raw[size_t(i) * 4])) * hunk_bytes_;
            map_[i].length = hunk_bytes_;
        }
        return true;
    }
    u8 h[16];
    if (!read_at(map_offset, h, sizeof h)) {
        error = "CHD map: truncated";
        return false;
    }
    MapHeader header;
    header.map_bytes = be32(h);
    header.first_offset = be48(h + 4);
    header.map_crc = be16(h + 10);
    header.length_bits = h[12];
    header.self_bits = h[13];
    header.parent_bits = h[14];
    if (header.map_bytes > file_size_) {
        error = "CHD map: truncated";
        return false;
    }
    std::vector<u8> bits(header.map_bytes);
    if (!read_at(map_offset + 16, bits.data(), bits.size())) {
        error = "CHD map: truncated";
        return false;
    }
    return decode_map(header, bits.data(), hunks, hunk_bytes_, unit_bytes_, map_, error);
}

bool ChdFile::load_metadata(u64 offset, std::string& error) {
    // A chain of entries: tag, flags, 24-bit length, offset of the next entry, then the payload.
    while (offset != 0) {
        u8 h[16];
        if (meta_.size() >= kMaxMetadataEntries || !read_at(offset, h, sizeof h)) {
            error = "CHD metadata: damaged chain";
            return false;
        }
        const Meta m{be32(h), offset + 16, be24(h + 5)};
        if (m.offset > file_size_ || m.length > file_size_ - m.offset) {
            error = "CHD metadata: truncated";
            return false;
        }
        meta_.push_back(m);
        offset = be64(h + 8);
        for (const Meta& seen : meta_) {
            if (seen.offset == offset + 16) {  // a loop
                error = "CHD metadata: damaged chain";
                return false;
            }
        }
    }
    return true;
}

bool ChdFile::metadata(u32 tag, u32 index, std::vector<u8>& out) const {
    for (const Meta& m : meta_) {
        if (m.tag != tag) continue;
        if (index-- != 0) continue;
        out.resize(m.length);
        return const_cast<ChdFile*>(this)->read_at(m.offset, out.data(), out.size());
    }
    return false;
}

bool ChdFile::read_hunk(u32 index, u8* out, std::string& error) {
    // A copy of an earlier hunk points back; follow the chain, which must only go backwards.
    while (index < map_.size() && map_[index].type == kSelf) {
        if (map_[index].offset >= index) {
            error = "CHD hunk " + std::to_string(index) + ": bad self reference";
            return false;
        }
        index = u32(map_[index].offset);
    }
    if (index >= map_.size()) {
        error = "CHD hunk " + std::to_string(index) + " out of range";
        return false;
    }
    const MapEntry& e = map_[index];
    const std::string where = "CHD hunk " + std::to_string(index);
    if (e.type == kParent) {
        error = where + ": needs a parent file";
        return false;
    }
    if (!compressed_ && e.offset == 0) {
        std::memset(out, 0, hunk_bytes_);
        return true;
    }
    if (e.type == kUncompressed) {
        if (!read_at(e.offset, out, hunk_bytes_)) {
            error = where + ": truncated";
            return false;
        }
    } else {
        Codec* codec = codecs_[e.type].get();
        if (!codec) {
            error = where + ": no codec in its slot";
            return false;
        }
        if (e.length > file_size_) {
            error = where + ": truncated";
            return false;
        }
        packed_.resize(e.length);
        if (!read_at(e.offset, packed_.data(), e.length)) {
            error = where + ": truncated";
            return false;
        }
        if (!codec->decompress(packed_.data(), e.length, out, hunk_bytes_)) {
            error = where + ": cannot decompress";
            return false;
        }
    }
    if (compressed_ && crc16(out, hunk_bytes_) != e.crc) {
        error = where + ": checksum mismatch";
        return false;
    }
    return true;
}

}  // namespace orvex::gdrom::chd
