// The matcher candidates, the dispatcher, the switch and special candidates and the partner
// response check against their translated twins, alone and with their callees native.

#include <string>
#include <tuple>
#include <vector>

#include "port/native/input/candidates.h"
#include "port/native/input/command_matcher.h"
#include "port/native/input/input_records.h"
#include "tests/gen/native_input/input_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kMatcher = 0x8c07f724;

struct CandidateRow {
    const char* name;
    u32 address;
    sh4::GuestFn native;
    std::vector<Field> fighter;
    u32 matcher_result;
};

TEST(InputBatch, MatcherCandidatesAreTheirTwins) {
    const u32 taken = 0x00120034, taken_high = 0x80020005, setter_high = 0x00010007, plain_high = 0x00020007;
    const CandidateRow rows[] = {
        {"first commands, taken", 0x8c07ffd8, tavun::call_transcribed_8c07ffd8, {}, taken},
        {"first commands, none", 0x8c07ffd8, tavun::call_transcribed_8c07ffd8, {}, 0xffff},
        {"first commands, 0x494 has 0x400", 0x8c07ffd8, tavun::call_transcribed_8c07ffd8, {{0x494, 0x400}}, taken},
        {"first commands, 0x490 has 0x2", 0x8c07ffd8, tavun::call_transcribed_8c07ffd8, {{0x490, 0x2}}, taken},
        {"plain commands", 0x8c080cd0, tavun::call_transcribed_8c080cd0, {}, taken},
        {"guard commands without 0x494 bit 0x1", 0x8c080d84, tavun::call_transcribed_8c080d84, {}, taken},
        {"guard commands", 0x8c080d84, tavun::call_transcribed_8c080d84, {{0x494, 0x1}}, taken},
        {"single frame keeps the whole word", 0x8c080dd0, tavun::call_transcribed_8c080dd0, {}, taken},
        {"single frame, none", 0x8c080dd0, tavun::call_transcribed_8c080dd0, {}, 0xffff},
        {"sub-state candidate without 0x490 bit 0x2", 0x8c080d10, tavun::call_transcribed_8c080d10, {}, setter_high},
        {"sub-state candidate, none", 0x8c080d10, tavun::call_transcribed_8c080d10, {{0x490, 0x2}}, 0xffff},
        {"sub-state candidate, high half 0x8002", 0x8c080d10, tavun::call_transcribed_8c080d10, {{0x490, 0x2}},
         taken_high},
        {"sub-state candidate, high half 0x0002", 0x8c080d10, tavun::call_transcribed_8c080d10, {{0x490, 0x2}},
         plain_high},
        {"sub-state candidate sets the sub-state", 0x8c080d10, tavun::call_transcribed_8c080d10, {{0x490, 0x2}},
         setter_high},
    };
    std::vector<DifferentialCase> cases;
    for (const CandidateRow& row : rows) {
        DifferentialCase c = native_case(row.name, row.address, row.native,
                                         [row](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
                                             mark_registers(ctx);
                                             ctx.r[4] = kFighter;
                                             put_fields(mem, kFighter, row.fighter);
                                             stubs.stub(kMatcher, returns(row.matcher_result));
                                             stubs.allow(0x8c07914e);
                                         });
        DifferentialCase chained = c;
        chained.name += ", setter native";
        chained.chain = {{0x8c07914e, tavun::call_transcribed_8c07914e}};
        cases.push_back(c);
        cases.push_back(chained);
    }
    expect_all_same(cases);
}

