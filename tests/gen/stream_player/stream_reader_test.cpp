// The stream reader: whole-file, named and range opens, the read step's slices, retries after a
// failed transfer, the end of a stream with and without keep-open, release and buffer routing.
#include <gtest/gtest.h>

#include "gen/tavun_part_13/stream_reader.h"
#include "tests/gen/stream_player/stream_files.h"

namespace orvex::gen::test {
namespace {

using StreamReader = StreamFiles;

TEST_F(StreamReader, NamedOpenSizesReadsTheFirstSliceAndEndsShortStreams) {
    struct Case {
        const char* what;
        u32 size, sectors, first_slice;
        bool complete;
    };
    const Case cases[] = {
        {"empty file", 0, 0, 0, true},
        {"one byte", 1, 1, 1, true},
        {"12 sectors", 24576, 12, 12, true},
        {"one byte more", 24577, 13, 12, false},
        {"25 sectors", 25 * 2048, 25, 12, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kFileWord, 0);
        mem.put8(sr::kDone, 1);
        mem.put32(sr::kFileCopy, 0x77);
        file_size = c.size;
        slices.clear();
        stubs.calls.clear();
        EXPECT_EQ(call(fn_8c0e9048, kName, kFileWord), kBufferAt);
        ASSERT_EQ(stubs.calls_to(kHeapAllocate).size(), 1u);
        EXPECT_EQ(stubs.calls_to(kHeapAllocate)[0].r[0], c.sectors * 2048);
        const StubCall open = stubs.calls_to(kOpenByName).at(0);
        EXPECT_EQ(open.r[0], kName);
        EXPECT_EQ(open.r[1], 0u);
        const std::vector<StubCall> reads_made = stubs.calls_to(kRead);
        ASSERT_EQ(reads_made.size(), 1u);
        EXPECT_EQ(reads_made[0].r[1], c.first_slice);
        EXPECT_EQ(reads_made[0].r[2], kBufferAt);
        EXPECT_EQ(mem.get8(sr::kFirstRead), 1u);
        EXPECT_EQ(mem.get8(sr::kDone), c.complete ? 1u : 0u);
        EXPECT_EQ(stubs.calls_to(kClose).size(), c.complete ? 1u : 0u);
        const u32 file = c.complete ? 0 : kFileRecord;
        EXPECT_EQ(mem.get32(kFileWord), file);
        EXPECT_EQ(mem.get32(sr::kFileCopy), file);
        EXPECT_EQ(mem.get32(sr::kBuffer), c.complete ? 0u : kBufferAt);
        EXPECT_EQ(state(sr::kSectorsTotal), c.complete ? 0 : s32(c.sectors));
        EXPECT_EQ(state(sr::kSectorsDone), c.complete ? 0 : 12);
        EXPECT_EQ(mem.get8(sr::kBufferReady), c.complete ? 0u : 1u);
        // A read step after it: the rest of a 13-sector file lands behind the first slice.
        slices.clear();
        const u32 step = call(fn_8c0e921a, kFileWord);
        EXPECT_EQ(step, c.complete || c.sectors == 13 ? 1u : 0u);
        if (c.complete) {
            EXPECT_TRUE(slices.empty());
        } else {
            ASSERT_EQ(slices.size(), 1u);
            EXPECT_EQ(slices[0].sectors, c.sectors == 13 ? 1u : 12u);
            EXPECT_EQ(slices[0].destination, kBufferAt + 24576);
            EXPECT_EQ(mem.get32(kBufferAt + 24576), 0x5ec0000cu);
        }
    }
}

TEST_F(StreamReader, WholeFileOpenFailures) {
    struct Case {
        const char* what;
        u32 file_word;
        bool open_fails, allocation_fails;
        u8 done;
        u32 closes;
    };
    const Case cases[] = {
        {"a file word already set", 0x1234, false, false, 9, 0},
        {"the open fails", 0, true, false, 0, 0},
        {"no buffer", 0, false, true, 1, 1},
    };
    file_size = 30000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        open_fails = c.open_fails;
        allocation_fails = c.allocation_fails;
        mem.put32(kFileWord, c.file_word);
        mem.put8(sr::kDone, 9);
        mem.put32(sr::kBuffer, 0x99);
        EXPECT_EQ(call(fn_8c0e9080, kName, kFileWord), 0u);
        EXPECT_EQ(mem.get32(kFileWord), c.file_word);
        EXPECT_EQ(mem.get8(sr::kDone), c.done);
        EXPECT_EQ(mem.get32(sr::kBuffer), c.file_word ? 0x99u : 0u);
        EXPECT_EQ(stubs.calls_to(kClose).size(), c.closes);
        EXPECT_TRUE(stubs.calls_to(kRead).empty());
    }
    // After a failed allocation the read step reports a complete stream.
    EXPECT_EQ(call(fn_8c0e921a, kFileWord), 1u);
}

TEST_F(StreamReader, ReadStepAnswers) {
    struct Case {
        const char* what;
        u8 done;
        u32 file_word, buffer;
        std::deque<u32> results;
        u32 result, reads;
        s32 sectors_done;
    };
    const Case cases[] = {
        {"complete, no file word", 1, 0, kBufferAt, {}, 1, 0, 3},
        {"no file", 0, 0, kBufferAt, {}, u32(-1), 0, 3},
        {"no buffer", 0, kFileRecord, 0, {}, u32(-1), 0, 3},
        {"a slice", 0, kFileRecord, kBufferAt, {}, 0, 1, 15},
        {"retried twice", 0, kFileRecord, kBufferAt, {u32(-21), u32(-21), 0}, 0, 3, 15},
        {"a read error", 0, kFileRecord, kBufferAt, {u32(-21), u32(-10)}, u32(-1), 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(sr::kDone, c.done);
        mem.put32(kFileWord, c.file_word);
        mem.put32(sr::kBuffer, c.buffer);
        mem.put32(sr::kSectorsDone, 3);
        mem.put32(sr::kSectorsTotal, 40);
        read_results = c.results;
        reads = 0;
        hooks.polls.clear();
        EXPECT_EQ(call(fn_8c0e9238, kFileWord), c.result);
        EXPECT_EQ(reads, c.reads);
        EXPECT_EQ(state(sr::kSectorsDone), c.sectors_done);
        EXPECT_EQ(mem.get32(kFileWord), c.file_word);
        for (const StubCall& read : stubs.calls_to(kRead)) {
            EXPECT_EQ(read.r[1], 12u);
            EXPECT_EQ(read.r[2], kBufferAt + 3 * 2048);
        }
        stubs.calls.clear();
    }
}

TEST_F(StreamReader, RangeOpenReadsAMemberOfAnOpenFile) {
    struct Case {
        const char* what;
        u32 count;
        bool keep_open;
        std::vector<u32> step_results;
    };
    const Case cases[] = {
        {"25 sectors", 25, false, {0, 1}},
        {"25 sectors, kept open", 25, true, {0, 1}},
        {"12 sectors", 12, false, {}},
        {"no sectors", 0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        slices.clear();
        mem.put32(kFileWord, kFileRecord);
        mem.put8(sr::kKeepOpen, c.keep_open);
        sector_position = 100;
        EXPECT_EQ(call(fn_8c0e9550, kFileWord, 7, c.count), kBufferAt);
        EXPECT_EQ(stubs.calls_to(kHeapAllocate).at(0).r[0], c.count * 2048);
        const std::vector<StubCall> fills = stubs.calls_to(kFill);
        ASSERT_EQ(fills.size(), c.count ? 1u : 0u);
        if (c.count) {
            EXPECT_EQ(fills[0].r[0], kBufferAt);
            EXPECT_EQ(fills[0].r[1], 0u);
            EXPECT_EQ(fills[0].r[2], c.count * 64);
        }
        const StubCall seek = stubs.calls_to(kSeek).at(0);
        EXPECT_EQ(seek.r[0], kFileRecord);
        EXPECT_EQ(seek.r[1], 7u);
        EXPECT_EQ(seek.r[2], 1u);
        EXPECT_EQ(stubs.calls_to(kRead).at(0).r[1], std::min(c.count, 12u));
        if (c.count) {
            EXPECT_EQ(mem.get32(kBufferAt), 0x5ec00000u + 107);
        }
        EXPECT_EQ(mem.get8(sr::kDone), c.count <= 12 ? 1u : 0u);
        EXPECT_EQ(mem.get32(sr::kBuffer), kBufferAt);  // kept, even when complete
        EXPECT_EQ(state(sr::kSectorsTotal), s32(c.count));
        EXPECT_EQ(state(sr::kSectorsDone), s32(std::min(c.count, 12u)));
        for (u32 expected : c.step_results) EXPECT_EQ(call(fn_8c0e921a, kFileWord), expected);
        if (!c.step_results.empty()) {
            EXPECT_EQ(mem.get32(kBufferAt + 24 * 2048), 0x5ec00000u + 131);
            EXPECT_EQ(mem.get32(kFileWord), c.keep_open ? kFileRecord : 0u);
            EXPECT_EQ(stubs.calls_to(kClose).size(), c.keep_open ? 0u : 1u);
            EXPECT_EQ(mem.get32(sr::kBuffer), 0u);
        }
        EXPECT_TRUE(stubs.calls_to(kClose).size() <= 1);
    }
}

TEST_F(StreamReader, RangeOpenWithoutFileOrBuffer) {
    mem.put32(kFileWord, 0);
    EXPECT_EQ(call(fn_8c0e95ac, kFileWord, 0, 5), 0u);
    EXPECT_TRUE(stubs.calls_to(kHeapAllocate).empty());
    EXPECT_EQ(state(sr::kSectorsTotal), 0);
    mem.put32(kFileWord, kFileRecord);
    allocation_fails = true;
    EXPECT_EQ(call(fn_8c0e95ac, kFileWord, 0, 5), 0u);
    EXPECT_EQ(state(sr::kSectorsTotal), 5);
    EXPECT_EQ(mem.get32(kFileWord), kFileRecord);
    EXPECT_TRUE(stubs.calls_to(kClose).empty());
    EXPECT_EQ(call(fn_8c0e921a, kFileWord), u32(-1));  // no buffer
}

TEST_F(StreamReader, KeepOpenOpenReleaseAndBufferRouting) {
    mem.put8(sr::kKeepOpen, 0);
    EXPECT_EQ(call(fn_8c0e956e, kName), kFileRecord);
    EXPECT_EQ(mem.get8(sr::kKeepOpen), 1u);
    open_fails = true;
    mem.put8(sr::kKeepOpen, 0);
    EXPECT_EQ(call(fn_8c0e956e, kName), 0u);
    EXPECT_EQ(mem.get8(sr::kKeepOpen), 1u);

    // Release: closes only a set word, clears all but done and first read.
    for (u32 word : {kFileRecord, 0u}) {
        stubs.calls.clear();
        mem.put32(kFileWord, word);
        for (u32 a : {sr::kSectorsDone, sr::kSectorsTotal, sr::kBuffer}) mem.put32(a, 5);
        for (u32 a : {sr::kBufferReady, sr::kDone, sr::kFirstRead, sr::kKeepOpen}) mem.put8(a, 1);
        call(fn_8c0e9354, kFileWord);
        EXPECT_EQ(stubs.calls_to(kClose).size(), word ? 1u : 0u);
        EXPECT_EQ(mem.get32(kFileWord), 0u);
        for (u32 a : {sr::kSectorsDone, sr::kSectorsTotal, sr::kBuffer}) EXPECT_EQ(mem.get32(a), 0u);
        EXPECT_EQ(mem.get8(sr::kBufferReady), 0u);
        EXPECT_EQ(mem.get8(sr::kKeepOpen), 0u);
        EXPECT_EQ(mem.get8(sr::kDone), 1u);
        EXPECT_EQ(mem.get8(sr::kFirstRead), 1u);
    }

    // Buffers come from the selected arena, else from the heap.
    for (u32 arena : {kArena, 0u}) {
        SCOPED_TRACE(arena);
        stubs.calls.clear();
        mem.put8(sr::kKeepOpen, 1);
        call(fn_8c0e8fe0, arena);
        EXPECT_EQ(mem.get8(sr::kKeepOpen), 0u);
        EXPECT_EQ(mem.get32(sr::kArena), arena);
        EXPECT_EQ(call(fn_8c0e9740, 4096), kBufferAt);
        mem.put32(kFileWord, kBufferAt);
        call(fn_8c0e96f2, kFileWord);
        EXPECT_EQ(mem.get32(kFileWord), 0u);
        call(fn_8c0e96f2, kFileWord);  // a word of 0 frees nothing
        if (arena) {
            EXPECT_EQ(stubs.calls_to(kArenaAllocate).at(0).r[0], kArena);
            EXPECT_EQ(stubs.calls_to(kArenaAllocate).at(0).r[1], 4096u);
            ASSERT_EQ(stubs.calls_to(kArenaRelease).size(), 1u);
            EXPECT_EQ(stubs.calls_to(kArenaRelease)[0].r[1], kBufferAt);
            EXPECT_TRUE(stubs.calls_to(kHeapAllocate).empty());
        } else {
            EXPECT_EQ(stubs.calls_to(kHeapAllocate).at(0).r[0], 4096u);
            ASSERT_EQ(stubs.calls_to(kHeapRelease).size(), 1u);
            EXPECT_EQ(stubs.calls_to(kHeapRelease)[0].r[0], kBufferAt);
            EXPECT_TRUE(stubs.calls_to(kArenaAllocate).empty());
        }
    }
    mem.put32(sr::kArena, kArena);
    call(fn_8c0e9028);
    EXPECT_EQ(mem.get32(sr::kArena), 0u);
}

}  // namespace
}  // namespace orvex::gen::test
