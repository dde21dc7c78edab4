// The bank loader: first pieces and continuations, chunks driven one by one as the transfer
// engine would, the checksum of the first chunk and the wait of a caller without a callback.
#include <gtest/gtest.h>

#include "gen/records/sound_data_area.h"
#include "gen/records/sound_memory_block.h"
#include "gen/tavun_part_00/sound_bank_loader.h"
#include "tests/gen/sound/sound_fixture.h"
#include "tests/gen/sound_api/loader_stubs.h"

namespace orvex::gen::test {
namespace {

using namespace sound;
namespace dt = sound::data;
namespace mb = sound::memory_block;

constexpr u32 kXferStart = 0x8c0320dc, kParams = 0x8c01bb58, kService = 0x8c03205c;
constexpr u32 kTransferBlock = kMemoryBlockTable + 1 * mb::kRecordSize;
constexpr u32 kCaller = kMemoryBlockTable + 5 * mb::kRecordSize;
constexpr u32 kPiece = 0x8c280000;
constexpr u32 kAreaOffset = 0x40000;
constexpr u32 kRecord = kSystem + dt::kLoadRecord;
constexpr u32 kCallerCallback = 0x8c0a0000;

struct Transfer {
    u32 source, count, offset;
    bool operator==(const Transfer&) const = default;
};

class SoundBankLoader : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        open_library();
        set_field(kErrorCallback, 0);
        for (u32 h : {kTransferBlock, kCaller}) mem.put32(h + mb::kTag, mb::kTagAllocated);
        for (u32 a : {0x8c031f78u, 0x8c032360u, 0x8c0323d8u, 0x8c0322d8u, 0x8c0326a0u, 0x8c032510u,
                      0x8c032014u, 0x8c01c968u, 0x8c01c3f8u, 0x8c01bae0u, 0x8c0fc7e0u, 0x8c01c344u})
            stubs.allow(a);
        stubs.stub(kParams, block_params_stub());
        StubResult start;
        start.r0 = 0;
        start.action = [this](sh4::Ctx& c, Memory& m) {
            EXPECT_EQ(c.r[4], kTransferBlock);
            transfers.push_back({m.read32(c.r[4] + mb::kXferSrc), m.read32(c.r[4] + mb::kXferSize), c.r[5]});
        };
        stubs.stub(kXferStart, start);
        stubs.stub(kCallerCallback, returns(0));
        set_field(dt::kLoadRecord + dt::kLoadTransferBlock, kTransferBlock);
        set_field(dt::kMirrorSmsb + 8 * 2, kAreaOffset);
        set_field(dt::kMirrorSmsb + 8 * 2 + 4, 0x20000);
    }
    // A piece of `count` bytes; a first piece carries the header of a block of `size` bytes.
    void lay_piece(u32 kind, u32 size, u32 count, u32 callback = kCallerCallback) {
        for (u32 n = 0; n < count && n < 0x9000; ++n) mem.put8(kPiece + n, u8(n * 7));
        mem.record(kPiece).word(dt::kBlockKind, kind).word(dt::kBlockSize, size);
        mem.put8(kPiece + dt::kBlockFormat, 2);
        mem.record(kCaller).word(mb::kSrc, kPiece).word(mb::kSize, count).word(mb::kState, 0)
            .word(mb::kCallback, callback).word(mb::kCallbackArg, 0x77);
    }
    void start_case(u32 chunk, u32 kind = dt::kSmsb, u32 index = 2) {
        set_field(kLoadLimit, chunk);
        mem.put32(kLastErrorFunction, 0);
        mem.put32(kLastErrorCode, 0);
        transfers.clear();
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kCaller;
        ctx.r[5] = kind;
        ctx.r[6] = index;
    }
    void complete_chunk() {
        fill_registers();
        ctx.r[4] = kRecord;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c01c344));
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    }
    u32 load(u32 field) const { return mem.get32(kRecord + field); }
    void set_load(u32 field, u32 v) { mem.put32(kRecord + field, v); }
    std::vector<Transfer> transfers;
};

TEST_F(SoundBankLoader, FirstPieceInOneChunkIsRoundedUp) {
    lay_piece(dt::kSmsb, 0x1234, 0x1234);
    start_case(0x200000);
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c01c110));
    EXPECT_EQ(ctx.r[0], 0u);
    expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(kernel::imask(ctx), kCallerMask);
    EXPECT_EQ(transfers, (std::vector<Transfer>{{kPiece, 0x1240, kAreaOffset}}));
    EXPECT_EQ(mem.get32(kCaller + mb::kState), 2u);
    EXPECT_EQ(load(dt::kLoadSummed), 0x1234u - 12);  // reached the stored sum and compared
    EXPECT_EQ(mem.get32(kLastErrorFunction), 0x8c01c3f8u);  // this piece's sum does not match
    complete_chunk();
    EXPECT_EQ(s32(load(dt::kLoadRemaining)), -12);
    EXPECT_EQ(mem.get32(kCaller + mb::kState), 1u);
    EXPECT_EQ(load(dt::kLoadOwner), kCaller);
    ASSERT_EQ(stubs.calls_to(kCallerCallback).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kCallerCallback)[0].r[0], 0x77u);
}

