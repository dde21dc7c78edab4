#pragma once

#include <string>
#include <string_view>

#include "runtime/memory.h"

namespace orvex::hle {

// Console settings kept in the flash's factory area as ASCII digits.
enum class Region : u8 { Japan = 0, Usa = 1, Europe = 2 };
using Language = u8;
using Broadcast = u8;

// "Japan" gives Japan, "Europe" gives Europe (exact, case-sensitive), anything else Usa.
Region region_from_name(std::string_view name);

// A view over the machine's 128 KB console flash: five partitions, four of them made of 64-byte
// blocks (a header, user blocks each holding an id, 60 data bytes and a CRC, and a free-block
// bitmap at the end), and a factory area with the console settings.
class Flash {
public:
    static constexpr u32 kSize = 0x20000;
    static constexpr u32 kMask = 0x1FFFF;
    static constexpr u32 kBlockSize = 64;
    static constexpr u32 kDataSize = 60;
    static constexpr u32 kPartitions = 5;
    static constexpr u32 kFactory = 0x1A000;       // 16 bytes of factory text
    static constexpr u32 kFactoryCopy = 0x1A0A0;   // the second copy
    static constexpr u32 kFactorySize = 16;
    static constexpr char kMagic[] = "KATANA_FLASH____";
    static constexpr char kConsoleName[] = "Dreamcast  ";  // factory text bytes 5-15
    static constexpr char kFactoryText[] = "00000Dreamcast  ";

    explicit Flash(u8* bytes) : bytes_(bytes) {}

    u8* data() { return bytes_; }
    const u8* data() const { return bytes_; }

    bool partition(u32 index, u32& offset, u32& size) const;
    void erase_partition(u32 index);
    static u32 user_blocks(u32 size);
    // CRC-16 (polynomial 0x1021, start 0xFFFF, final complement) over the first 62 bytes.
    static u16 crc(const u8* block);
    // CRC-16/GENIBUS over any bytes.
    static u16 crc16(const u8* bytes, size_t count);

    bool header_ok(u32 offset, u32 index) const;
    // The block number holding id in the partition at offset, or 0.
    u32 lookup(u32 offset, u32 size, u16 id) const;
    // Takes the first free user block; its number, or 0 when the partition is full.
    u32 alloc(u32 offset, u32 size);
    bool read_block(u32 index, u16 id, u8* out) const;
    bool write_block(u32 index, u16 id, const u8* data);
    // Whether the block holding id has a CRC that matches its bytes; false when there is none.
    bool block_intact(u32 index, u16 id) const;

    // The factory area names the console (bytes 5-15 of the factory text).
    bool factory_valid() const;
    void format(Language language, Region region, Broadcast broadcast, const u8* factory);

private:
    // Whether user block `block` (from 1) is free in the partition's bitmap.
    bool block_free(u32 offset, u32 size, u32 block) const;
    u32 bitmap_byte(u32 offset, u32 size, u32 block) const;

    u8* bytes_;
};

// Loads a console flash image file: true only when it holds exactly kSize bytes, which are then
// copied to out; out is untouched otherwise. `got` is the number of bytes the file gave.
bool load_flash_file(const std::string& path, u8* out, size_t& got);
// Replaces path with the image: written aside and moved into place, so a failed write keeps the
// old file.
bool save_flash_file(const std::string& path, const u8* image);

}  // namespace orvex::hle
