// The cartridge bus driver: register writes of the bank select and both DMA starts in order,
// their refusals, the cache maintenance by area, the spacing delay, the completion poll and
// stop, the synchronous block read's time limit, the bus lock and the interrupt mask.
#include "gen/tavun_part_03/cart_bus.h"
#include "tests/gen/cartio/cartio_test.h"

namespace orvex::gen::test {
namespace {

using namespace cart_io;
using Writes = std::vector<RegWrite>;

constexpr u32 kDest = 0x8c200000;

Writes operator+(Writes a, const Writes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class Bus : public CartIoTest {};

TEST_F(Bus, BankSelect) {
    fill_registers();
    ctx.r[4] = 0x10002;
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(cart_io_select_mpr_bank));
    expect_kept(before, {});
    EXPECT_EQ(reg_writes(), bank_select(2));
    EXPECT_EQ(mem.get16(kCurrentBank), 2);
}

TEST_F(Bus, BlockStart) {
    struct Case {
        const char* what;
        u32 busy, lock, dest, count;
        u32 result;
        bool cache, started;
    };
    const Case cases[] = {
        {"cached destination", 0, 0, kDest, 3, 0, true, true},
        {"uncached destination", 0, 0, 0xac200000, 1, 0, false, true},
        {"control area", 0, 0, 0xe0000000, 1, 0, false, true},
        {"P0 area", 0, 0, 0x0c200000, 1, 0, true, true},
        {"no blocks, misaligned", 0, 0, kDest + 4, 0, 0, false, false},
        {"busy first", 1, 0, kDest + 4, 0, kBusy, false, false},
        {"locked", 0, 1, kDest, 2, kBusy, false, false},
        {"misaligned", 0, 0, kDest + 0x10, 2, kMisaligned, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.clear_logs();
        stubs.calls.clear();
        mem.put32(kDmaBusy, c.busy);
        mem.put32(kLock, c.lock);
        mem.put16(kCurrentBank, 3);
        fill_registers();
        ctx.r[4] = c.dest;
        ctx.r[5] = 7;
        ctx.r[6] = c.count;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(cart_io_start_mpr_record_dma));
        EXPECT_EQ(ctx.r[0], c.result);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        const std::vector<StubCall> cache = stubs.calls_to(kCacheBeforeDma);
        ASSERT_EQ(cache.size(), c.cache ? 1u : 0u);
        if (c.cache) {
            EXPECT_EQ(cache[0].r[0], c.dest);
            EXPECT_EQ(cache[0].r[1], c.count * 64);
        }
        if (c.started) {
            EXPECT_EQ(reg_writes(), (bank_select(0) + Writes{{kMprRecordIndex, 2, 7}} + channel_start(c.dest, c.count * 64)));
            EXPECT_EQ(mem.get32(kDmaBusy), 1u);
            EXPECT_EQ(mem.get16(kCurrentBank), 0);
        } else {
            EXPECT_TRUE(reg_writes().empty());
            EXPECT_EQ(mem.get32(kDmaBusy), c.busy);
            EXPECT_EQ(mem.get16(kCurrentBank), 3);
        }
    }
}

class FileStart : public CartIoTest {
protected:
    u32 start(u32 dest, u32 file, u32 offset, u32 length, u32 bank) {
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        ctx.r[15] = kStackTop - 4;
        mem.put32(kStackTop - 4, bank);
        ctx.r[4] = dest;
        ctx.r[5] = file;
        ctx.r[6] = offset;
        ctx.r[7] = length;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn_8c03f218));
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        return ctx.r[0];
    }
};

TEST_F(FileStart, RegistersAndBank) {
    mem.put32(kLastFileDmaLength, 2048);
    mem.put16(kCurrentBank, 0);
    EXPECT_EQ(start(kDest, 3, 0x123456, 0x800, 0xffff0001), 0u);
    const Writes file = {{kMprFileIndex, 2, 3}, {kMprOffsetLow, 2, (0x123456 >> 1) & 0xffff}, {kMprOffsetHigh, 2, 0x123456 >> 17}};
    EXPECT_EQ(reg_writes(), bank_select(1) + file + channel_start(kDest, 0x800));
    EXPECT_EQ(mem.get16(kCurrentBank), 1);
    EXPECT_EQ(mem.get32(kDmaBusy), 1u);
    EXPECT_EQ(mem.get32(kLastFileDmaLength), 0x800u);
    // The same bank again: no select.
    mem.put32(kDmaBusy, 0);
    EXPECT_EQ(start(kDest, 3, 0x123456, 0x800, 1), 0u);
    EXPECT_EQ(reg_writes(), file + channel_start(kDest, 0x800));
}

