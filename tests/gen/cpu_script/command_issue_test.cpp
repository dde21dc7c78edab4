// The opponent record and the commands entered on the fighter's input channel: the category
// kind that picks the values, the missing opponent, and the pending command's words.
#include "gen/records/actor.h"
#include "gen/records/cpu_opponent.h"
#include "gen/tavun_part_13/cpu_command_issue.h"
#include "tests/gen/cpu_script/cpu_script_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace cpu;

constexpr u32 kOther = 0x8c3a1000;
constexpr u32 kLookedUp = 0x8c3a2000;
constexpr u32 kFighterDescriptor = 0x200 | 0x1;  // board-controlled, side 1
constexpr u32 kOtherDescriptor = 0x2;
constexpr u32 kFighterChannel = 5;
constexpr u32 kFindOpponent = 0x8c0a3836;
constexpr u32 kInputChannel = 0x8c07a3e2;
constexpr u32 kEnterCommand = 0x8c08104c;

class CommandIssue : public CpuScriptTest {
protected:
    void SetUp() override {
        CpuScriptTest::SetUp();
        mem.put32(kFighter + actor::kDescriptor, kFighterDescriptor);
        mem.put32(kOther + actor::kDescriptor, kOtherDescriptor);
        stubs.stub(kFindOpponent, returns(kLookedUp));
        stubs.stub(kInputChannel, returns(kFighterChannel));
        stubs.stub(kEnterCommand, returns(0));
    }
    // Gives `actor` an action category of kind `kind`.
    void set_kind(u32 actor, u8 category, u8 kind) {
        mem.put8(actor + actor::kActionCategory, category);
        mem.put8(kCategoryKind + category, kind);
    }
    void start() {
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
    }
};

