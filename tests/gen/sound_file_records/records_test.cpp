// Sound-file records: set-up, the openers and their pools, arm, stop, seek, position, close.
#include <gtest/gtest.h>

#include "gen/tavun_part_02/sound_files.h"
#include "tests/gen/sound_file_records/file_fixture.h"

namespace orvex::gen::test {
namespace {

class SoundFileRecords : public SoundFileTest {};

TEST_F(SoundFileRecords, SetUpAndShutdown) {
    mem.put32(sf::kTable + 8, 0x55);
    call(fn_8c034af4, 0);
    EXPECT_EQ(ctx.r[0], 1u);
    std::vector<u32> targets;
    for (const StubCall& c : stubs.calls) targets.push_back(c.target);
    EXPECT_EQ(targets, (std::vector<u32>{kLayerStart, kRegister, kSetDefault}));
    const StubCall reg = stubs.calls_to(kRegister).at(0);
    EXPECT_EQ(std::vector<u32>(reg.r, reg.r + 3), (std::vector<u32>{0x8c10a5d8, 0x8c03c924, 0}));
    EXPECT_EQ(stubs.calls_to(kSetDefault).at(0).r[0], 0x8c10a5d8u);
    EXPECT_EQ(mem.get32(sf::kTable + 8), 0u);
    call(fn_8c034b26, 0);
    EXPECT_EQ(stubs.calls_to(kLayerStop).at(0).pr, kCallerPr);
}

TEST_F(SoundFileRecords, OpenersFillARecordOfTheirPool) {
    struct Case {
        const char* what;
        GuestFn fn;
        u32 r5, r6, r7, stack;
        u32 record_index;
        u32 open_arg, first, bytes;
        u32 size_query;  // 0: none
    };
    const Case cases[] = {
        {"range into pool B", fn_8c034c6e, 5, 100, 3, kBuffer, 16, 5, 100, 3 * 2048, 0},
        {"range into pool A", fn_8c034cca, 5, 100, 3, kBuffer, 0, 5, 100, 3 * 2048, 0},
        {"range, argument 0", fn_8c034df4, 100, 3, kBuffer, 0, 0, 0, 100, 3 * 2048, 0},
        {"whole file into pool A", fn_8c034d98, kBuffer, 0, 0, 0, 0, 0, 0, 5000, kSize},
        {"whole file into pool B", fn_8c034d26, 0, kBuffer, 0, 0, 16, 0, 0, 5000, kSize},
        {"whole file with a path argument", fn_8c034d26, 7, kBuffer, 0, 0, 16, 7, 0, 5000, kSizeWithArg},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (u32 n = 0; n < sf::kCount * sf::kSize; n += 4) mem.put32(sf::kTable + n, 0);
        file_position = 0x777;
        call(c.fn, kName, c.r5, c.r6, c.r7, c.stack);
        const u32 o = record(c.record_index);
        ASSERT_EQ(ctx.r[0], o);
        const StubCall open = stubs.calls_to(kOpen).at(0);
        EXPECT_EQ(std::vector<u32>(open.r, open.r + 3), (std::vector<u32>{kName, c.open_arg, 0}));
        EXPECT_EQ(stubs.calls_to(kSize).size() + stubs.calls_to(kSizeWithArg).size(), c.size_query ? 1u : 0u);
        if (c.size_query == kSizeWithArg) EXPECT_EQ(stubs.calls_to(kSizeWithArg).at(0).r[1], 7u);
        // Positioned at the range's first sector: position 0.
        const StubCall seek = stubs.calls_to(kSeek).at(0);
        EXPECT_EQ(std::vector<u32>(seek.r, seek.r + 3), (std::vector<u32>{kHandle, c.first, 0}));
        EXPECT_EQ(mem.get8(o + sf::kInUse), 1);
        EXPECT_EQ(mem.get8(o + sf::kRunState), 1);
        EXPECT_EQ(mem.get32(o + sf::kBuffer), kBuffer);
        EXPECT_EQ(mem.get32(o + sf::kFile), kHandle);
        EXPECT_EQ(mem.get32(o + sf::kFirstSector), c.first);
        EXPECT_EQ(mem.get32(o + sf::kDataBytes), c.bytes);
        EXPECT_EQ(mem.get32(o + sf::kStopPosition), (c.bytes + 2047) / 2048);
        EXPECT_EQ(mem.get32(o + sf::kSectorsPerRead), 512u);
        EXPECT_EQ(mem.get32(o + sf::kRegionBytes), 0x20000u);
        EXPECT_EQ(mem.get32(o + sf::kRefillThreshold), 0x20000u);
        EXPECT_EQ(text_at(o + sf::kName, 10), std::string("BGM01.STR\0", 10));
    }
}

TEST_F(SoundFileRecords, OpenFailures) {
    // The file does not open: the opener's message with the name, no record.
    struct Case {
        GuestFn fn;
        u32 text;
    };
    handle = 0;
    for (const Case& c : {Case{fn_8c034c6e, 0x8c10a5dc}, Case{fn_8c034cca, 0x8c10a608},
                          Case{fn_8c034d98, 0x8c10a63c}, Case{fn_8c034d26, 0x8c10a63c}}) {
        SCOPED_TRACE(c.text);
        call(c.fn, kName, 0, c.fn == fn_8c034d26 ? kBuffer : 1, 1, kBuffer);
        EXPECT_EQ(ctx.r[0], 0u);
        const StubCall message = stubs.calls_to(kMessage).at(0);
        EXPECT_EQ(std::vector<u32>(message.r, message.r + 2), (std::vector<u32>{c.text, kName}));
        EXPECT_EQ(mem.get8(record(0)), 0);
    }
    // Pool A full: 0 even though pool B has room, and the opened file is closed again.
    handle = kHandle;
    for (u32 k = 0; k < 4; ++k) mem.put8(record(k), 1);
    call(fn_8c034cca, kName, 0, 100, 3, kBuffer);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(stubs.calls_to(kClose).at(0).r[0], kHandle);
    EXPECT_EQ(mem.get8(record(16)), 0);
    EXPECT_TRUE(stubs.calls_to(kMessage).empty());
}

TEST_F(SoundFileRecords, LongNamesKeep39Characters) {
    mem.record(kName).text(0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefgh");
    call(fn_8c034cca, kName, 0, 100, 3, kBuffer);
    EXPECT_EQ(text_at(record(0) + sf::kName, 40), std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abc\0", 40));
}

TEST_F(SoundFileRecords, StopPositionFromTheDataLength) {
    struct Case {
        u32 bytes, stop;
    };
    for (const Case& c : {Case{4095, 2}, Case{4096, 2}, Case{4097, 3}, Case{0, 0}}) {
        SCOPED_TRACE(c.bytes);
        const u32 o = place_record(0, 1, c.bytes);
        call(fn_8c034f26, o, 0x7fffffff);
        EXPECT_EQ(mem.get32(o + sf::kStopPosition), 0x7fffffffu);
        call(fn_8c034f26, o, 0xffffffff);
        EXPECT_EQ(mem.get32(o + sf::kStopPosition), c.stop);
    }
    const u32 o = place_record(0, 1);
    call(fn_8c034f20, o, kCallback, 0x99);
    EXPECT_EQ(mem.get32(o + sf::kEndCallback), kCallback);
    EXPECT_EQ(mem.get32(o + sf::kEndArgument), 0x99u);
    call(fn_8c034f46, 0);
    call(fn_8c034f46, 0);
    EXPECT_EQ(mem.get32(sf::kNoBufferCount), 2u);
}

TEST_F(SoundFileRecords, ArmStopSeekPosition) {
    // Arm: a record without data ends at once; otherwise it streams from its position.
    u32 o = place_record(0, 1, 0);
    mem.record(o).word(sf::kBytesStreamed, 9).word(sf::kArmedPosition, 9);
    call(fn_8c034ebc, o);
    EXPECT_EQ(mem.get8(o + sf::kRunState), 3);
    EXPECT_EQ(mem.get32(o + sf::kArmedPosition), 0u);
    EXPECT_TRUE(stubs.calls_to(kPosition).empty());
    o = place_record(0, 4);
    mem.record(o).byte(sf::kErrorCount, 7).word(sf::kBytesStreamed, 9);
    file_position = 130;
    call(fn_8c034ebc, o);
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_EQ(mem.get8(o + sf::kRunState), 2);
    EXPECT_EQ(mem.get32(o + sf::kArmedPosition), 30u);
    EXPECT_EQ(mem.get8(o + sf::kErrorCount), 0);
    EXPECT_EQ(mem.get32(o + sf::kBytesStreamed), 0u);

    // Seek and position are relative to the first sector.
    call(fn_8c034e3e, o, 12);
    EXPECT_EQ(file_position, 112u);
    EXPECT_EQ(ctx.r[0], 12u);
    call(fn_8c034e68, o);
    EXPECT_EQ(ctx.r[0], 12u);
    mem.put32(o + sf::kFile, 0);
    call(fn_8c034e68, o);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_TRUE(stubs.calls_to(kPosition).empty());

    // Stop: an outstanding read is cancelled inside the section.
    o = place_record(0, 2);
    mem.put8(o + sf::kReadPending, 1);
    call(fn_8c034ef0, o);
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_EQ(cancel_depths, std::vector<u32>{1});
    EXPECT_EQ(mem.get8(o + sf::kReadPending), 0);
    EXPECT_EQ(mem.get8(o + sf::kRunState), 1);
    mem.put8(o + sf::kReadPending, 1);
    mem.put32(o + sf::kFile, 0);
    call(fn_8c034ef0, o);
    EXPECT_TRUE(cancel_depths.empty());
    EXPECT_EQ(mem.get8(o + sf::kReadPending), 1);
    call(fn_8c034e3a, o);
    EXPECT_EQ(ctx.r[0], 1u);
}

TEST_F(SoundFileRecords, Close) {
    call(fn_8c034e12, 0);
    EXPECT_TRUE(stubs.calls.empty());
    const u32 o = place_record(3, 2);
    mem.put8(o + sf::kReadPending, 1);
    call(fn_8c034e12, o);
    std::vector<u32> targets;
    for (const StubCall& c : stubs.calls) targets.push_back(c.target);
    EXPECT_EQ(targets, (std::vector<u32>{kCancel, kClose}));
    for (u32 n = 0; n < sf::kSize; ++n) ASSERT_EQ(mem.get8(o + n), 0) << n;
}

}  // namespace
}  // namespace orvex::gen::test
