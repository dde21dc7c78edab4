// Stream pack loaders: the synchronous sector read, the dense and sparse loaders and the
// asynchronous loader, over a pack image the stream-object stubs serve sector by sector.
#include <gtest/gtest.h>

#include "gen/tavun_part_01/stream_pack_loaders.h"
#include "tests/gen/stream_objects/stream_fixture.h"

namespace orvex::gen::test {
namespace {

namespace sp = sound::stream_pack;
using sp::kBuffer;
using sp::kBufferWord;

constexpr u32 kOpen = 0x8c01f542, kStartRead = 0x8c01f892, kFree = 0x8c01f6cc,
              kState = 0x8c01fc20, kTransferred = 0x8c01fc04, kPollAll = 0x8c01fa98,
              kFileService = 0x8c020152, kSoundFiles = 0x8c0350e2, kPause = 0x8c01eb34,
              kSyncRead = 0x8c01eb70;
constexpr u32 kRecord = 0x8c3a0000, kOldRecord = 0x8c3a8000;
constexpr u32 kLoadEntries = 0x8c140ef4, kLoadObject = 0x8c140ef8, kLoadSlot = 0x8c140efc;

class StreamPackLoaders : public StreamTest {
protected:
    void SetUp() override {
        StreamTest::SetUp();
        for (u32 a : {0x8c01eb3eu, 0x8c01f01cu, 0x8c1065bcu}) stubs.allow(a);
        for (u32 a : {kFree, kPollAll, kFileService, kSoundFiles, kTransferred}) noting(a, returns(1));
        if (stub_sync_read) {
            noting(kPause, returns(0));
        } else {
            stubs.allow(kPause);
            stubs.allow(kSyncRead);
        }
        open_result = stream(4);
        StubResult open;
        open.action = [this](sh4::Ctx& c, Memory&) { c.r[0] = open_result; };
        noting(kOpen, open);
        // A read copies the next sector of the pack into r6 (the synchronous read, or the
        // read start of the asynchronous loader, which leaves the object running).
        for (u32 reader : {kSyncRead, kStartRead}) {
            if (reader == kSyncRead && !stub_sync_read) continue;
            StubResult read;
            read.action = [this, reader](sh4::Ctx& c, Memory& m) {
                if (failing_reads > 0) {
                    --failing_reads;
                    c.r[0] = reader == kSyncRead ? 0 : 0xffffffff;
                    return;
                }
                for (u32 w = 0; w < 512; ++w) m.write32(c.r[6] + 4 * w, word(sectors_read * 512 + w));
                ++sectors_read;
                m.write8(stream(4) + st::kState, 2);
                c.r[0] = 1;
            };
            noting(reader, read);
        }
        noting(kState, returns(3));
        mem.record(0x8c109790).text(0, "PAK");
        for (u32 n = 0; n < 0x8000; n += 4) mem.put32(kRecord + n, 0xcccccccc);
        mem.put32(kLoadSlot, 0xffffffff);
        mem.put32(kLoadObject, 0);
        mem.put32(kLoadEntries, 0);
    }
    // The pack's index words: mark, count, then pairs (offset, size) from word 2 on.
    u32 word(u32 w) const { return w < pack.size() ? pack[w] : 0; }
    void make_pack(u32 count, u32 pairs) {
        pack = {0x4b4150, count};
        for (u32 k = 0; k < pairs; ++k) {
            pack.push_back(0x10000 + 0x1000 * k);  // offset
            pack.push_back(2048 * (k % 5) + 1);    // size: k % 5 + 1 sectors
        }
    }
    u32 size_of(u32 k) const { return mem.get16(kRecord + sp::kSizes + 2 * k); }
    // Runs a loader with r4-r7 from a fresh case.
    void load(GuestFn fn, u32 r4, u32 r5, u32 r6, u32 r7) {
        start_case();
        ctx.r[7] = r7;
        call(fn, r4, r5, r6);
    }

