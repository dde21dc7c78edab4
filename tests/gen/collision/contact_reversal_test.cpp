// The collision pass task's phase order, and the contact reversal after phase 2: the test of one
// fighter over synthetic PlayerRecords, character sections and kind table, and whole runs of
// the loops with their exchanges and marks.
#include <gtest/gtest.h>

#include <algorithm>

#include "gen/records/actor.h"
#include "gen/records/actor_context.h"
#include "gen/records/collision.h"
#include "gen/records/game_state.h"
#include "gen/tavun_part_10/collision_pass.h"
#include "gen/tavun_part_10/contact_reversal.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace collision;
namespace gs = game_state;

constexpr u32 kSectionRead = 0x8c0bc7f0;
constexpr u32 kSection = 0x8c430000;
constexpr u32 kNo = 0xffffffff;

constexpr u32 task(u32 player, u32 slot) { return 0x8c300000 + 0x100 * (3 * player + slot); }
constexpr u32 fighter(u32 player, u32 slot) { return 0x8c400000 + 0x1000 * (3 * player + slot); }
constexpr u32 kOther = 0x8c480000;

StubResult answer(u32 r0) {
    StubResult out;
    out.r0 = r0;
    return out;
}

class CollisionPass : public GuestTest {};

TEST_F(CollisionPass, RunsTheThreePhasesInOrder) {
    stubs.stub(kPhase1, answer(1));
    stubs.stub(kPhase2, answer(2));
    stubs.stub(kPhase3, answer(0x33));
    ctx.r[4] = 0x8c2f0000;
    ASSERT_TRUE(run(fn_8c0b1c78));
    ASSERT_EQ(stubs.calls.size(), 3u);
    EXPECT_EQ(stubs.calls[0].target, kPhase1);
    EXPECT_EQ(stubs.calls[0].r[0], 0x8c2f0000u);
    EXPECT_EQ(stubs.calls[1].target, kPhase2);
    EXPECT_EQ(stubs.calls[2].target, kPhase3);
    EXPECT_EQ(ctx.r[0], 0x33u);
    EXPECT_EQ(mem.get32(kStackTop - 4), kCallerPr);
    EXPECT_EQ(mem.get32(kStackTop - 8), 0x8c2f0000u);
    EXPECT_EQ(ctx.r[15], kStackTop);
    EXPECT_EQ(ctx.pr, kCallerPr);
}

class ContactReversal : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 t = 0; t < 256; ++t) mem.put8(kBoxKindTable + t, u8(t));
        stubs.stub(kSectionRead, answer(kSection));
    }
    // Fighter (player, slot) in play, its made record pointing at `other` with box type `type`.
    void add_fighter(u32 player, u32 slot, u32 other, u8 type) {
        const u32 p = gs::player_record(player);
        mem.put32(p + gs::kContext58, 0x8c2e0000);
        mem.put32(p + gs::kSlotTask5c + 4 * slot, 0x8c2e1000);
        mem.put32(p + gs::kFighterContext + 4 * slot, task(player, slot));
        mem.put32(task(player, slot) + actor_context::kTaskData, fighter(player, slot));
        const u32 a = fighter(player, slot);
        mem.put16(a + actor::kCharId, u16(0x8000 + 3 * player + slot));
        mem.put8(a + actor::kContactSwapped3a6, 0x55);
        fill_records(a, u8(0x10 * (3 * player + slot + 1)));
        mem.put8(a + actor::kContactMade35c + contact::kOtherType, type);
        mem.put32(a + actor::kContactMade35c + contact::kOtherActor, other);
    }
    void fill_records(u32 a, u8 seed) {
        for (u32 i = 0; i < 32; ++i) mem.put8(a + actor::kContactMade35c + i, u8(seed + i));
        mem.put16(a + actor::kContactPoint37c, seed);
        mem.put16(a + actor::kContactPoint37c + 2, seed + 1);
        mem.put8(a + actor::kContactParam381, seed + 2);
    }
    // Substitute type n at entry y of the section: kind n + 128 (the kind table is the identity).
    void substitute(u32 y, u8 n) { mem.put8(kSection + y, n); }
    u32 run_test(u32 player, u32 slot) {
        ctx.r[4] = player;
        ctx.r[5] = slot;
        stubs.calls.clear();
        EXPECT_TRUE(run(fn_8c0b5fe2));
        return ctx.r[0];
    }
};

