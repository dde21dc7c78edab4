// Action classification: the class set of the variant (0xffff falls back to entry 0), the class
// byte's high nibble looked up in the frame's copy of the class code table, sign extension, the
// argument widths, the missing class table, and the frame, registers and cycles of each path.
#include <gtest/gtest.h>

#include "gen/tavun_part_10/action_classes.h"
#include "tests/gen/action_classes/class_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kSelf = 0x8c0b6388;

class Classification : public ClassFixture {
protected:
    void SetUp() override {
        ClassFixture::SetUp();
        set0 = make_set(0x40);
        set1 = make_set(0x400);
        set_offset(0, 0x40);
        set_offset(1, 0x400);
        set_offset(2, 0xffff);
        set_offset(3, 0xfffe);
        set3 = make_set(0xfffe);
        class_byte(set0, 80 + 5, 0x41);
        class_byte(set0, 80 + 6, 0x48);
        class_byte(set0, 80 + 7, 0x93);
        class_byte(set1, 80 + 5, 0x20);
        class_byte(set3, 80 + 5, 0x70);
    }
    u32 classify(u32 selector, u32 variant, u32 action) {
        ctx.r[4] = selector;
        ctx.r[5] = variant;
        ctx.r[6] = action;
        EXPECT_TRUE(run(fn_8c0b6388));
        return ctx.r[0];
    }
    u32 set0 = 0, set1 = 0, set3 = 0;
};

TEST_F(Classification, CodeOfTheClassBytesHighNibble) {
    struct Case {
        u32 variant, action, code;
    };
    const Case cases[] = {
        {0, 5, 0x44},           {0, 6, 0x44},          // 0x41 and 0x48: same class
        {0, 7, 0xffffff99},     {1, 5, 0x22},          // class 9 comes back negative
        {2, 5, 0x44},           {2, 7, 0xffffff99},    // 0xffff: the set of entry 0
        {3, 5, 0x77},           {0x101, 5, 0x22},      // 0xfffe is an offset; variant's low byte
        {0, 0x10005, 0x44},     {0, 0, 0},             // action's low 16 bits; class byte 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.variant << " " << c.action);
        EXPECT_EQ(classify(0xabcd0000 | kSelector, c.variant, c.action), c.code);
        EXPECT_EQ(classify(kSelector, c.variant, c.action) & 0xf0, c.code & 0xf0);
    }
}

TEST_F(Classification, WithoutClassTableEveryActionHasCodeZero) {
    mem.put8(action_class::kClassCodeTable, 0x90);
    mem.put32(kRecord + char_data::kClass, 0);
    for (u32 action : {0u, 5u, 19u}) EXPECT_EQ(classify(kSelector, 1, action), 0xffffff90u);
}

TEST_F(Classification, FrameRegistersAndCyclesOfEachPath) {
    struct Case {
        u32 table, variant, action;
        bool t;
        u64 cycles;  // its own blocks and both callees
        u32 offset, stored_offset, set;
        u8 class_byte;
    };
    const Case cases[] = {
        {0, 0, 5, true, 145, 0, 0, 0, 0},
        {kTable, 2, 6, true, 181, 0xffff, 0x40, 0, 0x48},
        {kTable, 1, 5, false, 178, 0x400, 0x400, 0, 0x20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cycles);
        mem.put32(kRecord + char_data::kClass, c.table);
        fill_registers();
        ctx.r[4] = kSelector;
        ctx.r[5] = 0x300 | c.variant;
        ctx.r[6] = 0x70000 | c.action;
        const sh4::Ctx before = regs();
        mem.clear_logs();
        EXPECT_EQ(run_cycles(fn_8c0b6388), c.cycles);
        // The class-table look-up leaves MACL at the record row's offset.
        EXPECT_EQ(ctx.macl, char_data::kRecordSize * kRow);
        sh4::Ctx kept = before;
        kept.macl = ctx.macl;
        expect_kept(kept, {0, 1, 2, 3});
        const u32 base = kStackTop - 52;
        EXPECT_EQ(ctx.r[2], base);
        EXPECT_EQ(ctx.r[3], 0xfffffffcu);
        EXPECT_EQ(ctx.t, c.t);
        std::vector<StoreRecord> own;
        for (const StoreRecord& s : mem.stores)
            if (s.pc == kSelf) own.push_back(s);
        std::vector<StoreRecord> want = {
            {kStackTop - 4, 4, kCallerPr, kSelf},   {kStackTop - 8, 4, kSelector, kSelf},
            {kStackTop - 9, 1, u8(0x300 | c.variant), kSelf},
            {kStackTop - 12, 2, c.action, kSelf},   {kStackTop - 13, 1, 0, kSelf},
            {kStackTop - 36, 4, 80 + c.action, kSelf},
            {kStackTop - 20, 4, c.table, kSelf},
        };
        if (c.table != 0) {
            const u32 set = kTable + c.stored_offset;
            want.push_back({kStackTop - 24, 4, c.offset, kSelf});
            if (c.offset == 0xffff) want.push_back({kStackTop - 24, 4, c.stored_offset, kSelf});
            want.push_back({kStackTop - 28, 4, set, kSelf});
            want.push_back({kStackTop - 32, 4, 4, kSelf});
            want.push_back({kStackTop - 13, 1, c.class_byte, kSelf});
        }
        EXPECT_EQ(own, want);
        for (u32 i = 0; i < 16; ++i) EXPECT_EQ(mem.get8(base + i), u8(0x11 * i));  // the copy
        const u32 index = c.class_byte >> 4;
        EXPECT_EQ(ctx.r[0], u32(s32(s8(0x11 * index))));
    }
}

}  // namespace
}  // namespace orvex::gen::test
