// The read request steps: the chunks each kind plans (work-area size, file end, bank
// boundary, rounding), the file DMA it starts, the booking of an arrived chunk, the end of a
// request, the stop on request, the time limit and the handles it leaves queued.
#include "gen/tavun_part_03/cart_steps.h"
#include "tests/gen/cartio/cartio_test.h"

namespace orvex::gen::test {
namespace {

using namespace cart_io;

constexpr u32 kTable = 0x8c168a80;
constexpr u32 kWork = 0x8c15ea80;
constexpr u32 kDest = 0x8c400000;
constexpr u32 kProgressWord = 0x8c3f0000;
constexpr u32 kDataStart = 0x0c000000;  // in bank 2
constexpr u32 kFileStart = 0x8c03f218, kGetTicks = 0x8c021dfe;

struct Start {
    u32 dest, file, offset, length, bank;
    bool operator==(const Start&) const = default;
};

class ReadSteps : public CartIoTest {
protected:
    void SetUp() override {
        CartIoTest::SetUp();
        mem.put32(kHandleTable, kTable);
        mem.put32(kWorkArea, kWork);
        mem.put32(kDataBase, kDataStart);
        mem.put32(kDataBaseBank, 2);
        handle(kDataStart + 0x40, 1000);
        stubs.stub(kGetTicks, {.action = [this](sh4::Ctx& c, Memory&) { c.r[0] = now; }});
        // The cartridge: byte o of the data file reads as o & 0xff, o / 256 ^ 0x5a.
        stubs.stub(kFileStart, {.action = [this](sh4::Ctx& c, Memory& m) {
                                    starts.push_back({c.r[4], c.r[5], c.r[6], c.r[7], m.read32(c.r[15])});
                                    if (refuse) {
                                        c.r[0] = kBusy;
                                        return;
                                    }
                                    const u32 n = std::min<u32>(c.r[7], 0x10000);
                                    for (u32 i = 0; i < n; ++i) m.write8(c.r[4] + i, u8(c.r[6] + i));
                                    c.r[0] = 0;
                                }});
    }
    void handle(u32 start, u32 size, u32 position = 0, u32 file_index = u32(-1)) {
        mem.record(kTable + 64).word(kInUse, 1).word(kIsOpen, 1).word(kStatus, kQueued).word(kFileIndex, file_index)
            .word(kStart, start).word(kSize, size).word(kPosition, position).word(kAbortRequest, 0);
    }
    void request(u32 kind, u32 bytes, u32 dest = kDest) {
        mem.record(kQueue).word(kKind, kind).word(kRequestHandle, 2).word(kStep, 0).word(kRemaining, bytes)
            .word(kDestination, dest).word(kProgress, kProgressWord);
        mem.put32(kProgressWord, 0);
    }
    u32 step_once(sh4::GuestFn fn) {
        fill_registers();
        ctx.r[4] = kQueue;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn));
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        return ctx.r[0];
    }
    u32 until_finished(sh4::GuestFn fn, u32 limit = 50) {
        for (u32 n = 1; n <= limit; ++n)
            if (step_once(fn) == 1) return n;
        ADD_FAILURE() << "not finished";
        return 0;
    }
    u32 rec(u32 off) const { return mem.get32(kTable + 64 + off); }
    std::vector<u32> lengths() const {
        std::vector<u32> out;
        for (const Start& s : starts) out.push_back(s.length);
        return out;
    }
    std::vector<Start> starts;
    bool refuse = false;
    u32 now = 0;
};