// What the candidates return by their rules: the single-frame one the matcher's whole word, the
// others its low half sign-extended; the sub-state only for a high half with a bit of 0x7ffd.
TEST(InputBatch, MatcherCandidatesReturnWhatTheirRulesSay) {
    auto run_of = [](u32 address, sh4::GuestFn native, u32 matcher_result) {
        return native_run(native_case("rule", address, native, [=](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
            mark_registers(ctx);
            ctx.r[4] = kFighter;
            mem.put32(kFighter + 0x490, 0x2);
            mem.put16(kFighter + 0x4f8, 0x5555);
            stubs.stub(kMatcher, returns(matcher_result));
            stubs.allow(0x8c07914e);
        }));
    };
    EXPECT_EQ(run_of(0x8c080dd0, tavun::call_transcribed_8c080dd0, 0x00120034).ctx.r[0], 0x00120034u);
    EXPECT_EQ(run_of(0x8c080cd0, tavun::call_transcribed_8c080cd0, 0x00128034).ctx.r[0], 0xffff8034u);
    EXPECT_EQ(run_of(0x8c080cd0, tavun::call_transcribed_8c080cd0, 0xffff).ctx.r[0], 0xffffffffu);
    for (auto [result, sets] : {std::pair{0x00010007u, true}, {0x80020007u, false}, {0x00020007u, false}}) {
        DifferentialRun run = run_of(0x8c080d10, tavun::call_transcribed_8c080d10, result);
        EXPECT_EQ(run.ctx.r[0], 7u);
        EXPECT_EQ(word_after(run, kFighter + 0x4f8, 0x5555, 2), sets ? 4u : 0x5555u) << result;
        EXPECT_EQ(word_after(run, kFighter + 0x4f6, 0, 2), sets ? 8u : 0u) << result;
    }
}

// The first-commands candidate over its real table, with the matcher and the record routines
// translated and native.
TEST(InputBatch, FirstCommandsWithTheMatcherRunningAreTheTwins) {
    auto state = [](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
        mark_registers(ctx);
        ctx.r[4] = kFighter;
        mem.put32(kFighter + 0xdc, 0x5);
        fill_histories(mem, 1, 7, 10, {0x0104, 0x0004, 0x0202, 0x0000}, 3);
        const u32 table = 0x8c12a2a8;
        for (u32 i = 0; i < 3; ++i) {
            mem.put_bytes(table + 24 * i, std::vector<u8>(24, 0));
            mem.put16(table + 24 * i, u16(0x50 + i));
            mem.put8(table + 24 * i + 8, 0xff);
        }
        mem.put16(table + 2, 0x0800);
        mem.put16(table + 24 + 2, 0x0200);
        mem.put16(table + 48 + 2, 0x0104);
        for (u32 a : {0x8c07a1d0u, 0x8c07a40cu, 0x8c07a3e2u, 0x8c07a210u, 0x8c07a920u, kMatcher}) stubs.allow(a);
        stubs.stub(0x8c0a5a50, returns(0));
        stubs.stub(0x8c07f6c0, returns(0x52));
    };
    DifferentialCase alone = native_case("matcher translated", 0x8c07ffd8, tavun::call_transcribed_8c07ffd8, state);
    DifferentialCase chained = alone;
    chained.name = "matcher and record routines native";
    chained.chain = {{kMatcher, tavun::call_transcribed_8c07f724},
                     {0x8c07a3e2, tavun::call_transcribed_8c07a3e2},
                     {0x8c07a210, tavun::call_transcribed_8c07a210},
                     {0x8c07a920, tavun::call_transcribed_8c07a920}};
    expect_all_same({alone, chained});
}

TEST(InputBatch, DispatcherIsItsTwin) {
    const u32 selectors[] = {0x8c080120, 0x8c08026c, 0x8c0803d8, 0x8c080488,
                             0x8c080534, 0x8c0805e0, 0x8c080688, 0x8c080764};
    const std::pair<u32, u32> states[] = {
        {0x2000, 0x20}, {0, 0x1020}, {0, 0x1010}, {0, 0x18}, {0, 0xc}, {0, 0x380004}, {0, 0x100000}, {0, 0x3},
    };
    std::vector<DifferentialCase> cases;
    for (auto [s490, s48c] : states) {
        cases.push_back(native_case("0x490 " + std::to_string(s490) + " 0x48c " + std::to_string(s48c), 0x8c080034,
                                    tavun::call_transcribed_8c080034,
                                    [=](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
                                        mark_registers(ctx);
                                        ctx.r[4] = kFighter;
                                        put_fields(mem, kFighter, {{0x490, s490}, {0x48c, s48c}});
                                        for (u32 k = 0; k < 8; ++k) stubs.stub(selectors[k], returns(0x100 + k));
                                    }));
    }
    expect_all_same(cases);
}

