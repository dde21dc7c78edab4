// Status-bit ends, signals on the fighter's or opponent's state, bits into the fighter and the
// team-slot fields: targets, gates, frames and the cycles 0xA093 fixes.
#include "gen/tavun_part_09/signal_opcodes.h"

#include <optional>

#include "gen/records/action_branches.h"
#include "gen/records/actor_context.h"
#include "tests/gen/script_actor_opcodes/top_frame.h"

namespace orvex::gen::test {
namespace {

using namespace actor;

constexpr u32 kEndStatusBits = 0x8c0dcaa8;
constexpr u32 kOwnerLookup = 0x8c096792;
constexpr u32 kFighterLookup = 0x8c0a3806;
constexpr u32 kOpponentLookup = 0x8c0a3836;
constexpr u32 kSetSignal = 0x8c097d08;
constexpr u32 kFighter = 0x8c303000;
constexpr u8 kFresh = kFlagFirstPass | kFlagInterpreted;
constexpr u8 kLater = kFlagInterpreted;

class SignalOpcodes : public TopFrameTest {
protected:
    void SetUp() override {
        TopFrameTest::SetUp();
        stubs.stub(kEndStatusBits);
        stubs.stub(kOwnerLookup, returns(kOwner));
        stubs.stub(kOpponentLookup, returns(kOpponent));
        stubs.stub(kFighterLookup, returns(kFighter));
        stubs.stub(kSetSignal, returns(1));
    }
    // The value passed to the set-signal service for the running actor, or none.
    std::optional<u32> signalled() const {
        const std::vector<StubCall> calls = stubs.calls_to(kSetSignal);
        if (calls.empty()) return std::nullopt;
        EXPECT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].r[0], kActor);
        return calls[0].r[1];
    }
};

TEST_F(SignalOpcodes, A089EndsBitsOnTheSelectedActor) {
    struct Case {
        const char* what;
        u8 flags;
        u32 descriptor;
        u16 selector;
        u32 opponent;             // the opponent look-up's answer
        std::vector<u32> calls;
        u32 ended_on;             // r4 of the status-bit end, when it runs
    };
    const Case cases[] = {
        {"itself", kFresh, 0, 0, kOpponent, {kEndStatusBits}, kActor},
        {"its opponent", kFresh, 0, 1, kOpponent, {kOpponentLookup, kEndStatusBits}, kOpponent},
        {"an effect ends the opponent's owner's bits", kFresh, 0x1000, 1, kOpponent,
         {kOpponentLookup, kOwnerLookup, kEndStatusBits}, kOwner},
        {"a projectile ends its own owner's bits", kFresh, 0x400, 0, kOpponent,
         {kOwnerLookup, kEndStatusBits}, kOwner},
        {"no opponent: nothing ended", kFresh, 0, 1, 0, {kOpponentLookup}, 0},
        {"an unknown selector selects nobody", kFresh, 0, 5, kOpponent, {}, 0},
        {"a later run ends nothing", kLater, 0, 0, kOpponent, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(kActor + kScriptFlags438, c.flags);
        mem.put32(kActor + kDescriptor, c.descriptor);
        stubs.stub(kOpponentLookup, returns(c.opponent));
        ASSERT_TRUE(handle(fn_8c09d1d4, 0xa089, {0x8001, 0x00f0, c.selector}));
        EXPECT_EQ(ctx.r[0], 3u);
        EXPECT_EQ(call_targets(), c.calls);
        if (c.ended_on != 0) {
            const StubCall& end = stubs.calls.back();
            EXPECT_EQ(end.r[0], c.ended_on);
            EXPECT_EQ(end.r[1], 0x00f08001u);  // the second operand is the high half
        }
        EXPECT_TRUE(effects().empty());
        // The operands are in the frame whether or not the gate lets the handler go on.
        const u32 base = frame_at(28, true);
        EXPECT_EQ(mem.get32(base + 4), 0x00f08001u);
        EXPECT_EQ(mem.get16(base + 2), c.selector);
        expect_top_frame(28, true, 3);
    }
}

TEST_F(SignalOpcodes, SignalsOnTheFighterState) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u16 opcode;
        std::vector<u16> operands;
        u32 state48c;  // of the fighter and the opponent
        u16 bits484;   // of the fighter
        u32 found;     // what the look-ups answer
        std::vector<u32> calls;
        std::optional<u32> signal;  // passed to the set-signal service
    };
    const Case cases[] = {
        {"A090 selector 0 tests the fighter", fn_8c09d774, 0xa090, {0x0012, 0}, 0x20000, 0,
         kFighter, {kFighterLookup, kSetSignal}, 0x0012},
        {"A090 selector 5 tests the opponent", fn_8c09d774, 0xa090, {0x0034, 5}, 0x20000, 0,
         kFighter, {kOpponentLookup, kSetSignal}, 0x0034},
        {"A090 state bit 17 clear", fn_8c09d774, 0xa090, {0x0012, 0}, 0x1dffff, 0, kFighter,
         {kFighterLookup}, std::nullopt},
        {"A090 without a fighter", fn_8c09d774, 0xa090, {0x0012, 0}, 0x20000, 0, 0,
         {kFighterLookup}, std::nullopt},
        {"A094 a bit of the mask", fn_8c09d92c, 0xa094, {0x0056, 0x0180}, 0, 0x8100, kFighter,
         {kFighterLookup, kSetSignal}, 0x0056},
        {"A094 mask 0 never signals", fn_8c09d92c, 0xa094, {0x0056, 0}, 0, 0xffff, kFighter,
         {kFighterLookup}, std::nullopt},
        {"A094 no common bit", fn_8c09d92c, 0xa094, {0x0056, 0x00ff}, 0, 0xff00, kFighter,
         {kFighterLookup}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put16(kActor + kSignalF2, 0xffff);
        mem.put32(kFighter + kStateFlags48c, c.state48c);
        mem.put32(kOpponent + kStateFlags48c, c.state48c);
        mem.put16(kFighter + branches::kFighterBits484, c.bits484);
        stubs.stub(kFighterLookup, returns(c.found));
        stubs.stub(kOpponentLookup, returns(c.found == 0 ? 0 : kOpponent));
        ASSERT_TRUE(handle(c.fn, c.opcode, c.operands));
        EXPECT_EQ(ctx.r[0], 2u);
        EXPECT_EQ(call_targets(), c.calls);
        EXPECT_EQ(signalled(), c.signal);
        const u32 base = frame_at(20, true);
        EXPECT_EQ(mem.get16(base + 2), c.operands[0]);
        EXPECT_EQ(mem.get16(base + 0), c.operands[1]);
        expect_top_frame(20, true, 2);
    }
}

