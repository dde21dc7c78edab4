// Basic command conditions and command checks: every condition-code family on the state word
// and the press edges, the split at command number 35, both entry checks, and the history
// condition's window over the change log, with synthetic tables at their image addresses.
#include <gtest/gtest.h>

#include "gen/records/actor.h"
#include "gen/records/command.h"
#include "gen/records/input.h"
#include "gen/tavun_part_07/command_conditions.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kChannel = 3;
constexpr u32 kExtendedCheck = 0x8c07e470, kCommandKey = 0x8c07f4dc, kCommandBlock = 0x8c0bc664;
constexpr u32 kBlock = 0x8c440000;
constexpr u32 kActor = 0x8c300000;
constexpr u32 kEntry = 0x8c310000;
const u32 kLive = input::live_record(kChannel);

class CommandConditions : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 k = 0; k < 16; ++k) {
            mem.put16(0x8c110ef4 + 2 * k, u16((k + 1) & 0xf));  // direction sets
            mem.put16(0x8c110f14 + 2 * k, u16(k));              // direction bits: identity
            mem.put16(0x8c110f34 + 2 * k, u16(1u << (k % 8)));  // direction-code sets
        }
        mem.put16(0x8c110f34, 0x06);
        stubs.stub(kCommandKey, {.action = [](sh4::Ctx& c, Memory&) { c.r[0] = c.r[4] & 0xff; }});
        stubs.stub(kCommandBlock, returns(kBlock));
        stubs.stub(kExtendedCheck, returns(2));
        // Block: two commands, the second with an odd offset naming the same sequence.
        mem.put16(kBlock, 2);
        mem.put16(kBlock + 2, 6);
        mem.put16(kBlock + 4, 7);
        mem.put32(kActor + actor::kDescriptor, kChannel);
        for (u32 t : {0x8c07a1d0u, 0x8c07a47eu, 0x8c07a3e2u, 0x8c0fc658u, 0x8c07e01eu, 0x8c07e170u, 0x8c07e3ecu})
            stubs.allow(t);
    }
    u32 call(sh4::GuestFn fn, u32 r4, u32 r5, u32 r6 = 0) {
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        EXPECT_TRUE(run(fn));
        EXPECT_EQ(ctx.r[15], kStackTop);
        return ctx.r[0];
    }
    void words(u16 state, u16 press) {
        mem.put16(kLive + input::kState, state);
        mem.put16(kLive + input::kPressEdges, press);
    }
};

TEST_F(CommandConditions, BasicConditionFamilies) {
    const struct {
        const char* name;
        u16 state, press;
        u32 code, flag, result;
    } cases[] = {
        {"0 always", 0x3f0f, 0, 0, 0, 1},
        {"1 nothing held", 0, 0x0100, 1, 0, 1},
        {"1 a button held", 0x0100, 0, 1, 0, 0},
        {"18 a button held", 0x0100, 0, 18, 0, 1},
        {"18 nothing", 0, 0x0001, 18, 0, 0},
        {"2 in the set", 0x0001, 0, 2, 0, 1},     // set 0 = 1
        {"2 outside the set", 0x0002, 0, 2, 0, 0},
        {"17 set 15", 0x0002, 0, 17, 0, 0},       // set 15 = 0
        {"19 outside the set", 0x0002, 0, 19, 0, 1},
        {"19 only set bits", 0x0001, 0, 19, 0, 0},
        {"press edges", 0x0001, 0x0000, 2, 1, 0},
        {"press edges set", 0x0000, 0x0001, 2, 1, 1},
        {"code in the low byte", 0x0000, 0, 0x101, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        words(c.state, c.press);
        EXPECT_EQ(call(fn_8c07e01e, kChannel, c.code, c.flag), c.result);
    }
}

TEST_F(CommandConditions, CommandCheckSplitsAtThirtyFive) {
    words(0x0100, 0);
    const struct {
        u32 number, flags, result;
        bool extended;
    } cases[] = {{34, 0, 0, false}, {18, 0, 1, false}, {18, 0x100, 0, false}, {35, 0, 1, true},
                 {0x10023, 0, 1, true}};  // the number's low 16 bits: 35
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        stubs.calls.clear();
        EXPECT_EQ(call(fn_8c07e3ec, kChannel, c.number, c.flags), c.result);
        const auto ext = stubs.calls_to(kExtendedCheck);
        ASSERT_EQ(ext.size(), c.extended ? 1u : 0u);
        if (c.extended) EXPECT_EQ(ext[0].r[1], 0u);
    }
    stubs.stub(kExtendedCheck, returns(0));
    EXPECT_EQ(call(fn_8c07e3ec, kChannel, 40), 0u);
}

TEST_F(CommandConditions, EntryChecks) {
    words(0x0001, 0);
    mem.put16(kEntry + command::kCommand, 1);    // "nothing held": false on this state
    mem.put16(kEntry + command::kCondition, 2);  // direction set 0: true
    mem.put16(kEntry + command::kFlags, 0);
    EXPECT_EQ(call(fn_8c07e3a6, kActor, kEntry), 0u);
    EXPECT_EQ(call(fn_8c07df88, kActor, kEntry), 1u);  // the condition, not the command
    mem.put16(kEntry + command::kFlags, 0x100);        // press edges: nothing pressed
    EXPECT_EQ(call(fn_8c07df88, kActor, kEntry), 0u);
    // An extended command: the history condition of its index.
    mem.put16(kEntry + command::kCommand, 36);
    mem.put16(kEntry + command::kCondition, 0);
    EXPECT_EQ(call(fn_8c07df88, kActor, kEntry), 1u);
}

TEST_F(CommandConditions, HistoryConditionWithinTheWindow) {
    // Change log: head 5 (2 frames, a button only), 4 (3 frames, code 2), 3 (code 8).
    mem.put16(kLive + input::kChangeHead, 5);
    const u32 log = kLive + input::kChangeLog;
    mem.put32(log + 4 * 5, 0x01000002);
    mem.put32(log + 4 * 4, 0x00020003);
    mem.put32(log + 4 * 3, 0x00080004);
    const struct {
        const char* name;
        u32 index, code;
        u16 window;
        u32 result;
    } cases[] = {
        {"0 always", 0, 0, 0, 1},
        {"18 within the window", 0, 18, 10, 1},
        {"18 window too short", 0, 18, 1, 0},
        {"1 newest without a direction", 0, 1, 10, 1},
        {"2 code in the set", 0, 2, 10, 1},       // set 0 = 0x06
        {"4 a different direction last", 0, 4, 10, 0},  // set 2 = 0x04
        {"19 inverted set", 0, 19, 10, 0},        // ~0x06: code 2 not in it
        {"odd offset, same sequence", 1, 18, 10, 1},
        {"index past the count", 2, 18, 10, 0},
        {"index in the low byte", 256, 18, 10, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mem.put16(kBlock + 6 + 2, u16(0xffe0 | c.window));  // step 0 window in bits 0-4
        EXPECT_EQ(call(fn_8c07e170, kChannel, c.index, c.code), c.result);
    }
    // No block: absent.
    stubs.stub(kCommandBlock, returns(0));
    EXPECT_EQ(call(fn_8c07e170, kChannel, 0, 18), 0u);
}

}  // namespace
}  // namespace orvex::gen::test
