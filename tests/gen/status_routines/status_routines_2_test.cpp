// The second forty-eight status routines: each one's stores and calls in order, the borrowed
// character, the input bits on the real input records, the accumulator ticks and the draw-record
// loop resumed at its head.
#include <functional>

#include "gen/tavun_part_13/status_bits.h"
#include "gen/tavun_part_13/status_routines_2.h"
#include "tests/gen/status_routines/status_routines_test.h"

namespace orvex::gen::test {
namespace {

using namespace status_bits;
using namespace status_routines;
using Events = std::vector<std::string>;

constexpr u32 kOpponentOf = 0x8c0a3836;
constexpr u32 kSlotCharacter = 0x8c0a4a38;
constexpr u32 kCharDataOf = 0x8c0bca62;
constexpr u32 kOpponent = 0x8c310000;
constexpr u32 kCharData = 0x8c400000;

class StatusRoutines2 : public StatusRoutineTest {
protected:
    void SetUp() override {
        StatusRoutineTest::SetUp();
        mem.put32(kOpponent + kDescriptor, 0x0000010c);
        stub_call(kOpponentOf, returns(kOpponent));
        stub_call(kSlotCharacter, returns(0xffffff34));  // the id byte, sign-extended
        stub_call(kCharDataOf, returns(kCharData));
    }
    // The input routines as stubs (the table) or as the real records (their own test).
    void stub_input() {
        stub_call(kInputBitsSet);
        stub_call(kInputBitsClear);
    }
};

void health(FixtureMemory& mem, u16 v) { mem.put16(kActor + kHealthField, v); }
void counter(FixtureMemory& mem, u16 v) { mem.put16(kEntry + kCounter, v); }

struct Case {
    const char* what;
    sh4::GuestFn fn;
    u32 self;
    Events events;
    std::function<void(FixtureMemory&)> prepare = {};
};

// Before each run: descriptor 0x204 (side 1, computer control), action_flags_498 0x201,
// action_flags_49c 0x80001, status_flags_fc 0x40, variant 7, entry 5 conditions 0x28, reasons 1,
// timer 7, counter 3; the opponent's descriptor 0x10c.
Events entry_fill(u32 conditions, u32 timer, const Events& more = {}) {
    Events out = {st(16, "e+0", conditions), st(16, "e+4", timer)};
    out.insert(out.end(), more.begin(), more.end());
    return out;
}
const Events kVariant1 = {st(8, "a+0xf7", 1), st(32, "a+0x498", 0x241)};
const Events kVariant0 = {st(8, "a+0xf7", 0), st(32, "a+0x498", 0x241)};
std::string input_call(u32 target, u32 bits) {
    char b[80];
    std::snprintf(b, sizeof b, "call 0x%x ret+0x10 r4=0x1 r5=0x%x", target, bits);
    return b;
}
Events input_step(u32 bits, u32 code) { return {input_call(0x8c07bba4, bits), palette_call(code, 0x1c)}; }
Events input_clear(u32 bits) { return {input_call(0x8c07bbe0, bits)}; }

const Events kBorrowedEndHead = {st(32, "a+0x498", 0x08000201), st(32, "a+0xe0", 0x204), st(32, "a+0x49c", 0x80081)};

const Case kCases[] = {
    {"borrowed-character start", fn_8c0dd3f2, 0x8c0dd3f2,
     entry_fill(0x647, 600, {st(32, "a+0x498", 0x08000201), "call 0x8c0a3836 ret+0x10 r4=0x204",
                             st(32, "a+0xe0", 0x10c), st(16, "a+0xe8", 0)})},
    {"borrowed-character step", fn_8c0dd484, 0x8c0dd484, {st(32, "a+0x49c", 0x80071)}},
    {"borrowed-character end on reason 0x001: own character back", fn_8c0dd4aa, 0x8c0dd4aa,
     {kBorrowedEndHead[0], kBorrowedEndHead[1], kBorrowedEndHead[2], st(16, "a+0xe8", 0), st(32, "a+0xe4", 0x204),
      "call 0x8c0a4a38 ret+0x10 r4=0x204", st(16, "a+0xea", 0x34), "call 0x8c0bca62 ret+0x1c r4=0x34",
      st(32, "a+0x9c", kCharData), st(32, "a+0x498", 0x201)},
     [](FixtureMemory& m) { m.put32(kActor + kActionFlags49c, 0x800f1); }},
    {"borrowed-character end on the timer with another reason", fn_8c0dd4aa, 0x8c0dd4aa,
     {kBorrowedEndHead[0], kBorrowedEndHead[1], kBorrowedEndHead[2], st(16, "a+0xe8", 205)},
     [](FixtureMemory& m) {
         m.put32(kActor + kActionFlags49c, 0x800f1);
         m.put16(kEntry + kReasons, 0x203);
     }},
    {"group 15 start", fn_8c0dd590, 0x8c0dd590, entry_fill(0x217, 300)},
    {"group 15 step", fn_8c0dd5d8, 0x8c0dd5d8, input_step(0x4, 18)},
    {"group 15 end", fn_8c0dd624, 0x8c0dd624, input_clear(0x4)},
    {"group 16 start", fn_8c0dd65c, 0x8c0dd65c, entry_fill(0x217, 300)},
    {"group 16 step", fn_8c0dd6a4, 0x8c0dd6a4, input_step(0x2, 19)},
    {"group 16 end", fn_8c0dd6f0, 0x8c0dd6f0, input_clear(0x2)},
    {"group 17 start", fn_8c0dd728, 0x8c0dd728, entry_fill(0x217, 300)},
    {"group 17 step", fn_8c0dd770, 0x8c0dd770, input_step(0x8, 20)},
    {"group 17 end", fn_8c0dd7bc, 0x8c0dd7bc, input_clear(0x8)},
    {"group 18 start", fn_8c0dd7f4, 0x8c0dd7f4, entry_fill(0x004, 0)},
    {"group 18 step: records 1 and 2 only", fn_8c0dd838, 0x8c0dd838, {st(8, "a+0x2d4", 0), st(8, "a+0x2fc", 0)}},
    {"group 18 end", fn_8c0dd880, 0x8c0dd880, {}},
    {"group 19 start", fn_8c0dd896, 0x8c0dd896, entry_fill(0x207, 600)},
    {"group 19 step: all three records", fn_8c0dd8de, 0x8c0dd8de,
     {st(8, "a+0x2b9", 51), st(8, "a+0x2e1", 51), st(8, "a+0x309", 51)}},
    {"group 19 end", fn_8c0dd926, 0x8c0dd926, {}},
    {"group 20 start: conditions only", fn_8c0dd93c, 0x8c0dd93c, {st(16, "e+0", 0x2c0)}},
    {"group 20 step", fn_8c0dd96a, 0x8c0dd96a, {st(32, "a+0x49c", 0x03c80001), palette_call(41)}},
    {"group 20 end", fn_8c0dd9b0, 0x8c0dd9b0, {}},
    {"group 21 start: counter only", fn_8c0dd9c6, 0x8c0dd9c6, {st(16, "e+6", 0)}},
    {"group 21 step off the cadence", fn_8c0dd9f6, 0x8c0dd9f6, {st(16, "e+6", 4)}},
    {"group 21 step on the cadence", fn_8c0dd9f6, 0x8c0dd9f6, {st(16, "a+0x4a8", 101), st(16, "e+6", 9)},
     [](FixtureMemory& m) {
         counter(m, 8);
         health(m, 100);
     }},
    {"group 21 end", fn_8c0dda5e, 0x8c0dda5e, {}},
    {"group 22 start", fn_8c0dda74, 0x8c0dda74, {st(16, "e+6", 0)}},
    {"group 22 step, computer control", fn_8c0ddaa0, 0x8c0ddaa0, {st(16, "a+0x4a8", 0), st(16, "e+6", 1)},
     [](FixtureMemory& m) {
         counter(m, 0);
         health(m, 0xffff);
     }},
    {"group 22 step, player control", fn_8c0ddaa0, 0x8c0ddaa0, {},
     [](FixtureMemory& m) {
         counter(m, 0);
         m.put32(kActor + kDescriptor, 0x004);
     }},
    {"group 22 end", fn_8c0ddb1a, 0x8c0ddb1a, {}},
    {"group 23 start", fn_8c0ddb2e, 0x8c0ddb2e, entry_fill(0x203, 60)},
    {"group 23 step", fn_8c0ddb72, 0x8c0ddb72, {st(32, "a+0x49c", 0x04080001)}},
    {"group 23 end", fn_8c0ddb94, 0x8c0ddb94, {}},
    {"group 24 start", fn_8c0ddbb2, 0x8c0ddbb2, entry_fill(0x243, 300, kVariant1)},
    {"group 24 step without reduction", fn_8c0ddc16, 0x8c0ddc16,
     {st(32, "a+0x49c", 0x1), kVariant1[0], kVariant1[1], palette_call(23)},
     [](FixtureMemory& m) { m.put16(kActor + 0x1bc, 30); }},
    {"group 24 step with reduction", fn_8c0ddc16, 0x8c0ddc16,
     {st(32, "a+0x49c", 0x1), kVariant1[0], st(32, "a+0x498", 0x80000241), palette_call(23),
      st(16, "a+0x1bc", 0xffec), st(16, "a+0x1c4", 50), st(16, "a+0x1dc", 0x7fce)},
     [](FixtureMemory& m) {
         m.put32(kActor + kActionFlags498, 0x80000201);
         m.put16(kActor + 0x1bc, 30);
         m.put16(kActor + 0x1c4, 100);
         m.put16(kActor + 0x1dc, 0x8000);  // wraps
     }},
    {"group 24 end", fn_8c0ddce6, 0x8c0ddce6, kVariant0},
    {"group 25 start", fn_8c0ddd18, 0x8c0ddd18, entry_fill(0x243, 480)},
    {"group 25 step", fn_8c0ddd60, 0x8c0ddd60, {palette_call(23)}},
    {"group 25 end", fn_8c0ddd8a, 0x8c0ddd8a, {}},
    {"group 26 start", fn_8c0ddda6, 0x8c0ddda6, entry_fill(0x040, 0)},
    {"group 26 step", fn_8c0dddea, 0x8c0dddea, {palette_call(32)}},
    {"group 26 end", fn_8c0dde14, 0x8c0dde14, {}},
    {"group 27 start", fn_8c0dde32, 0x8c0dde32, entry_fill(0x203, 480, kVariant1)},
    {"group 27 step", fn_8c0dde96, 0x8c0dde96, kVariant1},
    {"group 27 end", fn_8c0ddec6, 0x8c0ddec6, kVariant0},
    {"group 28 start", fn_8c0ddef6, 0x8c0ddef6, entry_fill(0x203, 300)},
    {"group 28 step", fn_8c0ddf3e, 0x8c0ddf3e, {st(32, "a+0x49c", 0x04080001)}},
    {"group 28 end", fn_8c0ddf60, 0x8c0ddf60, {}},
    {"group 29 start", fn_8c0ddf7e, 0x8c0ddf7e, entry_fill(0x2c0, 0)},
    {"group 29 step", fn_8c0ddfc4, 0x8c0ddfc4, {st(8, "a+0xfc", 0x60)}},
    {"group 29 end", fn_8c0ddfe4, 0x8c0ddfe4, {}},
};

TEST_F(StatusRoutines2, EachRoutineMakesItsStoresAndCallsInOrder) {
    stub_input();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        reset_actor();
        if (c.prepare) c.prepare(mem);
        run_routine(c.fn, c.self);
        EXPECT_EQ(events(), c.events);
    }
}

TEST_F(StatusRoutines2, ResumedAfterACallGoesOnAfterIt) {
    plain_only("the test unwinds the routines itself and resumes them by hand");
    stub_input();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        expect_resumes_after_each_call(c.fn, c.self, [&] {
            if (c.prepare) c.prepare(mem);
        });
    }
}