TEST_F(FileStart, Refusals) {
    struct Case {
        const char* what;
        u32 busy, lock, dest, length;
        u32 result;
    };
    const Case cases[] = {
        {"busy", 1, 0, kDest + 1, 3, kBusy},
        {"locked", 0, 1, kDest, 32, kBusy},
        {"destination", 0, 0, kDest + 0x10, 32, kMisaligned},
        {"length", 0, 0, kDest, 33, kMisaligned},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kDmaBusy, c.busy);
        mem.put32(kLock, c.lock);
        mem.put32(kLastFileDmaLength, 5);
        EXPECT_EQ(start(c.dest, 1, 0, c.length, 0), c.result);
        EXPECT_TRUE(reg_writes().empty());
        EXPECT_TRUE(stubs.calls.empty());
        EXPECT_EQ(mem.get32(kLastFileDmaLength), 5u);
    }
}

TEST_F(FileStart, ALengthOfZeroStartsTheChannel) {
    mem.put32(kLastFileDmaLength, 1000);
    EXPECT_EQ(start(0xac000000, 1, 0, 0, 0), 0u);
    EXPECT_EQ(mem.get32(kDmaBusy), 1u);
    const Writes w = reg_writes();
    EXPECT_EQ(Writes(w.end() - 5, w.end()), channel_start(0xac000000, 0));
    EXPECT_TRUE(stubs.calls.empty()) << "uncached: no cache maintenance";
}

TEST_F(FileStart, TheSpacingDelayFollowsShortTransfers) {
    // One cycle per pass of the idle loop on top of the start's own cycles.
    const auto cycles_after = [&](u32 last) {
        mem.put32(kDmaBusy, 0);
        mem.put32(kLastFileDmaLength, last);
        const u64 before = ctx.cycles;
        EXPECT_EQ(start(kDest, 1, 0, 64, 0), 0u);
        return ctx.cycles - before;
    };
    const u64 base = cycles_after(2048);
    struct Case {
        u32 last;
        u64 passes;
    };
    for (const Case& c : {Case{421, 0}, Case{420, 36}, Case{32, 389 * 36}, Case{u32(-100), 521 * 36}}) {
        SCOPED_TRACE(c.last);
        EXPECT_EQ(cycles_after(c.last) - base, c.passes);
    }
}

TEST_F(FileStart, TheDelayPollsAndResumesWithItsCounter) {
    mem.put32(kLastFileDmaLength, 419);  // 72 passes
    ctx.deadline = ctx.cycles + 40;
    hooks.poll_every_check = false;
    u32 polls_at_delay = 0;
    hooks.on_poll_at(0x8c03f262, [&](sh4::Ctx& c, Memory&) {
        ++polls_at_delay;
        c.deadline = sh4::kNoDeadline;
    });
    EXPECT_EQ(start(kDest, 1, 0, 64, 0), 0u);
    EXPECT_EQ(polls_at_delay, 1u);
    // Resumed at the delay's loop head with 5 passes left: the start carries on.
    mem.put32(kDmaBusy, 0);
    mem.clear_logs();
    mem.put_words(kStackTop - 24, {kCallerPr, 11, 10, 9, 8, 0});
    ctx.r[15] = kStackTop - 24;
    ctx.r[2] = 5;
    ctx.r[8] = kDest;
    ctx.r[9] = 2;
    ctx.r[10] = 0;
    ctx.r[11] = 96;
    mem.put16(kCurrentBank, 0);
    const u64 c0 = ctx.cycles;
    run_checked([&] { fn_8c03f218__resume(ctx, mem, 0x8c03f262); });
    EXPECT_GE(ctx.cycles - c0, 5u);
    EXPECT_EQ(ctx.r[2], 0u);
    EXPECT_EQ(mem.get32(kLastFileDmaLength), 96u);
    const Writes w = reg_writes();
    EXPECT_EQ(Writes(w.end() - 5, w.end()), channel_start(kDest, 96));
}

