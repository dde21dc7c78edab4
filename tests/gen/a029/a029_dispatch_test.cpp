// The a029 dispatcher's paths (deferred, flagged, character, common with the busy bit), the
// request word it leaves in the created actor, and the deferred queue with its reset.
#include "gen/tavun_part_11/a029_dispatch.h"

#include "runtime/guest_calls.h"
#include "tests/gen/a029/a029_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace a029;

constexpr u32 kHandler = 0x8c0c7f00;  // what the tables name, stubbed
constexpr u32 kCharTable = 0x8c330000;
constexpr u32 kCharId = 7;

class A029Dispatch : public A029Test {
protected:
    void SetUp() override {
        A029Test::SetUp();
        mem.put16(kOwner + actor::kCharId, kCharId);
        mem.put32(kCharacterTables + 4 * kCharId, kCharTable);
    }
    // Points table slot `at` at the stubbed handler.
    void table(u32 at) { mem.put32(at, kHandler); }
};

TEST_F(A029Dispatch, PicksTheHandlerTable) {
    struct Case {
        const char* what;
        u16 request;
        u32 slot;     // the table word the handler comes from (0: none runs)
        u32 index;    // r4 of the handler
        u32 result;   // what the handler answers
        u8 flags_before, flags_after;  // a029_flags of the target actor
        u32 flags_seen;                // a029_flags while the handler runs
    };
    const Case cases[] = {
        {"flagged", 0x0105, kFlaggedTable + 4 * 5, 5, kNewTask, 0x04, 0x04, 0x04},
        {"flagged beats the character table", 0x01e3, kFlaggedTable + 4 * 0xe3, 0xe3, kNewTask,
         0, 0, 0},
        {"character table", 0x00e2, kCharTable + 4 * 2, 2, kNewTask, 0, 0, 0},
        {"character table ignores 0x800", 0x08ff, kCharTable + 4 * 31, 31, 0, 0x04, 0x04, 0x04},
        {"common with 0x800: busy while it runs", 0x0a05, kCommonTable + 4 * 5, 5, kNewTask, 0x10,
         0x10, 0x14},
        {"common without 0x800 clears busy", 0x005f, kCommonTable + 4 * 95, 95, kNewTask, 0x07,
         0x03, 0x07},
        {"96 to 223 run nothing and clear busy", 0x0860, 0, 0, 0, 0x05, 0x01, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.slot != 0) table(c.slot);
        mem.put8(kOwner + kFlags59c, c.flags_before);
        mem.put16(kNewActor + kParam, 0x1234);
        u32 seen = 0;
        StubResult handler = returns(c.result);
        handler.action = [&seen](sh4::Ctx&, Memory& m) { seen = m.read8(kOwner + kFlags59c); };
        stubs.stub(kHandler, handler);
        stack_request(kOwnerTask, {0x11, 0x22});
        mem.clear_logs();
        stubs.calls.clear();
        ctx.r[4] = 0xabcd0000u | c.request;
        const u32 sp = ctx.r[15];
        ASSERT_TRUE(run(fn_8c0c6338));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(ctx.r[15], sp);
        EXPECT_EQ(ctx.pr, kCallerPr);
        if (c.slot == 0) {
            EXPECT_TRUE(stubs.calls.empty());
        } else {
            ASSERT_EQ(stubs.calls.size(), 1u);
            EXPECT_EQ(stubs.calls[0].r[0], c.index);
            EXPECT_EQ(stubs.calls[0].r[1], kOwnerTask);
            EXPECT_EQ(stubs.calls[0].r[2], sp + 4);  // the first operand slot
            EXPECT_EQ(seen, c.flags_seen);
        }
        EXPECT_EQ(mem.get8(kOwner + kFlags59c), c.flags_after);
        // The created actor carries the request word as received.
        EXPECT_EQ(mem.get16(kNewActor + kParam), c.result != 0 ? c.request : 0x1234);
        if (c.slot != 0) mem.put32(c.slot, 0);
    }
}

