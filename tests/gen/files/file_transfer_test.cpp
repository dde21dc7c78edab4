// Reads, poll, stop and seek of a file object: what each hands to the cart I/O layer, the
// state it leaves, the callbacks of a failure in their order, the waits that serve the queue
// and the stop's time limit with the interrupt mask.
#include "gen/tavun_part_01/file_transfer.h"
#include "tests/gen/files/files_test.h"

namespace orvex::gen::test {
namespace {

using namespace file_api;

constexpr u32 kFileCallback = 0x8c0a0000, kGlobalCallback = 0x8c0a0100;
constexpr u32 kDest = 0x8c400000;
constexpr u32 kGetTicks = 0x8c021dfe;
constexpr u32 kQueued = u32(-1);

class Transfers : public FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        started({"A"});
        mem.record(obj).word(kObjCartHandle, 3).word(kObjState, kOpened).word(kObjSize, 10000);
        stubs.stub(cart::kService);
        stubs.stub(cart::kAbort, returns(0));
        stubs.stub(kFileCallback, returns(0x999));
        stubs.stub(kGlobalCallback, returns(0x999));
    }
    void callbacks(u32 file_arg, u32 global_arg) {
        mem.record(obj).word(kObjErrorCallback, kFileCallback).word(kObjErrorCallbackArg, file_arg);
        mem.record(kState).word(kStateErrorCallback, kGlobalCallback).word(kStateErrorCallbackArg, global_arg);
    }
    // The handle's state word answers these values, the last one repeating.
    void handle_states(std::vector<u32> values) {
        std::vector<StubResult> results;
        for (u32 v : values) results.push_back(returns(v));
        stubs.script(cart::kHandleState, results);
    }
    // (target, r4, r5) of every call, in order.
    std::vector<std::array<u32, 3>> trail() const {
        std::vector<std::array<u32, 3>> out;
        for (const StubCall& c : stubs.calls) out.push_back({c.target, c.r[0], c.r[1]});
        return out;
    }
    u32 go(sh4::GuestFn fn, u32 r5 = 0, u32 r6 = 0) {
        fill_registers();
        ctx.r[4] = obj;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn));
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        return ctx.r[0];
    }
    u32 state() const { return mem.get32(obj + kObjState); }
    const u32 obj = object(3);
};

using Trail = std::vector<std::array<u32, 3>>;

