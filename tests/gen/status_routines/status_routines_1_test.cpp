// The first forty status routines: each one's stores and calls in order, the frame, the
// slot-record calls, and the routines run by the status step through its tables.
#include "gen/tavun_part_13/status_bits.h"
#include "gen/tavun_part_13/status_routines_1.h"
#include "tests/gen/status_routines/status_routines_test.h"

namespace orvex::gen::test {
namespace {

using namespace status_bits;
using Events = std::vector<std::string>;

constexpr u32 kSlotRecordFinish = 0x8c0b6e26;

class StatusRoutines1 : public StatusRoutineTest {
protected:
    void SetUp() override {
        StatusRoutineTest::SetUp();
        stub_call(kSlotRecordFill);
        stub_call(kSlotRecordFinish);
    }
};

struct Case {
    const char* what;
    sh4::GuestFn fn;
    u32 self;
    Events events;
};

// Before each run: action_flags_498 0x201, action_flags_49c 0x80001, status_flags_fc 0x40,
// variant 7, entry 5 conditions 0x28, reasons 1, timer 7, counter 3; descriptor 0x204.
const Events kFill643_900 = {st(16, "e+0", 0x643), st(16, "e+4", 900)};
const Events kVariant1 = {st(8, "a+0xf7", 1), st(32, "a+0x498", 0x241)};
const Events kVariant0 = {st(8, "a+0xf7", 0), st(32, "a+0x498", 0x241)};

Events entry_fill(u32 conditions, u32 timer, const Events& more = {}) {
    Events out = {st(16, "e+0", conditions), st(16, "e+4", timer)};
    out.insert(out.end(), more.begin(), more.end());
    return out;
}
Events flag_byte(u32 bits) { return {st(8, "a+0xfc", 0x40 | bits)}; }

const Case kCases[] = {
    {"lone no-op", fn_8c0dcb70, 0x8c0dcb70, {}},
    {"group 1 start", fn_8c0dcb86, 0x8c0dcb86, kFill643_900},
    {"group 1 step", fn_8c0dcbce, 0x8c0dcbce, {palette_call(17)}},
    {"group 1 end", fn_8c0dcbf8, 0x8c0dcbf8, {}},
    {"group 2 start", fn_8c0dcc16, 0x8c0dcc16, entry_fill(0x243, 300, kVariant1)},
    {"group 2 step", fn_8c0dcc7a, 0x8c0dcc7a,
     {kVariant1[0], kVariant1[1], palette_call(23), st(32, "a+0x49c", 0x04080001)}},
    {"group 2 end", fn_8c0dccdc, 0x8c0dccdc, kVariant0},
    {"group 3 start", fn_8c0dcd0c, 0x8c0dcd0c, entry_fill(0x243, 480, kVariant1)},
    {"group 3 step", fn_8c0dcd70, 0x8c0dcd70, kVariant1},
    {"group 3 end", fn_8c0dcda0, 0x8c0dcda0, kVariant0},
    {"group 4 start", fn_8c0dcdd0, 0x8c0dcdd0,
     entry_fill(0x203, 300, {kVariant1[0], kVariant1[1], "call 0x8c0b6db0 ret+0x10 r4=0x204 r5=0x1 r6=0x4"})},
    {"group 4 step", fn_8c0dce5c, 0x8c0dce5c,
     {kVariant1[0], kVariant1[1], st(32, "a+0x498", 0x20000241), palette_call(23), st(32, "a+0x49c", 0x04080001)}},
    {"group 4 end", fn_8c0dced0, 0x8c0dced0,
     {kVariant0[0], kVariant0[1], "call 0x8c0b6e26 ret+0x10 r4=0x204", st(32, "a+0x498", 0x41)}},
    {"group 5 start", fn_8c0dcf28, 0x8c0dcf28, entry_fill(0x203, 300)},
    {"group 5 step", fn_8c0dcf70, 0x8c0dcf70, {st(32, "a+0x49c", 0x1), palette_call(31)}},
    {"group 5 end", fn_8c0dcfa8, 0x8c0dcfa8, {}},
    {"group 6 start", fn_8c0dcfca, 0x8c0dcfca, entry_fill(0x042, 600)},
    {"group 6 step", fn_8c0dd010, 0x8c0dd010, {st(32, "a+0x49c", 0x80079), palette_call(40)}},
    {"group 6 end", fn_8c0dd048, 0x8c0dd048, {}},
    {"group 7 start", fn_8c0dd066, 0x8c0dd066, entry_fill(0x203, 600)},
    {"group 7 step", fn_8c0dd0ae, 0x8c0dd0ae, flag_byte(0x01)},
    {"group 7 end", fn_8c0dd0ce, 0x8c0dd0ce, {}},
    {"group 8 start", fn_8c0dd0e4, 0x8c0dd0e4, entry_fill(0x203, 600)},
    {"group 8 step", fn_8c0dd12a, 0x8c0dd12a, flag_byte(0x02)},
    {"group 8 end", fn_8c0dd14a, 0x8c0dd14a, {}},
    {"group 9 start", fn_8c0dd160, 0x8c0dd160, entry_fill(0x203, 600)},
    {"group 9 step", fn_8c0dd1a6, 0x8c0dd1a6, flag_byte(0x04)},
    {"group 9 end", fn_8c0dd1c6, 0x8c0dd1c6, {}},
    {"group 10 start", fn_8c0dd1dc, 0x8c0dd1dc, entry_fill(0x203, 600)},
    {"group 10 step", fn_8c0dd222, 0x8c0dd222, flag_byte(0x08)},
    {"group 10 end", fn_8c0dd242, 0x8c0dd242, {}},
    {"group 11 start", fn_8c0dd258, 0x8c0dd258, entry_fill(0x203, 600)},
    {"group 11 step", fn_8c0dd29e, 0x8c0dd29e, flag_byte(0x10)},
    {"group 11 end", fn_8c0dd2be, 0x8c0dd2be, {}},
    {"group 12 start", fn_8c0dd2d4, 0x8c0dd2d4, entry_fill(0x203, 300)},
    {"group 12 step", fn_8c0dd31a, 0x8c0dd31a, {palette_call(21)}},
    {"group 12 end", fn_8c0dd344, 0x8c0dd344, {}},
    {"group 13 start", fn_8c0dd362, 0x8c0dd362, entry_fill(0x203, 300)},
    {"group 13 step", fn_8c0dd3aa, 0x8c0dd3aa, {palette_call(22)}},
    {"group 13 end", fn_8c0dd3d4, 0x8c0dd3d4, {}},
};

TEST_F(StatusRoutines1, EachRoutineMakesItsStoresAndCallsInOrder) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        reset_actor();
        run_routine(c.fn, c.self);
        EXPECT_EQ(events(), c.events);
    }
}

