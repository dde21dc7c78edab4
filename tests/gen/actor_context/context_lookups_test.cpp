// Side, context and actor look-ups over PlayerRecords laid out by hand: each routine's result for
// descriptors of every side, the bits it ignores, and the frames and cycles of the look-ups that
// have native twins.
#include <gtest/gtest.h>

#include "gen/records/actor_context.h"
#include "gen/tavun_part_09/actor_context.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace actor_context;
namespace gs = game_state;

constexpr u32 kTasks = 0x8c310000;  // TaskRecord of side s, word w at kTasks + 0x100 * (4s + w)

constexpr u32 task(u32 side, u32 which) { return kTasks + 0x100 * (4 * side + which); }
constexpr u32 actor(u32 side, u32 which) { return 0x8c400000 + 0x1000 * (4 * side + which); }
constexpr u32 descriptor(u32 side, u32 slot, u32 bits = 0) { return bits | side << 2 | slot << 4; }

// which: 0-2 fighter slots, 3 the +0x58 context; the active context is slot 1's task.
class ContextLookups : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 callee : {0x8c0a3614u, 0x8c0a3644u, 0x8c0a3668u, 0x8c0a369cu, 0x8c0a36c6u,
                           0x8c0a377au, 0x8c0a37b8u, 0x8c0a37e2u})
            stubs.allow(callee);
        for (u32 s = 0; s < 4; ++s) {
            for (u32 w = 0; w < 4; ++w) mem.put32(task(s, w) + kTaskData, actor(s, w));
            for (u32 slot = 0; slot < 3; ++slot)
                mem.put32(player_word(s, gs::kFighterContext) + 4 * slot, task(s, slot));
            mem.put32(player_word(s, gs::kContext58), task(s, 3));
            mem.put32(player_word(s, gs::kActiveContext), task(s, 1));
        }
    }
};

