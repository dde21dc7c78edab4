// Box refresh bits by the low operand byte and the creation byte threshold signal.
#include "gen/tavun_part_08/script_box_bits.h"

#include "tests/gen/script_opcodes/handler_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace actor;

constexpr u32 kSignal = 0x8c097d08;

class BoxBitOpcodes : public HandlerTest {};

TEST_F(BoxBitOpcodes, SetAndClearByTheLowByte) {
    struct Case {
        const char* what;
        bool set;
        u8 before;
        u16 w0;
        u8 after;
    };
    const Case cases[] = {
        {"set: high byte ignored", true, 0x10, 0x0100, 0x10},
        {"set all", true, 0x10, 0x00ff, 0xff},
        {"set some", true, 0x10, 0x1203, 0x13},
        {"clear: high byte ignored", false, 0xff, 0xff00, 0xff},
        {"clear bit 0", false, 0xff, 0x0001, 0xfe},
        {"clear all", false, 0x5a, 0x00ff, 0x00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(kActor + kBoxRefresh39f, c.before);
        mem.put8(kActor + kScriptFlags438, kFlagInterpreted);  // no first-pass gate
        const u32 pc = c.set ? 0x8c09a8f8 : 0x8c09a92c;
        ASSERT_TRUE(handle(c.set ? fn_8c09a8f8 : fn_8c09a92c, c.set ? 0xa04c : 0xa04d, {c.w0}));
        EXPECT_EQ(ctx.r[0], 1u);
        EXPECT_EQ(effects(), (std::vector{store(kActor + kBoxRefresh39f, 1, c.after, pc)}));
        if (!c.set) {
            EXPECT_EQ(cycles_, 23u);
        }
        expect_frame(false);
    }
}

TEST_F(BoxBitOpcodes, ThresholdSignal) {
    struct Case {
        const char* what;
        u8 byte;
        u16 w0, w1;
        bool signals;
    };
    const Case cases[] = {
        {"above", 3, 0x0007, 2, false},
        {"equal", 3, 0x0007, 3, true},
        {"threshold unsigned", 3, 0x0007, 0xffff, true},
        {"byte unsigned", 0xff, 0x0007, 0x00fe, false},
        {"finish value", 0, 0xffff, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.stub(kSignal, returns(1));
        mem.put8(kActor + kCreationParam5f0, c.byte);
        ASSERT_TRUE(handle(fn_8c09a962, 0xa04e, {c.w0, c.w1}));
        EXPECT_EQ(ctx.r[0], 2u);
        if (c.signals) {
            ASSERT_EQ(call_targets(), (std::vector<u32>{kSignal}));
            EXPECT_EQ(stubs.calls[0].r[0], kActor);
            EXPECT_EQ(stubs.calls[0].r[1], u32(s32(s16(c.w0))));
            EXPECT_EQ(stubs.calls[0].pr, 0x8c09a99au);
        } else {
            EXPECT_TRUE(stubs.calls.empty());
        }
        EXPECT_TRUE(effects().empty());
        expect_frame(true);
    }
}

TEST_F(BoxBitOpcodes, FinishValueSetsTheFinishBitThroughTheSetter) {
    mem.put8(kActor + kCreationParam5f0, 1);
    mem.put16(kActor + kSignalF2, 0x0042);
    ASSERT_TRUE(handle(fn_8c09a962, 0xa04e, {0xffff, 1}));  // the real setter runs
    EXPECT_NE(mem.get8(kActor + kScriptFlags438) & kFlagFinish, 0u);
    EXPECT_EQ(mem.get16(kActor + kSignalF2), 0x0042u);
}

}  // namespace
}  // namespace orvex::gen::test
