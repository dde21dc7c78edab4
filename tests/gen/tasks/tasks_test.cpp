// Task records and lists: the reset, creation with its failures and its store order, deletion
// from every place in a list, handler switching with its store pcs, the owner helpers, the
// pool's order and the rows that enter creation further on.
#include <string>

#include "tests/gen/tasks/task_test.h"

namespace orvex::gen::test {
namespace {

using namespace task;

class Tasks : public TaskTest {
protected:
    void SetUp() override {
        TaskTest::SetUp();
        ASSERT_TRUE(reset());
    }
};

TEST_F(Tasks, ResetEmptiesListsPoolAndHeapButKeepsAgesAndSystemTask) {
    const u32 a = create(kHandlerA, 3, 40);
    const u32 b = create(kHandlerB, 7, 8);
    create(kHandlerC, 7);
    remove(b);
    mem.put32(kSystemTask + kCallback, 0x8c0ea9e4);
    mem.put32(kRunTotal, 9);
    mem.put32(kRunCounts + 4 * 7, 2);
    mem.put8(kHeap + 0x100, 0x77);
    ASSERT_TRUE(reset());
    for (u32 n = 0; n < kListCount; ++n) {
        EXPECT_EQ(head(n), 0u);
        EXPECT_EQ(tail(n), 0u);
    }
    for (u32 i = 0; i < kRecordCount; ++i) {
        EXPECT_EQ(mem.get8(record_at(i) + kName), 0u);
        EXPECT_EQ(mem.get32(kPool + 4 * i), record_at(i));
    }
    EXPECT_EQ(pool_index(), 0u);
    EXPECT_EQ(blocks(), (std::vector<std::pair<u32, s32>>{{kHeap, s32(kHeapSize)}}));
    EXPECT_EQ(mem.get8(kHeap + 0x100), 0u);
    EXPECT_EQ(age(a), 0u);
    EXPECT_EQ(age(b), kAgeDeleted);
    EXPECT_EQ(mem.get32(kSystemTask + kCallback), 0x8c0ea9e4u);
    EXPECT_EQ(mem.get32(kRunTotal), 9u);
    EXPECT_EQ(mem.get32(kRunCounts + 4 * 7), 2u);
}

TEST_F(Tasks, CreationsTakeRecordsInAddressOrderUntilThePoolIsEmpty) {
    for (u32 i = 0; i < kRecordCount; ++i) ASSERT_EQ(create(kHandlerA, i % 4), record_at(i));
    const auto before = mem.snapshot();
    EXPECT_EQ(create(kHandlerA, 0, 16), 0u);
    for (const ByteChange& c : mem.diff(before)) EXPECT_GE(c.address, kStackTop - 64);  // frame only
    EXPECT_EQ(blocks().size(), 1u);
    EXPECT_EQ(pool_index(), 256u);
}

TEST_F(Tasks, CreateFillsTheRecordInOrderAndAppends) {
    const u32 a = create(kHandlerA, 5, 0, 0x1234, "alpha");
    mem.clear_logs();
    fill_registers();
    const sh4::Ctx before = regs();
    const u32 b = create(kHandlerB, 5, 12, 0x5678, "a name longer than fifteen");
    ASSERT_EQ(b, record_at(1));
    expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    std::vector<u32> record_stores;
    for (const StoreRecord& s : mem.stores)
        if (s.address >= b && s.address < b + kRecordSize && (s.address < b + kName || s.address > b + kNameLast - 1))
            record_stores.push_back(s.address - b);
    EXPECT_EQ(record_stores, (std::vector<u32>{kRecordWord0, kCallback, kSavedCallback, kData,
                                                kUser, kPriority, kAge, kNameLast, kNext, kPrev}));
    EXPECT_EQ(field(b, kCallback), kHandlerB);
    EXPECT_EQ(field(b, kSavedCallback), 0u);
    EXPECT_EQ(field(b, kData), kHeap + 8);
    EXPECT_EQ(field(b, kUser), 0x5678u);
    EXPECT_EQ(field(b, kPriority), 5u);
    EXPECT_EQ(age(b), 0u);
    EXPECT_EQ(mem.get_string(b + kName), "a name longer t");
    EXPECT_EQ(mem.get_string(a + kName), "alpha");
    for (u32 k = 5; k < 16; ++k) EXPECT_EQ(mem.get8(a + kName + k), 0u) << k;
    EXPECT_EQ(walk(5), (std::vector<u32>{a, b}));
    EXPECT_EQ(field(a, kData), 0u);
}

TEST_F(Tasks, CreateFailures) {
    struct Case {
        const char* what;
        u32 list;
        u32 size;
    };
    const Case cases[] = {
        {"list 256", 256, 0},
        {"list far out", 0x7fffffff, 8},
        {"no heap block", 3, 0x80801},
        {"a block 4 bytes too long is passed over", 3, 0x807fc},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(reset());
        create(kHandlerA, 1);
        EXPECT_EQ(create(kHandlerB, c.list, c.size), 0u);
        EXPECT_EQ(pool_index(), 1u);
        EXPECT_EQ(blocks().size(), 1u);
        EXPECT_EQ(create(kHandlerC, 2), record_at(1));  // the same record comes next
    }
    ASSERT_TRUE(reset());
    EXPECT_EQ(create(kHandlerA, 255), record_at(0));
    EXPECT_EQ(walk(255), std::vector<u32>{record_at(0)});
}

// Only lists of 256 or more are refused: a negative list number (signed) passes and names the
// pair in front of list 0, which is the pool's last word.
TEST_F(Tasks, NegativeListNumbersAreNotChecked) {
    const u32 t = create(kHandlerA, 0xffffffff);
    ASSERT_EQ(t, record_at(0));
    EXPECT_EQ(mem.get32(kLists - 8), t);
    EXPECT_EQ(mem.get32(kLists - 4), t);
    EXPECT_EQ(field(t, kPriority), 0xffffffffu);
}

TEST_F(Tasks, WorkAreaIsZeroedForTheRequestedBytesOnly) {
    mem.put_bytes(kHeap + 8, {1, 2, 3, 4, 5, 6, 7, 8});
    const u32 t = create(kHandlerA, 0, 6);
    ASSERT_EQ(field(t, kData), kHeap + 8);
    EXPECT_EQ(mem.get_bytes(kHeap + 8, 8), (std::vector<u8>{0, 0, 0, 0, 0, 0, 7, 8}));
    EXPECT_EQ(blocks().front(), std::make_pair(kHeap, -16));
}

TEST_F(Tasks, DeleteUnlinksFromEveryPlace) {
    struct Case {
        const char* what;
        int victim;  // index among four tasks; -1: a list of one
    };
    const Case cases[] = {{"head", 0}, {"middle", 1}, {"middle 2", 2}, {"tail", 3}, {"only", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(reset());
        std::vector<u32> ts;
        const u32 n = c.victim < 0 ? 1 : 4;
        for (u32 i = 0; i < n; ++i) ts.push_back(create(kHandlerA + i, 9, 4));
        const u32 victim = ts[c.victim < 0 ? 0 : c.victim];
        const u32 next = field(victim, kNext), prev = field(victim, kPrev);
        remove(victim);
        std::vector<u32> left = ts;
        left.erase(std::find(left.begin(), left.end(), victim));
        EXPECT_EQ(walk(9), left);
        EXPECT_EQ(age(victim), kAgeDeleted);
        EXPECT_EQ(field(victim, kNext), next);  // kept for the runner
        EXPECT_EQ(field(victim, kPrev), prev);
        EXPECT_EQ(pool_index(), n - 1);
        EXPECT_GT(mem.get32(field(victim, kData) - 4), 0u);  // its work area is free again
        EXPECT_EQ(create(kHandlerD, 1), victim);
        EXPECT_EQ(age(victim), 0u);
    }
}

TEST_F(Tasks, DeletingTwiceEntersTheStopLoop) {
    const u32 t = create(kHandlerA, 0);
    remove(t);
    // Only an outside agent ends the loop: here the 40th poll clears its flag word.
    hooks.poll_every_check = true;
    ctx.deadline = 0;
    u32 index_in_loop = 0xdead;
    hooks.on_poll_number(40, [&](sh4::Ctx& c, Memory&) {
        index_in_loop = pool_index();
        mem.put32(c.r[15], 0);
    });
    remove(t);
    EXPECT_EQ(index_in_loop, 0u);  // stopped before the record went back to the pool again
    ASSERT_GE(hooks.polls.size(), 40u);
    for (std::size_t i = 2; i < 40; ++i) EXPECT_EQ(hooks.polls[i].pc, 0x8c0950f6u) << i;
}

TEST_F(Tasks, HandlerSwitchesStoreWithTheirPcs) {
    const u32 t = create(kHandlerA, 0);
    mem.put32(t + kSavedCallback, kHandlerC);
    struct Case {
        sh4::GuestFn fn;
        u32 r4, r5;
        u32 pc;  // 0: no store
        u32 callback;
    };
    const Case cases[] = {
        {fn_8c079b32, kHandlerB, t, 0x8c079b42, kHandlerB},
        {fn_8c079b32, kHandlerD, 0, 0, kHandlerB},
        {fn_8c079b50, t, 0, 0x8c079b5a, kHandlerC},
    };
    for (const Case& c : cases) {
        mem.clear_logs();
        ASSERT_TRUE(call(c.fn, c.r4, c.r5));
        if (c.pc == 0) {
            EXPECT_TRUE(mem.stores.empty());
        } else {
            ASSERT_EQ(mem.stores.size(), 1u);
            EXPECT_EQ(mem.stores[0], (StoreRecord{t + kCallback, 4, c.callback, c.pc}));
        }
        EXPECT_EQ(field(t, kCallback), c.callback);
        EXPECT_EQ(field(t, kSavedCallback), kHandlerC);
    }
}

TEST_F(Tasks, OwnerHelpersReadTheUserRecord) {
    const u32 owner = create(kHandlerA, 0, 32);
    const u32 t = create(kHandlerB, 0, 0, owner);
    ASSERT_TRUE(call(fn_8c07981c, t));
    EXPECT_EQ(ctx.r[0], owner);
    ASSERT_TRUE(call(fn_8c079830, t));
    EXPECT_EQ(ctx.r[0], field(owner, kData));
}

TEST_F(Tasks, PoolIsLastInFirstOut) {
    const u32 a = create(kHandlerA, 0);
    const u32 b = create(kHandlerA, 0);
    const u32 c = create(kHandlerA, 0);
    remove(a);
    remove(c);
    EXPECT_EQ(create(kHandlerB, 1), c);
    EXPECT_EQ(create(kHandlerB, 1), a);
    EXPECT_EQ(create(kHandlerB, 1), record_at(3));
    EXPECT_EQ(walk(0), std::vector<u32>{b});
    // The pool routines by themselves.
    mem.put16(kPoolIndex, 256);
    ASSERT_TRUE(call(fn_8c079c7c));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(pool_index(), 256u);
    ASSERT_TRUE(call(fn_8c079cb4, 0x8c1234a0));
    EXPECT_EQ(pool_index(), 255u);
    EXPECT_EQ(mem.get32(kPool + 4 * 255), 0x8c1234a0u);
}

// The rows inside create run the rest of it on the frame its entry built.
TEST_F(Tasks, InnerRowsContinueCreateOnItsFrame) {
    const u32 first = create(kHandlerA, 4);
    struct Case {
        sh4::GuestFn fn;
        u32 list_head_before;
        u32 head, tail;
    };
    // r10 = list, r11 = head, r12 = tail, r13 = the record.
    const u32 rec = record_at(1);
    const Case cases[] = {
        {fn_8c079a22, 0, rec, rec},       // stores the ends as they are
        {fn_8c079a0c, first, first, rec}, // appends behind the tail in r12
    };
    for (const Case& c : cases) {
        fill_registers();
        const u32 pushed_r8 = 0x11110008;
        ctx.r[10] = 4;
        ctx.r[11] = c.list_head_before ? first : rec;
        ctx.r[12] = c.list_head_before ? first : rec;
        ctx.r[13] = rec;
        ctx.r[15] = kStackTop - 32;
        for (u32 k = 0; k < 7; ++k) mem.put32(ctx.r[15] + 4 * k, pushed_r8 + k);
        mem.put32(ctx.r[15] + 28, kCallerPr);
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(ctx.r[0], rec);
        EXPECT_EQ(head(4), c.head);
        EXPECT_EQ(tail(4), c.tail);
        EXPECT_EQ(ctx.r[15], kStackTop);
        for (int n = 8; n <= 14; ++n) EXPECT_EQ(ctx.r[n], pushed_r8 + u32(n - 8));
        ctx.r[15] = kStackTop;
    }
}

}  // namespace
}  // namespace orvex::gen::test
