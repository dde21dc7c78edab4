// The input candidates around the command matcher (stubbed here): preconditions, tables and
// counts, the kept low half and its sign, the sub-state request of 0x8c080d10, the state
// dispatcher's order, the extended command 48 check, the request clear and the request
// candidate's precedence.
#include <gtest/gtest.h>

#include "gen/records/fighter_control.h"
#include "gen/tavun_part_07/input_candidates.h"
#include "tests/gen/command_matcher/matcher_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kMatcher = 0x8c07f724;
constexpr u32 kSubstate = 0x8c07914e;

class InputCandidates : public MatcherTest {
protected:
    u32 candidate(sh4::GuestFn fn) {
        fill_registers();
        ctx.r[4] = kActor;
        mem.clear_logs();
        stubs.calls.clear();
        const auto before = regs();
        EXPECT_TRUE(run(fn));
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);
        EXPECT_EQ(ctx.r[8], before.r[8]);
        return ctx.r[0];
    }
    void expect_matcher(u32 table, u32 count, u32 latest, u32 pr) {
        const auto calls = stubs.calls_to(kMatcher);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].r[0], kActor);
        EXPECT_EQ(calls[0].r[1], table);
        EXPECT_EQ(calls[0].r[2], count);
        EXPECT_EQ(calls[0].r[3], latest);
        EXPECT_EQ(calls[0].pr, pr);
    }
};

TEST_F(InputCandidates, MatcherCandidates) {
    const struct {
        const char* name;
        sh4::GuestFn fn;
        u32 flags494, flags490;
        bool runs;
        u32 table, count, latest, pr;
        u32 matcher, result;
    } cases[] = {
        {"ffd8 runs", fn_8c07ffd8, 0, 0, true, 0x8c12a2a8, 3, 0, 0x8c08000e, 0x00018123, 0xffff8123},
        {"ffd8 with 0x400 of +0x494", fn_8c07ffd8, 0x400, 0, false, 0, 0, 0, 0, 0x1, 0xffffffff},
        {"ffd8 with 0x2 of +0x490", fn_8c07ffd8, 0, 0x2, false, 0, 0, 0, 0, 0x1, 0xffffffff},
        {"cd0 unconditional", fn_8c080cd0, 0x401, 0x2, true, 0x8c12a338, 2, 0, 0x8c080cf2, 0xffff, 0xffffffff},
        {"d84 with 0x1 of +0x494", fn_8c080d84, 0x1, 0, true, 0x8c12a3e0, 4, 0, 0x8c080db0, 0x00020042, 0x42},
        {"d84 without", fn_8c080d84, 0x0, 0, false, 0, 0, 0, 0, 0x1, 0xffffffff},
        {"dd0 keeps the word", fn_8c080dd0, 0, 0, true, 0x8c12a2f0, 1, 1, 0x8c080df6, 0x00018123, 0x00018123},
        {"dd0 with nothing", fn_8c080dd0, 0, 0, true, 0x8c12a2f0, 1, 1, 0x8c080df6, 0xffff, 0xffff},
        {"e08 keeps the word", fn_8c080e08, 0, 0, true, 0x8c12a308, 2, 1, 0x8c080e2e, 0x00050007, 0x00050007},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(kActor + actor::kActionFlags494, c.flags494);
        mem.put32(kActor + actor::kStateFlags490, c.flags490);
        stubs.stub(kMatcher, returns(c.matcher));
        EXPECT_EQ(candidate(c.fn), c.result);
        if (c.runs) expect_matcher(c.table, c.count, c.latest, c.pr);
        else EXPECT_TRUE(stubs.calls.empty());
        for (const auto& s : mem.stores) EXPECT_LT(s.address, kStackTop);  // frames only
    }
}

