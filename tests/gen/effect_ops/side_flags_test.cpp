// Side flag bits: the table of modes on the own and the opposing flag word, the two operations
// and the pulse task's two frames.
#include "gen/tavun_part_11/side_flags.h"

#include "gen/records/player.h"
#include "tests/gen/effect_ops/effect_ops_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kOpponentSide = 0x8c0a3644;  // r0 = the opposing side of the descriptor r4
constexpr u32 kTaskDeleteCall = 0x8c079a54;
constexpr u32 kOwnWord = player::kRecords + player::kFlags12;  // side 0
constexpr u32 kOpposingWord = player::kRecords + player::kRecordSize + player::kFlags12;  // side 1
constexpr u32 kPulseTask = 0x8c321000;
constexpr u32 kPulseData = 0x8c322000;

class SideFlags : public EffectOpTest {
protected:
    void SetUp() override {
        EffectOpTest::SetUp();
        stubs.stub(kOpponentSide, returns(1));
        stubs.stub(kTaskDeleteCall, returns(0));
    }
    void put_words(u16 own, u16 opposing) {
        mem.put16(kOwnWord, own);
        mem.put16(kOpposingWord, opposing);
    }
    // The flag words written, in order.
    std::vector<u32> word_stores() const {
        std::vector<u32> out;
        for (const StoreRecord& s : mem.stores)
            if (s.address == kOwnWord || s.address == kOpposingWord) out.push_back(s.address);
        return out;
    }
};

TEST_F(SideFlags, ModesChangeTheirBitsOnly) {
    struct Case {
        const char* what;
        u32 mode;
        u16 own, opposing;
        u16 own_after, opposing_after;
    };
    const Case cases[] = {
        {"0: opposing bit 3, own bit 2", 0, 0x8001, 0x8001, 0x8005, 0x8009},
        {"1: opposing bit 4, own bit 2 cleared", 1, 0xffff, 0x0000, 0xfffb, 0x0010},
        {"1 on a clear bit 2 keeps it clear", 1, 0x1230, 0x4000, 0x1230, 0x4010},
        {"2: bit 7 on both", 2, 0x0001, 0x0100, 0x0081, 0x0180},
        {"3: bit 8 on both", 3, 0x0000, 0xfeff, 0x0100, 0xffff},
        {"0x83 is -125: nothing", 0x83, 0x1234, 0x5678, 0x1234, 0x5678},
        {"4: nothing", 4, 0x1234, 0x5678, 0x1234, 0x5678},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put_words(c.own, c.opposing);
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = 0x1040;  // side 0
        ctx.r[5] = c.mode;
        ASSERT_TRUE(run(fn_8c0bfb58));
        EXPECT_EQ(mem.get16(kOwnWord), c.own_after);
        EXPECT_EQ(mem.get16(kOpposingWord), c.opposing_after);
        if (c.mode < 4) {
            EXPECT_EQ(word_stores(), (std::vector<u32>{kOpposingWord, kOwnWord}));
        } else {
            EXPECT_TRUE(word_stores().empty());
        }
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);
    }
}

TEST_F(SideFlags, OperationsUseTheEffectsDescriptor) {
    for (sh4::GuestFn fn : {fn_8c0bfca8, fn_8c0bfcec}) {
        for (u8 mode : {u8(0), u8(0x83)}) {
            SCOPED_TRACE(int(mode));
            put_words(0x0100, 0x0001);
            mem.put32(kEffect + actor::kDescriptor, 0x1030);  // side 0
            ASSERT_TRUE(op(fn, {mode}));
            EXPECT_EQ(ctx.r[0], 2u);
            EXPECT_EQ(mem.get16(kOwnWord), mode == 0 ? 0x0104 : 0x0100);
            EXPECT_EQ(mem.get16(kOpposingWord), mode == 0 ? 0x0009 : 0x0001);
            for (const StubCall& c : stubs.calls_to(kOpponentSide)) EXPECT_EQ(c.r[0], 0x1030u);
            expect_preserved();
        }
    }
}

// First frame: raise and move to state 4 or 5; second: lower the opposing bits, delete.
TEST_F(SideFlags, PulseRaisesForOneFrame) {
    struct Case {
        const char* what;
        u8 state;
        u16 own_first, opposing_first;  // from 0x0200 / 0x0200
        u8 next_state;
        u16 own_last, opposing_last;
    };
    const Case cases[] = {
        {"state 0", 0, 0x0204, 0x0208, 4, 0x0204, 0x0200},
        {"state 1", 1, 0x0200, 0x0210, 4, 0x0200, 0x0200},
        {"state 2 keeps its own bit 7", 2, 0x0280, 0x0280, 5, 0x0280, 0x0200},
        {"state 3", 3, 0x0300, 0x0300, 5, 0x0300, 0x0200},
    };
    mem.put32(kPulseTask + task::kData, kPulseData);
    mem.put32(kPulseData, 0x1000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put_words(0x0200, 0x0200);
        mem.put8(kPulseData + 4, c.state);
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kPulseTask;
        ASSERT_TRUE(run(fn_8c0bf94e));
        EXPECT_EQ(mem.get16(kOwnWord), c.own_first);
        EXPECT_EQ(mem.get16(kOpposingWord), c.opposing_first);
        EXPECT_EQ(mem.get8(kPulseData + 4), c.next_state);
        EXPECT_TRUE(stubs.calls_to(kTaskDeleteCall).empty());
        // The opposing side's other raised bits go too on the second frame.
        mem.put16(kOpposingWord, mem.get16(kOpposingWord) | 0x0018 | 0x0180);
        const u16 raised = mem.get16(kOpposingWord);
        fill_registers();
        ctx.r[4] = kPulseTask;
        ASSERT_TRUE(run(fn_8c0bf94e));
        EXPECT_EQ(mem.get16(kOwnWord), c.own_last);
        EXPECT_EQ(mem.get16(kOpposingWord),
                  raised & (c.next_state == 4 ? 0xffe7 : 0xfe7f));
        ASSERT_EQ(stubs.calls_to(kTaskDeleteCall).size(), 1u);
        EXPECT_EQ(stubs.calls_to(kTaskDeleteCall)[0].r[0], kPulseTask);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(SideFlags, PulseInAnUnknownStateOnlyDeletes) {
    mem.put32(kPulseTask + task::kData, kPulseData);
    mem.put32(kPulseData, 0x1000);
    for (u8 state : {u8(6), u8(0xff)}) {
        SCOPED_TRACE(int(state));
        put_words(0x1234, 0x5678);
        mem.put8(kPulseData + 4, state);
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kPulseTask;
        ASSERT_TRUE(run(fn_8c0bf94e));
        EXPECT_EQ(call_targets(), (std::vector<u32>{kTaskDeleteCall}));
        EXPECT_TRUE(word_stores().empty());
        EXPECT_EQ(mem.get8(kPulseData + 4), state);
    }
}

}  // namespace
}  // namespace orvex::gen::test