TEST_F(StatusRoutines1, ResumedAfterACallGoesOnAfterIt) {
    plain_only("the test unwinds the routines itself and resumes them by hand");
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        expect_resumes_after_each_call(c.fn, c.self);
    }
}

TEST_F(StatusRoutines1, FrameHoldsTheActorAndTheLowHalfOfTheBit) {
    // Without calls: +4 actor, +0 the bit as a halfword.
    run_routine(fn_8c0dcb70, 0x8c0dcb70, 0xabcd0005);
    EXPECT_EQ(mem.stores, (std::vector<StoreRecord>{{kStackTop - 4, 4, kActor, 0x8c0dcb70},
                                                    {kStackTop - 8, 2, 5, 0x8c0dcb70}}));
    EXPECT_EQ(last_cycles, 5u);  // entry, two stores, return
    // With calls: pr pushed first.
    run_routine(fn_8c0dcbce, 0x8c0dcbce, 0xabcd0005);
    EXPECT_EQ(words_below_stack(2), (std::vector<u32>{kCallerPr, kActor}));
    EXPECT_EQ(mem.get16(kStackTop - 12), 5u);
    // The entry is that of the low 16 bits of r5.
    run_routine(fn_8c0dcb86, 0x8c0dcb86, 0x0001001f);
    EXPECT_EQ(mem.get16(kActor + 0x100 + 8 * 31), 0x643u);
    EXPECT_EQ(mem.get16(kActor + 0x100 + 8 * 31 + 4), 900u);
}

TEST_F(StatusRoutines1, SlotRecordFillGetsItsSixArguments) {
    run_routine(fn_8c0dcdd0, 0x8c0dcdd0);
    const StubCall& c = stubs.calls_to(kSlotRecordFill).at(0);
    EXPECT_EQ(c.r[3], 48u);
    EXPECT_EQ(c.stack[0], 8u);
    EXPECT_EQ(c.stack[1], 1u);
}

// The routines reached through the status step's tables with the real cell write: the higher
// bit's palette request stands, and flag bytes combine.
TEST_F(StatusRoutines1, StepTableRoutinesCombineInBitOrder) {
    stubs.stub(0x8c0a3836, returns(0));  // no opponent
    for (u32 t : {0x8c0dcb04u, 0x8c0dcbceu, 0x8c0dd31au, 0x8c0dd0aeu, 0x8c0dd12au}) stubs.allow(t);
    const u32 routines[][2] = {{3, 0x8c0dd31a}, {9, 0x8c0dcbce}, {12, 0x8c0dd0ae}, {20, 0x8c0dd12a}};
    for (auto [bit, routine] : routines) {
        mem.put32(kStepTable + 4 * bit, routine);
        mem.put32(kActor + kStatusBits, mem.get32(kActor + kStatusBits) | 1u << bit);
        mem.put16(entry(kActor, bit) + kConditions, 0);
    }
    ASSERT_TRUE(call(fn_8c0dc6b4, kActor));
    EXPECT_EQ(mem.get16(kActor + kPaletteRequests), 17u);
    EXPECT_EQ(mem.get8(kActor + kStatusFlagsFc), 0x03u);
}

}  // namespace
}  // namespace orvex::gen::test