TEST_F(InputCandidates, SubstateAfterALinkedMatch) {
    mem.put32(kActor + actor::kStateFlags490, 0x2);
    stubs.stub(kSubstate);
    const struct {
        u32 matcher, result;
        bool substate;
    } cases[] = {
        {0x00040031, 0x31, true}, {0x00020031, 0x31, false}, {0x80000031, 0x31, false},
        {0x80020031, 0x31, false}, {0x00010031, 0x31, true},  {0x0004ffff, 0xffffffff, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.matcher);
        stubs.stub(kMatcher, returns(c.matcher));
        EXPECT_EQ(candidate(fn_8c080d10), c.result);
        expect_matcher(0x8c12a368, 5, 0, 0x8c080d3a);
        const auto calls = stubs.calls_to(kSubstate);
        ASSERT_EQ(calls.size(), c.substate ? 1u : 0u);
        if (c.substate) {
            EXPECT_EQ(calls[0].r[0], kActor);
            EXPECT_EQ(calls[0].r[1], 4u);
            EXPECT_EQ(calls[0].r[2], 8u);
            EXPECT_EQ(calls[0].pr, 0x8c080d6au);
        }
    }
    mem.put32(kActor + actor::kStateFlags490, 0);
    EXPECT_EQ(candidate(fn_8c080d10), 0xffffffffu);
    EXPECT_TRUE(stubs.calls.empty());
}

TEST_F(InputCandidates, StateDispatcher) {
    const u32 routines[] = {0x8c080120, 0x8c08026c, 0x8c0803d8, 0x8c080488,
                            0x8c080534, 0x8c0805e0, 0x8c080688, 0x8c080764};
    for (u32 i = 0; i < 8; ++i) stubs.stub(routines[i], returns(0x1000 + i));
    const struct {
        u32 flags490, flags48c;
        u32 chosen;
    } cases[] = {
        {0x2000, 0xffffffff, 0}, {0, 0x1020, 1}, {0, 0x1010, 2}, {0, 0x18, 3}, {0, 0xc, 4},
        {0, 0x380004, 5}, {0, 0x200000, 6}, {0, 0x80000, 6}, {0, 0x40003, 7}, {0xdfff, 0, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        mem.put32(kActor + actor::kStateFlags490, c.flags490);
        mem.put32(kActor + actor::kStateFlags48c, c.flags48c);
        EXPECT_EQ(candidate(fn_8c080034), 0x1000 + c.chosen);
        ASSERT_EQ(stubs.calls.size(), 1u);
        EXPECT_EQ(stubs.calls[0].target, routines[c.chosen]);
        EXPECT_EQ(stubs.calls[0].r[0], kActor);
        EXPECT_EQ(words_below_stack(2), (std::vector<u32>{kCallerPr, kActor}));
    }
}

TEST_F(InputCandidates, ExtendedCommand48) {
    const struct {
        u32 check, before, after;
    } cases[] = {{1, 0x10, 0x12}, {2, 0x2, 0x2}, {0, 0x10, 0x10}, {0, 0x2, 0x2}};
    for (const auto& c : cases) {
        stubs.stub(0x8c07e470, returns(c.check));
        mem.put32(kActor + actor::kActionFlags498, c.before);
        EXPECT_EQ(candidate(fn_8c080e40), 0xffffffffu);
        EXPECT_EQ(mem.get32(kActor + actor::kActionFlags498), c.after);
        const auto calls = stubs.calls_to(0x8c07e470);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].r[0], kChannel);
        EXPECT_EQ(calls[0].r[1], 48u);
    }
}

TEST_F(InputCandidates, RequestClear) {
    mem.put32(kActor + actor::kPendingInput4a0, 0xffffffff);
    const u64 cycles = ctx.cycles;
    EXPECT_EQ(candidate(fn_8c080828), 0x4a0u);
    EXPECT_EQ(ctx.cycles - cycles, 12u);
    EXPECT_EQ(mem.get32(kActor + actor::kPendingInput4a0), 0xffffffe0u);
    EXPECT_EQ(ctx.r[4], kActor);
    ASSERT_EQ(mem.stores.size(), 2u);  // the pushed actor, then the request word
    EXPECT_EQ(mem.stores[1].pc, 0x8c080828u);
}

