// The four board record kinds as one table: what the savers write where, the CRC and name
// checks of the readers, the loaders' choice of image and their defaults.
#include <gtest/gtest.h>

#include "gen/tavun_part_15/board_images.h"
#include "tests/gen/backup/backup_fixture.h"

namespace orvex::gen::test {
namespace {

using backup::RecordImage;
constexpr u32 kGameSettingsUpdate = 0x8c0f7ee4;

struct Kind {
    const char* name;
    RecordImage image;
    sh4::GuestFn saver, reader, loader, defaults;
    u32 saver_at, reader_at, loader_at, defaults_at;
    bool both_images;  // the saver writes the lower image, then the upper one
    bool retries;      // the reader repeats a refused read
    const char* text;  // the name string in the program image
};
const Kind kKinds[] = {
    {"A", backup::kCountersImage, fn_8c10253c, fn_8c1025e0, fn_8c102698, fn_8c102834, 0x8c10253c,
     0x8c1025e0, 0x8c102698, 0x8c102834, false, true, "COUNTERS"},
    {"B", backup::kRunCountersImage, fn_8c1028c0, fn_8c102964, fn_8c102a24, fn_8c102aaa, 0x8c1028c0,
     0x8c102964, 0x8c102a24, 0x8c102aaa, false, true, "RUNCOUNTERS"},
    {"C", backup::kIoSettingsImage, fn_8c102ac6, fn_8c102b74, fn_8c102c30, fn_8c102cb6, 0x8c102ac6,
     0x8c102b74, 0x8c102c30, 0x8c102cb6, true, false, "IOSETTINGSNAME"},
    {"D", backup::kGameSettingsImage, fn_8c102d22, fn_8c102dd0, fn_8c102e8c, fn_8c102f12, 0x8c102d22,
     0x8c102dd0, 0x8c102e8c, 0x8c102f12, true, false, "GAMESETTINGS"},
};

class BoardImages : public BackupTest {
protected:
    void SetUp() override {
        BackupTest::SetUp();
        stand_in_area();
        reference_crc();
        for (const Kind& k : kKinds) {
            mem.put_string(k.image.name_text, k.text);
            stubs.stub(k.image.accessor, returns(k.image.record));
            for (u32 a : {k.saver_at, k.reader_at, k.loader_at, k.defaults_at}) stubs.allow(a);
        }
        stubs.stub(kGameSettingsUpdate);
        mem.put8(board::kIoPresetFlag, 0);
        mem.put8(board::kGamePresetFlag, 0);
    }
    void fill_record(const Kind& k, u8 seed) {
        for (u32 i = 0; i < k.image.size; ++i) mem.put8(k.image.record + i, u8(seed + 3 * i));
    }
    std::vector<u8> record(const Kind& k) const { return mem.get_bytes(k.image.record, k.image.size); }
    // A valid image of `payload` at `offset`, gap bytes 0x5a, CRC over the image with its field 0.
    void put_image(const Kind& k, u32 offset, const std::vector<u8>& payload, const char* name = nullptr) {
        std::vector<u8> image(k.image.image_size, 0x5a);
        std::copy(payload.begin(), payload.end(), image.begin());
        std::fill_n(image.begin() + k.image.crc_field, 4, 0);
        const std::string text = name ? name : k.text;
        std::copy(text.begin(), text.end(), image.begin() + k.image.name_field);
        image[k.image.name_field + text.size()] = 0;
        const u32 crc = reference_crc32(image);
        for (u32 b = 0; b < 4; ++b) image[k.image.crc_field + b] = u8(crc >> (8 * b));
        put_area(offset, image);
    }
    static std::vector<u8> payload(const Kind& k, u8 seed) {
        std::vector<u8> p(k.image.size);
        for (u32 i = 0; i < p.size(); ++i) p[i] = u8(seed + 5 * i);
        return p;
    }
    u32 lower(const Kind& k) const { return k.image.base; }
    u32 upper(const Kind& k) const { return k.image.base + k.image.image_size; }
};

TEST_F(BoardImages, SaversWriteNamedImagesWithTheirCrc) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        fill_record(k, 0x10);
        // Gap bytes and the rest of the name field keep what the buffer held.
        for (u32 i = 0; i < k.image.image_size; ++i) mem.put8(k.image.buffer + i, 0xee);
        writes.clear();
        fill_registers();
        const sh4::Ctx before = regs();
        EXPECT_EQ(call(k.saver, k.image.base, 0x100), 0u);
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        const std::vector<Access> expected =
            k.both_images ? std::vector<Access>{{lower(k), k.image.image_size, 0}, {upper(k), k.image.image_size, 0}}
                          : std::vector<Access>{{lower(k), k.image.image_size, 0}};
        EXPECT_EQ(writes, expected);
        std::vector<u8> image = area(lower(k), k.image.image_size);
        EXPECT_EQ(std::vector<u8>(image.begin(), image.begin() + k.image.size), record(k));
        for (u32 i = k.image.size; i < k.image.crc_field; ++i) EXPECT_EQ(image[i], 0xee) << i;
        EXPECT_EQ(mem.get_string(kAreaStandIn + lower(k) + k.image.name_field), k.text);
        EXPECT_EQ(image.back(), 0xee);
        u32 stored = 0;
        for (u32 b = 0; b < 4; ++b) stored |= u32(image[k.image.crc_field + b]) << (8 * b);
        std::fill_n(image.begin() + k.image.crc_field, 4, 0);
        EXPECT_EQ(stored, reference_crc32(image));
        if (k.both_images) {
            EXPECT_EQ(area(upper(k), k.image.image_size), area(lower(k), k.image.image_size));
            continue;
        }
        // Any other low byte writes the upper image.
        writes.clear();
        EXPECT_EQ(call(k.saver, k.image.base, 0xff01), 0u);
        EXPECT_EQ(writes, (std::vector<Access>{{upper(k), k.image.image_size, 0}}));
    }
}

