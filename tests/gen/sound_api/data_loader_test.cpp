// The data-block loader: the single transfer of the caller's block and the chunked move through
// the load record, its completions driven one by one as the transfer engine would.
#include <gtest/gtest.h>

#include "gen/records/sound_data_area.h"
#include "gen/records/sound_memory_block.h"
#include "gen/tavun_part_00/sound_data_loader.h"
#include "tests/gen/sound/sound_fixture.h"
#include "tests/gen/sound_api/loader_stubs.h"

namespace orvex::gen::test {
namespace {

using namespace sound;
namespace dt = sound::data;
namespace mb = sound::memory_block;

constexpr u32 kXferStart = 0x8c0320dc, kParams = 0x8c01bb58, kXferCallbackRun = 0x8c04b7e0;
constexpr u32 kTransferBlock = kMemoryBlockTable + 1 * mb::kRecordSize;
constexpr u32 kCaller = kMemoryBlockTable + 5 * mb::kRecordSize;
constexpr u32 kOther = kMemoryBlockTable + 6 * mb::kRecordSize;
constexpr u32 kImage = 0x8c280000;
constexpr u32 kAreaOffset = 0x40000;
constexpr u32 kRecord = kSystem + dt::kLoadRecord;

// One transfer start: the block, its source and byte count, and the sound-RAM offset.
struct Transfer {
    u32 block, source, count, offset;
    bool operator==(const Transfer&) const = default;
};

class SoundDataLoader : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        open_library();
        set_field(kErrorCallback, 0);
        for (u32 h : {kTransferBlock, kCaller, kOther}) mem.put32(h + mb::kTag, mb::kTagAllocated);
        for (u32 a : {0x8c031f78u, 0x8c032260u, 0x8c032360u, 0x8c032510u, 0x8c031fe8u, 0x8c01c968u,
                      0x8c01bf72u, 0x8c01c058u})
            stubs.allow(a);
        stubs.stub(kParams, block_params_stub());
        StubResult start;
        start.r0 = 0;
        start.action = [this](sh4::Ctx& c, Memory& m) {
            transfers.push_back({c.r[4], m.read32(c.r[4] + mb::kXferSrc), m.read32(c.r[4] + mb::kXferSize), c.r[5]});
        };
        stubs.stub(kXferStart, start);
        stubs.stub(kXferCallbackRun, returns(0));
        set_field(dt::kLoadRecord + dt::kLoadTransferBlock, kTransferBlock);
        set_field(dt::kMirrorSosb + 8 * 3, kAreaOffset);
        set_field(dt::kMirrorSosb + 8 * 3 + 4, 0x2000);
    }
    void lay_image(u32 kind, u8 format, u32 size) {
        mem.record(kImage).word(dt::kBlockKind, kind).word(dt::kBlockSize, size);
        mem.put8(kImage + dt::kBlockFormat, format);
        mem.record(kCaller).word(mb::kSrc, kImage).word(mb::kSize, size).word(mb::kState, 0)
            .word(mb::kXferSrc, kImage).word(mb::kXferSize, size).word(mb::kXferCallback, 0x8c0a0000)
            .word(mb::kXferCallbackArg, 0x77);
    }
    void start_case(u32 chunk, u32 owner) {
        set_field(kLoadLimit, chunk);
        set_field(dt::kLoadRecord + dt::kLoadOwner, owner);
        mem.put32(kLastErrorFunction, 0);
        mem.put32(kLastErrorCode, 0);
        transfers.clear();
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kCaller;
        ctx.r[5] = dt::kSosb;
        ctx.r[6] = 0x103;  // index 3 in the low byte
    }
    // Runs the chunk completion as the transfer engine does when a chunk has arrived.
    void complete_chunk() {
        fill_registers();
        ctx.r[4] = kRecord;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c01c058));
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        EXPECT_EQ(kernel::imask(ctx), kCallerMask);
    }
    u32 load(u32 field) const { return mem.get32(kRecord + field); }
    std::vector<Transfer> transfers;
};

