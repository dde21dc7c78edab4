// Event-word handlers: the word from the operands, kept, sent, or deferred through the effect
// whose callback sends exactly one of the side's words and deletes itself.
#include "gen/tavun_part_11/event_word_handlers.h"

#include "tests/gen/effect_handlers/handler_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace a029;

constexpr u32 kFighterActorLookup = 0x8c0a3806;
constexpr u32 kFighter = 0x8c352000;

class EventWords : public HandlerTest {
protected:
    void SetUp() override {
        HandlerTest::SetUp();
        stubs.stub(kFighterActorLookup, returns(kFighter));
    }
};

TEST_F(EventWords, KeepAndSendTheWord) {
    struct Case {
        const char* what;
        u32 hi, lo;
        u32 word;
    };
    const Case cases[] = {
        {"1, 0x10f", 1, 0x10f, 0x0001010f},
        {"0, -1 is no word", 0, 0xffff, 0xffffffff},
        {"1, -1 borrows", 1, 0xffffffff, 0x0000ffff},
        {"only the low halves", 0xabcd0002, 0x12340003, 0x00020003},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(handle(fn_8c0c1980, 9, {c.hi, c.lo}));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(mem.get32(kOwner + kWord5a0), c.word);
        EXPECT_TRUE(stubs.calls.empty());
        expect_preserved();

        ASSERT_TRUE(handle(fn_8c0c1d14, 9, {c.hi, c.lo}));
        EXPECT_EQ(ctx.r[0], 0u);
        ASSERT_EQ(call_targets(), (std::vector<u32>{kEventDispatch}));
        EXPECT_EQ(stubs.calls[0].r[0], c.word);
        EXPECT_EQ(stubs.calls[0].r[1], kOwner);
        expect_preserved();
    }
}

TEST_F(EventWords, DeferredEffect) {
    mem.put32(kOwner + kWord5a0, 0x4242);
    ASSERT_TRUE(handle(fn_8c0c1c04, 9, {2, 0x30}));
    EXPECT_EQ(ctx.r[0], kNewTask);
    const StubCall alloc = calls_of(kAllocate).at(0);
    EXPECT_EQ(alloc.r[0], kOwnerTask);
    EXPECT_EQ(alloc.r[2], 0x8c0c1afau);
    EXPECT_EQ(alloc.stack[0], 0u);
    EXPECT_EQ(alloc.stack[1], 0u);
    EXPECT_EQ(mem.get32(kNewActor + actor::kDescriptor), 0x10039u);
    EXPECT_EQ(mem.get32(side_record() + kSideEvent0c), 0x00020030u);
    EXPECT_EQ(mem.get32(kNewActor + kWord5a0), 0x4242u);
    expect_preserved();

    stub_allocation({0});
    mem.put32(side_record() + kSideEvent0c, 7);
    ASSERT_TRUE(handle(fn_8c0c1c04, 9, {2, 0x30}));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get32(side_record() + kSideEvent0c), 7u);
    expect_preserved();
}

TEST_F(EventWords, CallbackSendsOneWordThenDeletes) {
    struct Event {
        u32 word, actor;
    };
    struct Case {
        const char* what;
        u8 opponent_flags;
        u32 side_word10;
        u32 own_word;
        std::vector<Event> events;
    };
    const Case cases[] = {
        {"opponent out, 274: then 0x113", 0x80, 274, 5, {{274, kOpponent}, {0x113, kOpponent}}},
        {"opponent out, 0x20f: then 0x110", 0xff, 0x20f, 5, {{0x20f, kOpponent}, {0x110, kOpponent}}},
        {"opponent out, 0x210: nothing more", 0x80, 0x210, 5, {{0x210, kOpponent}}},
        {"no own word: the side's +0x0c word to the opponent", 0x7f, 274, 0xffffffff,
         {{0x00020030, kOpponent}}},
        {"own word to the fighter", 0x00, 274, 0x1234, {{0x1234, kFighter}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kNewActor + actor::kDescriptor, 0x10000 | (kSide << 2));
        mem.put32(kNewActor + kWord5a0, c.own_word);
        mem.put8(kOpponent + actor::kStatus4f0, c.opponent_flags);
        mem.put32(side_record() + kSideEvent10, c.side_word10);
        mem.put32(side_record() + kSideEvent0c, 0x00020030);
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kNewTask;
        ASSERT_TRUE(run(fn_8c0c1afa));
        const std::vector<StubCall> sent = calls_of(kEventDispatch);
        ASSERT_EQ(sent.size(), c.events.size());
        for (std::size_t i = 0; i < sent.size(); ++i) {
            EXPECT_EQ(sent[i].r[0], c.events[i].word) << i;
            EXPECT_EQ(sent[i].r[1], c.events[i].actor) << i;
        }
        EXPECT_EQ(calls_of(kOpponentLookup).at(0).r[0], 0x10000u | (kSide << 2));
        EXPECT_EQ(call_targets().back(), kTaskDelete);
        EXPECT_EQ(calls_of(kTaskDelete).at(0).r[0], kNewTask);
        // The words read stay as they were.
        EXPECT_EQ(mem.get32(side_record() + kSideEvent10), c.side_word10);
        EXPECT_EQ(mem.get32(kNewActor + kWord5a0), c.own_word);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

}  // namespace
}  // namespace orvex::gen::test