TEST_F(ReadSteps, AHundredBufferedBytes) {
    request(kKindBuffered, 100);
    EXPECT_EQ(step_once(fn_8c03f664), 0u);
    EXPECT_EQ(starts, (std::vector<Start>{{kWork, kDataFile, 0x40, 128, 2}}));
    EXPECT_EQ(mem.get32(kQueue + kStep), 1u);
    EXPECT_EQ(step_once(fn_8c03f664), 0u);  // arrived and booked
    EXPECT_EQ(mem.get32(kProgressWord), 100u);
    EXPECT_EQ(rec(kPosition), 100u);
    EXPECT_EQ(mem.get32(kQueue + kRemaining), 0u);
    EXPECT_EQ(mem.get_bytes(kDest, 3), (std::vector<u8>{0x40, 0x41, 0x42}));
    EXPECT_EQ(mem.get8(kDest + 100), 0) << "only the chunk is copied";
    EXPECT_EQ(step_once(fn_8c03f664), 1u);
    EXPECT_EQ(rec(kStatus), 0u);
    EXPECT_EQ(mem.get32(kQueue + kStep), 0u);
}

TEST_F(ReadSteps, Chunks) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u32 start, size, position, bytes;
        std::vector<u32> lengths;
        u32 delivered, position_after;
    };
    const u32 kBank3 = 3 * kBankSpan;
    const Case cases[] = {
        {"buffered 70000", fn_8c03f664, kDataStart, 100000, 0, 70000, {32768, 32768, 4480}, 70000, 70000},
        {"buffered to the file end", fn_8c03f664, kDataStart, 5000, 4096, 2048, {928}, 904, 5000},
        {"direct 70000 in one", fn_8c03f92a, kDataStart, 100000, 0, 70016, {70016}, 70016, 70016},
        {"direct 64 with 40 left", fn_8c03f92a, kDataStart, 1040, 1000, 64, {64}, 64, 1064},
        {"nothing asked", fn_8c03f664, kDataStart, 1000, 0, 0, {}, 0, 0},
        {"at the file end", fn_8c03f92a, kDataStart, 1000, 1000, 64, {}, 0, 1000},
        {"buffered across a bank", fn_8c03f664, kBank3 - 0x100, 0x1000, 0, 0x200, {0x100, 0x100}, 0x200, 0x200},
        {"direct across a bank", fn_8c03f92a, kBank3 - 0x100, 0x1000, 0, 0x200, {0x100, 0x100}, 0x200, 0x200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        starts.clear();
        handle(c.start, c.size, c.position);
        request(c.fn == fn_8c03f664 ? kKindBuffered : kKindDirect, c.bytes);
        until_finished(c.fn);
        EXPECT_EQ(lengths(), c.lengths);
        EXPECT_EQ(mem.get32(kProgressWord), c.delivered);
        EXPECT_EQ(rec(kPosition), c.position_after);
        EXPECT_EQ(rec(kStatus), 0u);
    }
}

TEST_F(ReadSteps, FileOffsetsAndBanks) {
    struct Case {
        u32 start, position;
        u32 offset, bank;
    };
    const u32 kBank3 = 3 * kBankSpan;
    for (const Case& c : {Case{kDataStart + 0x40, 0x20, 0x60, 2}, Case{kDataStart + 0x45, 0x20, 0x60, 2},
                          Case{kBank3 + 0x100, 0, 0x8000100, 3}}) {
        SCOPED_TRACE(c.start);
        starts.clear();
        handle(c.start, 0x10000, c.position);
        request(kKindDirect, 64);
        step_once(fn_8c03f92a);
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].offset, c.offset);
        EXPECT_EQ(starts[0].bank, c.bank);
        EXPECT_EQ(starts[0].dest, kDest);
    }
}

TEST_F(ReadSteps, DirectChunksLandAfterTheDeliveredBytes) {
    handle(kDataStart, 100000);
    request(kKindDirect, 4096);
    mem.put32(kProgressWord, 0);
    step_once(fn_8c03f92a);
    step_once(fn_8c03f92a);
    EXPECT_EQ(mem.get32(kProgressWord), 4096u);
    handle(kDataStart, 100000, 4096);
    mem.record(kQueue).word(kRemaining, 2048).word(kStep, 0);
    step_once(fn_8c03f92a);
    EXPECT_EQ(starts.back().dest, kDest + 4096);
}

