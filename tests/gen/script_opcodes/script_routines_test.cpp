// Routine, flag and animation-condition opcodes: routine calls and their gate, the special
// object request, the flag words, the bit mask byte and the two signal conditions.
#include "gen/tavun_part_08/script_routines.h"

#include "tests/gen/script_opcodes/handler_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace actor;

constexpr u32 kRoutine = 0x8c0ab000;
constexpr u32 kSpecialObjectRequest = 0x8c0b6db0;
constexpr u32 kAnimationRanOut = 0x8c083904;
constexpr u8 kFirst = kFlagFirstPass | kFlagInterpreted;
constexpr u8 kLater = kFlagInterpreted;

class RoutineOpcodes : public HandlerTest {
protected:
    void SetUp() override {
        HandlerTest::SetUp();
        mem.put32(script::kRoutineTable + 4 * 0x8003, kRoutine);
        stubs.stub(kRoutine, returns(0x55));
        stubs.stub(kSpecialObjectRequest, returns(0));
    }
};

TEST_F(RoutineOpcodes, RoutineCallsAndTheirGate) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u16 opcode;
        u8 flags;
        bool calls;
        u32 return_pc;
    };
    const Case cases[] = {
        {"A012 first pass", fn_8c098804, 0xa012, kFirst, true, 0x8c098830},
        {"A012 later pass", fn_8c098804, 0xa012, kLater, false, 0},
        {"A013 first pass", fn_8c098846, 0xa013, kFirst, true, 0x8c098868},
        {"A013 every pass", fn_8c098846, 0xa013, kLater, true, 0x8c098868},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(kActor + kScriptFlags438, c.flags);
        ASSERT_TRUE(handle(c.fn, c.opcode, {0x8003}));  // the index is zero-extended
        EXPECT_EQ(ctx.r[0], 1u);
        ASSERT_EQ(stubs.calls.size(), c.calls ? 1u : 0u);
        if (c.calls) {
            EXPECT_EQ(stubs.calls[0].target, kRoutine);
            EXPECT_EQ(stubs.calls[0].r[0], kActor);
            EXPECT_EQ(stubs.calls[0].r[1], 0x8003u);
            // The routine is reached through the shared routine caller, called from here.
            EXPECT_EQ(stubs.calls[0].stack[0], c.return_pc);
        }
        EXPECT_TRUE(effects().empty());
        expect_frame(true);
    }
}

TEST_F(RoutineOpcodes, SpecialObjectRequest) {
    for (u8 flags : {kFirst, kLater}) {
        SCOPED_TRACE(int(flags));
        mem.put8(kActor + kScriptFlags438, flags);
        mem.put32(kActor + kDescriptor, 0x34);
        mem.put32(kActor + kActionFlags498, 0x401);
        ASSERT_TRUE(handle(fn_8c09887a, 0xa014, {0x8001, 2, 0xfff3, 0x8004}));
        EXPECT_EQ(ctx.r[0], 4u);
        if (flags == kLater) {
            EXPECT_TRUE(stubs.calls.empty());
            EXPECT_TRUE(effects().empty());
            continue;
        }
        ASSERT_EQ(stubs.calls.size(), 1u);
        const StubCall& call = stubs.calls[0];
        EXPECT_EQ(call.target, kSpecialObjectRequest);
        EXPECT_EQ(call.pr, 0x8c0988f0u);
        EXPECT_EQ(call.r[0], 0x34u);
        EXPECT_EQ(call.r[1], 0x8001u);
        EXPECT_EQ(call.r[2], 2u);
        EXPECT_EQ(call.r[3], 0xfff3u);
        EXPECT_EQ(call.stack[0], 0x8004u);
        EXPECT_EQ(call.stack[1], 0u);
        EXPECT_EQ(effects().back(), store(kActor + kActionFlags498, 4, 0x601, 0x8c09887a));
        expect_frame(true);
    }
}

TEST_F(RoutineOpcodes, FlagWordsAndNothing) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u16 opcode;
        u32 words;
        std::vector<StoreRecord> effects;
    };
    const Case cases[] = {
        {"A015 clears only bit 9", fn_8c098912, 0xa015, 0,
         {store(kActor + kActionFlags498, 4, 0xfffffdff, 0x8c098912)}},
        {"A016 sets bit 4", fn_8c09893c, 0xa016, 0,
         {store(kActor + kBoxFlags3a4, 2, 0x8011, 0x8c09893c)}},
        {"A017 clears bit 4", fn_8c098960, 0xa017, 0,
         {store(kActor + kBoxFlags3a4, 2, 0x8001, 0x8c098960)}},
        {"A019 does nothing", fn_8c0989c8, 0xa019, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kActor + kActionFlags498, 0xffffffff);
        mem.put16(kActor + kBoxFlags3a4, 0x8011 & (c.opcode == 0xa016 ? 0xffef : 0xffff));
        ASSERT_TRUE(handle(c.fn, c.opcode, {0x1234}));
        EXPECT_EQ(ctx.r[0], c.words);
        EXPECT_EQ(effects(), c.effects);
        expect_frame(false);
    }
}

