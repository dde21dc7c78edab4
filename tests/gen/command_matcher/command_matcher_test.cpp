// The command matcher over a synthetic frame log and candidate table: which entry wins and in
// which update, what a final match and a request match leave in the actor, the member byte and
// variant offset carried between entries, the input, held-button, gauge and availability
// tests, the lock and the frame count; and the return addresses of its calls.
#include <gtest/gtest.h>

#include "tests/gen/command_matcher/matcher_fixture.h"

namespace orvex::gen::test {
namespace {

class CommandMatcher : public MatcherTest {};

TEST_F(CommandMatcher, WhichEntryMatches) {
    // Updates newest first: 0x0104 (0x0100 newly pressed, direction 4 held), then 0x0004, then
    // 0x0208 (0x0200 pressed), then 0.
    const std::vector<u16> log = {0x0104, 0x0004, 0x0208, 0x0000};
    const struct {
        const char* name;
        std::vector<Candidate> entries;
        u16 fill;
        u32 latest;
        u32 result;
    } cases[] = {
        {"pressed button and held direction", {{.action = 0x31, .buttons = 0x0104}}, 4, 0, 0x00010031},
        {"direction not held", {{.action = 0x31, .buttons = 0x0108}}, 4, 0, 0xffff},
        {"held, not newly pressed", {{.action = 0x31, .buttons = 0x0100}}, 4, 0, 0x00010031},
        {"an older update", {{.action = 0x32, .buttons = 0x0200}}, 4, 0, 0x00010032},
        {"older update beyond the frame count", {{.action = 0x32, .buttons = 0x0200}}, 2, 0, 0xffff},
        {"latest only", {{.action = 0x32, .buttons = 0x0200}}, 4, 1, 0xffff},
        {"latest only with an empty frame count", {{.action = 0x31, .buttons = 0x0100}}, 0, 1, 0x00010031},
        {"empty frame count", {{.action = 0x31, .buttons = 0x0100}}, 0, 0, 0xffff},
        {"newest update wins over table order",
         {{.action = 0x32, .buttons = 0x0200}, {.action = 0x31, .buttons = 0x0100}}, 4, 0, 0x00010031},
        {"table order within an update",
         {{.action = 0x33, .buttons = 0x0004, .extra = 0x0100}, {.action = 0x31, .buttons = 0x0100}}, 4, 0, 0x00010033},
        {"no buttons always passes the input test", {{.action = 0x34}}, 4, 0, 0x00010034},
        {"held button outside the allowed ones", {{.action = 0x35, .buttons = 0x0004}}, 1, 0, 0xffff},
        {"held button allowed as extra", {{.action = 0x35, .buttons = 0x0004, .extra = 0x0100}}, 1, 0, 0x00010035},
        {"gauge 0 below the minimum", {{.action = 0x36, .meter_min = 1}}, 4, 0, 0xffff},
        {"gauge 1 below the minimum", {{.action = 0x36, .gauge2_min = 1}}, 4, 0, 0xffff},
        {"two-frame word: the chord of the last two updates",
         {{.action = 0x37, .buttons = 0x0304, .flags = 0x10000}}, 4, 0, 0xffff},
        {"the action plus the variant carries into the link code",
         {{.action = 0xffff, .flags = 0x1000}}, 4, 0, 0x00010001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frames(log, c.fill);
        table(kTable, c.entries);
        stubs.stub(kVariant, returns(0x102));  // its low byte: 2
        EXPECT_EQ(match(u32(c.entries.size()), c.latest), c.result);
    }
}

// A chord pressed over two updates: the two-frame word holds both buttons.
TEST_F(CommandMatcher, TwoFrameWord) {
    frames({0x0304, 0x0104, 0x0004}, 3);
    table(kTable, {{.action = 0x37, .buttons = 0x0304, .flags = 0x10000}});
    EXPECT_EQ(match(1), 0x00010037u);
    table(kTable, {{.action = 0x37, .buttons = 0x0304}});  // the single-frame word has 0x0200 only
    EXPECT_EQ(match(1), 0xffffu);
}

TEST_F(CommandMatcher, FinalMatchEffects) {
    frames({0x0104, 0x0004}, 2);
    table(kTable, {{.action = 0x40, .buttons = 0x0100, .extra = 0x0000, .history_mode = 3,
                    .meter_cost = 5, .gauge2_cost = -2}});
    mem.put16(kActor + actor::kResourceChange4da, 0x0003);
    mem.put16(kActor + actor::kResourceChange4e0, 0x7fff);
    mem.put32(kActor + actor::kActionFlags498, 0x0c01);
    mem.put8(kActor + actor::kSwitchMember507, 9);
    stubs.stub(kAvailability, returns(0xabcd8001));
    EXPECT_EQ(match(1), 0x80010040u);
    EXPECT_EQ(mem.get16(kActor + actor::kResourceChange4da), 0xfffe);  // 16-bit wrap
    EXPECT_EQ(mem.get16(kActor + actor::kResourceChange4e0), 0x8001);
    EXPECT_EQ(mem.get32(kActor + actor::kActionFlags498), 0x0001u);   // bits 10 and 11 cleared
    EXPECT_EQ(mem.get8(kActor + actor::kSwitchMember507), 255);       // no switch condition ran
    const auto resets = stubs.calls_to(kHistoryReset);
    ASSERT_EQ(resets.size(), 1u);
    EXPECT_EQ(resets[0].r[0], kChannel);
    EXPECT_EQ(resets[0].r[1], 3u);
    const auto checks = stubs.calls_to(kAvailability);
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].r[0], kActor);
    EXPECT_EQ(checks[0].r[1], 0x40u);
    // Bit 13 of +0x498 keeps bits 10 and 11.
    mem.put32(kActor + actor::kActionFlags498, 0x2c00);
    table(kTable, {{.action = 0x40, .buttons = 0x0800}});
    EXPECT_EQ(match(1), 0xffffu);
    EXPECT_EQ(mem.get32(kActor + actor::kActionFlags498), 0x2c00u);
}

TEST_F(CommandMatcher, LockedMatcherDoesNothing) {
    frames({0x0104}, 1);
    table(kTable, {{.action = 0x40}});
    mem.put16(kActor + actor::kInputLock4fe, 0x8000);
    mem.put32(kActor + actor::kActionFlags498, 0x0c00);
    EXPECT_EQ(match(1), 0xffffu);
    EXPECT_EQ(mem.get32(kActor + actor::kActionFlags498), 0x0c00u);
    for (const auto& c : stubs.calls) ADD_FAILURE() << "call to " << std::hex << c.target;
    for (const auto& s : mem.stores) EXPECT_LT(s.address, kStackTop);
}

TEST_F(CommandMatcher, RequestEntriesAndCarriedValues) {
    frames({0x0104, 0x0004}, 2);
    mem.put8(kActor + actor::kSelectorByte57d, 0xfe);  // -2: windows of 1
    stubs.stub(kPlain, returns(1));
    stubs.stub(kHeight, returns(1));
    stubs.stub(kSwitchD, returns(0));
    stubs.stub(kSwitchA, returns(2));
    stubs.stub(kVariant, returns(5));
    const struct {
        const char* name;
        std::vector<Candidate> entries;
        u32 result, requests, flags498;
        u8 member;
        u32 resets;
    } cases[] = {
        {"request bit 0x01, then the final entry",
         {{.action = 0x50, .flags = 0x2000}, {.action = 0x51}}, 0x00010051, 0x01, 0, 255, 2},
        {"the first request bit of the precedence", {{.action = 0x50, .flags = 0x8300}}, 0xffff, 0x04, 0, 255, 2},
        {"switch request 0x10", {{.action = 0x50, .flags = 0x200}}, 0xffff, 0x10, 0, 0, 2},
        {"height bits take precedence over requests",
         {{.action = 0x50, .flags = 0x2001}, {.action = 0x51, .flags = 0x0002}}, 0xffff, 0, 0xc00, 255, 4},
        {"member byte of a failed entry reaches the final match",
         {{.action = 0x50, .meter_min = 1, .flags = 0x4}, {.action = 0x51}}, 0x00010051, 0, 0, 2, 1},
        {"variant of a request entry added to the final action",
         {{.action = 0x50, .flags = 0x3000}, {.action = 0x51}}, 0x00010056, 0x01, 0, 255, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(kActor + actor::kPendingInput4a0, 0x100);
        mem.put32(kActor + actor::kActionFlags498, 0);
        mem.put16(kActor + actor::kPendingWindow39a, 0x7777);
        mem.put16(kActor + actor::kPendingWindow39c, 0x7777);
        mem.put8(kActor + actor::kSwitchMember507, 0x77);
        table(kTable, c.entries);
        // A request entry matches in both updates: its effects come once per update.
        EXPECT_EQ(match(u32(c.entries.size())), c.result);
        EXPECT_EQ(mem.get32(kActor + actor::kPendingInput4a0), 0x100 | c.requests);
        EXPECT_EQ(mem.get32(kActor + actor::kActionFlags498), c.flags498);
        const u16 window = c.requests ? 1 : 0x7777;
        EXPECT_EQ(mem.get16(kActor + actor::kPendingWindow39a), window);
        EXPECT_EQ(mem.get16(kActor + actor::kPendingWindow39c), window);
        EXPECT_EQ(mem.get8(kActor + actor::kSwitchMember507), c.result == 0xffff ? 0x77 : c.member);
        EXPECT_EQ(stubs.calls_to(kHistoryReset).size(), c.resets);
    }
}

TEST_F(CommandMatcher, ConditionsAndTheirCalls) {
    frames({0x0104}, 1);
    const struct {
        const char* name;
        Candidate entry;
        u32 target, answer;
        u32 r5;  // the second argument passed
        u32 pr;
        bool matches;
    } cases[] = {
        {"command check refuses", {.action = 1, .command = 40}, kCommandCheck, 0, 40, 0x8c07f88c, false},
        {"command check passes", {.action = 1, .command = 40}, kCommandCheck, 1, 40, 0x8c07f88c, true},
        {"height bit 0", {.action = 1, .flags = 0x1}, kHeight, 0, 0x5a000555, 0x8c07f8b6, false},
        {"height bit 1", {.action = 1, .flags = 0x2}, kHeight, 0, 0x5a000555, 0x8c07f8e4, false},
        {"switch A 0", {.action = 1, .flags = 0x4}, kSwitchA, 0xff, 0, 0x8c07f906, false},
        {"switch A 1", {.action = 1, .flags = 0x8}, kSwitchA, 0x1ff, 1, 0x8c07f930, false},
        {"switch B 0", {.action = 1, .flags = 0x10}, kSwitchB, 0, 0, 0x8c07f966, true},
        {"switch B 1", {.action = 1, .flags = 0x20}, kSwitchB, 0xff, 1, 0x8c07f990, false},
        {"switch C 0", {.action = 1, .flags = 0x40}, kSwitchC, 0xff, 0, 0x8c07f9ba, false},
        {"switch C 1", {.action = 1, .flags = 0x80}, kSwitchC, 1, 1, 0x8c07f9ee, true},
        {"switch D 0", {.action = 1, .flags = 0x100}, kSwitchD, 0xff, 0, 0x8c07fa1a, false},
        {"switch D 1", {.action = 1, .flags = 0x200}, kSwitchD, 0xff, 1, 0x8c07fa46, false},
        {"near", {.action = 1, .buttons = 0x0100, .flags = 0x400}, kFarCheck, 0, 0x0100, 0x8c07fa82, true},
        {"near refused", {.action = 1, .buttons = 0x0100, .flags = 0x400}, kFarCheck, 1, 0x0100, 0x8c07fa82, false},
        {"far", {.action = 1, .flags = 0x800}, kFarCheck, 1, 0, 0x8c07faa8, true},
        {"far refused", {.action = 1, .flags = 0x800}, kFarCheck, 0, 0, 0x8c07faa8, false},
        {"plain 0", {.action = 1, .flags = 0x2000}, kPlain, 0, 0, 0x8c07facc, false},
        {"plain 1", {.action = 1, .flags = 0x4000}, kPlain, 0, 0, 0x8c07faf8, false},
        {"plain 2", {.action = 1, .flags = 0x8000}, kPlain, 0, 0, 0x8c07fb1a, false},
        {"availability refuses", {.action = 0x8123}, kAvailability, 0xffff0000, 0xffff8123, 0x8c07fbfe, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.stub(c.target, returns(c.answer));
        table(kTable, {c.entry});
        const u32 result = match(1);
        EXPECT_EQ(result != 0xffff, c.matches);
        const auto calls = stubs.calls_to(c.target);
        ASSERT_EQ(calls.size(), 1u);
        if (c.target == kCommandCheck) {
            EXPECT_EQ(calls[0].r[0], kChannel);
            EXPECT_EQ(calls[0].r[2], 0u);
        } else {
            EXPECT_EQ(calls[0].r[0], kActor);
        }
        if (c.target != kHeight) {
            EXPECT_EQ(calls[0].r[1], c.r5);
        }
        EXPECT_EQ(calls[0].pr, c.pr);
        EXPECT_EQ(calls[0].pc, c.pr - 4);
        // Put the default answers back.
        stubs.stub(c.target, returns(c.target == kAvailability ? 1 : c.target == kFarCheck ? 0 : 1));
    }
}

// The return addresses of the calls the matcher always makes, and the two poll pcs of its
// loops.
TEST_F(CommandMatcher, CallSitesAndPolls) {
    stubs.set_strict(true);
    stubs.stub(0x8c07a3e2, returns(kChannel));
    stubs.script(0x8c07a920, {returns(1), returns(0x0100), returns(0x0100), returns(0x0104), returns(0x0104)});
    stubs.stub(kVariant, returns(0));
    hooks.poll_every_check = true;
    ctx.deadline = 0;
    table(kTable, {{.action = 0x60, .buttons = 0x0104, .flags = 0x1000}});
    match(1);
    std::vector<u32> prs;
    for (const auto& c : stubs.calls) prs.push_back(c.pr);
    EXPECT_EQ(prs, (std::vector<u32>{0x8c07f756, 0x8c07f798, 0x8c07f7d8, 0x8c07f7f2, 0x8c07f80c,
                                     0x8c07f82a, 0x8c07fb3e, 0x8c07fb4a, 0x8c07fba0, 0x8c07fbfe,
                                     0x8c07fc1a, 0x8c07fc5c}));
    std::vector<u32> loop_polls;
    for (const auto& p : hooks.polls)
        if (p.pc == 0x8c07f7c4 || p.pc == 0x8c07f850) loop_polls.push_back(p.pc);
    EXPECT_EQ(loop_polls, (std::vector<u32>{0x8c07f7c4, 0x8c07f850}));
    // The frame: actor, table, count and flag at +60 .. +48 below the pushed pr.
    EXPECT_EQ(words_below_stack(5), (std::vector<u32>{kCallerPr, kActor, kTable, 1, 0}));
}

}  // namespace
}  // namespace orvex::gen::test