TEST_F(A029Dispatch, FlaggedPathDoesNotReadTheTarget) {
    table(kFlaggedTable + 4 * 2);
    stubs.stub(kHandler, returns(0));
    stack_request(0, {});
    ctx.r[4] = 0x0102;
    ASSERT_TRUE(run(fn_8c0c6338));
    EXPECT_EQ(ctx.r[0], 0u);
    ASSERT_EQ(stubs.calls.size(), 1u);
    EXPECT_EQ(stubs.calls[0].r[1], 0u);
}

TEST_F(A029Dispatch, ZeroTargetOnTheCommonPathRunsNothing) {
    table(kCommonTable + 4 * 2);
    stubs.stub(kHandler, returns(kNewTask));
    stack_request(0, {});
    ctx.r[4] = 0x0802;
    ASSERT_TRUE(run(fn_8c0c6338));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_TRUE(stubs.calls.empty());
}

TEST_F(A029Dispatch, DeferredRequestsFillTheQueue) {
    mem.put8(kOwner + kQueueCount, 0);
    mem.put8(kOwner + kFlags59c, 0x10);
    const u16 requests[] = {0x1104, 0x1a05, 0x10e0, 0x1006};
    for (u32 n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        stack_request(kOwnerTask, {0xffff0000u | (0x10 + n), 0x0000fffd});
        ctx.r[4] = requests[n];
        ASSERT_TRUE(run(fn_8c0c6338));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_TRUE(stubs.calls.empty());
    }
    // The fourth request is dropped; the stored words keep every bit but 0x1000.
    EXPECT_EQ(mem.get8(kOwner + kQueueCount), 3);
    EXPECT_EQ(mem.get8(kOwner + kFlags59c), 0x11);
    for (u32 n = 0; n < 3; ++n) {
        const u32 e = kOwner + kQueue + kEntrySize * n;
        EXPECT_EQ(mem.get16(e + kEntryRequest), requests[n] & 0xefff);
        EXPECT_EQ(mem.get32(e + kEntryTarget), kOwnerTask);
        EXPECT_EQ(mem.get16(e + kEntryFirst), 0x10 + n);
        EXPECT_EQ(mem.get16(e + kEntrySecond), 0xfffd);
    }
    EXPECT_EQ(mem.get32(kOwner + kQueue + 3 * kEntrySize + kEntryTarget), 0u);
}

TEST_F(A029Dispatch, InnerRequestClearsTheOuterBusyBit) {
    // A common handler that issues a request of its own without 0x800: the inner dispatch
    // clears bit 2 while the outer handler still runs.
    plain_only("the stub makes a nested guest call from native code");
    table(kCommonTable + 4 * 3);
    u32 after_inner = 0xff;
    StubResult outer = returns(0);
    outer.action = [&after_inner](sh4::Ctx& c, Memory& m) {
        const u32 sp = c.r[15];
        c.r[15] = sp - 8;
        m.write32(c.r[15], kOwnerTask);
        m.write32(c.r[15] + 4, 0);
        c.r[4] = 0x0061;
        const u32 pr = c.pr;
        sh4::call_guest_direct(c, m, 0x8c0c6338, fn_8c0c6338);
        c.pr = pr;
        c.r[15] = sp;
        after_inner = m.read8(kOwner + kFlags59c);
    };
    stubs.stub(kHandler, outer);
    stack_request(kOwnerTask, {});
    ctx.r[4] = 0x0803;
    ASSERT_TRUE(run(fn_8c0c6338));
    EXPECT_EQ(after_inner & kFlagBusy, 0u);
}