TEST_F(InputCandidates, RequestCandidate) {
    stubs.allow(0x8c080828);
    stubs.stub(kSubstate);
    stubs.stub(0x8c0a3cac, returns(0x1ff));
    const struct {
        const char* name;
        u32 flags494;
        std::vector<u8> options;
        u32 requests;
        u32 table, count, pr;  // the matcher run, table 0 for none
        u32 matcher;
        u32 result;
        u32 requests_after;
        u8 member;  // 0x77 untouched
        u32 choice;  // the member choice's second argument, or none
    } cases[] = {
        {"not in the state", 0x200, {0, 0, 0}, 0x3, 0, 0, 0, 0, 0xffffffff, 0x3, 0x77, 9},
        {"first option", 0x600, {0, 0, 0}, 0, 0x8c12a1e8, 8, 0x8c0808a8, 0x00010055, 0x55, 0, 0x77, 9},
        {"second option", 0x600, {0x80, 0, 0}, 0, 0x8c12a128, 8, 0x8c0808c8, 0xffff, 0xffffffff, 0, 0x77, 9},
        {"third option", 0x600, {0x80, 0xff, 0x7f}, 0, 0x8c12a080, 7, 0x8c0808e8, 0x8001, 0xffff8001, 0, 0x77, 9},
        {"no option, no request", 0x600, {0x80, 0x80, 0x80}, 0x20, 0, 0, 0, 0, 0xffffffff, 0x20, 0x77, 9},
        {"no option, request 1", 0x600, {0x80, 0x80, 0x80}, 0x22, 0, 0, 0, 0, 62, 0x20, 0x77, 9},
        {"requests 0 and 3: 61, the switch lost", 0x600, {0x80, 0x80, 0x80}, 0x9, 0, 0, 0, 0, 61, 0, 0x77, 9},
        {"request 2", 0x600, {0x80, 0x80, 0x80}, 0x4, 0, 0, 0, 0, 167, 0, 0x77, 9},
        {"request 3 chooses member 0", 0x600, {0x80, 0x80, 0x80}, 0x8, 0, 0, 0, 0, 70, 0, 0xff, 0},
        {"request 4 chooses member 1", 0x600, {0x80, 0x80, 0x80}, 0x10, 0, 0, 0, 0, 70, 0, 0xff, 1},
        {"request wins over a match", 0x600, {0, 0, 0}, 0x2, 0x8c12a1e8, 8, 0x8c0808a8, 0x00010055, 62, 0, 0x77, 9},
        {"held requests", 0x8000600, {0, 0, 0}, 0x2, 0x8c12a1e8, 8, 0x8c0808a8, 0x00010055, 0x55, 0x2, 0x77, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put32(kActor + actor::kActionFlags494, c.flags494);
        for (u32 i = 0; i < 3; ++i) mem.put8(kActor + actor::kOption4f1 + i, c.options[i]);
        mem.put32(kActor + actor::kPendingInput4a0, c.requests);
        mem.put16(kActor + actor::kPendingWindow39a, 0x7777);
        mem.put16(kActor + actor::kPendingWindow39c, 0x7777);
        mem.put8(kActor + actor::kSwitchMember507, 0x77);
        stubs.stub(kMatcher, returns(c.matcher));
        EXPECT_EQ(candidate(fn_8c080842), c.result);
        if (c.table) expect_matcher(c.table, c.count, 0, c.pr);
        else EXPECT_TRUE(stubs.calls_to(kMatcher).empty());
        EXPECT_EQ(mem.get32(kActor + actor::kPendingInput4a0), c.requests_after);
        EXPECT_EQ(mem.get8(kActor + actor::kSwitchMember507), c.member);
        const auto choices = stubs.calls_to(0x8c0a3cac);
        ASSERT_EQ(choices.size(), c.choice == 9 ? 0u : 1u);
        if (!choices.empty()) {
            EXPECT_EQ(choices[0].r[0], kSide);
            EXPECT_EQ(choices[0].r[1], c.choice);
        }
        const bool acted = c.result != 0xffffffff;
        const bool requested = c.requests_after != c.requests;
        EXPECT_EQ(mem.get16(kActor + actor::kPendingWindow39a), acted || requested ? 0 : 0x7777);
        EXPECT_EQ(mem.get16(kActor + actor::kPendingWindow39c), acted ? 8 : requested ? 0 : 0x7777);
        const auto substates = stubs.calls_to(kSubstate);
        ASSERT_EQ(substates.size(), acted ? 1u : 0u);
        if (acted) {
            EXPECT_EQ(substates[0].r[1], 1u);
            EXPECT_EQ(substates[0].r[2], 8u);
            EXPECT_EQ(substates[0].pr, 0x8c080a40u);
        }
    }
}

}  // namespace
}  // namespace orvex::gen::test
