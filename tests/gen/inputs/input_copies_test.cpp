// Board-input copies and raw records: the switch mapping, the slot look-up (slot 4 reads its own
// argument, slots above 4 read nothing), the state-word update with its repeat timing, and the
// hold-counter step.
#include <gtest/gtest.h>

#include "gen/records/board.h"
#include "gen/records/input.h"
#include "gen/records/libc.h"
#include "gen/tavun_part_06/input_copies.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kBoardSlots[] = {6, 2, 9, 3};
constexpr u32 kRawSlots[] = {1, 0, 7, 5};

u32 board_record(u32 index) { return board::kMappedInput + 24 * index; }

class InputCopies : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 n = 0; n <= 64; n += 4)
            mem.put32(libc::kMovmemWordTable + n, n == 0 ? 0x8c0fc550 : 0x8c0fc512 + 64 - n);
        for (u32 i = 0; i < 4; ++i) {
            mem.put32(input::kBoardSlotTable + 4 * i, kBoardSlots[i]);
            mem.put32(input::kRawSlotTable + 4 * i, kRawSlots[i]);
        }
        stubs.allow(0x8c0fc4f4);  // the word copy and the board record look-up run translated
        stubs.allow(0x8c0f5266);
    }
    void call(sh4::GuestFn fn, u32 r4) {
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = r4;
        ASSERT_TRUE(run(fn));
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
    u32 field(u32 record, u32 offset) const { return mem.get16(record + offset); }
};

TEST_F(InputCopies, SwitchMapping) {
    const struct {
        u32 board;
        u32 state;
    } cases[] = {
        {0x8001, 0x2001}, {0x01f0, 0x1f00}, {0x000f, 0x000f}, {0x7e00, 0},
        {0xffff0000, 0},  {0xffffffff, 0x3f0f}, {0x0200, 0}, {0x4000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.board);
        mem.put32(board_record(kBoardSlots[1]), c.board);
        mem.put32(board_record(kRawSlots[1]), c.board);
        call(fn_8c07c620, 1);
        EXPECT_EQ(field(input::board_record(1), input::kState), c.state);
        call(fn_8c07af54, 1);
        EXPECT_EQ(field(input::raw_record(1), input::kState), c.state);
    }
}

TEST_F(InputCopies, SlotLookUp) {
    for (u32 i = 0; i < 10; ++i) mem.put32(board_record(i), 0x10u << (i % 5));
    const struct {
        sh4::GuestFn fn;
        u32 slot;
        u32 bank;
        u32 state;
    } cases[] = {
        {fn_8c07c620, 0, input::kBoardBank, 0x100u << (6 % 5)},
        {fn_8c07c620, 2, input::kBoardBank, 0x100u << (9 % 5)},
        {fn_8c07c620, 4, input::kBoardBank, 0x100u << 4},  // its own argument: board record 4
        {fn_8c07c620, 5, input::kBoardBank, 0},
        {fn_8c07af54, 3, input::kRawBank, 0x100u << 0},
        {fn_8c07af54, 4, input::kRawBank, 0x100u << 4},
        {fn_8c07af54, 7, input::kRawBank, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        const u32 record = c.bank + input::kRecordSize * c.slot;
        mem.put16(record + input::kState, 0x0005);
        call(c.fn, c.slot);
        EXPECT_EQ(field(record, input::kState), c.state);
        EXPECT_EQ(field(record, input::kPrevious), 0x0005u);
    }
}

TEST_F(InputCopies, StateWordUpdateAndRepeatTiming) {
    const u32 record = input::board_record(0);
    mem.put16(record + input::kChord, 0x3f00);
    mem.put16(record + input::kControl, 0x0019);
    mem.put16(record + input::kHoldFrames, 0x0033);
    mem.put16(record + input::kRepeatDelay, 8);
    mem.put16(record + input::kRepeatTimer, 3);
    const struct {
        const char* name;
        u32 board;
        u16 timer_before;  // written before the call
        u32 state, previous, press, release, repeat, delay, timer;
    } steps[] = {
        {"press", 0x0010, 3, 0x100, 0, 0x100, 0, 0x100, 16, 0},
        {"held, timer running", 0x0010, 5, 0x100, 0x100, 0, 0, 0, 16, 5},
        {"held, timer at 0", 0x0010, 0, 0x100, 0x100, 0, 0, 0x100, 16, 0},
        {"release", 0x0000, 7, 0, 0x100, 0, 0x100, 0, 16, 0},
        {"direction press", 0x0001, 9, 0x001, 0, 0x001, 0, 0x001, 16, 0},
        {"press and release together", 0x8000, 9, 0x2000, 0x001, 0x2000, 0x001, 0x2000, 16, 0},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        mem.put32(board_record(kBoardSlots[0]), s.board);
        mem.put16(record + input::kRepeatTimer, s.timer_before);
        call(fn_8c07c620, 0);
        EXPECT_EQ(field(record, input::kState), s.state);
        EXPECT_EQ(field(record, input::kPrevious), s.previous);
        EXPECT_EQ(field(record, input::kPressEdges), s.press);
        EXPECT_EQ(field(record, input::kReleaseEdges), s.release);
        EXPECT_EQ(field(record, input::kRepeat), s.repeat);
        EXPECT_EQ(field(record, input::kRepeatDelay), s.delay);
        EXPECT_EQ(field(record, input::kRepeatTimer), s.timer);
        EXPECT_EQ(field(record, input::kChord), 0u);
        EXPECT_EQ(field(record, input::kControl), 0x0019u);
        EXPECT_EQ(field(record, input::kHoldFrames), 0x0033u);
        // Record stores in order: previous, state, press, release, chord, [delay, timer], repeat.
        std::vector<u32> offsets;
        for (const StoreRecord& st : mem.stores)
            if (st.address >= record && st.address < record + input::kRecordSize) {
                offsets.push_back(st.address - record);
                EXPECT_EQ(st.pc, 0x8c07c620u);
            }
        std::vector<u32> expected = {2, 4, 6, 8, 0xc};
        if (s.press | s.release) expected.insert(expected.end(), {0x220, 0x222});
        expected.push_back(0xa);
        EXPECT_EQ(offsets, expected);
    }
}

TEST_F(InputCopies, HoldCounterStepClearsReleasedButtons) {
    const u32 record = input::live_record(5);
    for (u32 k = 0; k < 6; ++k) mem.put16(record + input::kHoldFrames + 2 * k, u16(10 + k));
    mem.put16(record + input::kState, 0x2a0f);
    call(fn_8c07bad8, 5);
    const u32 expected[] = {0, 11, 0, 13, 0, 15};
    std::vector<u32> cleared;
    for (u32 k = 0; k < 6; ++k) EXPECT_EQ(field(record, input::kHoldFrames + 2 * k), expected[k]);
    for (const StoreRecord& s : mem.stores) cleared.push_back(s.address - record);
    EXPECT_EQ(cleared, (std::vector<u32>{0x0e, 0x12, 0x16}));
}

}  // namespace
}  // namespace orvex::gen::test
