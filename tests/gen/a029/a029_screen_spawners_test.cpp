// Spawners anchored to the scroll position: the row of four with its flashes and clean-up, the
// pair, and the side's effect recorded in its side record.
#include "gen/tavun_part_11/a029_screen_spawners.h"

#include "tests/gen/a029/a029_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace a029;

constexpr u32 kScrollX = 0x8c27caa8;
constexpr u32 kScrollY = 0x8c27caaa;

class ScreenSpawners : public SpawnerTest {
protected:
    // Tasks kTask(i) with actors kActor(i).
    static constexpr u32 task(u32 i) { return 0x8c318000 + 0x40 * i; }
    static constexpr u32 effect(u32 i) { return 0x8c340000 + 0x1000 * i; }

    void SetUp() override {
        SpawnerTest::SetUp();
        for (u32 i = 0; i < 4; ++i) mem.put32(task(i) + actor_context::kTaskData, effect(i));
        mem.put32(kOwner + actor::kDescriptor, 0xff000008);  // side 2
        mem.put8(kOwner + actor::kFacing, 0x02);
        mem.put16(kScrollX, 0);
        mem.put16(kScrollY, 0);
    }
    void set_facing(u8 facing) {
        mem.put8(kOwner + actor::kFacing, facing);
        for (u32 i = 0; i < 4; ++i) mem.put8(effect(i) + actor::kFacing, 0);
    }
};

