// The linked actor command response with the real button test over a synthetic frame log: its
// gates, the response without input, exact button sets, the record whose action is the linked
// actor's, the stale condition flags of the test entry, and what a response leaves.
#include <gtest/gtest.h>

#include "gen/tavun_part_07/linked_response.h"
#include "tests/gen/command_matcher/matcher_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kLinked = 0x8c302000;
constexpr u32 kSetUp = 0x8c0aaf3c, kActionUpdate = 0x8c06e3a8, kButtonTest = 0x8c07dd9c;
class LinkedResponse : public MatcherTest {
protected:
    // The test entry in the frame, and its condition flags, never written by the response.
    static constexpr u32 kTestEntry = kStackTop - 4 - 76 + 20;
    static constexpr u32 kStaleFlags = kTestEntry + command::kConditionFlags;

    void SetUp() override {
        MatcherTest::SetUp();
        for (u32 fn : {kButtonTest, 0x8c07bf58u}) stubs.allow(fn);
        stubs.stub(kSetUp);
        stubs.stub(kActionUpdate);
        mem.put32(kActor + actor::kActionFlags494, 0x1);
        mem.put32(kActor + actor::kLinkedActor51c, kLinked);
        mem.put32(kLinked + actor::kActionFlags498, 0x4000);
        mem.put16(kLinked + actor::kActionId, 0x0123);
        record_of(0, 0x0999, 0x0c00, 41);
        record_of(1, 0x0123, 0x0300, 42);
    }
    void record_of(u32 j, u16 action, u16 buttons, u8 command_number) {
        const u32 at = kLinked + actor::kCommandInputs + command::kInputRecordSize * j;
        mem.put16(at + command::kInputAction, action);
        mem.put16(at + command::kInputButtons, buttons);
        mem.put8(at + command::kInputCommand, command_number);
    }
    u32 respond() {
        mem.put16(kStaleFlags, stale_flags);
        fill_registers();
        ctx.r[4] = kActor;
        mem.clear_logs();
        stubs.calls.clear();
        EXPECT_TRUE(run(fn_8c080a6c));
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);
        return ctx.r[0];
    }
    u16 stale_flags = 0;
};

TEST_F(LinkedResponse, Gates) {
    frames({0x0300, 0x0000}, 2);
    const struct {
        const char* name;
        u32 flags494, linked;
        u16 flags3a4;
        u32 linked498;
        u32 result;
    } cases[] = {
        {"all open", 0x1, kLinked, 0, 0x4000, 288},
        {"state bit 0 clear", 0x0, kLinked, 0, 0x4000, 0xffff},
        {"no linked actor", 0x1, 0, 0, 0x4000, 0xffff},
        {"bit 8 of +0x3a4", 0x1, kLinked, 0x100, 0x4000, 0xffff},
        {"linked action closed", 0x1, kLinked, 0, 0xbfff, 0xffff},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(kActor + actor::kActionFlags494, c.flags494);
        mem.put32(kActor + actor::kLinkedActor51c, c.linked);
        mem.put16(kActor + actor::kLinkedFlags3a4, c.flags3a4);
        mem.put32(kLinked + actor::kActionFlags498, c.linked498);
        mem.put16(record() + input::kFrameFill, 2);
        EXPECT_EQ(respond(), c.result);
        if (c.result == 0xffff) {
            EXPECT_TRUE(stubs.calls.empty());
            for (const auto& s : mem.stores) EXPECT_LT(s.address, kStackTop);
        }
    }
}

