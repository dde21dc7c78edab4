// Handles and the request queue: the opens, release, stop request and state query, the two
// reads with their refusals and the entries they append, and the service that steps the head
// request and moves the queue down.
#include "gen/tavun_part_03/cart_queue.h"
#include "tests/gen/cartio/cartio_test.h"

namespace orvex::gen::test {
namespace {

using namespace cart_io;

constexpr u32 kTable = 0x8c168a80;
constexpr u32 kDest = 0x8c300000;
constexpr u32 kProgressWord = 0x8c310000;
constexpr u32 kStepOpen = 0x8c03f406, kStepBuffered = 0x8c03f664, kStepDirect = 0x8c03f92a;

class Queue : public CartIoTest {
protected:
    void SetUp() override {
        CartIoTest::SetUp();
        mem.put32(kHandleTable, kTable);
        mem.put32(kHandleCount, 8);
    }
    static u32 record(u32 handle) { return kTable + 64 * (handle - 1); }
    static u32 entry(u32 i) { return kQueue + kRequestSize * i; }
    void open_handle(u32 h, u32 size = 10000) {
        mem.record(record(h)).word(kInUse, 1).word(kIsOpen, 1).word(kFileIndex, u32(-1)).word(kSize, size);
    }
    // Fills the queue with n requests of kind 4 whose handle words are 100 + i.
    void queued(u32 n) {
        for (u32 i = 0; i < n; ++i) mem.record(entry(i)).word(kKind, kKindDirect).word(kRequestHandle, 100 + i);
        mem.put32(kQueueCount, n);
    }
    u32 go(sh4::GuestFn fn, u32 r4 = 0, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0) {
        fill_registers();
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn));
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        return ctx.r[0];
    }
    // Stores outside the queue's 2240 bytes and the state words, for the service test.
    std::vector<u32> stores_outside_queue() const {
        std::vector<u32> out;
        for (const StoreRecord& s : mem.stores)
            if ((s.address < kQueue || s.address >= kQueue + 8 * kRequestSize) && s.address != kQueueBusy &&
                s.address != kQueueCount && (s.address < kStackTop - 64 || s.address >= kStackTop))
                out.push_back(s.address);
        return out;
    }
};

TEST_F(Queue, OpenExtent) {
    mem.put32(record(1), 1);
    for (u32 off = 4; off < 64; off += 4) mem.put32(record(2) + off, 0xeeeeeeee);
    EXPECT_EQ(go(fn_8c03e8c0, 0x123400, 5000), 2u);
    std::vector<u32> order;
    for (const StoreRecord& s : mem.stores)
        if (s.address >= record(2) && s.address < record(3)) order.push_back(s.address - record(2));
    EXPECT_EQ(order, (std::vector<u32>{kInUse, kStatus, kPosition, kStart, kFileIndex, kSize, kIsOpen}));
    EXPECT_EQ(mem.get32(record(2) + kStart), 0x123400u);
    EXPECT_EQ(mem.get32(record(2) + kSize), 5000u);
    EXPECT_EQ(mem.get32(record(2) + kFileIndex), u32(-1));
    EXPECT_EQ(mem.get32(record(2) + kAbortRequest), 0xeeeeeeeeu) << "left as it was";
    mem.put32(kHandleCount, 2);
    EXPECT_EQ(go(fn_8c03e8c0, 0, 1), kNoHandle);
}

TEST_F(Queue, OpenByName) {
    mem.put_string(0x8c320000, "SOUND/BGM.BIN");
    queued(2);
    ctx.sr = 0x40000030;
    EXPECT_EQ(go(fn_8c03e7a6, 0x8c320000), 1u);
    EXPECT_EQ(imask(), 3u);
    EXPECT_EQ(mem.get32(kQueueCount), 3u);
    EXPECT_EQ(mem.get32(entry(2) + kKind), kKindOpenByName);
    EXPECT_EQ(mem.get32(entry(2) + kRequestHandle), 1u);
    EXPECT_EQ(mem.get32(entry(2) + kStep), 0u);
    EXPECT_EQ(mem.get_string(entry(2) + kName), "SOUND/BGM.BIN");
    EXPECT_EQ(mem.get32(record(1) + kStatus), kQueued);
    EXPECT_EQ(mem.get32(record(1) + kIsOpen), 0u);

    // A full queue gives the record back.
    queued(8);
    EXPECT_EQ(go(fn_8c03e7a6, 0x8c320000), kQueueFull);
    EXPECT_EQ(mem.get32(record(2) + kInUse), 0u);
    EXPECT_EQ(mem.get32(kQueueCount), 8u);
}