TEST_F(RoutineOpcodes, BitMaskByte) {
    struct Case {
        s16 n;
        u8 mask;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 0x01}, Case{3, 0x04}, Case{8, 0x80}, Case{9, 0},
                          Case{12, 0}, Case{32, 0}, Case{33, 0x01}, Case{-31, 0x01}, Case{-1, 0}}) {
        SCOPED_TRACE(c.n);
        ASSERT_TRUE(handle(fn_8c098988, 0xa018, {u16(c.n)}));
        EXPECT_EQ(ctx.r[0], 1u);
        EXPECT_EQ(effects(), std::vector{store(kActor + kFlags3e9, 1, c.mask, 0x8c098988)});
    }
}

TEST_F(RoutineOpcodes, AnimationConditions) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u16 opcode;
        bool ran_out;
        u8 count;   // +0x27b
        u8 flags;   // +0x281
        u16 w0, w1;
        bool signals;
    };
    const Case cases[] = {
        {"A01A t = 0, any count", fn_8c0989de, 0xa01a, true, 0, 0, 0x12, 0, true},
        {"A01A t = 1, any count", fn_8c0989de, 0xa01a, true, 0, 0, 0x12, 1, true},
        {"A01A count below t - 1", fn_8c0989de, 0xa01a, true, 3, 0, 0x12, 5, false},
        {"A01A count at t - 1", fn_8c0989de, 0xa01a, true, 4, 0, 0x12, 5, true},
        {"A01A t = 0xffff never", fn_8c0989de, 0xa01a, true, 255, 0, 0x12, 0xffff, false},
        {"A01A not ran out", fn_8c0989de, 0xa01a, false, 255, 0, 0x12, 0, false},
        {"A01B mask meets", fn_8c098a54, 0xa01b, false, 0, 0x84, 0x12, 0x0104, true},
        {"A01B high mask bits miss", fn_8c098a54, 0xa01b, false, 0, 0x80, 0x12, 0x8000, false},
        {"A01B mask 0 never", fn_8c098a54, 0xa01b, false, 0, 0xff, 0x12, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.stub(kAnimationRanOut, returns(c.ran_out ? 1 : 0));
        mem.put8(kActor + kAnimCount27b, c.count);
        mem.put8(kActor + kAnimFlags281, c.flags);
        mem.put16(kActor + kSignalF2, 0xffff);
        ASSERT_TRUE(handle(c.fn, c.opcode, {c.w0, c.w1}));
        EXPECT_EQ(ctx.r[0], 2u);
        EXPECT_EQ(mem.get16(kActor + kSignalF2), c.signals ? c.w0 : 0xffffu);
        if (c.opcode == 0xa01a) {
            const std::vector<StubCall> tests = stubs.calls_to(kAnimationRanOut);
            ASSERT_EQ(tests.size(), 1u);
            EXPECT_EQ(tests[0].r[0], kActor + kAnimationState);
            EXPECT_EQ(tests[0].pr, 0x8c098a10u);
        }
        expect_frame(true);
    }
}

TEST_F(RoutineOpcodes, FfffSignalRequestsTheFinish) {
    stubs.stub(kAnimationRanOut, returns(1));
    mem.put8(kActor + kAnimFlags281, 1);
    struct Case {
        sh4::GuestFn fn;
        u16 opcode;
    };
    for (const Case& c : {Case{fn_8c0989de, 0xa01a}, Case{fn_8c098a54, 0xa01b}}) {
        const auto fn = c.fn;
        const u16 opcode = c.opcode;
        SCOPED_TRACE(opcode);
        mem.put8(kActor + kScriptFlags438, kLater);
        mem.put16(kActor + kSignalF2, 0x0009);
        ASSERT_TRUE(handle(fn, opcode, {0xffff, 1}));
        EXPECT_EQ(mem.get16(kActor + kSignalF2), 9u);
        EXPECT_EQ(mem.get8(kActor + kScriptFlags438), kLater | kFlagFinish);
    }
}

}  // namespace
}  // namespace orvex::gen::test
