// The package scan (pair table, loop command, cursors), the segment record look-up and the stream
// index load with its failures.
#include "gen/records/scene_stream.h"
#include "gen/tavun_part_12/scene_package_scan.h"
#include "tests/gen/scene_flow/scene_flow_test.h"

namespace orvex::gen::test {
namespace {

using namespace scene_stream;
using Calls = std::vector<std::pair<u32, u32>>;

constexpr u32 kAlloc = 0x8c02364e;
constexpr u32 kArenaFree = 0x8c0236fc;
constexpr u32 kHalfFill = 0x8c022bd4;
constexpr u32 kBlockFill = 0x8c022b78;
constexpr u32 kOpen = 0x8c0e956e;
constexpr u32 kRead = 0x8c02071a;
constexpr u32 kSeek = 0x8c0208b8;
constexpr u32 kPackage = 0x8c400000;
constexpr u32 kPairs = 0x8c500000;

class PackageScan : public SceneFlowTest {
protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        stubs.stub(kAlloc, returns(kPairs));
        stubs.allow(kHalfFill);
        for (u32 t : {0x8c0d787c, 0x8c0d7990}) stubs.allow(t);
    }
    // Lays out a command list at package + 0x40: {code, operand} pairs; codes 9 and 28 take 2 bytes.
    void commands(const std::vector<std::pair<u8, u16>>& list) {
        mem.put32(kPackage + kPackageCommandList, 0x40);
        u32 p = kPackage + 0x40;
        for (const auto& [code, operand] : list) {
            mem.put16(p, code);
            if (code == 9 || code == 28) {
                p += 2;
            } else {
                mem.put16(p + 2, operand);
                p += 4;
            }
        }
    }
    std::vector<std::pair<u16, u16>> pairs(u32 count) const {
        std::vector<std::pair<u16, u16>> out;
        for (u32 i = 0; i < count; ++i) out.emplace_back(mem.get16(kPairs + 4 * i), mem.get16(kPairs + 4 * i + 2));
        return out;
    }
};

TEST_F(PackageScan, PairTableFromTheCommandList) {
    struct Case {
        const char* what;
        std::vector<std::pair<u8, u16>> list;
        u16 count;
        std::vector<std::pair<u16, u16>> pairs;  // count + 1 entries
        u32 loop_offset;                         // of the first command 9 or 10 from the list, 0 = none
    };
    const Case cases[] = {
        {"three loads, one show", {{21, 5}, {28, 0}, {21, 6}, {24, 5}, {9, 0}, {21, 7}, {10, 0}, {11, 0}}, 3,
         {{4, 4}, {5, 0xffff}, {6, 0xffff}, {0xffff, 0xffff}}, 14},
        {"no segments", {{3, 0}, {11, 0}}, 0, {{0xffff, 0xffff}}, 0},
        {"operand 0 is empty", {{24, 1}, {24, 2}, {21, 0}, {10, 0}, {11, 0}}, 2,
         {{0xffff, 0}, {0xffff, 1}, {0xffff, 0xffff}}, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        commands(c.list);
        for (u32 i = 0; i < 16; ++i) mem.put32(kPairs + 4 * i, 0x12345678);
        mem.put32(kSceneLoopCommand, 0);
        mem.put16(kPrefetchCursor, 9);
        mem.put16(kDisplayCursor, 9);
        stubs.calls.clear();
        ASSERT_TRUE(call(fn_8c0d785a, kPackage));
        EXPECT_EQ(mem.get16(kPairCount), c.count);
        EXPECT_EQ(pairs(c.count + 1), c.pairs);
        EXPECT_EQ(mem.get32(kPairs + 4 * (c.count + 1)), 0x12345678u);  // nothing past the table
        EXPECT_EQ(mem.get32(kSegmentPairs), kPairs);
        EXPECT_EQ(mem.get32(kSceneLoopCommand), c.loop_offset ? kPackage + 0x40 + c.loop_offset : 0);
        EXPECT_EQ(call_order(), (Calls{{kAlloc, 0x8c0d7950}}));
        EXPECT_EQ(stubs.calls[0].r[0], kSceneArena);
        EXPECT_EQ(stubs.calls[0].r[1], 4u * c.count + 4);
        EXPECT_EQ(mem.get16(kPrefetchCursor), 0u);
        EXPECT_EQ(mem.get16(kDisplayCursor), 0u);
    }
}

TEST_F(PackageScan, LoopCommandIsKeptOnceSet) {
    commands({{9, 0}, {11, 0}});
    mem.put32(kSceneLoopCommand, 0x8c123456);
    ASSERT_TRUE(call(fn_8c0d785a, kPackage));
    EXPECT_EQ(mem.get32(kSceneLoopCommand), 0x8c123456u);
}

TEST_F(PackageScan, SegmentRecordLookUp) {
    mem.put32(kScenePackage, kPackage);
    mem.put16(kPackage + kPackageRecordLength, 28);
    mem.put32(kPackage + kPackageRecordTable, 0x100);
    for (const auto& [k, want] : {std::pair<u32, u32>{0, kPackage + 0x104}, {3, kPackage + 0x104 + 96},
                                  {0xffff, kPackage + 0x104 - 32}, {0x10002, kPackage + 0x104 + 64}}) {
        ASSERT_TRUE(call(fn_8c0d8670, k));
        EXPECT_EQ(ctx.r[0], want) << k;
    }
}

class StreamIndex : public SceneFlowTest {
protected:
    static constexpr u32 kFile = 0x8c2b0000;
    static constexpr u32 kName = 0x8c150000;
    void SetUp() override {
        SceneFlowTest::SetUp();
        for (u32 t : {kArenaFree, kBlockFill, kSeek}) stubs.stub(t);
        stubs.stub(kOpen, returns(kFile));
        stubs.script(kAlloc, {returns(0x8c500000), returns(0x8c510000)});
    }
    // The file's index: n records, record i at offset 0x1000 * i with length 0x100 + i.
    void index_file(u32 n) {
        StubResult read;
        read.action = [n](sh4::Ctx& c, Memory& m) {
            m.write16(c.r[6], u16(n));
            for (u32 i = 0; i < n && 16 + 12 * i <= 2048 * c.r[5]; ++i) {
                m.write32(c.r[6] + 4 + 12 * i, 0xeeee);
                m.write32(c.r[6] + 8 + 12 * i, 0x1000 * i);
                m.write32(c.r[6] + 12 + 12 * i, 0x100 + i);
            }
        };
        stubs.stub(kRead, read);
    }
};

TEST_F(StreamIndex, ExtentsFromTheIndex) {
    struct Case {
        u32 n, sectors, extents;
    };
    for (const Case c : {Case{3, 1, 3}, Case{128, 1, 128}, Case{200, 2, 128}}) {
        SCOPED_TRACE(c.n);
        index_file(c.n);
        stubs.script(kAlloc, {returns(0x8c500000), returns(0x8c510000)});
        mem.put32(kSegmentExtents + 8 * c.extents, 0x77);
        stubs.calls.clear();
        ASSERT_TRUE(call(fn_8c0d8460, kName));
        EXPECT_EQ(ctx.r[0], kFile);
        EXPECT_EQ(call_order(), (Calls{{kOpen, 0x8c0d8480}, {kAlloc, 0x8c0d8490}, {kBlockFill, 0x8c0d84a0},
                                       {kRead, 0x8c0d84b0}, {kArenaFree, 0x8c0d84c0}, {kAlloc, 0x8c0d84d0},
                                       {kBlockFill, 0x8c0d84e0}, {kSeek, 0x8c0d84f0}, {kRead, 0x8c0d8500},
                                       {kArenaFree, 0x8c0d8560}}));
        EXPECT_EQ(stubs.calls[0].r[0], kName);
        EXPECT_EQ(stubs.calls_to(kAlloc)[1].r[1], 2048 * c.sectors);
        EXPECT_EQ(stubs.calls_to(kBlockFill)[1].r[2], 64 * c.sectors);
        const StubCall second = stubs.calls_to(kRead)[1];
        EXPECT_EQ((std::array<u32, 3>{second.r[0], second.r[1], second.r[2]}),
                  (std::array<u32, 3>{kFile, c.sectors, 0x8c510000}));
        const StubCall seek = stubs.calls_to(kSeek)[0];
        EXPECT_EQ((std::array<u32, 3>{seek.r[0], seek.r[1], seek.r[2]}), (std::array<u32, 3>{kFile, 0, 0}));
        EXPECT_EQ(stubs.calls_to(kArenaFree)[1].r[1], 0x8c510000u);
        for (u32 i = 0; i < c.extents; ++i) {
            ASSERT_EQ(mem.get32(kSegmentExtents + 8 * i), 0x100 + i) << i;
            ASSERT_EQ(mem.get32(kSegmentExtents + 8 * i + 4), 0x1000 * i) << i;
        }
        // Nothing past the extents taken (the table ends after 128).
        EXPECT_EQ(mem.get32(kSegmentExtents + 8 * c.extents), 0x77u);
    }
}

TEST_F(StreamIndex, FailuresReturnZero) {
    struct Case {
        const char* what;
        u32 file;
        std::vector<StubResult> allocs;
        std::size_t calls;
    };
    const Case cases[] = {
        {"file does not open", 0, {returns(0x8c500000)}, 1},
        {"no block for the first sector", kFile, {returns(0)}, 2},
        {"no block for the index", kFile, {returns(0x8c500000), returns(0)}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        index_file(3);
        stubs.stub(kOpen, returns(c.file));
        stubs.script(kAlloc, c.allocs);
        stubs.calls.clear();
        ASSERT_TRUE(call(fn_8c0d8460, kName));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(stubs.calls.size(), c.calls);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

}  // namespace
}  // namespace orvex::gen::test
