// File streaming and the whole-file load against a small file model behind stubs of the file
// API: seeks place the next read, asynchronous reads finish after one poll.
#include <gtest/gtest.h>

#include <optional>

#include "gen/records/board.h"
#include "gen/tavun_part_15/board_stream.h"
#include "tests/gen/libc/libc_fixture.h"

namespace orvex::gen::test {
namespace {

namespace S = file_stream;
constexpr u32 kRecord = 0x8c600000;
constexpr u32 kName = 0x8c601000;
constexpr u32 kChunk = 0x8c610000;
constexpr u32 kDest = 0x8c620000;

enum : u32 {
    kOpen = 0x8c020168, kClose = 0x8c020450, kByteSize = 0x8c0204fe, kSectorSize = 0x8c020b00,
    kWaitRead = 0x8c02071a, kSeek = 0x8c0208b8, kAsyncRead = 0x8c0209a0, kFilePoll = 0x8c02084c,
    kFileError = 0x8c020474, kDelivered = 0x8c020b3e, kByteCopy = 0x8c022b34,
    kStatusReset = 0x8c013144,
};

StubResult act(std::function<void(sh4::Ctx&, Memory&)> a, std::optional<u32> r0 = std::nullopt) {
    StubResult s;
    s.action = std::move(a);
    s.r0 = r0;
    return s;
}

class Stream : public LibcTest {
protected:
    void SetUp() override {
        LibcTest::SetUp();
        mem.put_string(kName, "FILE.BIN");
        mem.put32(S::kChunkSectors, 2);
        stubs.stub(kOpen, returns(kRecord));
        stubs.stub(kClose, returns(0));
        stubs.stub(kStatusReset, act([](sh4::Ctx&, Memory& m) {
                       m.write32(S::kLoadStatus + 8, 0);
                   }));
        stubs.stub(kByteSize, act([this](sh4::Ctx& c, Memory& m) {
                       m.write32(c.r[5], u32(data.size()));
                       c.r[0] = 1;
                   }));
        stubs.stub(kSectorSize, act([this](sh4::Ctx& c, Memory& m) {
                       m.write32(c.r[5], u32((data.size() + 2047) >> 11));
                       c.r[0] = 1;
                   }));
        stubs.stub(kWaitRead, act([this](sh4::Ctx& c, Memory& m) {
                       copy(m, 0, c.r[5], c.r[6]);
                       c.r[0] = read_result;
                   }));
        stubs.stub(kSeek, act([this](sh4::Ctx& c, Memory&) {
                       file_pos = c.r[5] * 2048;
                       c.r[0] = 0;
                   }));
        stubs.stub(kAsyncRead, act([this](sh4::Ctx& c, Memory& m) {
                       if (c.r[5] == 0) {
                           c.r[0] = u32(-21);
                           return;
                       }
                       delivered = copy(m, file_pos, c.r[5], c.r[6]);
                       file_pos += c.r[5] * 2048;
                       transfer = 2;
                       polls_left = 1;
                       c.r[0] = 0;
                   }));
        stubs.stub(kFilePoll, act([this](sh4::Ctx& c, Memory&) {
                       if (transfer == 2 && polls_left-- == 0) transfer = 1;
                       c.r[0] = transfer;
                   }));
        stubs.stub(kFileError, returns(u32(-27)));
        stubs.stub(kDelivered, act([this](sh4::Ctx& c, Memory&) { c.r[0] = delivered; }));
        stubs.stub(kByteCopy, act([](sh4::Ctx& c, Memory& m) {
                       u32 n = c.r[6];
                       do m.write8(c.r[4]++, m.read8(c.r[5]++));
                       while (--n);
                   }));
    }
    // Copies `units` sectors of the file from byte `from` (zeros past its end); the bytes of file.
    u32 copy(Memory& m, u32 from, u32 units, u32 to) {
        u32 n = 0;
        for (u32 i = 0; i < units * 2048; ++i) {
            m.write8(to + i, from + i < data.size() ? data[from + i] : 0);
            if (from + i < data.size()) ++n;
        }
        return n;
    }
    void make_file(u32 size) {
        data.resize(size);
        for (u32 i = 0; i < size; ++i) data[i] = u8(i * 7 + i / 256);
    }
    s32 load(u32 size, u32 buffer_size) {
        make_file(size);
        ctx.r[4] = kName;
        ctx.r[5] = kDest;
        ctx.r[6] = buffer_size;
        EXPECT_TRUE(run(fn_8c0fcfbc));
        return s32(ctx.r[0]);
    }
    s32 open() {
        ctx.r[4] = kName;
        ctx.r[2] = kChunk | 0x70000000;
        ctx.r[3] = 0x8fffffff;
        EXPECT_TRUE(run(fn_8c0fca50));
        return s32(ctx.r[0]);
    }
    s32 step(u32 dest, u32 count) {
        ctx.r[4] = dest;
        ctx.r[5] = count;
        EXPECT_TRUE(run(fn_8c0fcd76));
        return s32(ctx.r[0]);
    }
    s32 wait_read(u32 dest, u32 count) {
        ctx.r[4] = dest;
        ctx.r[5] = count;
        EXPECT_TRUE(run(fn_8c0fcf62));
        return s32(ctx.r[0]);
    }
    std::vector<u8> file_bytes(u32 from, u32 n) const {
        return {data.begin() + from, data.begin() + from + n};
    }

