// Stream set-up and stream step: channel allocation and the record's stream fields, the step's
// refills, the end of the source, the pending start, and the entries inside the step's body.
#include <gtest/gtest.h>

#include "gen/records/sound.h"
#include "gen/records/sound_handle_record.h"
#include "gen/tavun_part_04/stream_step.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace hr = sound::handle_record;

constexpr u32 kRecords = 0x8c310000;
constexpr u32 kSlot = 0x8c330000;
constexpr u32 kRecord = kRecords + 672 * 5;
constexpr u32 kHandleWord = 0x8c340000;
constexpr u32 kAllocator = 0x8c0329c8, kPartCount = 0x8c0599e8, kPartReset = 0x8c04c5f8;
constexpr u32 kPartParams = 0x8c05942c, kReporter = 0x8c0336a8;
constexpr u32 kBlockCheck = 0x8c031f78, kBlockSize = 0x8c0323d8, kRoom = 0x8c058d5c;
constexpr u32 kBlockState = 0x8c01bae0, kBlockSource = 0x8c032360, kSetTransfer = 0x8c032480;
constexpr u32 kLoad = 0x8c059104, kStart = 0x8c058e98, kStop = 0x8c04ca04;

class StreamStep : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put32(sound::kSystemPointer, sound::kSystem);
        mem.put32(sound::kSystem + sound::kHandleRecords, kRecords);
        mem.put8(kSlot, 5);
        mem.put8(sound::kSystem + 54, 16);
        mem.put8(sound::kSystem + 57, 2);
        for (u32 c = 0; c < 16; ++c) {
            mem.put8(sound::kSystem + 58 + c, c == 0 || c == 2 ? 1 : 0xff);
        }
        StubResult allocate;
        allocate.action = [](sh4::Ctx& c, Memory& m) {
            m.write32(c.r[4], kSlot);
            c.r[0] = 0;
        };
        stubs.stub(kAllocator, allocate);
        for (u32 a : {kPartCount, kPartReset, kPartParams, kReporter, kBlockCheck, kSetTransfer,
                      kLoad, kStop})
            stubs.stub(a, returns(0));
        stubs.stub(kStart, returns(0));
        StubResult size;
        size.action = [this](sh4::Ctx& c, Memory& m) { m.write32(c.r[5], source_size); };
        stubs.stub(kBlockSize, size);
        StubResult room;
        room.action = [this](sh4::Ctx& c, Memory& m) { m.write32(c.r[7], room_of[c.r[5] & 3]); };
        stubs.stub(kRoom, room);
        StubResult state;
        state.action = [this](sh4::Ctx& c, Memory& m) { m.write32(c.r[5], block_state); };
        stubs.stub(kBlockState, state);
        StubResult source;
        source.action = [](sh4::Ctx& c, Memory& m) { m.write32(c.r[5], 0x8c500000 + c.r[4]); };
        stubs.stub(kBlockSource, source);
    }
    bool set_up(std::vector<u32> stacked) {
        stubs.calls.clear();
        fill_registers();
        ctx.sr = (ctx.sr & ~0xf0u) | 0x40;
        mem.put_words(ctx.r[15], stacked);
        ctx.r[4] = kHandleWord;
        before = regs();
        return run(fn_8c056354);
    }
    // A streaming record of two parts with source blocks 0x100 and 0x200.
    void streaming() {
        mem.record(kRecord)
            .byte(hr::kPartsInUse, 2)
            .word(hr::kStreaming, 1)
            .word(hr::kChunkSize, 0x800)
            .word(hr::kSourceBlock, 0x100)
            .word(hr::kSourceBlock + 4, 0x200)
            .word(hr::kPartFeedOffset, 0x1000)
            .word(hr::kPartFeedOffset + 4, 0x1000)
            .word(hr::kStartFormat, 1)
            .word(hr::kStartRate, 22050);
    }
    bool step(u32 handle = kSlot) {
        stubs.calls.clear();
        mem.clear_logs();
        fill_registers();
        ctx.sr = (ctx.sr & ~0xf0u) | 0x40;
        ctx.r[4] = handle;
        before = regs();
        return run(fn_8c0560e8);
    }
    std::vector<u32> targets() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }

    u32 source_size = 0x8000;
    u32 room_of[4] = {1, 1, 1, 1};
    u32 block_state = 0;
    sh4::Ctx before;
};