TEST_F(StatusRoutines2, BorrowedCharacterStartWithoutAnOpponent) {
    stub_call(kOpponentOf, returns(0));
    mem.put32(kActor + kDescriptorE0, 0x5555);
    run_routine(fn_8c0dd3f2, 0x8c0dd3f2);
    EXPECT_EQ(mem.get32(kActor + kDescriptorE0), 0u);
    EXPECT_EQ(mem.get16(kActor + kWordE8), 0u);
}

// The input routines write the record of the actor's side (1 here, a computer-controlled
// actor), and the clear takes the bit away whoever set it.
TEST_F(StatusRoutines2, InputBitsGoToTheRecordOfTheSide) {
    for (u32 t : {kInputBitsSet, kInputBitsClear, 0x8c07a1d0u}) stubs.allow(t);
    const u32 side1 = input::live_record(1) + input::kControl;
    const u32 side3 = input::live_record(3) + input::kControl;
    mem.put16(side1, 0x0100);
    mem.put16(side3, 0x0100);
    ASSERT_TRUE(call(fn_8c0dd5d8, kActor, kBit));
    EXPECT_EQ(mem.get16(side1), 0x0104u);
    EXPECT_EQ(mem.get16(kActor + kPaletteRequests), 18u);
    mem.put16(side1, 0x010e);
    ASSERT_TRUE(call(fn_8c0dd6f0, kActor, kBit));
    EXPECT_EQ(mem.get16(side1), 0x010cu);
    EXPECT_EQ(mem.get16(side3), 0x0100u);
}

