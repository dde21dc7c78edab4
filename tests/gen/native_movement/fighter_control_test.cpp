// The per-frame fighter control, the out-of-play and counter step and the turn check against
// their translated twins: frames, store pcs, registers, cycles, polls and calls; the fighter
// control also with every callee native (a chain through the override table).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "port/native/movement/fighter_control.h"
#include "port/native/movement/mechanical.h"
#include "runtime/guest_calls.h"
#include "tests/gen/kit/differential.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kFighter = 0x8c3c0000, kOpponent = 0x8c3c4000, kOpponentLookup = 0x8c0a3836;
constexpr u32 kFightFlags = 0x8c35bf24;

using State = std::function<void(FixtureMemory&, sh4::Ctx&, CalleeStubs&)>;

DifferentialCase fighter_case(const std::string& name, u32 address, sh4::GuestFn native, State state) {
    DifferentialCase c;
    c.name = name;
    c.address = address;
    c.twin = sh4::find_function(address, nullptr);
    c.native = native;
    c.state = [state](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
        for (int i = 0; i < 15; ++i) ctx.r[i] = 0xa0a00000u + u32(i);
        ctx.r[4] = kFighter;
        mem.put32(kFighter + 0xdc, 0x24);  // side 1, slot 2
        stubs.stub(kOpponentLookup, returns(kOpponent));
        state(mem, ctx, stubs);
    };
    return c;
}

void expect_all_same(const std::vector<DifferentialCase>& cases) {
    for (const DifferentialCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.twin, nullptr);
        EXPECT_TRUE(expect_same_as_twin(c));
    }
}

TEST(MovementBatch, OutOfPlayStepTakesEveryPathAsItsTwin) {
    std::vector<DifferentialCase> cases;
    for (u8 status : {u8(0x80), u8(0x40), u8(0x00)})
        for (u32 flags : {0u, 0x100u, 0x10000u})
            for (u16 timer : {u16(0), u16(1), u16(5)})
                cases.push_back(fighter_case(
                    "status " + std::to_string(status) + " flags " + std::to_string(flags) + " timer " +
                        std::to_string(timer),
                    0x8c0773f8, tavun::call_transcribed_8c0773f8,
                    [=](FixtureMemory& mem, sh4::Ctx&, CalleeStubs&) {
                        mem.put8(kFighter + 0x4f0, status);
                        mem.put32(kFightFlags, flags);
                        mem.put16(kFighter + 0x4ba, timer);
                        mem.put32(kFighter + 0x49c, 0x00300000);
                    }));
    expect_all_same(cases);
}

TEST(MovementBatch, TurnCheckTakesEveryPathAsItsTwin) {
    std::vector<DifferentialCase> cases;
    for (u8 facing : {u8(0), u8(2)})
        for (auto [own_x, other_x] : {std::pair{100, 100}, std::pair{120, 100}, std::pair{-40, 90}})
            cases.push_back(fighter_case(
                "facing " + std::to_string(facing) + " x " + std::to_string(own_x) + " vs " + std::to_string(other_x),
                0x8c0a4a78, tavun::call_transcribed_8c0a4a78,
                [=](FixtureMemory& mem, sh4::Ctx&, CalleeStubs&) {
                    mem.put8(kFighter + 0x8c, facing);
                    mem.put16(kFighter, u16(own_x));
                    mem.put16(kOpponent, u16(other_x));
                    mem.put32(kFighter + 0x498, 0x00000021);
                }));
    expect_all_same(cases);
}