TEST_F(BoardImages, ARefusedWriteIsReturnedAndNotRepeated) {
    write_status = [](u32, u32) { return backup::kBusy; };
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        writes.clear();
        EXPECT_EQ(call(k.saver, k.image.base, 0), backup::kBusy);
        EXPECT_EQ(writes, (std::vector<Access>{{lower(k), k.image.image_size, backup::kBusy}}));
    }
}

TEST_F(BoardImages, LoadersOverBlankAreasFallBackToDefaults) {
    struct Preset {
        u8 io_flag, game_flag;
    };
    for (u8 fill : {u8(0x00), u8(0xff)}) {
        for (Preset p : {Preset{0, 0}, Preset{1, 1}}) {
            SCOPED_TRACE(::testing::Message() << "fill " << int(fill) << " presets " << int(p.io_flag));
            fill_area(fill);
            mem.put8(board::kIoPresetFlag, p.io_flag);
            mem.put8(board::kGamePresetFlag, p.game_flag);
            mem.put_bytes(board::kIoPresets, {0x21, 0x22, 0x23});
            mem.put_bytes(board::kGamePresetByte1, {0x31, 0x32, 0x33, 0x34, 0x35});
            for (const Kind& k : kKinds) {
                SCOPED_TRACE(k.name);
                fill_record(k, 0x40);
                writes.clear();
                stubs.calls.clear();
                EXPECT_EQ(call(k.loader, k.image.base), 1u);
                std::vector<u8> expected(k.image.size, 0);
                std::vector<Access> expected_writes;
                if (k.image.record == backup::kIoSettingsImage.record) {
                    if (p.io_flag == 1) expected = {0, 0x21, 0x22, 0x23, 15};
                    else expected = {0, 0, 0, 0, 15};
                    expected_writes = {{0x240, 32, 0}, {0x260, 32, 0}};
                } else if (k.image.record == backup::kGameSettingsImage.record) {
                    expected = record(k);  // the bytes the update would derive keep their values here
                    expected[0] = 0;
                    expected[2] = 0;
                    if (p.game_flag == 1) {
                        expected[1] = 0x31, expected[16] = 0x32, expected[15] = 0x33;
                        expected[3] = 0x34, expected[4] = 0x35;
                    } else {
                        expected[1] = 0, expected[15] = 0, expected[16] = 3;
                        expected[3] = expected[4] = expected[5] = expected[6] = 0;
                    }
                    expected_writes = {{0x120, 40, 0}, {0x148, 40, 0}};
                    const auto updates = stubs.calls_to(kGameSettingsUpdate);
                    ASSERT_EQ(updates.size(), 2u);
                    EXPECT_EQ(updates[0].r[0], 0u);
                    EXPECT_EQ(updates[0].r[1], expected[3]);
                    EXPECT_EQ(updates[1].r[0], 1u);
                    EXPECT_EQ(updates[1].r[1], expected[4]);
                }
                EXPECT_EQ(record(k), expected);
                EXPECT_EQ(writes, expected_writes);
            }
        }
    }
}