TEST_F(Transfers, SynchronousRead) {
    struct Case {
        const char* what;
        u32 read_result;
        std::vector<u32> states;
        u32 result, state;
        u32 services;
    };
    const Case cases[] = {
        {"queued, done at once", kQueued, {0}, 0, kComplete, 0},
        {"queued, two services", kQueued, {kQueued, kQueued, 0}, 0, kComplete, 2},
        {"nothing to queue", 0, {0}, 0, kComplete, 0},
        {"transfer failed", kQueued, {kQueued, u32(-4)}, kErrTransfer, kFailed, 1},
        {"handle unusable", u32(-8), {0}, kErrTransfer, kFailed, 0},
        {"queue full", u32(-9), {0}, kErrTransfer, kFailed, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        mem.put32(obj + kObjState, kOpened);
        stubs.stub(cart::kRead, returns(c.read_result));
        handle_states(c.states);
        EXPECT_EQ(go(fn_8c02071a, 3, kDest + 1), c.result);
        EXPECT_EQ(state(), c.state);
        const StubCall read = stubs.calls_to(cart::kRead)[0];
        EXPECT_EQ((std::array<u32, 4>{read.r[0], read.r[1], read.r[2], read.r[3]}),
                  (std::array<u32, 4>{3, kDest + 1, 3 * 2048, obj + kObjTransferCount}));
        EXPECT_EQ(stubs.calls_to(cart::kService).size(), c.services);
        const bool refused = c.read_result != 0 && c.read_result != kQueued;
        EXPECT_EQ(stubs.calls_to(cart::kHandleState).size(), refused ? 0 : c.services + 2);
    }
}

TEST_F(Transfers, AFailedReadCallsTheFileCallbackFirst) {
    callbacks(0x51, 0x52);
    stubs.stub(cart::kRead, returns(kQueued));
    handle_states({u32(-4)});
    EXPECT_EQ(go(fn_8c02071a, 1, kDest), kErrTransfer);
    const std::vector<StubCall> file = stubs.calls_to(kFileCallback), global = stubs.calls_to(kGlobalCallback);
    ASSERT_EQ(file.size(), 1u);
    ASSERT_EQ(global.size(), 1u);
    EXPECT_EQ(stubs.calls[stubs.calls.size() - 2].target, kFileCallback);
    EXPECT_EQ((std::array<u32, 2>{file[0].r[0], file[0].r[1]}), (std::array<u32, 2>{0x51, kErrTransfer}));
    EXPECT_EQ((std::array<u32, 2>{global[0].r[0], global[0].r[1]}), (std::array<u32, 2>{0x52, kErrTransfer}));
    EXPECT_EQ(state(), kFailed);
}

TEST_F(Transfers, ReadsOfNoSectorsAndClosedFiles) {
    mem.put32(obj + kObjState, kFailed);
    EXPECT_EQ(go(fn_8c02071a, 0, kDest), 0u);
    EXPECT_EQ(state(), kFailed);
    EXPECT_TRUE(stubs.calls.empty());
    mem.put32(obj + kObjCartHandle, 0);
    callbacks(1, 2);
    mem.clear_logs();
    struct Case {
        sh4::GuestFn fn;
        u32 result;
    };
    for (const Case& c : {Case{fn_8c02071a, kErrNotOpen}, Case{fn_8c0209a0, kErrNotOpen}, Case{fn_8c02084c, kFailed},
                          Case{fn_8c020a20, kErrNotOpen}, Case{fn_8c0208b8, kErrNotOpen}}) {
        EXPECT_EQ(go(c.fn, 2, kDest), c.result);
        EXPECT_EQ(state(), kFailed);
    }
    EXPECT_TRUE(stubs.calls.empty());
    EXPECT_TRUE(mem.stores.empty());
}

TEST_F(Transfers, ASynchronousWaitResumesAtItsLoopHead) {
    stubs.stub(cart::kRead, returns(kQueued));
    handle_states({kQueued, kQueued, 0});
    ctx.deadline = 0;
    hooks.poll_every_check = true;
    EXPECT_EQ(go(fn_8c02071a, 1, kDest), 0u);
    std::vector<u32> pcs = hooks.poll_pcs();
    EXPECT_EQ(std::count(pcs.begin(), pcs.end(), 0x8c020748u), 2);
    // Resumed at the loop head, the wait carries on with the file object in r8.
    stubs.calls.clear();
    handle_states({0});
    mem.put_words(kStackTop - 12, {kCallerPr, 9, 8});
    ctx.r[15] = kStackTop - 12;
    ctx.r[8] = obj;
    mem.put32(obj + kObjState, kReading);
    run_checked([&] { fn_8c02071a__resume(ctx, mem, 0x8c020748); });
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(state(), kComplete);
    EXPECT_EQ(ctx.r[8], 8u);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(Transfers, AsynchronousRead) {
    struct Case {
        const char* what;
        u32 dest;
        u32 cart_result;
        u32 result, state;
        bool asked;
    };
    const Case cases[] = {
        {"queued", kDest, kQueued, 4, kReading, true},
        {"nothing to read", kDest, 0, 4, kComplete, true},
        {"queue full", kDest, u32(-9), 0, kOpened, true},
        {"handle unusable", kDest, u32(-8), 0, kOpened, true},
        {"destination ending in 0x10", kDest + 0x10, kQueued, kErrAlign, kOpened, false},
    };
    callbacks(1, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        mem.put32(obj + kObjState, kOpened);
        stubs.stub(cart::kReadAsync, returns(c.cart_result));
        EXPECT_EQ(go(fn_8c0209a0, 4, c.dest), c.result);
        EXPECT_EQ(state(), c.state);
        EXPECT_EQ(stubs.calls.size(), c.asked ? 1u : 0u);
        if (!c.asked) continue;
        const StubCall read = stubs.calls[0];
        EXPECT_EQ((std::array<u32, 5>{read.target, read.r[0], read.r[1], read.r[2], read.r[3]}),
                  (std::array<u32, 5>{cart::kReadAsync, 3, kDest, 4 * 2048, obj + kObjTransferCount}));
    }
}

TEST_F(Transfers, Poll) {
    struct Case {
        const char* what;
        u32 state;
        u32 handle_state;
        u32 result;
        bool asked;
    };
    const Case cases[] = {
        {"reading, done", kReading, 0, kComplete, true},
        {"reading, still queued", kReading, kQueued, kReading, true},
        {"reading, failed", kReading, u32(-4), kFailed, true},
        {"opened", kOpened, 0, kOpened, false},
        {"complete", kComplete, u32(-4), kComplete, false},
        {"failed", kFailed, 0, kFailed, false},
    };
    callbacks(1, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        mem.put32(obj + kObjState, c.state);
        handle_states({c.handle_state});
        EXPECT_EQ(go(fn_8c02084c), c.result);
        EXPECT_EQ(state(), c.result);
        EXPECT_EQ(trail(), (c.asked ? Trail{{cart::kHandleState, 3, 0}} : Trail{}));
    }
}

TEST_F(Transfers, Seek) {
    struct Case {
        const char* what;
        u32 cart_result;
        u32 result, state;
    };
    const Case cases[] = {
        {"done", 0, 0, kComplete},
        {"beyond the end", u32(-11), kErrSeekRange, kFailed},
        {"handle unusable", u32(-8), kErrSeekRefused, kFailed},
    };
    callbacks(0x61, 0x62);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        mem.put32(obj + kObjState, kReading);
        stubs.stub(cart::kSeek, returns(c.cart_result));
        EXPECT_EQ(go(fn_8c0208b8, 3, 2), c.result);
        EXPECT_EQ(state(), c.state);
        const StubCall seek = stubs.calls[0];
        EXPECT_EQ((std::array<u32, 3>{seek.target, seek.r[1], seek.r[2]}), (std::array<u32, 3>{cart::kSeek, 3 * 2048, 2}));
        if (c.result == 0) {
            EXPECT_EQ(stubs.calls.size(), 1u);
        } else {
            ASSERT_EQ(stubs.calls.size(), 3u);
            EXPECT_EQ(stubs.calls[1].target, kFileCallback);
            EXPECT_EQ((std::array<u32, 2>{stubs.calls[1].r[0], stubs.calls[1].r[1]}),
                      (std::array<u32, 2>{0x61, kErrTransfer}));
            EXPECT_EQ(stubs.calls[2].target, kGlobalCallback);
            EXPECT_EQ((std::array<u32, 2>{stubs.calls[2].r[0], stubs.calls[2].r[1]}), (std::array<u32, 2>{0x62, c.result}));
        }
    }
}

TEST_F(Transfers, AFailureWithoutCallbacksOnlyMarksTheFile) {
    stubs.stub(cart::kSeek, returns(u32(-11)));
    EXPECT_EQ(go(fn_8c0208b8, 1, 0), kErrSeekRange);
    EXPECT_EQ(state(), kFailed);
    EXPECT_EQ(stubs.calls.size(), 1u);
}

TEST_F(Transfers, AReportResumedAfterTheFileCallbackCallsTheGlobalOne) {
    callbacks(0x51, 0x52);
    struct Resume {
        void (*fn)(sh4::Ctx&, Memory&, u32);
        u32 pc;
        u32 code;
    };
    for (const Resume& c : {Resume{fn_8c02071a__resume, 0x8c020790, kErrTransfer},
                            Resume{fn_8c0208b8__resume, 0x8c020900, kErrSeekRange}}) {
        stubs.calls.clear();
        mem.put_words(kStackTop - 12, {kCallerPr, 9, 8});
        ctx.r[15] = kStackTop - 12;
        ctx.r[8] = obj;
        ctx.r[9] = c.code;
        c.fn(ctx, mem, c.pc);
        EXPECT_EQ(ctx.r[0], c.code);
        ASSERT_EQ(stubs.calls.size(), 1u);
        EXPECT_EQ(stubs.calls[0].target, kGlobalCallback);
        EXPECT_EQ(stubs.calls[0].r[1], c.code);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

class Stopping : public Transfers {
protected:
    void SetUp() override {
        Transfers::SetUp();
        stubs.stub(kGetTicks, {.action = [this](sh4::Ctx& c, Memory&) {
                                   c.r[0] = now;
                                   now += step;
                               }});
    }
    u32 now = 0xfffffe00;  // the limit is measured across the wrap
    u32 step = 100;
};

TEST_F(Stopping, Outcomes) {
    struct Case {
        const char* what;
        u32 state;
        std::vector<u32> handle_states;
        u32 step;
        u32 result, state_after;
        bool abort;
        u32 services;
    };
    const Case cases[] = {
        {"nothing queued", kComplete, {0}, 100, 0, kComplete, false, 0},
        {"reading, finished already", kReading, {0}, 100, 0, kComplete, true, 0},
        {"reading, aborted at the next step", kReading, {kQueued, 0}, 100, 0, kComplete, true, 1},
        {"a failed handle still ends the stop", kReading, {u32(-4)}, 100, 0, kComplete, true, 0},
        {"requests ahead: time runs out", kReading, {kQueued}, 100, kErrTransfer, kReading, true, 16},
    };
    callbacks(1, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        now = 0xfffffe00;
        step = c.step;
        mem.put32(obj + kObjState, c.state);
        handle_states(c.handle_states);
        ctx.sr = 0x40000030;
        EXPECT_EQ(go(fn_8c020a20), c.result);
        EXPECT_EQ(state(), c.state_after);
        EXPECT_EQ(imask(), 3u) << "the mask level is back";
        EXPECT_EQ(stubs.calls_to(cart::kAbort).size(), c.abort ? 1u : 0u);
        EXPECT_EQ(stubs.calls_to(cart::kService).size(), c.services);
        EXPECT_TRUE(stubs.calls_to(kFileCallback).empty());
        EXPECT_TRUE(stubs.calls_to(kGlobalCallback).empty());
    }
}

TEST_F(Stopping, TheQueueIsServedWithInterruptsMasked) {
    mem.put32(obj + kObjState, kReading);
    handle_states({kQueued, kQueued, 0});
    std::vector<u32> levels;
    stubs.stub(cart::kService, {.action = [&](sh4::Ctx& c, Memory&) { levels.push_back((c.sr >> 4) & 15); }});
    ctx.sr = 0x40000000;
    EXPECT_EQ(go(fn_8c020a20), 0u);
    EXPECT_EQ(levels, (std::vector<u32>{15, 15}));
    EXPECT_EQ(imask(), 0u);
    EXPECT_EQ(stubs.calls_to(cart::kAbort)[0].r[0], 3u);
    EXPECT_EQ(stubs.calls_to(cart::kAbort)[0].pr, 0x8c020a40u);
}

TEST_F(Stopping, TheLimitIsExactly1563Ticks) {
    struct Case {
        u32 step;
        u32 services;
        u32 result;
    };
    // The first reading is the start; each service is followed by one reading.
    for (const Case& c : {Case{1563, 2, kErrTransfer}, Case{1564, 1, kErrTransfer}, Case{782, 2, kErrTransfer}, Case{100, 16, kErrTransfer}}) {
        SCOPED_TRACE(c.step);
        stubs.calls.clear();
        now = 0;
        step = c.step;
        mem.put32(obj + kObjState, kReading);
        handle_states({kQueued});
        EXPECT_EQ(go(fn_8c020a20), c.result);
        EXPECT_EQ(stubs.calls_to(cart::kService).size(), c.services);
    }
}

TEST_F(Stopping, PollsAtItsLoopHeadWithTheStateInRegisters) {
    mem.put32(obj + kObjState, kReading);
    handle_states({kQueued, kQueued, 0});
    ctx.deadline = 0;
    hooks.poll_every_check = true;
    EXPECT_EQ(go(fn_8c020a20), 0u);
    std::vector<u32> pcs = hooks.poll_pcs();
    EXPECT_EQ(std::count(pcs.begin(), pcs.end(), 0x8c020a58u), 2);
    // Resumed at the loop head: r9 is the start tick, r10 the level to restore.
    stubs.calls.clear();
    handle_states({0});
    mem.put_words(kStackTop - 16, {kCallerPr, 10, 9, 8});
    ctx.r[15] = kStackTop - 16;
    ctx.r[8] = obj;
    ctx.r[9] = 0;
    ctx.r[10] = 6;
    mem.put32(obj + kObjState, kReading);
    run_checked([&] { fn_8c020a20__resume(ctx, mem, 0x8c020a58); });
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(imask(), 6u);
    EXPECT_EQ(state(), kComplete);
}

}  // namespace
}  // namespace orvex::gen::test
