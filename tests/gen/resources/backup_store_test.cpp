// The backup record store: the mount's layout, header choice, record copy choice and format;
// the frame commit; and record loads and saves on a stand-in area, with their copy choice,
// fallback, generations, argument checks and the order of their writes.
#include <gtest/gtest.h>

#include "tests/gen/resources/backup_store_fixture.h"

namespace orvex::gen::test {
namespace {

namespace B = backup_records;

constexpr u32 kMarker = 0x55555555;

struct LayoutCase {
    const char* what;
    std::vector<s32> sizes;
    u32 result;
    std::vector<u32> size_table, offset_table;  // kMarker: left as it was
};
const LayoutCase kLayouts[] = {
    {"the game's sizes with a gap", {12, 10, 0, 160, 120}, 1,
     {12, 10, 0, 0, 0, 0, 0}, {0, 24, 0, 44, 364, 0, 0}},
    {"one-copy records take their size once", {-12, 10, -4}, 1,
     {u32(-12), 10, u32(-4), 0, 0, 0, 0}, {0, 12, 32, 0, 0, 0, 0}},
    {"running offset reaching the room", {0x7000, 0x8000}, B::kTooLarge,
     {0x7000, 0x8000, kMarker, kMarker, kMarker, kMarker, kMarker},
     {0, 0xe000, kMarker, kMarker, kMarker, kMarker, kMarker}},
    {"running offset one below the room", {0x7000, 0x7fff, -1}, 1,
     {0x7000, 0x7fff, u32(-1), 0, 0, 0, 0}, {0, 0xe000, 0x1dffe, 0, 0, 0, 0}},
};

TEST_F(BackupStoreTest, MountLaysOutTheRecords) {
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.what);
        for (u32 i = 0; i < 7; ++i) {
            mem.put32(B::kRecordSize + 4 * i, kMarker);
            mem.put32(B::kRecordOffset + 4 * i, kMarker);
        }
        set_sizes(c.sizes);
        fill_area(0);
        clear_transfers();
        EXPECT_EQ(mount(), c.result);
        for (u32 i = 0; i < 7; ++i) {
            EXPECT_EQ(table(B::kRecordSize, i), c.size_table[i]) << i;
            EXPECT_EQ(table(B::kRecordOffset, i), c.offset_table[i]) << i;
        }
        if (c.result == B::kTooLarge) EXPECT_TRUE(reads.empty());
    }
}

TEST_F(BackupStoreTest, MountFormatsAnEmptyArea) {
    set_sizes({12, 10, 160, 120});
    mem.put32(B::kHeaderCopyLive, 1);
    EXPECT_EQ(mount(), B::kFormattedNow);
    // Copy 0 with generation 0, then copy 1 with generation 1, each verified.
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0], (Access{32, 96, 0}));
    EXPECT_EQ(writes[1], (Access{128, 96, 0}));
    const std::vector<u8> copy0 = area(32, 96), copy1 = area(128, 96);
    EXPECT_EQ(copy0[B::kGeneration], 0);
    EXPECT_EQ(copy1[B::kGeneration], 1);
    EXPECT_EQ(copy0[B::kFormatMark], B::kFormatted);
    const u32 crc = reference_crc32({copy0.begin(), copy0.begin() + 68});
    EXPECT_EQ(mem.get32(B::kHeader + B::kHeaderCrc), crc);
    EXPECT_EQ(std::vector<u8>(copy1.begin(), copy1.begin() + 72), std::vector<u8>(copy0.begin(), copy0.begin() + 72));
    EXPECT_EQ(word(B::kHeader + B::kLayoutId), kLayout);
    EXPECT_EQ(word(B::kHeaderCopy), 0u);
    EXPECT_EQ(word(B::kHeaderCopyLast), 0u);
    EXPECT_EQ(word(B::kHeaderCopyLive), 1u);  // the mount leaves it alone
    for (u32 r = 1; r <= 4; ++r) EXPECT_EQ(load(r, 10), B::kNotSaved) << r;
}

TEST_F(BackupStoreTest, MountRetriesReadsAndWritesUntilTheyVerify) {
    set_sizes({12});
    verify_failures = {32, 32, 128, 32, 128};
    EXPECT_EQ(mount(), B::kFormattedNow);
    EXPECT_EQ(reads, (std::vector<Access>{{32, 96, 0}, {32, 96, 0}, {32, 96, 0}, {128, 96, 0}, {128, 96, 0}}));
    EXPECT_EQ(writes, (std::vector<Access>{{32, 96, 0}, {32, 96, 0}, {128, 96, 0}, {128, 96, 0}}));
}

