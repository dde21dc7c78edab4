// The projectile slot table: free-slot count and search over the eight words of a side, and the
// hand-over of a projectile's two words to another side.
#include <gtest/gtest.h>

#include "gen/tavun_part_10/projectile_slots.h"
#include "tests/gen/projectiles/object_fixture.h"

namespace orvex::gen::test {
namespace {

class ProjectileSlots : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        stubs.allow(0x8c0b11a6);  // the hand-over's search runs translated
    }
    // Slot words of `side` from a bit mask of used slots (bit i = slot i holds a task).
    void use_slots(u32 side, u32 used) {
        for (u32 i = 0; i < 8; ++i) {
            mem.put32(slot_word(side, i), (used >> i & 1) ? 0x8c600000 + 0x100 * side + 4 * i : 0);
        }
    }
    u32 answer(sh4::GuestFn fn, u32 d) {
        fill_registers();
        ctx.r[4] = d;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn));
        expect_kept(before, {0, 1, 2});
        return ctx.r[0];
    }
};

TEST_F(ProjectileSlots, CountAndSearchWalkTheEightWordsOfTheSide) {
    struct Case {
        u32 used;
        u32 free, first;
    };
    const Case cases[] = {{0x00, 8, 0}, {0xff, 0, 0xffffffff}, {0x7f, 1, 7}, {0x05, 6, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.used);
        use_slots(2, c.used);
        use_slots(1, 0xff ^ c.used);  // the other side's words play no part
        // Partner words play no part either.
        for (u32 i = 0; i < 8; ++i) mem.put32(partner_word(2, i), 0x8c700000);
        EXPECT_EQ(answer(fn_8c0b114c, descriptor(2, 1)), c.free);
        EXPECT_EQ(answer(fn_8c0b11a6, descriptor(2, 0, 0x400)), c.first);
        EXPECT_TRUE(mem.stores.empty());
    }
}

TEST_F(ProjectileSlots, HandOverMovesBothWordsAndTheIdentity) {
    struct Case {
        const char* what;
        u32 old_side, index, new_side;
        u32 new_used;  // used slots of the new side before
        u32 new_slot;  // kNoSlot: no room
    };
    const Case cases[] = {
        {"to side 1, slots 0 and 1 used", 0, 3, 1, 0x03, 2},
        {"within the same side", 0, 3, 0, 0x0f, 4},
        {"to a full side", 0, 3, 1, 0xff, kNoSlot},
    };
    const u32 first = 0x8c520000, second = 0x8c520040, record = 0x8c530000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        use_slots(c.old_side, 0);
        use_slots(c.new_side, c.new_used);
        for (u32 i = 0; i < 8; ++i) mem.put32(partner_word(c.new_side, i), 0);
        mem.put32(slot_word(c.old_side, c.index), first);
        mem.put32(partner_word(c.old_side, c.index), second);
        mem.put32(second + task::kData, record);
        const u32 old_d = 0x400400 | descriptor(c.old_side, 2, 0);
        mem.put32(record + actor::kDescriptor, old_d);
        mem.put8(record + actor::kProjectileSlot, u8(c.index));
        fill_registers();
        ctx.r[4] = old_d;
        ctx.r[5] = 0xabcd0000 | c.index;  // only the low 16 bits are the index
        ctx.r[6] = descriptor(c.new_side, 1, 0x100);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0b11fe));
        expect_kept(before, {0, 1, 2, 3, 4});
        if (c.new_slot == kNoSlot) {
            EXPECT_EQ(mem.get32(slot_word(c.old_side, c.index)), 0u);
            EXPECT_EQ(mem.get32(partner_word(c.old_side, c.index)), 0u);
            EXPECT_EQ(mem.get8(record + actor::kProjectileSlot), kNoSlot);
            EXPECT_EQ(mem.get32(record + actor::kDescriptor), old_d);
            continue;
        }
        EXPECT_EQ(mem.get32(slot_word(c.new_side, c.new_slot)), first);
        EXPECT_EQ(mem.get32(partner_word(c.new_side, c.new_slot)), second);
        if (c.new_side != c.old_side) {
            EXPECT_EQ(mem.get32(slot_word(c.old_side, c.index)), 0u);
        }
        EXPECT_EQ(mem.get32(partner_word(c.old_side, c.index)), 0u);
        EXPECT_EQ(mem.get8(record + actor::kProjectileSlot), c.new_slot);
        EXPECT_EQ(mem.get32(record + actor::kDescriptor), 0x400400 | descriptor(c.new_side, 1, 0));
    }
}

// A projectile without a slot, or one whose second task has ended, is never reached through a
// word outside the table or through a null task.
TEST_F(ProjectileSlots, HandOverStaysInsideTheTableAndWritesNothingThroughANullPartner) {
    struct Case {
        const char* what;
        u32 index, partner, new_used;
    };
    const u32 first = 0x8c520000;
    const Case cases[] = {
        {"no slot", kNoSlot, 0x8c520040, 0x00},
        {"ended partner, room", 3, 0, 0x00},
        {"ended partner, no room", 3, 0, 0xff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        use_slots(0, 0);
        use_slots(1, c.new_used);
        for (u32 i = 0; i < 8; ++i) mem.put32(partner_word(1, i), 0);
        mem.put32(slot_word(0, 3), first);
        mem.put32(partner_word(0, 3), c.partner);
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = descriptor(0, 0, 0x400);
        ctx.r[5] = c.index;
        ctx.r[6] = descriptor(1, 0);
        ASSERT_TRUE(run(fn_8c0b11fe));
        EXPECT_EQ(mem.get32(slot_word(0, 3)), c.index == kNoSlot ? first : 0u);
        for (const StoreRecord& s : mem.stores) {
            const bool in_table = s.address >= player::kRecords && s.address < player::kRecordsEnd;
            EXPECT_TRUE(in_table || s.address >= kStackTop - 0x100) << std::hex << s.address;
        }
        if (c.index != kNoSlot && c.new_used == 0) {
            EXPECT_EQ(mem.get32(slot_word(1, 0)), first);
        }
        EXPECT_EQ(mem.get32(partner_word(1, 0)), 0u);
    }
}

}  // namespace
}  // namespace orvex::gen::test