TEST_F(ScreenSpawners, RowOfFour) {
    struct Case {
        const char* what;
        u8 facing;
        s16 xs[4];
    };
    const Case cases[] = {
        {"facing +x: 84 to the left each", 0x02, {320, 236, 152, 68}},
        {"facing -x: 84 to the right each", 0x00, {320, 404, 488, 572}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_facing(c.facing);
        stub_allocation({task(0), task(1), task(2), task(3)});
        ASSERT_TRUE(handle(fn_8c0c4d9c, 250, {0x1234, 0x5678}));
        EXPECT_EQ(ctx.r[0], task(0));
        EXPECT_EQ(calls_of(kAllocate).size(), 4u);
        EXPECT_EQ(calls_of(kFlash).size(), 4u);
        EXPECT_TRUE(calls_of(kListAdd).empty());
        for (u32 i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const u32 e = effect(i);
            EXPECT_EQ(s16(mem.get16(e + actor::kX)), c.xs[i]);
            EXPECT_EQ(s16(mem.get16(e + actor::kY)), s16(230 + 256 * i));
            EXPECT_EQ(mem.get16(e + actor::kCharId), kSpriteCharacter);
            EXPECT_EQ(mem.get8(e + actor::kFacing), c.facing);
            EXPECT_EQ(mem.get32(e + actor::kDescriptor), 0x10008u);
            EXPECT_EQ(mem.get32(e + kEffectProgram), 0x8c12cc6eu);
            EXPECT_EQ(mem.get16(e + 0x266), 60);
            EXPECT_EQ(mem.get8(e + kCreationKind), 10);
            EXPECT_EQ(calls_of(kAnimate)[i].r[0], 256u);  // index 250 zero-extended + 6
        }
        expect_preserved();
    }
}

TEST_F(ScreenSpawners, RowCleanupDeletesNewestFirst) {
    struct Case {
        const char* what;
        std::vector<u32> tasks;
        std::vector<u32> deleted;
    };
    const Case cases[] = {
        {"first fails", {0}, {}},
        {"third fails", {task(0), task(1), 0}, {task(1), task(0)}},
        {"fourth fails", {task(0), task(1), task(2), 0}, {task(2), task(1), task(0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stub_allocation(c.tasks);
        ASSERT_TRUE(handle(fn_8c0c4d9c, 0));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(calls_of(kAllocate).size(), c.tasks.size());
        std::vector<u32> deleted;
        for (const StubCall& d : calls_of(kTaskDelete)) deleted.push_back(d.r[0]);
        EXPECT_EQ(deleted, c.deleted);
        EXPECT_EQ(calls_of(kFlash).size(), c.tasks.size() - 1);
        expect_preserved();
    }
}

TEST_F(ScreenSpawners, RowLoopsPollAtTheirHeads) {
    hooks.poll_every_check = true;
    stub_allocation({task(0), task(1), task(2), 0});
    mem.clear_logs();
    ctx.r[4] = 0;
    ctx.r[5] = kOwnerTask;
    ctx.r[6] = kSlots;
    ctx.deadline = 0;
    ASSERT_TRUE(run(fn_8c0c4d9c));
    u32 row = 0, cleanup = 0;
    for (const PollRecord& p : hooks.polls) {
        row += p.pc == 0x8c0c4ddc;
        cleanup += p.pc == 0x8c0c4f0a;
    }
    EXPECT_EQ(row, 4u);
    EXPECT_EQ(cleanup, 3u);
}

TEST_F(ScreenSpawners, Pair) {
    struct Case {
        const char* what;
        std::vector<u32> tasks;
        u32 result;
        std::vector<u32> deleted;
    };
    const Case cases[] = {
        {"both made", {task(0), task(1)}, task(0), {}},
        {"first fails", {0}, 0, {}},
        {"second fails: the first is deleted", {task(0), 0}, 0, {task(0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_facing(0x5a);
        stub_allocation(c.tasks);
        ASSERT_TRUE(handle(fn_8c0c4f9c, 0));
        EXPECT_EQ(ctx.r[0], c.result);
        std::vector<u32> deleted;
        for (const StubCall& d : calls_of(kTaskDelete)) deleted.push_back(d.r[0]);
        EXPECT_EQ(deleted, c.deleted);
        EXPECT_TRUE(calls_of(kFlash).empty());
        if (c.result != 0) {
            EXPECT_EQ(s16(mem.get16(effect(0) + actor::kY)), 230);
            EXPECT_EQ(mem.get16(effect(1) + actor::kY), 0xfee6);
            EXPECT_EQ(mem.get16(effect(0) + actor::kX), 320);
            EXPECT_EQ(mem.get16(effect(1) + actor::kX), 320);
            EXPECT_EQ(mem.get16(effect(1) + 0x266), 300);
            EXPECT_EQ(mem.get8(effect(1) + actor::kFacing), 0x5a);
            EXPECT_EQ(mem.get32(effect(1) + kEffectProgram), 0x8c12cc72u);
            for (const StubCall& a : calls_of(kAnimate)) EXPECT_EQ(a.r[0], 8u);
        }
        expect_preserved();
    }
}

TEST_F(ScreenSpawners, SideEffect) {
    struct Case {
        const char* what;
        u32 task;
        u8 facing;  // of the new effect, as the allocation made it
        u16 offset_x;
    };
    const Case cases[] = {
        {"facing +x", task(0), 0x3e, 310},
        {"facing -x", task(0), 0x3c, 330},
        {"failed allocation clears the side's word", 0, 0, 0},
    };
    const u32 side_task = side_record(2) + kSideTask;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put16(kScrollX, 100);
        mem.put16(kScrollY, 50);
        mem.put8(effect(0) + actor::kFacing, c.facing);
        mem.put32(side_task, 0xdeadbeef);
        stub_allocation({c.task});
        ASSERT_TRUE(handle(fn_8c0c59e0, 7));
        EXPECT_EQ(ctx.r[0], c.task);
        EXPECT_EQ(mem.get32(side_task), c.task);
        const StubCall alloc = calls_of(kAllocate).at(0);
        EXPECT_EQ(alloc.stack[1], kOwner);
        EXPECT_EQ(alloc.stack[0], 0u);
        if (c.task != 0) {
            const u32 e = effect(0);
            EXPECT_EQ(mem.get16(e + actor::kX), 420);
            EXPECT_EQ(mem.get16(e + actor::kY), 474);
            EXPECT_EQ(mem.get16(e + kOffsetX), c.offset_x);
            EXPECT_EQ(mem.get16(e + kOffsetY), 424);
            EXPECT_EQ(mem.get32(e + actor::kDescriptor), 0x1008u);
            EXPECT_EQ(mem.get32(e + kEffectProgram), 0x8c12cc85u);
            EXPECT_EQ(calls_of(kAnimate).at(0).r[0], 170u);
        }
        expect_preserved();
    }
}

TEST_F(ScreenSpawners, SideEffectOffsetCycles) {
    // The offset choice costs 22 cycles facing +x and 21 otherwise; nothing else differs.
    std::vector<u64> totals;
    for (u8 facing : {u8(0x3e), u8(0x3c)}) {
        mem.put8(effect(0) + actor::kFacing, facing);
        stub_allocation({task(0)});
        const u64 start = ctx.cycles;
        ASSERT_TRUE(handle(fn_8c0c59e0, 7));
        totals.push_back(ctx.cycles - start);
    }
    EXPECT_EQ(totals[0], totals[1] + 1);
}

}  // namespace
}  // namespace orvex::gen::test
