// Input records: the channel of a descriptor, the three field readers, the control writers, the
// state-word clear and the channel hook, with their stores, store pcs and cycles.
#include <gtest/gtest.h>

#include "gen/records/input.h"
#include "gen/tavun_part_06/input_records.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

// Distinct values for the words +0x000 .. +0x018, bit 15 set in the press edges.
constexpr u16 kFields[] = {0x0011, 0x0102, 0x0304, 0x8506, 0x0708, 0x090a, 0x0b0c,
                           0x0d0e, 0x0f10, 0x1112, 0x1314, 0x1516, 0x1718};

class InputRecords : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.allow(0x8c07a1d0);  // the translated channel hook runs
    }
    void fill_record(u32 record) {
        for (u32 i = 0; i < std::size(kFields); ++i) mem.put16(record + 2 * i, kFields[i]);
    }
    void setup(u32 r4, u32 r5 = 0) {
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = r4;
        ctx.r[5] = r5;
    }
    // The selected field as the readers return it: sign-extended, or 0.
    static u32 expected_field(u32 selector) {
        const int offsets[] = {2, 4, 6, 8, 0, -1, -1, 0x0a, 0x0c};
        if (selector >= std::size(offsets) || offsets[selector] < 0) return 0;
        return u32(s32(s16(kFields[offsets[selector] / 2])));
    }
};

TEST_F(InputRecords, ChannelOfADescriptor) {
    const struct {
        u32 descriptor, channel;
    } cases[] = {{0x200, 4}, {0x203, 7}, {0x100, 0}, {0xffffffff, 7}, {0x1, 1}, {0x1fe, 2}, {0x20e, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.descriptor);
        setup(c.descriptor);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c07a3e2));
        EXPECT_EQ(ctx.r[0], c.channel);
        expect_kept(before, {0});
        // The 8-byte frame: the descriptor at +4, the channel at +0 (bit 9 adds 4 in place).
        const u32 frame = kStackTop - 8;
        std::vector<StoreRecord> expected = {{frame + 4, 4, c.descriptor, 0x8c07a3e2},
                                             {frame, 4, c.descriptor & 3, 0x8c07a3e2}};
        if (c.descriptor & 0x200) expected.push_back({frame, 4, c.channel, 0x8c07a3e2});
        EXPECT_EQ(mem.stores, expected);
        EXPECT_EQ(ctx.cycles - before.cycles, 3u + expected.size() + (c.descriptor & 0x200 ? 2 : 1));
    }
}

TEST_F(InputRecords, ReadersSelectFieldsOfTheirBank) {
    const struct {
        sh4::GuestFn fn;
        u32 record;
        bool hook;
    } readers[] = {
        {fn_8c07a47e, input::live_record(3), true},
        {fn_8c07a52a, input::raw_record(3), false},
        {fn_8c07c7c2, input::board_record(3), false},
    };
    const u32 selectors[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0xffffffff};
    for (const auto& reader : readers) {
        fill_record(reader.record);
        for (u32 s : selectors) {
            SCOPED_TRACE(testing::Message() << std::hex << reader.record << " selector " << s);
            setup(3, s);
            const sh4::Ctx before = regs();
            ASSERT_TRUE(run(reader.fn));
            EXPECT_EQ(ctx.r[0], expected_field(s));
            expect_kept(before, {0, 1});
            EXPECT_EQ(ctx.r[1], reader.record);
            const bool loads = expected_field(s) != 0;
            if (reader.hook) {
                // Entry, pr pushed, the call, the hook (entry, push, return), pr reloaded, return.
                ASSERT_EQ(mem.stores.size(), 2u);
                EXPECT_EQ(mem.stores[0].pc, 0x8c07a47eu);
                EXPECT_EQ(mem.stores[1].pc, 0x8c07a1d0u);
                EXPECT_EQ(mem.stores[1].value, 3u);
                EXPECT_EQ(ctx.cycles - before.cycles, 11u + (loads ? 1 : 0));
            } else {
                EXPECT_TRUE(mem.stores.empty());  // not even the stack word below r15
                EXPECT_EQ(ctx.cycles - before.cycles, 3u + (loads ? 1 : 0));
            }
        }
    }
}

