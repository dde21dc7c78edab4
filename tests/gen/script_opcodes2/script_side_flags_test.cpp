// Side-actor flags, routine calls, the finish wait, accumulation and state bits, the team-slot
// health condition and the special object mark.
#include "gen/tavun_part_08/script_side_flags.h"

#include "gen/records/game_state.h"
#include "tests/gen/script_opcodes/handler_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace actor;

constexpr u32 kSideActor = 0x8c0a36ea;
constexpr u32 kRoutine = 0x8c097d4c;
constexpr u32 kCompare = 0x8c097d7c;
constexpr u32 kSignal = 0x8c097d08;
constexpr u32 kMark = 0x8c0b6e26;
constexpr u32 kSide = 0x8c301000;  // the fixture's opponent record

class SideFlagOpcodes : public HandlerTest {
protected:
    void SetUp() override {
        HandlerTest::SetUp();
        mem.put32(kActor + kDescriptor, 0x0000001a);  // side 2, slot 1
        stubs.stub(kSideActor, returns(kSide));
        stubs.stub(kRoutine, returns(1));
        stubs.stub(kSignal, returns(1));
        stubs.stub(kMark, returns(0x77));
    }
};

TEST_F(SideFlagOpcodes, OrIntoSideActorFlags) {
    struct Case {
        sh4::GuestFn fn;
        u16 opcode;
        u32 address, field, lookup_return;
    };
    const Case cases[] = {
        {fn_8c09b58c, 0xa057, 0x8c09b58c, kSideFlags20, 0x8c09b5a4},
        {fn_8c09b5d0, 0xa058, 0x8c09b5d0, kSideFlags22, 0x8c09b5e8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opcode);
        mem.put16(kSide + c.field, 0x0101);
        mem.put8(kActor + kScriptFlags438, kFlagInterpreted);  // every pass
        ASSERT_TRUE(handle(c.fn, c.opcode, {0x8010}));
        EXPECT_EQ(ctx.r[0], 1u);
        EXPECT_EQ(effects(), (std::vector{store(kSide + c.field, 2, 0x8111, c.address)}));
        ASSERT_EQ(call_targets(), (std::vector<u32>{kSideActor}));
        EXPECT_EQ(stubs.calls[0].r[0], 0x1au);
        EXPECT_EQ(stubs.calls[0].pr, c.lookup_return);
        expect_frame(true);
    }
}

TEST_F(SideFlagOpcodes, SideActorFlagTest) {
    struct Case {
        const char* what;
        u16 flags, mask;
        bool signals;
    };
    const Case cases[] = {
        {"match", 0x0300, 0x0100, true},
        {"no match", 0x0300, 0x0400, false},
        {"mask 0", 0xffff, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put16(kSide + kSideFlags1e, c.flags);
        ASSERT_TRUE(handle(fn_8c09b614, 0xa059, {0xfff0, c.mask}));
        EXPECT_EQ(ctx.r[0], 2u);
        if (c.signals) {
            ASSERT_EQ(call_targets(), (std::vector<u32>{kSideActor, kSignal}));
            EXPECT_EQ(stubs.calls[1].r[0], kActor);
            EXPECT_EQ(stubs.calls[1].r[1], 0xfffffff0u);
            EXPECT_EQ(stubs.calls[1].pr, 0x8c09b660u);
        } else {
            EXPECT_EQ(call_targets(), (std::vector<u32>{kSideActor}));
        }
        EXPECT_EQ(stubs.calls[0].pr, 0x8c09b62cu);
        expect_frame(true);
    }
}

TEST_F(SideFlagOpcodes, NoSideActorUsesWordsNearZero) {
    stubs.stub(kSideActor, returns(0));
    ASSERT_TRUE(handle(fn_8c09b58c, 0xa057, {0x0004}));
    EXPECT_EQ(effects(), (std::vector{store(kSideFlags20, 2, 0x0004, 0x8c09b58c)}));
}

TEST_F(SideFlagOpcodes, ScriptRoutineCalls) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u16 opcode;
        u8 flags;
        bool calls;
        u32 return_pc;
    };
    const Case cases[] = {
        {"A05A first pass", fn_8c09b678, 0xa05a, u8(kFlagFirstPass | kFlagInterpreted), true,
         0x8c09b6a8},
        {"A05A later pass", fn_8c09b678, 0xa05a, kFlagInterpreted, false, 0},
        {"A05B first pass", fn_8c09b6c0, 0xa05b, u8(kFlagFirstPass | kFlagInterpreted), true,
         0x8c09b6e4},
        {"A05B later pass", fn_8c09b6c0, 0xa05b, kFlagInterpreted, true, 0x8c09b6e4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put8(kActor + kScriptFlags438, c.flags);
        ASSERT_TRUE(handle(c.fn, c.opcode, {0x8001}));
        EXPECT_EQ(ctx.r[0], 1u);
        if (c.calls) {
            ASSERT_EQ(call_targets(), (std::vector<u32>{kRoutine}));
            EXPECT_EQ(stubs.calls[0].r[0], kActor);
            EXPECT_EQ(stubs.calls[0].r[1], 0x8001u);  // zero-extended
            EXPECT_EQ(stubs.calls[0].pr, c.return_pc);
        } else {
            EXPECT_TRUE(stubs.calls.empty());
        }
        EXPECT_TRUE(effects().empty());
        expect_frame(true);
    }
}

