// The actor status bits against their translated twins: the per-frame step over bits whose
// conditions end them (several reasons at once, a paused countdown, no opponent), the end of a
// mask and the condition marks; the step also with its callees native.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "port/native/movement/mechanical.h"
#include "port/native/movement/status_bits.h"
#include "runtime/guest_calls.h"
#include "tests/gen/kit/differential.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kFighter = 0x8c3c0000, kOpponent = 0x8c3c4000, kOpponentLookup = 0x8c0a3836;
constexpr u32 kStepTable = 0x8c131b28, kEndTable = 0x8c131ba8, kFightFlags = 0x8c35bf24;

struct StepRow {
    const char* name;
    u32 state270;
    bool opponent;
    u32 opponent494;
};

// Bits 0 (timer 0x002 at 0), 3 (0x040 and 0x400 together), 7 (0x00c), 12 (0x030), 20 (0x080),
// 31 (0x201 with neither end holding: its per-frame routine runs).
void status_state(FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs, const StepRow& row) {
    for (int i = 0; i < 15; ++i) ctx.r[i] = 0xa0a00000u + u32(i);
    ctx.r[4] = kFighter;
    mem.put32(kFighter + 0xdc, 0x18);
    mem.put32(kFighter + 0xf8, 0x80101089);
    auto entry = [&](u32 bit, u16 conditions, u16 timer) {
        mem.put16(kFighter + 0x100 + 8 * bit, conditions);
        mem.put16(kFighter + 0x102 + 8 * bit, 0x5555);
        mem.put16(kFighter + 0x104 + 8 * bit, timer);
    };
    entry(0, 0x002, 0);
    entry(3, 0x440, 9);
    entry(7, 0x004, 9);
    entry(12, 0x030, 9);
    entry(20, 0x080, 9);
    entry(31, 0x201, 9);
    mem.put32(kFighter + 0x270, row.state270);
    mem.put32(kFighter + 0x48c, 0x00000000);
    mem.put32(kFighter + 0x494, 0x00000001);
    mem.put32(kFighter + 0x498, 0x20000000);
    mem.put32(kFighter + 0x49c, 0x03c000ff);
    mem.put8(kFighter + 0x4f0, 0x80);
    mem.put8(kFighter + 0xfc, 0x7f);
    mem.put32(kFightFlags, 0x100);
    mem.put32(kOpponent + 0x494, row.opponent494);
    mem.put8(kOpponent + 0x4f0, 0x80);
    for (u32 i = 0; i < 32; ++i) {
        mem.put32(kStepTable + 4 * i, 0x8c0e1000 + 0x10 * i);
        mem.put32(kEndTable + 4 * i, 0x8c0e2000 + 0x10 * i);
        stubs.stub(0x8c0e1000 + 0x10 * i, returns(0x100 + i));
    }
    stubs.stub(kOpponentLookup, returns(row.opponent ? kOpponent : 0));
}

DifferentialCase step_case(const StepRow& row) {
    DifferentialCase c;
    c.name = row.name;
    c.address = 0x8c0dc6b4;
    c.twin = sh4::find_function(c.address, nullptr);
    c.native = tavun::call_transcribed_8c0dc6b4;
    c.state = [row](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
        status_state(mem, ctx, stubs, row);
        for (u32 callee : {0x8c0cf610u, 0x8c0dcb04u, 0x8c0dcaa8u}) stubs.allow(callee);
        // The end routines share the 64 stub slots with the per-frame ones: one for all bits.
        for (u32 i = 0; i < 32; ++i) mem.put32(kEndTable + 4 * i, 0x8c0e3000);
        stubs.stub(0x8c0e3000, returns(0x77));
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

TEST(MovementBatch, StatusStepLeavesWhatItsTwinLeavesAloneAndWithNativeCallees) {
    const StepRow rows[] = {
        {"running timers, opponent ready", 0x0, true, 0x1},
        {"paused by a full pair, opponent not ready", 0x3600, true, 0x0},
        {"no opponent", 0x18000, false, 0x0},
    };
    std::vector<DifferentialCase> cases;
    for (const StepRow& row : rows) {
        DifferentialCase alone = step_case(row);
        DifferentialCase chained = alone;
        chained.name += ", callees native";
        chained.chain = {{0x8c0cf610, tavun::call_transcribed_8c0cf610},
                         {0x8c0dcb04, tavun::call_transcribed_8c0dcb04},
                         {0x8c0dcaa8, tavun::call_transcribed_8c0dcaa8}};
        cases.push_back(alone);
        cases.push_back(chained);
    }
    expect_all_same(cases);
}

TEST(MovementBatch, StatusEndAndConditionMarksLeaveWhatTheirTwinsLeave) {
    std::vector<DifferentialCase> cases;
    for (u32 mask : {0x0u, 0x80000001u, 0x00f00f00u}) {
        DifferentialCase c;
        c.name = "end of mask " + std::to_string(mask);
        c.address = 0x8c0dcaa8;
        c.twin = sh4::find_function(c.address, nullptr);
        c.native = tavun::call_transcribed_8c0dcaa8;
        c.state = [mask](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
            status_state(mem, ctx, stubs, {"", 0, true, 0});
            ctx.r[5] = mask;
            for (u32 i = 0; i < 32; ++i) mem.put32(kEndTable + 4 * i, 0x8c0e1000 + 0x10 * i);
        };
        cases.push_back(c);
    }
    for (auto [own, opponent, bit] : {std::tuple{0x0u, 0x0u, 5u}, std::tuple{0x1u, 0x0u, 31u},
                                      std::tuple{0x0u, 0x1u, 0u}, std::tuple{0x1u, 0x1u, 12u}}) {
        for (bool present : {true, false}) {
            DifferentialCase c;
            c.name = "marks, own " + std::to_string(own) + " opponent " + std::to_string(opponent) + " bit " +
                     std::to_string(bit) + (present ? "" : ", no opponent");
            c.address = 0x8c0dcb04;
            c.twin = sh4::find_function(c.address, nullptr);
            c.native = tavun::call_transcribed_8c0dcb04;
            c.state = [=](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
                status_state(mem, ctx, stubs, {"", 0, present, opponent});
                mem.put32(kFighter + 0x494, own);
                ctx.r[5] = bit;
            };
            cases.push_back(c);
        }
    }
    expect_all_same(cases);
}

}  // namespace
}  // namespace orvex::gen::test