// A timed input bit through the status machinery: set from the first step on, and cleared by
// the end routine in the step that ends the status, which makes no per-frame call for it.
TEST_F(StatusRoutines2, TimedInputBitLastsFromTheFirstStepToItsEnd) {
    for (u32 t : {kInputBitsSet, kInputBitsClear, 0x8c07a1d0u, 0x8c0dcb04u, 0x8c0dcaa8u, 0x8c0dd590u, 0x8c0dd5d8u,
                  0x8c0dd624u})
        stubs.allow(t);
    mem.put32(kStartTable + 4 * kBit, 0x8c0dd590);
    mem.put32(kStepTable + 4 * kBit, 0x8c0dd5d8);
    mem.put32(kEndTable + 4 * kBit, 0x8c0dd624);
    const u32 side1 = input::live_record(1) + input::kControl;
    // A switch inside the start routine resumes the start at its second entry, which returns
    // to the start's caller as a fresh call does: run as the runtime runs guest code.
    ctx.r[4] = kActor;
    ctx.r[5] = 1u << kBit;
    ASSERT_TRUE(run_guest(fn_8c0dc65a));
    EXPECT_EQ(mem.get16(kEntry + kConditions), 0x217u);
    EXPECT_EQ(mem.get16(side1), 0u);
    for (int frame = 0; frame < 2; ++frame) {
        ASSERT_TRUE(call(fn_8c0dc6b4, kActor));
        EXPECT_EQ(mem.get16(side1), 0x4u);
        EXPECT_EQ(mem.get16(kActor + kPaletteRequests), 18u);
    }
    mem.put32(kActor + kStateFlags48c, 0x8000);
    ASSERT_TRUE(call(fn_8c0dc6b4, kActor));
    EXPECT_EQ(mem.get16(side1), 0u);
    EXPECT_EQ(mem.get16(kActor + kPaletteRequests), 0u);
    EXPECT_EQ(mem.get32(kActor + kStatusBits), 0u);
    EXPECT_EQ(mem.get16(kEntry + kReasons), 0x001u);
    EXPECT_EQ(mem.get16(kEntry + kTimer), 297u);  // counted in the ending step too
}