TEST_F(A029Dispatch, EnqueueFrameAndResult) {
    struct Case {
        const char* what;
        u32 target;
        u8 count;
        bool stored;
    };
    const Case cases[] = {
        {"zero target: nothing but the frame", 0, 0, false},
        {"first entry", kOwnerTask, 0, true},
        {"third entry", kOwnerTask, 2, true},
        {"full queue", kOwnerTask, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(kOwner + kQueueCount, c.count);
        mem.put8(kOwner + kFlags59c, 0);
        mem.put32(kOwner + actor::kDescriptor, 0x2c);  // side 3, slot 2
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = 0x0a07;
        ctx.r[5] = c.target;
        ctx.r[6] = 0xfffffff0;
        ctx.r[7] = 0x12;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0c6200));
        EXPECT_EQ(ctx.r[0], c.target == 0 ? before.r[0] : kQueueCount);
        const u32 frame = kStackTop - 20;
        EXPECT_EQ(mem.get16(frame + 18), 0x0a07);
        EXPECT_EQ(mem.get32(frame + 12), c.target);
        EXPECT_EQ(mem.get16(frame + 10), 0xfff0);
        EXPECT_EQ(mem.get16(frame + 8), 0x12);
        if (c.target != 0) {
            EXPECT_EQ(mem.get32(frame + 0), kOwner);
            EXPECT_EQ(mem.get8(frame + 7), 3);
            EXPECT_EQ(mem.get8(frame + 6), c.count);
        }
        const u32 e = kOwner + kQueue + kEntrySize * c.count;
        if (c.stored) {
            const u32 pc = 0x8c0c6200;
            EXPECT_EQ(effects(), (std::vector<StoreRecord>{
                                     {kOwner + kFlags59c, 1, kFlagPending, pc},
                                     {e + kEntryRequest, 2, 0x0a07, pc},
                                     {e + kEntryTarget, 4, kOwnerTask, pc},
                                     {e + kEntryFirst, 2, 0xfff0, pc},
                                     {e + kEntrySecond, 2, 0x12, pc},
                                     {kOwner + kQueueCount, 1, u32(c.count + 1), pc},
                                 }));
        } else {
            EXPECT_TRUE(effects().empty());
        }
        expect_kept(before, {0, 1, 2, 3});
    }
}

TEST_F(A029Dispatch, ResetEmptiesTheQueue) {
    mem.put8(kOwner + kFlags59c, 0xff);
    mem.put8(kOwner + kQueueCount, 3);
    mem.put32(kOwner + kWord5a0, 5);
    mem.put32(kOwner + kWord5a4, 6);
    for (u32 n = 0; n < kEntryCount; ++n) {
        const u32 e = kOwner + kQueue + kEntrySize * n;
        mem.put16(e + kEntryRequest, 0x104);
        mem.put32(e + kEntryTarget, kOwnerTask + n);
        mem.put16(e + kEntryFirst, u16(n));
    }
    fill_registers();
    ctx.r[4] = kOwner;
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c0c5fcc));
    EXPECT_EQ(ctx.r[0], 1444u);
    EXPECT_EQ(mem.get8(kOwner + kFlags59c), 0x18);
    EXPECT_EQ(mem.get8(kOwner + kQueueCount), 0);
    EXPECT_EQ(mem.get32(kOwner + kWord5a0), 0xffffffffu);
    EXPECT_EQ(mem.get32(kOwner + kWord5a4), 0u);
    for (u32 n = 0; n < kEntryCount; ++n) {
        const u32 e = kOwner + kQueue + kEntrySize * n;
        EXPECT_EQ(mem.get16(e + kEntryRequest), kEmptyRequest);
        EXPECT_EQ(mem.get32(e + kEntryTarget), kOwnerTask + n);
        EXPECT_EQ(mem.get16(e + kEntryFirst), n);
    }
    EXPECT_EQ(words_below_stack(2), (std::vector<u32>{kCallerPr, kOwner}));
    expect_kept(before, {0, 1, 2, 3});
}

}  // namespace
}  // namespace orvex::gen::test