struct HeaderCase {
    const char* what;
    u8 g0, g1;
    bool valid0, valid1;
    u32 layout1;  // layout id of copy 1
    u32 result, chosen;
};
const HeaderCase kHeaders[] = {
    {"255 before 0: copy 1", 255, 0, true, true, kLayout, 0, 1},
    {"0 after 255: copy 0", 0, 255, true, true, kLayout, 0, 0},
    {"equal: copy 1", 9, 9, true, true, kLayout, 0, 1},
    {"larger: copy 0", 10, 9, true, true, kLayout, 0, 0},
    {"newer copy damaged: the other", 10, 9, false, true, kLayout, 0, 1},
    {"newer copy 1 damaged: copy 0", 3, 4, true, false, kLayout, 0, 0},
    {"both damaged: formatted", 3, 4, false, false, kLayout, 1, 0},
    {"other layout id: formatted", 3, 4, true, true, 0x7654321, 1, 0},
};

TEST_F(BackupStoreTest, MountChoosesTheNewerValidHeader) {
    set_sizes({12, 10});
    for (const HeaderCase& c : kHeaders) {
        SCOPED_TRACE(c.what);
        std::vector<u8> h0 = header_image(kLayout, c.g0), h1 = header_image(c.layout1, c.g1);
        h1[20] = 0x77;  // tells the copies apart (copy_crc of record 1, copy 0)
        const u32 crc1 = reference_crc32({h1.begin(), h1.begin() + 68});
        for (int k = 0; k < 4; ++k) h1[68 + k] = u8(crc1 >> (8 * k));
        if (!c.valid0) h0[68] ^= 1;
        if (!c.valid1) h1[69] ^= 1;
        put_area(32, h0);
        put_area(128, h1);
        for (u32 i = 0; i < 96; ++i) mem.put8(B::kHeader + i, 0xee);
        clear_transfers();
        EXPECT_EQ(mount(), c.result);
        EXPECT_EQ(word(B::kHeaderCopy), c.chosen);
        EXPECT_EQ(word(B::kHeaderCopyLast), c.chosen);
        if (c.result == 0) {
            EXPECT_EQ(mem.get_bytes(B::kHeader, 96), c.chosen == 0 ? h0 : h1);
            EXPECT_TRUE(writes.empty());
        } else {
            EXPECT_EQ(writes.size(), 2u);
        }
    }
}

TEST_F(BackupStoreTest, MountChoosesRecordCopiesByGeneration) {
    struct Case {
        u8 a, b;
        u32 current;
    };
    const Case cases[] = {{7, 7, 1}, {8, 7, 0}, {7, 8, 1}, {0, 255, 0}, {255, 0, 1}, {0, 0, 1}, {255, 254, 0}};
    set_sizes({12, 10, 8, 8, 8, 8, 8});
    std::vector<u8> h = header_image(kLayout, 5);
    for (u32 i = 0; i < 7; ++i) {
        h[73 + 2 * i] = cases[i].a;
        h[74 + 2 * i] = cases[i].b;
    }
    put_area(32, h);
    put_area(128, h);
    EXPECT_EQ(mount(), 0u);
    for (u32 i = 0; i < 7; ++i) {
        EXPECT_EQ(table(B::kRecordCopy, i), cases[i].current) << i;
        EXPECT_EQ(table(B::kRecordCopyLive, i), cases[i].current) << i;
    }
}