TEST_F(CommandIssue, RecordingTheOpponentKeepsItAndItsKind) {
    struct Case {
        const char* what;
        u32 r5, found;
        u8 kind;
        u32 recorded, opponent_kind;
    };
    const Case cases[] = {
        {"given, kind 4", kOther, 0, 4, kOther, 2},
        {"given, kind 0", kOther, 0, 0, kOther, 1},
        {"given, kind 3", kOther, 0, 3, kOther, 1},
        {"given, kind 5", kOther, 0, 5, kOther, 1},
        {"given, kind 255", kOther, 0, 255, kOther, 1},
        {"looked up, kind 4", 0, kLookedUp, 4, kLookedUp, 2},
        {"looked up, kind 1", 0, kLookedUp, 1, kLookedUp, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_kind(kOther, 17, c.kind);
        set_kind(kLookedUp, 23, c.kind);
        start();
        ctx.r[4] = kFighter;
        ctx.r[5] = c.r5;
        ASSERT_TRUE(run(fn_8c0e4710));
        // A given opponent skips the look-up entirely.
        ASSERT_EQ(stubs.calls.size(), c.r5 == 0 ? 1u : 0u);
        if (c.r5 == 0) {
            EXPECT_EQ(stubs.calls[0].target, kFindOpponent);
            EXPECT_EQ(stubs.calls[0].r[0], kFighterDescriptor);
            EXPECT_EQ(stubs.calls[0].pr, 0x8c0e472cu);
        }
        EXPECT_EQ(outside_stack(), (std::vector<StoreRecord>{
                                       {kOpponent, 4, c.recorded, 0x8c0e4710},
                                       {kOpponentKind, 1, c.opponent_kind, 0x8c0e4710}}));
        // The frame: r4 at +8, the opponent at +4, the kind at +0.
        EXPECT_EQ(mem.get32(kStackTop - 8), kFighter);
        EXPECT_EQ(mem.get32(kStackTop - 12), c.recorded);
        EXPECT_EQ(mem.get32(kStackTop - 16), c.kind);
        EXPECT_EQ(ctx.pr, kCallerPr);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(CommandIssue, NoOpponentLeavesTheGlobalsAlone) {
    mem.put32(kOpponent, 0x11111111);
    mem.put8(kOpponentKind, 9);
    stubs.stub(kFindOpponent, returns(0));
    start();
    ctx.r[4] = kFighter;
    ctx.r[5] = 0;
    ASSERT_TRUE(run(fn_8c0e4710));
    EXPECT_EQ(mem.get32(kOpponent), 0x11111111u);
    EXPECT_EQ(mem.get8(kOpponentKind), 9);
    EXPECT_TRUE(outside_stack().empty());
    EXPECT_EQ(words_below_stack(1)[0], kCallerPr);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(CommandIssue, CommandSevenOrEightByTheOtherActorsKind) {
    struct Case {
        u8 kind;
        u32 command;
    };
    const Case cases[] = {{4, 7}, {0, 8}, {1, 8}, {2, 8}, {3, 8}, {5, 8}, {255, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        set_kind(kOther, 99, c.kind);
        set_kind(kFighter, 3, 4);  // the fighter's own kind never counts
        mem.put32(kFighter + kFlags23c, 0x10001);
        start();
        ctx.r[4] = kFighter;
        ctx.r[5] = kOther;
        ASSERT_TRUE(run(fn_8c0e47a0));
        EXPECT_EQ(ctx.r[0], 0u);
        // Bit 0x80 is set before the channel is looked up.
        EXPECT_EQ(outside_stack(), (std::vector<StoreRecord>{
                                       {kFighter + kFlags23c, 4, 0x10081, 0x8c0e47a0}}));
        ASSERT_EQ(stubs.calls.size(), 2u);
        EXPECT_EQ(stubs.calls[0].target, kInputChannel);
        EXPECT_EQ(stubs.calls[0].r[0], kFighterDescriptor);
        const StubCall& entry = stubs.calls[1];
        EXPECT_EQ(entry.target, kEnterCommand);
        EXPECT_EQ(entry.pr, 0x8c0e4820u);
        EXPECT_EQ(entry.r[0], kFighterChannel);
        EXPECT_EQ(entry.r[1], c.command);
        EXPECT_EQ(entry.r[2], 0u);
        EXPECT_EQ(entry.r[3], 1u);
        // The frame: the channel at +0, the kind at +4, r5 at +8, r4 at +12.
        EXPECT_EQ(entry.stack[0], kFighterChannel);
        EXPECT_EQ(entry.stack[1], c.kind);
        EXPECT_EQ(entry.stack[2], kOther);
        EXPECT_EQ(entry.stack[3], kFighter);
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(CommandIssue, PendingCommandIsEnteredWhileEitherWordIsSet) {
    struct Case {
        const char* what;
        u16 buttons, command;
        bool entered;
        u32 r6, r5;
    };
    const Case cases[] = {
        {"nothing pending", 0, 0, false, 0, 0},
        {"buttons alone: command 0", 0x0300, 0, true, 0x0300, 0},
        {"command alone", 0, 12, true, 0, 12},
        {"a sequence number", 0x0100, 40, true, 0x0100, 40},
        {"command word zero-extended", 0, 0x8001, true, 0, 0x8001},
        {"buttons sign-extended", 0xbf00, 3, true, 0xffffbf00, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put16(kFighter + kWord248, c.buttons);
        mem.put16(kFighter + kWord24a, c.command);
        start();
        ctx.r[4] = kFighter;
        ASSERT_TRUE(run(fn_8c0e483c));
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);
        if (!c.entered) {
            EXPECT_TRUE(stubs.calls.empty());  // not even the channel is looked up
            continue;
        }
        ASSERT_EQ(stubs.calls.size(), 2u);
        EXPECT_EQ(stubs.calls[0].target, kInputChannel);
        EXPECT_EQ(stubs.calls[0].pr, 0x8c0e485cu);
        const StubCall& entry = stubs.calls[1];
        EXPECT_EQ(entry.target, kEnterCommand);
        EXPECT_EQ(entry.pr, 0x8c0e4880u);
        EXPECT_EQ(entry.r[0], kFighterChannel);
        EXPECT_EQ(entry.r[1], c.r5);
        EXPECT_EQ(entry.r[2], c.r6);
        EXPECT_EQ(entry.r[3], 1u);
        EXPECT_EQ(entry.stack[0], kFighterChannel);
        EXPECT_EQ(entry.stack[1], kFighter);
        EXPECT_EQ(ctx.r[0], 0u);
    }
}

}  // namespace
}  // namespace orvex::gen::test
