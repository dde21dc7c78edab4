// Transfer completion at the graphics interrupt: events counted on the descriptor that owns the
// channel, the TA pointers captured at list ends, chunked transfers restarted, finished
// descriptors freeing their queue and channel with their elapsed time, the callback before the
// scheduler; and the overflow hooks.
#include <gtest/gtest.h>

#include "gen/tavun_part_04/ta_transfer_complete.h"
#include "tests/gen/gfx_transfer/transfer_fixture.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvex::gen::test {
namespace {

using namespace gfx_descriptor_pool;
using Writes = std::vector<std::pair<u32, u32>>;

constexpr u32 kContext = 0x8c15b1bc, kCallbackFn = 0x8c029100;

class TransferComplete : public TransferFixture {
protected:
    // Descriptor slot `i` of `queue`, started on channel 2 (or the PVR-DMA) at TCNT0 1000; its
    // queue holds it at its head with one more behind it.
    u32 started(u32 queue, u32 i, bool channel2, u16 mask, u32 kind = 1) {
        const u32 d = slot(queue, i);
        mem.record(d).word(0, 40 + i).word(kEngine, channel2 ? 9 : 0).word(kMode, kind).word(kByteCount, 0x1000)
            .word(kSystemAddress, 0x0c200000).word(kDeviceAddress, channel2 ? 0x10000000 : 0x00400000)
            .half(kExpectedEvents, mask).half(kSeenEvents, 0).word(kRing, queue).word(kTime, 1000).word(kState, 3)
            .word(kParam0, kContext).word(kParam3, 1);
        mem.put32(kPool + (channel2 ? kCh2Owner : kPvrDmaOwner), d);
        mem.put32(kPool + kInFlight + 4 * queue, d);
        const u32 ix = kPool + kRingIndexes + kRingIndexStride * queue;
        mem.record(ix).half(0, (i + 2) & 31).half(kHead, i).half(kCount, 2);
        return d;
    }
    bool finished(u32 d) const { return mem.get32(d + kState) == 0; }
    std::vector<u32> called() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
};

TEST_F(TransferComplete, EventsOfTheMaskFinishInEitherOrder) {
    for (const auto& order : {std::vector<u32>{18, 25}, std::vector<u32>{25, 18}}) {
        SCOPED_TRACE(order[0]);
        stubs.calls.clear();
        const u32 d = started(0, 5, true, 0x8001);
        event(gfx_list_transfer_complete, order[0]);
        EXPECT_FALSE(finished(d));
        EXPECT_EQ(mem.get16(d + kSeenEvents), order[0] == 18 ? 0x8000 : 0x0001);
        event(gfx_list_transfer_complete, order[0]);
        EXPECT_FALSE(finished(d)) << "a repeated event counts once";
        event(gfx_list_transfer_complete, order[1]);
        EXPECT_TRUE(finished(d));
        // The opaque list end captured the TA pointers into the context, once.
        const std::vector<StubCall> captures = stubs.calls_to(kCapture);
        ASSERT_EQ(captures.size(), order[0] == 25 ? 2u : 1u);
        EXPECT_EQ(captures[0].r[0], kContext);
        EXPECT_EQ(captures[0].pr, 0x8c052d80u);
    }
}

TEST_F(TransferComplete, EventsRecordedPerEntry) {
    struct Case {
        u32 entry;
        u16 seen;
        bool capture;
    };
    for (const Case& c : {Case{17, 0x4000, false}, Case{18, 0x8000, false}, Case{19, 0x0100, false},
                          Case{25, 0x0001, true}, Case{24, 0x0002, true}, Case{23, 0x0004, true},
                          Case{22, 0x0008, true}, Case{21, 0x0010, true}, Case{20, 0, false},
                          Case{26, 0, false}}) {
        SCOPED_TRACE(c.entry);
        stubs.calls.clear();
        const u32 d = started(0, 0, c.entry != 17, 0x0200);  // waits for an event that never comes
        event(gfx_list_transfer_complete, c.entry);
        EXPECT_EQ(mem.get16(d + kSeenEvents), c.seen);
        EXPECT_EQ(stubs.calls_to(kCapture).size(), c.capture ? 1u : 0u);
        EXPECT_FALSE(finished(d));
        EXPECT_TRUE(stubs.calls_to(kSchedule).empty());
    }
}

TEST_F(TransferComplete, EmptyMaskFinishesAtAnyEventOfItsChannel) {
    const u32 d = started(1, 31, true, 0);
    stubs.stub(kCallbackFn);
    mem.put32(d + kCallback, kCallbackFn);
    mem.queue_reads(kTcnt0, {900});
    event(gfx_list_transfer_complete, 20);
    EXPECT_TRUE(finished(d));
    EXPECT_EQ(mem.get32(d + kTime), 128u) << "100 counts x 128 / 100";
    // The queue advanced (head wraps), its current word and the channel freed.
    const u32 ix = kPool + kRingIndexes + kRingIndexStride * 1;
    EXPECT_EQ(mem.get16(ix + kHead), 0);
    EXPECT_EQ(mem.get16(ix + kCount), 1);
    EXPECT_EQ(mem.get32(kPool + kInFlight + 4), 0u);
    EXPECT_EQ(mem.get32(kPool + kCh2Owner), 0u);
    // The callback with the descriptor, then the scheduler.
    EXPECT_EQ(called(), (std::vector<u32>{kCallbackFn, kSchedule}));
    EXPECT_EQ(stubs.calls_to(kCallbackFn)[0].r[0], d);
    EXPECT_EQ(stubs.calls_to(kCallbackFn)[0].pr, 0x8c052ea0u);
    EXPECT_EQ(stubs.calls_to(kSchedule)[0].pr, 0x8c052eacu);
}

TEST_F(TransferComplete, NoActiveDescriptorOnTheChannel) {
    const u32 d = started(0, 0, true, 0);
    mem.clear_logs();
    event(gfx_list_transfer_complete, 17);  // PVR-DMA idle
    EXPECT_FALSE(finished(d));
    EXPECT_TRUE(stubs.calls.empty());
    for (const StoreRecord& s : mem.stores) EXPECT_GE(s.address, 0x8c7e0000u) << "only stack words";
}

TEST_F(TransferComplete, ChunkedTransfersRestartUntilTheLastChunk) {
    struct Case {
        bool channel2;
        Writes first_restart;
    };
    for (const Case& c : {
             Case{true,
                  {{0xffa0002c, 0}, {0xffa00020, 0x0c201000}, {0xffa00028, 0x80}, {0xffa0002c, 0x12c1},
                   {0xffa00040, 0x8201}, {0xa05f6800, 0x10000000}, {0xa05f6804, 0x1000}, {0xa05f6808, 1}}},
             Case{false,
                  {{0xa05f7c80, 0x6702007f}, {0xa05f7c00, 0x00400800}, {0xa05f7c04, 0x0c201000},
                   {0xa05f7c08, 0x1000}, {0xa05f7c0c, 1}, {0xa05f7c10, 0}, {0xa05f7c14, 1}, {0xa05f7c18, 1}}},
         }) {
        SCOPED_TRACE(c.channel2);
        stubs.calls.clear();
        const u32 entry = c.channel2 ? 18 : 17;
        const u32 d = started(2, 7, c.channel2, c.channel2 ? 0x8000 : 0x4000, 4);
        mem.record(d).word(kParam0, 2).word(kParam1, 0x1000).word(kParam2, c.channel2 ? 0 : 0x800);
        mem.clear_logs();
        event(gfx_list_transfer_complete, entry);
        EXPECT_EQ(device_writes(), c.first_restart);
        EXPECT_EQ(mem.get32(d + kParam0), 1u);
        EXPECT_EQ(mem.get16(d + kSeenEvents), 0);
        EXPECT_EQ(mem.get32(d + kState), 3u);
        event(gfx_list_transfer_complete, entry);
        EXPECT_EQ(mem.get32(d + kSystemAddress), 0x0c202000u);
        EXPECT_EQ(mem.get32(d + kDeviceAddress), c.channel2 ? 0x10000000u : 0x00401000u);
        EXPECT_TRUE(stubs.calls.empty());
        event(gfx_list_transfer_complete, entry);
        EXPECT_TRUE(finished(d)) << "three chunks in all";
        EXPECT_EQ(stubs.calls_to(kSchedule).size(), 1u);
    }
}

TEST_F(TransferComplete, OverflowHooks) {
    constexpr u32 kHookA = 0x8c029200, kHookB = 0x8c029300;
    stubs.stub(kHookA);
    stubs.stub(kHookB);
    const u32 d = started(0, 0, true, 0x8001);
    struct Case {
        u32 entry, hook_a, hook_b, active, called;
    };
    for (const Case& c : {Case{27, kHookA, kHookB, d, kHookA}, Case{28, kHookA, kHookB, d, kHookB},
                          Case{28, kHookA, kHookB, 0, kHookB}, Case{28, kHookA, 0, d, 0},
                          Case{26, kHookA, kHookB, d, 0}}) {
        SCOPED_TRACE(c.entry);
        stubs.calls.clear();
        mem.record(kPool).word(kOverflowHook0, c.hook_a).word(kOverflowHook1, c.hook_b).word(kCh2Owner, c.active);
        mem.clear_logs();
        event(gfx_ta_overflow_handler, c.entry);
        if (c.called) {
            ASSERT_EQ(stubs.calls.size(), 1u);
            EXPECT_EQ(stubs.calls[0].target, c.called);
            EXPECT_EQ(stubs.calls[0].r[0], c.active);
            EXPECT_EQ(stubs.calls[0].pr, 0x8c052fbcu);
        } else {
            EXPECT_TRUE(stubs.calls.empty());
        }
        EXPECT_FALSE(finished(d));
        for (const StoreRecord& s : mem.stores) EXPECT_GE(s.address, 0x8c7e0000u) << "the pool is untouched";
    }
}

}  // namespace
}  // namespace orvex::gen::test