TEST_F(StreamStep, SetUpTakesChannelsAndInitialisesTheRecord) {
    for (u32 i = 0; i < 672; i += 4) mem.put32(kRecord + i, 0x5a5a5a5a);
    ASSERT_TRUE(set_up({2, 15, 14}));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get8(kRecord + hr::kPartChannel), 1u);
    EXPECT_EQ(mem.get8(kRecord + hr::kPartChannel + 1), 3u);
    EXPECT_EQ(mem.get8(sound::kSystem + 58 + 1), 5u);
    EXPECT_EQ(mem.get8(sound::kSystem + 58 + 3), 5u);
    EXPECT_EQ(mem.get8(sound::kSystem + 57), 4u);
    EXPECT_EQ(mem.get8(kRecord + hr::kPartLimit), 2u);
    EXPECT_EQ(mem.get_bytes(kRecord + hr::kPartBlock, 4), (std::vector<u8>{15, 14, 0x5a, 0x5a}));
    EXPECT_EQ(mem.get32(kRecord + hr::kDataFormat), 1u);
    EXPECT_EQ(mem.get32(kRecord + hr::kStartFormat), 1u);
    for (u32 field : {hr::kStartPending, hr::kStreaming, hr::kChunkSize, hr::kLoopSource})
        EXPECT_EQ(mem.get32(kRecord + field), 0u) << field;
    for (u32 p = 0; p < 4; ++p) {
        const u32 want = p < 2 ? 0 : 0xffffffff;
        EXPECT_EQ(mem.get32(kRecord + hr::kSourceBlock + 4 * p), want) << p;
        EXPECT_EQ(mem.get32(kRecord + hr::kPartFeedOffset + 4 * p), want) << p;
        EXPECT_EQ(mem.get32(kRecord + hr::kPartUnused + 4 * p), want) << p;
        EXPECT_EQ(mem.get32(kRecord + hr::kPartReady + 4 * p), p < 2 ? 1u : 0x5a5a5a5au) << p;
    }
    EXPECT_EQ(targets(), (std::vector<u32>{kAllocator, kPartCount, kPartReset, kPartParams}));
    EXPECT_EQ(stubs.calls[1].r[1], 2u);
    EXPECT_EQ(stubs.calls[2].r[1], 0xffffffffu);
    const StubCall& params = stubs.calls[3];
    EXPECT_EQ(params.r[1], 0xffffffffu);
    EXPECT_EQ(params.r[2], 0u);
    EXPECT_EQ(params.r[3], 64u);
    EXPECT_EQ(std::vector<u32>(params.stack, params.stack + 4),
              (std::vector<u32>{0, 0, 0, 0xffffffff}));
    EXPECT_EQ(ctx.sr & 0xf0u, 0x40u);
    expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
}

