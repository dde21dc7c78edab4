#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "port/net/saves.h"
#include "port/net/state_file.h"
#include "tests/port/temp_folder.h"

using namespace tavun::net;
using Bytes = std::vector<std::uint8_t>;

namespace {

TEST(NetSaves, PackingExamples) {
    struct Case {
        Bytes in, out;
    } cases[] = {
        {{0x41, 0x41, 0x41, 0x42}, {0x80, 0x41, 0x00, 0x42}},
        {{0x41, 0x42}, {0x01, 0x41, 0x42}},
        {Bytes(200, 0), {0xFF, 0x00, 0xC3, 0x00}},
        {{0x41, 0x41, 0x42, 0x42, 0x42}, {0x01, 0x41, 0x41, 0x80, 0x42}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pack_saves(c.in), c.out);
        Bytes back;
        EXPECT_TRUE(unpack(c.out, back, c.in.size()));
        EXPECT_EQ(back, c.in);
    }
    Bytes distinct(129);
    for (int i = 0; i < 129; ++i) distinct[i] = static_cast<std::uint8_t>(i);
    Bytes packed = pack_saves(distinct);
    ASSERT_EQ(packed.size(), 131u);
    EXPECT_EQ(packed[0], 0x7F);
    EXPECT_EQ(packed[129], 0x00);
}

TEST(NetSaves, PackingRoundTripsMixedData) {
    Bytes data;
    for (int i = 0; i < 5000; ++i) data.push_back(static_cast<std::uint8_t>((i / 7) % 3 == 0 ? 0xFF : i * 31));
    Bytes packed = pack_saves(data), back;
    ASSERT_TRUE(unpack(packed, back, data.size()));
    EXPECT_EQ(back, data);
    std::uint32_t lengths[2] = {3000, 2000};
    EXPECT_TRUE(plan_is_sane(lengths, static_cast<std::uint32_t>(packed.size()), packet_count(packed.size())));
}

TEST(NetSaves, UnpackRefusesDamage) {
    Bytes out;
    EXPECT_FALSE(unpack({0x81}, out, 4));
    EXPECT_FALSE(unpack({0x02, 0x41, 0x42}, out, 3));
    EXPECT_FALSE(unpack({0x80, 0x41}, out, 4));
    // Stops as soon as the output would pass the expected size.
    EXPECT_FALSE(unpack({0xFF, 0x00, 0xFF, 0x00}, out, 100));
    EXPECT_LE(out.size(), 100u);
}

TEST(NetSaves, PacketsAndPlans) {
    EXPECT_EQ(packet_count(480), 1u);
    EXPECT_EQ(packet_count(481), 2u);
    EXPECT_EQ(packet_count(0), 0u);
    std::uint32_t none[2] = {0, 0};
    EXPECT_TRUE(plan_is_sane(none, 0, 0));
    EXPECT_FALSE(plan_is_sane(none, 1, 1));
    std::uint32_t flash[2] = {131072, 131072};
    EXPECT_FALSE(plan_is_sane(flash, 1000, 3));       // count disagrees with size
    EXPECT_FALSE(plan_is_sane(flash, 100, 1));        // too small for 256 KiB
    EXPECT_FALSE(plan_is_sane(flash, 300000, 625));   // larger than any packing
    std::uint32_t huge[2] = {kMaxSaveFile + 1, 0};
    EXPECT_FALSE(plan_is_sane(huge, 100000, packet_count(100000)));
}

TEST(NetSaves, QueueAndReceiverBookkeeping) {
    PacketQueue q;
    q.reset(3);
    q.push_all();
    q.push(1);   // already queued
    q.push(9);   // out of range
    std::vector<std::uint32_t> order;
    while (!q.empty()) order.push_back(q.pop());
    EXPECT_EQ(order, (std::vector<std::uint32_t>{0, 1, 2}));

    PacketReceiver rx;
    rx.reset(1000, 3);  // 480 + 480 + 40
    Bytes full(480, 7), tail(40, 9);
    EXPECT_FALSE(rx.store(0, full.data(), 479));  // a non-last packet must be whole
    EXPECT_FALSE(rx.store(2, full.data(), 41));   // the last must hold exactly the rest
    EXPECT_FALSE(rx.store(3, tail.data(), 40));
    EXPECT_TRUE(rx.store(2, tail.data(), 40));
    EXPECT_FALSE(rx.store(2, tail.data(), 40));  // duplicate
    EXPECT_EQ(rx.missing(64), (std::vector<std::uint32_t>{0, 1}));
    EXPECT_TRUE(rx.store(0, full.data(), 480));
    EXPECT_TRUE(rx.store(1, full.data(), 480));
    EXPECT_TRUE(rx.complete());
    EXPECT_EQ(rx.buffer()[999], 9);

    rx.reset(480 * 100, 100);
    EXPECT_EQ(rx.missing(64).size(), 64u);
    EXPECT_EQ(rx.missing(64).back(), 63u);
}

TEST(NetSaves, ReadAndWriteSaveFiles) {
    TempFolder dir;
    std::string in = (dir.path() / "in").string();
    dir.write(dir.path() / "in" / "aw_bios_flash.bin", std::string(300, 'b'));
    dir.write(dir.path() / "in" / "console.bin", std::string(100, 'c'));
    SaveBundle bundle;
    std::string reason;
    ASSERT_TRUE(read_saves(in, bundle, reason));
    EXPECT_EQ(bundle.lengths[0], 300u);
    EXPECT_EQ(bundle.lengths[1], 100u);
    EXPECT_EQ(bundle.bytes.size(), 400u);
    EXPECT_EQ(bundle.packets, packet_count(bundle.packed.size()));

    std::string out = (dir.path() / "out").string();
    dir.write(dir.path() / "out" / "aw_bios_flash.bin", "stale");
    std::uint32_t lengths[2] = {0, 100};
    ASSERT_TRUE(write_saves(out, bundle.bytes, lengths));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "out" / "aw_bios_flash.bin"));
    EXPECT_EQ(TempFolder::read(dir.path() / "out" / "console.bin"), std::string(100, 'b'));

    // A folder without save files: nothing, packed to nothing.
    ASSERT_TRUE(read_saves((dir.path() / "none").string(), bundle, reason));
    EXPECT_EQ(bundle.packets, 0u);
    EXPECT_TRUE(bundle.packed.empty());
}

