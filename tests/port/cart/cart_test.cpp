#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "port/cart/cart.h"
#include "port/cart/rom_image.h"
#include "tests/port/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using tavun::AwCart;
using tavun::SegmentRomImage;
using u32 = std::uint32_t;

// Everything written to a temporary log file so far.
std::string contents(std::FILE* file) {
    std::fflush(file);
    std::rewind(file);
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof(buffer), file)) > 0;) text.append(buffer, n);
    std::fseek(file, 0, SEEK_END);
    return text;
}

TEST(RomImage, SegmentsAnswerWordsAndNames) {
    const std::uint8_t a[] = {1, 2, 3, 4};
    const std::uint8_t b[] = {5, 6, 7, 8};
    const std::uint8_t c[] = {9, 9, 9, 9};
    SegmentRomImage image(0x100);
    image.add(0x10, a, 4, "a");
    image.add(0x14, b, 4, "b");
    image.add(0x16, c, 4, "c");  // overlaps b: b wins where both hold the address

    EXPECT_EQ(image.read16(0x10), 0x0201);
    EXPECT_EQ(image.read16(0x11), 0x0302);  // addresses need not be even
    EXPECT_EQ(image.read16(0x13), 0);       // straddles the end of a, even though b starts next
    EXPECT_EQ(image.read16(0x16), 0x0807);
    EXPECT_EQ(image.read16(0x17), 0x0909);  // b's last byte would be alone: c supplies the word
    EXPECT_EQ(image.read16(0x40), 0);       // gap
    EXPECT_EQ(image.read16(0x1000), 0);     // beyond the size

    u32 offset = 77;
    EXPECT_EQ(image.locate(0x17, &offset), "b");
    EXPECT_EQ(offset, 3u);
    EXPECT_EQ(image.locate(0x19, &offset), "c");
    EXPECT_EQ(offset, 3u);
    EXPECT_EQ(image.locate(0x40, &offset), "");
    EXPECT_EQ(offset, 3u);
    EXPECT_EQ(image.locate(0x10, nullptr), "a");
    EXPECT_EQ(image.size(), 0x100u);
}

TEST(RomImage, MapFileOwnsTheBytesAndNamesTheSegment) {
    TempFolder folder;
    folder.write(folder.path() / "sub" / "chip.dec", "\x11\x22\x33");
    folder.write(folder.path() / "empty.dec", "");
    tavun::FileRomImage image(0x1000);
    std::string error;

    const std::string nested = (folder.path() / "sub" / "chip.dec").string();
    ASSERT_TRUE(image.map_file(nested, 0x100, &error));
    EXPECT_EQ(image.read16(0x100), 0x2211);
    EXPECT_EQ(image.locate(0x102, nullptr), "chip.dec");

    const fs::path before = fs::current_path();
    fs::current_path(folder.path() / "sub");
    ASSERT_TRUE(image.map_file("chip.dec", 0x200, &error));
    fs::current_path(before);
    EXPECT_EQ(image.locate(0x200, nullptr), "chip.dec");
    EXPECT_EQ(image.segments.back().name, "chip.dec");

    const std::string empty = (folder.path() / "empty.dec").string();
    EXPECT_FALSE(image.map_file(empty, 0x300, &error));
    EXPECT_EQ(error, empty + ": vacio o ilegible");
    const std::string missing = (folder.path() / "missing.dec").string();
    EXPECT_FALSE(image.map_file(missing, 0x300, &error));
    EXPECT_EQ(error, missing + ": no se puede abrir");
    EXPECT_FALSE(image.map_file(missing, 0x300, nullptr));
    EXPECT_EQ(image.segments.size(), 2u);
    EXPECT_EQ(image.mappings.size(), 2u);
    EXPECT_EQ(image.size(), 0x1000u);
}