    std::vector<u8> data;
    u32 file_pos = 0;
    u32 transfer = 0;
    u32 polls_left = 0;  // polls that still find a read in flight
    u32 delivered = 0;
    u32 read_result = 0;
};

TEST_F(Stream, WholeFileLoad) {
    EXPECT_EQ(load(4097, 8192), 1);
    EXPECT_EQ(stubs.calls_to(kWaitRead)[0].r[1], 3u);
    EXPECT_EQ(mem.get_bytes(kDest, 4097), file_bytes(0, 4097));
    EXPECT_EQ(stubs.calls_to(kClose).size(), 1u);

    stubs.calls.clear();
    EXPECT_EQ(load(1, 2047), -1);
    EXPECT_EQ(mem.get32(S::kLoadStatusKind), 7u);
    EXPECT_TRUE(stubs.calls_to(kWaitRead).empty());
    EXPECT_EQ(stubs.calls_to(kClose).size(), 1u);

    stubs.calls.clear();
    EXPECT_EQ(load(0, 0), 1);
    EXPECT_EQ(stubs.calls_to(kWaitRead)[0].r[1], 0u);

    stubs.calls.clear();
    read_result = u32(-21);
    EXPECT_EQ(load(100, 4096), -1);
    EXPECT_EQ(mem.get32(S::kLoadStatusKind), 5u);
    EXPECT_EQ(stubs.calls_to(kClose).size(), 1u);

    stubs.calls.clear();
    stubs.stub(kOpen, returns(0));
    EXPECT_EQ(load(100, 4096), -1);
    EXPECT_EQ(mem.get32(S::kLoadStatusKind), 2u);
    EXPECT_TRUE(stubs.calls_to(kClose).empty());
}

TEST_F(Stream, RequestsThroughTheChunkBuffer) {
    make_file(10000);
    ASSERT_EQ(open(), 0);
    EXPECT_EQ(mem.get32(S::kChunkBuffer), kChunk);
    EXPECT_EQ(mem.get32(S::kState), 0u);
    EXPECT_EQ(mem.get32(S::kFileSectors), 5u);
    // The first chunk is still in flight for the first step.
    EXPECT_EQ(step(kDest, 100), 0);
    // Now it has arrived: the request is served from the chunk.
    EXPECT_EQ(step(kDest, 100), 1);
    EXPECT_EQ(mem.get_bytes(kDest, 100), file_bytes(0, 100));
    EXPECT_EQ(mem.get32(S::kPosition), 100u);
    // 4000 bytes to an unaligned destination: the rest of chunk 0, then chunk 1.
    u32 steps = 0;
    s32 r;
    while ((r = step(kDest + 1, 4000)) == 0) ++steps;
    EXPECT_EQ(r, 1);
    EXPECT_GT(steps, 0u);
    EXPECT_EQ(mem.get_bytes(kDest + 1, 4000), file_bytes(100, 4000));
    EXPECT_EQ(mem.get32(S::kPosition), 4100u);
    // A count of 0 answers 1 at once, without polling.
    stubs.calls.clear();
    EXPECT_EQ(step(kDest, 0), 1);
    EXPECT_TRUE(stubs.calls.empty());
    // The rest of the file by the waiting read, clamped to the file's end.
    EXPECT_EQ(wait_read(kDest, 9000), 1);
    EXPECT_EQ(mem.get_bytes(kDest, 5900), file_bytes(4100, 5900));
    EXPECT_EQ(mem.get32(S::kPosition), 10000u);
    // At the end of a file whose size is not a multiple of 2048: complete, nothing copied.
    EXPECT_EQ(wait_read(kDest, 10), 1);
    EXPECT_EQ(mem.get32(S::kPosition), 10000u);
}

TEST_F(Stream, DirectReadIntoAnAlignedDestination) {
    make_file(12000);
    ASSERT_EQ(open(), 0);
    EXPECT_EQ(wait_read(kDest, 2048), 1);  // ends on a sector boundary: read-ahead of sector 1
    EXPECT_EQ(mem.get32(S::kState), 0u);
    // 5000 bytes from sector 1: the chunk holding sectors 0-1 serves sector 1 first.
    EXPECT_EQ(wait_read(kDest, 5000), 1);
    EXPECT_EQ(mem.get_bytes(kDest, 5000), file_bytes(2048, 5000));
    EXPECT_EQ(mem.get32(S::kPosition), 7048u);
    // From a fresh position on a sector boundary outside the chunk: two sectors directly, then
    // the remainder through a chunk.
    stubs.calls.clear();
    mem.put32(S::kPosition, 4096 * 2);  // sector 4, outside the current chunk
    mem.put32(S::kState, 3);
    EXPECT_EQ(wait_read(kDest + 0x1000, 3000), 1);
    EXPECT_EQ(mem.get_bytes(kDest + 0x1000, 3000), file_bytes(8192, 3000));
    const auto reads = stubs.calls_to(kAsyncRead);
    ASSERT_FALSE(reads.empty());
    EXPECT_EQ(reads[0].r[1], 1u);  // 3000 >> 11
    EXPECT_EQ(reads[0].r[2], kDest + 0x1000);
}

TEST_F(Stream, RequestsBelow2079BytesGoThroughTheChunk) {
    make_file(12000);
    ASSERT_EQ(open(), 0);
    EXPECT_EQ(wait_read(kDest, 2048), 1);
    EXPECT_EQ(wait_read(kDest, 2048), 1);  // position 4096, the next chunk read ahead
    stubs.calls.clear();
    EXPECT_EQ(wait_read(kDest, 2078), 1);
    for (const StubCall& c : stubs.calls_to(kAsyncRead)) EXPECT_EQ(c.r[2], kChunk);
    EXPECT_EQ(mem.get_bytes(kDest, 2078), file_bytes(4096, 2078));
}

TEST_F(Stream, FailuresAreRecorded) {
    make_file(0);
    EXPECT_EQ(open(), -1);  // no sector 0 in an empty file
    make_file(5000);
    ASSERT_EQ(open(), 0);
    transfer = 5;  // the read-ahead fails
    EXPECT_EQ(step(kDest, 10), -1);
    EXPECT_EQ(mem.get32(S::kState), 4u);
    EXPECT_EQ(mem.get32(S::kLoadStatusKind), 5u);
    EXPECT_EQ(mem.get32(S::kLoadStatusFileState), 5u);
    EXPECT_EQ(s32(mem.get32(S::kLoadStatusFileError)), -27);
    EXPECT_EQ(step(kDest, 10), -1);
    EXPECT_EQ(step(kDest, 0), 1);
}

TEST_F(Stream, ChunkTestAndBackupOffset) {
    mem.put32(S::kChunkFirst, 4);
    mem.put32(S::kChunkCount, 2);
    for (auto [sector, want] : {std::pair{3, -1}, {4, 1}, {5, 1}, {6, -1}}) {
        ctx.r[4] = u32(sector);
        ASSERT_TRUE(run(fn_8c0fcd54));
        EXPECT_EQ(s32(ctx.r[0]), want) << sector;
    }
    mem.put32(S::kChunkFirst, 0xffffffffu);
    ctx.r[4] = 0;
    ASSERT_TRUE(run(fn_8c0fcd54));
    EXPECT_EQ(s32(ctx.r[0]), -1);
    for (auto [in, out] : {std::pair{-5, 0u}, {0x100, 0x100u}}) {
        ctx.r[4] = u32(in);
        ASSERT_TRUE(run(fn_8c0fd058));
        EXPECT_EQ(mem.get32(S::kBackupBaseOffset), out);
        EXPECT_EQ(ctx.r[0], 0u);
    }
    ctx.r[0] = 9;
    ASSERT_TRUE(run(fn_8c0fd07a));
    EXPECT_EQ(ctx.r[0], 0u);
}

}  // namespace
}  // namespace orvex::gen::test
