// The native task system, heap and fill helpers: their own cases on a synthetic heap, and
// sequences compared step by step with the translated routines.

#include <string>

#include "gen/tavun_part_01/fill_copy.h"
#include "gen/tavun_part_15/libc_string.h"
#include "port/native/tasks/task_system.h"
#include "tests/gen/native_tasks/value_twin.h"

namespace orvex::gen::test {
namespace {

class NativeTaskTest : public ValueTwinTest {
protected:
    void SetUp() override {
        ValueTwinTest::SetUp();
        tavun::view::enter(mem);
        uni_8c079850();
    }
    u32 create(u32 handler, u32 list, u32 size = 0, u32 user = 0, const char* name = "task") {
        mem.put_string(kNameText, name);
        const TaskCreateArgs args{handler, kNameText, list, size, user};
        return uni_8c079918(&args);
    }
    // A call table whose invoke records its targets.
    static u32 record_invoke(void* user, u32 target, u32, u32, u32, u32) {
        static_cast<std::vector<u32>*>(user)->push_back(target);
        return 0;
    }
    std::vector<u32> invoked;
    UniSec4Calls calls{record_invoke, &invoked, nullptr, {0, 0}, nullptr, nullptr, 0};
    static constexpr u32 kHeap = task::kHeap;
};

TEST_F(NativeTaskTest, ResetLeavesOneFreeBlockAndAFullPool) {
    EXPECT_EQ(blocks(), (std::vector<std::pair<u32, s32>>{{kHeap, s32(task::kHeapSize)}}));
    EXPECT_EQ(pool_index(), 0u);
    EXPECT_EQ(create(kHandlerA, 0), task::record_at(0));
}

TEST_F(NativeTaskTest, AllocateRoundsUpAndRefusesEmptyOrNegativeSizes) {
    struct Case {
        const char* name;
        u32 size;
        u32 payload;
        s32 taken;
    };
    const Case cases[] = {
        {"1 byte takes 12", 1, kHeap + 8, -12},
        {"8 bytes take 16", 8, kHeap + 8, -16},
        {"0 bytes: nothing", 0, 0, 0},
        {"negative size: nothing", u32(-8), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uni_8c079850();
        EXPECT_EQ(uni_8c079cd8(c.size), c.payload);
        if (c.taken) {
            EXPECT_EQ(blocks()[0].second, c.taken);
            EXPECT_EQ(blocks()[1], std::make_pair(kHeap - c.taken, s32(task::kHeapSize) + c.taken));
        } else {
            EXPECT_EQ(blocks().size(), 1u);
        }
    }
}

TEST_F(NativeTaskTest, AFreeBlockFourBytesTooLargeIsPassedOver) {
    const u32 a = uni_8c079cd8(12);  // block of 20
    const u32 b = uni_8c079cd8(4);
    uni_8c079e08(a);
    EXPECT_EQ(uni_8c079cd8(8), b + 12);  // 16 needed: the 20-byte block cannot be split
    EXPECT_EQ(blocks()[0], std::make_pair(kHeap, 20));
}

TEST_F(NativeTaskTest, FreeMergesWithBothFreeNeighbours) {
    const u32 a = uni_8c079cd8(16);
    const u32 b = uni_8c079cd8(16);
    const u32 c = uni_8c079cd8(16);
    uni_8c079cd8(16);
    uni_8c079e08(a);
    uni_8c079e08(c);
    uni_8c079e08(b);
    EXPECT_EQ(blocks()[0], std::make_pair(kHeap, 72));
    EXPECT_EQ(blocks().size(), 3u);
}

TEST_F(NativeTaskTest, FreeOfAnUnknownAddressOrADamagedChainChangesNothing) {
    uni_8c079cd8(16);
    const u32 b = uni_8c079cd8(16);
    auto before = mem.snapshot();
    uni_8c079e08(b + 4);  // not a payload
    EXPECT_TRUE(mem.diff(before).empty());
    // A chain leaving the heap: the walks stop there.
    mem.put32(kHeap + 24, 0x8c000100);
    uni_8c079e08(0x8c000108);
    EXPECT_EQ(uni_8c079cd8(0x100000), 0u);
    EXPECT_TRUE(mem.diff(before).size() <= 4u);  // only the damage itself
}

TEST_F(NativeTaskTest, CreateNamesTheRecordAndClearsItsWork) {
    struct Case {
        const char* name;
        const char* text;
        std::string stored;
    };
    const Case cases[] = {{"short name padded", "abc", "abc"},
                          {"long name cut to 15", "0123456789abcdefghij", "0123456789abcde"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put_bytes(kHeap + 8, std::vector<u8>(40, 0xee));  // the payload the work will get
        const u32 t = create(kHandlerA, 7, 33, 0x1234, c.text);
        ASSERT_NE(t, 0u);
        EXPECT_EQ(mem.get_string(t + task::kName, 16), c.stored);
        EXPECT_EQ(mem.get8(t + task::kNameLast), 0u);
        for (u32 i = u32(c.stored.size()); i < 15; ++i) EXPECT_EQ(mem.get8(t + task::kName + i), 0u);
        EXPECT_EQ(field(t, task::kCallback), kHandlerA);
        EXPECT_EQ(field(t, task::kUser), 0x1234u);
        EXPECT_EQ(field(t, task::kPriority), 7u);
        const u32 work = field(t, task::kData);
        EXPECT_EQ(mem.get_bytes(work, 33), std::vector<u8>(33, 0));
        uni_8c079a54(t, &calls);
    }
}

TEST_F(NativeTaskTest, CreateRefusesBadListsAFullPoolAndAFullHeap) {
    EXPECT_EQ(create(kHandlerA, 256), 0u);
    EXPECT_EQ(create(kHandlerA, 1000), 0u);
    EXPECT_EQ(pool_index(), 0u);
    uni_8c079850();
    EXPECT_EQ(create(kHandlerA, 1, 0x90000), 0u);
    EXPECT_EQ(pool_index(), 0u);  // the record was given back
    for (int i = 0; i < 256; ++i) ASSERT_NE(create(kHandlerA, 1), 0u);
    EXPECT_EQ(create(kHandlerA, 1), 0u);
    EXPECT_EQ(pool_index(), 256u);
}

TEST_F(NativeTaskTest, DeleteRelinksTheList) {
    struct Case {
        const char* name;
        int removed;
        std::vector<int> left;
    };
    const Case cases[] = {{"first", 0, {1, 2}}, {"middle", 1, {0, 2}}, {"last", 2, {0, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uni_8c079850();
        const u32 t[3] = {create(kHandlerA, 5, 16), create(kHandlerB, 5), create(kHandlerC, 5, 8)};
        uni_8c079a54(t[c.removed], &calls);
        std::vector<u32> expected;
        for (int i : c.left) expected.push_back(t[i]);
        EXPECT_EQ(walk(5), expected);
        EXPECT_EQ(age(t[c.removed]), task::kAgeDeleted);
        EXPECT_EQ(pool_index(), 2u);
    }
    uni_8c079850();
    const u32 only = create(kHandlerA, 9, 0);
    EXPECT_EQ(field(only, task::kData), 0u);
    uni_8c079a54(only, &calls);
    EXPECT_TRUE(walk(9).empty());
    EXPECT_EQ(blocks().size(), 1u);
    EXPECT_TRUE(invoked.empty());
}

TEST_F(NativeTaskTest, DeletingADeletedTaskEntersTheStopLoopOnly) {
    const u32 t = create(kHandlerA, 2, 16);
    create(kHandlerB, 2);
    uni_8c079a54(t, &calls);
    const auto before = mem.snapshot();
    uni_8c079a54(t, &calls);
    EXPECT_EQ(invoked, (std::vector<u32>{0x8c0950ee}));
    EXPECT_TRUE(mem.diff(before).empty());
    EXPECT_THROW(uni_8c079a54(t, nullptr), std::logic_error);
}

TEST_F(NativeTaskTest, HandlersAndAccessors) {
    const u32 t = create(kHandlerA, 1);
    uni_8c079b32(kHandlerB, t);
    uni_8c079b32(kHandlerC, 0);
    EXPECT_EQ(field(t, task::kCallback), kHandlerB);
    mem.put32(t + task::kSavedCallback, kHandlerD);
    uni_8c079b50(t);
    EXPECT_EQ(field(t, task::kCallback), kHandlerD);
    uni_task_pool_index_write(3);
    EXPECT_EQ(uni_task_pool_index_read(), 3u);
    uni_task_pool_slot_write(2, 0x8c123454);
    EXPECT_EQ(mem.get32(task::kPool + 8), 0x8c123454u);
    EXPECT_EQ(uni_task_pool_slot_read(2), 0x8c123454u);
    uni_task_byte_write(0x0c300010, 0x5a);  // any alias reaches main RAM
    EXPECT_EQ(uni_task_byte_read(0xac300010), 0x5au);
    uni_heap_word_write(0xac300020, 0xdeadbeef);
    EXPECT_EQ(uni_heap_word_read(0x8c300020), 0xdeadbeefu);
}

TEST_F(NativeTaskTest, FillsWithACountOfZeroWriteNothing) {
    const auto before = mem.snapshot();
    uni_8c022bc8(0x8c300000, 0xffffffff, 0);
    uni_8c022be0(0x8c300000, 0xff, 0);
    EXPECT_EQ(uni_8c0fc9f4(0x8c300000, kNameText, 0), 0x8c300000u);
    EXPECT_TRUE(mem.diff(before).empty());
}

// --- against the translated routines -------------------------------------------------------

TEST_F(NativeTaskTest, FillAndCopyMatchTheirTwins) {
    mem.put_string(0x8c301000, "hello");
    for (u32 count : {1u, 3u, 4u, 7u, 9u}) {
        SCOPED_TRACE(count);
        expect_same([&] { uni_8c022bc8(0x8c300000, 0x11223344, count); return 0u; }, fn_8c022bc8,
                    0x8c300000, 0x11223344, count, 0, 0, false);
        expect_same([&] { uni_8c022be0(0x8c300100, 0x1a7, count); return 0u; }, fn_8c022be0,
                    0x8c300100, 0x1a7, count, 0, 0, false);
        expect_same([&] { return uni_8c0fc9f4(0x8c300200 + 16 * count, 0x8c301000, count); },
                    fn_8c0fc9f4, 0x8c300200 + 16 * count, 0x8c301000, count);
    }
}

TEST_F(NativeTaskTest, ResetMatchesItsTwinOnAUsedSystem) {
    create(kHandlerA, 3, 40);
    create(kHandlerB, 3, 8);
    mem.put8(task::record_at(200) + task::kName, 'x');
    expect_same([] { uni_8c079850(); return 0u; }, fn_8c079850, 0, 0, 0, 0, 0, false);
}

TEST_F(NativeTaskTest, TaskAndHeapSequencesMatchTheTwins) {
    EXPECT_TRUE(call(fn_8c079850));
    mem.put_string(kNameText, "a fairly long task name");
    std::vector<u32> tasks;
    auto create_step = [&](u32 list, u32 size, u32 user) {
        SCOPED_TRACE("create list " + std::to_string(list) + " size " + std::to_string(size));
        const TaskCreateArgs args{kHandlerA, kNameText, list, size, user};
        expect_same([&] { return uni_8c079918(&args); }, fn_8c079918, kHandlerA, kNameText, list,
                    size, user);
        tasks.push_back(ctx.r[0]);
    };
    auto delete_step = [&](u32 t) {
        SCOPED_TRACE("delete " + std::to_string(t));
        expect_same([&] { uni_8c079a54(t, &calls); return 0u; }, fn_8c079a54, t, 0, 0, 0, 0,
                    false);
    };
    auto alloc_step = [&](u32 size) {
        SCOPED_TRACE("allocate " + std::to_string(size));
        expect_same([&] { return uni_8c079cd8(size); }, fn_8c079cd8, size);
        return ctx.r[0];
    };
    auto free_step = [&](u32 payload) {
        SCOPED_TRACE("free " + std::to_string(payload));
        expect_same([&] { uni_8c079e08(payload); return 0u; }, fn_8c079e08, payload, 0, 0, 0, 0,
                    false);
    };
    create_step(4, 10, 1);
    create_step(4, 0, 2);
    create_step(4, 100, 3);
    create_step(9, 7, 4);
    create_step(300, 8, 5);
    create_step(4, 0x90000, 6);
    delete_step(tasks[1]);
    delete_step(tasks[0]);
    const u32 a = alloc_step(1);
    const u32 b = alloc_step(12);
    alloc_step(0);
    free_step(a);
    alloc_step(16);  // first fit over the holes the deletes and the free left
    free_step(b);
    free_step(0);
    free_step(b + 4);
    delete_step(tasks[2]);
    delete_step(tasks[3]);
    create_step(4, 24, 7);
    for (int i = 0; i < 4; ++i) alloc_step(u32(4 * i + 2));
}

}  // namespace
}  // namespace orvex::gen::test
