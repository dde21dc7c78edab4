// Script word table opcodes and owner state tests: updates that wrap, unsigned compares, the
// owner's table, an absent owner, and the cycle totals the handlers fix.
#include "gen/tavun_part_08/script_words.h"

#include "tests/gen/script_opcodes/handler_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace actor;

constexpr u32 kOwnerLookup = 0x8c096792;

class WordOpcodes : public HandlerTest {
protected:
    void SetUp() override {
        HandlerTest::SetUp();
        StubResult owner = returns(kOwner);
        owner.cycles = 49;
        stubs.stub(kOwnerLookup, owner);
    }
    u16 word(u32 holder, u32 i) const { return mem.get16(holder + kScriptWords406 + 2 * i); }
};

TEST_F(WordOpcodes, Updates) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u16 opcode;
        bool owner;
        u16 before, w1, after;
        u32 cycles;  // 0: the rule's
        u32 address;
    };
    const Case cases[] = {
        {"A034 set", fn_8c099846, 0xa034, false, 7, 0x1234, 0x1234, 28, 0x8c099846},
        {"A035 0xffff + 1", fn_8c099886, 0xa035, false, 0xffff, 1, 0, 30, 0x8c099886},
        {"A036 0 - 1", fn_8c0998ca, 0xa036, false, 0, 1, 0xffff, 0, 0x8c0998ca},
        {"A03A owner set", fn_8c099a48, 0xa03a, true, 7, 0x8001, 0x8001, 83, 0x8c099a48},
        {"A03B owner add", fn_8c099a9c, 0xa03b, true, 0xfffe, 3, 1, 0, 0x8c099a9c},
        {"A03C owner subtract", fn_8c099af4, 0xa03c, true, 5, 6, 0xffff, 0, 0x8c099af4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const u32 holder = c.owner ? kOwner : kActor;
        const u32 other = c.owner ? kActor : kOwner;
        mem.put16(holder + kScriptWords406 + 4, c.before);
        mem.put16(other + kScriptWords406 + 4, 0x5555);
        ASSERT_TRUE(handle(c.fn, c.opcode, {2, c.w1}));
        EXPECT_EQ(ctx.r[0], 2u);
        ASSERT_EQ(effects().size(), 1u);
        EXPECT_EQ(effects()[0].address, holder + kScriptWords406 + 4);
        EXPECT_EQ(effects()[0].pc, c.address);
        EXPECT_EQ(word(holder, 2), c.after);
        EXPECT_EQ(word(other, 2), 0x5555u);
        EXPECT_EQ(stubs.calls.size(), c.owner ? 1u : 0u);
        if (c.cycles != 0) {
            EXPECT_EQ(cycles_, c.cycles);
        }
        expect_frame(c.owner);
    }
}

TEST_F(WordOpcodes, ThreeFramesOfAnAddRaiseBySix) {
    mem.put16(kActor + kScriptWords406, 10);
    for (int frame = 0; frame < 3; ++frame) ASSERT_TRUE(handle(fn_8c099886, 0xa035, {0, 2}));
    EXPECT_EQ(word(kActor, 0), 16u);
}

TEST_F(WordOpcodes, AbsentOwnerChangesAndSignalsNothing) {
    stubs.stub(kOwnerLookup, returns(0));
    struct Case {
        sh4::GuestFn fn;
        u16 opcode;
        std::vector<u16> operands;
        u32 result;
    };
    const Case cases[] = {
        {fn_8c099a48, 0xa03a, {0, 1}, 2}, {fn_8c099a9c, 0xa03b, {0, 1}, 2},
        {fn_8c099af4, 0xa03c, {0, 1}, 2}, {fn_8c099b4c, 0xa03d, {0x12, 0, 0, 6}, 4},
        {fn_8c0999a8, 0xa038, {0x12}, 1}, {fn_8c0999f8, 0xa039, {0x12}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opcode);
        ASSERT_TRUE(handle(c.fn, c.opcode, c.operands));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_TRUE(effects().empty());
        EXPECT_EQ(call_targets(), std::vector<u32>{kOwnerLookup});
    }
}

TEST_F(WordOpcodes, ComparesAreUnsigned) {
    struct Case {
        const char* what;
        u16 entry, w2, op;
        bool signals;
    };
    const Case cases[] = {
        {"0xffff > 1", 0xffff, 1, 2, true},
        {"1 > 0xffff fails", 1, 0xffff, 2, false},
        {"always", 3, 9, 6, true},
        {"never, even equal", 9, 9, 7, false},
        {"equal", 9, 9, 0, true},
    };
    for (bool owner : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(owner ? "A03D" : "A037");
            SCOPED_TRACE(c.what);
            const u32 holder = owner ? kOwner : kActor;
            mem.put16(kActor + kScriptWords406 + 6, 0);
            mem.put16(kOwner + kScriptWords406 + 6, 0);
            mem.put16(holder + kScriptWords406 + 6, c.entry);
            mem.put16(kActor + kSignalF2, 0xffff);
            mem.put16(kOwner + kSignalF2, 0xffff);
            ASSERT_TRUE(handle(owner ? fn_8c099b4c : fn_8c09990e, owner ? 0xa03d : 0xa037,
                               {0x0031, 3, c.w2, c.op}));
            EXPECT_EQ(ctx.r[0], 4u);
            EXPECT_EQ(mem.get16(kActor + kSignalF2), c.signals ? 0x31u : 0xffffu);
            EXPECT_EQ(mem.get16(kOwner + kSignalF2), 0xffffu);  // the acting actor is signalled
            expect_frame(true);
        }
    }
}

TEST_F(WordOpcodes, FfffCompareRequestsTheFinish) {
    mem.put16(kActor + kSignalF2, 0x0004);
    ASSERT_TRUE(handle(fn_8c099b4c, 0xa03d, {0xffff, 0, 0, 6}));
    EXPECT_EQ(mem.get16(kActor + kSignalF2), 4u);
    EXPECT_NE(mem.get8(kActor + kScriptFlags438) & kFlagFinish, 0u);
}

TEST_F(WordOpcodes, OwnerStateBits) {
    struct Case {
        u32 flags;
        bool bit4, bit5;
    };
    for (const Case& c : {Case{0x30, true, true}, Case{0x08, false, false},
                          Case{0x10, true, false}, Case{0x20, false, true}}) {
        SCOPED_TRACE(c.flags);
        mem.put32(kOwner + kStateFlags270, c.flags);
        for (bool five : {false, true}) {
            mem.put16(kActor + kSignalF2, 0xffff);
            ASSERT_TRUE(
                handle(five ? fn_8c0999f8 : fn_8c0999a8, five ? 0xa039 : 0xa038, {0x0044}));
            EXPECT_EQ(ctx.r[0], 1u);
            EXPECT_EQ(mem.get16(kActor + kSignalF2), (five ? c.bit5 : c.bit4) ? 0x44u : 0xffffu);
            EXPECT_EQ(stubs.calls[0].r[0], kActor);
            expect_frame(true);
        }
    }
}

}  // namespace
}  // namespace orvex::gen::test
