// The slot and stream record tables as the library initialisation leaves them.
#include <gtest/gtest.h>

#include "gen/records/sound_data_slot.h"
#include "gen/records/sound_handle_record.h"
#include "gen/tavun_part_03/sound_slot_tables.h"
#include "tests/gen/sound_mailbox/sound_mailbox_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace sound;
namespace ds = sound::data_slot;
namespace hr = sound::handle_record;

TEST_F(SoundMailboxTest, SlotTablesAreTaggedByKindAndIndex) {
    lay_out(8);
    for (u32 i = 52; i < 76; ++i) mem.put8(kBlock + i, 0x33);
    stub_fill_and_move();
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c04bef0));
    EXPECT_EQ(ctx.r[0], 0u);
    expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(field(kDataSlots), kDataSlotArea);
    EXPECT_EQ(field(kHandleRecords), kHandleRecordArea);
    for (u32 i = 52; i < 55; ++i) EXPECT_EQ(mem.get8(kBlock + i), 0x33) << "limits untouched";
    for (u32 i = 55; i < 58; ++i) EXPECT_EQ(mem.get8(kBlock + i), 0);
    for (u32 i = 58; i < 74; ++i) EXPECT_EQ(mem.get8(kBlock + i), 0xff);
    EXPECT_EQ(mem.get8(kBlock + 74), 0x33);

    struct Case {
        u32 slot;
        u32 kind;
        u8 index;
    };
    const Case cases[] = {{0, ds::kKindGlobal, 0}, {1, ds::kKindGdda, 0}, {2, ds::kKindMidi, 0},
                          {9, ds::kKindMidi, 7},   {15, ds::kKindShot, 5}, {73, ds::kKindShot, 63},
                          {74, ds::kKindStream, 0}, {88, ds::kKindStream, 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        const u32 s = kDataSlotArea + ds::kSlotSize * c.slot;
        EXPECT_EQ(mem.get32(s + ds::kKind), c.kind);
        EXPECT_EQ(mem.get8(s + ds::kIndex), c.index);
        EXPECT_EQ(mem.get8(s + 1), 0);
        EXPECT_EQ(mem.get8(s + 2), 0xff);
        EXPECT_EQ(mem.get32(s + ds::kInUse), 0u);
    }
    EXPECT_EQ(kDataSlotArea + ds::kSlotSize * 15, kDataSlotArea + 1680);
    const u32 last = kDataSlotArea + 9968;
    EXPECT_EQ(mem.get8(last + ds::kIndex), 15);
    EXPECT_EQ(mem.get8(last + 1), 0xff) << "the last slot is not cleared";
    EXPECT_EQ(mem.get32(last + ds::kInUse), 0xffffffffu);

    const u32 record = kHandleRecordArea + 10080;
    EXPECT_EQ(mem.get32(record + hr::kKind), ds::kKindStream);
    EXPECT_EQ(mem.get32(record + hr::kIndex), 15u);
    for (u32 i = 608; i < 624; ++i) EXPECT_EQ(mem.get8(record + i), 0);
    EXPECT_EQ(mem.get8(record + 8), 0xff);
    EXPECT_EQ(mem.get8(record + 624), 0xff);
}

}  // namespace
}  // namespace orvex::gen::test
