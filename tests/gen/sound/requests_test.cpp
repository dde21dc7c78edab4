// The request ring: submission, pump, service tick, periodic handler and ramp step.
#include <gtest/gtest.h>

#include "gen/records/libc.h"
#include "gen/tavun_part_02/sound_requests.h"
#include "tests/gen/sound/sound_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace sound;

constexpr u32 kRequest = 0x8c13e02c;
constexpr u32 kTimer = 0x8c021dfe;
constexpr u32 kConsumer = 0x8c04b3d4;
constexpr u32 kTransferPoll = 0x8c03205c;

class SoundRequests : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        open_library();
        set_field(kRing, kRingArea);
        set_field(kRingCapacity, kRingSlots);
        set_field(kPending, 0);
        set_field(kWriteIndex, 0);
        for (u32 i = 0; i < kRingSlots * kSlotSize; i += 4) mem.put32(kRingArea + i, 0xabababab);
        for (u32 i = 0; i < 5; ++i) mem.put32(kRequest + 4 * i, 0x11111111 * (i + 1));
    }
    // Counts ticks and checks, at each, that r12 holds the slot being filled and the mask is 15.
    void stub_timer() {
        StubResult s;
        s.action = [this](sh4::Ctx& c, Memory&) {
            ++ticks;
            slots_seen.push_back(c.r[12]);
            EXPECT_EQ(kernel::imask(c), 15u);
            c.r[0] = 0x1000 + ticks;
        };
        stubs.stub(kTimer, s);
    }
    u32 ticks = 0;
    std::vector<u32> slots_seen;
};

TEST_F(SoundRequests, SubmissionFillsTheSlotInOrder) {
    stub_timer();
    set_field(kWriteIndex, 5);
    set_field(kPending, 3);
    fill_registers();
    ctx.r[4] = kRequest;
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c031eb0));
    EXPECT_EQ(ctx.r[0], 0u);
    const u32 slot = kRingArea + 5 * kSlotSize;
    const std::vector<StoreRecord> stores = data_stores();
    ASSERT_EQ(stores.size(), 9u);
    EXPECT_EQ(stores[0].address, kSystem + kWriteIndex);
    EXPECT_EQ(stores[0].value, 6u);
    EXPECT_EQ(stores[1], (StoreRecord{slot + kSlotState, 4, 1, 0x8c031eb0}));
    for (u32 i = 0; i < 5; ++i) {  // the request, last word first
        EXPECT_EQ(stores[2 + i].address, slot + kSlotRequest + 16 - 4 * i);
        EXPECT_EQ(stores[2 + i].value, 0x11111111u * (5 - i));
    }
    EXPECT_EQ(stores[7], (StoreRecord{slot + kSlotTime, 4, 0x1001, 0x8c031f24}));
    EXPECT_EQ(stores[8].address, kSystem + kPending);
    EXPECT_EQ(stores[8].value, 4u);
    EXPECT_EQ(slots_seen, std::vector<u32>{slot});
    EXPECT_EQ(mem.get32(slot + 28), 0xababababu);
    EXPECT_EQ(kernel::imask(ctx), kCallerMask);
    expect_kept(before, {0, 1, 2, 3});
    // The frame: r14, r12, pr, then the saved mask.
    EXPECT_EQ(words_below_stack(4),
              (std::vector<u32>{before.r[14], before.r[12], before.pr, kCallerMask}));
}

TEST_F(SoundRequests, TheRingTakes256AndRefusesThe257th) {
    stub_timer();
    for (u32 n = 0; n < 256; ++n) {
        ctx.r[4] = kRequest;
        ASSERT_TRUE(run(fn_8c031eb0));
        ASSERT_EQ(ctx.r[0], 0u) << n;
        ASSERT_EQ(slots_seen.back(), kRingArea + kSlotSize * n);
        ASSERT_EQ(mem.get32(kRingArea + kSlotSize * n + kSlotTime), 0x1000 + n + 1);
    }
    EXPECT_EQ(field(kWriteIndex), 0u);
    EXPECT_EQ(field(kPending), 256u);
    const auto ring = mem.snapshot();
    mem.clear_logs();
    std::vector<u32> masks;
    stub_seeing_mask(kReporter, masks, 0);
    ctx.r[4] = kRequest;
    ASSERT_TRUE(run(fn_8c031eb0));
    EXPECT_EQ(ctx.r[0], kErrRingFull);
    EXPECT_TRUE(data_stores().empty());
    EXPECT_EQ(field(kWriteIndex), 0u);
    ASSERT_EQ(stubs.calls_to(kReporter).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kReporter)[0].r[0], 0x8c031eb0u);
    EXPECT_EQ(stubs.calls_to(kReporter)[0].r[1], kErrRingFull);
    EXPECT_EQ(masks, std::vector<u32>{kCallerMask});  // reported after the mask is restored
    EXPECT_EQ(ticks, 256u);
}