TEST_F(ContextLookups, SideAndContextResults) {
    struct Case {
        const char* what;
        sh4::GuestFn fn;
        u32 r4, r5;
        u32 r0;
    };
    const u32 odd_bits = 0xfff0ffc3;  // every bit outside the side and slot fields
    const Case cases[] = {
        {"opposite of 0", fn_8c0a3614, 0, 0, 1},
        {"opposite of 1", fn_8c0a3614, 1, 0, 0},
        {"opposite of 3", fn_8c0a3614, 3, 0, 0},
        {"opposite of all ones", fn_8c0a3614, 0xffffffff, 0, 0},
        {"opponent of side 0", fn_8c0a3644, descriptor(0, 2), 0, 1},
        {"opponent of side 1", fn_8c0a3644, descriptor(1, 0), 0, 0},
        {"opponent of side 2", fn_8c0a3644, descriptor(2, 0), 0, 0},
        {"opponent ignores other bits", fn_8c0a3644, descriptor(0, 1, odd_bits), 0, 1},
        {"own +0x58", fn_8c0a3668, descriptor(2, 1, odd_bits), 0, task(2, 3)},
        {"opponent +0x58", fn_8c0a369c, descriptor(0, 0), 0, task(1, 3)},
        {"opponent +0x58 of side 3", fn_8c0a369c, descriptor(3, 0), 0, task(0, 3)},
        {"side +0x58", fn_8c0a36c6, 3, 0, task(3, 3)},
        {"own +0x58 actor", fn_8c0a36ea, descriptor(1, 2), 0, actor(1, 3)},
        {"opponent +0x58 actor", fn_8c0a371a, descriptor(1, 2), 0, actor(0, 3)},
        {"side +0x58 actor", fn_8c0a374a, 2, 0, actor(2, 3)},
        {"fighter context 0x125", fn_8c0a377a, 0x125, 0, task(1, 2)},
        {"fighter context, other bits", fn_8c0a377a, descriptor(3, 1, odd_bits), 0, task(3, 1)},
        {"opponent context 0x125", fn_8c0a37b8, 0x125, 0, task(0, 1)},
        {"opponent context of side 0", fn_8c0a37b8, descriptor(0, 2), 0, task(1, 1)},
        {"active context", fn_8c0a37e2, 2, 0, task(2, 1)},
        {"fighter actor", fn_8c0a3806, descriptor(2, 0, 0x200), 0, actor(2, 0)},
        {"opponent actor of side 2", fn_8c0a3836, descriptor(2, 0), 0, actor(0, 1)},
        {"opponent actor of side 0", fn_8c0a3836, descriptor(0, 1), 0, actor(1, 1)},
        {"active actor", fn_8c0a3866, 3, 0, actor(3, 1)},
        {"other active actor of 0", fn_8c0a3894, 0, 0, actor(1, 1)},
        {"other active actor of 1", fn_8c0a3894, 1, 0, actor(0, 1)},
        {"other active actor of 3", fn_8c0a3894, 3, 0, actor(0, 1)},
        {"slot actor", fn_8c0a38ca, 1, 2, actor(1, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fill_registers();
        ctx.r[4] = c.r4;
        ctx.r[5] = c.r5;
        const sh4::Ctx before = regs();
        mem.clear_logs();
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(ctx.r[0], c.r0);
        if (c.fn == fn_8c0a377a || c.fn == fn_8c0a3806) {
            // The fighter context's indexed load leaves its parts behind.
            EXPECT_EQ(ctx.r[1], 4 * descriptor_slot(c.r4));
            EXPECT_EQ(ctx.r[2], player_word(0, gs::kFighterContext));
            EXPECT_EQ(ctx.r[3], gs::kPlayerRecordSize);
            EXPECT_EQ(ctx.macl, gs::kPlayerRecordSize * descriptor_side(c.r4));
            ctx.macl = before.macl;
            expect_kept(before, {0, 1, 2, 3, 4});
        } else {
            expect_kept(before, {0, 1, 4});
        }
        for (const StoreRecord& s : mem.stores) EXPECT_LT(s.address, kStackTop);  // frames only
    }
}

TEST_F(ContextLookups, MissingContextGivesNoActor) {
    struct Case {
        sh4::GuestFn fn;
        u32 r4, r5;
        u32 word;  // the context word cleared
    };
    const Case cases[] = {
        {fn_8c0a36ea, descriptor(1, 0), 0, player_word(1, gs::kContext58)},
        {fn_8c0a371a, descriptor(1, 0), 0, player_word(0, gs::kContext58)},
        {fn_8c0a374a, 2, 0, player_word(2, gs::kContext58)},
        {fn_8c0a3806, descriptor(0, 2), 0, player_word(0, gs::kFighterContext) + 8},
        {fn_8c0a3836, descriptor(0, 2), 0, player_word(1, gs::kActiveContext)},
        {fn_8c0a3866, 3, 0, player_word(3, gs::kActiveContext)},
        {fn_8c0a3894, 2, 0, player_word(0, gs::kActiveContext)},
        {fn_8c0a38ca, 0, 1, player_word(0, gs::kFighterContext) + 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.word);
        mem.put32(c.word, 0);
        ctx.r[4] = c.r4;
        ctx.r[5] = c.r5;
        mem.clear_logs();
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_TRUE(mem.unmapped.empty());  // nothing read at 0x10
        mem.put32(c.word, 0x8c500000);      // a context whose data word is 0
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(ctx.r[0], 0u);
    }
}

TEST_F(ContextLookups, LeafFramesAndCycles) {
    struct Case {
        sh4::GuestFn fn;
        u32 r4;
        std::vector<u32> words;  // stored below the stack, in store order
        u64 cycles;
    };
    const u32 d = descriptor(1, 2, 0x100);
    const Case cases[] = {
        {fn_8c0a3668, d, {d, 1, 2}, 20},
        {fn_8c0a377a, d, {d, 1, 2}, 24},
    };
    for (const Case& c : cases) {
        ctx.r[4] = c.r4;
        mem.clear_logs();
        EXPECT_EQ(run_cycles(c.fn), c.cycles);
        ASSERT_EQ(mem.stores.size(), 3u);
        const u32 addresses[] = {kStackTop - 4, kStackTop - 8, kStackTop - 12};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(mem.stores[i].address, addresses[i]);
            EXPECT_EQ(mem.stores[i].value, c.words[i]);
        }
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(ContextLookups, FighterActorCyclesWithItsLookUp) {
    const u32 d = descriptor(1, 1);
    ctx.r[4] = d;
    EXPECT_EQ(run_cycles(fn_8c0a3806), 40u);
    EXPECT_EQ(ctx.r[0], actor(1, 1));
    EXPECT_EQ(words_below_stack(3), (std::vector<u32>{kCallerPr, d, task(1, 1)}));
    mem.put32(player_word(1, gs::kFighterContext) + 4, 0);
    ctx.r[4] = d;
    EXPECT_EQ(run_cycles(fn_8c0a3806), 38u);
    EXPECT_EQ(ctx.r[0], 0u);
    // The actor's own look-up frame: pr, then +4 the descriptor and +0 the context.
    ctx.r[4] = descriptor(2, 0);
    ASSERT_TRUE(run(fn_8c0a36ea));
    EXPECT_EQ(words_below_stack(3), (std::vector<u32>{kCallerPr, descriptor(2, 0), task(2, 3)}));
}

}  // namespace
}  // namespace orvex::gen::test
