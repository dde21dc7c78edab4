// The console flash: the block CRC, partitions, block lookup and allocation with the bitmap,
// format, damaged blocks, region names and the image file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

#include "devices/console_flash.h"

namespace orvex::hle {
namespace {

namespace fs = std::filesystem;

struct FlashRig {
    std::vector<u8> bytes = std::vector<u8>(Flash::kSize, 0xFF);
    Flash flash{bytes.data()};

    void format(Language language = 1, Region region = Region::Usa, Broadcast broadcast = 0) {
        flash.format(language, region, broadcast,
                     reinterpret_cast<const u8*>(Flash::kFactoryText));
    }
    const u8* block(u32 index, u32 number) {
        u32 offset, size;
        flash.partition(index, offset, size);
        return bytes.data() + offset + 64 * number;
    }
};

std::vector<u8> data60(u8 seed) {
    std::vector<u8> d(60);
    for (u32 i = 0; i < 60; ++i) d[i] = static_cast<u8>(seed + i);
    return d;
}

TEST(ConsoleFlash, CrcCheckValue) {
    const char* digits = "123456789";
    EXPECT_EQ(Flash::crc16(reinterpret_cast<const u8*>(digits), 9), 0xD64E);
}

TEST(ConsoleFlash, PartitionTable) {
    FlashRig rig;
    struct Row {
        u32 offset, size, user;
    };
    const Row rows[] = {{0x1A000, 0x2000, 126}, {0x18000, 0x2000, 126}, {0x1C000, 0x4000, 254},
                        {0x10000, 0x8000, 510}, {0x00000, 0x10000, 1021}};
    for (u32 i = 0; i < 5; ++i) {
        u32 offset = 0, size = 0;
        ASSERT_TRUE(rig.flash.partition(i, offset, size));
        EXPECT_EQ(offset, rows[i].offset);
        EXPECT_EQ(size, rows[i].size);
        EXPECT_EQ(Flash::user_blocks(size), rows[i].user);
    }
    u32 offset = 7, size = 9;
    EXPECT_FALSE(rig.flash.partition(5, offset, size));
    EXPECT_EQ(offset, 7u);
    EXPECT_EQ(size, 9u);
}

TEST(ConsoleFlash, FormatLayout) {
    FlashRig rig;
    std::fill(rig.bytes.begin(), rig.bytes.end(), 0x00);
    rig.format(1, Region::Europe, 1);
    for (u32 at : {0x1A000u, 0x1A0A0u}) {
        EXPECT_EQ(std::string(rig.bytes.begin() + at, rig.bytes.begin() + at + 16),
                  "00211Dreamcast  ");
    }
    EXPECT_TRUE(rig.flash.factory_valid());
    for (u32 index : {2u, 3u, 4u}) {
        EXPECT_TRUE(rig.flash.header_ok(rig.block(index, 0) - rig.bytes.data(), index));
        EXPECT_EQ(rig.block(index, 0)[17], 0);
        EXPECT_EQ(rig.block(index, 0)[63], 0);
    }
    EXPECT_TRUE(std::all_of(rig.bytes.begin() + 0x18000, rig.bytes.begin() + 0x1A000,
                            [](u8 b) { return b == 0xFF; }));
    EXPECT_EQ(rig.bytes[0x1A056], 0xFF);

    // The settings block: id 5 in block 1 of partition 2, bitmap byte 0x7F, CRC in bytes 62-63.
    u8 out[60];
    ASSERT_TRUE(rig.flash.read_block(2, 5, out));
    EXPECT_EQ(out[5], 1);
    EXPECT_EQ(out[7], 1);
    const u8* b1 = rig.block(2, 1);
    EXPECT_EQ(b1[0] | b1[1] << 8, 5);
    EXPECT_EQ(rig.block(2, 255)[0], 0x7F);
    EXPECT_EQ(b1[62] | b1[63] << 8, Flash::crc(b1));
}

TEST(ConsoleFlash, WriteReadBackAndBitmap) {
    FlashRig rig;
    rig.format();
    const auto a = data60(10), b = data60(100), c = data60(200);
    ASSERT_TRUE(rig.flash.write_block(3, 7, a.data()));
    ASSERT_TRUE(rig.flash.write_block(3, 7, b.data()));  // rewritten in place
    ASSERT_TRUE(rig.flash.write_block(3, 9, c.data()));  // the next free block
    u8 out[60];
    ASSERT_TRUE(rig.flash.read_block(3, 7, out));
    EXPECT_EQ(std::vector<u8>(out, out + 60), b);
    ASSERT_TRUE(rig.flash.read_block(3, 9, out));
    EXPECT_EQ(std::vector<u8>(out, out + 60), c);
    u32 offset, size;
    rig.flash.partition(3, offset, size);
    EXPECT_EQ(rig.flash.lookup(offset, size, 7), 1u);
    EXPECT_EQ(rig.flash.lookup(offset, size, 9), 2u);
    EXPECT_EQ(rig.flash.lookup(offset, size, 8), 0u);
    EXPECT_EQ(rig.block(3, 511)[0], 0x3F) << "blocks 1 and 2 taken";
    EXPECT_FALSE(rig.flash.read_block(3, 8, out));
    EXPECT_TRUE(rig.flash.block_intact(3, 7));
}

TEST(ConsoleFlash, LaterBlockWithSameIdWinsAndFreeBlockEndsTheRun) {
    FlashRig rig;
    rig.format();
    u32 offset, size;
    rig.flash.partition(3, offset, size);
    // Two allocated blocks both holding id 4: the later one is the answer.
    ASSERT_EQ(rig.flash.alloc(offset, size), 1u);
    ASSERT_EQ(rig.flash.alloc(offset, size), 2u);
    rig.bytes[offset + 64] = 4;
    rig.bytes[offset + 64 + 1] = 0;
    rig.bytes[offset + 128] = 4;
    rig.bytes[offset + 128 + 1] = 0;
    EXPECT_EQ(rig.flash.lookup(offset, size, 4), 2u);
    // A block after the first free one is never visited.
    rig.bytes[offset + 511 * 64] = 0x5F;  // block 1 allocated, 2 free, 3 allocated
    rig.bytes[offset + 3 * 64] = 4;
    rig.bytes[offset + 3 * 64 + 1] = 0;
    EXPECT_EQ(rig.flash.lookup(offset, size, 4), 1u);
}

TEST(ConsoleFlash, DamagedBlockIsDetected) {
    FlashRig rig;
    rig.format();
    const auto a = data60(33);
    ASSERT_TRUE(rig.flash.write_block(4, 0x1234, a.data()));
    EXPECT_TRUE(rig.flash.block_intact(4, 0x1234));
    rig.bytes[64 + 20] ^= 0x01;  // partition 4 starts at 0: block 1, a data byte
    EXPECT_FALSE(rig.flash.block_intact(4, 0x1234));
    u8 out[60];
    EXPECT_TRUE(rig.flash.read_block(4, 0x1234, out)) << "reads do not test the CRC";
    EXPECT_FALSE(rig.flash.block_intact(4, 0x9999)) << "no such block";
}

TEST(ConsoleFlash, Partition4BitmapSpansTwoBlocks) {
    FlashRig rig;
    rig.format();
    u32 offset, size;
    rig.flash.partition(4, offset, size);
    for (u32 i = 1; i <= 512; ++i) ASSERT_EQ(rig.flash.alloc(offset, size), i);
    EXPECT_EQ(rig.bytes[1022 * 64 + 63], 0x00);
    EXPECT_EQ(rig.bytes[1023 * 64], 0xFF);
    EXPECT_EQ(rig.flash.alloc(offset, size), 513u);
    EXPECT_EQ(rig.bytes[1023 * 64], 0x7F) << "block 513 is bit 7 of byte 0 of block 1023";
}

TEST(ConsoleFlash, FullPartitionAndBadHeaderRefuse) {
    FlashRig rig;
    rig.format();
    const auto a = data60(1);
    // Partition 2 has 254 user blocks, one of them the settings block (id 5): fill them all.
    for (u16 id = 0; id < 254; ++id) ASSERT_TRUE(rig.flash.write_block(2, id, a.data())) << id;
    EXPECT_FALSE(rig.flash.write_block(2, 999, a.data()));
    EXPECT_TRUE(rig.flash.write_block(2, 100, a.data())) << "an existing id is rewritten";

    rig.bytes[0x10000 + 16] = 4;  // partition 3's header names another index
    u8 out[60];
    EXPECT_FALSE(rig.flash.write_block(3, 1, a.data()));
    EXPECT_FALSE(rig.flash.read_block(3, 1, out));
    EXPECT_FALSE(rig.flash.read_block(5, 1, out));
    EXPECT_FALSE(rig.flash.write_block(1, 1, a.data())) << "partition 1 has no header";
}

TEST(ConsoleFlash, ErasePartition) {
    FlashRig rig;
    std::fill(rig.bytes.begin(), rig.bytes.end(), 0);
    rig.flash.erase_partition(1);
    EXPECT_EQ(rig.bytes[0x17FFF], 0);
    EXPECT_EQ(rig.bytes[0x18000], 0xFF);
    EXPECT_EQ(rig.bytes[0x19FFF], 0xFF);
    EXPECT_EQ(rig.bytes[0x1A000], 0);
    rig.flash.erase_partition(9);
}

TEST(ConsoleFlash, RegionFromName) {
    EXPECT_EQ(region_from_name("Japan"), Region::Japan);
    EXPECT_EQ(region_from_name("Europe"), Region::Europe);
    for (const char* other : {"japan", "EUROPE", "USA", "JP", ""}) {
        EXPECT_EQ(region_from_name(other), Region::Usa) << other;
    }
}

TEST(ConsoleFlash, ImageFileRoundTripAndRefusals) {
    const fs::path dir =
        fs::temp_directory_path() / ("console_flash_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::vector<u8> image(Flash::kSize);
    for (u32 i = 0; i < image.size(); ++i) image[i] = static_cast<u8>(i * 7);
    const std::string path = (dir / "console.bin").string();
    ASSERT_TRUE(save_flash_file(path, image.data()));
    std::vector<u8> back(Flash::kSize, 0);
    size_t got = 0;
    ASSERT_TRUE(load_flash_file(path, back.data(), got));
    EXPECT_EQ(got, Flash::kSize);
    EXPECT_EQ(back, image);

    // A short file is refused and leaves the output alone.
    {
        std::ofstream out(dir / "short.bin", std::ios::binary);
        out.write(reinterpret_cast<const char*>(image.data()), Flash::kSize - 1);
    }
    std::vector<u8> untouched(Flash::kSize, 0xEE);
    EXPECT_FALSE(load_flash_file((dir / "short.bin").string(), untouched.data(), got));
    EXPECT_EQ(got, Flash::kSize - 1);
    EXPECT_EQ(untouched[0], 0xEE);
    {
        std::ofstream out(dir / "long.bin", std::ios::binary);
        out.write(reinterpret_cast<const char*>(image.data()), Flash::kSize);
        out.put(1);
    }
    EXPECT_FALSE(load_flash_file((dir / "long.bin").string(), untouched.data(), got));
    EXPECT_EQ(got, Flash::kSize + 1);
    EXPECT_FALSE(load_flash_file((dir / "none.bin").string(), untouched.data(), got));
    EXPECT_EQ(got, 0u);

    // A failed save keeps the old file.
    fs::create_directories(dir / "console.bin.tmp" / "x");
    std::vector<u8> other(Flash::kSize, 0x11);
    EXPECT_FALSE(save_flash_file(path, other.data()));
    ASSERT_TRUE(load_flash_file(path, back.data(), got));
    EXPECT_EQ(back, image);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace orvex::hle
