// The classification and resource contracts against their translated twins: the side resource
// reader, the class map copy, the class-table look-up, the classification over its three paths,
// the cancel classification over the class pairs, and the gauge check over costs, gauges, cancel
// kinds and sides; the callers also with their callees native, through the runtime's fallback
// and through the override table.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "port/native/classification/contracts.h"
#include "tests/gen/native_classification/native_cases.h"
#include "tests/gen/native_classification/class_state.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kActor = 0x8c3c0000, kCommand = 0x8c3d0000, kStackTop = 0x8c7f0000;
constexpr u32 kTeamResources = 0x8c27cbdc;

void allow_classification_callees(CalleeStubs& stubs) {
    for (u32 callee : {0x8c0a5a50u, 0x8c07ee94u, 0x8c0b6388u, 0x8c0fc658u, 0x8c0bca26u}) stubs.allow(callee);
}

// Each case alone, then with the given callees native through the override table.
std::vector<DifferentialCase> with_chain(const DifferentialCase& alone,
                                         std::vector<std::pair<u32, sh4::GuestFn>> chain) {
    DifferentialCase chained = alone;
    chained.name += ", callees through the override table";
    chained.chain = std::move(chain);
    return {alone, chained};
}

TEST(ClassificationContracts, ResourceReaderLeavesWhatItsTwinLeaves) {
    std::vector<DifferentialCase> cases;
    for (auto [side, index] : {std::pair{0u, 0u}, std::pair{1u, 1u}, std::pair{3u, 0u}, std::pair{2u, 7u}}) {
        cases.push_back(native_case("side " + std::to_string(side) + " index " + std::to_string(index),
                                      0x8c0a5a50, tavun::call_team_resource_raw,
                                      [=](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs&) {
                                          mem.put32(kTeamResources + 0x1f8 * side + 4 * index,
                                                    0xcafe8001 + 0x10 * side + index);
                                          ctx.r[4] = side;
                                          ctx.r[5] = index;
                                      }));
    }
    expect_all_same(cases);
}

// Byte counts that end in every position of a pass, and none.
TEST(ClassificationContracts, TableCopyLeavesWhatItsTwinLeaves) {
    std::vector<DifferentialCase> cases;
    for (u32 count : {16u, 0u, 1u, 2u, 3u, 4u, 5u, 11u}) {
        cases.push_back(native_case("count " + std::to_string(count), 0x8c0fc658, tavun::copy_classification_table,
                                      [=](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs&) {
                                          class_state(mem, true);
                                          ctx.r[0] = count;
                                          ctx.r[1] = 0x8c301000;
                                          ctx.r[2] = kClassMap;
                                      }));
    }
    expect_all_same(cases);
}

TEST(ClassificationContracts, ClassTableLookUpLeavesWhatItsTwinLeaves) {
    std::vector<DifferentialCase> cases;
    for (u32 position : {kPosition, 0x10000 | kPosition, 7u}) {
        cases.push_back(native_case("position " + std::to_string(position), 0x8c0bca26,
                                      tavun::resolve_classification_record,
                                      [=](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs&) {
                                          class_state(mem, true);
                                          ctx.r[4] = position;
                                      }));
    }
    expect_all_same(cases);
}

struct ClassRow {
    const char* name;
    bool table;
    u32 sub, action;
};

TEST(ClassificationContracts, ClassificationLeavesWhatItsTwinLeavesOnEveryPath) {
    const ClassRow rows[] = {
        {"no class table", false, 0, 3},
        {"sub-table 0", true, 0, 2},
        {"missing sub-table", true, 1, 6},
        {"negative class", true, 2, 0},
        {"sub-table byte of a wider word", true, 0x7702, 0x10001},
    };
    const std::vector<std::pair<u32, sh4::GuestFn>> callees = {{0x8c0fc658, tavun::copy_classification_table},
                                                               {0x8c0bca26, tavun::resolve_classification_record}};
    std::vector<DifferentialCase> cases;
    for (const ClassRow& row : rows) {
        const State state = [row](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
            class_state(mem, row.table);
            allow_classification_callees(stubs);
            ctx.r[4] = kPosition;
            ctx.r[5] = row.sub;
            ctx.r[6] = row.action;
        };
        cases.push_back(native_case(std::string(row.name) + ", isolated", 0x8c0b6388,
                                      tavun::call_action_classification_isolated, state));
        for (const DifferentialCase& c :
             with_chain(native_case(std::string(row.name) + ", runtime", 0x8c0b6388,
                                      tavun::call_action_classification_runtime, state),
                        callees))
            cases.push_back(c);
    }
    expect_all_same(cases);
}

struct CancelRow {
    u32 first, second, flags;
    bool table;
};

