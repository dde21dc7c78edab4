// The computer opponent's command input: the command-table look-up into the frame, the rapid
// press pattern, all buttons, the random pick over the button table (with the draw and the
// scale), the duration, and the field look-up by selector.
#include <gtest/gtest.h>

#include <functional>

#include "gen/records/command.h"
#include "gen/tavun_part_07/computer_commands.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kChannel = 6;
constexpr u32 kLookup = 0x8c07d114, kFeed = 0x8c08111c, kEntryRoutine = 0x8c08104c,
              kRand = 0x8c0fc8b8;
constexpr u32 kButtonTable = 0x8c110f74, kScale = 0x8c081048;

struct Entry {
    u16 action = 0x50, command = 12, buttons = 0, condition = 0x8123, flags = 0, hold = 0;
    u8 rapid = 0;
};

class ComputerInput : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.allow(0x8c0fc658);  // the byte copy
        stubs.stub(kFeed, returns(1));
        stubs.stub(kEntryRoutine, returns(0));
        mem.put_words(kButtonTable, {0x02000100, 0x08000400, 0x20001000});
        mem.put_float(kScale, 1.0f / 32768.0f);
    }
    // The look-up fills the CommandEntry it is given.
    void table_entry(const Entry& e) {
        StubResult lookup = returns(1);
        lookup.action = [e](sh4::Ctx& c, Memory& m) {
            const u32 at = c.r[6];
            m.write16(at + command::kAction, e.action);
            m.write16(at + command::kCommand, e.command);
            m.write16(at + command::kButtons, e.buttons);
            m.write16(at + command::kCondition, e.condition);
            m.write16(at + command::kFlags, e.flags);
            m.write16(at + command::kHoldCount, e.hold);
            m.write8(at + command::kRapidInput, e.rapid);
        };
        stubs.stub(kLookup, lookup);
    }
    u32 enter(u32 character = 0x8005, u32 index = 3) {
        fill_registers();
        ctx.r[4] = kChannel;
        ctx.r[5] = character;
        ctx.r[6] = index;
        stubs.calls.clear();
        EXPECT_TRUE(run(fn_8c080e90));
        EXPECT_EQ(ctx.r[15], kStackTop);
        const auto lookups = stubs.calls_to(kLookup);
        EXPECT_EQ(lookups.size(), 1u);
        if (!lookups.empty()) {
            EXPECT_EQ(lookups[0].r[0], 0xffff8005u);  // sign-extended character
            EXPECT_EQ(lookups[0].r[1], index);
            EXPECT_EQ(lookups[0].r[2], kStackTop - 4 - 88);
        }
        return ctx.r[0];
    }
};

TEST_F(ComputerInput, RapidPresses) {
    table_entry({.command = 40, .buttons = 0x0300, .flags = 2, .rapid = 1});
    EXPECT_EQ(enter(), 1u);
    const auto feeds = stubs.calls_to(kFeed);
    ASSERT_EQ(feeds.size(), 9u);
    for (u32 i = 0; i < 9; ++i) {
        EXPECT_EQ(feeds[i].r[0], kChannel);
        EXPECT_EQ(feeds[i].r[1], 40u);  // unchanged, also from 35 on
        EXPECT_EQ(feeds[i].r[2], i % 2 ? 0u : 0x0300u);
        EXPECT_EQ(feeds[i].r[3], 1u);
        EXPECT_EQ(feeds[i].pr, 0x8c080ee0 + 4 * i);
    }
    EXPECT_TRUE(stubs.calls_to(kRand).empty());
    EXPECT_TRUE(stubs.calls_to(kEntryRoutine).empty());
}

TEST_F(ComputerInput, ButtonsOfTheCommand) {
    const struct {
        const char* name;
        Entry entry;
        u32 draw;  // rand's answer; 0xffffffff: no draw expected
        u32 buttons, duration;
    } cases[] = {
        {"all buttons", {.buttons = 0x0d00, .flags = 2, .hold = 4}, 0xffffffff, 0x0d00, 5},
        {"one of three, first", {.buttons = 0x0d00, .hold = 0}, 0, 0x0100, 1},
        {"one of three, second", {.buttons = 0x0d00}, 0x4000, 0x0400, 1},
        {"one of three, last", {.buttons = 0x0d00}, 0x7fff, 0x0800, 1},
        {"one of one", {.buttons = 0x2000, .hold = 0xffff}, 0x7fff, 0x2000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        table_entry(c.entry);
        stubs.stub(kRand, returns(c.draw));
        EXPECT_EQ(enter(), 0u);
        EXPECT_EQ(stubs.calls_to(kRand).size(), c.draw == 0xffffffff ? 0u : 1u);
        const auto entries = stubs.calls_to(kEntryRoutine);
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].r[0], kChannel);
        EXPECT_EQ(entries[0].r[1], 12u);
        EXPECT_EQ(entries[0].r[2], c.buttons);
        EXPECT_EQ(entries[0].r[3], c.duration);
        EXPECT_TRUE(stubs.calls_to(kFeed).empty());
    }
}

// No button word shares a bit with the command's buttons: rand is still drawn and the first
// pick slot is used as the stack holds it.
TEST_F(ComputerInput, NoMatchingButtonWord) {
    table_entry({.buttons = 0x8000});
    stubs.stub(kRand, returns(0x7fff));
    mem.put16(kStackTop - 4 - 88 + 56, 0x0a5a);
    EXPECT_EQ(enter(), 0u);
    EXPECT_EQ(stubs.calls_to(kRand).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kEntryRoutine).at(0).r[2], 0x0a5au);
}

TEST_F(ComputerInput, FieldBySelector) {
    table_entry({.action = 0x8050, .buttons = 0x0300, .condition = 0x7123});
    const struct {
        u32 selector, field;
    } cases[] = {{0, 0x0300}, {1, 0x7123}, {2, 0xffff8050}, {3, 0}, {0xffffffff, 0}};
    for (const auto& c : cases) {
        fill_registers();
        ctx.r[4] = 0x12345678;
        ctx.r[5] = 0x18005;
        ctx.r[6] = 9;
        ctx.r[7] = c.selector;
        stubs.calls.clear();
        ASSERT_TRUE(run(fn_8c081424));
        EXPECT_EQ(ctx.r[0], c.field);
        const auto lookups = stubs.calls_to(kLookup);
        ASSERT_EQ(lookups.size(), 1u);
        EXPECT_EQ(lookups[0].r[0], 0xffff8005u);
        EXPECT_EQ(lookups[0].r[1], 9u);
    }
}

}  // namespace
}  // namespace orvex::gen::test
