// The action candidates against their translated twins: the selector over its three lists
// (a first, a later and no proposal, a proposal of 0), the pending candidates (held, empty,
// taken), every command-candidate wrapper (blocked, declined, proposing; the team-state request
// of 0x8c077c4e; the +0x494 gate of 0x8c077d12), the call-in candidates over the call-in flags
// and the turn candidate over its three refusals and two actions.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "port/native/classification/candidates.h"
#include "tests/gen/native_classification/native_cases.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kActor = 0x8c3c0000, kTeamState = 0x8c3d0000;

DifferentialCase candidate_case(std::string name, u32 address, sh4::GuestFn native, State state) {
    return native_case(std::move(name), address, native, [state](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
        ctx.r[4] = kActor;
        mem.put32(kActor + 0xdc, 0x14);
        state(mem, ctx, stubs);
    });
}

std::string hex(u32 v) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", v);
    return text;
}

TEST(ActionCandidates, SelectorLeavesWhatItsTwinLeaves) {
    struct Row {
        const char* name;
        u32 f494, f48c;
        std::vector<u32> answers;  // one per routine asked; -1 declines
    };
    const Row rows[] = {
        {"6 routines, the first proposes", 0x1, 0, {0x1234}},
        {"8 routines, the third proposes 0", 0x0, 0x20000, {0xffffffff, 0x7ffff, 0}},
        {"8 routines, a 16-bit decline then a proposal", 0x0, 0x20000, {0xabcdffff, 0xffff0007}},
        {"21 routines, none proposes", 0x0, 0xfffdffff, std::vector<u32>(21, 0xffffffff)},
        {"6 routines, none proposes", 0xffffffff, 0, std::vector<u32>(6, 0xffff)},
    };
    std::vector<DifferentialCase> cases;
    for (const Row& row : rows) {
        cases.push_back(candidate_case(row.name, 0x8c0a4410, tavun::call_select_input_action,
                                       [row](FixtureMemory& mem, sh4::Ctx&, CalleeStubs& stubs) {
                                           mem.put16(0x8c0a442c, 0x494);
                                           mem.put16(0x8c0a449a, 0x48c);
                                           mem.put32(0x8c0a449c, 0x20000);
                                           mem.put32(0x8c0a4430, 0x8c12b450);
                                           mem.put32(0x8c0a44a0, 0x8c12b430);
                                           mem.put32(0x8c0a44a4, 0x8c12b3dc);
                                           mem.put32(0x8c0a44a8, 0x8c3599c0);
                                           mem.put32(kActor + 0x494, row.f494);
                                           mem.put32(kActor + 0x48c, row.f48c);
                                           for (u32 i = 0; i < 21; ++i) {
                                               for (u32 list : {0x8c12b450u, 0x8c12b430u, 0x8c12b3dcu})
                                                   mem.put32(list + 4 * i, 0x8c0e1000 + 0x20 * i);
                                               stubs.stub(0x8c0e1000 + 0x20 * i,
                                                          returns(i < row.answers.size() ? row.answers[i] : 0x99));
                                           }
                                       }));
    }
    expect_all_same(cases);
}

TEST(ActionCandidates, PendingCandidatesLeaveWhatTheirTwinsLeave) {
    std::vector<DifferentialCase> cases;
    for (auto [address, native, field] :
         {std::tuple{0x8c07794cu, &tavun::call_action_candidate_pending_f2, 0xf2u},
          std::tuple{0x8c07799cu, &tavun::call_action_candidate_pending_f4, 0xf4u}}) {
        for (auto [f494, value] : {std::pair{0x08000000u, 0x0012u}, std::pair{0xf7ffffffu, 0xffffu},
                                   std::pair{0u, 0x8001u}, std::pair{0u, 0u}}) {
            cases.push_back(candidate_case(hex(address) + " flags " + hex(f494) + " pending " + hex(value),
                                           address, native, [=](FixtureMemory& mem, sh4::Ctx&, CalleeStubs&) {
                                               mem.put32(kActor + 0x494, f494);
                                               mem.put16(kActor + field, u16(value));
                                           }));
        }
    }
    expect_all_same(cases);
}

