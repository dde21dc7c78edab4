// The task runner and the system pseudo-task: run order, ages and counts, the walk meeting
// creations, deletions and a reset made by handlers, many frames of churn, the set-up and the
// setters, and the stop loop polling with a vertical blank taken inside it.
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <random>

#include "gen/tavun_part_08/stop_loop.h"
#include "tests/gen/tasks/task_test.h"

namespace orvex::gen::test {
namespace {

using namespace task;

class TaskRunner : public TaskTest {
protected:
    void SetUp() override {
        TaskTest::SetUp();
        ASSERT_TRUE(reset());
    }
    // A test handler at `address` that logs its record and then runs `action`.
    void handler(u32 address, std::function<void(u32 record)> action = {}) {
        StubResult result;
        result.action = [this, action](sh4::Ctx& c, Memory&) {
            const u32 record = c.r[4];
            ran.push_back(record);
            if (action) action(record);
        };
        stubs.stub(address, result);
    }
    // Guest calls made from inside a handler, on a frame of its own below the runner's.
    u32 nested(sh4::GuestFn fn, u32 r4, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0, u32 user = 0) {
        sh4::Ctx saved = ctx;
        ctx.r[15] -= 64;
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        mem.put32(ctx.r[15], user);
        fn(ctx, mem);
        const u32 r0 = ctx.r[0];
        for (int n = 8; n <= 14; ++n) EXPECT_EQ(ctx.r[n], saved.r[n]) << "r" << n;
        EXPECT_EQ(ctx.r[15], saved.r[15] - 64);
        ctx = saved;
        return r0;
    }
    u32 nested_create(u32 h, u32 list, u32 size = 0) {
        mem.put_string(kNameText, "nested");
        return nested(fn_8c079918, h, kNameText, list, size);
    }
    std::vector<u32> ran;
};

TEST_F(TaskRunner, EmptyPassCountsNothingAndStillMerges) {
    mem.put32(kRunTotal, 5);
    mem.put32(kRunCounts + 4 * 200, 7);
    // Two free neighbours that only the merge pass joins.
    mem.put32(kHeap, kHeap + 16);
    mem.put32(kHeap + 4, 16);
    mem.put32(kHeap + 16, 0);
    mem.put32(kHeap + 20, kHeapSize - 16);
    run_frame();
    EXPECT_EQ(mem.get32(kRunTotal), 0u);
    for (u32 n = 0; n < kListCount; ++n) EXPECT_EQ(mem.get32(kRunCounts + 4 * n), 0u);
    EXPECT_EQ(blocks(), (std::vector<std::pair<u32, s32>>{{kHeap, s32(kHeapSize)}}));
}

TEST_F(TaskRunner, RunsListsInOrderAndAgesTasks) {
    handler(kHandlerA);
    handler(kHandlerB);
    const u32 a = create(kHandlerA, 5), b = create(kHandlerB, 5), c = create(kHandlerA, 5);
    const u32 early = create(kHandlerB, 2), late = create(kHandlerA, 255);
    const std::map<int, u16> ages = {{1, 1}, {99, 99}, {100, 100}, {150, 100}};
    for (int frame = 1; frame <= 150; ++frame) {
        ran.clear();
        run_frame();
        ASSERT_EQ(ran, (std::vector<u32>{early, a, b, c, late}));
        if (ages.count(frame)) {
            EXPECT_EQ(age(a), ages.at(frame)) << frame;
        }
    }
    EXPECT_EQ(mem.get32(kRunCounts + 4 * 5), 3u);
    EXPECT_EQ(mem.get32(kRunCounts + 4 * 2), 1u);
    EXPECT_EQ(mem.get32(kRunTotal), 5u);
    // Each handler call: r4 = the record, from the runner's own call site.
    const auto calls = stubs.calls_to(kHandlerB);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().pr, 0x8c079bc0u);
    EXPECT_EQ(calls.back().r[0], b);
}

TEST_F(TaskRunner, WalkMeetsChangesMadeByHandlers) {
    plain_only("the test handlers are stubs that call translated routines from native code");
    // A, B, C on list 5, L on list 9; a new task D takes the next free record.
    const u32 a = record_at(0), b = record_at(1), c = record_at(2), l = record_at(3), d = record_at(4);
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::vector<u32> first, second;
        u32 count5;
    };
    const Case cases[] = {
        {"A deletes B",
         [&] { handler(kHandlerA, [&](u32) { if (age(b) != kAgeDeleted) nested(fn_8c079a54, b); }); },
         {a, c, l}, {a, c, l}, 2},
        {"C creates D on its own list: D runs right after C",
         [&] { handler(kHandlerC, [&](u32) { if (walk(5).size() == 3) nested_create(kHandlerD, 5); }); },
         {a, b, c, d, l}, {a, b, c, d, l}, 4},
        {"C creates D on an earlier list: D first runs next frame",
         [&] { handler(kHandlerC, [&](u32) { if (head(4) == 0) nested_create(kHandlerD, 4); }); },
         {a, b, c, l}, {d, a, b, c, l}, 3},
        {"B deletes itself: counted, the walk goes on with C",
         [&] { handler(kHandlerB, [&](u32 self) { nested(fn_8c079a54, self); }); },
         {a, b, c, l}, {a, c, l}, 3},
        {"B deletes itself and creates D: D gets B's record and ends the list's walk",
         [&] {
             handler(kHandlerB, [&](u32 self) {
                 if (field(self, kCallback) != kHandlerB) return;
                 nested(fn_8c079a54, self);
                 nested_create(kHandlerD, 5);
             });
             handler(kHandlerD);
         },
         {a, b, l}, {a, c, b, l}, 2},
        {"A resets the task system: the old links are followed, later lists are empty",
         [&] { handler(kHandlerA, [&](u32) { if (head(5) != 0) nested(fn_8c079850, 0); }); },
         {a, b, c}, {}, 3},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.what);
        ASSERT_TRUE(reset());
        for (u32 h : {kHandlerA, kHandlerB, kHandlerC, kHandlerD}) handler(h);
        ASSERT_EQ(create(kHandlerA, 5), a);
        create(kHandlerB, 5);
        create(kHandlerC, 5);
        create(kHandlerD, 9);
        cs.arrange();
        ran.clear();
        run_frame();
        EXPECT_EQ(ran, cs.first);
        EXPECT_EQ(mem.get32(kRunCounts + 4 * 5), cs.count5);
        EXPECT_EQ(mem.get32(kRunTotal), u32(cs.first.size()));
        ran.clear();
        run_frame();
        EXPECT_EQ(ran, cs.second);
    }
}