TEST_F(SignalOpcodes, SignalValuesAreSignExtended) {
    mem.put32(kFighter + kStateFlags48c, 0x20000);
    mem.put16(kFighter + branches::kFighterBits484, 1);
    ASSERT_TRUE(handle(fn_8c09d774, 0xa090, {0xffff, 0}));
    EXPECT_EQ(signalled(), 0xffffffffu);
    stubs.calls.clear();
    ASSERT_TRUE(handle(fn_8c09d92c, 0xa094, {0x8000, 1}));
    EXPECT_EQ(signalled(), 0xffff8000u);
}

TEST_F(SignalOpcodes, BitsIntoTheFighter) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u16 opcode;
        u32 word;
        u32 found;
        u32 lookup_cycles;
        u64 cycles;  // 0: not fixed
    };
    const Case cases[] = {
        {"A092", fn_8c09d8a2, 0xa092, branches::kFighterBits486, kFighter, 40, 0},
        {"A093 with a fighter", fn_8c09d8e8, 0xa093, branches::kFighterBits488, kFighter, 40, 66},
        {"A093 without", fn_8c09d8e8, 0xa093, branches::kFighterBits488, 0, 38, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put16(kFighter + c.word, 0x1001);
        StubResult lookup = returns(c.found);
        lookup.cycles = c.lookup_cycles;
        stubs.stub(kFighterLookup, lookup);
        mem.put8(kActor + kScriptFlags438, kLater);  // not gated
        ASSERT_TRUE(handle(c.fn, c.opcode, {0x8020}));
        EXPECT_EQ(ctx.r[0], 1u);
        EXPECT_EQ(call_targets(), std::vector<u32>{kFighterLookup});
        if (c.found != 0) {
            const u32 pc = c.opcode == 0xa092 ? 0x8c09d8a2 : 0x8c09d8e8;
            EXPECT_EQ(effects(), (std::vector{store(kFighter + c.word, 2, 0x9021, pc)}));
        } else {
            EXPECT_TRUE(effects().empty());
        }
        EXPECT_EQ(mem.get32(frame_at(16, true)), c.found);
        if (c.cycles != 0) {
            EXPECT_EQ(cycles_, c.cycles);
        }
        expect_top_frame(16, true, 1);
    }
}

TEST_F(SignalOpcodes, A099TeamSlotFields) {
    struct Case {
        const char* what;
        std::vector<u16> operands;
        u8 byte18, byte19;
    };
    const Case cases[] = {
        {"0 leaves its byte, n stores n - 1", {0, 3, 7, 9}, 0xaa, 2},
        {"both bytes", {1, 0x100, 0xffff, 0x8000}, 0, 0xff},
    };
    const u32 slot = actor_context::team_slot(1, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kActor + kDescriptor, (1 << 2) | (2 << 4));
        mem.put8(slot + branches::kSlotByte18, 0xaa);
        mem.put8(slot + branches::kSlotByte19, 0xbb);
        ASSERT_TRUE(handle(fn_8c09db8c, 0xa099, c.operands));
        EXPECT_EQ(ctx.r[0], 4u);
        EXPECT_EQ(mem.get8(slot + branches::kSlotByte18), c.byte18);
        EXPECT_EQ(mem.get8(slot + branches::kSlotByte19), c.byte19);
        EXPECT_EQ(mem.get16(slot + branches::kSlotWord1a), c.operands[2]);
        EXPECT_EQ(mem.get16(slot + branches::kSlotWord1c), c.operands[3]);
        const u32 base = frame_at(28, false);
        EXPECT_EQ(mem.get16(base + 14), c.operands[0]);
        EXPECT_EQ(mem.get16(base + 12), c.operands[1]);
        EXPECT_EQ(mem.get32(base + 8), 1u);
        EXPECT_EQ(mem.get32(base + 4), 2u);
        EXPECT_EQ(mem.get32(base + 0), slot);
        EXPECT_TRUE(stubs.calls.empty());
        expect_top_frame(28, false, 3);  // the fourth operand is read in place
    }
}

}  // namespace
}  // namespace orvex::gen::test