struct SwitchRow {
    const char* name;
    u32 flags494;
    s8 options[3];
    u32 marks;
};

TEST(InputBatch, SwitchAndSpecialCandidatesAreTheirTwin) {
    const SwitchRow rows[] = {
        {"closed", 0x200, {0, 0, 0}, 0x1f},
        {"first table, no mark", 0x600, {0, -1, -1}, 0x0},
        {"second table, mark 0x1", 0x600, {-1, 3, 0}, 0x1f},
        {"third table, mark 0x2", 0x600, {-1, -1, 0}, 0x6},
        {"no table, mark 0x4", 0x600, {-1, -1, -1}, 0x4},
        {"no table, mark 0x8", 0x600, {-5, -1, -1}, 0x18},
        {"first table, mark 0x10", 0x600, {1, 0, 0}, 0x10},
        {"marks ignored with 0x8000000", 0x8000600, {0, 0, 0}, 0x1f},
        {"no table, no mark", 0x600, {-1, -1, -1}, 0x20},
    };
    std::vector<DifferentialCase> cases;
    for (u32 matched : {0x00050042u, 0xffffu}) {
        for (const SwitchRow& row : rows) {
            DifferentialCase c = native_case(
                std::string(row.name) + (matched == 0xffff ? ", matcher finds none" : ""), 0x8c080842,
                tavun::call_transcribed_8c080842, [=](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
                    mark_registers(ctx);
                    ctx.r[4] = kFighter;
                    put_fields(mem, kFighter,
                               {{0xdc, 0x24}, {0x494, row.flags494}, {0x4a0, 0xff00 | row.marks},
                                {0x4f1, u8(row.options[0]), 1}, {0x4f2, u8(row.options[1]), 1},
                                {0x4f3, u8(row.options[2]), 1}, {0x507, 0x33, 1}, {0x39a, 0x1234, 2},
                                {0x39c, 0x5678, 2}});
                    stubs.stub(kMatcher, returns(matched));
                    stubs.stub(0x8c0a3cac, returns(1));
                    stubs.allow(0x8c080828);
                    stubs.allow(0x8c07914e);
                });
            DifferentialCase chained = c;
            chained.name += ", helpers native";
            chained.chain = {{0x8c080828, tavun::call_transcribed_8c080828},
                             {0x8c07914e, tavun::call_transcribed_8c07914e}};
            cases.push_back(c);
            cases.push_back(chained);
        }
    }
    expect_all_same(cases);
}

// The fixed results of the command marks replace the matcher's, and arm sub-state 1 for 8.
TEST(InputBatch, SwitchAndSpecialCandidatesReturnWhatTheirRulesSay) {
    auto run_of = [](s8 option, u32 marks) {
        return native_run(native_case("rule", 0x8c080842, tavun::call_transcribed_8c080842,
                                      [=](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
                                          mark_registers(ctx);
                                          ctx.r[4] = kFighter;
                                          put_fields(mem, kFighter,
                                                     {{0x494, 0x600}, {0x4a0, marks}, {0x4f1, u8(option), 1},
                                                      {0x4f2, 0xff, 1}, {0x4f3, 0xff, 1}, {0x507, 0x33, 1}});
                                          stubs.stub(kMatcher, returns(0x00050042));
                                          stubs.stub(0x8c0a3cac, returns(1));
                                          stubs.allow(0x8c080828);
                                          stubs.allow(0x8c07914e);
                                      }));
    };
    const std::tuple<s8, u32, u32> rows[] = {{0, 0x0, 0x42}, {0, 0x6, 62}, {-1, 0x4, 167}, {-1, 0x1, 61},
                                             {-1, 0x18, 70}, {-1, 0x0, 0xffffffff}};
    for (auto [option, marks, result] : rows) {
        DifferentialRun run = run_of(option, marks);
        EXPECT_EQ(run.ctx.r[0], result) << marks;
        EXPECT_EQ(word_after(run, kFighter + 0x4a0, marks, 4), 0u) << marks;
        EXPECT_EQ(word_after(run, kFighter + 0x4f8, 0, 2), result == 0xffffffff ? 0u : 1u) << marks;
        EXPECT_EQ(word_after(run, kFighter + 0x507, 0x33, 1), marks == 0x18 ? 1u : 0x33u) << marks;
    }
}

