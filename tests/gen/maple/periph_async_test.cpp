// Asynchronous command calls: the body gets the leading arguments, the completion routine is
// recorded by unit and transfer phase only for a queued command, the lock is taken and released
// (or refused with -2 and nothing else), and a deferred service step runs after the command.
#include "gen/records/kernel.h"
#include "gen/tavun_part_02/periph_async.h"
#include "tests/gen/maple/maple_test.h"

namespace orvex::gen::test {
namespace {

using namespace maple;

constexpr u32 kLockByte = 0x8c300000;
constexpr u32 kDebugPrint = 0x8c050484, kServiceStep = 0x8c03b1f8;
constexpr u32 kRoutine = 0x8c0e0000;

struct Async {
    sh4::GuestFn fn;
    u32 body;
    u32 args, stacked;  // passed to the body
    u32 routine;        // 0-3 r4-r7, 4 on stacked words
};
const Async kCalls[] = {
    {fn_8c03bfaa, 0x8c051e44, 1, 0, 1}, {fn_8c03c02c, 0x8c051fd2, 1, 0, 1},
    {fn_8c03c0ac, 0x8c051f50, 1, 0, 1}, {fn_8c03c130, 0x8c051ec6, 1, 0, 1},
    {fn_8c03c1b0, 0x8c051db8, 2, 0, 2}, {fn_8c03c23c, 0x8c052064, 3, 0, 3},
    {fn_8c03c2c8, 0x8c05210c, 4, 1, 5}, {fn_8c03c364, 0x8c0521d0, 4, 3, 7},
    {fn_8c03c408, 0x8c052284, 4, 1, 5}, {fn_8c03c4a4, 0x8c0523b0, 2, 0, 2},
    {fn_8c03c52c, 0x8c052448, 2, 0, 2}, {fn_8c03c5b8, 0x8c0524e4, 4, 0, 4},
};

class PeriphAsync : public MapleTest {
protected:
    void SetUp() override {
        MapleTest::SetUp();
        mem.put32(kMapleLockWord, 0xa0000000 | kLockByte);
        stubs.stub(kDebugPrint);
        stubs.stub(kServiceStep);
    }
    // r4 = unit 6, the other arguments 0x42.., the routine where the call expects it.
    void arguments(const Async& c) {
        u32 args[8] = {6, 0x42, 0x43, 0x44, 0x91, 0x92, 0x93, 0x94};
        args[c.routine] = kRoutine;
        for (int k = 0; k < 4; ++k) ctx.r[4 + k] = args[k];
        mem.put_words(kStackTop, {args[4], args[5], args[6], args[7]});
    }
    std::vector<u32> record(u32 index) const {
        const u32 a = kernel::kCompletions + 12 * index;
        return {mem.get32(a), mem.get32(a + 4), mem.get32(a + 8)};
    }
};

TEST_F(PeriphAsync, AQueuedCommandRecordsItsRoutine) {
    for (const Async& c : kCalls) {
        for (u32 phase : {0u, 1u}) {
            SCOPED_TRACE(testing::Message() << std::hex << c.body << " phase " << phase);
            stubs.calls.clear();
            stubs.stub(c.body, returns(5));
            stubs.install();
            for (u32 k = 0; k < 48 * 3; ++k) mem.put32(kernel::kCompletions + 4 * k, 0);
            put_state_word(kTransferPhase, phase);
            arguments(c);
            ASSERT_TRUE(run(c.fn));
            EXPECT_EQ(ctx.r[0], 5u);
            const auto bodies = stubs.calls_to(c.body);
            ASSERT_EQ(bodies.size(), 1u);
            EXPECT_EQ(bodies[0].r[0], 6u);
            for (u32 k = 1; k < c.args; ++k) EXPECT_EQ(bodies[0].r[k], 0x41 + k);
            for (u32 k = 0; k < c.stacked; ++k) EXPECT_EQ(bodies[0].stack[k], 0x91 + k);
            EXPECT_EQ(record(12 + phase), (std::vector<u32>{6, 5, kRoutine}));
            EXPECT_EQ(record(13 - phase), (std::vector<u32>{0, 0, 0}));
            EXPECT_EQ(mem.get8(kLockByte), 0);
            EXPECT_TRUE(stubs.calls_to(kServiceStep).empty());
            EXPECT_EQ(ctx.r[15], kStackTop);
        }
    }
}

TEST_F(PeriphAsync, RefusalsRecordNothing) {
    const Async& c = kCalls[7];  // command 12: three stacked words and the routine
    struct Case {
        const char* name;
        u8 lock;
        u32 body_result, deferred;
        u32 result, bodies, prints, services;
    };
    const Case cases[] = {
        {"lock held", 0x80, 5, 1, 0xfffffffe, 0, 1, 0},
        {"unit busy", 0, 0xffffffff, 0, 0xffffffff, 1, 0, 0},
        {"unit busy, service deferred", 0, 0xffffffff, 1, 0xffffffff, 1, 0, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        stubs.calls.clear();
        stubs.stub(c.body, returns(k.body_result));
        stubs.install();
        mem.put8(kLockByte, k.lock);
        put_state_word(kServiceDeferred, k.deferred);
        for (u32 i = 0; i < 48 * 3; ++i) mem.put32(kernel::kCompletions + 4 * i, 0);
        arguments(c);
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(ctx.r[0], k.result);
        EXPECT_EQ(stubs.calls_to(c.body).size(), k.bodies);
        const auto prints = stubs.calls_to(kDebugPrint);
        ASSERT_EQ(prints.size(), k.prints);
        if (k.prints) EXPECT_EQ(prints[0].stack[0], 0x8c10aeb8u);
        EXPECT_EQ(stubs.calls_to(kServiceStep).size(), k.services);
        EXPECT_EQ(mem.get8(kLockByte), k.lock);
        for (u32 i = 0; i < 48 * 3; ++i) EXPECT_EQ(mem.get32(kernel::kCompletions + 4 * i), 0u);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(PeriphAsync, ASecondCallOverwritesThePendingRecord) {
    stubs.script(0x8c051e44, {returns(5), returns(9)});
    stubs.install();
    ASSERT_TRUE(call(fn_8c03bfaa, 6, kRoutine));
    ASSERT_TRUE(call(fn_8c03bfaa, 6, kRoutine + 0x100));
    EXPECT_EQ(record(12), (std::vector<u32>{6, 9, kRoutine + 0x100}));
}

TEST_F(PeriphAsync, TheRecorderStoresRoutineTicketThenUnit) {
    put_state_word(kTransferPhase, 1);
    ASSERT_TRUE(call(fn_8c03bf58, 23, kRoutine, 0x7fffffff));
    const u32 a = kernel::kCompletions + 12 * 47;
    EXPECT_EQ(mem.stores, (std::vector<StoreRecord>{{a + 8, 4, kRoutine, 0x8c03bf58},
                                                    {a + 4, 4, 0x7fffffff, 0x8c03bf58},
                                                    {a, 4, 23, 0x8c03bf58}}));
    EXPECT_EQ(ctx.r[0], 0u);
}

}  // namespace
}  // namespace orvex::gen::test