TEST_F(TaskRunner, ManyFramesOfChurn) {
    plain_only("the test handlers are stubs that call translated routines from native code");
    // Handlers create, delete, switch and allocate; the lists, the pool and the heap must stay
    // consistent, and every live task runs exactly once per frame.
    std::mt19937 rng(7);
    std::vector<u32> live;
    handler(kHandlerA, [&](u32 self) {
        switch (rng() % 6) {
        case 0:
            if (live.size() < 200) {
                const u32 t = nested_create(rng() % 2 ? kHandlerA : kHandlerB, rng() % 8, rng() % 300);
                if (t) live.push_back(t);
            }
            break;
        case 1:
            if (!live.empty()) {
                const u32 victim = live[rng() % live.size()];
                if (age(victim) != kAgeDeleted) {
                    nested(fn_8c079a54, victim);
                    live.erase(std::find(live.begin(), live.end(), victim));
                }
            }
            break;
        case 2: nested(fn_8c079b32, kHandlerB, self); break;
        default: break;
        }
    });
    handler(kHandlerB, [&](u32 self) { nested(fn_8c079b32, kHandlerA, self); });
    for (int i = 0; i < 20; ++i) live.push_back(create(kHandlerA, u32(i % 8), u32(i * 12)));
    for (int frame = 0; frame < 300; ++frame) {
        ran.clear();
        run_frame();
        std::vector<u32> all;
        u32 total = 0;
        for (u32 n = 0; n < 8; ++n) {
            const auto list = walk(n);
            all.insert(all.end(), list.begin(), list.end());
            total += mem.get32(kRunCounts + 4 * n);
        }
        std::vector<u32> sorted_live = live, sorted_all = all;
        std::sort(sorted_live.begin(), sorted_live.end());
        std::sort(sorted_all.begin(), sorted_all.end());
        ASSERT_EQ(sorted_all, sorted_live) << frame;
        EXPECT_EQ(mem.get32(kRunTotal), total);
        EXPECT_EQ(pool_index(), live.size());
        // The heap tiles its region; after the merge pass no two free blocks are neighbours.
        u32 end = kHeap;
        s32 last = -1;
        for (const auto& [at, size] : blocks()) {
            EXPECT_EQ(at, end);
            EXPECT_FALSE(last >= 0 && size >= 0) << frame;
            end = at + u32(size < 0 ? -size : size);
            last = size;
        }
        EXPECT_EQ(end, kHeap + kHeapSize);
    }
}