TEST_F(StreamStep, SetUpRefusals) {
    struct Case {
        const char* name;
        std::vector<u32> stacked;
        u8 used;
        u32 r0;
    };
    const Case cases[] = {
        {"count 0", {0, 1}, 2, 0x03000001},
        {"count 5", {5, 1, 2, 3, 4, 5}, 2, 0x03000001},
        {"buffer 16", {2, 15, 16}, 2, 0x03000001},
        {"negative buffer", {1, 0x80}, 2, 0x03000001},
        {"too few channels", {2, 1, 2}, 15, 0x05000001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put8(sound::kSystem + 57, c.used);
        ASSERT_TRUE(set_up(c.stacked));
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(targets(), (std::vector<u32>{kReporter}));
        EXPECT_EQ(stubs.calls[0].r[0], 0x8c056354u);
        EXPECT_EQ(ctx.sr & 0xf0u, 0x40u);
    }
}

TEST_F(StreamStep, StepRefillsPartsWithRoom) {
    streaming();
    room_of[0] = 0;
    ASSERT_TRUE(step());
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(targets(), (std::vector<u32>{kBlockCheck, kBlockSize, kRoom, kRoom, kBlockState,
                                           kBlockSource, kSetTransfer, kLoad}));
    const StubCall transfer = stubs.calls_to(kSetTransfer).at(0);
    EXPECT_EQ(transfer.r[0], 0x200u);
    EXPECT_EQ(transfer.r[1], 0x8c500000u + 0x200 + 0x1000);
    EXPECT_EQ(transfer.r[2], 0x800u);
    EXPECT_EQ(transfer.r[3], 0xffffffffu);
    EXPECT_EQ(transfer.stack[0], 0u);
    const StubCall load = stubs.calls_to(kLoad).at(0);
    EXPECT_EQ(load.r[0], kSlot);
    EXPECT_EQ(load.r[1], 1u);
    EXPECT_EQ(load.r[2], 0x200u);
    EXPECT_EQ(mem.get32(kRecord + hr::kPartFeedOffset), 0x1000u);
    EXPECT_EQ(mem.get32(kRecord + hr::kPartFeedOffset + 4), 0x1800u);
    EXPECT_EQ(ctx.sr & 0xf0u, 0x40u);
    expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    // A running block waits.
    block_state = 2;
    ASSERT_TRUE(step());
    EXPECT_TRUE(stubs.calls_to(kLoad).empty());
}

TEST_F(StreamStep, EndOfSourceLoopsOrStops) {
    streaming();
    mem.put32(kRecord + hr::kPartFeedOffset, 0x8000);
    mem.put32(kRecord + hr::kLoopSource, 1);
    ASSERT_TRUE(step());
    EXPECT_EQ(targets(), (std::vector<u32>{kBlockCheck, kBlockSize}));
    EXPECT_EQ(mem.get32(kRecord + hr::kPartFeedOffset), 0u);
    EXPECT_EQ(mem.get32(kRecord + hr::kPartFeedOffset + 4), 0u);
    mem.put32(kRecord + hr::kPartFeedOffset, 0x9000);
    mem.put32(kRecord + hr::kLoopSource, 0);
    ASSERT_TRUE(step());
    EXPECT_EQ(targets(), (std::vector<u32>{kBlockCheck, kBlockSize, kStop}));
    EXPECT_EQ(ctx.r[0], 0u);
}

TEST_F(StreamStep, PendingStartAndEarlyExits) {
    streaming();
    mem.put32(kRecord + hr::kStartPending, 1);
    stubs.stub(kStart, returns(0x0a000001));
    ASSERT_TRUE(step());
    EXPECT_EQ(ctx.r[0], 0x0a000001u);
    EXPECT_EQ(mem.get32(kRecord + hr::kStartPending), 1u);
    const StubCall start = stubs.calls_to(kStart).at(0);
    EXPECT_EQ(start.r[1], 1u);
    EXPECT_EQ(start.r[2], 22050u);
    EXPECT_EQ(stubs.calls_to(kReporter).at(0).r[0], 0x8c0560e8u);
    stubs.stub(kStart, returns(0));
    ASSERT_TRUE(step());
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get32(kRecord + hr::kStartPending), 0u);
    mem.put32(kRecord + hr::kStreaming, 0);
    ASSERT_TRUE(step());
    EXPECT_TRUE(stubs.calls.empty());
    EXPECT_TRUE(mem.stores.size() <= 10u);  // the frame only
    ASSERT_TRUE(step(0));
    EXPECT_EQ(ctx.r[0], 0x07000103u);
    stubs.stub(kBlockCheck, returns(0x07000102));
    mem.put32(kRecord + hr::kStreaming, 1);
    ASSERT_TRUE(step());
    EXPECT_EQ(ctx.r[0], 0u);  // the check reported its own code
}

TEST_F(StreamStep, EntriesInsideTheStepRunOnItsFrame) {
    // A step frame: 20 bytes, pr, then r8 to r14 as the step pushed them.
    auto frame = [this](u32 level) {
        fill_registers();
        ctx.r[15] -= 52;
        std::vector<u32> words = {0, 0, 0, 0, level, kCallerPr};
        for (u32 n = 8; n <= 14; ++n) words.push_back(0x8000 + n);
        mem.put_words(ctx.r[15], words);
        ctx.r[9] = 0x77;
        ctx.sr = (ctx.sr & ~0xf0u) | 0xf0;
    };
    frame(3);
    const u32 top = ctx.r[15];
    ASSERT_TRUE(run(fn_8c056276));
    EXPECT_EQ(ctx.r[0], 0x77u);
    EXPECT_EQ(ctx.r[15], top + 52);
    for (u32 n = 8; n <= 14; ++n) EXPECT_EQ(ctx.r[n], 0x8000 + n);
    frame(3);
    ASSERT_TRUE(run(fn_8c056258));
    EXPECT_EQ(ctx.r[0], 0x77u);
    EXPECT_EQ(ctx.sr & 0xf0u, 0x30u);
    EXPECT_EQ(stubs.calls_to(kReporter).at(0).r[1], 0x77u);
    frame(2);
    ctx.r[10] = 0;
    ASSERT_TRUE(run(fn_8c056122));
    EXPECT_EQ(ctx.r[0], 0x07000103u);
    EXPECT_EQ(ctx.sr & 0xf0u, 0x20u);
    frame(2);
    ctx.r[10] = kSlot;
    ctx.r[4] = sound::kSystem;
    ctx.r[9] = 0;
    ASSERT_TRUE(run(fn_8c05612c));  // streaming is 0: straight to the exit
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(ctx.r[14], 0x8000u + 14);
}

}  // namespace
}  // namespace orvex::gen::test
