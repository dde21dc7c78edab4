// Stream object reads: the two starts, abort, polls, seek, free and the queries.
#include <gtest/gtest.h>

#include "gen/tavun_part_01/stream_reads.h"
#include "tests/gen/stream_objects/stream_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kBuffer = 0x8c390000;

class StreamReads : public StreamTest {};

TEST_F(StreamReads, StartIntoABufferCutsToWhatRemains) {
    struct Case {
        const char* what;
        u32 position, wanted;
        u32 r0;
        bool kept;  // the buffer object stays as the destination
    };
    const Case cases[] = {
        {"whole", 0, 100, 100, true},
        {"remainder", 95, 10, 5, true},
        {"at the end", 100, 10, 0, false},
        {"zero sectors", 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const u32 o = place_stream(0, 3, 100, c.position);
        next_buffer = 0;
        clear_trace();
        start_case();
        call(fn_8c01f892, o, c.wanted, kBuffer);
        EXPECT_EQ(ctx.r[0], c.r0);
        std::vector<std::pair<u32, u32>> expected = {
            {kNewBuffer, kBuffer}, {kStartFile, o + st::kName}, {kFileChunk, kFileRecord},
            {kFileArm, kFileRecord}};
        if (!c.kept) expected.emplace_back(kReleaseMethod, source(0));
        EXPECT_EQ(calls_with_r4(), expected);
        EXPECT_EQ(stubs.calls_to(kNewBuffer).at(0).r[1], c.wanted * 2048);
        const StubCall started = stubs.calls_to(kStartFile).at(0);
        EXPECT_EQ(std::vector<u32>(started.r + 1, started.r + 4),
                  (std::vector<u32>{0x44, 1000 + c.position, c.r0}));
        EXPECT_EQ(started.stack[0], source(0));
        EXPECT_EQ(stubs.calls_to(kFileChunk).at(0).r[1], 512u);
        // The read start nests its section in the caller's.
        std::vector<u32> expected_depths = {0, 2, 2, 2};
        if (!c.kept) expected_depths.push_back(1);
        EXPECT_EQ(depths, expected_depths);
        EXPECT_EQ(mem.get8(o + st::kState), 2);
        EXPECT_EQ(mem.get32(o + st::kFile), kFileRecord);
        EXPECT_EQ(mem.get32(o + st::kDestination), c.kept ? source(0) : 0u);
        EXPECT_EQ(mem.get32(o + st::kBuffer), kBuffer);
        EXPECT_EQ(mem.get32(o + st::kBufferBytes), c.wanted * 2048);
        EXPECT_EQ(mem.get32(o + st::kTransferred), 0u);
        EXPECT_EQ(traces(), (std::vector<TraceRecord>{{4, 0, 1, o, c.wanted, kBuffer},
                                                      {4, 1, 1, o, c.wanted, kBuffer}}));
    }
}

TEST_F(StreamReads, StartIntoABufferRefusals) {
    struct Case {
        const char* what;
        bool object;
        u32 state, wanted, buffer;
        u32 destination, pool;
        u32 file;  // the record the file start answers
        u32 r0;
        std::vector<std::pair<u32, u32>> calls;
    };
    const Case cases[] = {
        {"null object", false, 1, 4, kBuffer, 0, 16, kFileRecord, 0xfffffffd, {{kMessage, 0x8c109a40}}},
        {"negative count", true, 1, 0xffffffff, kBuffer, 0, 16, kFileRecord, 0xfffffffd,
         {{kMessage, 0x8c109a68}}},
        {"null buffer", true, 1, 4, 0, 0, 16, kFileRecord, 0xfffffffd, {{kMessage, 0x8c109a94}}},
        {"misaligned", true, 2, 4, kBuffer + 16, 0, 16, kFileRecord, 0xfffffffd,
         {{kMessage, 0x8c109abc}}},
        {"running", true, 2, 4, kBuffer, 0, 16, kFileRecord, 0, {}},
        {"destination held", true, 3, 4, kBuffer, source(9), 16, kFileRecord, 0xffffffff,
         {{kMessage, 0x8c109af4}}},
        {"no buffer object", true, 1, 4, kBuffer, 0, 0, kFileRecord, 0xfffffffe, {{kNewBuffer, kBuffer}}},
        {"no file record", true, 4, 4, kBuffer, 0, 16, 0, 0xffffffff,
         {{kNewBuffer, kBuffer}, {kStartFile, stream(0) + st::kName}, {kMessage, 0x8c109998},
          {kReleaseMethod, source(0)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const u32 o = place_stream(0, c.state);
        mem.put32(o + st::kDestination, c.destination);
        buffer_pool = c.pool;
        next_buffer = 0;
        noting(kStartFile, returns(c.file));
        clear_trace();
        start_case();
        call(fn_8c01f892, c.object ? o : 0, c.wanted, c.buffer);
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(calls_with_r4(), c.calls);
        EXPECT_EQ(mem.get8(o + st::kState), c.state);
        EXPECT_EQ(mem.get32(o + st::kFile), 0u);
        EXPECT_EQ(mem.get32(o + st::kDestination), c.destination);
        // Only the failed file start ends its section and writes the exit record.
        EXPECT_EQ(traces().size(), c.file == 0 ? 2u : 1u);
    }
}

TEST_F(StreamReads, CacheMaintenanceBeforeTheStart) {
    mem.put32(st::kCacheMaintenance, 1);
    const u32 o = place_stream(0, 1);
    start_case();
    call(fn_8c01f892, o, 2, kBuffer);
    const StubCall cache = stubs.calls_to(kCacheRange).at(0);
    EXPECT_EQ(std::vector<u32>(cache.r, cache.r + 2), (std::vector<u32>{kBuffer, 4096}));
    EXPECT_EQ(call_targets()[1], kCacheRange);
}

TEST_F(StreamReads, StartIntoTheCallersBufferObject) {
    struct Case {
        const char* what;
        bool object;
        u32 state, wanted, buffer_object;
        u32 r0;
        u32 message;
    };
    const Case cases[] = {
        {"started", true, 1, 10, source(7), 10, 0},
        {"null object", false, 1, 10, source(7), 0xfffffffd, 0x8c1099c4},
        {"negative count", true, 1, 0x80000000, source(7), 0xfffffffd, 0x8c1099ec},
        {"null buffer object", true, 1, 10, 0, 0xfffffffd, 0x8c109a18},
        {"running", true, 2, 10, source(7), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const u32 o = place_stream(0, c.state);
        clear_trace();
        start_case();
        call(fn_8c01f7f8, c.object ? o : 0, c.wanted, c.buffer_object);
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_TRUE(traces().empty());
        if (c.message != 0) {
            EXPECT_EQ(calls_with_r4(), (std::vector<std::pair<u32, u32>>{{kMessage, c.message}}));
        }
        if (std::string(c.what) == "started") {
            EXPECT_EQ(stubs.calls_to(kStartFile).at(0).stack[0], source(7));
            EXPECT_EQ(mem.get8(o + st::kCallerDestination), 1);
            EXPECT_EQ(mem.get32(o + st::kDestination), 0u);
            EXPECT_TRUE(stubs.calls_to(kReleaseMethod).empty());
        }
    }
    // A file start that fails still marks the caller's destination.
    noting(kStartFile, returns(0));
    const u32 o = place_stream(0, 1);
    start_case();
    call(fn_8c01f7f8, o, 10, source(7));
    EXPECT_EQ(ctx.r[0], 0xffffffffu);
    EXPECT_EQ(mem.get8(o + st::kCallerDestination), 1);
    // A record still held refuses before the section.
    mem.put32(o + st::kFile, kFileRecord);
    start_case();
    call(fn_8c01f764, o, 10, source(7));
    EXPECT_EQ(ctx.r[0], 0xffffffffu);
    EXPECT_EQ(calls_with_r4(), (std::vector<std::pair<u32, u32>>{{kMessage, 0x8c109964}}));
    EXPECT_EQ(depths, std::vector<u32>{0});
}

TEST_F(StreamReads, AbortByState) {
    struct Case {
        const char* what;
        u32 state;
        bool file;
        u32 r0, state_after;
        std::vector<std::pair<u32, u32>> calls;
        u32 records;
    };
    const Case cases[] = {
        {"ready", 1, false, 40, 1, {}, 1},
        {"complete", 3, false, 40, 1, {}, 1},
        {"failed", 4, false, 0xffffffff, 4, {{kMessage, 0x8c109b40}}, 1},
        {"running", 2, true, 40, 1,
         {{kFileCancel, kFileRecord}, {kSectorsDone, kFileRecord}, {kFileEnd, kFileRecord},
          {kReleaseMethod, source(3)}},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const u32 o = place_stream(0, c.state, 100, 40);
        mem.record(o).word(st::kFile, c.file ? kFileRecord : 0).word(st::kDestination, c.file ? source(3) : 0);
        clear_trace();
        start_case();
        call(fn_8c01f97e, o);
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(calls_with_r4(), c.calls);
        EXPECT_EQ(mem.get8(o + st::kState), c.state_after);
        EXPECT_EQ(mem.get32(o + st::kPosition), 40u);  // an abort does not advance
        EXPECT_EQ(traces().size(), c.records);
        if (c.file) {
            EXPECT_EQ(mem.get32(o + st::kTransferred), 3u);
            EXPECT_EQ(mem.get32(o + st::kFile), 0u);
            EXPECT_EQ(mem.get32(o + st::kDestination), 0u);
        }
    }
    start_case();
    call(fn_8c01f97e, 0);
    EXPECT_EQ(ctx.r[0], 0xfffffffdu);
    EXPECT_EQ(calls_with_r4(), (std::vector<std::pair<u32, u32>>{{kMessage, 0x8c109b1c}}));
}

TEST_F(StreamReads, PollFollowsTheFileRecord) {
    struct Case {
        u32 run_state;
        u32 position;
        bool ended;
    };
    for (const Case& c : {Case{3, 43, true}, Case{4, 43, true}, Case{2, 40, false}, Case{1, 40, false}}) {
        SCOPED_TRACE(c.run_state);
        noting(kRunState, returns(c.run_state));
        const u32 o = place_stream(0, 2, 100, 40);
        mem.record(o).word(st::kFile, kFileRecord).word(st::kDestination, source(3));
        start_case();
        call(fn_8c01fa98, 0);
        EXPECT_EQ(mem.get8(o + st::kState), c.run_state);
        EXPECT_EQ(mem.get32(o + st::kTransferred), 3u);
        EXPECT_EQ(mem.get32(o + st::kPosition), c.position);
        EXPECT_EQ(mem.get32(o + st::kFile), c.ended ? 0u : kFileRecord);
        EXPECT_EQ(stubs.calls_to(kFileEnd).size(), c.ended ? 1u : 0u);
        EXPECT_EQ(depths, std::vector<u32>(depths.size(), 1));  // one section round the walk
    }
    // Only objects in use and running are asked.
    place_stream(0, 1);
    place_stream(3, 2);
    place_stream(5, 2);
    mem.put8(stream(5), 2);
    start_case();
    call(fn_8c01fa98, 0);
    EXPECT_EQ(stubs.calls_to(kRunState).size(), 1u);
}

TEST_F(StreamReads, Seek) {
    struct Case {
        const char* what;
        u32 offset, origin;
        u32 r0;
    };
    const Case cases[] = {
        {"from the start", 30, 0, 30},
        {"from here", 5, 1, 45},
        {"below 0", 0xffffffc4, 1, 0},
        {"from the end", 0xffffffff, 2, 99},
        {"past the end", 5, 2, 100},
        {"bad origin", 1, 3, 0xfffffffd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const u32 o = place_stream(0, 1, 100, 40);
        clear_trace();
        start_case();
        call(fn_8c01fac8, o, c.offset, c.origin);
        EXPECT_EQ(ctx.r[0], c.r0);
        if (c.r0 == 0xfffffffd) {
            EXPECT_EQ(calls_with_r4(), (std::vector<std::pair<u32, u32>>{{kMessage, 0x8c109b90}}));
            EXPECT_EQ(traces().size(), 1u);
        } else {
            EXPECT_EQ(mem.get32(o + st::kPosition), c.r0);
            EXPECT_EQ(traces(), (std::vector<TraceRecord>{{6, 0, 1, o, c.offset, c.origin},
                                                          {6, 1, 1, o, c.offset, c.origin}}));
        }
    }
    // A running read is aborted first; what it delivered does not count.
    const u32 o = place_stream(0, 2, 100, 40);
    mem.put32(o + st::kFile, kFileRecord);
    clear_trace();
    start_case();
    call(fn_8c01fac8, o, 2, 1);
    EXPECT_EQ(ctx.r[0], 42u);
    EXPECT_EQ(mem.get8(o + st::kState), 1);
    EXPECT_EQ(traces().size(), 4u);
    EXPECT_EQ(traces()[1].code, 5u);
}

TEST_F(StreamReads, FreeAndFreeAll) {
    start_case();
    call(fn_8c01f6cc, 0);
    EXPECT_EQ(traces(), (std::vector<TraceRecord>{{3, 0, 1, 0, 0xffffffff, 0xffffffff}}));
    EXPECT_TRUE(stubs.calls.empty());

    const u32 o = place_stream(2, 2);
    mem.put32(o + st::kFile, kFileRecord);
    clear_trace();
    start_case();
    call(fn_8c01f6cc, o);
    EXPECT_EQ(call_targets(), (std::vector<u32>{kFileCancel, kSectorsDone, kFileEnd}));
    for (u32 n = 0; n < st::kSize; ++n) ASSERT_EQ(mem.get8(o + n), 0) << n;
    std::vector<u32> codes;
    for (const TraceRecord& t : traces()) codes.push_back(t.code * 10 + t.phase);
    EXPECT_EQ(codes, (std::vector<u32>{30, 50, 51, 31}));

    place_stream(1, 1);
    place_stream(7, 3);
    place_stream(9, 1);
    mem.put8(stream(9), 2);  // not 1: left alone
    clear_trace();
    start_case();
    call(fn_8c01f734, 0);
    EXPECT_EQ(mem.get8(stream(1)), 0);
    EXPECT_EQ(mem.get8(stream(7)), 0);
    EXPECT_EQ(mem.get8(stream(9)), 2);
    EXPECT_EQ(traces().size(), 4u);
}

TEST_F(StreamReads, Queries) {
    const u32 o = place_stream(0, 0xfc, 100, 40);
    mem.record(o).word(st::kTransferStart, 1040).word(st::kTransferSectors, 12).word(st::kTransferred, 7);
    constexpr u32 kWord = 0x8c3c0000;
    struct Case {
        GuestFn fn;
        u32 r0, message;
    };
    const Case cases[] = {
        {fn_8c01fb5c, 40, 0x8c109bb8},   {fn_8c01fb9c, 100, 0x8c109bdc},
        {fn_8c01fbb8, 204800, 0x8c109c08}, {fn_8c01fbd4, 12, 0x8c109c34},
        {fn_8c01fc04, 7, 0x8c109c60},    {fn_8c01fc20, 0xfffffffc, 0x8c109c90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        mem.put32(kWord, 0xdead);
        start_case();
        call(c.fn, o, kWord);
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_TRUE(stubs.calls.empty());
        EXPECT_EQ(mem.get32(kWord), c.fn == fn_8c01fbd4 ? 1040u : 0xdeadu);
        start_case();
        call(c.fn, 0, kWord);
        EXPECT_EQ(ctx.r[0], 0xfffffffdu);
        EXPECT_EQ(calls_with_r4(), (std::vector<std::pair<u32, u32>>{{kMessage, c.message}}));
        EXPECT_EQ(mem.get32(kWord), c.fn == fn_8c01fbd4 ? 0u : 0xdeadu);
    }
}

}  // namespace
}  // namespace orvex::gen::test