TEST_F(TaskRunner, SystemTaskRunsItsHandlerWithItsRecord) {
    plain_only("the test handlers are stubs that call translated routines from native code");
    handler(kHandlerA, [&](u32) { nested(fn_8c07a134, kHandlerB); });
    handler(kHandlerB);
    mem.put32(kSystemTask + kCallback, kHandlerA);
    ASSERT_TRUE(call(fn_8c079c62));
    ASSERT_TRUE(call(fn_8c079c62));
    EXPECT_EQ(ran, (std::vector<u32>{kSystemTask, kSystemTask}));
    EXPECT_EQ(stubs.calls_to(kHandlerA).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kHandlerB).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kHandlerB)[0].pr, 0x8c079c72u);
}

TEST_F(TaskRunner, SystemTaskSetUp) {
    struct Case {
        const char* what;
        u32 size, init;
        std::optional<u32> area;  // the allocator's answer
        u32 r0;
        u32 data;
        bool copied;
    };
    const u32 area = 0x8c600000, init = 0x8c610000;
    const Case cases[] = {
        {"no work area", 0, init, std::nullopt, 1, 0, false},
        {"area, no contents", 40, 0, area, 1, area, false},
        {"area with contents", 40, init, area, 1, area, true},
        {"no room", 40, init, 0u, 0, 0x5555, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        mem.record(kSystemTask).word(kCallback, 0x5555).word(kSavedCallback, 0x5555)
            .word(kData, 0x5555).word(kUser, 0x5555);
        for (u32 k = 0; k < 40; ++k) {
            mem.put8(init + k, u8(k + 1));
            mem.put8(area + k, 0xee);
        }
        if (c.area) stubs.stub(0x8c021c5c, returns(*c.area));
        fill_registers();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(call(fn_8c07a07c, kHandlerC, 0, c.size, c.init, 0x77));
        EXPECT_EQ(ctx.r[0], c.r0);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
        const auto allocs = stubs.calls_to(0x8c021c5c);
        ASSERT_EQ(allocs.size(), c.area ? 1u : 0u);
        if (c.area) {
            EXPECT_EQ(allocs[0].r[0], 1u);
            EXPECT_EQ(allocs[0].r[1], 64u);  // rounded up to 32 bytes
        }
        EXPECT_EQ(field(kSystemTask, kData), c.data);
        if (c.r0 == 1) {
            EXPECT_EQ(field(kSystemTask, kCallback), kHandlerC);
            EXPECT_EQ(field(kSystemTask, kSavedCallback), 0u);
            EXPECT_EQ(field(kSystemTask, kUser), 0x77u);
        } else {
            EXPECT_EQ(field(kSystemTask, kCallback), 0x5555u);
        }
        EXPECT_EQ(mem.get8(area + 39), c.copied ? 40u : 0xeeu);
    }
}

TEST_F(TaskRunner, SystemTaskSetters) {
    struct Case {
        sh4::GuestFn fn;
        u32 r4;
        u32 offset;
        u32 value;
    };
    const Case cases[] = {
        {fn_8c07a118, kHandlerA, kSavedCallback, kHandlerA},
        {fn_8c07a134, kHandlerB, kCallback, kHandlerB},
        {fn_8c07a190, 0, kCallback, 0x8c0ea218},
        {fn_8c07a1b0, 0, kCallback, 0x8c0ea078},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(call(c.fn, c.r4));
        EXPECT_EQ(field(kSystemTask, c.offset), c.value);
    }
    mem.put_string(kNameText, "a scene program name");
    mem.put8(kSystemTask + kNameLast, 0x41);
    ASSERT_TRUE(call(fn_8c07a156, kNameText));
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_EQ(mem.get_string(kSystemTask + kName), "a scene program");
    EXPECT_EQ(mem.get8(kSystemTask + kNameLast), 0u);
}

TEST_F(TaskRunner, ResumedAtTheHandlerReturnTheWalkGoesOn) {
    // A guest thread switch during a handler unwinds the runner; resuming it at the call's
    // return address finishes the pass exactly.
    handler(kHandlerA);
    const u32 a = create(kHandlerA, 3), b = create(kHandlerA, 3);
    ctx.r[8] = 3;
    ctx.r[9] = a;
    ctx.r[10] = b;
    for (int n = 0; n < 4; ++n) mem.put32(kStackTop - 16 + 4 * n, 0);
    ctx.r[15] = kStackTop - 16;
    fn_8c079b80__resume(ctx, mem, 0x8c079bc0);
    EXPECT_EQ(ran, (std::vector<u32>{b}));
    EXPECT_EQ(age(a), 1u);
    EXPECT_EQ(mem.get32(kRunCounts + 12), 2u);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(TaskRunner, StopLoopTakesAVerticalBlankAndGoesOn) {
    constexpr u32 kVblankCount = 0x8c300100;
    hooks.poll_every_check = true;
    ctx.deadline = 0;
    hooks.on_poll_number(10, [&](sh4::Ctx&, Memory&) { mem.put32(kVblankCount, mem.get32(kVblankCount) + 1); });
    hooks.on_poll_number(25, [&](sh4::Ctx& c, Memory&) { mem.put32(c.r[15], 0); });
    fill_registers();
    const u64 start = ctx.cycles;
    ASSERT_TRUE(run(fn_8c0950ee));
    EXPECT_EQ(mem.get32(kVblankCount), 1u);
    EXPECT_EQ(hooks.polls.size(), 25u);
    for (std::size_t i = 1; i < hooks.polls.size(); ++i) {
        EXPECT_EQ(hooks.polls[i].pc, 0x8c0950f6u);
        EXPECT_GT(hooks.polls[i].cycles, hooks.polls[i - 1].cycles);  // every pass costs
    }
    EXPECT_EQ(ctx.r[15], kStackTop);
    EXPECT_GT(ctx.cycles, start);
}

TEST_F(TaskRunner, StopLoopNeverEndsOnItsOwn) {
    hooks.poll_every_check = true;
    hooks.poll_budget = 200;
    ctx.deadline = 0;
    stubs.report_unexpected = false;
    bool stopped = false;
    try {
        fn_8c0950ee(ctx, mem);
    } catch (const PollBudgetExceeded&) {
        stopped = true;
    }
    EXPECT_TRUE(stopped);
}

}  // namespace
}  // namespace orvex::gen::test
