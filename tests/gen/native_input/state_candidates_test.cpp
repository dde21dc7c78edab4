// The state candidate selectors and the batch's helpers against their translated twins: the
// grid selectors over rows, columns and early exits, the direction list selectors over input
// words (the three identical ones and the two that differ), the sub-state setter, the mark
// clear, the context look-ups and the next team member.

#include <cstdio>
#include <string>
#include <vector>

#include "port/native/input/candidates.h"
#include "tests/gen/native_input/input_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kMatcher = 0x8c07f724, kInputWord = 0x8c07f67e;

// The grid and list tables: table and count words for every cell.
void fill_grids(FixtureMemory& mem) {
    for (u32 i = 0; i < 15; ++i) {
        mem.put32(0x8c12a4e8 + 4 * i, 0x8c3e0000 + 0x100 * i);
        mem.put32(0x8c12a524 + 4 * i, i + 1);
    }
    for (u32 i = 0; i < 6; ++i) {
        mem.put32(0x8c12a470 + 4 * i, 0x8c3f0000 + 0x100 * i);
        mem.put32(0x8c12a4ac + 4 * i, 20 + i);
    }
}

struct StateRow {
    std::string name;
    std::vector<Field> fighter;
    u32 input_word;
    u32 matcher_result;
};

void state_candidate_state(FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs, const StateRow& row) {
    mark_registers(ctx);
    ctx.r[4] = kFighter;
    put_fields(mem, kFighter, {{0xdc, 0x206}, {0xea, 0x1234, 2}});
    put_fields(mem, kFighter, row.fighter);
    fill_grids(mem);
    for (u32 a : {0x8c07a3e2u, 0x8c07feda, 0x8c07fe74}) stubs.allow(a);
    stubs.stub(kInputWord, returns(row.input_word));
    stubs.stub(kMatcher, returns(row.matcher_result));
    stubs.stub(0x8c0a5a80, returns(0));
    stubs.stub(0x8c077f92, returns(0));
    stubs.stub(0x8c080e40, returns(0xffffffff));
}

std::vector<DifferentialCase> state_cases(u32 address, sh4::GuestFn native, const std::vector<StateRow>& rows) {
    std::vector<DifferentialCase> cases;
    for (const StateRow& row : rows) {
        cases.push_back(native_case(row.name, address, native,
                                    [row](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
                                        state_candidate_state(mem, ctx, stubs, row);
                                    }));
    }
    return cases;
}

TEST(InputBatch, RowBitGridSelectorIsItsTwin) {
    const std::vector<StateRow> rows = {
        {"at rest, row 0, column from input bit 0x8", {{0x48c, 0x80}}, 0x0109, 0x20033},
        {"at rest, row 4, column from input bit 0x4, none", {{0x48c, 0x800}}, 0x0004, 0xffff},
        {"at rest, no row bit, no column bit", {{0x48c, 0x0}}, 0x0100, 0x20033},
        {"moving: column from the motion, no entry applied", {{0x48c, 0x200}, {0x1c, 5}, {0x18, 0xfffffff0}},
         0x0008, 0x20033},
        {"falling (+0x24): no entry applied", {{0x48c, 0x400}, {0x24, 1}}, 0x0008, 0x20033},
        {"state bit picks column 1", {{0x48c, 0x20000100}, {0x1c, 1}}, 0x0, 0x20033},
    };
    expect_all_same(state_cases(0x8c080120, tavun::call_transcribed_8c080120, rows));
}

TEST(InputBatch, InputRowGridSelectorIsItsTwin) {
    const std::vector<StateRow> rows = {
        {"early exit with 0x498 bit 0x20", {{0x498, 0x20}}, 0x1, 0x20033},
        {"row 1: neither 0x1 nor 0x2", {{0x18, 1}}, 0x0104, 0x20033},
        {"row 0: input 0x2, none", {{0x18, 0xffffffff}}, 0x0002, 0xffff},
        {"row 3: 0x380000 sets 0x2, input 0x1", {{0x48c, 0x100000}}, 0x0001, 0x20033},
        {"row 2: 0x2 already set, input 0x2", {{0x498, 0x2}, {0x48c, 0x40000000}}, 0x0002, 0x20033},
    };
    expect_all_same(state_cases(0x8c08026c, tavun::call_transcribed_8c08026c, rows));
}

TEST(InputBatch, DirectionListSelectorsAreTheirTwins) {
    const std::pair<u32, sh4::GuestFn> selectors[] = {
        {0x8c0803d8, tavun::call_transcribed_8c0803d8}, {0x8c080488, tavun::call_transcribed_8c080488},
        {0x8c080534, tavun::call_transcribed_8c080534}, {0x8c0805e0, tavun::call_transcribed_8c0805e0},
        {0x8c080688, tavun::call_transcribed_8c080688}, {0x8c080764, tavun::call_transcribed_8c080764},
    };
    const std::vector<StateRow> rows = {
        {"input 0x1 with column 1", {}, 0x0109, 0x20033},
        {"input 0x1 alone", {}, 0x0101, 0xffff},
        {"input 0x2", {}, 0x0006, 0x20033},
        {"no direction", {}, 0x0100, 0x20033},
        {"0x48c bit 0x80000", {{0x48c, 0x80000}}, 0x0009, 0x20033},
    };
    std::vector<DifferentialCase> cases;
    for (auto [address, native] : selectors) {
        for (DifferentialCase& c : state_cases(address, native, rows)) {
            char at[16];
            std::snprintf(at, sizeof at, " at %08x", address);
            c.name += at;
            cases.push_back(std::move(c));
        }
    }
    expect_all_same(cases);
}

