// The simple candidates: the pending-action words, the eight input wrappers as one family table,
// and the call-in candidate with its state test; proposals, registers and exact cycles.
#include <gtest/gtest.h>

#include "gen/records/fighter_control.h"
#include "gen/records/team_state.h"
#include "gen/tavun_part_06/action_candidates.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace fighter_control;

constexpr u32 kActor = 0x8c400000;
constexpr u32 kTeamState = 0x8c410000;
constexpr u32 kTeamLookup = 0x8c0a36ea;
constexpr u32 kAnimationDone = 0x8c083904;

class SimpleCandidates : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put_bytes(kActor, std::vector<u8>(actor::kRecordSize, 0));
        mem.put32(kActor + actor::kDescriptor, 0x104);
        mem.put8(kActor + kTeamRequestF6, 0xff);
        mem.put8(kActor + kSel57d, 0x77);
        fill_registers();
        ctx.r[4] = kActor;
        ctx.t = 0;
        stubs.calls.clear();
        mem.clear_logs();
    }
};

TEST_F(SimpleCandidates, PendingActionsAreTakenOnce) {
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        u32 field;
        u32 flags494;
        u16 word;
        u32 r0, r1, r2, r3;
        u16 word_after;
        u64 cycles;
    };
    const u32 held = kPendingHeld494 | 0x10;
    const Case cases[] = {
        {"f2 empty", fn_8c07794c, 0xf2, 0, 0xffff, 0xffffffff, 0xffff, 0xffff, kPendingHeld494, 0xffff, 20},
        {"f2 action 0", fn_8c07794c, 0xf2, 0, 0, 0, 0xf2, 0xffff, kActor, 0xffff, 26},
        {"f2 0xfffe is -2", fn_8c07794c, 0xf2, 0, 0xfffe, 0xfffffffe, 0xf2, 0xffff, kActor, 0xffff, 26},
        {"f2 held", fn_8c07794c, 0xf2, held, 5, 0xffffffff, kActor, held, kPendingHeld494, 5, 13},
        {"f4 action 37", fn_8c07799c, 0xf4, 0, 37, 37, 0xf4, 0xffff, kActor, 0xffff, 26},
        {"f4 held", fn_8c07799c, 0xf4, held, 5, 0xffffffff, held, kActor, kPendingHeld494, 5, 13},
        {"f4 empty", fn_8c07799c, 0xf4, 0, 0xffff, 0xffffffff, 0xffff, 0xffff, kPendingHeld494, 0xffff, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        mem.put32(kActor + actor::kActionFlags494, c.flags494);
        mem.put16(kActor + c.field, c.word);
        const sh4::Ctx before = regs();
        EXPECT_EQ(run_cycles(c.fn), c.cycles);
        EXPECT_EQ((std::vector<u32>{ctx.r[0], ctx.r[1], ctx.r[2], ctx.r[3]}),
                  (std::vector<u32>{c.r0, c.r1, c.r2, c.r3}));
        EXPECT_EQ(mem.get16(kActor + c.field), c.word_after);
        expect_kept(before, {0, 1, 2, 3});
    }
}

struct WrapperRow {
    sh4::GuestFn fn;
    u32 self, callee, ret;
};
const WrapperRow kWrappers[] = {
    {fn_8c0779ec, 0x8c0779ec, 0x8c080a6c, 0x8c077a0a}, {fn_8c077a44, 0x8c077a44, 0x8c080d84, 0x8c077a62},
    {fn_8c077a9c, 0x8c077a9c, 0x8c080d10, 0x8c077aba}, {fn_8c077bfc, 0x8c077bfc, 0x8c080cd0, 0x8c077c1a},
    {fn_8c077c4e, 0x8c077c4e, 0x8c080842, 0x8c077c6c}, {fn_8c077cb6, 0x8c077cb6, 0x8c07ffd8, 0x8c077cd4},
    {fn_8c077d12, 0x8c077d12, 0x8c080034, 0x8c077d3c}, {fn_8c077d82, 0x8c077d82, 0x8c080dd0, 0x8c077da0},
};