TEST_F(BoardImages, TheFirstValidImageIsLoaded) {
    struct Case {
        const char* what;
        bool lower_valid, upper_valid;
        const char* lower_name;
        u8 expected_seed;  // 1 lower, 2 upper
    };
    const Case cases[] = {
        {"both valid", true, true, nullptr, 1},
        {"lower damaged", false, true, nullptr, 2},
        {"lower under another name", true, true, "OTHERNAME", 2},
    };
    for (const Kind& k : kKinds) {
        if (k.image.record == backup::kCountersImage.record) continue;  // the newer one: below
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(k.name) + ": " + c.what);
            fill_area(0);
            put_image(k, lower(k), payload(k, 1), c.lower_name);
            put_image(k, upper(k), payload(k, 2));
            if (!c.lower_valid) mem.put8(kAreaStandIn + lower(k) + 1, 0x99);
            reads.clear();
            writes.clear();
            EXPECT_EQ(call(k.loader, k.image.base), 0u);
            EXPECT_EQ(record(k), payload(k, c.expected_seed));
            EXPECT_TRUE(writes.empty());
            EXPECT_EQ(reads.size(), c.expected_seed == 1 ? 1u : 2u);
            EXPECT_EQ(mem.get32(k.image.buffer + k.image.crc_field), 0u);  // left at 0 by the check
        }
    }
}

TEST_F(BoardImages, CountersTakeTheNewerOfTwoValidImages) {
    const Kind& k = kKinds[0];
    struct Case {
        const char* what;
        std::vector<std::pair<u32, u32>> lower_words, upper_words;  // (offset, value)
        bool upper_valid, lower_valid;
        u8 taken;  // 1 lower, 2 upper
    };
    const Case cases[] = {
        {"equal compared words", {{0, 9}}, {{0, 1}}, true, true, 1},
        {"upper larger in +36 only", {{16, 5}, {24, 5}, {32, 5}, {36, 1}}, {{16, 1}, {24, 1}, {32, 1}, {36, 2}}, true, true, 2},
        {"unsigned compare", {{16, 0x7fffffff}}, {{16, 0x80000000}}, true, true, 2},
        {"lower larger everywhere", {{20, 1}, {16, 3}}, {{20, 7}, {16, 2}}, true, true, 1},
        {"only the upper valid", {}, {}, true, false, 2},
        {"only the lower valid", {}, {}, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<u8> lo(72, 0x11), up(72, 0x22);
        auto set = [](std::vector<u8>& p, u32 off, u32 v) {
            for (u32 b = 0; b < 4; ++b) p[off + b] = u8(v >> (8 * b));
        };
        for (int i = 0; i < 18; ++i) set(lo, 4 * i, 100), set(up, 4 * i, 100);
        lo[0] = 0x11, up[0] = 0x22;
        for (auto [o, v] : c.lower_words) set(lo, o, v);
        for (auto [o, v] : c.upper_words) set(up, o, v);
        put_image(k, 0x2c0, lo);
        put_image(k, 0x318, up);
        if (!c.lower_valid) mem.put8(kAreaStandIn + 0x2c0 + 80, 'x');
        if (!c.upper_valid) mem.put8(kAreaStandIn + 0x318 + 72, 0x77);
        EXPECT_EQ(call(fn_8c102698, 0x2c0), 0u);
        EXPECT_EQ(record(k), c.taken == 1 ? lo : up);
    }
}

TEST_F(BoardImages, RefusedReadsRetryForCountersAndEndTheLoadForSettings) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        fill_area(0);
        put_image(k, lower(k), payload(k, 1));
        int refusals = 2;
        read_status = [&](u32, u32) { return refusals-- > 0 ? backup::kBusy : 0u; };
        fill_record(k, 0x60);
        const std::vector<u8> before = record(k);
        reads.clear();
        hooks.polls.clear();
        ctx.deadline = 0;
        hooks.poll_every_check = true;
        const u32 r0 = call(k.loader, k.image.base);
        hooks.poll_every_check = false;
        ctx.deadline = sh4::kNoDeadline;
        read_status = nullptr;
        if (k.retries) {
            EXPECT_EQ(r0, 0u);
            // Kind A reads its upper image as well.
            EXPECT_EQ(reads.size(), k.image.record == backup::kCountersImage.record ? 4u : 3u);
            EXPECT_EQ(record(k), payload(k, 1));
            u32 retry_polls = 0;
            for (u32 pc : hooks.poll_pcs()) retry_polls += pc == k.reader_at + 0x14;
            EXPECT_EQ(retry_polls, 2u);
        } else {
            EXPECT_EQ(r0, backup::kBusy);
            EXPECT_EQ(reads.size(), 1u);
            EXPECT_EQ(record(k), before);
        }
    }
}

TEST_F(BoardImages, ReaderCallsAndStoresCarryTheirPcs) {
    const Kind& k = kKinds[1];
    put_image(k, 0xe0, payload(k, 4));
    stubs.calls.clear();
    EXPECT_EQ(call(fn_8c102964, 0xe0), 0u);
    std::vector<u32> pcs;
    for (const StubCall& s : stubs.calls) pcs.push_back(s.pr);
    // Accessor, read, CRC (the memmove and strcmp run translated).
    EXPECT_EQ(pcs, (std::vector<u32>{0x8c102974, 0x8c102984, 0x8c102994}));
    EXPECT_EQ(record(k), payload(k, 4));
}

}  // namespace
}  // namespace orvex::gen::test