TEST_F(Queue, AnOverlongNameStaysInsideItsEntry) {
    mem.put_string(0x8c320000, std::string(400, 'n'));
    queued(0);
    EXPECT_EQ(go(fn_8c03e7a6, 0x8c320000), 1u);
    EXPECT_EQ(mem.get_string(entry(0) + kName).size(), 255u);
    EXPECT_EQ(mem.get32(entry(1) + kKind), 0u);
    for (const StoreRecord& s : mem.stores)
        EXPECT_FALSE(s.address >= entry(1) && s.address < entry(8)) << std::hex << s.address;
}

TEST_F(Queue, ReleaseAndStopRequest) {
    open_handle(3);
    mem.put32(record(3) + kPosition, 77);
    EXPECT_EQ(go(fn_8c03e954, 3), record(3));
    for (u32 off = 0; off < 64; off += 4) EXPECT_EQ(mem.get32(record(3) + off), 0u);

    struct Case {
        u32 in_use, is_open, result, mark;
    };
    for (const Case& c : {Case{1, 1, 0, 1}, Case{0, 1, kNotOpen, 0}, Case{1, 0, kNotOpen, 0}}) {
        mem.record(record(5)).word(kInUse, c.in_use).word(kIsOpen, c.is_open).word(kAbortRequest, 0);
        EXPECT_EQ(go(fn_8c03ed94, 5), c.result);
        EXPECT_EQ(mem.get32(record(5) + kAbortRequest), c.mark);
    }
}

TEST_F(Queue, StateQuery) {
    struct Case {
        const char* what;
        u32 handle, in_use, is_open, status;
        u32 result;
        bool zeroed;
    };
    const Case cases[] = {
        {"queued", 2, 1, 1, kQueued, kQueued, false},
        {"idle", 2, 1, 1, 0, 0, false},
        {"failed read stays", 2, 1, 1, kTimeOut, kTimeOut, false},
        {"failed open by name is released", 2, 1, 0, kNotFound, kNotFound, true},
        {"pending open by name stays", 2, 1, 0, kQueued, kQueued, false},
        {"not in use", 2, 0, 1, 0, kNotOpen, false},
        {"the extra record, pending", 9, 1, 1, kQueued, kQueued, false},
        {"the extra record, done", 9, 1, 1, 0, 0, true},
        {"above the extra record", 10, 1, 1, 0, kNotOpen, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.record(record(c.handle)).word(kInUse, c.in_use).word(kIsOpen, c.is_open).word(kStatus, c.status).word(kSize, 9);
        EXPECT_EQ(go(fn_8c03e984, c.handle), c.result);
        EXPECT_EQ(mem.get32(record(c.handle) + kSize), c.zeroed ? 0u : 9u);
    }
}

TEST_F(Queue, ReadsQueueTheirKind) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u32 dest, bytes;
        u32 kind;
        bool cache;
    };
    const Case cases[] = {
        {"aligned read goes direct", fn_8c03ea58, kDest, 4096, kKindDirect, false},
        {"33 bytes buffered", fn_8c03ea58, kDest, 33, kKindBuffered, true},
        {"unaligned destination buffered", fn_8c03ea58, kDest + 4, 64, kKindBuffered, true},
        {"direct read", fn_8c03ec10, kDest, 2048, kKindDirect, false},
        {"direct read does not test alignment", fn_8c03ec10, kDest + 4, 33, kKindDirect, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        open_handle(2);
        queued(3);
        mem.put32(kProgressWord, 999);
        ctx.sr = 0x40000020;
        EXPECT_EQ(go(c.fn, 2, c.dest, c.bytes, kProgressWord), kQueued);
        EXPECT_EQ(imask(), 2u);
        EXPECT_EQ(mem.get32(kQueueCount), 4u);
        EXPECT_EQ(mem.get32(entry(3) + kKind), c.kind);
        EXPECT_EQ(mem.get32(entry(3) + kRequestHandle), 2u);
        EXPECT_EQ(mem.get32(entry(3) + kStep), 0u);
        EXPECT_EQ(mem.get32(entry(3) + kRemaining), c.bytes);
        EXPECT_EQ(mem.get32(entry(3) + kDestination), c.dest);
        EXPECT_EQ(mem.get32(entry(3) + kProgress), kProgressWord);
        EXPECT_EQ(mem.get32(kProgressWord), 0u);
        EXPECT_EQ(mem.get32(record(2) + kStatus), kQueued);
        const std::vector<StubCall> cache = stubs.calls_to(kCacheLinesBeforeDma);
        ASSERT_EQ(cache.size(), c.cache ? 1u : 0u);
        if (c.cache) {
            EXPECT_EQ(cache[0].r[0], c.dest & ~31u);
            EXPECT_EQ(cache[0].r[1], (c.bytes + 63) & ~31u);
        }
    }
}