struct PartnerRow {
    const char* name;
    std::vector<Field> fighter, partner;
    std::vector<u32> tests;  // the button test's answers, in call order
};

TEST(InputBatch, PartnerResponseCheckIsItsTwin) {
    const std::vector<Field> open = {{0x494, 0x1}, {0x51c, kPartner}};
    auto with = [&](std::vector<Field> extra) {
        std::vector<Field> f = open;
        f.insert(f.end(), extra.begin(), extra.end());
        return f;
    };
    const std::vector<Field> answering = {{0x498, 0x4000}, {0xec, 0x77, 2}};
    const PartnerRow rows[] = {
        {"not open: 0x494", {{0x51c, kPartner}}, answering, {1}},
        {"no partner", {{0x494, 0x1}}, answering, {1}},
        {"blocked by 0x3a4", with({{0x3a4, 0x100, 2}}), answering, {1}},
        {"partner not answering", open, {{0xec, 0x77, 2}}, {1}},
        {"answer without input", with({{0x287, 0x4, 1}}), answering, {0}},
        {"no press in any frame", open, answering, {0}},
        {"press in the second frame", open, answering, {0, 1}},
    };
    std::vector<DifferentialCase> cases;
    for (const PartnerRow& row : rows) {
        DifferentialCase c = native_case(row.name, 0x8c080a6c, tavun::call_transcribed_8c080a6c,
                                         [row](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
                                             mark_registers(ctx);
                                             ctx.r[4] = kFighter;
                                             mem.put32(kFighter + 0xdc, 0x1);
                                             put_fields(mem, kFighter, row.fighter);
                                             put_fields(mem, kPartner, row.partner);
                                             // Sub-record 0 answers another action, 1 the partner's.
                                             put_fields(mem, kPartner + 0x3b0,
                                                        {{10, 0x76, 2}, {0x16, 0x0100, 2}, {0x18, 0x31, 1},
                                                         {28 + 10, 0x77, 2}, {28 + 0x16, 0x0600, 2},
                                                         {28 + 0x18, 0x32, 1}});
                                             fill_histories(mem, 1, 7, 10, {0x0104, 0x0004, 0x0202}, 3);
                                             for (u32 a : {0x8c07a1d0u, 0x8c07a40cu, 0x8c07a3e2u, 0x8c07a210u,
                                                           0x8c07a920u})
                                                 stubs.allow(a);
                                             std::vector<StubResult> answers;
                                             for (u32 t : row.tests) answers.push_back(returns(t));
                                             stubs.script(0x8c07dd9c, answers);
                                             stubs.stub(0x8c0aaf3c, returns(0));
                                             stubs.stub(0x8c06e3a8, returns(0));
                                         });
        DifferentialCase chained = c;
        chained.name += ", record routines native";
        chained.chain = {{0x8c07a3e2, tavun::call_transcribed_8c07a3e2},
                         {0x8c07a210, tavun::call_transcribed_8c07a210},
                         {0x8c07a920, tavun::call_transcribed_8c07a920}};
        cases.push_back(c);
        cases.push_back(chained);
    }
    expect_all_same(cases);
}

}  // namespace
}  // namespace orvex::gen::test