TEST_F(BackupStoreTest, FrameCommitAdoptsTheLiveIndices) {
    struct Case {
        const char* what;
        u32 copy, last, live;
        u8 generation;
        u8 generation_after;
    };
    const Case cases[] = {
        {"no change", 1, 1, 1, 7, 7},
        {"header copy changed", 0, 0, 1, 7, 8},
        {"generation wraps", 1, 1, 0, 255, 0},
        {"copy already moved without the last word", 1, 0, 1, 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(B::kHeaderCopy, c.copy);
        mem.put32(B::kHeaderCopyLast, c.last);
        mem.put32(B::kHeaderCopyLive, c.live);
        mem.put8(B::kHeader + B::kGeneration, c.generation);
        for (u32 i = 0; i < 7; ++i) {
            mem.put32(B::kRecordCopy + 4 * i, 0);
            mem.put32(B::kRecordCopyLive + 4 * i, i & 1);
        }
        commit();
        EXPECT_EQ(word(B::kHeaderCopy), c.live);
        EXPECT_EQ(word(B::kHeaderCopyLast), c.live == c.last ? c.last : c.live);
        EXPECT_EQ(mem.get8(B::kHeader + B::kGeneration), c.generation_after);
        for (u32 i = 0; i < 7; ++i) EXPECT_EQ(table(B::kRecordCopy, i), i & 1) << i;
    }
}

class BackupRecords : public BackupStoreTest {
protected:
    void SetUp() override {
        BackupStoreTest::SetUp();
        set_sizes({16, 12, -8});
        ASSERT_EQ(mount(), B::kFormattedNow);
        commit();
        clear_transfers();
    }
    void save_pattern(u32 record, u32 length, u8 seed) {
        fill_buffer(length, seed);
        ASSERT_EQ(save(record, length), 0u);
    }
    std::vector<u8> pattern(u32 length, u8 seed) {
        std::vector<u8> out;
        for (u32 i = 0; i < length; ++i) out.push_back(u8(seed + 3 * i));
        return out;
    }
};

TEST_F(BackupRecords, ArgumentsAreCheckedBeforeAnyTransfer) {
    struct Case {
        const char* what;
        u32 record, length, load, save;
    };
    const Case cases[] = {
        {"record -1", u32(-1), 4, B::kBadRecord, B::kBadRecord},
        {"record 7", 7, 4, B::kBadRecord, B::kBadRecord},
        {"record not defined", 3, 4, B::kNotSaved, B::kBadRecord},
        {"one byte over the slot", 1, 13, B::kNotSaved, B::kTooLarge},
        {"one-copy slot overrun", 2, 9, B::kNotSaved, B::kTooLarge},
        {"never saved", 1, 12, B::kNotSaved, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fill_buffer(16, 0x40);
        EXPECT_EQ(load(c.record, c.length), c.load);
        EXPECT_EQ(buffer(16), pattern(16, 0x40));
        EXPECT_TRUE(reads.empty());
        const std::vector<u8> header = mem.get_bytes(B::kHeader, 96);
        EXPECT_EQ(save(c.record, c.length), c.save);
        if (c.save != 0) {
            EXPECT_TRUE(writes.empty());
            EXPECT_EQ(mem.get_bytes(B::kHeader, 96), header);
        }
        clear_transfers();
    }
    // A record saved with its length but marked saved loads -3 past its slot.
    EXPECT_EQ(load(1, 13), B::kTooLarge);
}

TEST_F(BackupRecords, SaveWritesTheOtherCopyThenTheOtherHeader) {
    save_pattern(1, 12, 1);
    // Record 1 copy 1 lies at base + 32 + 12; then the header copy that is not current.
    EXPECT_EQ(writes, (std::vector<Access>{{kBase + 32 + 12, 12, 0}, {128, 96, 0}}));
    EXPECT_EQ(area(kBase + 32 + 12, 12), pattern(12, 1));
    EXPECT_EQ(mem.get8(B::kHeader + B::kCopyGeneration + 2 + 1), 1);
    EXPECT_EQ(table(B::kRecordCopyLive, 1), 1u);
    EXPECT_EQ(word(B::kHeaderCopyLive), 1u);
    EXPECT_EQ(mem.get8(B::kHeader + B::kWrittenMark + 1), B::kWritten);
    EXPECT_EQ(word(B::kHeader + B::kCopyCrc + 8 + 4), reference_crc32(pattern(12, 1)));
    // The header's own stores in the order the save makes them.
    std::vector<u32> order;
    for (const StoreRecord& s : mem.stores) {
        if (s.address == B::kHeader + B::kCopyGeneration + 3 || s.address == B::kRecordCopyLive + 4 ||
            s.address == B::kHeader + B::kCopyCrc + 12 || s.address == B::kHeader + B::kWrittenMark + 1 ||
            s.address == B::kHeader + B::kHeaderCrc || s.address == B::kHeaderCopyLive) {
            order.push_back(s.address);
            EXPECT_EQ(s.pc, 0x8c0f46ecu);
        }
    }
    EXPECT_EQ(order, (std::vector<u32>{B::kHeader + B::kCopyGeneration + 3, B::kRecordCopyLive + 4,
                                       B::kHeader + B::kCopyCrc + 12, B::kHeader + B::kWrittenMark + 1,
                                       B::kHeader + B::kHeaderCrc, B::kHeaderCopyLive}));
    // The area's header copy is the RAM header.
    EXPECT_EQ(area(128, 96), mem.get_bytes(B::kHeader, 96));
}

TEST_F(BackupRecords, SavesBecomeCurrentAtTheFrameCommit) {
    save_pattern(0, 16, 10);
    commit();
    save_pattern(0, 16, 20);
    save_pattern(0, 16, 30);  // the same frame: the same copy and generation
    ASSERT_EQ(writes.size(), 6u);
    EXPECT_EQ(writes[2], writes[4]);
    EXPECT_EQ(writes[3], writes[5]);
    EXPECT_EQ(writes[2].offset, kBase);
    EXPECT_EQ(writes[3].offset, 32u);
    EXPECT_EQ(mem.get8(B::kHeader + B::kCopyGeneration), 2);
    EXPECT_EQ(load(0, 16), 0u);
    EXPECT_EQ(buffer(16), pattern(16, 10));
    commit();
    EXPECT_EQ(load(0, 16), 0u);
    EXPECT_EQ(buffer(16), pattern(16, 30));
    // A fresh mount finds the same state.
    clear_transfers();
    EXPECT_EQ(mount(), 0u);
    EXPECT_EQ(load(0, 16), 0u);
    EXPECT_EQ(buffer(16), pattern(16, 30));
}

TEST_F(BackupRecords, LoadFallsBackToTheOtherCopy) {
    save_pattern(1, 12, 1);
    commit();
    save_pattern(1, 12, 2);
    commit();  // copy 0 current (pattern 2), copy 1 holds pattern 1
    struct Case {
        const char* what;
        bool damage0, damage1;
        u32 result;
        u32 live;
        u8 seed;
    };
    const Case cases[] = {
        {"both good", false, false, 0, 0, 2},
        {"current damaged", true, false, 0, 1, 1},
        {"both damaged", true, true, B::kBadCrc, 0, 0},
    };
    const std::vector<u8> copy0 = area(kBase + 32, 12), copy1 = area(kBase + 44, 12);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put_area(kBase + 32, copy0);
        put_area(kBase + 44, copy1);
        if (c.damage0) mem.put8(kAreaStandIn + kBase + 32 + 5, 0xff);
        if (c.damage1) mem.put8(kAreaStandIn + kBase + 44 + 5, 0xff);
        mem.put32(B::kRecordCopyLive + 4, 0);
        clear_transfers();
        EXPECT_EQ(load(1, 12), c.result);
        EXPECT_EQ(table(B::kRecordCopyLive, 1), c.live);
        if (c.result == 0) EXPECT_EQ(buffer(12), pattern(12, c.seed));
        EXPECT_EQ(reads.size(), c.damage0 ? 2u : 1u);
    }
    // The fallback made copy 1 current at the commit; the next save overwrites copy 0.
    put_area(kBase + 32, copy0);
    put_area(kBase + 44, copy1);
    mem.put8(kAreaStandIn + kBase + 32 + 5, 0xff);
    ASSERT_EQ(load(1, 12), 0u);
    commit();
    EXPECT_EQ(table(B::kRecordCopy, 1), 1u);
    clear_transfers();
    save_pattern(1, 12, 3);
    EXPECT_EQ(writes[0].offset, kBase + 32);
}

TEST_F(BackupRecords, GenerationsWrapAndShortLoadsFail) {
    mem.put8(B::kHeader + B::kCopyGeneration, 255);  // record 0, copy 0 current
    save_pattern(0, 16, 5);
    EXPECT_EQ(mem.get8(B::kHeader + B::kCopyGeneration + 1), 0);
    commit();
    EXPECT_EQ(load(0, 15), B::kBadCrc);  // a shorter length: its CRC does not match
    EXPECT_EQ(reads.size(), 2u);
}

TEST_F(BackupRecords, OneCopyRecordIsOverwrittenInPlace) {
    save_pattern(2, 8, 7);
    EXPECT_EQ(writes[0], (Access{kBase + 56, 8, 0}));
    EXPECT_EQ(mem.get8(B::kHeader + B::kCopyGeneration + 4), 0);
    EXPECT_EQ(mem.get8(B::kHeader + B::kCopyGeneration + 5), 0);
    EXPECT_EQ(word(B::kHeader + B::kCopyCrc + 16), reference_crc32(pattern(8, 7)));
    fill_buffer(8, 0);
    EXPECT_EQ(load(2, 8), 0u);  // the same frame: the new data at once
    EXPECT_EQ(buffer(8), pattern(8, 7));
    mem.put8(kAreaStandIn + kBase + 56, 0);
    EXPECT_EQ(load(2, 8), B::kBadCrc);
    EXPECT_EQ(reads.size(), 2u);  // no other copy to fall back to
    EXPECT_EQ(table(B::kRecordCopyLive, 2), 0u);
}

TEST_F(BackupRecords, TransfersRepeatUntilVerified) {
    verify_failures = {kBase + 16, 128};
    save_pattern(0, 16, 9);
    EXPECT_EQ(writes, (std::vector<Access>{{kBase + 16, 16, 0}, {kBase + 16, 16, 0}, {128, 96, 0}, {128, 96, 0}}));
    commit();
    clear_transfers();
    verify_failures = {kBase + 16, kBase + 16};
    EXPECT_EQ(load(0, 16), 0u);
    EXPECT_EQ(reads.size(), 3u);
}

}  // namespace
}  // namespace orvex::gen::test