// A cartridge image: program area from 0 with the mask-ROM start at byte 0x58, a file table at
// the mask-ROM start, and a second bank.
class Cart : public ::testing::Test {
protected:
    static constexpr u32 kMpr = 0x1000;

    Cart() : image(0x0A000000), program(0x2000), bank1(0x2000) {
        for (u32 i = 0; i < program.size(); ++i) program[i] = static_cast<std::uint8_t>(i * 3 + (i >> 8));
        put32(program, 0x58, kMpr);
        put32(program, kMpr + 2 * 64 + 8, 0x400);  // file 2 starts 0x400 bytes into the mask ROM
        for (u32 i = 0; i < bank1.size(); ++i) bank1[i] = static_cast<std::uint8_t>(0xA0 + i);
        image.add(0, program.data(), static_cast<u32>(program.size()), "program");
        image.add(0x08000000, bank1.data(), static_cast<u32>(bank1.size()), "bank1");
        log = std::tmpfile();
        cart = std::make_unique<AwCart>(image, log);
    }
    ~Cart() override {
        cart.reset();
        std::fclose(log);
    }
    static void put32(std::vector<std::uint8_t>& v, u32 at, u32 value) { std::memcpy(&v[at], &value, 4); }
    std::uint16_t at(const std::vector<std::uint8_t>& v, u32 offset) const {
        return static_cast<std::uint16_t>(v[offset] | v[offset + 1] << 8);
    }
    void write(u32 address, u32 value) { cart->write(address, value, 4); }
    void select_bank(u32 bank) {
        write(0x005F7004, 0x007F);
        write(0x005F7000, 0xFFFF);
        write(0x005F7080, bank);
    }

    SegmentRomImage image;
    std::vector<std::uint8_t> program, bank1;
    std::FILE* log = nullptr;
    std::unique_ptr<AwCart> cart;
};

TEST_F(Cart, ReadsTheMaskRomStartAtConstruction) {
    EXPECT_EQ(cart->state.mpr_offset, kMpr);
    EXPECT_EQ(contents(log), "AWCART init rom_size=0a000000 mpr_offset=00001000\n");

    std::uint8_t tiny[6] = {1, 2, 3, 4, 5, 6};
    SegmentRomImage small(6);
    small.add(0, tiny, 6, "tiny");
    AwCart wrapped(small, nullptr);  // words 44 and 45 wrap to words 2 and 0
    EXPECT_EQ(wrapped.state.mpr_offset, 0x02010605u);
    SegmentRomImage one(1);
    EXPECT_EQ(AwCart(one, nullptr).state.mpr_offset, 0u);
}

TEST_F(Cart, EprHalvesAndBankSelection) {
    write(0x005F7004, 0x1234);
    write(0x005F7000, 0x5678);
    EXPECT_EQ(cart->state.epr, 0x12345678u);
    EXPECT_EQ(cart->state.dma, 0x2468ACF0u);

    write(0x005F7080, 6);
    EXPECT_EQ(cart->state.bank, 0u);
    select_bank(2);
    EXPECT_EQ(cart->state.bank, 2u);
    EXPECT_EQ(cart->unhandled_w, 0u);

    write(0x005F7004, 0);
    write(0x005F7000, 0x10);
    EXPECT_EQ(cart->state.dma, 0x20u);  // the program area is never banked
    EXPECT_EQ(cart->state.limit, kMpr);
}

TEST_F(Cart, PioReadsBankOnlyTheMaskRom) {
    select_bank(1);
    write(0x005F7004, 0);
    write(0x005F7000, 0x10);
    EXPECT_EQ(cart->read(0x005F7080, 2), at(program, 0x20));
    write(0x005F7000, kMpr / 2 + 4);  // mask-ROM word: bank 1 adds 0x04000000 words
    EXPECT_EQ(cart->read(0x005F7080, 2), at(bank1, kMpr + 8));
    EXPECT_EQ(cart->pio_reads, 2u);
    write(0x005F7004, 0x0300);  // beyond the image once banked
    EXPECT_EQ(cart->read(0x005F7080, 2), 0u);
    EXPECT_NE(contents(log).find("AWCART pio_read epr=00000804 bank=1 -> "), std::string::npos);
}

