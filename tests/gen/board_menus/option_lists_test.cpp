// The game's value lists for the board option record: refusals, the membership test over one
// entry fewer than the list holds, the replacement with its save, and the list position.
#include <gtest/gtest.h>

#include "gen/tavun_part_14/option_lists.h"
#include "tests/gen/board_menus/menu_fixture.h"

namespace orvex::gen::test {
namespace {

namespace op = bm::option;
constexpr u32 kSave = 0x8c102ac6;

class OptionLists : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        stubs.stub(kSave, returns(0));
    }
    // Runs `fn` with the list words at r15.
    u32 call(sh4::GuestFn fn, const std::vector<u32>& words, u32 r4 = 0) {
        ctx.r[15] = kStackTop - 32;
        mem.put_words(ctx.r[15], words);
        ctx.r[4] = r4;
        stubs.calls.clear();
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn));
        expect_kept(before, {0, 1, 2, 4});
        EXPECT_EQ(ctx.r[15], kStackTop - 32);
        return ctx.r[0];
    }
    std::vector<u32> saves() const {
        std::vector<u32> offsets;
        for (const StubCall& c : stubs.calls_to(kSave)) offsets.push_back(c.r[0]);
        return offsets;
    }
};

TEST_F(OptionLists, MajorChoiceList) {
    struct Case {
        const char* name;
        std::vector<u8> old_list;
        std::vector<u32> words;
        u8 record_major;
        std::optional<u32> r0;
        std::vector<u8> list;
        u8 count, major, index;
        bool saved;
    };
    const Case cases[] = {
        {"start-up list, 2 not offered", {9, 9, 9, 9}, {3, 0, 1, 3}, 2, {}, {0, 1, 3, 9}, 3, 0, 0, true},
        {"3 offered at entry 2", {9, 9, 9, 9}, {3, 0, 1, 3}, 3, {}, {0, 1, 3, 9}, 3, 3, 2, false},
        {"stale entry 2 still matches", {0, 1, 3, 9}, {2, 0, 1}, 3, {}, {0, 1, 3, 9}, 2, 3, 2, false},
        {"entry 3 is not a member", {9, 9, 9, 9}, {4, 0, 1, 2, 3}, 3, {}, {0, 1, 2, 3}, 4, 0, 0, true},
        {"count 5 refused", {7, 7, 7, 7}, {5, 0, 1, 2, 3, 0}, 3, u32(-1), {7, 7, 7, 7}, 0, 3, 0, false},
        {"value 4 refused after storing it", {7, 7, 7, 7}, {3, 0, 4, 1}, 3, u32(-2), {0, 4, 7, 7}, 3, 3, 0, false},
        {"low bytes count", {9, 9, 9, 9}, {0x103, 0x200, 0x301, 0x402}, 1, {}, {0, 1, 2, 9}, 3, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put_bytes(op::kMajorList, c.old_list);
        mem.put8(op::kMajorIndex, 0x55);
        mem.put8(op::kMajorCount, 0x55);
        mem.put_bytes(op::kBase, {0, c.record_major, 0, 0, 0});
        const u32 r0 = call(fn_8c0f99e0, c.words);
        if (c.r0) EXPECT_EQ(r0, *c.r0);
        EXPECT_EQ(mem.get_bytes(op::kMajorList, 4), c.list);
        EXPECT_EQ(mem.get8(op::kMajorCount), c.count);
        EXPECT_EQ(mem.get8(op::kBase + op::kMajor), c.major);
        EXPECT_EQ(mem.get8(op::kMajorIndex), c.index);
        EXPECT_EQ(saves(), c.saved ? std::vector<u32>{0x240} : std::vector<u32>{});
    }
}

TEST_F(OptionLists, MinorChoiceRows) {
    struct Case {
        const char* name;
        u32 row;
        std::vector<u32> words;
        u8 record_minor;
        std::optional<u32> r0;
        std::vector<u8> row_after;
        u8 count, minor, index;
        bool saved;
    };
    const std::vector<u8> old(7, 9);
    const Case cases[] = {
        {"0 found at entry 2", 1, {3, 1, 2, 0}, 0, {}, {1, 2, 0, 9, 9, 9, 9}, 3, 0, 2, false},
        {"5 not offered", 2, {3, 2, 0, 1}, 5, {}, {2, 0, 1, 9, 9, 9, 9}, 3, 2, 0, true},
        {"entry 6 is not a member", 0, {7, 0, 1, 2, 3, 4, 5, 6}, 6, {}, {0, 1, 2, 3, 4, 5, 6}, 7, 0, 0, true},
        {"value 7 refused after storing it", 3, {3, 2, 7, 1}, 2, u32(-2), {2, 7, 9, 9, 9, 9, 9}, 3, 2, 0, false},
        {"count 8 refused", 1, {8}, 2, u32(-1), old, 0, 2, 0, false},
        {"row 4 refused", 4, {3, 0, 1, 2}, 2, u32(-3), old, 0x55, 2, 0, false},
        {"row 0x105 refused", 0x105, {3, 0, 1, 2}, 2, u32(-3), old, 0x55, 2, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const u32 row = c.row & 0xff;
        for (u32 k = 0; k < 4; ++k) mem.put_bytes(op::kMinorTable + 7 * k, old);
        mem.put_bytes(op::kMinorCount, {0x55, 0x55, 0x55, 0x55});
        mem.put8(op::kMinorIndex, 0x55);
        mem.put_bytes(op::kMajorList, {1, 2, 3, 0});
        mem.put_bytes(op::kBase, {0, 3, c.record_minor, 0, 0});
        const u32 r0 = call(fn_8c0f9b86, c.words, c.row);
        if (c.r0) EXPECT_EQ(r0, *c.r0);
        if (row < 4) {
            EXPECT_EQ(mem.get_bytes(op::kMinorTable + 7 * row, 7), c.row_after);
            EXPECT_EQ(mem.get8(op::kMinorCount + row), c.count);
        } else {
            for (u32 k = 0; k < 4; ++k) EXPECT_EQ(mem.get_bytes(op::kMinorTable + 7 * k, 7), old);
            EXPECT_EQ(mem.get_bytes(op::kMinorCount, 4), (std::vector<u8>{0x55, 0x55, 0x55, 0x55}));
            EXPECT_EQ(mem.get_bytes(op::kMajorList, 4), (std::vector<u8>{1, 2, 3, 0}));
        }
        EXPECT_EQ(mem.get8(op::kBase + op::kMinor), c.minor);
        EXPECT_EQ(mem.get8(op::kMinorIndex), c.index);
        EXPECT_EQ(saves(), c.saved ? std::vector<u32>{0x240} : std::vector<u32>{});
    }
}

}  // namespace
}  // namespace orvex::gen::test