TEST(InputBatch, SubStateSetterMarkClearAndContextLookupsAreTheirTwins) {
    std::vector<DifferentialCase> cases;
    cases.push_back(native_case("sub-state setter", 0x8c07914e, tavun::call_transcribed_8c07914e,
                                [](FixtureMemory&, sh4::Ctx& ctx, CalleeStubs&) {
                                    mark_registers(ctx);
                                    ctx.r[4] = kFighter;
                                    ctx.r[5] = 0x12340004;
                                    ctx.r[6] = 0xffff8008;
                                }));
    cases.push_back(native_case("command mark clear", 0x8c080828, tavun::call_transcribed_8c080828,
                                [](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs&) {
                                    mark_registers(ctx);
                                    ctx.r[4] = kFighter;
                                    mem.put32(kFighter + 0x4a0, 0xfffffffb);
                                }));
    for (u32 descriptor : {0x0u, 0x14u, 0x28u, 0x3cu, 0xffffffffu}) {
        for (bool present : {true, false}) {
            auto state = [=](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
                mark_registers(ctx);
                ctx.r[4] = descriptor;
                for (u32 side = 0; side < 4; ++side) {
                    const u32 context = present ? 0x8c3e8000 + 0x40 * side : 0;
                    mem.put32(0x8c27cba4 + 0x1f8 * side + 0x58, context);
                    if (present) mem.put32(context + 0x10, 0x8c3c0000 + 0x1000 * side);
                }
                stubs.allow(0x8c0a3668);
            };
            const std::string name = "descriptor " + std::to_string(descriptor) + (present ? "" : ", no context");
            cases.push_back(native_case("context word, " + name, 0x8c0a3668, tavun::call_transcribed_8c0a3668, state));
            DifferentialCase actor = native_case("actor, " + name, 0x8c0a36ea, tavun::call_transcribed_8c0a36ea, state);
            DifferentialCase chained = actor;
            chained.name += ", context word native";
            chained.chain = {{0x8c0a3668, tavun::call_transcribed_8c0a3668}};
            cases.push_back(actor);
            cases.push_back(chained);
        }
    }
    expect_all_same(cases);
}

// The input-row grid selector's two "nothing" answers differ: 0xffff on its early exit, -1 when
// the matcher finds nothing.
TEST(InputBatch, InputRowGridSelectorAnswersAsItsRulesSay) {
    auto r0_of = [](std::vector<Field> fighter) {
        const StateRow row{"rule", std::move(fighter), 0x0001, 0xffff};
        return native_run(native_case("rule", 0x8c08026c, tavun::call_transcribed_8c08026c,
                                      [row](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
                                          state_candidate_state(mem, ctx, stubs, row);
                                      }))
            .ctx.r[0];
    };
    EXPECT_EQ(r0_of({{0x498, 0x20}}), 0xffffu);
    EXPECT_EQ(r0_of({}), 0xffffffffu);
}

struct MemberRow {
    const char* name;
    u32 side, which, living;
    u8 first_out, second_out;
};

DifferentialCase member_case(const MemberRow& row) {
        return native_case(row.name, 0x8c0a3cac, tavun::call_transcribed_8c0a3cac,
                                    [row](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
                                        mark_registers(ctx);
                                        ctx.r[4] = row.side;
                                        ctx.r[5] = row.which;
                                        for (u32 side = 0; side < 2; ++side) {
                                            const u32 player = 0x8c27cba4 + 0x1f8 * side;
                                            mem.put8(player + 0x29, 1);
                                            mem.put8(player + 0x2a, 2);
                                            for (u32 slot = 0; slot < 3; ++slot) {
                                                const u32 context = 0x8c3e8000 + 0x100 * side + 0x20 * slot;
                                                const u32 actor = 0x8c3c0000 + 0x4000 * side + 0x1000 * slot;
                                                mem.put32(player + 0x68 + 4 * slot, context);
                                                mem.put32(context + 0x10, actor);
                                                mem.put8(actor + 0x4f0, slot == 1   ? row.first_out
                                                                        : slot == 2 ? row.second_out
                                                                                    : 0x80);
                                            }
                                        }
                                        stubs.stub(0x8c0a3bbe, returns(row.living));
                                    });
}


TEST(InputBatch, NextTeamMemberIsItsTwin) {
    const MemberRow rows[] = {
        {"alone", 1, 0, 1, 0, 0},
        {"first neighbour", 1, 0, 3, 0x00, 0x00},
        {"first neighbour out", 0, 0, 2, 0x80, 0x00},
        {"second neighbour", 1, 1, 3, 0x00, 0x00},
        {"second out, falls back to the first", 1, 1, 3, 0x00, 0x80},
        {"both out", 0, 1, 2, 0x80, 0x80},
        {"other choice", 1, 2, 3, 0x00, 0x00},
        {"side byte only", 0xffffff01, 0x100, 3, 0x00, 0x00},
    };
    std::vector<DifferentialCase> cases;
    for (const MemberRow& row : rows) {
        cases.push_back(member_case(row));
    }
    expect_all_same(cases);
    // The second neighbour out of play: the first is answered.
    EXPECT_EQ(native_run(member_case(rows[4])).ctx.r[0], 0u);
    EXPECT_EQ(native_run(member_case(rows[3])).ctx.r[0], 1u);
    EXPECT_EQ(native_run(member_case(rows[5])).ctx.r[0], 255u);
}

}  // namespace
}  // namespace orvex::gen::test
