// The debug UI ring buffer: set-up, reset, push and pop with their indices that never move.
#include <gtest/gtest.h>

#include "gen/tavun_part_01/debug_ui_objects.h"
#include "tests/gen/debug_ui_objects/debug_ui_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kRing = 0x8c300000;
constexpr u32 kElement = 0x8c310000;
constexpr u32 kOut = 0x8c320000;

class DebugUiRing : public DebugUiFixture {
protected:
    void call(sh4::GuestFn fn, u32 r5 = 0, u32 r6 = 0) {
        ctx.r[4] = kRing;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ASSERT_TRUE(run(fn));
    }
    void push(u32 first_word) {
        mem.put_words(kElement, {first_word, first_word + 1, first_word + 2, first_word + 3});
        call(fn_8c02bece, kElement);
    }
    u32 fill() const { return mem.get32(kRing + ui::kFill); }
};

TEST_F(DebugUiRing, ConstructionLeavesNoBuffer) {
    call(fn_8c02bdc2);
    EXPECT_EQ(ctx.r[0], kRing);
    EXPECT_EQ(mem.get32(kRing), 3u);
    EXPECT_EQ(mem.get32(kRing + ui::kClassTable), ui::kClassRing);
    EXPECT_EQ(name_of(kRing), name_text(ui::kNameRing));
    EXPECT_EQ(mem.get32(kRing + ui::kBuffer), 0u);
    // A reset without a buffer changes nothing; a pop without one leaves its destination.
    mem.put_words(kRing + 32, {7, 8});
    mem.put32(kRing + ui::kFill, 2);
    call(fn_8c02be64);
    EXPECT_EQ(mem.get32(kRing + ui::kWriteIndex), 7u);
    EXPECT_EQ(fill(), 2u);
    mem.put32(kOut, 0x55);
    call(fn_8c02be76, kOut);
    EXPECT_EQ(mem.get32(kOut), 0x55u);
    // A push without a buffer stores nothing.
    mem.put32(kRing + ui::kRingCapacity, 4);
    mem.put32(kRing + ui::kElementSize, 16);
    mem.clear_logs();
    push(0x10);
    for (const StoreRecord& s : mem.stores) EXPECT_GE(s.address, 0x8c000000u);
    EXPECT_EQ(fill(), 2u);
}

TEST_F(DebugUiRing, PushesFillOneSlotAndPopsReadIt) {
    call(fn_8c02bdc2);
    call(fn_8c02be38, 16, 4);
    EXPECT_EQ(stubs.calls_to(ui::kHeapAllocate).back().r[0], 64u);
    const u32 buffer = mem.get32(kRing + ui::kBuffer);
    for (u32 i = 0; i < 5; ++i) push(0x100 * (i + 1));
    EXPECT_EQ(fill(), 4u);  // the fifth was dropped
    EXPECT_EQ(mem.get32(buffer), 0x400u);  // slot 0 holds the fourth
    EXPECT_EQ(mem.get32(buffer + 16), 0u);
    EXPECT_EQ(mem.get32(kRing + ui::kWriteIndex), 0u);
    // The index is stored as index + 1 and then put back.
    for (u32 i = 0; i < 4; ++i) {
        mem.put_words(kOut, {0, 0, 0, 0});
        call(fn_8c02be76, kOut);
        EXPECT_EQ(mem.get_bytes(kOut, 16), mem.get_bytes(buffer, 16));
        EXPECT_EQ(fill(), 3 - i);
    }
    mem.put32(kOut, 0x77);
    call(fn_8c02be76, kOut);
    EXPECT_EQ(mem.get32(kOut), 0x77u);
    EXPECT_EQ(fill(), 0u);
    EXPECT_EQ(mem.get32(kRing + ui::kReadIndex), 0u);
}

TEST_F(DebugUiRing, IndicesAreStoredPlusOneThenPutBack) {
    call(fn_8c02bdc2);
    call(fn_8c02be38, 16, 4);
    mem.clear_logs();
    push(0x10);
    std::vector<u32> writes;
    for (const StoreRecord& s : mem.stores)
        if (s.address == kRing + ui::kWriteIndex) writes.push_back(u32(s.value));
    EXPECT_EQ(writes, (std::vector<u32>{1, 0}));
}

TEST_F(DebugUiRing, SetUpAgainLosesTheQueueAndDestroyFreesIt) {
    call(fn_8c02bdc2);
    call(fn_8c02be38, 16, 4);
    const u32 first = mem.get32(kRing + ui::kBuffer);
    push(1);
    call(fn_8c02be38, 8, 2);
    EXPECT_EQ(released(), (std::vector<u32>{first}));
    EXPECT_EQ(fill(), 0u);
    EXPECT_EQ(mem.get32(kRing + ui::kElementSize), 8u);
    const u32 second = mem.get32(kRing + ui::kBuffer);
    stubs.calls.clear();
    call(fn_8c02bde8, 1);
    EXPECT_EQ(ctx.r[0], kRing);
    EXPECT_EQ(released(), (std::vector<u32>{second, kRing}));
    EXPECT_EQ(mem.get32(kRing), 0u);
    EXPECT_EQ(mem.get32(kRing + ui::kBuffer), 0u);
    stubs.calls.clear();
    call(fn_8c02be0a);
    EXPECT_TRUE(released().empty());
}

}  // namespace
}  // namespace orvex::gen::test