TEST(NetSaves, DataFingerprintOrderAndGaps) {
    TempFolder dir;
    std::string old = std::filesystem::current_path().string();
    std::filesystem::current_path(dir.path());
    std::uint64_t empty = data_hash();
    // No data folder and no payload: the payload's name and "-".
    std::uint64_t h = kFoldBasis;
    std::string name = "tavun_payload.bin";
    h = hash_bytes(h, reinterpret_cast<const std::uint8_t*>(name.data()), name.size());
    h = (h ^ '-') * 0x100000001b3ull;
    EXPECT_EQ(empty, h);

    dir.write(dir.path() / "data" / "b.dec", "bbb");
    dir.write(dir.path() / "data" / "A.dec", "aaaaaaaaaa");
    dir.write(dir.path() / "data" / "c.txt", "ignored");
    dir.write(dir.path() / "config" / "extracted" / "tavun_payload.bin", "payload");
    std::uint64_t expect = kFoldBasis;
    for (auto [file, content] : {std::pair<std::string, std::string>{"A.dec", "aaaaaaaaaa"},
                                 {"b.dec", "bbb"},
                                 {"tavun_payload.bin", "payload"}}) {
        expect = hash_bytes(expect, reinterpret_cast<const std::uint8_t*>(file.data()), file.size());
        expect = hash_bytes(expect, reinterpret_cast<const std::uint8_t*>(content.data()), content.size());
    }
    EXPECT_EQ(data_hash(), expect);
    std::filesystem::current_path(old);
    EXPECT_NE(exe_hash(), 0u);
    EXPECT_EQ(exe_hash(), exe_hash());
}

TEST(NetSaves, BootStateKeyDependsOnTheBiosFlashOnly) {
    Bytes saves(200, 1);
    std::uint64_t k = boot_state_key_of(1, 2, saves, 100);
    EXPECT_NE(k, 0u);
    Bytes other = saves;
    other[150] = 9;  // console flash part
    EXPECT_EQ(boot_state_key_of(1, 2, other, 100), k);
    other[50] = 9;
    EXPECT_NE(boot_state_key_of(1, 2, other, 100), k);
    EXPECT_NE(boot_state_key_of(1, 3, saves, 100), k);
    EXPECT_NE(boot_state_key_of(1, 2, saves, 101), k);
}

}  // namespace