TEST_F(Cart, RecordAndFilePointers) {
    select_bank(1);
    write(0x005F700C, 3);
    EXPECT_EQ(cart->state.dma, kMpr + 192 + 0x08000000);
    EXPECT_EQ(cart->state.limit, 0x0A000000u);
    EXPECT_EQ(cart->state.mode, AwCart::MPR_RECORD);

    select_bank(0);
    write(0x005F7010, 2);
    write(0x005F7014, 0x10);
    write(0x005F7018, 0);
    EXPECT_EQ(cart->state.mode, AwCart::MPR_FILE);
    EXPECT_EQ(cart->state.dma, 0x400 + kMpr + 0x20);
    EXPECT_EQ(cart->state.limit, 0x08000000u);
    write(0x005F7018, 1);
    EXPECT_EQ(cart->state.foff, 0x00010010u);
    EXPECT_EQ(cart->state.dma, (0x400 + kMpr + 0x20020) & 0x07FFFFFF);
}

TEST_F(Cart, DmaDeliversWholeWordsUpToTheLimit) {
    write(0x005F7004, 0);
    write(0x005F7000, (kMpr - 63) / 2);  // 63 bytes below the limit, rounded to 64
    cart->dma_begin(0x0C000000, 64);
    std::uint8_t buffer[32];
    EXPECT_EQ(cart->dma_read(buffer, 100), 32u);
    EXPECT_EQ(buffer[0], program[kMpr - 64]);
    EXPECT_EQ(cart->dma_read(buffer, 31), 30u);
    EXPECT_EQ(buffer[29], program[kMpr - 3]);
    EXPECT_EQ(cart->dma_read(buffer, 32), 2u);
    EXPECT_EQ(cart->dma_read(buffer, 32), 0u);
    EXPECT_EQ(cart->past_end, 1u);
    EXPECT_EQ(cart->bytes, 64u);
    EXPECT_EQ(cart->dmas, 1u);
    EXPECT_EQ(cart->state.start, kMpr - 64);
    const auto& seen = cart->seen.at({AwCart::EPR, kMpr - 64});
    EXPECT_EQ(seen.count, 1u);
    EXPECT_EQ(seen.bytes, 64u);
    EXPECT_EQ(seen.b, (kMpr - 63) / 2);
}

TEST_F(Cart, UnhandledAccessesAreCountedAndLoggedOnce) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(cart->read(0x005F7008, 4), 0xFFFFu);
    cart->write(0x005F7040, 0x99, 2);
    EXPECT_EQ(cart->unhandled_r, 3u);
    EXPECT_EQ(cart->unhandled_w, 1u);

    write(0x005F700C, 1);
    cart->dma_begin(0x0C001000, 0x40);
    cart.reset();
    EXPECT_EQ(contents(log),
              "AWCART init rom_size=0a000000 mpr_offset=00001000\n"
              "AWCART unhandled read addr=005f7008 size=4 data=0\n"
              "AWCART unhandled write addr=005f7040 size=2 data=99\n"
              "AWCART dma #1 mode=1 dma=00001040 limit=08000000 bank=0 dest=0c001000 len=40 rec=1 first=0 foff=00000000 epr=00000000\n"
              "AWCART summary dmas=1 bytes=0 past_end=0 bank3=0 pio_reads=0 unhandled_r=3 unhandled_w=1\n"
              "AWCART unhandled addr=005f7008 count=3\n"
              "AWCART unhandled addr=005f7040 count=1\n"
              "AWCART seen mode=MPR_RECORD dma=00001040 count=1 bytes=64 a=1 b=00000000 program+00001040\n");
}

}  // namespace