TEST(ActionCandidates, CommandWrappersLeaveWhatTheirTwinsLeave) {
    struct Wrapper {
        u32 address, routine;
        sh4::GuestFn native;
    };
    const Wrapper wrappers[] = {
        {0x8c077a44, 0x8c080d84, tavun::call_action_candidate_input},
        {0x8c077a9c, 0x8c080d10, tavun::call_action_candidate_input_d10},
        {0x8c0779ec, 0x8c080a6c, tavun::call_action_candidate_input_a6c},
        {0x8c077bfc, 0x8c080cd0, tavun::call_action_candidate_input_cd0},
        {0x8c077c4e, 0x8c080842, tavun::call_action_candidate_input_842},
        {0x8c077d82, 0x8c080dd0, tavun::call_action_candidate_input_dd0},
        {0x8c077d12, 0x8c080034, tavun::call_action_candidate_input_0034},
        {0x8c077cb6, 0x8c07ffd8, tavun::call_action_candidate_input_ffd8},
    };
    struct Row {
        const char* name;
        u32 f49c, f494, answer;
    };
    const Row rows[] = {
        {"blocked by 0x100", 0x100, 0, 5},
        {"blocked by 0x8000000", 0x08000000, 1, 5},
        {"bit 0 of +0x494", 0xf7fffeff, 1, 5},
        {"declined", 0, 0, 0x1234ffff},
        {"proposes", 0, 0, 0xffff8005},
        {"proposes 0", 0, 0, 0},
    };
    std::vector<DifferentialCase> cases;
    for (const Wrapper& w : wrappers) {
        for (const Row& row : rows) {
            cases.push_back(candidate_case(hex(w.address) + ", " + row.name, w.address, w.native,
                                           [w, row](FixtureMemory& mem, sh4::Ctx&, CalleeStubs& stubs) {
                                               mem.put32(kActor + 0x49c, row.f49c);
                                               mem.put32(kActor + 0x494, row.f494);
                                               mem.put8(kActor + 0xf6, 0xff);
                                               mem.put8(kActor + 0x57d, 0x33);
                                               stubs.stub(w.routine, returns(row.answer));
                                           }));
        }
    }
    expect_all_same(cases);
}

struct CallInRow {
    const char* name;
    u16 action;
    u8 flags;       // call-in flags of the team state (both look-ups)
    u32 test;       // the call-in test's answer (0x8c077af4 only)
    u32 animation;  // the animation test's answer (0x8c077af4 only)
    u8 f276;
};

const CallInRow kCallInRows[] = {
    {"action 78", 78, 0, 0, 0, 0},        {"ready", 3, 3, 0, 0, 0},
    {"bit 0 only", 3, 0x1, 0, 1, 0x80},   {"bit 1 only", 3, 0x2, 0, 0, 0},
    {"none", 3, 0xfc, 0, 0x10000, 0},     {"test refuses", 3, 0x1, 0xffff, 1, 0},
    {"animation ready", 3, 0x0, 0, 0xff01, 0x80},
};

void call_in_state(FixtureMemory& mem, CalleeStubs& stubs, const CallInRow& row) {
    mem.put16(kActor + 0xec, row.action);
    mem.put8(kActor + 0x276, row.f276);
    mem.put8(kActor + 0xf6, 0xff);
    mem.put8(kTeamState + 0x16, row.flags);
    stubs.stub(0x8c0a36ea, returns(kTeamState));
}

TEST(ActionCandidates, CallInCandidatesLeaveWhatTheirTwinsLeave) {
    std::vector<DifferentialCase> cases;
    for (const CallInRow& row : kCallInRows) {
        cases.push_back(candidate_case(std::string("state flags, ") + row.name, 0x8c077b92,
                                       tavun::call_action_candidate_input_state_flags,
                                       [row](FixtureMemory& mem, sh4::Ctx&, CalleeStubs& stubs) {
                                           call_in_state(mem, stubs, row);
                                       }));
        const State state94 = [row](FixtureMemory& mem, sh4::Ctx&, CalleeStubs& stubs) {
            call_in_state(mem, stubs, row);
            stubs.stub(0x8c077b92, returns(row.test));
            stubs.stub(0x8c083904, returns(row.animation));
        };
        cases.push_back(candidate_case(std::string("state 94, ") + row.name, 0x8c077af4,
                                       tavun::call_action_candidate_state94, state94));
        DifferentialCase chained = candidate_case(
            std::string("state 94 with the state-flags candidate native, ") + row.name, 0x8c077af4,
            tavun::call_action_candidate_state94, [row](FixtureMemory& mem, sh4::Ctx&, CalleeStubs& stubs) {
                call_in_state(mem, stubs, row);
                stubs.allow(0x8c077b92);
                stubs.stub(0x8c083904, returns(row.animation));
            });
        chained.chain = {{0x8c077b92, tavun::call_action_candidate_input_state_flags}};
        cases.push_back(chained);
    }
    expect_all_same(cases);
}

TEST(ActionCandidates, TurnCandidateLeavesWhatItsTwinLeaves) {
    struct Row {
        const char* name;
        u32 gate, turn, check, f48c;
    };
    const Row rows[] = {
        {"gate refuses", 0x80, 1, 1, 0},       {"no turn flag", 0, 0x100, 1, 0},
        {"check refuses, 37", 0, 1, 0x10000, 0}, {"check refuses, 38", 0, 1, 0, 0x8},
        {"action 37", 0x7f, 0xff, 1, 0xfffffff7}, {"action 38", 0, 1, 0xffff, 0x8},
    };
    std::vector<DifferentialCase> cases;
    for (const Row& row : rows) {
        cases.push_back(candidate_case(row.name, 0x8c078768, tavun::call_action_candidate_input_078768,
                                       [row](FixtureMemory& mem, sh4::Ctx&, CalleeStubs& stubs) {
                                           mem.put32(kActor + 0x48c, row.f48c);
                                           stubs.stub(0x8c07880c, returns(row.gate));
                                           stubs.stub(0x8c0a4b16, returns(row.turn));
                                           stubs.stub(0x8c0b6440, returns(row.check));
                                       }));
    }
    expect_all_same(cases);
}

}  // namespace
}  // namespace orvex::gen::test
