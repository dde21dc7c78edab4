// The Maple devices: payload packing, the controller's answers, the memory card's block service,
// its format and its file, and the axis and trigger bytes.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "devices/maple_devices.h"

namespace orvex::maple {
namespace {

namespace fs = std::filesystem;

std::string text(const Payload& p, size_t from, size_t count) {
    return std::string(p.bytes.begin() + from, p.bytes.begin() + from + count);
}

TEST(MaplePayload, PacksLowByteFirstAndPadsText) {
    Payload p;
    p.u8(0xAB);
    p.u16(0x1234);
    p.u32(0xDEADBEEF);
    EXPECT_EQ(p.bytes, (std::vector<u8>{0xAB, 0x34, 0x12, 0xEF, 0xBE, 0xAD, 0xDE}));

    Payload s;
    s.str("Visual Memory", 30);
    EXPECT_EQ(text(s, 0, 30), "Visual Memory                 ");
    Payload cut;
    cut.str("0123456789012345678901234567890123456789", 30);
    EXPECT_EQ(text(cut, 0, 30), "012345678901234567890123456789");
}

TEST(MapleController, DeviceInformationForBothRequests) {
    Controller pad;
    Payload one, all;
    EXPECT_EQ(pad.handle(kDeviceRequest, nullptr, 0, one), kDeviceStatus);
    EXPECT_EQ(pad.handle(kAllStatusRequest, nullptr, 0, all), kDeviceAllStatus);
    ASSERT_EQ(one.bytes.size(), 112u);
    ASSERT_EQ(all.bytes.size(), 192u);
    EXPECT_EQ(std::vector<u8>(one.bytes.begin(), one.bytes.begin() + 8),
              (std::vector<u8>{0, 0, 0, 1, 0x00, 0x0F, 0x06, 0xFE}));
    EXPECT_EQ(one.bytes[16], 0xFF);
    EXPECT_EQ(one.bytes[17], 0);
    EXPECT_EQ(text(one, 18, 30), "Dreamcast Controller          ");
    EXPECT_EQ(text(one, 48, 60).substr(0, 55),
              "Produced By or Under License From SEGA ENTERPRISES,LTD.");
    EXPECT_EQ(one.bytes[108] | one.bytes[109] << 8, 430);
    EXPECT_EQ(one.bytes[110] | one.bytes[111] << 8, 500);
    EXPECT_EQ(text(all, 112, 80),
              "Version 1.010,1998/09/28,315-6211-AB   ,Analog Module : The 4th Edition.5/8  +DF");
}

TEST(MapleController, ConditionAndOtherCommands) {
    Controller pad;
    const u32 fn = kFnController;
    Payload none;
    EXPECT_EQ(pad.handle(kGetCondition, nullptr, 0, none), kFunctionNotSupported);
    EXPECT_TRUE(none.bytes.empty());
    const u32 other = kFnStorage;
    EXPECT_EQ(pad.handle(kGetCondition, &other, 1, none), kFunctionNotSupported);
    EXPECT_EQ(pad.polls, 0u);

    pad.state.buttons = 0x0000;
    pad.state.triggers[0] = 1;
    pad.state.triggers[1] = 2;
    pad.state.axes[0] = 3;
    pad.state.axes[1] = 4;
    pad.state.axes[2] = 5;
    pad.state.axes[3] = 6;
    Payload p;
    EXPECT_EQ(pad.handle(kGetCondition, &fn, 1, p), kDataTransfer);
    EXPECT_EQ(p.bytes, (std::vector<u8>{0, 0, 0, 1, 0x01, 0xF9, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(pad.polls, 1u);

    for (u8 cmd : {kDeviceReset, kDeviceKill}) {
        Payload q;
        EXPECT_EQ(pad.handle(cmd, nullptr, 0, q), kAcknowledge);
        EXPECT_TRUE(q.bytes.empty());
    }
    Payload q;
    EXPECT_EQ(pad.handle(kBlockRead, &fn, 1, q), kUnknownCommand);
}

TEST(MapleController, NeutralStateBits) {
    ControllerState s;
    u64 bits;
    std::memcpy(&bits, &s, 8);
    EXPECT_EQ(bits, kNeutralControllerBits);
}

TEST(MapleAxis, BytesRoundHalvesAwayFromZero) {
    EXPECT_EQ(axis_byte(0, 0), 128);
    EXPECT_EQ(axis_byte(1, 0), 0);
    EXPECT_EQ(axis_byte(0, 1), 255);
    EXPECT_EQ(axis_byte(0, 0.5f), 191);
    EXPECT_EQ(axis_byte(0, 7), 255);
    EXPECT_EQ(trigger_byte(0.5f), 128);
    EXPECT_EQ(trigger_byte(-1), 0);
    EXPECT_EQ(trigger_byte(2), 255);
}

// A card request: the function word, the location, then any data.
struct CardCall {
    u8 code;
    Payload reply;
};
CardCall call(MemoryCard& card, u8 command, std::vector<u32> data) {
    CardCall c;
    c.code = card.handle(command, data.data(), data.size(), c.reply);
    return c;
}
// The location word: partition 0, the phase, the block number high byte first.
u32 location(u32 block, u32 phase = 0) {
    return phase << 8 | (block >> 8) << 16 | (block & 0xFF) << 24;
}

TEST(MapleCard, FormattedImageLayout) {
    MemoryCard card;
    EXPECT_FALSE(card.formatted());
    card.format();
    EXPECT_TRUE(card.formatted());
    const auto& im = card.image;
    for (u32 i = 0; i < 16; ++i) EXPECT_EQ(im[0x1FE00 + i], 0x55);
    EXPECT_EQ(im[0x1FE10], 0x01);
    EXPECT_EQ(im[0x1FE14], 0x64);
    EXPECT_EQ(im[0x1FE30], 0x19);
    EXPECT_EQ(im[0x1FE37], 0x04);
    EXPECT_EQ(im[0x1FE4E], 0x05);
    EXPECT_EQ(im[0x1FE56], 0x80);
    auto entry = [&](u32 k) { return im[0x1FC00 + 2 * k] | im[0x1FC01 + 2 * k] << 8; };
    EXPECT_EQ(entry(0), 0xFFFC);
    EXPECT_EQ(entry(240), 0xFFFC);
    EXPECT_EQ(entry(241), 0xFFFA);
    EXPECT_EQ(entry(242), 241);
    EXPECT_EQ(entry(253), 252);
    EXPECT_EQ(entry(254), 0xFFFA);
    EXPECT_EQ(entry(255), 0xFFFA);
}

TEST(MapleCard, BlockReadAnswersAndRefusals) {
    MemoryCard card;
    card.format();
    auto ok = call(card, kBlockRead, {kFnStorage, location(255)});
    ASSERT_EQ(ok.code, kDataTransfer);
    ASSERT_EQ(ok.reply.bytes.size(), 8u + 512u);
    for (u32 i = 0; i < 16; ++i) EXPECT_EQ(ok.reply.bytes[8 + i], 0x55);
    EXPECT_EQ(card.block_reads, 1u);

    EXPECT_EQ(call(card, kBlockRead, {kFnStorage, location(256)}).code, kFileError);
    EXPECT_EQ(call(card, kBlockRead, {kFnStorage}).code, kFileError);
    EXPECT_EQ(call(card, kBlockRead, {kFnScreen, location(1)}).code, kFunctionNotSupported);
    EXPECT_EQ(card.block_reads, 1u);
}

TEST(MapleCard, MediaInformationBeforeAndAfterFormat) {
    MemoryCard card;
    auto before = call(card, kGetMediaInfo, {kFnStorage});
    ASSERT_EQ(before.code, kDataTransfer);
    ASSERT_EQ(before.reply.bytes.size(), 28u);
    card.format();
    auto after = call(card, kGetMediaInfo, {kFnStorage});
    ASSERT_EQ(after.reply.bytes.size(), 28u);
    for (u32 i = 4; i < 28; ++i) {
        const u32 off = 0x1FE40 + i - 4;
        if (off == 0x1FE4E || off == 0x1FE56) {
            EXPECT_NE(before.reply.bytes[i], after.reply.bytes[i]) << std::hex << off;
        } else {
            EXPECT_EQ(before.reply.bytes[i], after.reply.bytes[i]) << std::hex << off;
        }
    }
    EXPECT_EQ(card.media_info_reads, 2u);
    EXPECT_EQ(call(card, kGetMediaInfo, {}).code, kFileError);
    EXPECT_EQ(call(card, kGetMediaInfo, {kFnController}).code, kFunctionNotSupported);
}

TEST(MapleCard, CommandTable) {
    MemoryCard card;
    struct Case {
        u8 command;
        u8 code;
    };
    for (Case c : {Case{0, kUnknownCommand}, Case{3, kUnknownCommand}, Case{9, kUnknownCommand},
                   Case{13, kAcknowledge}, Case{14, kAcknowledge}, Case{15, kUnknownCommand},
                   Case{1, kDeviceStatus}, Case{2, kDeviceAllStatus}}) {
        EXPECT_EQ(call(card, c.command, {kFnStorage}).code, c.code) << int(c.command);
    }
    auto info = call(card, kAllStatusRequest, {});
    EXPECT_EQ(info.reply.bytes.size(), 192u);
    EXPECT_EQ(text(info.reply, 18, 13), "Visual Memory");
}

class MapleCardFile : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() /
                   ("maple_card_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
    std::vector<u8> read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::vector<u8>(std::istreambuf_iterator<char>(in), {});
    }
    void write(const fs::path& p, size_t size, u8 fill) {
        std::ofstream out(p, std::ios::binary);
        std::vector<char> bytes(size, static_cast<char>(fill));
        out.write(bytes.data(), bytes.size());
    }
};

TEST_F(MapleCardFile, BlockWriteLandsAtPhaseOffsetAndSaves) {
    MemoryCard card;
    ASSERT_TRUE(card.save_as((dir / "card.bin").string()));
    std::vector<u32> frame{kFnStorage, location(10, 3)};
    for (u32 i = 0; i < 8; ++i) frame.push_back(0x04030201u + i);
    auto w = call(card, kBlockWrite, frame);
    EXPECT_EQ(w.code, kAcknowledge);
    EXPECT_TRUE(w.reply.bytes.empty());
    EXPECT_EQ(card.block_writes, 1u);
    EXPECT_EQ(card.image[0x1580], 0x01);
    EXPECT_EQ(card.image[0x1580 + 31], 0x04);
    EXPECT_EQ(card.image[0x157F], 0);
    EXPECT_EQ(read(dir / "card.bin"), card.image) << "saved after the write";
    EXPECT_FALSE(fs::exists(dir / "card.bin.tmp"));
}

TEST_F(MapleCardFile, RefusedAndUnsavedWrites) {
    MemoryCard card;
    // Reaching past the end: refused, nothing written, not counted.
    std::vector<u32> past{kFnStorage, location(255, 3)};
    for (u32 i = 0; i < 33; ++i) past.push_back(0xAAAAAAAA);
    EXPECT_EQ(call(card, kBlockWrite, past).code, kFileError);
    EXPECT_EQ(card.block_writes, 0u);
    EXPECT_EQ(card.image[0x1FF80], 0);
    // Exactly to the end, but no file: written, counted, answered 0xFB.
    past.pop_back();
    EXPECT_EQ(call(card, kBlockWrite, past).code, kFileError);
    EXPECT_EQ(card.block_writes, 1u);
    EXPECT_EQ(card.image[0x1FFFF], 0xAA);
    // The screen function stores nothing.
    EXPECT_EQ(call(card, kBlockWrite, {kFnScreen, 0, 1, 2}).code, kAcknowledge);
    EXPECT_EQ(card.screen_writes, 1u);
    EXPECT_EQ(call(card, kBlockWrite, {kFnClock, 0}).code, kFunctionNotSupported);
    EXPECT_EQ(call(card, kBlockWrite, {kFnStorage}).code, kFileError);
}

TEST_F(MapleCardFile, FailedSaveKeepsTheOldFile) {
    MemoryCard card;
    const fs::path file = dir / "card.bin";
    write(file, MemoryCard::kImageSize, 0x5A);
    // A directory in the way of the temporary file makes the write fail.
    fs::create_directories(dir / "card.bin.tmp" / "x");
    card.path = file.string();
    EXPECT_FALSE(card.save());
    EXPECT_EQ(read(file), std::vector<u8>(MemoryCard::kImageSize, 0x5A));
}

TEST_F(MapleCardFile, LoadResults) {
    MemoryCard card;
    const fs::path good = dir / "good.bin";
    write(good, MemoryCard::kImageSize, 0x42);
    EXPECT_EQ(card.load(good.string()), MemoryCard::kLoaded);
    EXPECT_EQ(card.path, good.string());
    EXPECT_EQ(card.image[0x1FFFF], 0x42);

    EXPECT_EQ(card.load((dir / "missing.bin").string()), MemoryCard::kNoFile);
    EXPECT_TRUE(card.path.empty());

    const fs::path big = dir / "big.bin";
    write(big, MemoryCard::kImageSize + 1, 0x13);
    EXPECT_EQ(card.load(good.string()), MemoryCard::kLoaded);
    EXPECT_EQ(card.load(big.string()), MemoryCard::kWrongSize);
    EXPECT_TRUE(card.path.empty()) << "the previous path is forgotten";
    EXPECT_EQ(card.image[0], 0x42) << "the image is untouched";

    // A directory has a size but cannot be read as an image.
    EXPECT_NE(card.load(dir.string()), MemoryCard::kLoaded);
    EXPECT_EQ(card.image[0], 0x42);
}

}  // namespace
}  // namespace orvex::maple
