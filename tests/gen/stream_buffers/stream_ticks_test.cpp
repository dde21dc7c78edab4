// A two-part stream stepped by the "PSTM" ramp engine over many ticks: the first tick loads both
// buffers and sends the start request once, later ticks refill behind the playing position with
// the buffers wrapping, and the end of the source stops the stream.
#include <gtest/gtest.h>

#include "gen/records/sound.h"
#include "gen/records/sound_handle_record.h"
#include "gen/tavun_part_04/sound_stream_ramps.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace hr = sound::handle_record;

constexpr u32 kSlotArea = 0x8c300000;
constexpr u32 kRecords = 0x8c310000;
constexpr u32 kSlot = kSlotArea + 8288 + 112 * 5;
constexpr u32 kRecord = kRecords + 672 * 5;
constexpr u32 kChunk = 0x1000, kSource = 0x6000, kBuffer = 0x4000;

class StreamTicks : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put32(sound::kSystemPointer, sound::kSystem);
        mem.put32(sound::kSystem + sound::kDataSlots, kSlotArea);
        mem.put32(sound::kSystem + sound::kHandleRecords, kRecords);
        mem.put8(kSlot, 5);
        mem.put32(kSlot + 108, 1);
        mem.record(kRecord)
            .byte(hr::kPartLimit, 2)
            .byte(hr::kPartsInUse, 2)
            .word(hr::kDataFormat, 0)
            .word(hr::kStreaming, 1)
            .word(hr::kChunkSize, kChunk)
            .word(hr::kStartPending, 1)
            .word(hr::kStartFormat, 0)
            .word(hr::kStartRate, 22050)
            .word(hr::kSourceBlock, 0x8c320000)
            .word(hr::kSourceBlock + 4, 0x8c320100)
            .word(hr::kPartReady, 1)
            .word(hr::kPartReady + 4, 1);
        mem.put_bytes(kRecord + hr::kPartChannel, {4, 5, 0, 0});
        mem.put_bytes(kRecord + hr::kPartBlock, {15, 14, 0, 0});
        for (u32 a : {0x8c0560e8u, 0x8c05612cu, 0x8c058d5cu, 0x8c059104u, 0x8c059318u,
                      0x8c058e98u, 0x8c0fc218u})
            stubs.allow(a);
        StubResult lookup;
        lookup.action = [](sh4::Ctx& c, Memory& m) {
            m.write32(c.r[6], 0x10000 * c.r[5]);
            m.write32(c.r[7], kBuffer);
            c.r[0] = 0;
        };
        stubs.stub(0x8c01c968, lookup);
        StubResult position;  // the channels play 0x800 samples a tick
        position.action = [this](sh4::Ctx& c, Memory& m) {
            m.write32(c.r[5], (0x800 * tick) % kBuffer);
            c.r[0] = 0;
        };
        stubs.stub(0x8c04bd40, position);
        stubs.stub(0x8c031f78, returns(0));
        StubResult size;
        size.action = [](sh4::Ctx& c, Memory& m) { m.write32(c.r[5], kSource); };
        stubs.stub(0x8c0323d8, size);
        StubResult idle_block;
        idle_block.action = [](sh4::Ctx& c, Memory& m) { m.write32(c.r[5], 0); };
        stubs.stub(0x8c01bae0, idle_block);
        StubResult source;
        source.action = [](sh4::Ctx& c, Memory& m) { m.write32(c.r[5], 0x8c400000); };
        stubs.stub(0x8c032360, source);
        StubResult count;
        count.action = [](sh4::Ctx& c, Memory& m) { m.write32(c.r[5], kChunk); };
        stubs.stub(0x8c032260, count);
        for (u32 a : {0x8c032480u, 0x8c032450u, 0x8c0320dcu, 0x8c03293cu, 0x8c05a754u,
                      0x8c031eb0u, 0x8c059094u})
            stubs.stub(a, returns(0));
        StubResult stop;  // the stop bookkeeping ends the streaming
        stop.action = [](sh4::Ctx& c, Memory& m) {
            m.write32(kRecord + hr::kStreaming, 0);
            c.r[0] = 0;
        };
        stubs.stub(0x8c04ca04, stop);
    }
    u32 tick = 0;
};

TEST_F(StreamTicks, TwoPartsStreamedToTheEnd) {
    std::vector<std::vector<u32>> loads(2);  // sound-RAM offsets of each part's transfers
    u32 starts = 0, stops = 0;
    for (tick = 0; tick < 24; ++tick) {
        SCOPED_TRACE(tick);
        stubs.calls.clear();
        fill_registers();
        ASSERT_TRUE(run(fn_8c04c6cc));
        ASSERT_EQ(ctx.r[0], 0u);
        for (const StubCall& c : stubs.calls) {
            if (c.target == 0x8c0320dc) {
                loads[(c.r[1] >> 16) == 15 ? 0 : 1].push_back(c.r[1] & 0xffff);
            }
            starts += c.target == 0x8c031eb0;
            stops += c.target == 0x8c04ca04;
        }
        if (tick == 0) {
            EXPECT_EQ(starts, 2u);  // request 33 for each part, once
            EXPECT_EQ(mem.get32(kRecord + hr::kStartPending), 0u);
            EXPECT_EQ(mem.get32(kRecord + hr::kPartReady), 0u);
        }
    }
    EXPECT_EQ(starts, 2u);
    EXPECT_EQ(stops, 1u);
    // Six chunks each, written around the 0x4000-byte buffer.
    const std::vector<u32> offsets = {0, 0x1000, 0x2000, 0x3000, 0, 0x1000};
    EXPECT_EQ(loads[0], offsets);
    EXPECT_EQ(loads[1], offsets);
    EXPECT_EQ(mem.get32(kRecord + hr::kPartFeedOffset), kSource);
    EXPECT_EQ(mem.get32(kRecord + hr::kPartLoads), 1u);  // one wrap
    EXPECT_EQ(mem.get32(kRecord + hr::kPartLoaded), 0x2000u);
}

}  // namespace
}  // namespace orvex::gen::test
