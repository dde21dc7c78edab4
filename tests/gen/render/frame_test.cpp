// Frame begin and end: hooks, the capture read-back and upload with their waits and
// descriptors, the list set-up and close, the busy word and stamps; the pass cursor, the list
// swap, the bus set-up, shutdown, readiness, the list buffer size and the small entries.
#include <gtest/gtest.h>

#include "gen/records/display_setup.h"
#include "gen/records/render_context.h"
#include "gen/records/ta_header.h"
#include "gen/tavun_part_00/frame.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace ds = display_setup;
namespace th = ta_header;

constexpr u32 kTicks = 0x8c021dfe, kQuery = 0x8c02a0a0, kQueued = 0x8c0260e0, kAlloc = 0x8c025f00;
constexpr u32 kFillReadBack = 0x8c0269c0, kFillUpload = 0x8c026a20, kSetCallback = 0x8c0269a0;
constexpr u32 kSubmit = 0x8c026640, kListSetUp = 0x8c027720, kStartPass = 0x8c0275e0;
constexpr u32 kNextPass = 0x8c027940, kFinishPass = 0x8c027980, kCounter = 0x8c027540;
constexpr u32 kListClose = 0x8c027b60, kBusRegister = 0x8c025ea0;
constexpr u32 kBeginHook = 0x8c200000, kEndHook = 0x8c200100;
constexpr u32 kDesc = 0x8c380000, kBuffer = 0x8c390000, kPositions = 0x8c3a0000;
constexpr u32 kFrameBuffer0 = 0x8c3b0000, kFrameBuffer1 = 0x8c3b0100;

class Frame : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {0x8c011946u, 0x8c0118aau, 0x8c011914u, 0x8c01197eu, 0x8c01049cu, 0x8c0117c8u}) stubs.allow(a);
        for (u32 a : {kListSetUp, kStartPass, kNextPass, kFinishPass, kListClose, kBusRegister, kFillReadBack,
                      kFillUpload, kSetCallback, kBeginHook, kEndHook})
            stubs.stub(a, returns(0));
        stubs.stub(kTicks, returns(0x1234));
        stubs.stub(kCounter, returns(5));
        stubs.stub(kSubmit, returns(0x77));
        queued_times(0);
        capture(0, kDesc);
        mem.put32(th::kWritePositionPtr, kPositions);
        mem.put32(th::kListSwapState, 0);
        mem.record(ds::kPassTable).word(0, 1).word(4, 0).word(8, ds::kPassTableSizes);
        mem.put32(th::kFrameBusy, 0);
        mem.put32(th::kFrameBeginHook, 0);
        mem.put32(th::kFrameEndHook, 0);
        mem.put32(th::kFrameBeginStamp, 0xaaaa);
        for (u32 i = 0; i < 3; ++i) mem.put32(th::kFrameWords + 4 * i, 0x99);
        mem.put32(th::kSetUpFlags, 0x40);
        mem.put32(ds::kFrameBufferPair, kFrameBuffer0);
        mem.put32(ds::kFrameBufferPair + 4, kFrameBuffer1);
        mem.put32(kFrameBuffer0 + 28, 0x10000);
        mem.put32(kFrameBuffer1 + 28, 0x20000);
        mem.put32(render_context::kCurrent, render_context::record(4));
    }
    // The queue answers "still queued" `n` times, then "gone".
    void queued_times(u32 n) {
        std::vector<StubResult> answers(n, returns(256));
        answers.push_back(returns(257));
        stubs.script(kQueued, answers);
    }
    // Capture words; the query reports frame buffer `selector`; the allocation answers `desc`.
    void capture(u32 buffer, u32 desc, u32 selector = 0) {
        mem.record(th::kCaptureBusMode).word(0, 0x100).word(4, 0x300).word(8, 0x800).word(12, buffer).word(16, 0x40000);
        mem.put32(th::kReadBackHandle, 0x51);
        mem.put32(th::kUploadHandle, 0x52);
        StubResult query;
        query.r0 = 0;
        query.action = [selector](sh4::Ctx& c, Memory& m) { m.write32(c.r[4] + 424, selector); };
        stubs.stub(kQuery, query);
        stubs.stub(kAlloc, returns(desc));
    }
    void call(sh4::GuestFn fn, u32 r4 = 0) {
        stubs.calls.clear();
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = r4;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
    }
    std::vector<u32> targets() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
};