TEST_F(SoundDataLoader, PathChoiceAndChecks) {
    struct Case {
        const char* name;
        u32 chunk;
        u32 owner;
        u32 kind;
        u8 format;
        u32 size;
        u32 area_offset;
        u32 code;
        u32 reporter;  // 0: nothing reported
        std::vector<Transfer> transfers;
    };
    const Case cases[] = {
        {"initial chunk: one transfer of the block", 0x200000, 0xffffffff, dt::kSosb, 2, 0x1000, kAreaOffset, 0, 0,
         {{kCaller, kImage, 0x1000, kAreaOffset}}},
        {"initial chunk hides a kind mismatch", 0x200000, 0xffffffff, dt::kSmsb, 2, 0x1000, kAreaOffset, 0,
         0x8c01bf72, {}},
        {"chunk equal to the image size", 0x1000, 0xffffffff, dt::kSosb, 2, 0x1000, kAreaOffset, 0, 0,
         {{kCaller, kImage, 0x1000, kAreaOffset}}},
        {"single transfer into an unset area", 0x200000, 0xffffffff, dt::kSosb, 2, 0x1000, 0, 0, 0x8c01bf72, {}},
        {"chunked, no owner after start-up", 0x800, 0xffffffff, dt::kSosb, 2, 0x1000, kAreaOffset,
         kErrTransferRunning, 0x8c01be14, {}},
        {"chunked, owner 0", 0x800, 0, dt::kSosb, 2, 0x1000, kAreaOffset, kErrTransferRunning, 0x8c01be14, {}},
        {"chunked, kind mismatch", 0x800, kOther, dt::kSmsb, 2, 0x1000, kAreaOffset, dt::kErrKindMismatch,
         0x8c01be14, {}},
        {"chunked, format 1", 0x800, kOther, dt::kSosb, 1, 0x1000, kAreaOffset, dt::kErrBadFormat, 0x8c01be14, {}},
        {"chunked, area too small", 0x800, kOther, dt::kSosb, 2, 0x2001, kAreaOffset, dt::kErrBadFormat,
         0x8c01be14, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lay_image(c.kind, c.format, c.size);
        set_field(dt::kMirrorSosb + 8 * 3, c.area_offset);
        start_case(c.chunk, c.owner);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c01be14));
        EXPECT_EQ(ctx.r[0], c.code);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        EXPECT_EQ(kernel::imask(ctx), kCallerMask);
        EXPECT_EQ(transfers, c.transfers);
        EXPECT_EQ(mem.get32(kLastErrorFunction), c.reporter);
        EXPECT_EQ(mem.get32(kCaller + mb::kState), 0u);
        if (c.owner != 0 && c.owner != 0xffffffff) EXPECT_EQ(load(dt::kLoadOwner), kCaller);
    }
}

TEST_F(SoundDataLoader, ChunkedLoadRunsToTheOwnersCompletion) {
    struct Case {
        const char* name;
        u32 size;
        std::vector<Transfer> transfers;
    };
    const Case cases[] = {
        {"two full chunks", 0x1000,
         {{kTransferBlock, kImage, 0x800, kAreaOffset}, {kTransferBlock, kImage + 0x800, 0x800, kAreaOffset + 0x800}}},
        {"a short last chunk", 0x900,
         {{kTransferBlock, kImage, 0x800, kAreaOffset}, {kTransferBlock, kImage + 0x800, 0x100, kAreaOffset + 0x800}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lay_image(dt::kSosb, 2, c.size);
        start_case(0x800, kOther);
        ASSERT_TRUE(run(fn_8c01be14));
        ASSERT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(mem.get32(kCaller + mb::kState), 2u);
        EXPECT_EQ(load(dt::kLoadRemaining), c.size);
        EXPECT_EQ(mem.get32(kTransferBlock + mb::kXferCallback), 0x8c01c058u);
        EXPECT_EQ(mem.get32(kTransferBlock + mb::kXferCallbackArg), kRecord);
        complete_chunk();
        EXPECT_EQ(mem.get32(kCaller + mb::kState), 2u);
        EXPECT_EQ(load(dt::kLoadOwner), kCaller);
        complete_chunk();
        EXPECT_EQ(transfers, c.transfers);
        EXPECT_EQ(mem.get32(kCaller + mb::kState), 1u);
        EXPECT_EQ(load(dt::kLoadOwner), 0u);
        const std::vector<StubCall> notices = stubs.calls_to(kXferCallbackRun);
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].r[0], kCaller);

        // The owner is cleared: the next chunked load is refused.
        start_case(0x800, load(dt::kLoadOwner));
        ASSERT_TRUE(run(fn_8c01be14));
        EXPECT_EQ(ctx.r[0], kErrTransferRunning);
    }
}

}  // namespace
}  // namespace orvex::gen::test
