#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "devices/chd_codecs.h"
#include "devices/chd_map.h"

namespace orvex::gdrom::chd {

// A CHD version 5 file opened read-only: its header, hunk map and metadata, and hunks read on
// demand. Damaged files give an error text, never a crash.
class ChdFile {
public:
    ~ChdFile();
    ChdFile(const ChdFile&) = delete;
    ChdFile& operator=(const ChdFile&) = delete;

    // Null on failure, with the reason in `error`.
    static std::unique_ptr<ChdFile> open(const std::string& path, std::string& error);

    u32 hunk_bytes() const { return hunk_bytes_; }
    u32 unit_bytes() const { return unit_bytes_; }
    u32 hunk_count() const { return u32(map_.size()); }
    u64 logical_bytes() const { return logical_bytes_; }

    // Reads hunk `index` (hunk_bytes long) into out; false with a reason on any fault.
    bool read_hunk(u32 index, u8* out, std::string& error);
    // The payload of the index-th metadata entry with `tag`; false when there is none.
    bool metadata(u32 tag, u32 index, std::vector<u8>& out) const;

private:
    struct Meta {
        u32 tag;
        u64 offset;  // of the payload
        u32 length;
    };

    ChdFile() = default;
    bool read_at(u64 offset, void* out, size_t size);
    bool load(std::string& error);
    bool load_map(u32 hunks, u64 map_offset, std::string& error);
    bool load_metadata(u64 offset, std::string& error);

    std::FILE* file_ = nullptr;
    u64 file_size_ = 0;
    u32 hunk_bytes_ = 0;
    u32 unit_bytes_ = 0;
    u64 logical_bytes_ = 0;
    bool compressed_ = false;
    std::unique_ptr<Codec> codecs_[4];
    u32 codec_tags_[4] = {};
    std::vector<MapEntry> map_;
    std::vector<Meta> meta_;
    std::vector<u8> packed_;  // compressed bytes of the hunk being read
};

}  // namespace orvex::gdrom::chd