TEST_F(ReadSteps, AStopOnRequestEndsTheRead) {
    for (sh4::GuestFn fn : {fn_8c03f664, fn_8c03f92a}) {
        handle(kDataStart, 100000);
        request(fn == fn_8c03f664 ? kKindBuffered : kKindDirect, 4096);
        mem.queue_reads(kGdst, {1});
        step_once(fn);
        mem.put32(kTable + 64 + kAbortRequest, 1);
        mem.put32(kDmaBusy, 1);
        mem.clear_logs();
        EXPECT_EQ(step_once(fn), 1u);
        EXPECT_EQ(rec(kStatus), 0u);
        EXPECT_EQ(rec(kAbortRequest), 0u);
        EXPECT_EQ(mem.get32(kQueue + kStep), 0u);
        EXPECT_EQ(mem.get32(kDmaBusy), 0u);
        EXPECT_EQ(reg_writes(), (std::vector<RegWrite>{{kGden, 4, 0}}));
        EXPECT_EQ(mem.get32(kProgressWord), 0u) << "nothing booked";
    }
}

TEST_F(ReadSteps, TimeLimits) {
    struct Case {
        sh4::GuestFn fn;
        u32 bytes;
        u32 limit_ticks;  // scaled limit (chunk rounded to 32) x 100, in ticks (x 100 / 128)
    };
    // 100 bytes: DMA length 128 -> 12800 scaled = 10000 ticks; 2048 bytes: 204800 = 160000.
    for (const Case& c : {Case{fn_8c03f664, 100, 10000}, Case{fn_8c03f92a, 2048, 160000}}) {
        handle(kDataStart, 100000);
        request(c.fn == fn_8c03f664 ? kKindBuffered : kKindDirect, c.bytes);
        // The channel keeps running (one read drops the last canned value of an earlier case).
        mem.queue_reads(kGdst, {1, 1});
        mem.read32(kGdst);
        now = 0;
        step_once(c.fn);
        now = c.limit_ticks;
        EXPECT_EQ(step_once(c.fn), 0u);
        now = c.limit_ticks + 1;
        EXPECT_EQ(step_once(c.fn), 1u);
        EXPECT_EQ(rec(kStatus), kTimeOut);
        EXPECT_EQ(mem.get32(kQueue + kStep), 0u);
    }
}

TEST_F(ReadSteps, ARefusedStartIsPlannedAgain) {
    handle(kDataStart, 100000);
    request(kKindDirect, 64);
    refuse = true;
    EXPECT_EQ(step_once(fn_8c03f92a), 0u);
    EXPECT_EQ(mem.get32(kQueue + kStep), 0u);
    // The guest's second try names the handle's file index as the file.
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1].file, u32(-1));
    refuse = false;
    EXPECT_EQ(until_finished(fn_8c03f92a), 3u);
    EXPECT_EQ(mem.get32(kProgressWord), 64u);
}

TEST_F(ReadSteps, AHandleWithAFileIndexStaysAtTheHead) {
    handle(0, 100000, 0x123, 7);
    request(kKindBuffered, 64);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(step_once(fn_8c03f664), 0u);
    EXPECT_TRUE(starts.empty());
    EXPECT_EQ(mem.get32(kQueue + kStep), 0u);
    EXPECT_EQ(rec(kStatus), kQueued);
}

TEST_F(ReadSteps, StepsResumeAfterTheirCalls) {
    // Resumed after the file DMA start returned 0: the chunk counts as in flight.
    handle(kDataStart, 100000);
    request(kKindDirect, 64);
    mem.put_words(kStackTop - 28, {2, kCallerPr, 12, 11, 10, 9, 8});
    ctx.r[15] = kStackTop - 28;
    ctx.r[0] = 0;
    ctx.r[8] = kQueue;
    ctx.r[9] = kTable + 64;
    run_checked([&] { fn_8c03f92a__resume(ctx, mem, 0x8c03f92a + (0x8c03f790 - 0x8c03f664)); });
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get32(kQueue + kStep), 1u);
    EXPECT_EQ(ctx.r[15], kStackTop);
    EXPECT_EQ(ctx.pr, kCallerPr);
}

}  // namespace
}  // namespace orvex::gen::test