TEST_F(Frame, BeginWithoutCapture) {
    struct Case {
        const char* name;
        u32 busy, hook;
        std::vector<u32> calls;
    };
    const Case cases[] = {
        {"closed frame", 0, 0, {kListSetUp, kStartPass, kTicks}},
        {"closed frame with a hook", 0, kBeginHook, {kBeginHook, kListSetUp, kStartPass, kTicks}},
        {"open frame: list set-up and pass reset only", 1, kBeginHook, {kListSetUp, kStartPass}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(th::kFrameBusy, c.busy);
        mem.put32(th::kFrameBeginHook, c.hook);
        mem.put32(th::kFrameBeginStamp, 0xaaaa);
        for (u32 i = 0; i < 3; ++i) mem.put32(th::kFrameWords + 4 * i, 0x99);
        mem.put32(render_context::kCurrent, render_context::record(4));
        mem.put32(ds::kPassTableIndex, 2);
        call(fn_8c011688);
        EXPECT_EQ(targets(), c.calls);
        EXPECT_EQ(stubs.calls_to(kListSetUp)[0].r[0], ds::kDisplaySetup);
        EXPECT_EQ(stubs.calls_to(kStartPass)[0].r[0], th::kWritePositionPtr);
        EXPECT_EQ(mem.get32(ds::kPassTableIndex), 0u);
        EXPECT_EQ(mem.get32(ds::kPassTableEntry), ds::kPassTableSizes);
        EXPECT_EQ(mem.get32(th::kFrameBusy), 1u);
        const bool opened = c.busy == 0;
        EXPECT_EQ(mem.get32(th::kFrameBeginStamp), opened ? 0x1234u : 0xaaaau);
        for (u32 i = 0; i < 3; ++i) EXPECT_EQ(mem.get32(th::kFrameWords + 4 * i), opened ? 0u : 0x99u);
        EXPECT_EQ(mem.get32(render_context::kCurrent), opened ? render_context::record(0) : render_context::record(4));
    }
}

TEST_F(Frame, BeginReadsTheFrameBufferBack) {
    struct Case {
        const char* name;
        u32 selector, waits, desc;
        u32 frame_buffer_offset;
    };
    const Case cases[] = {
        {"first frame buffer", 0, 0, kDesc, 0x10000},
        {"second frame buffer after two waits", 1, 2, kDesc, 0x20000},
        {"no free descriptor: no read-back", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(th::kFrameBusy, 0);
        capture(kBuffer, c.desc, c.selector);
        queued_times(c.waits);
        ctx.deadline = 0;
        hooks.poll_every_check = true;
        hooks.polls.clear();
        call(fn_8c011688);
        std::vector<u32> want = {kQuery};
        for (u32 i = 0; i <= c.waits; ++i) want.push_back(kQueued);
        for (u32 i = 0; i < 3; ++i) want.push_back(kBusRegister);
        want.push_back(kAlloc);
        if (c.desc != 0) want.insert(want.end(), {kFillReadBack, kSetCallback, kSubmit});
        want.insert(want.end(), {kListSetUp, kStartPass, kTicks});
        EXPECT_EQ(targets(), want);
        EXPECT_EQ(stubs.calls_to(kQuery)[0].r[0], kStackTop - 12 - 488);
        EXPECT_EQ(mem.get32(kStackTop - 12 - 488), 8u);
        for (const StubCall& q : stubs.calls_to(kQueued)) EXPECT_EQ(q.r[0], 0x52u);
        u32 wait_polls = 0;
        for (u32 pc : hooks.poll_pcs()) wait_polls += pc == 0x8c0116b8;
        EXPECT_EQ(wait_polls, c.waits);
        EXPECT_EQ(stubs.calls_to(kAlloc)[0].r[0], 2u);
        if (c.desc != 0) {
            const StubCall fill = stubs.calls_to(kFillReadBack)[0];
            EXPECT_EQ(fill.r[0], kDesc);
            EXPECT_EQ(fill.r[1], kBuffer);
            EXPECT_EQ(fill.r[2], 0x300 + c.frame_buffer_offset);
            EXPECT_EQ(fill.r[3], 0x800u);
            EXPECT_EQ(fill.stack[0], 1u);
            const StubCall callback = stubs.calls_to(kSetCallback)[0];
            EXPECT_EQ(callback.r[0], kDesc);
            EXPECT_EQ(callback.r[1], 0x8c01160cu);
            EXPECT_EQ(stubs.calls_to(kSubmit)[0].r[0], kDesc);
        }
        EXPECT_EQ(mem.get32(th::kReadBackHandle), c.desc != 0 ? 0x77u : 0x51u);
        for (const StubCall& b : stubs.calls_to(kBusRegister)) EXPECT_EQ(b.r[1], 1u);
    }
}

TEST_F(Frame, End) {
    struct Case {
        const char* name;
        u32 flags, counter, buffer, desc, hook, waits;
    };
    const Case cases[] = {
        {"bit 5 clear stays clear", 0x40, 5, 0, kDesc, 0, 0},
        {"bit 5 set stays set", 0x60, 5, 0, kDesc, kEndHook, 0},
        {"list phase not open", 0x40, u32(-1), 0, kDesc, 0, 0},
        {"capture upload after the read-back left the queue", 0x40, 5, kBuffer, kDesc, kEndHook, 2},
        {"no free descriptor: no upload", 0x40, 5, kBuffer, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(th::kFrameBusy, 1);
        mem.put32(th::kSetUpFlags, c.flags);
        mem.put32(th::kFrameEndHook, c.hook);
        mem.record(ds::kPassTable).word(0, 2).word(4, 0);
        capture(c.buffer, c.desc);
        queued_times(c.waits);
        stubs.stub(kCounter, returns(c.counter));
        StubResult close;
        close.r0 = 0;
        close.action = [](sh4::Ctx&, Memory& m) { EXPECT_TRUE(m.read32(th::kSetUpFlags) & 0x20); };
        stubs.stub(kListClose, close);
        call(fn_8c0117c8);
        EXPECT_EQ(ctx.r[0], c.counter);
        std::vector<u32> want = {kTicks, kNextPass, kFinishPass, kCounter, kListClose};
        if (c.buffer != 0) {
            for (u32 i = 0; i <= c.waits; ++i) want.push_back(kQueued);
            want.push_back(kAlloc);
            if (c.desc != 0) want.insert(want.end(), {kFillUpload, kSubmit});
        }
        if (c.hook != 0) want.push_back(kEndHook);
        EXPECT_EQ(targets(), want);
        EXPECT_EQ(mem.get32(th::kFrameEndStamp), 0x1234u);
        EXPECT_EQ(mem.get32(th::kSetUpFlags), c.flags);
        EXPECT_EQ(mem.get32(th::kFrameBusy), 0u);
        EXPECT_EQ(stubs.calls_to(kListClose)[0].r[0], ds::kDisplaySetup);
        EXPECT_EQ(stubs.calls_to(kCounter)[0].r[0], 0u);
        if (c.buffer != 0) {
            for (const StubCall& q : stubs.calls_to(kQueued)) EXPECT_EQ(q.r[0], 0x51u);
        }
        if (c.buffer != 0 && c.desc != 0) {
            const StubCall fill = stubs.calls_to(kFillUpload)[0];
            EXPECT_EQ(fill.r[0], kDesc);
            EXPECT_EQ(fill.r[1], 0x40000u);
            EXPECT_EQ(fill.r[2], kBuffer);
            EXPECT_EQ(fill.r[3], 0x800u);
        }
        EXPECT_EQ(mem.get32(th::kUploadHandle), c.buffer != 0 && c.desc != 0 ? 0x77u : 0x52u);
    }
}

TEST_F(Frame, PassCursor) {
    // Three passes: two next-pass calls reach the last, a third changes nothing.
    mem.record(ds::kPassTable).word(0, 3).word(4, 0).word(8, ds::kPassTableSizes);
    const u32 want_index[] = {1, 2, 2};
    for (u32 step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        call(fn_8c01186e);
        EXPECT_EQ(mem.get32(ds::kPassTableIndex), want_index[step]);
        EXPECT_EQ(mem.get32(ds::kPassTableEntry), ds::kPassTableSizes + 20 * want_index[step]);
        EXPECT_EQ(stubs.calls_to(kNextPass).size(), step < 2 ? 1u : 0u);
    }
    struct Case {
        u32 passes, index, next_calls;
    };
    const Case cases[] = {{1, 0, 0}, {3, 2, 0}, {3, 0, 2}, {4, 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        mem.record(ds::kPassTable).word(0, c.passes).word(4, c.index);
        call(fn_8c011914);
        EXPECT_EQ(stubs.calls_to(kNextPass).size(), c.next_calls);
        const auto finish = stubs.calls_to(kFinishPass);
        ASSERT_EQ(finish.size(), 1u);
        EXPECT_EQ(finish[0].r[0], th::kWritePositionPtr);
        EXPECT_EQ(finish[0].pr, kCallerPr);  // a tail transfer
        EXPECT_EQ(mem.get32(ds::kPassTableIndex), c.index);
    }
}

TEST_F(Frame, ListSwap) {
    mem.record(kPositions).word(8, 0x1000).word(16, 0x2000);
    struct Step {
        u32 selector, translucent, punch_through;
    };
    const Step steps[] = {{1, 0x2000, 0x1000}, {1, 0x2000, 0x1000}, {0, 0x1000, 0x2000}, {0, 0x1000, 0x2000}};
    for (const Step& s : steps) {
        call(fn_8c01197e, s.selector);
        EXPECT_EQ(mem.get32(th::kListSwapState), s.selector);
        EXPECT_EQ(mem.get32(kPositions + 8), s.translucent);
        EXPECT_EQ(mem.get32(kPositions + 16), s.punch_through);
    }
}

TEST_F(Frame, BusSetUp) {
    for (u32 mode : {0u, 1u, 0x100u}) {
        SCOPED_TRACE(mode);
        call(fn_8c011946, mode);
        const auto writes = stubs.calls_to(kBusRegister);
        ASSERT_EQ(writes.size(), 3u);
        const u32 order[] = {1, 3, 2};
        for (u32 i = 0; i < 3; ++i) {
            EXPECT_EQ(writes[i].r[0], order[i]);
            EXPECT_EQ(writes[i].r[1], mode != 0 ? 1u : 0u);
        }
    }
}

TEST_F(Frame, ShutdownAndCallback) {
    for (u32 a : {0x8c026da0u, 0x8c026de0u, 0x8c026e60u, 0x8c0273a0u}) stubs.stub(a, returns(0));
    for (u32 busy : {0u, 1u, 2u}) {
        SCOPED_TRACE(busy);
        mem.put32(th::kFrameBusy, busy);
        mem.put32(th::kFrameworkReady, 1);
        call(fn_8c01155a);
        const auto t = targets();
        EXPECT_EQ(t[0], 0x8c026da0u);
        EXPECT_EQ(t[1], 0x8c026de0u);
        EXPECT_EQ(t[2], 0x8c026e60u);
        EXPECT_EQ(t.back(), 0x8c0273a0u);
        EXPECT_EQ(stubs.calls_to(kListClose).size(), busy == 1 ? 1u : 0u);
        for (u32 i = 0; i < 3; ++i) EXPECT_EQ(stubs.calls[i].r[0] | stubs.calls[i].r[1], 0u);
        EXPECT_EQ(mem.get32(th::kFrameworkReady), 0u);
    }
    stubs.stub(0x8c0260c0, returns(0x3e8));
    call(fn_8c01160c, kDesc);
    EXPECT_EQ(stubs.calls_to(0x8c0260c0)[0].r[0], kDesc);
    EXPECT_EQ(mem.get32(th::kReadBackTime), 0x3e8u);
}

TEST_F(Frame, Readiness) {
    constexpr u32 kSlotRecord = 0x8c3c0000;
    mem.put32(th::kListContextSlot, kSlotRecord);
    mem.put32(kSlotRecord, 3);
    struct Case {
        const char* name;
        u32 flags, pending, slot, busy, result;
    };
    const Case cases[] = {
        {"list transfer still queued", 0x10, 120, 0, 0, 1},
        {"no free slot", 0x10, 0, u32(-1), 0, 2},
        {"a free slot", 0x10, 0, 4, 0, 0},
        {"slot busy", 0, 0, 0, 1, 2},
        {"slot free", 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(th::kSetUpFlags, c.flags);
        stubs.stub(0x8c026d50, returns(c.pending));
        stubs.stub(0x8c0281ae, returns(c.slot));
        stubs.stub(0x8c027f8c, returns(c.busy));
        call(fn_8c0115bc);
        EXPECT_EQ(ctx.r[0], c.result);
        if (c.flags == 0) {
            EXPECT_EQ(stubs.calls_to(0x8c027f8c)[0].r[0], 3u);
        }
    }
    stubs.stub(0x8c02678c, returns(0));
    call(fn_8c011534);
    EXPECT_EQ(ctx.r[0], 1u);
    stubs.stub(0x8c02678c, returns(7));
    call(fn_8c011534);
    EXPECT_EQ(ctx.r[0], u32(-1));
}

TEST_F(Frame, ListBufferSize) {
    constexpr u32 kConfig = 0x8c3d0000;
    struct Case {
        const char* name;
        std::vector<std::vector<s32>> passes;
        u32 library_bytes, result;
    };
    const Case cases[] = {
        {"nine words", {{2, 3, -1, 4, 0}}, 0, 64},
        {"eight words", {{8, 0, 0, 0, 0}}, 0, 32},
        {"two passes and the fixed data", {{1, 1, 1, 1, 1}, {-5, 2, 0, 0, 0}}, 100, 128},
        {"no pass", {}, 33, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.record(kConfig).word(16, u32(c.passes.size())).word(20, 0x1111).word(24, 0x2222);
        for (u32 i = 0; i < c.passes.size(); ++i)
            for (u32 k = 0; k < 5; ++k) mem.put32(kConfig + 32 + 24 * i + 4 * k, u32(c.passes[i][k]));
        StubResult size;
        size.r0 = 0;
        const u32 bytes = c.library_bytes;
        size.action = [bytes](sh4::Ctx& cx, Memory& m) {
            const u32 want[11] = {2, 2, 0x1111, 0, 0, 0, 0, 0, 0, 0, 0x2222};
            for (u32 i = 0; i < 11; ++i) EXPECT_EQ(m.read32(cx.r[4] + 4 * i), want[i]) << i;
            m.write32(cx.r[4] + 52, bytes);
        };
        stubs.stub(0x8c02b960, size);
        call(fn_8c011476, kConfig);
        EXPECT_EQ(ctx.r[0], c.result);
    }
}

TEST_F(Frame, GettersAndForwarders) {
    mem.put32(ds::pass_record(0) + 12 + 56 * 3, 4);
    mem.put32(th::kImageWord, 0x1c4);
    mem.put32(th::kDisplayMode, 0x664);
    struct Case {
        sh4::GuestFn fn;
        u32 r4, result;
    };
    const Case cases[] = {{fn_8c01151c, 3, 4}, {fn_8c011554, 0, 0x1c4}, {fn_8c0115a8, 0, 0x664}};
    for (const Case& c : cases) {
        call(c.fn, c.r4);
        EXPECT_EQ(ctx.r[0], c.result);
    }
    stubs.stub(0x8c027400, returns(0xeeee));
    stubs.stub(0x8c0274a0, returns(0x101));
    const struct {
        sh4::GuestFn fn;
        u32 target, result;
    } forwarders[] = {{fn_8c0115b6, 0x8c027400, 0xeeee}, {fn_8c011868, 0x8c0274a0, 0x101}};
    for (const auto& c : forwarders) {
        call(c.fn, 0x42);
        const auto calls = stubs.calls_to(c.target);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].r[0], 0x42u);
        EXPECT_EQ(calls[0].pr, kCallerPr);  // tail transfers
        EXPECT_EQ(ctx.r[0], c.result);
    }
}

}  // namespace
}  // namespace orvex::gen::test