// Sub-table 0 classes by action: 0 0x20, 1 0x40, 2 0x50, 3 0x60, 4 0x45, 5 0x5f, 6 0x90, 7 0x10.
TEST(ClassificationContracts, CancelClassificationLeavesWhatItsTwinLeavesForEveryClassPair) {
    const CancelRow rows[] = {
        {1, 4, 0x10, true},  {1, 1, 0x800000, true}, {1, 4, 0x7fefffef, true}, {1, 2, 0, true},
        {1, 3, 0, true},     {2, 5, 0, true},        {2, 3, 0, true},          {3, 2, 0, true},
        {3, 1, 0, true},     {6, 2, 0, true},        {0, 2, 0, true},          {7, 1, 0x10, true},
        {1, 1, 0x10, false},
    };
    const std::vector<std::pair<u32, sh4::GuestFn>> callees = {
        {0x8c0b6388, tavun::call_action_classification_runtime},
        {0x8c0fc658, tavun::copy_classification_table},
        {0x8c0bca26, tavun::resolve_classification_record}};
    std::vector<DifferentialCase> cases;
    for (const CancelRow& row : rows) {
        const std::string name = "actions " + std::to_string(row.first) + ", " + std::to_string(row.second) +
                                 " flags " + std::to_string(row.flags) + (row.table ? "" : ", no class table");
        const State state = [row](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
            class_state(mem, row.table);
            allow_classification_callees(stubs);
            mem.put32(kStackTop, row.flags);  // the stacked fifth argument
            ctx.r[4] = 0xffff0000 | kPosition;
            ctx.r[5] = 0x100;
            ctx.r[6] = row.first;
            ctx.r[7] = 0x30000 | row.second;
        };
        cases.push_back(native_case(name + ", isolated", 0x8c07ee94, tavun::call_cancel_classification, state));
        for (const DifferentialCase& c : with_chain(
                 native_case(name + ", runtime", 0x8c07ee94, tavun::call_cancel_classification_runtime, state),
                 callees))
            cases.push_back(c);
    }
    expect_all_same(cases);
}

struct GaugeRow {
    const char* name;
    u32 side;
    u32 gauge0, gauge1;  // the resource words; their low halves count, signed
    u8 cost0, cost1, mode;
    u16 action, command_action;
    u32 flags;
};

TEST(ClassificationContracts, GaugeCheckLeavesWhatItsTwinLeaves) {
    const GaugeRow rows[] = {
        {"nothing to pay, no cancel", 0, 0, 0, 0, 0, 2, 1, 1, 0},
        {"nothing to pay, cancel kind 4 (flag word)", 1, 0, 0, 0, 0, 0, 1, 1, 0x10},
        {"cancel surcharge covered", 0, 0x70, 0xe0, 0x04, 0x01, 1, 2, 2, 0},
        {"cancel surcharge not covered", 0, 0x70, 0x80, 0x04, 0x01, 0, 2, 3, 0},
        {"costs in high bits only", 3, 0x10000380, 0x00010380, 0xfc, 0xe3, 5, 2, 2, 0},
        {"negative gauge", 1, 0x00008000, 0x7fff, 0, 0, 0, 3, 1, 0},
        {"gauge 0 short by one", 2, 0x1b, 0x1000, 0x01, 0x00, 3, 0, 0, 0},
    };
    const std::vector<std::pair<u32, sh4::GuestFn>> callees = {
        {0x8c0a5a50, tavun::call_team_resource_raw},
        {0x8c07ee94, tavun::call_cancel_classification_runtime},
        {0x8c0b6388, tavun::call_action_classification_runtime},
        {0x8c0fc658, tavun::copy_classification_table},
        {0x8c0bca26, tavun::resolve_classification_record}};
    std::vector<DifferentialCase> cases;
    for (const GaugeRow& row : rows) {
        const State state = [row](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
            class_state(mem, true);
            allow_classification_callees(stubs);
            mem.put32(kActor + 0xdc, 0x8c000000 | row.side << 2 | 0x30);
            mem.put16(kActor + 0xea, kPosition);
            mem.put16(kActor + 0xec, row.action);
            mem.put8(kActor + 0xf7, 0);
            mem.put32(kActor + 0xf8, row.flags);
            mem.put16(kCommand + 0x00, row.command_action);
            mem.put8(kCommand + 0x22, row.cost0);
            mem.put8(kCommand + 0x23, row.cost1);
            mem.put8(kCommand + 0x2a, row.mode);
            mem.put32(kTeamResources + 0x1f8 * row.side, row.gauge0);
            mem.put32(kTeamResources + 0x1f8 * row.side + 4, row.gauge1);
            ctx.r[4] = kActor;
            ctx.r[5] = kCommand;
        };
        for (const DifferentialCase& c :
             with_chain(native_case(row.name, 0x8c07e94c, tavun::call_command_resources_available, state), callees))
            cases.push_back(c);
    }
    expect_all_same(cases);
}

}  // namespace
}  // namespace orvex::gen::test
