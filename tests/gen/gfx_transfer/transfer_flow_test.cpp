// A transfer from its fill to its completion through the graphics interrupt dispatcher, with
// the handlers placed by the TA transfer start-up: a TA list descriptor finished by its two
// events, a chunked PVR-DMA restarted until its last chunk, and both overflow hooks. The
// allocation and the start belong to the frame scheduler: the test takes and starts the slot.
#include <gtest/gtest.h>

#include "gen/records/gfx_irq_table.h"
#include "gen/tavun_part_03/gfx_interrupts.h"
#include "gen/tavun_part_03/ta_descriptor_fields.h"
#include "gen/tavun_part_03/ta_transfer_init.h"
#include "tests/gen/gfx_transfer/transfer_fixture.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvex::gen::test {
namespace {

using namespace gfx_descriptor_pool;
namespace it = gfx_irq_table;

constexpr u32 kAck = 0x8c121e84, kCallbackFn = 0x8c0292e0, kHookA = 0x8c029200, kHookB = 0x8c029300;
constexpr u32 kContext = 0x8c15b1e0;

class TransferFlow : public TransferFixture {
protected:
    void SetUp() override {
        TransferFixture::SetUp();
        for (u32 i = 16; i < 32; ++i)
            mem.record(kAck + 8 * (i - 16)).word(0, i >= 26 && i <= 28 ? 0xa05f6908 : 0xa05f6900).word(4, 1u << i);
        for (u32 i = 0; i < 32; ++i) mem.record(it::kBase + it::kEntries + 16 * i).word(0, 0x8c042b14);
        stubs.stub(kCallbackFn);
        stubs.stub(kHookA);
        stubs.stub(kHookB);
        call(fn_8c0428e0);  // the pool cleared, the completion and overflow handlers placed
    }
    void call(sh4::GuestFn fn, std::vector<u32> args = {}, std::vector<u32> stack = {}) {
        fill_registers();
        for (u32 i = 0; i < args.size(); ++i) ctx.r[4 + i] = args[i];
        ctx.r[15] -= 4 * u32(stack.size());
        mem.put_words(ctx.r[15], stack);
        ASSERT_TRUE(run(fn));
        ctx.r[15] += 4 * u32(stack.size());
    }
    void interrupt(u32 index) { call(gfx_irq_handler, {index}); }
    // What the frame scheduler's allocation and start leave: the slot taken and running.
    void start(u32 d, u32 queue, bool channel2, u32 tcnt0) {
        mem.record(d).word(0, 1).word(kRing, queue).word(kState, 3).word(kTime, tcnt0);
        mem.put32(kPool + (channel2 ? kCh2Owner : kPvrDmaOwner), d);
        mem.put32(kPool + kInFlight + 4 * queue, d);
        mem.record(kPool + kRingIndexes + kRingIndexStride * queue).half(0, 1).half(kHead, 0).half(kCount, 1);
    }
};

TEST_F(TransferFlow, TaListDescriptorFromFillToCompletion) {
    const u32 d = slot(0, 0);
    call(gfx_ta_list_desc_init, {d, kContext, 0x0c300000, 0x2000}, {1, 0x0001});
    call(gfx_ta_desc_set_list, {d, 0x8c14a9d0});
    EXPECT_EQ(mem.stores.back(), (StoreRecord{d + kTag, 4, 0x8c14a9d0, 0x8c043ea2}));
    mem.put32(d + kCallback, kCallbackFn);
    start(d, 0, true, 50000);

    interrupt(18);  // the channel-2 DMA ends first: the list end is still awaited
    EXPECT_EQ(mem.get32(d + kState), 3u);
    EXPECT_TRUE(stubs.calls_to(kSchedule).empty());
    mem.queue_reads(kTcnt0, {40000});
    interrupt(25);
    EXPECT_EQ(mem.get32(d + kState), 0u);
    EXPECT_EQ(mem.get32(d + kTime), 12800u) << "10000 counts x 128 / 100";
    EXPECT_EQ(mem.get32(kPool + kCh2Owner), 0u);
    EXPECT_EQ(stubs.calls_to(kCapture).at(0).r[0], kContext);
    EXPECT_EQ(stubs.calls_to(kCallbackFn).at(0).r[0], d);
    EXPECT_EQ(stubs.calls_to(kSchedule).size(), 1u) << "the scheduler runs again";
    EXPECT_EQ(mem.get32(it::kBase + it::kCurrent), 0u);
}

TEST_F(TransferFlow, ChunkedPvrDmaRestartsUntilItsLastChunk) {
    const u32 d = slot(1, 0);
    mem.record(d).word(kEngine, 0).word(kMode, 4).word(kByteCount, 0x800).word(kSystemAddress, 0x0c100000)
        .word(kDeviceAddress, 0x04000000).half(kExpectedEvents, 0x4000).word(kParam0, 2).word(kParam1, 0x800)
        .word(kParam2, 0x800).word(kParam3, 0).word(kCallback, kCallbackFn);
    start(d, 1, false, 900);
    std::vector<u32> starts;
    for (int n = 0; n < 3; ++n) {
        mem.clear_logs();
        if (n == 2) mem.queue_reads(kTcnt0, {800});
        interrupt(17);
        for (const auto& [a, v] : device_writes())
            if (a == 0xa05f7c04) starts.push_back(v);
    }
    EXPECT_EQ(starts, (std::vector<u32>{0x0c100800, 0x0c101000})) << "two restarts after the first chunk";
    EXPECT_EQ(mem.get32(d + kState), 0u);
    EXPECT_EQ(mem.get32(d + kTime), 128u);
    EXPECT_EQ(stubs.calls_to(kCallbackFn).size(), 1u);
    EXPECT_EQ(mem.get16(kPool + kRingIndexes + kRingIndexStride + kHead), 1);
}

TEST_F(TransferFlow, OverflowHooks) {
    call(fn_8c043e40, {0, kHookA});
    call(fn_8c043e40, {1, kHookB});
    const u32 d = slot(0, 3);
    start(d, 0, true, 0);
    interrupt(27);
    interrupt(28);
    ASSERT_EQ(stubs.calls_to(kHookA).size(), 1u);
    ASSERT_EQ(stubs.calls_to(kHookB).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kHookA)[0].r[0], d);
    EXPECT_EQ(stubs.calls_to(kHookB)[0].r[0], d);
    EXPECT_EQ(mem.get32(d + kState), 3u) << "an overflow does not finish the transfer";
}

}  // namespace
}  // namespace orvex::gen::test
