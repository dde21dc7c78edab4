// The fighter action switch against its translated twin: the action table's two class bytes
// (inside the table, at its count, a large request), the watched state bit that the entry
// routine clears, and the property and class bytes the character data gives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "port/native/movement/action_switch.h"
#include "runtime/guest_calls.h"
#include "tests/gen/kit/differential.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kFighter = 0x8c3c0000, kOpponent = 0x8c3c4000, kTask = 0x8c3c8000, kTable = 0x8c3c9000;
constexpr u32 kEntryRoutines = 0x8c12950c, kHandlers = 0x8c1294f4;

struct SwitchRow {
    const char* name;
    u16 next_action;
    u8 property, cls;
    bool entry_clears_watched_bit;
};

DifferentialCase switch_case(const SwitchRow& row) {
    DifferentialCase c;
    c.name = row.name;
    c.address = 0x8c06e3a8;
    c.twin = sh4::find_function(c.address, nullptr);
    c.native = tavun::call_transcribed_8c06e3a8;
    c.state = [row](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
        for (int i = 0; i < 15; ++i) ctx.r[i] = 0xa0a00000u + u32(i);
        ctx.r[4] = kFighter;
        mem.put32(kFighter + 0xdc, 0x14);
        mem.put16(kFighter + 0xea, 7);
        mem.put16(kFighter + 0xec, 0x21);
        mem.put16(kFighter + 0xf0, row.next_action);
        mem.put8(kFighter + 0xf7, 0xfe);
        mem.put32(kFighter + 0x48c, 0x01000000);
        mem.put32(kFighter + 0x498, 0x00000200);
        mem.put32(kFighter + 0x49c, 0x00000c00);
        mem.put16(kFighter + 0x4da, 0x7ff0);
        mem.put16(kOpponent + 0x4da, 5);
        mem.put16(kFighter + 0x50c, 0x4444);
        mem.put32(kTask + 0x10, kFighter);
        // Three actions: (handler class, entry class) pairs.
        mem.put32(kTable, 3);
        for (u32 k = 0; k < 3; ++k) {
            mem.put8(kTable + 4 + 4 * k, u8(k + 1));
            mem.put8(kTable + 5 + 4 * k, u8(2 * k + 1));
        }
        // The handler table's six entries end where the entry-routine table begins.
        for (u32 k = 0; k < 6; ++k) mem.put32(kHandlers + 4 * k, 0x8c0f0000 + 0x100 * k);
        for (u32 k = 0; k < 8; ++k) mem.put32(kEntryRoutines + 4 * k, 0x8c0e0000 + 0x100 * k);
        stubs.stub(0x8c0a377a, returns(kTask));
        stubs.stub(0x8c0a3836, returns(kOpponent));
        stubs.stub(0x8c0bc976, returns(kTable));
        stubs.stub(0x8c079b32);
        StubResult entry;
        if (row.entry_clears_watched_bit)
            entry.action = [](sh4::Ctx&, Memory& m) { m.write32(kFighter + 0x48c, 0); };
        for (u32 k = 0; k < 8; ++k) stubs.stub(0x8c0e0000 + 0x100 * k, entry);
        stubs.script(0x8c0bd116, {returns(0x1c3), returns(row.property)});
        stubs.script(0x8c0bcfee, {returns(0x20), returns(0xfffe), returns(0x8003)});
        stubs.stub(0x8c0b6388, returns(row.cls));
        stubs.stub(0x8c0a5e94);
        stubs.stub(0x8c079176, returns(0x5150));
    };
    return c;
}

TEST(MovementBatch, ActionSwitchLeavesWhatItsTwinLeaves) {
    const SwitchRow rows[] = {
        {"action inside the table, class 32", 2, 0xeb, 32, false},
        {"action at the count, class 16", 3, 0x04, 16, false},
        {"large request, class 5", 300, 0x00, 5, false},
        {"watched bit cleared by the entry routine, class 96", 1, 0x0a, 96, true},
    };
    for (const SwitchRow& row : rows) {
        const DifferentialCase c = switch_case(row);
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.twin, nullptr);
        EXPECT_TRUE(expect_same_as_twin(c));
    }
}

}  // namespace
}  // namespace orvex::gen::test