TEST_F(SoundRequests, SubmissionFailures) {
    struct Case {
        const char* name;
        bool open;
        u32 pending;
        u32 code;
    };
    const Case cases[] = {
        {"library closed", false, 0, kErrNotOpen},
        {"256 pending", true, 256, kErrRingFull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(kSystemPointer, c.open ? kSystem : 0);
        set_field(kPending, c.pending);
        set_field(kErrorCallback, 0);
        mem.clear_logs();
        ctx.r[4] = kRequest;
        ASSERT_TRUE(run(fn_8c031eb0));
        EXPECT_EQ(ctx.r[0], c.code);
        expect_reported(0x8c031eb0, c.code);
        EXPECT_EQ(data_stores().size(), 2u);  // the reporter's pair only
    }
}

TEST_F(SoundRequests, PumpRunsTheConsumerOnlyWhenItCan) {
    struct Case {
        const char* name;
        bool open;
        bool started;
        u32 pending;
        u32 consumer_result;
        bool consumes;
    };
    const Case cases[] = {
        {"closed", false, true, 3, 0, false},
        {"driver stopped", true, false, 3, 0, false},
        {"nothing pending", true, true, 0, 0, false},
        {"pending negative", true, true, 0x80000000, 0, false},
        {"pending", true, true, 1, 0, true},
        {"driver busy", true, true, 1, kErrDriverBusy, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open_library(c.started);
        if (!c.open) mem.put32(kSystemPointer, 0);
        set_field(kPending, c.pending);
        stubs.calls.clear();
        std::vector<u32> masks;
        stub_seeing_mask(kConsumer, masks, c.consumer_result);
        fill_registers();
        ASSERT_TRUE(run(fn_8c031e54));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(kernel::imask(ctx), kCallerMask);
        if (c.consumes) {
            ASSERT_EQ(stubs.calls.size(), 1u);
            EXPECT_EQ(stubs.calls[0].r[0], kSystem);
            EXPECT_EQ(masks, std::vector<u32>{15});
        } else {
            EXPECT_TRUE(stubs.calls.empty());
        }
    }
}

TEST_F(SoundRequests, ServiceTickAndPeriodicHandlerCallOrder) {
    constexpr u32 kTick = 0x8c0336e0;
    struct Case {
        const char* name;
        GuestFn fn;
        bool open;
        bool started;
        std::vector<u32> calls;
    };
    const Case cases[] = {
        {"tick", fn_8c0336e0, true, true, {kConsumer, kTransferPoll}},
        {"tick, driver stopped", fn_8c0336e0, true, false, {}},
        {"tick, closed", fn_8c0336e0, false, true, {}},
        {"handler", fn_8c033740, true, true, {kTick, 0x8c04c328, 0x8c04cb30, 0x8c04c6cc}},
        {"handler, driver stopped", fn_8c033740, true, false, {}},
        {"handler, closed", fn_8c033740, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open_library(c.started);
        if (!c.open) mem.put32(kSystemPointer, 0);
        set_field(kPending, 2);
        stubs.calls.clear();
        std::vector<u32> masks;
        for (u32 a : {kConsumer, kTransferPoll, 0x8c04c328u, 0x8c04cb30u, 0x8c04c6ccu})
            stub_seeing_mask(a, masks);
        if (c.fn == fn_8c033740) stub_seeing_mask(kTick, masks);
        stubs.allow(0x8c031e54);  // the tick's pump runs translated
        fill_registers();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(call_targets(), c.calls);
        EXPECT_EQ(masks, std::vector<u32>(c.calls.size(), 15));
        EXPECT_EQ(kernel::imask(ctx), kCallerMask);
        if (c.fn == fn_8c0336e0) {
            EXPECT_EQ(ctx.r[0], 0u);
        }
        EXPECT_EQ(ctx.r[15], before.r[15]);
        EXPECT_EQ(ctx.pr, before.pr);
    }
}

TEST_F(SoundRequests, RampStep) {
    constexpr u32 kStep = 0x8c300000;
    struct Case {
        const char* name;
        u32 from, to, duration;
        u32 step;
        u32 errno_after;
    };
    const Case cases[] = {
        {"64 ticks", 0, 0x1000, 64, 0x400, 0},
        {"a negative duration divides by -2", 0, 0x1000, u32(-33), u32(-0x800), 0},
        {"downwards", 0x1000, 0, 32, u32(-0x800), 0},
        {"duration 17 rounds down to 1", 5, 105, 17, 100, 0},
        {"duration below 16 divides by zero", 0, 0x1000, 15, 0, libc::kErrZeroDivisor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(libc::kErrno, 0);
        mem.put32(kStep, 0xdeadbeef);
        fill_registers();
        ctx.r[4] = c.from;
        ctx.r[5] = c.to;
        ctx.r[6] = c.duration;
        ctx.r[7] = kStep;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0338cc));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(mem.get32(kStep), c.step);
        EXPECT_EQ(mem.get32(libc::kErrno), c.errno_after);
        EXPECT_EQ(ctx.r[14], before.r[14]);
        EXPECT_EQ(kernel::imask(ctx), kCallerMask);
    }
}

TEST_F(SoundRequests, RampStepWithTheLibraryClosed) {
    mem.put32(kSystemPointer, 0);
    mem.put32(0x8c300000, 0xdeadbeef);
    ctx.r[4] = 0;
    ctx.r[5] = 0x1000;
    ctx.r[6] = 64;
    ctx.r[7] = 0x8c300000;
    ASSERT_TRUE(run(fn_8c0338cc));
    EXPECT_EQ(ctx.r[0], kErrNotOpen);
    EXPECT_EQ(mem.get32(0x8c300000), 0xdeadbeefu);
    expect_reported(0x8c0338cc, kErrNotOpen);
}

}  // namespace
}  // namespace orvex::gen::test