TEST_F(InputRecords, ChannelOneReadsItsOwnRecord) {
    fill_record(input::live_record(1));
    mem.put16(input::live_record(5) + input::kState, 0x7777);
    setup(1, input::kSelectState);
    ASSERT_TRUE(run(fn_8c07a47e));
    EXPECT_EQ(ctx.r[0], 0x0304u);
    // The hook overwrote its pushed channel with 5; nothing reads it back.
    ASSERT_EQ(mem.stores.size(), 3u);
    EXPECT_EQ(mem.stores[1].value, 1u);
    EXPECT_EQ(mem.stores[2].value, 5u);
    EXPECT_EQ(mem.stores[2].address, mem.stores[1].address);
}

TEST_F(InputRecords, ChannelHookLeavesItsPushBelowTheStack) {
    const struct {
        u32 channel, slot;
    } cases[] = {{0, 0}, {1, 5}, {5, 5}, {7, 7}, {0x123, 0x123}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channel);
        setup(c.channel);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c07a1d0));
        EXPECT_EQ(ctx.r[0], c.channel);
        expect_kept(before, {0});
        EXPECT_EQ(words_below_stack(1)[0], c.slot);
    }
}

TEST_F(InputRecords, ControlWritersKeepTheLowHalfOfTheValue) {
    const struct {
        const char* name;
        sh4::GuestFn fn;
        u32 self;
        u16 old_word;
        u32 value;
        u16 new_word;
    } cases[] = {
        {"set", fn_8c07bb6c, 0x8c07bb6c, 0x00ff, 0x12340011, 0x0011},
        {"set zero", fn_8c07bb6c, 0x8c07bb6c, 0xffff, 0xffff0000, 0x0000},
        {"add bits", fn_8c07bba4, 0x8c07bba4, 0x0011, 0x00010008, 0x0019},
        {"add bit 15", fn_8c07bba4, 0x8c07bba4, 0x0001, 0x8000, 0x8001},
        {"clear bits", fn_8c07bbe0, 0x8c07bbe0, 0x801f, 0xffff0011, 0x800e},
        {"clear absent bits", fn_8c07bbe0, 0x8c07bbe0, 0x0010, 0x0001, 0x0010},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const u32 control = input::live_record(2) + input::kControl;
        mem.put16(control, c.old_word);
        mem.put16(control + 2, 0x5a5a);
        setup(2, c.value);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(c.fn));
        ASSERT_EQ(mem.stores.size(), 3u);  // pr, the hook's push, the control word
        EXPECT_EQ(mem.stores[0].pc, c.self);
        EXPECT_EQ(mem.stores[2], (StoreRecord{control, 2, c.new_word, c.self}));
        EXPECT_EQ(mem.get16(control + 2), 0x5a5a);
        EXPECT_EQ(ctx.r[5], c.value & 0xffff);
        expect_kept(before, {0, 1, 2, 5});
    }
}

TEST_F(InputRecords, SettingThenClearingRestoresTheOtherBits) {
    const u32 control = input::live_record(6) + input::kControl;
    mem.put16(control, 0x0105);
    setup(6, 0x001a);
    ASSERT_TRUE(run(fn_8c07bba4));
    EXPECT_EQ(mem.get16(control), 0x011f);
    setup(6, 0x001a);
    ASSERT_TRUE(run(fn_8c07bbe0));
    EXPECT_EQ(mem.get16(control), 0x0105);
}

TEST_F(InputRecords, StateClearZeroesTheStateWordsAndHoldCounters) {
    const u32 record = input::live_record(4);
    fill_record(record);
    mem.put16(record + input::kChangeHead, 9);
    mem.put16(record + input::kFrameFill, 7);
    setup(4);
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c07a40c));
    std::vector<u32> expected;
    for (u32 offset : {0x0, 0x2, 0x4, 0x6, 0x8, 0xa, 0xe, 0x10, 0x12, 0x14, 0x16, 0x18})
        expected.push_back(record + offset);
    std::vector<u32> stored;
    for (const StoreRecord& s : mem.stores) {
        EXPECT_EQ(s.size, 2u);
        EXPECT_EQ(s.value, 0u);
        EXPECT_EQ(s.pc, 0x8c07a40cu);
        stored.push_back(s.address);
    }
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(mem.get16(record + input::kChord), kFields[6]);
    EXPECT_EQ(mem.get16(record + input::kChangeHead), 9);
    EXPECT_EQ(mem.get16(record + input::kFrameFill), 7);
    expect_kept(before, {1});
    EXPECT_EQ(ctx.cycles - before.cycles, 15u);
}

}  // namespace
}  // namespace orvex::gen::test
