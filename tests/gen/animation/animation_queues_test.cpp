// Animation command queues: appends and the refused fifth entry, the flushes' order and
// arguments, entries appended during a flush, and the empty routines.
#include "gen/records/animation.h"
#include "gen/tavun_part_07/animation_queues.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kA029Dispatcher = 0x8c0c6338, kEventDispatcher = 0x8c0a2060;
constexpr u32 kTaskA = 0x8c300000, kTaskB = 0x8c301000;

class AnimationQueues : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        stubs.stub(kA029Dispatcher);
        stubs.stub(kEventDispatcher);
        mem.put32(kTaskA + 0x10, 0x8c310000);
        mem.put32(kTaskB + 0x10, 0x8c320000);
        mem.put8(animation::kA029Count, 0);
        mem.put8(animation::kEventCount, 0);
    }
    void append_a029(u32 task, u32 command, u32 x, u32 y) {
        ctx.r[4] = task;
        ctx.r[5] = command;
        ctx.r[6] = x;
        ctx.r[7] = y;
        ASSERT_TRUE(run(fn_8c082408));
        EXPECT_EQ(ctx.r[0], 0u);
    }
    bool call_flush(sh4::GuestFn fn) {
        ctx.r[4] = 0x8c3ff000;  // an actor the routines ignore
        return run(fn);
    }
    void append_event(u32 task, u32 event) {
        ctx.r[4] = task;
        ctx.r[5] = event;
        ASSERT_TRUE(run(fn_8c082528));
        EXPECT_EQ(ctx.r[0], 0u);
    }
};

TEST_F(AnimationQueues, AFifthEntryIsRefused) {
    const u32 after_a029 = mem.get32(animation::kEventCount);
    for (u32 i = 0; i < 5; ++i) append_a029(kTaskA, 0x1000 + i, i, u32(-1));
    EXPECT_EQ(mem.get8(animation::kA029Count), 4);
    EXPECT_EQ(mem.get32(animation::kEventCount), after_a029);  // nothing spilled over
    EXPECT_EQ(mem.get32(animation::kA029Queue + 36 + 4), 0x1003u);
    EXPECT_EQ(mem.get16(animation::kA029Queue + 36 + 10), 0xffff);
    const u32 next_global = mem.get32(animation::kEventQueue + 32);
    for (u32 i = 0; i < 5; ++i) append_event(kTaskB, 0x20000 + i);
    EXPECT_EQ(mem.get8(animation::kEventCount), 4);
    EXPECT_EQ(mem.get32(animation::kEventQueue + 32), next_global);
    EXPECT_EQ(mem.get32(animation::kEventQueue + 24 + 4), 0x20003u);
}

TEST_F(AnimationQueues, A029FlushDispatchesInOrder) {
    append_a029(kTaskA, 0x1011, u32(-8), 3);
    append_a029(kTaskB, 0x22, 5, 0x8000);
    stubs.calls.clear();
    ASSERT_TRUE(call_flush(fn_8c0824b8));
    ASSERT_EQ(stubs.calls.size(), 2u);
    const u32 expected[2][4] = {{0x1011, kTaskA, u32(-8), 3}, {0x22, kTaskB, 5, 0xffff8000}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(stubs.calls[i].target, kA029Dispatcher);
        EXPECT_EQ(stubs.calls[i].pr, 0x8c0824f0u);
        EXPECT_EQ(stubs.calls[i].r[0], expected[i][0]);
        EXPECT_EQ(stubs.calls[i].stack[0], expected[i][1]);
        EXPECT_EQ(stubs.calls[i].stack[1], expected[i][2]);
        EXPECT_EQ(stubs.calls[i].stack[2], expected[i][3]);
    }
    EXPECT_EQ(mem.get8(animation::kA029Count), 0);
    EXPECT_EQ(ctx.r[0], 0u);
}

TEST_F(AnimationQueues, EventFlushPassesTheEntrysActor) {
    append_event(kTaskA, 0x00050102);
    append_event(kTaskB, 0x7);
    stubs.calls.clear();
    ASSERT_TRUE(call_flush(fn_8c08258c));
    ASSERT_EQ(stubs.calls.size(), 2u);
    EXPECT_EQ(stubs.calls[0].r[0], 0x00050102u);
    EXPECT_EQ(stubs.calls[0].r[1], 0x8c310000u);
    EXPECT_EQ(stubs.calls[1].r[1], 0x8c320000u);
    EXPECT_EQ(stubs.calls[1].pr, 0x8c0825bau);
    EXPECT_EQ(mem.get8(animation::kEventCount), 0);
}

TEST_F(AnimationQueues, EntriesAppendedDuringAFlushGoOutInTheSameFlush) {
    append_event(kTaskA, 1);
    StubResult appends;
    appends.action = [](sh4::Ctx&, Memory& m) {
        const u8 n = m.read8(animation::kEventCount);
        if (n >= 3) return;
        m.write32(animation::kEventQueue + 8 * n, kTaskB);
        m.write32(animation::kEventQueue + 8 * n + 4, 10 + n);
        m.write8(animation::kEventCount, n + 1);
    };
    stubs.stub(kEventDispatcher, appends);
    stubs.calls.clear();
    ASSERT_TRUE(call_flush(fn_8c08258c));
    std::vector<u32> events;
    for (const StubCall& c : stubs.calls) events.push_back(c.r[0]);
    EXPECT_EQ(events, (std::vector<u32>{1, 11, 12}));
}

TEST_F(AnimationQueues, EmptyQueuesAndEmptyRoutines) {
    ASSERT_TRUE(call_flush(fn_8c0824b8));
    ASSERT_TRUE(call_flush(fn_8c08258c));
    EXPECT_TRUE(stubs.calls.empty());
    append_a029(kTaskA, 1, 2, 3);
    append_event(kTaskA, 1);
    ASSERT_TRUE(call_flush(fn_8c08249a));
    EXPECT_EQ(mem.get8(animation::kA029Count), 0);
    EXPECT_EQ(mem.get8(animation::kEventCount), 1);
    ASSERT_TRUE(call_flush(fn_8c082574));
    EXPECT_EQ(mem.get8(animation::kEventCount), 0);
    EXPECT_TRUE(stubs.calls.empty());
}

}  // namespace
}  // namespace orvex::gen::test
