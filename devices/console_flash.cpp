#include "devices/console_flash.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/replace_file.h"

namespace orvex::hle {
namespace {

struct PartitionInfo {
    u32 offset;
    u32 size;
};
constexpr PartitionInfo kPartitionTable[Flash::kPartitions] = {
    {0x1A000, 0x2000}, {0x18000, 0x2000}, {0x1C000, 0x4000}, {0x10000, 0x8000}, {0x00000, 0x10000},
};

constexpr u32 kIdBytes = 2;
constexpr u32 kCrcOffset = 62;

u32 bitmap_blocks(u32 size) { return (size / Flash::kBlockSize + 511) / 512; }

}  // namespace

Region region_from_name(std::string_view name) {
    if (name == "Japan") return Region::Japan;
    if (name == "Europe") return Region::Europe;
    return Region::Usa;
}

bool Flash::partition(u32 index, u32& offset, u32& size) const {
    if (index >= kPartitions) return false;
    offset = kPartitionTable[index].offset;
    size = kPartitionTable[index].size;
    return true;
}

void Flash::erase_partition(u32 index) {
    u32 offset, size;
    if (partition(index, offset, size)) std::memset(bytes_ + offset, 0xFF, size);
}

u32 Flash::user_blocks(u32 size) { return size / kBlockSize - bitmap_blocks(size) - 1; }

u16 Flash::crc16(const u8* bytes, size_t count) {
    u16 crc = 0xFFFF;
    for (size_t i = 0; i < count; ++i) {
        crc ^= static_cast<u16>(bytes[i] << 8);
        for (int bit = 0; bit < 8; ++bit) {
            crc = static_cast<u16>(crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1);
        }
    }
    return static_cast<u16>(~crc);
}

u16 Flash::crc(const u8* block) { return crc16(block, kCrcOffset); }

bool Flash::header_ok(u32 offset, u32 index) const {
    return std::memcmp(bytes_ + offset, kMagic, 16) == 0 && bytes_[offset + 16] == index;
}

// Offset of the bitmap byte that describes user block `block` (from 1).
u32 Flash::bitmap_byte(u32 offset, u32 size, u32 block) const {
    const u32 first_bitmap = size / kBlockSize - bitmap_blocks(size);
    const u32 j = block - 1;
    return offset + (first_bitmap + j / 512) * kBlockSize + (j % 512) / 8;
}

bool Flash::block_free(u32 offset, u32 size, u32 block) const {
    return (bytes_[bitmap_byte(offset, size, block)] >> (7 - (block - 1) % 8)) & 1;
}

u32 Flash::lookup(u32 offset, u32 size, u16 id) const {
    u32 found = 0;
    const u32 last = user_blocks(size);
    for (u32 block = 1; block <= last && !block_free(offset, size, block); ++block) {
        const u8* b = bytes_ + offset + block * kBlockSize;
        if ((b[0] | b[1] << 8) == id) found = block;
    }
    return found;
}

u32 Flash::alloc(u32 offset, u32 size) {
    const u32 last = user_blocks(size);
    for (u32 block = 1; block <= last; ++block) {
        if (!block_free(offset, size, block)) continue;
        bytes_[bitmap_byte(offset, size, block)] &= static_cast<u8>(~(0x80u >> ((block - 1) % 8)));
        return block;
    }
    return 0;
}

bool Flash::read_block(u32 index, u16 id, u8* out) const {
    u32 offset, size;
    if (!partition(index, offset, size) || !header_ok(offset, index)) return false;
    const u32 block = lookup(offset, size, id);
    if (block == 0) return false;
    std::memcpy(out, bytes_ + offset + block * kBlockSize + kIdBytes, kDataSize);
    return true;
}

bool Flash::write_block(u32 index, u16 id, const u8* data) {
    u32 offset, size;
    if (!partition(index, offset, size) || !header_ok(offset, index)) return false;
    u32 block = lookup(offset, size, id);
    if (block == 0) block = alloc(offset, size);
    if (block == 0) return false;
    u8* b = bytes_ + offset + block * kBlockSize;
    b[0] = static_cast<u8>(id);
    b[1] = static_cast<u8>(id >> 8);
    std::memcpy(b + kIdBytes, data, kDataSize);
    const u16 sum = crc(b);
    b[kCrcOffset] = static_cast<u8>(sum);
    b[kCrcOffset + 1] = static_cast<u8>(sum >> 8);
    return true;
}

bool Flash::block_intact(u32 index, u16 id) const {
    u32 offset, size;
    if (!partition(index, offset, size) || !header_ok(offset, index)) return false;
    const u32 block = lookup(offset, size, id);
    if (block == 0) return false;
    const u8* b = bytes_ + offset + block * kBlockSize;
    return crc(b) == (b[kCrcOffset] | b[kCrcOffset + 1] << 8);
}

bool Flash::factory_valid() const {
    return std::memcmp(bytes_ + kFactory + 5, kConsoleName, 11) == 0;
}

void Flash::format(Language language, Region region, Broadcast broadcast, const u8* factory) {
    std::memset(bytes_, 0xFF, kSize);
    for (u32 at : {kFactory, kFactoryCopy}) {
        std::memcpy(bytes_ + at, factory, kFactorySize);
        bytes_[at + 2] = static_cast<u8>('0' + static_cast<u8>(region));
        bytes_[at + 3] = static_cast<u8>('0' + language);
        bytes_[at + 4] = static_cast<u8>('0' + broadcast);
    }
    for (u32 index : {2u, 3u, 4u}) {
        erase_partition(index);
        u8* header = bytes_ + kPartitionTable[index].offset;
        std::memcpy(header, kMagic, 16);
        header[16] = static_cast<u8>(index);
        std::memset(header + 17, 0, kBlockSize - 17);
    }
    u8 settings[kDataSize] = {};
    settings[5] = language;
    settings[7] = 1;
    write_block(2, 5, settings);
}

bool load_flash_file(const std::string& path, u8* out, size_t& got) {
    got = 0;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!f) return false;
    std::vector<u8> bytes(Flash::kSize);
    got = std::fread(bytes.data(), 1, Flash::kSize, f.get());
    if (got == Flash::kSize && std::fgetc(f.get()) != EOF) {
        // Longer than an image: report its whole size without reading it.
        std::error_code ec;
        const auto size = std::filesystem::file_size(path, ec);
        got = ec ? Flash::kSize + 1 : static_cast<size_t>(size);
        return false;
    }
    if (got != Flash::kSize || std::ferror(f.get())) return false;
    std::memcpy(out, bytes.data(), Flash::kSize);
    return true;
}

bool save_flash_file(const std::string& path, const u8* image) {
    return platform::replace_file_contents(
        path, path + ".tmp", std::string_view(reinterpret_cast<const char*>(image), Flash::kSize));
}

}  // namespace orvex::hle