TEST_F(SideFlagOpcodes, FinishWait) {
    constexpr u32 pc = 0x8c09b6fc;
    // Finish requested: the segment start moves behind the opcode, a new first pass follows.
    mem.put32(kActor + kCursor3f8, 0x8c320100);
    mem.put8(kActor + kScriptFlags438, kFlagFinish | kFlagInterpreted);
    ASSERT_TRUE(handle(fn_8c09b6fc, 0xa05c));
    EXPECT_EQ(ctx.r[0], kResultStop);
    EXPECT_EQ(effects(),
              (std::vector{store(kActor + kCursor3f8, 4, kOperands, pc),
                           store(kActor + kScriptFlags438, 1, kFlagInterpreted, pc),
                           store(kActor + kScriptFlags438, 1, kFlagInterpreted | kFlagFirstPass, pc)}));
    expect_frame(false);
    // No finish: only the first-pass bit is cleared.
    mem.put32(kActor + kCursor3f8, 0x8c320100);
    mem.put8(kActor + kScriptFlags438, kFlagFirstPass | kFlagInterpreted | kFlagPassMark);
    ASSERT_TRUE(handle(fn_8c09b6fc, 0xa05c));
    EXPECT_EQ(ctx.r[0], kResultStop);
    EXPECT_EQ(effects(),
              (std::vector{store(kActor + kScriptFlags438, 1, kFlagInterpreted | kFlagPassMark, pc)}));
    EXPECT_EQ(mem.get32(kActor + kCursor3f8), 0x8c320100u);
}

TEST_F(SideFlagOpcodes, ActorWordsAndBits) {
    mem.put32(kActor + kStateFlags490, 0xffffffff);
    mem.put32(kActor + kStateFlags270, 0x00f00001);
    ASSERT_TRUE(handle(fn_8c09b756, 0xa05d));
    EXPECT_EQ(ctx.r[0], 0u);
    constexpr u32 a05d = 0x8c09b756;
    EXPECT_EQ(effects(), (std::vector{store(kActor + kMovedX430, 2, 0, a05d),
                                      store(kActor + kMovedY432, 2, 0, a05d),
                                      store(kActor + kLastX434, 2, 0, a05d),
                                      store(kActor + kLastY436, 2, 0, a05d)}));
    expect_frame(false);

    ASSERT_TRUE(handle(fn_8c09b794, 0xa05e));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(effects(), (std::vector{store(kActor + kStateFlags490, 4, 0xfffffffe, 0x8c09b794)}));

    ASSERT_TRUE(handle(fn_8c09b860, 0xa060));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(effects(), (std::vector{store(kActor + kStateFlags270, 4, 0x00f80001, 0x8c09b860)}));
    EXPECT_EQ(cycles_, 14u);
    expect_frame(false);

    ASSERT_TRUE(handle(fn_8c09b892, 0xa061));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(effects(), (std::vector{store(kActor + kStateFlags270, 4, 0x00f00001, 0x8c09b892)}));
    EXPECT_EQ(cycles_, 14u);
    expect_frame(false);
}

TEST_F(SideFlagOpcodes, TeamSlotHealthCondition) {
    stubs.allow(kCompare);
    const u32 health = game_state::player_record(2) + game_state::kTeamSlots +
                       game_state::kTeamSlotSize + game_state::kSlotHealth;
    ASSERT_EQ(health, 0x8c27cca8u + 2 * 0x1f8 + 0x20);
    struct Case {
        const char* what;
        s16 health;
        u16 comparand, op;
        bool signals;
    };
    const Case cases[] = {
        {"equal", 112, 112, 0, true},
        {"not equal fails", 112, 112, 1, false},
        {"negative health below 0", -5, 0, 3, true},
        {"negative comparand", 10, 0xfffb, 2, true},
        {"always", 0, 1, 6, true},
        {"7 never", 0, 0, 7, false},
        {"0x8000 never", 0, 0, 0x8000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put16(health, u16(c.health));
        ASSERT_TRUE(handle(fn_8c09b7ba, 0xa05f, {0x0021, c.comparand, c.op}));
        EXPECT_EQ(ctx.r[0], 3u);
        if (c.signals) {
            ASSERT_EQ(call_targets(), (std::vector<u32>{kSignal}));
            EXPECT_EQ(stubs.calls[0].r[1], 0x21u);
            EXPECT_EQ(stubs.calls[0].pr, 0x8c09b840u);
        } else {
            EXPECT_TRUE(call_targets().empty());
        }
        expect_frame(true);
    }
}

TEST_F(SideFlagOpcodes, HealthComparisonArguments) {
    stubs.stub(kCompare, returns(0));
    mem.put16(game_state::player_record(2) + game_state::kTeamSlots + game_state::kTeamSlotSize +
                  game_state::kSlotHealth,
              u16(-3));
    ASSERT_TRUE(handle(fn_8c09b7ba, 0xa05f, {1, 0xfffe, 0x8004}));
    ASSERT_EQ(call_targets(), (std::vector<u32>{kCompare}));
    EXPECT_EQ(stubs.calls[0].r[0], 0xfffffffdu);
    EXPECT_EQ(stubs.calls[0].r[1], 0xfffffffeu);
    EXPECT_EQ(stubs.calls[0].r[2], 0x8004u);
    EXPECT_EQ(stubs.calls[0].pr, 0x8c09b7f4u);
}

TEST_F(SideFlagOpcodes, MarkSpecialObject) {
    ASSERT_TRUE(handle(fn_8c09b8bc, 0xa062));
    EXPECT_EQ(ctx.r[0], 0u);
    ASSERT_EQ(call_targets(), (std::vector<u32>{kMark}));
    EXPECT_EQ(stubs.calls[0].r[0], 0x1au);
    EXPECT_EQ(stubs.calls[0].pr, 0x8c09b8d4u);
    EXPECT_TRUE(effects().empty());
    expect_frame(true);
}

}  // namespace
}  // namespace orvex::gen::test