TEST_F(SoundBankLoader, LargePieceMovesInSixteenChunks) {
    lay_piece(dt::kSmsb, 0x9000, 0x8000);
    start_case(0x800);
    ASSERT_TRUE(run(fn_8c01c110));
    ASSERT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(load(dt::kLoadSummed), 0x800u - 4);
    for (int n = 0; n < 16; ++n) complete_chunk();
    std::vector<Transfer> expected;
    for (u32 n = 0; n < 16; ++n) expected.push_back({kPiece + 0x800 * n, 0x800, kAreaOffset + 0x800 * n});
    EXPECT_EQ(transfers, expected);
    EXPECT_EQ(mem.get32(kCaller + mb::kState), 1u);
    EXPECT_EQ(load(dt::kLoadDestination), kAreaOffset + 0x8000);
    EXPECT_EQ(stubs.calls_to(kCallerCallback).size(), 1u);
    EXPECT_EQ(load(dt::kLoadSummed), 0x800u - 4);  // later chunks are not summed
}

TEST_F(SoundBankLoader, Refusals) {
    struct Case {
        const char* name;
        u32 kind;   // of the piece's header
        u32 size;
        u32 caller_state;
        u32 load_kind, load_index;  // the load in progress
        u32 ask_kind, ask_index;
        u32 code;
    };
    const Case cases[] = {
        {"block larger than its area", dt::kSmsb, 0x20001, 0, dt::kSmsb, 2, dt::kSmsb, 2, dt::kErrBankTooLarge},
        {"caller's transfer running", dt::kSmsb, 0x1000, 2, dt::kSmsb, 2, dt::kSmsb, 2, kErrTransferRunning},
        {"SPSR is taken for a continuation", dt::kSpsr, 0x1000, 0, dt::kSmsb, 2, dt::kSpsr, 2, dt::kErrKindMismatch},
        {"continuation of another index", 0x12345678, 0x1000, 0, dt::kSmsb, 3, dt::kSmsb, 2, dt::kErrBadIndex},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lay_piece(c.kind, c.size, 0x800);
        mem.put32(kCaller + mb::kState, c.caller_state);
        set_load(dt::kLoadKind, c.load_kind);
        set_load(dt::kLoadIndex, c.load_index);
        start_case(0x800, c.ask_kind, c.ask_index);
        ASSERT_TRUE(run(fn_8c01c110));
        EXPECT_EQ(ctx.r[0], c.code);
        expect_reported(0x8c01c110, c.code);
        EXPECT_TRUE(transfers.empty());
        EXPECT_EQ(mem.get32(kCaller + mb::kState), c.caller_state);
        EXPECT_EQ(load(dt::kLoadOwner), kCaller);
    }
}

TEST_F(SoundBankLoader, ContinuationAndWaitingCaller) {
    // A continuation of the load in progress, from a caller without a callback: the loader
    // drives the transfer service until the caller's block is done.
    lay_piece(dt::kSmsb, 0x9000, 0x600, 0xffffffff);
    mem.put32(kPiece, 0x01020304);  // not a header
    set_load(dt::kLoadKind, dt::kSmsb);
    set_load(dt::kLoadIndex, 2);
    set_load(dt::kLoadDestination, kAreaOffset + 0x800);
    set_load(dt::kLoadBlockSize, 0x9000);
    set_load(dt::kLoadSum, 0);
    set_load(dt::kLoadSummed, 0x7fc);
    std::vector<StubResult> service(3);
    service[2].action = [](sh4::Ctx&, Memory& m) { m.write32(kCaller + mb::kState, 1); };
    stubs.script(kService, service);
    start_case(0x800);
    ASSERT_TRUE(run(fn_8c01c110));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(transfers, (std::vector<Transfer>{{kPiece, 0x600, kAreaOffset + 0x800}}));
    EXPECT_EQ(stubs.calls_to(kService).size(), 3u);
    EXPECT_EQ(load(dt::kLoadSummed), 0x7fcu + 0x600);
    EXPECT_EQ(kernel::imask(ctx), kCallerMask);
}

}  // namespace
}  // namespace orvex::gen::test