// The fighter control's state: flags in every word it touches, its countdowns and the fight
// flags that decide whether input is read.
State control_state(u32 flags498, u32 fight_flags, u32 state270) {
    return [=](FixtureMemory& mem, sh4::Ctx&, CalleeStubs& stubs) {
        for (u32 callee : {0x8c0773f8u, 0x8c076eacu, 0x8c076edeu, 0x8c0a4a78u, 0x8c09eb60u, 0x8c07cbd8u})
            stubs.allow(callee);
        mem.put32(kFighter + 0x498, flags498);
        mem.put32(kFighter + 0x49c, 0x0c000100);
        mem.put32(kFighter + 0x494, 0xffffffff);
        mem.put32(kFighter + 0x270, state270);
        mem.put32(kFightFlags, fight_flags);
        mem.put16(kFighter + 0x292, 0x1234);
        mem.put16(kFighter + 0x4fe, 3);
        mem.put16(kFighter + 0x500, 0);
        mem.put16(kFighter + 0x502, 1);
        mem.put16(kFighter + 0x484, 0x00f0);
        mem.put16(kFighter + 0x486, 0x0f00);
        mem.put16(kFighter + 0x488, 0x0030);
        mem.put16(kFighter, 10);
        mem.put16(kOpponent, 50);
        for (u32 i = 0; i < 16; ++i) mem.put32(0x8c217500 + 4 * i, 0x01010101 * i);
    };
}

TEST(MovementBatch, FighterControlLeavesWhatItsTwinLeavesAloneAndWithNativeCallees) {
    struct Row {
        const char* name;
        u32 flags498, fight_flags, state270;
    };
    const Row rows[] = {
        {"action changed, input on", 0xc80000e1, 0x4, 0},
        {"quiet frame, frozen fight", 0x00000000, 0x10104, 0},
        {"no fight input, frozen fighter", 0x08000020, 0x0, 0x600},
    };
    const std::vector<std::pair<u32, sh4::GuestFn>> callees = {
        {0x8c0773f8, tavun::call_transcribed_8c0773f8}, {0x8c076eac, tavun::call_transcribed_8c076eac},
        {0x8c076ede, tavun::call_transcribed_8c076ede}, {0x8c0a4a78, tavun::call_transcribed_8c0a4a78},
        {0x8c09eb60, tavun::call_transcribed_8c09eb60}, {0x8c07cbd8, tavun::call_transcribed_8c07cbd8},
    };
    std::vector<DifferentialCase> cases;
    for (const Row& row : rows) {
        DifferentialCase alone = fighter_case(row.name, 0x8c076870, tavun::call_transcribed_8c076870,
                                              control_state(row.flags498, row.fight_flags, row.state270));
        DifferentialCase chained = alone;
        chained.name += ", every callee native";
        chained.chain = callees;
        DifferentialCase mixed = alone;
        mixed.name += ", turn check and timers native";
        mixed.chain = {callees[1], callees[2], callees[3]};
        cases.push_back(alone);
        cases.push_back(chained);
        cases.push_back(mixed);
    }
    expect_all_same(cases);
}

}  // namespace
}  // namespace orvex::gen::test

namespace orvex::gen::test {
namespace {

// A callee that rewrites the turn check's saved return address makes the check return elsewhere:
// the row's native entry reports it and makes the same non-local return as the translated twin.
TEST(MovementBatch, BatchRowReturningElsewhereMakesTheTwinsNonLocalReturn) {
    constexpr u32 kElsewhere = 0x8c0bbbb0;
    DifferentialCase c = fighter_case("saved pr rewritten", 0x8c0a4a78, tavun::call_transcribed_8c0a4a78,
                                      [](FixtureMemory& mem, sh4::Ctx&, CalleeStubs& stubs) {
                                          mem.put16(kFighter, 10);
                                          mem.put16(kOpponent, 20);
                                          StubResult rewrite = returns(kOpponent);
                                          rewrite.action = [](sh4::Ctx& ctx, Memory& m) {
                                              m.write32(ctx.r[15] + 16, kElsewhere);
                                          };
                                          stubs.stub(kOpponentLookup, rewrite);
                                      });
    ASSERT_NE(c.twin, nullptr);
    const DifferentialRun native = run_differential(c, true, FastWrite::null);
    EXPECT_NE(native.exit.find("non-local return to 0x8c0bbbb0"), std::string::npos) << native.exit;
    EXPECT_TRUE(expect_same_as_twin(c));
}

}  // namespace
}  // namespace orvex::gen::test