TEST_F(StatusRoutines2, AccumulatorTicksEveryEighthStep) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u32 descriptor;
        u16 counter;
        int steps;
        u16 raised, counter_after;
    };
    const Case cases[] = {
        {"16 steps", fn_8c0dd9f6, 0x004, 0, 16, 2, 16},
        {"8 steps", fn_8c0dd9f6, 0x004, 0, 8, 1, 8},
        {"through the wrap", fn_8c0dd9f6, 0x004, 32760, 9, 2, 0x8001},
        {"computer-only, computer", fn_8c0ddaa0, 0x204, 0, 9, 2, 9},
        {"computer-only, player", fn_8c0ddaa0, 0x004, 0, 9, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_actor();
        mem.put32(kActor + kDescriptor, c.descriptor);
        counter(mem, c.counter);
        health(mem, 500);
        const u32 self = c.fn == fn_8c0dd9f6 ? 0x8c0dd9f6 : 0x8c0ddaa0;
        for (int n = 0; n < c.steps; ++n) run_routine(c.fn, self);
        EXPECT_EQ(mem.get16(kActor + kHealthField), 500u + c.raised);
        EXPECT_EQ(mem.get16(kEntry + kCounter), c.counter_after);
    }
}

// The draw-record fill polls at its loop head after each pass (the storm run resumes it there).
TEST_F(StatusRoutines2, DrawRecordLoopPollsAtItsHead) {
    hooks.poll_every_check = true;
    ctx.deadline = 0;
    run_routine(fn_8c0dd8de, 0x8c0dd8de);
    std::vector<u32> polls;
    for (const PollRecord& p : hooks.polls) polls.push_back(p.pc);
    EXPECT_EQ(polls, (std::vector<u32>{0x8c0dd8de, 0x8c0dd8ea, 0x8c0dd8ea, 0x8c0dd8ea}));
}

}  // namespace
}  // namespace orvex::gen::test