TEST_F(Bus, CompletionPollAndStop) {
    mem.put32(kDmaBusy, 1);
    mem.queue_reads(kGdst, {1, 0});
    ASSERT_TRUE(run(cart_io_dma_abort_if_idle));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_TRUE(reg_writes().empty());
    EXPECT_EQ(mem.get32(kDmaBusy), 1u);
    ASSERT_TRUE(run(cart_io_dma_abort_if_idle));
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_EQ(reg_writes(), (Writes{{kGden, 4, 0}}));
    EXPECT_EQ(mem.get32(kDmaBusy), 0u);
    mem.clear_logs();
    mem.put32(kDmaBusy, 1);
    ASSERT_TRUE(run(cart_io_dma_abort));
    EXPECT_EQ(reg_writes(), (Writes{{kGden, 4, 0}}));
    EXPECT_EQ(mem.get32(kDmaBusy), 0u);
}

class BlockRead : public CartIoTest {
protected:
    void SetUp() override {
        CartIoTest::SetUp();
        stubs.stub(0x8c021dfe, {.action = [this](sh4::Ctx& c, Memory&) {
                                    c.r[0] = now;
                                    now += step;
                                }});
    }
    u32 now = 0xffffff00;
    u32 step = 1000;
};

TEST_F(BlockRead, Outcomes) {
    struct Case {
        const char* what;
        u32 dest, count;
        std::vector<u32> gdst;
        u32 step;
        u32 result;
        u32 polls;
    };
    // 5000 ticks scale to 6400: the limit of one block is reached but not passed.
    const Case cases[] = {
        {"done at once", kDest, 1, {0}, 1000, 0, 1},
        {"done after three polls", kDest, 2, {1, 1, 0}, 1000, 0, 3},
        {"exactly at the limit", kDest, 1, {1, 0}, 5000, 0, 2},
        {"one tick past", kDest, 1, {1}, 5001, kTimeOut, 1},
        {"two blocks, twice the time", kDest, 2, {1, 1, 0}, 5000, 0, 3},
        {"no destination", 0, 1, {0}, 1, kBadArgument, 0},
        {"no blocks", kDest, 0, {0}, 1, kBadArgument, 0},
        {"negative count", kDest, u32(-1), {0}, 1, kBadArgument, 0},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kDmaBusy, 0);
        now = 0xffffff00;
        step = c.step;
        // The last canned value of a case repeats: one read drops it before the next case's.
        mem.queue_reads(kGdst, c.gdst);
        if (!first) mem.read32(kGdst);
        first = false;
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = 5;
        ctx.r[5] = c.dest;
        ctx.r[6] = c.count;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c03ef54));
        EXPECT_EQ(ctx.r[0], c.result);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        u32 polls = 0;
        for (const DeviceAccess& a : mem.device_log) polls += !a.write && a.address == kGdst;
        EXPECT_EQ(polls, c.polls);
        if (c.polls) {
            const Writes w = reg_writes();
            EXPECT_EQ(w[3], (RegWrite{kMprRecordIndex, 2, 5}));
            EXPECT_EQ(w.back(), (RegWrite{kGden, 4, 0}));
            EXPECT_EQ(mem.get32(kDmaBusy), 0u);
        }
    }
}

TEST_F(BlockRead, PollsAtItsLoopHead) {
    mem.queue_reads(kGdst, {1, 1, 0});
    ctx.deadline = 0;
    hooks.poll_every_check = true;
    ASSERT_TRUE(call(fn_8c03ef54, 0, kDest, 1));
    const std::vector<u32> pcs = hooks.poll_pcs();
    EXPECT_EQ(std::count(pcs.begin(), pcs.end(), 0x8c03ef80u), 2);
}

TEST_F(Bus, LockAndMask) {
    ctx.sr = 0x40000050;
    mem.put32(kDmaBusy, 1);
    ASSERT_TRUE(run(fn_8c03f000));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get32(kLock), 0u);
    EXPECT_EQ(imask(), 5u);
    mem.put32(kDmaBusy, 0);
    ASSERT_TRUE(run(fn_8c03f000));
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_EQ(mem.get32(kLock), 1u);
    EXPECT_EQ(imask(), 5u);
    ASSERT_TRUE(run(cart_io_release_init_lock));
    EXPECT_EQ(mem.get32(kLock), 0u);

    ctx.t = 1;
    ASSERT_TRUE(call(cart_io_set_irq_mask, 0x3c));
    EXPECT_EQ(ctx.r[0], 5u);
    EXPECT_EQ(imask(), 12u);
    EXPECT_EQ(ctx.t, 1u);
    EXPECT_EQ(ctx.sr & ~0xf1u, 0x40000000u);
}

TEST_F(Bus, RecordCount) {
    mem.put32(kRecordCount, 4242);
    ASSERT_TRUE(run(cart_io_get_reader_context));
    EXPECT_EQ(ctx.r[0], 4242u);
}

}  // namespace
}  // namespace orvex::gen::test