    std::vector<u32> pack;
    bool stub_sync_read = true;  // off where the synchronous read or its pause is under test
    u32 sectors_read = 0;
    u32 failing_reads = 0;
    u32 open_result = 0;
};

// The synchronous read and its pause run translated.
class StreamPackSyncRead : public StreamPackLoaders {
protected:
    void SetUp() override {
        stub_sync_read = false;
        StreamPackLoaders::SetUp();
    }
};

TEST_F(StreamPackSyncRead, ArgumentCheckAndPause) {
    struct Case {
        u32 slot, record, r0, message;
    };
    for (const Case& c : {Case{0, kRecord, 0, 0}, Case{255, kRecord, 0, 0},
                          Case{256, kRecord, 0xfffffffd, 0x8c109604},
                          Case{0xffffffff, kRecord, 0xfffffffd, 0x8c109604},
                          Case{3, 0, 0xfffffffd, 0x8c109638}}) {
        start_case();
        call(fn_8c01eb3e, c.slot, c.record);
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(stubs.calls_to(kMessage).size(), c.message ? 1u : 0u);
        if (c.message) EXPECT_EQ(stubs.calls_to(kMessage)[0].r[0], c.message);
    }
    start_case();
    EXPECT_GE(run_cycles(fn_8c01eb34), 49999u);
}

TEST_F(StreamPackSyncRead, SynchronousReadRetriesAndWaits) {
    // Two refused starts, then one that runs; the state reads 2 once, then 3.
    std::vector<StubResult> starts = {returns(0), returns(0xffffffff), returns(1)};
    stubs.script(kStartRead, starts);
    stubs.script(kState, {returns(2), returns(3)});
    noting(kTransferred, returns(1));
    start_case();
    call(fn_8c01eb70, stream(4), 1, 0x8c390000);
    EXPECT_EQ(ctx.r[0], 1u);
    const std::vector<u32> pass = {kFileService, kSoundFiles, kPollAll};
    std::vector<u32> expected;
    for (int k = 0; k < 2; ++k) {
        expected.push_back(kStartRead);
        expected.insert(expected.end(), pass.begin(), pass.end());
    }
    expected.push_back(kStartRead);
    for (int k = 0; k < 2; ++k) {
        expected.insert(expected.end(), pass.begin(), pass.end());
        expected.push_back(kState);
    }
    expected.push_back(kTransferred);
    EXPECT_EQ(call_targets(), expected);
    // Two failed starts and one unfinished wait each pause 49999 passes.
    EXPECT_GE(ctx.cycles, 3u * 49999);
    const StubCall start = stubs.calls_to(kStartRead).at(0);
    EXPECT_EQ(std::vector<u32>(start.r, start.r + 3), (std::vector<u32>{stream(4), 1, 0x8c390000}));
}

TEST_F(StreamPackSyncRead, SynchronousReadGivesUp) {
    // No start in 10000 tries: 0.
    stubs.script(kStartRead, {returns(0)});
    start_case();
    call(fn_8c01eb70, stream(4), 1, 0x8c390000);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(stubs.calls_to(kStartRead).size(), 10000u);
    EXPECT_TRUE(stubs.calls_to(kState).empty());
    // A read that never completes: after 10000 waits, whatever has arrived.
    stubs.script(kStartRead, {returns(1)});
    stubs.script(kState, {returns(2)});
    noting(kTransferred, returns(0));
    start_case();
    call(fn_8c01eb70, stream(4), 1, 0x8c390000);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(stubs.calls_to(kState).size(), 10000u);
    EXPECT_EQ(stubs.calls_to(kTransferred).size(), 1u);
}

TEST_F(StreamPackLoaders, DenseLoads) {
    struct Case {
        const char* what;
        bool open_arg;  // fn_8c01edc4, else fn_8c01ec2a with the limit
        u32 count, pairs, limit;
        u32 entries, sectors, converted;
    };
    const Case cases[] = {
        {"three entries", false, 3, 3, 10, 3, 1, 3},
        {"cut to the limit", false, 300, 300, 10, 10, 1, 10},
        {"one sector", true, 255, 255, 0, 255, 1, 255},
        {"two sectors", true, 256, 256, 0, 256, 2, 256},
        {"empty pack", true, 0, 1, 0, 0, 1, 1},
        {"65536 entries", true, 65536, 2, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        make_pack(c.count, c.pairs);
        sectors_read = 0;
        for (u32 n = 0; n < 0x1000; n += 4) mem.put32(kRecord + n, 0xcccccccc);
        mem.put32(st::kPackTable + 4 * 7, kOldRecord);
        if (c.open_arg) {
            load(fn_8c01edc4, 7, kName, 0x66, kRecord);
        } else {
            load(fn_8c01ec2a, 7, kName, kRecord, c.limit);
        }
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(sectors_read, c.sectors);
        EXPECT_EQ(stubs.calls_to(kOpen).at(0).r[1], c.open_arg ? 0x66u : 0u);
        EXPECT_EQ(mem.get32(st::kPackTable + 4 * 7), kRecord);
        EXPECT_EQ(mem.get32(kRecord + sp::kNext), 0u);
        EXPECT_EQ(mem.get32(kRecord + sp::kEntryCount), c.entries);
        EXPECT_EQ(mem.get16(kRecord + sp::kKeptCount), c.entries);
        EXPECT_EQ(mem.get32(kRecord + sp::kTotalBytes), (2 * c.entries + 64) & ~3u);
        EXPECT_EQ(mem.get8(kRecord + sp::kSparse), 0);
        EXPECT_EQ(mem.get32(kRecord + sp::kOpenArg), c.open_arg ? 0x66u : 0u);
        EXPECT_EQ(text_at(kRecord + sp::kName, 10), std::string("SOUND.BIN\0", 10));
        EXPECT_EQ(mem.get16(kRecord + sp::kFirstSector), 0x10000u / 2048);
        for (u32 k = 0; k < c.converted; ++k) ASSERT_EQ(size_of(k), k % 5 + 1) << k;
        EXPECT_EQ(size_of(c.converted), 0xccccu);  // nothing past the last entry
        EXPECT_EQ(mem.get32(kBufferWord), kBuffer);
        EXPECT_EQ(stubs.calls_to(kFree).at(0).r[0], stream(4));
    }
}

TEST_F(StreamPackLoaders, DenseLoadFailures) {
    struct Case {
        const char* what;
        u32 slot, record;
        u32 open, failing, count;
        u32 r0, message;
        bool registered;
    };
    const Case cases[] = {
        {"bad slot", 300, kRecord, stream(4), 0, 3, 0xfffffffd, 0x8c109604, false},
        {"pack does not open", 7, kRecord, 0, 0, 3, 0xffffffff, 0x8c109664, false},
        {"sector fails three times", 7, kRecord, stream(4), 3, 3, 0xffffffff, 0x8c109694, true},
        {"too many entries", 7, kRecord, stream(4), 0, 65537, 0xfffffffc, 0x8c1096c0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        make_pack(c.count, 3);
        sectors_read = 0;
        failing_reads = c.failing;
        open_result = c.open;
        mem.put32(st::kPackTable + 4 * 7, 0);
        load(fn_8c01ec2a, c.slot, kName, c.record, 10);
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(stubs.calls_to(kMessage).at(0).r[0], c.message);
        EXPECT_EQ(mem.get32(st::kPackTable + 4 * 7), c.registered ? kRecord : 0u);
        if (c.registered) EXPECT_EQ(mem.get32(kRecord + sp::kEntryCount), 0u);
        EXPECT_EQ(stubs.calls_to(kFree).size(), c.open != 0 && c.slot < 256 ? 1u : 0u);
    }
    // Two failed tries and a third that reads.
    make_pack(3, 3);
    sectors_read = 0;
    failing_reads = 2;
    open_result = stream(4);
    load(fn_8c01ec2a, 7, kName, kRecord, 10);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(stubs.calls_to(kSyncRead).size(), 3u);
}

TEST_F(StreamPackLoaders, SparseLoads) {
    // Pairs 0 and 2 have no data in this pack; pair k otherwise has k % 5 + 1 sectors.
    make_pack(6, 6);
    pack[2] = 0;
    pack[6] = 0;
    struct Case {
        const char* what;
        u32 old;  // the slot's record before
        u32 total;
    };
    for (const Case& c : {Case{"empty slot", 0, 60 + 8 * 4}, Case{"in front of a dense record", kOldRecord, 124 + 8 * 4}}) {
        SCOPED_TRACE(c.what);
        mem.put32(kOldRecord + sp::kTotalBytes, 64);
        mem.put32(st::kPackTable + 4 * 9, c.old);
        mem.put32(kRecord + sp::kOpenArg, 0x1234);  // not written by the sparse loader
        sectors_read = 0;
        load(fn_8c01f1d6, 9, kName, kRecord, 100);
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(mem.get32(st::kPackTable + 4 * 9), kRecord);
        EXPECT_EQ(mem.get32(kRecord + sp::kNext), c.old);
        EXPECT_EQ(mem.get8(kRecord + sp::kSparse), 1);
        EXPECT_EQ(mem.get32(kRecord + sp::kEntryCount), 6u);
        EXPECT_EQ(mem.get16(kRecord + sp::kKeptCount), 4u);
        EXPECT_EQ(mem.get32(kRecord + sp::kTotalBytes), c.total);
        EXPECT_EQ(mem.get32(kRecord + sp::kOpenArg), 0x1234u);
        const u32 numbers[] = {1, 3, 4, 5};
        for (u32 n = 0; n < 4; ++n) {
            const u32 e = kRecord + sp::kEntries + sp::kEntrySize * n, k = numbers[n];
            EXPECT_EQ(mem.get16(e), k);
            EXPECT_EQ(mem.get16(e + 2), k % 5 + 1);
            EXPECT_EQ(mem.get32(e + 4), (0x10000 + 0x1000 * k + 2047) / 2048);
        }
    }
    // Failures: too many pairs, a sector that cannot be read.
    make_pack(70000, 1);
    sectors_read = 0;
    load(fn_8c01f1d6, 9, kName, kRecord, 100);
    EXPECT_EQ(ctx.r[0], 0xfffffffcu);
    EXPECT_EQ(stubs.calls_to(kMessage).at(0).r[0], 0x8c109824u);
    EXPECT_EQ(mem.get16(kRecord + sp::kKeptCount), 0u);
    failing_reads = 3;
    load(fn_8c01f1d6, 9, kName, kRecord, 100);
    EXPECT_EQ(ctx.r[0], 0xffffffffu);
    EXPECT_EQ(stubs.calls_to(kMessage).at(0).r[0], 0x8c109854u);
}

TEST_F(StreamPackLoaders, AsynchronousLoad) {
    make_pack(300, 300);
    sectors_read = 0;
    load(fn_8c01ef68, 4, kName, 0x55, kRecord);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get32(kLoadSlot), 4u);
    EXPECT_EQ(mem.get32(kLoadObject), stream(4));
    EXPECT_EQ(mem.get32(st::kPackTable + 4 * 4), kRecord);
    EXPECT_EQ(mem.get32(kRecord + sp::kOpenArg), 0x55u);
    EXPECT_EQ(mem.get32(kRecord + sp::kEntryCount), 0u);
    EXPECT_EQ(stubs.calls_to(kStartRead).at(0).r[2], kBuffer);

    // A second begin is refused while this one runs.
    load(fn_8c01ef68, 5, kName, 0, kRecord + 0x1000);
    EXPECT_EQ(ctx.r[0], 0xffffffffu);
    EXPECT_EQ(stubs.calls_to(kMessage).at(0).r[0], 0x8c1096f0u);
    // Steps: another slot; sector 0 not arrived yet; then the two sectors.
    load(fn_8c01f06c, 5, 0, 0, 0);
    EXPECT_EQ(ctx.r[0], 0xfffffffdu);
    EXPECT_EQ(stubs.calls_to(kMessage).at(0).r[0], 0x8c10975cu);
    noting(kState, returns(2));
    load(fn_8c01f06c, 4, 0, 0, 0);
    EXPECT_EQ(ctx.r[0], 2u);
    EXPECT_EQ(mem.get32(kRecord + sp::kEntryCount), 0u);
    noting(kState, returns(3));
    load(fn_8c01f06c, 4, 0, 0, 0);
    EXPECT_EQ(ctx.r[0], 2u);  // sector 1 is being read
    EXPECT_EQ(mem.get32(kLoadEntries), 255u);
    EXPECT_EQ(mem.get32(kRecord + sp::kEntryCount), 300u);
    load(fn_8c01f06c, 4, 0, 0, 0);
    EXPECT_EQ(ctx.r[0], 3u);
    for (u32 k = 0; k < 300; ++k) ASSERT_EQ(size_of(k), k % 5 + 1) << k;
    EXPECT_EQ(mem.get32(kLoadSlot), 0xffffffffu);
    EXPECT_EQ(mem.get32(kLoadObject), 0u);
    EXPECT_EQ(stubs.calls_to(kFree).at(0).r[0], stream(4));
    // The load has ended: a new begin works.
    load(fn_8c01f06c, 4, 0, 0, 0);
    EXPECT_EQ(ctx.r[0], 0xfffffffdu);
    sectors_read = 0;
    load(fn_8c01ef68, 4, kName, 0x55, kRecord);
    EXPECT_EQ(ctx.r[0], 0u);
}

TEST_F(StreamPackLoaders, AsynchronousFailures) {
    // A wrong mark ends the load at the first converted sector.
    make_pack(3, 3);
    pack[0] = 0x4b4151;
    sectors_read = 0;
    load(fn_8c01ef68, 4, kName, 0, kRecord);
    load(fn_8c01f06c, 4, 0, 0, 0);
    EXPECT_EQ(ctx.r[0], 4u);
    EXPECT_EQ(stubs.calls_to(kMessage).at(0).r[0], 0x8c109794u);
    EXPECT_EQ(mem.get32(kLoadSlot), 0xffffffffu);
    EXPECT_EQ(mem.get32(kRecord + sp::kEntryCount), 0u);
    // A failed transfer is answered but the load stays until it is ended.
    make_pack(3, 3);
    sectors_read = 0;
    load(fn_8c01ef68, 4, kName, 0, kRecord);
    noting(kState, returns(4));
    load(fn_8c01f06c, 4, 0, 0, 0);
    EXPECT_EQ(ctx.r[0], 4u);
    EXPECT_EQ(mem.get32(kLoadSlot), 4u);
    load(fn_8c01f01c, 0, 0, 0, 0);
    EXPECT_EQ(mem.get32(kLoadSlot), 0xffffffffu);
    EXPECT_EQ(stubs.calls_to(kFree).at(0).r[0], stream(4));
    // A first read that cannot start ends the load and answers the read's result.
    failing_reads = 1;
    load(fn_8c01ef68, 4, kName, 0, kRecord);
    EXPECT_EQ(ctx.r[0], 0xffffffffu);
    EXPECT_EQ(mem.get32(kLoadSlot), 0xffffffffu);
    EXPECT_EQ(stubs.calls_to(kFree).size(), 1u);
}

}  // namespace
}  // namespace orvex::gen::test
