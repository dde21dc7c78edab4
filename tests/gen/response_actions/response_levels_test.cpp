// Level searches and response phases: the qualifying flag of each twin, the exclusions, the
// signed-byte comparison and its tie rule, the fall-back to last_level_4f5 and its writes, the
// frame; and every action's phase code.
#include <gtest/gtest.h>

#include "gen/records/actor.h"
#include "gen/records/player.h"
#include "gen/records/task.h"
#include "gen/tavun_part_10/response_levels.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kSubject = 0x8c200000;
constexpr u32 kLevel = 0x4ea;
constexpr u32 kLastLevel = 0x4f5;

struct Candidate {
    bool partner;
    u32 index;
    u8 level;
    u32 f49c = 0;
    bool qualifies = true;
};

class LevelSearch : public GuestTest {
protected:
    u32 place(u32 side, const Candidate& c, u32 n, bool by_494) {
        const u32 t = 0x8c190000 + 0x100 * n;
        const u32 a = 0x8c210000 + 0x1000 * n;
        const u32 offset = c.partner ? player::kPartnerSlot : player::kFighterContext;
        mem.put32(player::record(side) + offset + 4 * c.index, t);
        mem.put32(t + task::kData, a);
        mem.put8(a + kLevel, c.level);
        mem.put32(a + actor::kActionFlags49c, c.f49c);
        // Each twin's flag set only when the candidate qualifies for that twin.
        mem.put32(a + actor::kStateFlags490, c.qualifies && !by_494 ? 1 : 0);
        mem.put32(a + actor::kActionFlags494, c.qualifies && by_494 ? 0x40000 : 0);
        return a;
    }
};

TEST_F(LevelSearch, HighestQualifyingLevelOfTheSide) {
    struct Case {
        const char* what;
        std::vector<Candidate> candidates;
        u32 subject494;
        u8 last_before;
        u32 result;
        std::vector<u8> writes;  // of last_level_4f5, in order
    };
    const Case cases[] = {
        {"nothing qualifies: last level", {{false, 0, 3, 0, false}}, 0, 0xfe, 0xfffffffe, {}},
        {"3 then 5", {{false, 0, 3}, {false, 2, 5}}, 0, 1, 5, {3, 5}},
        {"tie keeps the first", {{false, 1, 2}, {true, 0, 2}}, 0, 0, 2, {2}},
        {"partners after fighters", {{true, 7, 6}, {false, 0, 4}}, 0, 0, 6, {4, 6}},
        {"bit 11 never counts", {{false, 0, 4, 0x800}}, 0x200, 1, 1, {}},
        {"bit 10 without the opening", {{false, 0, 4, 0x400}}, 0, 1, 1, {}},
        {"bit 10 with the opening", {{false, 0, 4, 0x400}}, 0x200, 1, 4, {4}},
        {"a level of 200 is replaced", {{false, 0, 200}, {true, 0, 1}}, 0, 0, 1, {200, 1}},
        {"level 0 beats nothing", {{false, 0, 0}}, 0, 9, 0, {0}},
    };
    for (sh4::GuestFn fn : {fn_8c0b8240, fn_8c0b83a8}) {
        const bool by_494 = fn == fn_8c0b83a8;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << by_494 << ": " << c.what);
            for (u32 s = 0; s < 2; ++s)
                for (u32 i = 0x68; i < 0xf0; i += 4) mem.put32(player::record(s) + i, 0);
            u32 n = 0;
            for (const Candidate& cand : c.candidates) place(1, cand, n++, by_494);
            place(0, {false, 0, 7}, n++, by_494);  // the other side never counts
            mem.put32(kSubject + actor::kActionFlags494, c.subject494);
            mem.put8(kSubject + kLastLevel, c.last_before);
            ctx.r[4] = kSubject;
            ctx.r[5] = 1;
            mem.clear_logs();
            ASSERT_TRUE(run(fn));
            EXPECT_EQ(ctx.r[0], c.result);
            std::vector<u8> writes;
            for (const StoreRecord& s : mem.stores) {
                if (s.address == kSubject + kLastLevel) writes.push_back(u8(s.value));
                else EXPECT_GE(s.address, kStackTop - 28);
            }
            EXPECT_EQ(writes, c.writes);
            EXPECT_EQ(ctx.r[15], kStackTop);
            EXPECT_EQ(mem.get32(kStackTop - 4), kSubject);  // +24
            EXPECT_EQ(mem.get32(kStackTop - 8), 1u);        // +20 the side
        }
    }
}

class ResponsePhase : public GuestTest {};

TEST_F(ResponsePhase, CodeOfEveryAction) {
    auto expected = [](u32 a) -> u32 {
        if (a >= 39 && a <= 54) return (a - 39) % 4;
        if (a <= 6 || a == 37 || a == 38) return 4;
        return 5;
    };
    const u32 actor = 0x8c200000;
    for (u32 a : {0u, 6u, 7u, 36u, 37u, 38u, 39u, 40u, 41u, 42u, 43u, 47u, 51u, 52u, 53u, 54u,
                  55u, 100u, 0x7fffu, 0x8000u, 0xffffu, 0x8027u}) {
        SCOPED_TRACE(a);
        mem.put16(actor + actor::kActionId, u16(a));
        ctx.r[4] = actor;
        ASSERT_TRUE(run(fn_8c0b851e));
        EXPECT_EQ(ctx.r[0], expected(a));
        EXPECT_EQ(mem.get32(kStackTop - 4), actor);
    }
}

}  // namespace
}  // namespace orvex::gen::test
