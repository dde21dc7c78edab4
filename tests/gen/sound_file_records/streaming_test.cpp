// The sound-file streaming step, its gate and walk, and the record and size queries.
#include <gtest/gtest.h>

#include "gen/tavun_part_02/sound_files.h"
#include "tests/gen/sound_file_records/file_fixture.h"

namespace orvex::gen::test {
namespace {

class SoundFileStreaming : public SoundFileTest {
protected:
    // A streaming record at position `position` (sector 100 + position of the file).
    u32 streaming(u32 position) {
        const u32 o = place_record(0, 2);
        file_position = 100 + position;
        return o;
    }
};

TEST_F(SoundFileStreaming, StartsAReadWhenTheBufferWantsData) {
    struct Case {
        const char* what;
        u32 data, run, position, stop, per_read, accepts;
        u32 asked;  // sectors asked of the file layer (0: no read)
        bool pending;
    };
    const Case cases[] = {
        {"region bound", 0, 0x3000, 10, 100, 512, 1000, 6, true},
        {"stop bound", 0, 0x10000, 95, 100, 512, 1000, 5, true},
        {"per-read bound", 0, 0x10000, 10, 100, 4, 1000, 4, true},
        {"full enough", 0x8000, 0x10000, 10, 100, 512, 1000, 0, false},
        {"region below a sector", 0, 2047, 10, 100, 512, 1000, 0, false},
        {"at the stop position", 0, 0x10000, 100, 100, 512, 1000, 0, false},
        {"no sector accepted", 0, 0x10000, 10, 100, 512, 0, 32, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const u32 o = streaming(c.position);
        mem.record(o).word(sf::kStopPosition, c.stop).word(sf::kSectorsPerRead, c.per_read);
        data_bytes = c.data;
        free_run = c.run;
        read_accepts = c.accepts;
        call(fn_8c0350d4, o);
        const std::vector<StubCall> reads = stubs.calls_to(kRead);
        EXPECT_EQ(reads.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(std::vector<u32>(reads[0].r, reads[0].r + 3), (std::vector<u32>{kHandle, c.asked, kRegion}));
            EXPECT_EQ(mem.get32(o + sf::kReadSectors), c.accepts < c.asked ? c.accepts : c.asked);
        }
        EXPECT_EQ(mem.get8(o + sf::kReadPending), c.pending ? 1 : 0);
        if (c.data >= 0x8000) {
            EXPECT_TRUE(ops.empty());
        } else if (!c.pending) {
            // The acquired region goes back to the free side.
            EXPECT_EQ(ops.back(), (Op{kGiveBack, 0, kRegion, c.run < 0x10000 ? c.run : 0x10000}));
        }
    }
}

TEST_F(SoundFileStreaming, CompletedReadDeliversAndRunsTheEndCallback) {
    struct Case {
        const char* what;
        u32 position_after, stop, bytes;
        bool called, ended;
    };
    const Case cases[] = {
        {"middle", 20, 100, 100 * 2048, false, false},
        {"ends on the stop position", 100, 100, 100 * 2048, true, true},
        {"end of a short file", 2, 0x7fffffff, 4095, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const u32 o = streaming(c.position_after);
        mem.record(o)
            .byte(sf::kReadPending, 1)
            .byte(sf::kErrorCount, 5)
            .word(sf::kReadSectors, 2)
            .word(sf::kReadRegion, kRegion)
            .word(sf::kReadRegion + 4, 0x2000)
            .word(sf::kStopPosition, c.stop)
            .word(sf::kDataBytes, c.bytes)
            .word(sf::kBytesStreamed, 0x1000)
            .word(sf::kEndCallback, kCallback)
            .word(sf::kEndArgument, 0x42);
        read_status = 1;
        data_bytes = 0x8000;  // full enough: no next read
        call(fn_8c034f64, o);
        EXPECT_EQ(ops, (std::vector<Op>{{kHandOver, 1, kRegion, 0x1000}, {kGiveBack, 0, kRegion + 0x1000, 0x1000}}));
        EXPECT_EQ(stubs.calls_to(kCallback).size(), c.called ? 1u : 0u);
        if (c.called) EXPECT_EQ(stubs.calls_to(kCallback)[0].r[0], 0x42u);
        EXPECT_EQ(mem.get32(o + sf::kBytesStreamed), 0x2000u);
        EXPECT_EQ(mem.get8(o + sf::kReadPending), 0);
        EXPECT_EQ(mem.get8(o + sf::kErrorCount), 0);
        EXPECT_EQ(mem.get8(o + sf::kRunState), c.ended ? 3 : 2);
    }
}

TEST_F(SoundFileStreaming, FailedReadsCountUpToState4) {
    const u32 o = streaming(10);
    mem.record(o).word(sf::kReadRegion, kRegion).word(sf::kReadRegion + 4, 0x3000);
    read_status = 3;
    data_bytes = 0x8000;
    for (u32 k = 1; k <= 12; ++k) {
        SCOPED_TRACE(k);
        mem.put8(o + sf::kReadPending, 1);
        call(fn_8c034f64, o);
        EXPECT_EQ(ops.front(), (Op{kGiveBack, 0, kRegion, 0x3000}));
        EXPECT_EQ(mem.get8(o + sf::kReadPending), 0);
        EXPECT_EQ(mem.get8(o + sf::kRunState), k == 12 ? 4 : 2);
        EXPECT_EQ(mem.get8(o + sf::kErrorCount), k < 12 ? k : 11);
    }
    // A read still running: nothing happens.
    mem.record(o).byte(sf::kReadPending, 1).byte(sf::kRunState, 2);
    read_status = 2;
    call(fn_8c034f64, o);
    EXPECT_TRUE(ops.empty());
    EXPECT_EQ(mem.get8(o + sf::kReadPending), 1);
}

TEST_F(SoundFileStreaming, NoUsableBufferIsCounted) {
    u32 o = streaming(10);
    mem.put32(o + sf::kBuffer, 0);
    call(fn_8c034f64, o);
    mem.put32(o + sf::kBuffer, 0x8c3e1000);  // a buffer without a function table
    mem.put32(0x8c3e1000, 0);
    call(fn_8c034f64, o);
    EXPECT_EQ(mem.get32(sf::kNoBufferCount), 2u);
    EXPECT_TRUE(stubs.calls_to(kRead).empty());
}

TEST_F(SoundFileStreaming, WalkStepsStreamingRecordsInUse) {
    place_record(0, 2);
    place_record(5, 3);
    place_record(9, 2);
    mem.put8(record(9), 2);  // not 1: skipped
    place_record(31, 2);
    file_position = 110;
    call(fn_8c0350e2, 0);
    EXPECT_EQ(stubs.calls_to(kRead).size(), 2u);
    EXPECT_EQ(mem.get8(record(0) + sf::kReadPending), 1);
    EXPECT_EQ(mem.get8(record(31) + sf::kReadPending), 1);
    EXPECT_EQ(mem.get8(record(5) + sf::kReadPending), 0);
    EXPECT_EQ(mem.get8(record(9) + sf::kReadPending), 0);
}

TEST_F(SoundFileStreaming, Queries) {
    constexpr u32 kWord = 0x8c3c0000;
    const u32 o = streaming(40);
    mem.put32(o + sf::kArmedPosition, 15);
    call(fn_8c03510a, o, kWord);
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_EQ(mem.get32(kWord), 25u);
    call(fn_8c03513c, o, 0x1111, 0x2222);
    EXPECT_EQ(mem.get32(o + sf::kRefillThreshold), 0x1111u);
    EXPECT_EQ(mem.get32(o + sf::kRegionBytes), 0x2222u);
    call(fn_8c035144, o, 64);
    EXPECT_EQ(mem.get32(o + sf::kSectorsPerRead), 64u);
    call(fn_8c03514e, o);
    EXPECT_EQ(ctx.r[0], 100u * 2048);
    read_status = 3;
    call(fn_8c035152, o, kWord);
    EXPECT_EQ(ctx.r[0], 3u);
    EXPECT_EQ(mem.get32(kWord), 3u);
    EXPECT_EQ(stubs.calls_to(kStatus).at(0).r[0], kHandle);
    struct Size {
        u32 bytes, sectors;
    };
    for (const Size& s : {Size{1, 1}, Size{2048, 1}, Size{2049, 2}, Size{0, 0}, Size{0xffffffff, 0}}) {
        SCOPED_TRACE(s.bytes);
        file_size = s.bytes;
        call(fn_8c035188, kName, kWord);
        EXPECT_EQ(ctx.r[0], 1u);
        EXPECT_EQ(mem.get32(kWord), s.sectors);
        call(fn_8c0351b0, kName, kWord);
        EXPECT_EQ(ctx.r[0], 1u);
        EXPECT_EQ(mem.get32(kWord), s.bytes);
        EXPECT_EQ(stubs.calls_to(kSize).at(0).r[0], kName);
    }
}

}  // namespace
}  // namespace orvex::gen::test
