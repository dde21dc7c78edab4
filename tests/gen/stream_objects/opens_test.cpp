// Stream objects: the opens by name and by pack entry, their fill-ins, the clean-up at the
// end of a transfer, and the call trace the opens leave.
#include <gtest/gtest.h>

#include "gen/tavun_part_01/stream_call_trace.h"
#include "gen/tavun_part_01/stream_objects.h"
#include "tests/gen/stream_objects/stream_fixture.h"

namespace orvex::gen::test {
namespace {

namespace sp = sound::stream_pack;

class StreamOpens : public StreamTest {
protected:
    // The 32 scratch bytes of the fill-in: below the open's 4 pushes and the fill-in's 7.
    static constexpr u32 kScratch = kStackTop - 16 - 28 - 32;
};

TEST_F(StreamOpens, OpenByNameSizesTheFile) {
    struct Case {
        u32 bytes, sectors;
    };
    for (const Case& c : {Case{0, 0}, Case{2048, 1}, Case{2049, 2}}) {
        SCOPED_TRACE(c.bytes);
        noting(kFileBytes, returns(c.bytes));
        mem.put8(stream(0), 1);  // taken: the open uses the second object
        mem.put8(stream(1), 0);
        next_buffer = 0;
        clear_trace();
        start_case();
        call(fn_8c01f542, kName, 0x44);
        const u32 o = stream(1);
        ASSERT_EQ(ctx.r[0], o);
        EXPECT_EQ(calls_with_r4(),
                  (std::vector<std::pair<u32, u32>>{{kNewBuffer, kScratch},
                                                    {kOpenFile, kName},
                                                    {kFileBytes, kFileRecord},
                                                    {kFileEnd, kFileRecord},
                                                    {kReleaseMethod, source(0)}}));
        EXPECT_EQ(stubs.calls_to(kNewBuffer).at(0).r[1], 32u);
        const StubCall open = stubs.calls_to(kOpenFile).at(0);
        EXPECT_EQ(std::vector<u32>(open.r, open.r + 3), (std::vector<u32>{kName, 0x44, source(0)}));
        EXPECT_EQ(depths, std::vector<u32>(5, 1));
        EXPECT_EQ(mem.get8(o + st::kInUse), 1);
        EXPECT_EQ(mem.get8(o + st::kState), 1);
        EXPECT_EQ(mem.get32(o + st::kChunk), 512u);
        EXPECT_EQ(mem.get32(o + st::kSizeSectors), c.sectors);
        EXPECT_EQ(mem.get32(o + st::kSizeBytes), c.bytes);
        EXPECT_EQ(mem.get32(o + st::kOpenArg), 0x44u);
        EXPECT_EQ(mem.get32(o + st::kBaseSector), 0u);
        EXPECT_EQ(text_at(o + st::kName, 10), std::string("SOUND.BIN\0", 10));
        EXPECT_EQ(traces(), (std::vector<TraceRecord>{{1, 0, 1, kName, 0x44, 0xffffffff},
                                                      {1, 1, 1, kName, 0x44, 0xffffffff}}));
    }
}

TEST_F(StreamOpens, FailedOpensFreeTheObject) {
    struct Case {
        const char* what;
        u32 name;
        u32 buffers, file;
        std::vector<std::pair<u32, u32>> calls;
    };
    const Case cases[] = {
        {"no name", 0, 16, kFileRecord, {{kMessage, 0x8c109880}}},
        {"no buffer", kName, 0, kFileRecord, {{kNewBuffer, kScratch}, {kMessage, 0x8c109914}}},
        {"file does not open", kName, 16, 0,
         {{kNewBuffer, kScratch}, {kOpenFile, kName}, {kMessage, 0x8c10993c},
          {kReleaseMethod, source(0)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        buffer_pool = c.buffers;
        next_buffer = 0;
        noting(kOpenFile, returns(c.file));
        clear_trace();
        start_case();
        call(fn_8c01f542, c.name, 0x44);
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(calls_with_r4(), c.calls);
        for (u32 n = 0; n < st::kSize; ++n) ASSERT_EQ(mem.get8(stream(0) + n), 0) << n;
        // Open entry, free entry and exit, open exit.
        EXPECT_EQ(traces(), (std::vector<TraceRecord>{{1, 0, 1, c.name, 0x44, 0xffffffff},
                                                      {3, 0, 1, stream(0), 0xffffffff, 0xffffffff},
                                                      {3, 1, 1, stream(0), 0xffffffff, 0xffffffff},
                                                      {1, 1, 1, c.name, 0x44, 0xffffffff}}));
    }
}

TEST_F(StreamOpens, SeventeenthOpenFindsNoObject) {
    for (u32 k = 0; k < st::kCount; ++k) mem.put8(stream(k), 1);
    start_case();
    call(fn_8c01f542, kName, 0);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_TRUE(stubs.calls.empty());
    std::vector<StoreRecord> table_stores;
    for (const StoreRecord& s : data_stores())
        if (s.address >= st::kTable && s.address < st::kTableEnd) table_stores.push_back(s);
    EXPECT_TRUE(table_stores.empty());
    EXPECT_EQ(traces().size(), 2u);
}

TEST_F(StreamOpens, LongNamesAreCutWithoutTerminator) {
    mem.record(kName).text(0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefgh");
    start_case();
    call(fn_8c01f542, kName, 0);
    EXPECT_EQ(text_at(stream(0) + st::kName, 40), "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd");
    EXPECT_EQ(mem.get32(stream(0) + st::kOpenArg), 0u);
}

TEST_F(StreamOpens, OpenPackEntry) {
    // A dense record in slot 5: first sector 10, sizes 4, 6, 3.
    constexpr u32 kRecord = 0x8c3a0000;
    for (u32 n = 0; n < 80; n += 4) mem.put32(kRecord + n, 0);
    mem.record(kRecord)
        .word(sp::kEntryCount, 3)
        .half(sp::kKeptCount, 3)
        .text(sp::kName, "PACK.BIN")
        .word(sp::kOpenArg, 0x77)
        .half(sp::kFirstSector, 10)
        .half(sp::kSizes, 4)
        .half(sp::kSizes + 2, 6)
        .half(sp::kSizes + 4, 3);
    mem.put32(st::kPackTable + 4 * 5, kRecord);
    start_case();
    call(fn_8c01f620, 5, 2);
    const u32 o = stream(0);
    ASSERT_EQ(ctx.r[0], o);
    EXPECT_TRUE(stubs.calls.empty());
    EXPECT_EQ(text_at(o + st::kName, 9), std::string("PACK.BIN\0", 9));
    EXPECT_EQ(mem.get32(o + st::kOpenArg), 0x77u);
    EXPECT_EQ(mem.get32(o + st::kBaseSector), 20u);
    EXPECT_EQ(mem.get32(o + st::kSizeSectors), 3u);
    EXPECT_EQ(mem.get32(o + st::kSizeBytes), 3u * 2048);
    EXPECT_EQ(traces().front(), (TraceRecord{2, 0, 1, 5, 2, 0xffffffff}));
    EXPECT_EQ(traces().back(), (TraceRecord{2, 1, 1, 5, 2, 0xffffffff}));

    // Entry 3 is out of range: the lookup reports it and the object is freed again.
    clear_trace();
    start_case();
    call(fn_8c01f620, 5, 3);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(calls_with_r4(), (std::vector<std::pair<u32, u32>>{{kMessage, 0x8c109cdc}}));
    EXPECT_EQ(mem.get8(stream(1)), 0);
    EXPECT_EQ(mem.get8(o), 1);
}

TEST_F(StreamOpens, FillInFromSizeQueries) {
    struct Case {
        const char* what;
        u32 name, sectors_result, bytes_result;
        u32 r0;
        std::vector<std::pair<u32, u32>> calls;
    };
    const Case cases[] = {
        {"sizes known", kName, 0, 0, 0, {{kSectorsByName, kName}, {kBytesByName, kName}}},
        {"no name", 0, 0, 0, 0xffffffff, {{kMessage, 0x8c109880}}},
        {"sector query fails", kName, 0xfffffffb, 0, 0xfffffffb,
         {{kSectorsByName, kName}, {kMessage, 0x8c1098b4}}},
        {"byte query fails", kName, 0, 0xfffffffa, 0xfffffffa,
         {{kSectorsByName, kName}, {kBytesByName, kName}, {kMessage, 0x8c1098e4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto [target, result, value] : {std::tuple{kSectorsByName, c.sectors_result, 7u},
                                             std::tuple{kBytesByName, c.bytes_result, 13000u}}) {
            StubResult query;
            query.r0 = result;
            query.action = [value](sh4::Ctx& cx, Memory& m) { m.write32(cx.r[5], value); };
            noting(target, query);
        }
        const u32 o = place_stream(2, 1, 0);
        mem.put32(o + st::kOpenArg, 0x99);
        start_case();
        call(fn_8c01f3f4, o, c.name);
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(calls_with_r4(), c.calls);
        EXPECT_EQ(mem.get32(o + st::kSizeSectors), c.r0 == 0 ? 7u : 0u);
        EXPECT_EQ(mem.get32(o + st::kSizeBytes), c.r0 == 0 ? 13000u : 0u);
        EXPECT_EQ(mem.get32(o + st::kOpenArg), 0x99u);
    }
}

TEST_F(StreamOpens, EndOfTransferCleanUp) {
    struct Case {
        const char* what;
        bool file;
        u32 destination, caller_destination, cache;
        std::vector<std::pair<u32, u32>> calls;
        u32 destination_after;
    };
    const Case cases[] = {
        {"file and own destination", true, source(5), 0, 0,
         {{kFileEnd, kFileRecord}, {kReleaseMethod, source(5)}}, 0},
        {"cache maintenance", false, source(5), 0, 1,
         {{kCacheRange, 0x8c390000}, {kReleaseMethod, source(5)}}, 0},
        {"caller's destination", true, source(5), 1, 1, {{kFileEnd, kFileRecord}}, source(5)},
        {"nothing", false, 0, 0, 1, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const u32 o = place_stream(0, 3);
        mem.record(o)
            .word(st::kFile, c.file ? kFileRecord : 0)
            .word(st::kDestination, c.destination)
            .byte(st::kCallerDestination, u8(c.caller_destination))
            .word(st::kBuffer, 0x8c390000)
            .word(st::kBufferBytes, 0x4000);
        mem.put32(st::kCacheMaintenance, c.cache);
        start_case();
        call(fn_8c01f680, o);
        EXPECT_EQ(calls_with_r4(), c.calls);
        if (c.cache && !c.calls.empty() && c.calls[0].first == kCacheRange)
            EXPECT_EQ(stubs.calls_to(kCacheRange).at(0).r[1], 0x4000u);
        EXPECT_EQ(mem.get32(o + st::kFile), 0u);
        EXPECT_EQ(mem.get32(o + st::kDestination), c.destination_after);
    }
}

TEST_F(StreamOpens, CallTraceRing) {
    auto record = [this](u32 code, u32 phase, u32 a) {
        ctx.r[7] = 0x70 + a;
        ctx.r[15] -= 4;
        mem.put32(ctx.r[15], 0x80 + a);
        ctx.r[4] = code;
        ctx.r[5] = phase;
        ctx.r[6] = a;
        ASSERT_TRUE(run(fn_8c01ead8));
        ctx.r[15] += 4;
    };
    start_case();
    record(4, 0, 1);
    EXPECT_EQ(mem.get32(st::kTraceIndex), 1u);
    EXPECT_EQ(trace(0), (TraceRecord{4, 0, 1, 1, 0x71, 0x81}));
    EXPECT_EQ(trace(1).code, 0xffu);  // never written
    record(4, 1, 2);
    EXPECT_EQ(trace(1), (TraceRecord{4, 1, 1, 2, 0x72, 0x82}));
    // The 257th record overwrites record 0; the index is reduced at the start of a call.
    mem.put32(st::kTraceIndex, 256);
    record(6, 0, 3);
    EXPECT_EQ(mem.get32(st::kTraceIndex), 1u);
    EXPECT_EQ(trace(0), (TraceRecord{6, 0, 1, 3, 0x73, 0x83}));
    // Counters wrap.
    mem.put16(st::kTraceCounts + 2 * 6, 0xffff);
    record(6, 0, 4);
    EXPECT_EQ(trace(1).count, 0u);
    EXPECT_EQ(mem.get16(st::kTraceCounts + 2 * 6), 0);
}

}  // namespace
}  // namespace orvex::gen::test