TEST_F(LinkedResponse, ButtonsPressedAtADistance) {
    const struct {
        const char* name;
        std::vector<u16> log;
        u16 fill, stale;
        u32 result;
    } cases[] = {
        {"exactly the record's buttons", {0x0300, 0x0000}, 2, 0, 288},
        {"one of them", {0x0100, 0x0000}, 2, 0, 0xffff},
        {"one more", {0x0700, 0x0000}, 2, 0, 0xffff},
        {"one update back", {0x0300, 0x0300, 0x0000}, 3, 0, 288},
        {"beyond the frame count", {0x0300, 0x0300, 0x0000}, 1, 0, 0xffff},
        {"stale flags with bit 8: distance 0 only", {0x0300, 0x0300, 0x0000}, 3, 0x0100, 0xffff},
        {"stale flags with bit 8 at distance 0", {0x0300, 0x0000}, 2, 0x0100, 288},
        {"no updates", {0x0300, 0x0000}, 0, 0, 0xffff},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frames(c.log, c.fill);
        stale_flags = c.stale;
        EXPECT_EQ(respond(), c.result);
        EXPECT_EQ(mem.get16(kStaleFlags), c.stale);
        // The test entry written for record 1 (record 0's action differs).
        if (c.fill != 0) {
            const u32 entry = kTestEntry;
            EXPECT_EQ(mem.get16(entry + command::kButtons), 0x0300);
            EXPECT_EQ(mem.get16(entry + command::kButtonSet), 0x0300);
            EXPECT_EQ(mem.get16(entry + command::kCommand), 42);
            EXPECT_EQ(mem.get16(entry + command::kFlags), 2);
            EXPECT_EQ(mem.get16(entry + command::kConditionMode), 0);
        }
    }
}

TEST_F(LinkedResponse, RecordsForOtherActionsAreNotTested) {
    record_of(1, 0x0124, 0x0300, 42);
    frames({0x0300, 0x0000}, 2);
    EXPECT_EQ(respond(), 0xffffu);
    for (const auto& s : mem.stores) EXPECT_LT(s.address, kStackTop);  // no button test ran
    record_of(0, 0x0123, 0x0c00, 41);  // record 0 for the action, other buttons
    frames({0x0c00, 0x0000}, 2);
    EXPECT_EQ(respond(), 288u);
}

// The loops poll before each pass: 0x8c080b72 per update, 0x8c080b98 per record.
TEST_F(LinkedResponse, LoopPolls) {
    frames({0x0100, 0x0000, 0x0000}, 2);
    hooks.poll_every_check = true;
    ctx.deadline = 0;
    EXPECT_EQ(respond(), 0xffffu);
    std::vector<u32> loop_polls;
    for (const auto& p : hooks.polls)
        if (p.pc == 0x8c080b72 || p.pc == 0x8c080b98) loop_polls.push_back(p.pc);
    EXPECT_EQ(loop_polls, (std::vector<u32>{0x8c080b72, 0x8c080b98, 0x8c080b98, 0x8c080b72, 0x8c080b98,
                                            0x8c080b98}));
}

TEST_F(LinkedResponse, ResponseWithoutInput) {
    mem.put8(kActor + actor::kFlags287, 0x4);
    frames({0x0000}, 0);
    mem.put16(kLinked + actor::kRequestedActionF0, 7);
    EXPECT_EQ(respond(), 288u);
    EXPECT_EQ(mem.get16(kActor + actor::kReactionAction50c), 288);
    EXPECT_EQ(mem.get16(kLinked + actor::kReactionAction50c), 290);
    EXPECT_EQ(mem.get16(kLinked + actor::kRequestedActionF0), 290);
    // The frame count reset (mode 4), the set-up of both actors, then the linked actor's action
    // update, in that order.
    ASSERT_EQ(stubs.calls.size(), 4u);
    EXPECT_EQ(stubs.calls[0].target, kHistoryReset);
    EXPECT_EQ(stubs.calls[0].r[0], kChannel);
    EXPECT_EQ(stubs.calls[0].r[1], 4u);
    EXPECT_EQ(stubs.calls[1].target, kSetUp);
    EXPECT_EQ(stubs.calls[1].r[0], kActor);
    EXPECT_EQ(stubs.calls[2].target, kSetUp);
    EXPECT_EQ(stubs.calls[2].r[0], kLinked);
    EXPECT_EQ(stubs.calls[3].target, kActionUpdate);
    EXPECT_EQ(stubs.calls[3].r[0], kLinked);
    // The three action words are stored before any set-up call.
    std::vector<u32> order;
    for (const auto& s : mem.stores)
        if (s.address >= kActor && s.address < kLinked + 0x1000 && s.pc == 0x8c080a6c) order.push_back(s.address);
    EXPECT_EQ(order, (std::vector<u32>{kActor + actor::kReactionAction50c, kLinked + actor::kReactionAction50c,
                                       kLinked + actor::kRequestedActionF0}));
}

}  // namespace
}  // namespace orvex::gen::test