TEST_F(Queue, ReadRefusals) {
    struct Case {
        const char* what;
        u32 in_use, is_open, dest, bytes, progress, queue;
        u32 result, status;
    };
    const Case cases[] = {
        {"not in use", 0, 1, kDest, 64, kProgressWord, 0, kNotOpen, 0x77},
        {"not open", 1, 0, kDest, 64, kProgressWord, 0, kNotOpen, 0x77},
        {"no destination", 1, 1, 0, 64, kProgressWord, 0, kBadArgument, 0x77},
        {"no progress word", 1, 1, kDest, 64, 0, 0, kBadArgument, 0x77},
        {"nothing to read", 1, 1, kDest, 0, kProgressWord, 8, 0, 0},
        {"negative count", 1, 1, kDest, u32(-5), kProgressWord, 0, 0, 0},
        {"queue full", 1, 1, kDest, 64, kProgressWord, 8, kQueueFull, 0x77},
    };
    for (sh4::GuestFn fn : {fn_8c03ea58, fn_8c03ec10}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            mem.record(record(2)).word(kInUse, c.in_use).word(kIsOpen, c.is_open).word(kStatus, 0x77);
            queued(c.queue);
            mem.put32(kProgressWord, 5);
            mem.clear_logs();
            EXPECT_EQ(go(fn, 2, c.dest, c.bytes, c.progress), c.result);
            EXPECT_EQ(mem.get32(record(2) + kStatus), c.status);
            EXPECT_EQ(mem.get32(kQueueCount), c.queue);
            EXPECT_EQ(mem.get32(kProgressWord), 5u);
        }
    }
}

TEST_F(Queue, TheServiceStepsTheHeadAndMovesTheRestDown) {
    queued(8);
    mem.put32(entry(0) + kKind, kKindBuffered);
    stubs.stub(kStepBuffered, returns(1));
    mem.clear_logs();
    go(fn_8c03e69a);
    ASSERT_EQ(stubs.calls_to(kStepBuffered).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kStepBuffered)[0].r[0], kQueue);
    EXPECT_EQ(mem.get32(kQueueCount), 7u);
    for (u32 i = 0; i < 7; ++i) EXPECT_EQ(mem.get32(entry(i) + kRequestHandle), 101 + i) << i;
    for (u32 off = 0; off < kRequestSize; off += 4) EXPECT_EQ(mem.get32(entry(7) + off), 0u);
    EXPECT_EQ(mem.get32(kQueueBusy), 0u);
    EXPECT_TRUE(stores_outside_queue().empty());
}

TEST_F(Queue, TheServiceByKind) {
    struct Case {
        const char* what;
        u32 count, kind;
        u32 step_result;
        u32 target;
        u32 count_after;
    };
    const Case cases[] = {
        {"open step, not done", 2, kKindOpenByName, 0, kStepOpen, 2},
        {"open step, done", 2, kKindOpenByName, 1, kStepOpen, 1},
        {"direct step, done", 1, kKindDirect, 1, kStepDirect, 0},
        {"unknown kind stays", 2, 3, 1, 0, 2},
        {"empty queue", 0, kKindDirect, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        queued(c.count);
        mem.put32(entry(0) + kKind, c.kind);
        for (u32 t : {kStepOpen, kStepBuffered, kStepDirect}) stubs.stub(t, returns(c.step_result));
        go(fn_8c03e69a);
        EXPECT_EQ(stubs.calls.size(), c.target ? 1u : 0u);
        if (c.target) EXPECT_EQ(stubs.calls[0].target, c.target);
        EXPECT_EQ(mem.get32(kQueueCount), c.count_after);
        EXPECT_EQ(mem.get32(kQueueBusy), 0u);
    }
}

TEST_F(Queue, TheServiceDoesNotRunInsideItself) {
    queued(1);
    mem.put32(kQueueBusy, 1);
    mem.clear_logs();
    go(fn_8c03e69a);
    EXPECT_TRUE(stubs.calls.empty());
    EXPECT_TRUE(mem.stores.empty());
    EXPECT_EQ(mem.get32(kQueueBusy), 1u);
}

TEST_F(Queue, TheShiftPollsAndResumes) {
    queued(4);
    stubs.stub(kStepDirect, returns(1));
    ctx.deadline = 0;
    hooks.poll_every_check = true;
    go(fn_8c03e69a);
    const std::vector<u32> pcs = hooks.poll_pcs();
    EXPECT_EQ(std::count(pcs.begin(), pcs.end(), 0x8c03e6e6u), 3);
    EXPECT_EQ(mem.get32(entry(2) + kRequestHandle), 103u);
}

}  // namespace
}  // namespace orvex::gen::test
