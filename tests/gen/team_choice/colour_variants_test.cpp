// Colour numbers from button words, and the clash resolution between slots of one character.
#include <gtest/gtest.h>

#include "gen/tavun_part_06/colour_variants.h"
#include "tests/gen/team_choice/team_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kPreferenceTable = 0x8c11089d;
constexpr u32 kTakenTable = 0x8c1108cd;
constexpr std::array<u8, 12> kRow3 = {7, 2, 9, 0, 1, 3, 4, 5, 6, 8, 10, 11};

TEST_F(TeamTest, ButtonWordGivesColourNumber) {
    struct Case {
        u32 word;
        u32 colour;
    };
    const Case cases[] = {{0x0100, 0}, {0x0800, 3}, {0x1400, 6}, {0x2200, 9}, {0x3100, 4},
                          {0x1000, 0}, {0x0300, 0}, {0x2000, 0}, {0x2c00, 10}, {0xffff0a00, 1},
                          {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        fill_registers();
        ctx.r[4] = c.word;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c06e2b4));
        EXPECT_EQ(ctx.r[0], c.colour);
        expect_kept(before, {0, 1, 2});
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

class ColourClash : public TeamTest {
protected:
    void SetUp() override {
        TeamTest::SetUp();
        stubs.allow(kMovmemBytes);
        for (u32 i = 0; i < 36; ++i) mem.put8(kPreferenceTable + i, u8(0x40 + i));  // rows 0-2
        for (u32 i = 0; i < 12; ++i) mem.put8(kPreferenceTable + 36 + i, kRow3[i]);
        reset();
    }
    void reset() {
        for (u32 i = 0; i < 12; ++i) mem.put8(kTakenTable + i, 0);
        for (u32 p = 0; p < 4; ++p)
            for (u32 s = 0; s < 3; ++s) slot(p, s, 0xff, 0xff);
    }
    void slot(u32 p, u32 s, u8 character, u8 colour) {
        mem.put8(player::team_slot(p, s) + player::kSlotCharId, character);
        mem.put8(player::team_slot(p, s) + player::kSlotField05, colour);
    }
    u32 resolve(u32 character, u32 wanted) {
        fill_registers();
        ctx.r[4] = 0x12345600 | character;
        ctx.r[5] = 0xabcdef00 | wanted;
        mem.clear_logs();
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn_8c06e138));
        expect_kept(before, {0, 1, 2, 3, 6, 7});
        EXPECT_EQ(ctx.r[15], kStackTop);
        return ctx.r[0];
    }
};

TEST_F(ColourClash, ResolvesAgainstTheOtherSlots) {
    struct Case {
        const char* name;
        std::vector<std::array<u8, 4>> slots;  // player, slot, character, colour
        std::vector<u8> taken;                 // initial flags set
        u32 character, wanted, result;
    };
    const Case cases[] = {
        {"no slot holds the character", {{1, 0, 4, 7}}, {}, 5, 7, 7},
        {"no slot holds it, wanted 0xff kept", {}, {}, 5, 0xff, 0xffffffff},
        {"another colour of the character", {{1, 0, 5, 3}}, {}, 5, 7, 7},
        {"two preferred colours held", {{1, 0, 5, 7}, {2, 1, 5, 2}}, {}, 5, 2, 9},
        {"initial flags count too", {{1, 0, 5, 7}, {2, 1, 5, 2}}, {9, 0}, 5, 7, 1},
        {"the slot being set clashes with 0xff", {{0, 1, 5, 0xff}}, {}, 5, 0xff, 7},
        {"slot being set beside a held colour", {{0, 1, 5, 0xff}, {1, 2, 5, 7}}, {}, 5, 0xff, 2},
        {"every colour taken: the wanted one stays",
         {{0, 0, 5, 7}, {3, 2, 5, 1}},
         {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11},
         5, 7, 7},
        {"player 3, slot 2 is scanned", {{3, 2, 6, 4}}, {}, 6, 4, 7},
        {"colour bytes compare as bytes", {{2, 0, 0x90, 0xfe}}, {}, 0x90, 0xfe, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        for (const auto& s : c.slots) slot(s[0], s[1], s[2], s[3]);
        for (u8 t : c.taken) mem.put8(kTakenTable + t, 1);
        EXPECT_EQ(resolve(c.character, c.wanted), c.result);
        // Only the stack is written (the frame, and the byte copy's own saves below it).
        for (const StoreRecord& s : mem.stores) {
            EXPECT_GE(s.address, kStackTop - 0x100);
            EXPECT_LT(s.address, kStackTop);
        }
    }
}

TEST_F(ColourClash, TablesAreCopiedIntoTheFrameOnEveryCall) {
    slot(1, 0, 5, 7);
    resolve(5, 7);
    const u32 sp = kStackTop - 84;
    // pr, the two argument bytes and the clash word, then the two byte copies in ascending order.
    std::vector<u32> copied;
    for (const StoreRecord& s : mem.stores)
        if (s.size == 1 && s.address >= sp && s.address < sp + 60 && s.pc != 0x8c06e138) copied.push_back(s.address - sp);
    ASSERT_EQ(copied.size(), 60u);
    for (u32 i = 0; i < 60; ++i) EXPECT_EQ(copied[i], i);
    for (u32 i = 0; i < 48; ++i) EXPECT_EQ(mem.get8(sp + i), i < 36 ? 0x40 + i : kRow3[i - 36]);
    // Colour 7 of the other slot is flagged in the frame's copy, not in the program image.
    EXPECT_EQ(mem.get8(sp + 48 + 7), 1);
    EXPECT_EQ(mem.get8(kTakenTable + 7), 0);
    EXPECT_EQ(mem.stores.front().address, kStackTop - 4);
    EXPECT_EQ(mem.stores.front().value, kCallerPr);
}

}  // namespace
}  // namespace orvex::gen::test
