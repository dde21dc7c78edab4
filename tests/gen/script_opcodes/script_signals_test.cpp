// Opcodes that set one field of the actor or raise one request: their effects with store pcs,
// results, the handler frame, the first-pass gate and the cycle totals the handlers fix.
#include "gen/tavun_part_08/script_signals.h"

#include "tests/gen/script_opcodes/handler_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace actor;

constexpr u32 kSetSideByte = 0x8c0db530;
constexpr u32 kRequestAnimation = 0x8c0825e4;
constexpr u8 kFirst = kFlagFirstPass | kFlagInterpreted;
constexpr u8 kLater = kFlagInterpreted;

class SignalOpcodes : public HandlerTest {
protected:
    void SetUp() override {
        HandlerTest::SetUp();
        // The setter stores the byte of the side, as its own description says.
        StubResult side_byte;
        side_byte.cycles = 4;
        side_byte.action = [](sh4::Ctx& c, Memory& m) {
            m.write8(script::kSideBytes + c.r[4], u8(c.r[5]));
        };
        stubs.stub(kSetSideByte, side_byte);
    }
};

struct Case {
    const char* what;
    sh4::GuestFn fn;
    u16 opcode;
    std::vector<u16> operands;
    u8 flags;                           // script_flags_438 before
    u32 result;
    bool pushes_pr;
    std::vector<StoreRecord> effects;   // outside the frame, in order
    std::vector<u32> calls;
};

