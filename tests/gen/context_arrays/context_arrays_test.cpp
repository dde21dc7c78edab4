// The linked-actor arrays: which word each parent-context look-up answers (index bytes unsigned,
// unbounded, the slot bits used or not), the linked actor with its three cycle totals, the two
// searches of the child entries, and the frames, registers and cycles the routines leave.
#include <gtest/gtest.h>

#include "gen/records/player.h"
#include "gen/tavun_part_12/context_arrays.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 descriptor(u32 side, u32 slot) { return side | side << 2 | slot << 4 | 0x100; }
constexpr u32 parent_entry(u32 side, u32 i) { return player::record(side) + player::kParentContext + 4 * i; }
constexpr u32 child_entry(u32 side, u32 i) { return player::record(side) + player::kChildContext + 4 * i; }
// A recognisable word at every entry of both arrays and the projectile slots after them.
constexpr u32 marker(u32 side, u32 i) { return 0x8c500000u + side * 0x1000 + i * 0x10; }

class ContextArrays : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 side = 0; side < 4; ++side)
            for (u32 i = 0; i < 8; ++i) mem.put32(parent_entry(side, i), marker(side, i));
    }
};

TEST_F(ContextArrays, ParentLookupsAnswerTheWordTheirIndexNames) {
    struct Case {
        const char* name;
        sh4::GuestFn fn;
        u32 r4, r5;
        u32 side, entry;  // the word expected
    };
    const Case cases[] = {
        {"slot 0, j 0", fn_8c0d04b0, descriptor(0, 0), 0, 0, 0},
        {"slot 1, j 1", fn_8c0d04b0, descriptor(1, 1), 1, 1, 3},
        {"slot 2, j 1, side 3", fn_8c0d04b0, descriptor(3, 2), 1, 3, 5},
        {"j 2 reads the next slot's first entry", fn_8c0d04b0, descriptor(0, 1), 2, 0, 4},
        {"only the low byte of j", fn_8c0d04b0, descriptor(1, 0), 0xffffff01, 1, 1},
        {"a linked actor's descriptor", fn_8c0d04b0, 0x8000 | (descriptor(2, 1) & 0xff), 0, 2, 2},
        {"whole-array index, slot bits unused", fn_8c0d0c60, descriptor(1, 2), 1, 1, 1},
        {"index 5", fn_8c0d0c60, descriptor(2, 0), 5, 2, 5},
        {"index 6 reads the projectile slots", fn_8c0d0c60, descriptor(0, 0), 6, 0, 6},
        {"index 7", fn_8c0d0c60, descriptor(3, 0), 7, 3, 7},
        {"a negative byte index is taken unsigned", fn_8c0d0c60, descriptor(0, 0), 0xfffffff0, 0, 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill_registers();
        ctx.r[4] = c.r4;
        ctx.r[5] = c.r5;
        const u32 word = c.entry < 8 ? marker(c.side, c.entry) : 0;
        if (c.entry >= 8) mem.put32(parent_entry(c.side, c.entry), 0x8c5f0000);
        const sh4::Ctx before = regs();
        const u64 cycles = run_cycles(c.fn);
        EXPECT_EQ(ctx.r[0], c.entry < 8 ? word : 0x8c5f0000u);
        EXPECT_EQ(cycles, c.fn == fn_8c0d0c60 ? 21u : 26u);
        EXPECT_EQ(ctx.macl, c.side * player::kRecordSize);
        EXPECT_EQ(ctx.r[1], 4 * (c.r5 & 0xff));
        sh4::Ctx kept = before;
        kept.macl = ctx.macl;
        expect_kept(kept, {0, 1, 2, 3});
    }
}

// The frame of 0x8c0d0c60 and the registers its native replacement must copy.
TEST_F(ContextArrays, IndexedParentContextFrameAndRegisters) {
    fill_registers();
    ctx.r[4] = descriptor(2, 1);
    ctx.r[5] = 0x1234;
    const u32 sp = ctx.r[15];
    ASSERT_TRUE(run(fn_8c0d0c60));
    ASSERT_EQ(mem.stores.size(), 3u);
    const StoreRecord frame[] = {{sp - 4, 4, descriptor(2, 1), 0x8c0d0c62},
                                 {sp - 5, 1, 0x34, 0x8c0d0c68},
                                 {sp - 12, 4, 2, 0x8c0d0c70}};
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(mem.stores[i], frame[i]) << i;
    EXPECT_EQ(ctx.r[0], mem.get32(parent_entry(2, 0x34)));
    EXPECT_EQ(ctx.r[2], 2u);
    EXPECT_EQ(ctx.r[3], 0x8c27cc3cu + 2 * 504);
    EXPECT_EQ(ctx.r[15], sp);
}

TEST_F(ContextArrays, LinkedActorTakes60Or59Or58CyclesWithTheLookUp) {
    stubs.allow(0x8c0d04b0);
    constexpr u32 kActor = 0x8c3d0000;
    struct Case {
        const char* name;
        u32 r5, entry, r5_after;  // the index argument, the entry it names, r5 for the look-up
        u32 context, actor;
        u64 cycles;
    };
    const Case cases[] = {
        {"no parent context", 1, 5, 1, 0, 0, 60},
        {"a context whose actor is 0", 0x100, 4, 0, 0x8c3d1000, 0, 59},
        {"a context with its actor", 0xffffff01, 5, 1, 0x8c3d2000, kActor, 58},
        {"index byte 0x81: taken unsigned, passed on sign-extended", 0x81, 4 + 0x81, 0xffffff81,
         0x8c3d2000, kActor, 58},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill_registers();
        ctx.r[4] = descriptor(1, 2);
        ctx.r[5] = c.r5;
        mem.put32(parent_entry(1, c.entry), c.context);
        if (c.context) mem.put32(c.context + 0x10, c.actor);
        sh4::Ctx before = regs();
        EXPECT_EQ(run_cycles(fn_8c0d0514), c.cycles);
        before.macl = 1 * player::kRecordSize;
        EXPECT_EQ(ctx.r[0], c.actor);
        EXPECT_EQ(ctx.t, c.context == 0);
        EXPECT_EQ(ctx.r[5], c.r5_after);
        EXPECT_EQ(words_below_stack(1)[0], kCallerPr);
        expect_kept(before, {0, 1, 2, 3, 5});
    }
}

TEST_F(ContextArrays, SearchesCountAndFindFreeChildEntries) {
    struct Case {
        const char* name;
        u32 slot;
        u32 first, second;  // the slot's two child entries
        u32 free_count, first_free;
    };
    const Case cases[] = {
        {"slot 0, both free", 0, 0, 0, 2, 0},
        {"slot 0, both taken", 0, 1, 1, 0, 2},
        {"slot 1, both taken", 1, 1, 1, 0, 4},
        {"slot 2, both taken", 2, 1, 1, 0, 6},
        {"slot 1, second free", 1, 1, 0, 1, 3},
        {"slot 2, first free", 2, 0, 1, 1, 4},
        {"slot 3 reads the parent entries 0 and 1", 3, 0, 0, 0, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 i = 0; i < 6; ++i) mem.put32(child_entry(3, i), 0x8c3e0000 + i);
        if (c.slot < 3) {
            mem.put32(child_entry(3, 2 * c.slot), c.first ? 0x8c3e1000 : 0);
            mem.put32(child_entry(3, 2 * c.slot + 1), c.second ? 0x8c3e2000 : 0);
        }
        for (auto [fn, expected] : {std::pair<sh4::GuestFn, u32>{fn_8c0d05ce, c.free_count}, {fn_8c0d063c, c.first_free}}) {
            fill_registers();
            ctx.r[4] = 0x8000 | 3 | 3 << 2 | c.slot << 4;
            sh4::Ctx before = regs();
            hooks.poll_every_check = true;
            ctx.deadline = 0;
            const std::size_t polls = hooks.polls.size();
            ASSERT_TRUE(run(fn));
            hooks.poll_every_check = false;
            before.macl = 3 * player::kRecordSize;
            before.deadline = ctx.deadline;
            EXPECT_EQ(ctx.r[0], expected);
            EXPECT_EQ(ctx.t, 1u);
            expect_kept(before, {0, 1, 2, 3});
            // The loop polls on every pass that branches back.
            const std::size_t passes = fn == fn_8c0d05ce || c.first_free >= 2 * c.slot + 2
                                           ? 2
                                           : c.first_free - 2 * c.slot;
            std::size_t loop_polls = 0;
            for (std::size_t i = polls; i < hooks.polls.size(); ++i)
                loop_polls += hooks.polls[i].pc == 0x8c0d05e6 || hooks.polls[i].pc == 0x8c0d0656;
            EXPECT_EQ(loop_polls, passes) << (fn == fn_8c0d05ce ? "count" : "search");
        }
    }
}

}  // namespace
}  // namespace orvex::gen::test