TEST_F(SimpleCandidates, InputWrappersGuardAndNormaliseTheirCandidate) {
    struct Case {
        const char* name;
        u32 flags49c, flags494;
        u32 callee_r0;
        bool called;
        u32 r0;
    };
    const Case cases[] = {
        {"blocked by 0x100", 0x100, 0, 7, false, 0xffffffff},
        {"blocked by 0x08000000", 0x08000000, 0, 7, false, 0xffffffff},
        {"only the low 16 bits: -1", 0, 0, 0x0001ffff, true, 0xffffffff},
        {"an action", 0, 0, 0x12340025, true, 0x25},
        {"bit 15 makes it negative", 0, 0, 0x8005, true, 0xffff8005},
        {"bit 0 of +0x494 gates one wrapper", 0, 1, 0x25, true, 0x25},
    };
    for (const WrapperRow& w : kWrappers) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(w.self) + " " + c.name);
            SetUp();
            stubs.stub(w.callee, returns(c.callee_r0));
            mem.put32(kActor + actor::kActionFlags49c, c.flags49c);
            mem.put32(kActor + actor::kActionFlags494, c.flags494);
            const bool gated = w.self == 0x8c077d12 && c.flags494 & 1;
            const bool called = c.called && !gated;
            const bool proposes = called && (c.callee_r0 & 0xffff) != 0xffff;
            const bool asks = proposes && w.self == 0x8c077c4e;
            const u32 pre = w.self == 0x8c077d12 ? 20 : 14;
            const sh4::Ctx before = regs();
            const u64 cycles = run_cycles(w.fn);
            EXPECT_EQ(ctx.r[0], called ? c.r0 : 0xffffffff);
            ASSERT_EQ(stubs.calls.size(), called ? 1u : 0u);
            if (called) {
                EXPECT_EQ(stubs.calls[0].r[0], kActor);
                EXPECT_EQ(stubs.calls[0].pr, w.ret);
                EXPECT_EQ(cycles, pre + (asks ? 19u : proposes ? 11u : 10u));
                EXPECT_EQ(ctx.t, proposes ? 0u : 1u);
                EXPECT_EQ(ctx.r[3], asks ? kActor : 0xffffu);
                EXPECT_EQ(words_below_stack(2), (std::vector<u32>{before.pr, kActor}));
            } else {
                EXPECT_EQ(cycles, gated ? 20u : 14u);
                EXPECT_EQ(ctx.t, 0u);
                EXPECT_EQ(ctx.r[3], before.r[3]);
            }
            EXPECT_EQ(mem.get8(kActor + kTeamRequestF6), asks ? 2u : 0xffu);
            EXPECT_EQ(mem.get8(kActor + kSel57d), asks ? 0u : 0x77u);
            if (asks) EXPECT_EQ(ctx.r[2], 0u);
            EXPECT_EQ(ctx.r[15], before.r[15]);
            EXPECT_EQ(ctx.pr, before.pr);
        }
    }
}

TEST_F(SimpleCandidates, CallInStateTest) {
    struct Case {
        const char* name;
        u16 action;
        u8 callin;
        u32 r0, r1;
        bool r2_set;
        u64 cycles;
    };
    const Case cases[] = {
        {"in action 78", 78, 0, 0, 0xec, false, 21},
        {"call-in ready", 77, 3, 0, 0x16, true, 34},
        {"only bit 0", 77, 1, 0xffffffff, 0x16, true, 35},
        {"bit 0 clear", 77, 2, 0xffffffff, 0x16, false, 29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        stubs.stub(kTeamLookup, returns(kTeamState));
        mem.put16(kActor + actor::kActionId, c.action);
        mem.put8(kTeamState + team_state::kCallinFlags, c.callin);
        const sh4::Ctx before = regs();
        EXPECT_EQ(run_cycles(fn_8c077b92), c.cycles);
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(ctx.r[1], c.r1);
        EXPECT_EQ(ctx.r[2], c.r2_set ? 0x16u : before.r[2]);
        ASSERT_EQ(stubs.calls.size(), 1u);
        EXPECT_EQ(stubs.calls[0].r[0], 0x104u);
        EXPECT_EQ(stubs.calls[0].pr, 0x8c077ba4u);
        EXPECT_EQ(ctx.r[15], before.r[15]);
    }
}

TEST_F(SimpleCandidates, CallInCandidateProposes148FromAction78) {
    struct Case {
        const char* name;
        u16 action;
        u8 callin;
        u32 animation_done;
        u32 r0;
        u8 request;
        bool animation_asked;
        u64 cycles;
    };
    const Case cases[] = {
        {"78, call-in ready: request only", 78, 3, 1, 0xffffffff, 6, false, 60},
        {"78, bit 0, animation done: 148", 78, 1, 1, 148, 6, true, 84},
        {"78, animation running", 78, 0, 0x10000, 0xffffffff, 0xff, true, 72},
        {"77, bit 0 only: refused", 77, 1, 1, 0xffffffff, 0xff, false, 57},
        {"77, call-in ready: request only", 77, 3, 1, 0xffffffff, 6, false, 73},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        stubs.allow(0x8c077b92);
        stubs.stub(kTeamLookup, returns(kTeamState));
        stubs.stub(kAnimationDone, returns(c.animation_done));
        mem.put16(kActor + actor::kActionId, c.action);
        mem.put8(kTeamState + team_state::kCallinFlags, c.callin);
        const sh4::Ctx before = regs();
        EXPECT_EQ(run_cycles(fn_8c077af4), c.cycles);
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(mem.get8(kActor + kTeamRequestF6), c.request);
        std::vector<u32> targets;
        for (const StubCall& call : stubs.calls) targets.push_back(call.target);
        std::vector<u32> expected = {kTeamLookup, kTeamLookup};
        if (c.animation_asked) expected.push_back(kAnimationDone);
        EXPECT_EQ(targets, expected);
        EXPECT_EQ(stubs.calls[0].pr, 0x8c077b06u);
        if (c.animation_asked) {
            EXPECT_EQ(stubs.calls[2].r[0], kActor + kAnimationRecord);
            EXPECT_EQ(stubs.calls[2].pr, 0x8c077b4eu);
        }
        if (c.r0 == 148)
            EXPECT_EQ((std::vector<u32>{ctx.r[1], ctx.r[2], ctx.r[3], ctx.r[4]}),
                      (std::vector<u32>{0x16, kActor, 6, kActor + kAnimationRecord}));
        EXPECT_EQ(ctx.r[15], before.r[15]);
        EXPECT_EQ(ctx.pr, before.pr);
    }
}

}  // namespace
}  // namespace orvex::gen::test
