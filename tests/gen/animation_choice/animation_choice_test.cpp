// The animation choice over a synthetic AnimationTable (pointer, category, the 0x80 mark, the
// look-up's arguments) and the byte step's gates, its walk and the r0 it leaves.
#include <gtest/gtest.h>

#include "gen/records/fighter_control.h"
#include "gen/tavun_part_06/animation_choice.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace fighter_control;

constexpr u32 kActor = 0x8c400000;
constexpr u32 kTable = 0x8c500000;
constexpr u32 kTableLookup = 0x8c0bcc3a;

class AnimationChoice : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put_bytes(kActor, std::vector<u8>(actor::kRecordSize, 0));
        mem.put32(kActor + actor::kDescriptor, 0x8114);
        mem.put16(kActor + actor::kCharId, 0x8123);
        mem.put8(kActor + actor::kScriptByteF7, 0x92);
        mem.put32(kActor + actor::kActionFlags498, 0x1);
        mem.put32(kActor + actor::kAnimDataPtr, 0x8c5000ff);
        mem.put8(kActor + actor::kActionCategory, 0x77);
        // Three actions: data at +8, +12 and +16, categories 0x81, 0x82, 0x83, then more bytes.
        mem.put_words(kTable, {0x00080003, 0x0010000c});
        mem.put_bytes(kTable + 8, {0x81, 0x11, 0x12, 0x13, 0x82, 0x21, 0x22, 0x23, 0x83, 0x31});
        fill_registers();
        ctx.r[4] = kActor;
    }
};

TEST_F(AnimationChoice, ChoosesTheActionsData) {
    struct Case {
        const char* name;
        u32 table, action;
        u32 pointer;
        u8 category;
    };
    const Case cases[] = {
        {"action 0", kTable, 0, kTable + 8, 0x81},
        {"action 2", kTable, 2, kTable + 16, 0x83},
        {"only the low 16 bits count", kTable, 0x10001, kTable + 12, 0x82},
        {"action equal to the count", kTable, 3, 0, 0},
        {"no table", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        stubs.stub(kTableLookup, returns(c.table));
        stubs.calls.clear();
        mem.clear_logs();
        ctx.r[5] = c.action;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c079176));
        EXPECT_EQ(mem.get32(kActor + actor::kAnimDataPtr), c.pointer);
        EXPECT_EQ(mem.get8(kActor + actor::kActionCategory), c.category);
        EXPECT_EQ(mem.get32(kActor + actor::kActionFlags498), 0x81u);
        EXPECT_EQ(ctx.r[0], 0x81u);
        ASSERT_EQ(stubs.calls.size(), 1u);
        EXPECT_EQ((std::vector<u32>{stubs.calls[0].r[0], stubs.calls[0].r[1], stubs.calls[0].r[2]}),
                  (std::vector<u32>{0x8114, 0x8123, 0x92}));
        EXPECT_EQ(stubs.calls[0].pr, 0x8c07919au);
        // Pointer and category are cleared first, and once more without a table.
        std::vector<u32> field_stores;
        for (const StoreRecord& s : mem.stores)
            if (s.address == kActor + actor::kAnimDataPtr || s.address == kActor + actor::kActionCategory)
                field_stores.push_back(s.address - kActor);
        const std::vector<u32> cleared = {0x200, 0x204};
        const std::vector<u32> twice = {0x200, 0x204, 0x200, 0x204};
        EXPECT_EQ(field_stores, c.table == 0 || c.pointer != 0 ? twice : cleared);
        EXPECT_EQ(ctx.r[15], before.r[15]);
        EXPECT_EQ(ctx.pr, before.pr);
    }
}

TEST_F(AnimationChoice, ByteStepWalksWhileEnabled) {
    struct Case {
        const char* name;
        u8 flags281;
        u32 flags270, pointer;
        u32 pointer_after;
        u8 category_after;
        u32 flags498_after, r0;
    };
    const Case cases[] = {
        {"bit 3 of +0x281 clear", 0xf7, 0x20, kTable + 8, kTable + 8, 0x77, 0x1, 0xfffffff7},
        {"bit 5 of +0x270 clear", 0x08, 0xffdf, kTable + 8, kTable + 8, 0x77, 0x1, 0xffdf},
        {"one byte on", 0x08, 0x20, kTable + 8, kTable + 9, 0x11, 0x81, 0x81},
        {"no data: category 0", 0x08, 0x20, 0, 0, 0, 0x81, 0x81},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        mem.put8(kActor + kFlags281, c.flags281);
        mem.put32(kActor + actor::kStateFlags270, c.flags270);
        mem.put32(kActor + actor::kAnimDataPtr, c.pointer);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c079230));
        EXPECT_EQ(mem.get32(kActor + actor::kAnimDataPtr), c.pointer_after);
        EXPECT_EQ(mem.get8(kActor + actor::kActionCategory), c.category_after);
        EXPECT_EQ(mem.get32(kActor + actor::kActionFlags498), c.flags498_after);
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(mem.get32(before.r[15] - 4), kActor);  // the actor at +12 of the 16-byte frame
        EXPECT_EQ(ctx.r[15], before.r[15]);
    }
}

TEST_F(AnimationChoice, TwoStepsAfterAChoice) {
    stubs.stub(kTableLookup, returns(kTable));
    mem.put8(kActor + kFlags281, 0x08);
    mem.put32(kActor + actor::kStateFlags270, 0x20);
    ctx.r[5] = 1;
    ASSERT_TRUE(run(fn_8c079176));
    ASSERT_TRUE(run(fn_8c079230));
    ASSERT_TRUE(run(fn_8c079230));
    EXPECT_EQ(mem.get32(kActor + actor::kAnimDataPtr), kTable + 14);
    EXPECT_EQ(mem.get8(kActor + actor::kActionCategory), 0x22u);
}

}  // namespace
}  // namespace orvex::gen::test