TEST_F(SignalOpcodes, EffectsAndResults) {
    const u32 req = kActor + kScriptRequests410;
    const u32 param = kActor + kRequestParams414;
    const Case cases[] = {
        {"A000 stores the signal", fn_8c097e38, 0xa000, {0x0123}, kLater, 1, false,
         {store(kActor + kSignalF2, 2, 0x0123, 0x8c097e48)}, {}},
        {"A000 stores 0xffff without a finish", fn_8c097e38, 0xa000, {0xffff}, kFirst, 1, false,
         {store(kActor + kSignalF2, 2, 0xffff, 0x8c097e48)}, {}},
        {"A001 first pass requests the animation", fn_8c097e5a, 0xa001, {0x0042}, kFirst, 1, true,
         {store(kActor + kAnimationState + 0x0c, 2, 0x42, kRequestAnimation),
          store(kActor + kAnimationState + 0x08, 4, 0x8, kRequestAnimation)},
         {}},
        {"A001 later passes skip", fn_8c097e5a, 0xa001, {0x0042}, kLater, 1, true, {}, {}},
        {"A004 request bit 0", fn_8c098024, 0xa004, {0x0011}, kLater, 1, false,
         {store(req, 4, 0x01, 0x8c098024), store(param + 0, 2, 0x11, 0x8c098024)}, {}},
        {"A005 request bit 1", fn_8c09805a, 0xa005, {0x0022}, kLater, 1, false,
         {store(req, 4, 0x02, 0x8c09805a), store(param + 2, 2, 0x22, 0x8c09805a)}, {}},
        {"A006 request bit 2", fn_8c098094, 0xa006, {0x8033}, kLater, 1, false,
         {store(req, 4, 0x04, 0x8c098094), store(param + 4, 2, 0x8033, 0x8c098094)}, {}},
        {"A007 request bit 3", fn_8c0980ce, 0xa007, {0x0044}, kLater, 1, false,
         {store(req, 4, 0x08, 0x8c0980ce), store(param + 6, 2, 0x44, 0x8c0980ce)}, {}},
        {"A008 does nothing", fn_8c098104, 0xa008, {}, kFirst, 0, false, {}, {}},
        {"A009 side byte", fn_8c09811a, 0xa009, {0x1234}, kLater, 1, true,
         {store(script::kSideBytes + 2, 1, 0x34, 0)}, {kSetSideByte}},
        {"A00A request bit 4", fn_8c098160, 0xa00a, {0x0055}, kLater, 1, false,
         {store(req, 4, 0x10, 0x8c098160), store(param + 8, 2, 0x55, 0x8c098160)}, {}},
        {"A00D clears the frame counter", fn_8c098510, 0xa00d, {}, kLater, 0, false,
         {store(kActor + kScriptFrames400, 2, 0, 0x8c098510)}, {}},
        {"A010 first pass marks", fn_8c09879c, 0xa010, {}, kFirst, 0, false,
         {store(kActor + kScriptFlags438, 1, kFirst | kFlagPassMark, 0x8c09879c)}, {}},
        {"A010 later passes skip", fn_8c09879c, 0xa010, {}, kLater, 0, false, {}, {}},
        {"A011 exit mask", fn_8c0987cc, 0xa011, {0x0123}, kLater, 1, false,
         {store(kActor + kExitMask42e, 2, 0x0123, 0x8c0987cc),
          store(kActor + kExitMask42e, 2, 0xf123, 0x8c0987cc)},
         {}},
        {"A011 with 0xffff", fn_8c0987cc, 0xa011, {0xffff}, kLater, 1, false,
         {store(kActor + kExitMask42e, 2, 0xffff, 0x8c0987cc),
          store(kActor + kExitMask42e, 2, 0xffff, 0x8c0987cc)},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(kActor + kScriptFlags438, c.flags);
        mem.put32(kActor + kScriptRequests410, 0);
        mem.put32(kActor + kDescriptor, 2 << 2);  // side 2
        mem.put16(kActor + kScriptFrames400, 9);
        ASSERT_TRUE(handle(c.fn, c.opcode, c.operands));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(effects(), c.effects);
        EXPECT_EQ(call_targets(), c.calls);
        expect_frame(c.pushes_pr);
    }
}

TEST_F(SignalOpcodes, A000FrameAndCyclesAreExact) {
    ASSERT_TRUE(handle(fn_8c097e38, 0xa000, {0x8001}));
    const u32 base = frame_base(false);
    EXPECT_EQ(mem.stores, (std::vector{store(base, 4, kOperands, 0x8c097e3a),
                                       store(base + 4, 4, kActor, 0x8c097e3c),
                                       store(base + 8, 4, kTask, 0x8c097e3e),
                                       store(kActor + kSignalF2, 2, 0x8001, 0x8c097e48)}));
    EXPECT_EQ(cycles_, 13u);
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_EQ(ctx.r[1], 0xffff8001u);  // the operand, sign-extended
    EXPECT_EQ(ctx.r[2], kActor);
    EXPECT_EQ(ctx.r[3], kOperands);
    EXPECT_EQ(mem.get8(kActor + kScriptFlags438) & kFlagFinish, 0u);
}

TEST_F(SignalOpcodes, ExactCycleTotals) {
    struct Exact {
        sh4::GuestFn fn;
        u16 opcode;
        u32 cycles;
    };
    const Exact cases[] = {
        {fn_8c097e38, 0xa000, 13}, {fn_8c098094, 0xa006, 24},
        {fn_8c09811a, 0xa009, 40}, {fn_8c0987cc, 0xa011, 22},
    };
    for (const Exact& c : cases) {
        SCOPED_TRACE(c.opcode);
        ASSERT_TRUE(handle(c.fn, c.opcode, {0x0101}));
        EXPECT_EQ(cycles_, c.cycles);
    }
}

TEST_F(SignalOpcodes, A009PassesSideAndSignExtendedValue) {
    struct Side {
        u32 descriptor;
        u16 w0;
        u32 side;
    };
    for (const Side& c : {Side{0x0, 0x00ff, 0}, Side{0xffff0004, 0x8034, 1}, Side{0x10c, 0x7, 3}}) {
        SCOPED_TRACE(c.descriptor);
        mem.put32(kActor + kDescriptor, c.descriptor);
        ASSERT_TRUE(handle(fn_8c09811a, 0xa009, {c.w0}));
        ASSERT_EQ(stubs.calls.size(), 1u);
        EXPECT_EQ(stubs.calls[0].r[0], c.side);
        EXPECT_EQ(stubs.calls[0].r[1], u32(s32(s16(c.w0))));
        EXPECT_EQ(stubs.calls[0].pr, 0x8c098144u);
        EXPECT_EQ(mem.get8(script::kSideBytes + c.side), u8(c.w0));
    }
}

TEST_F(SignalOpcodes, RepeatedRequestKeepsBitAndLaterParameterWins) {
    mem.put32(kActor + kScriptRequests410, 0x100);
    ASSERT_TRUE(handle(fn_8c098094, 0xa006, {0x0001}));
    ASSERT_TRUE(handle(fn_8c098094, 0xa006, {0x0002}));
    EXPECT_EQ(mem.get32(kActor + kScriptRequests410), 0x104u);
    EXPECT_EQ(mem.get16(kActor + kRequestParams414 + 4), 2u);
}

TEST_F(SignalOpcodes, A001PassesAnimationSignExtended) {
    stubs.stub(kRequestAnimation, returns(0));
    ASSERT_TRUE(handle(fn_8c097e5a, 0xa001, {0xfffe}));
    ASSERT_EQ(stubs.calls.size(), 1u);
    EXPECT_EQ(stubs.calls[0].r[0], 0xfffffffeu);
    EXPECT_EQ(stubs.calls[0].r[1], kActor + kAnimationState);
    EXPECT_EQ(stubs.calls[0].pr, 0x8c097e84u);
    EXPECT_EQ(ctx.r[0], 1u);
}

}  // namespace
}  // namespace orvex::gen::test