TEST_F(ContactReversal, TestOfOneFighter) {
    struct Case {
        const char* what;
        u8 type;
        u8 n;  // substitute: kind = n + 128
        u32 r0;
        bool looked_up;
    };
    const Case cases[] = {
        {"type 0x75, kind 19", 0x75, u8(19 - 128), 0, true},
        {"type 0x70, kind 102", 0x70, u8(102 - 128), 0, true},
        {"type 0x7f, kind 18", 0x7f, u8(18 - 128), kNo, true},
        {"kind 103", 0x75, u8(103 - 128), kNo, true},
        {"n = -128 indexes kind 0", 0x75, 0x80, kNo, true},
        {"n = 127 indexes kind 255", 0x75, 0x7f, kNo, true},
        {"type 0x6f refused", 0x6f, 0, kNo, false},
        {"type 0x80 refused", 0x80, 0, kNo, false},
        {"type 0 refused", 0x00, 0, kNo, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        add_fighter(2, 1, kOther, c.type);
        mem.put8(fighter(2, 1) + actor::kContactSwapped3a6, 0);
        mem.put16(kOther + actor::kCharId, 0xff07);
        substitute(u8(c.type - 0x70) & 0xf, c.n);
        EXPECT_EQ(run_test(2, 1), c.r0);
        ASSERT_EQ(stubs.calls.size(), c.looked_up ? 1u : 0u);
        if (c.looked_up) {
            EXPECT_EQ(stubs.calls[0].r[0], 0xffffff07u);
            EXPECT_EQ(stubs.calls[0].r[1], 2u);
            EXPECT_EQ(stubs.calls[0].pr, 0x8c0b6084u);
        }
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(ContactReversal, TestRefusesMissingOrMarkedFighters) {
    substitute(5, u8(50 - 128));
    struct Case {
        const char* what;
        u32 offset;  // PlayerRecord word cleared, 0 for none
        u8 mark;
    };
    for (const Case& c : {Case{"context_58", gs::kContext58, 0},
                          Case{"slot task", gs::kSlotTask5c + 4, 0},
                          Case{"fighter context", gs::kFighterContext + 4, 0},
                          Case{"marked", 0, 0xff}, Case{"passes", 0, 0}}) {
        SCOPED_TRACE(c.what);
        add_fighter(1, 1, kOther, 0x75);
        mem.put8(fighter(1, 1) + actor::kContactSwapped3a6, c.mark);
        if (c.offset) mem.put32(gs::player_record(1) + c.offset, 0);
        const bool passes = c.offset == 0 && c.mark == 0;
        EXPECT_EQ(run_test(1, 1), passes ? 0u : kNo);
    }
}

TEST_F(ContactReversal, MutualContactsReverseOnce) {
    substitute(5, u8(50 - 128));  // kind 50: reversing
    add_fighter(0, 0, fighter(1, 2), 0x75);
    add_fighter(1, 2, fighter(0, 0), 0x75);
    const u32 a = fighter(0, 0), b = fighter(1, 2);
    const std::vector<u8> a_made = mem.get_bytes(a + actor::kContactMade35c, 16);
    const std::vector<u8> a_received = mem.get_bytes(a + actor::kContactReceived36c, 16);
    const std::vector<u8> b_made = mem.get_bytes(b + actor::kContactMade35c, 16);
    const std::vector<u8> b_received = mem.get_bytes(b + actor::kContactReceived36c, 16);
    for (u32 t : {0x8c0b5f28u, 0x8c0b5fe2u, 0x8c0b6124u}) stubs.allow(t);
    ASSERT_TRUE(run(fn_8c0b5f1c));
    // Only the first fighter was looked at: the other was marked by the reversal.
    EXPECT_EQ(stubs.calls_to(kSectionRead).size(), 1u);
    EXPECT_EQ(mem.get8(a + actor::kContactSwapped3a6), 0xff);
    EXPECT_EQ(mem.get8(b + actor::kContactSwapped3a6), 0xff);
    const auto exchanged = [&](const std::vector<u8>& now_from, const std::vector<u8>& then) {
        for (u32 i = 0; i < 14; ++i) EXPECT_EQ(now_from[i], then[i]) << i;
        EXPECT_NE(now_from[14], then[14]);  // bytes 14 and 15 stay
    };
    exchanged(mem.get_bytes(a + actor::kContactReceived36c, 16), a_made);
    exchanged(mem.get_bytes(a + actor::kContactMade35c, 16), a_received);
    exchanged(mem.get_bytes(b + actor::kContactReceived36c, 16), b_made);
    exchanged(mem.get_bytes(b + actor::kContactMade35c, 16), b_received);
    EXPECT_EQ(mem.get8(a + actor::kContactMade35c + 14), a_made[14]);
    EXPECT_EQ(mem.get16(a + actor::kContactPoint37c), 0x60);  // b's seed
    EXPECT_EQ(mem.get16(b + actor::kContactPoint37c + 2), 0x11);
    EXPECT_EQ(mem.get8(a + actor::kContactParam381), 0x62);
    EXPECT_EQ(mem.get8(b + actor::kContactParam381), 0x12);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(ContactReversal, LoopsClearTheMarksOfEveryFighterAndTestInOrder) {
    substitute(5, u8(10 - 128));  // kind 10: not reversing
    add_fighter(0, 1, kOther, 0x75);
    add_fighter(3, 2, kOther, 0x75);
    add_fighter(2, 0, kOther, 0x40);
    mem.put32(gs::player_record(2) + gs::kContext58, 0);
    mem.put16(kOther + actor::kCharId, 0x0123);
    for (u32 t : {0x8c0b5fe2u, 0x8c0b6124u}) stubs.allow(t);
    ctx.deadline = 0;
    hooks.poll_every_check = true;
    ASSERT_TRUE(run(fn_8c0b5f28));
    for (auto [p, s] : {std::pair{0u, 1u}, {3u, 2u}, {2u, 0u}})
        EXPECT_EQ(mem.get8(fighter(p, s) + actor::kContactSwapped3a6), 0) << p << s;
    // Player 2 is out (context_58 0) and the type 0x40 is no reversing type anyway.
    const std::vector<StubCall> looked_up = stubs.calls_to(kSectionRead);
    ASSERT_EQ(looked_up.size(), 2u);
    EXPECT_EQ(looked_up[0].r[0], 0x123u);
    const std::vector<u32> polls = hooks.poll_pcs();
    for (auto [pc, count] : {std::pair{0x8c0b5f50u, 12}, {0x8c0b5f60u, 4}, {0x8c0b5fa0u, 12},
                             {0x8c0b5fc0u, 4}})
        EXPECT_EQ(std::count(polls.begin(), polls.end(), pc), count) << std::hex << pc;
}

}  // namespace
}  // namespace orvex::gen::test
