// The full-screen flash: the frame with its exact pcs, frame and cycles, the fighter freeze,
// and the operations that open, close and wait for a side's flashes.
#include "gen/tavun_part_11/screen_flash.h"

#include <bit>

#include "gen/records/player.h"
#include "gen/records/side_effect.h"
#include "tests/gen/effect_ops/effect_ops_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace a029;

constexpr u32 kTriangle = 0x8c010978;
constexpr u32 kStage = 0x8c086f54;
constexpr u32 kFreeze = 0x8c0bf336;
constexpr u32 kRed = 0xffff0000, kWhite = 0xffffffff, kBlack = 0xff000000;

class Flash : public EffectOpTest {
protected:
    void SetUp() override {
        EffectOpTest::SetUp();
        stubs.stub(kTriangle, returns(0x77));
        stubs.stub(kStage, returns(0x0003));
    }
    void put_counts(std::array<s8, 4> counts) {
        for (u32 s = 0; s < 4; ++s) mem.put8(side_effect::kActive + s, u8(counts[s]));
    }
    std::array<s8, 4> counts() const {
        std::array<s8, 4> out{};
        for (u32 s = 0; s < 4; ++s) out[s] = s8(mem.get8(side_effect::kActive + s));
        return out;
    }
};

TEST_F(Flash, FrameDrawsTheColourAndStopsTheStage) {
    struct Case {
        const char* what;
        u32 r4;
        u32 colour;
        u32 call_pc;
        u64 cycles;
        u32 t;
    };
    const Case cases[] = {
        {"2 red", 2, kRed, 0x8c0bf82a, 16 + 6 + 4, 1},
        {"0x102 is red too: only the low byte", 0x102, kRed, 0x8c0bf82a, 26, 1},
        {"1 white", 0x101, kWhite, 0x8c0bf83a, 18 + 6 + 4, 1},
        {"0 black", 0, kBlack, 0x8c0bf84a, 19 + 6 + 4, 0},
        {"3 black", 3, kBlack, 0x8c0bf84a, 29, 0},
        {"0xff black", 0xff, kBlack, 0x8c0bf84a, 29, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = c.r4;
        const sh4::Ctx before = regs();
        EXPECT_EQ(run_cycles(fn_8c0bf808), c.cycles);
        ASSERT_EQ(stubs.calls.size(), 2u);
        const StubCall& draw = stubs.calls[0];
        EXPECT_EQ(draw.target, kTriangle);
        EXPECT_EQ(draw.pc, c.call_pc);
        EXPECT_EQ(draw.pr, c.call_pc + 4);
        EXPECT_EQ(draw.r[0], c.colour);
        EXPECT_EQ(draw.r[1], c.colour);
        EXPECT_EQ(draw.r[2], c.colour);
        const StubCall& stage = stubs.calls[1];
        EXPECT_EQ(stage.target, kStage);
        EXPECT_EQ(stage.pc, 0x8c0bf856u);
        EXPECT_EQ(stage.pr, 0x8c0bf85au);
        EXPECT_EQ(stage.r[0], 0u);
        const std::vector<StoreRecord> expected = {
            {kStackTop - 4, 4, kCallerPr, 0x8c0bf808},
            {kStackTop - 5, 1, c.r4 & 0xff, 0x8c0bf810},
        };
        EXPECT_EQ(mem.stores, expected);
        EXPECT_EQ(ctx.r[0], 3u);
        EXPECT_EQ(ctx.r[3], kStage);
        EXPECT_EQ(ctx.r[4], 0u);
        EXPECT_EQ(ctx.r[5], c.colour);
        EXPECT_EQ(ctx.r[6], c.colour);
        EXPECT_EQ(ctx.t, c.t);
        expect_kept(before, {0, 3, 4, 5, 6});
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(Flash, FreezeSetsOrClearsBit8OfPlayers0And1) {
    // Fighter tasks of players 0 and 1 (slot 1 of player 1 empty), and one of player 2.
    struct Fighter {
        u32 player, slot, task, actor;
    };
    const Fighter fighters[] = {
        {0, 0, 0x8c320000, 0x8c330000}, {0, 1, 0x8c320100, 0x8c331000},
        {0, 2, 0x8c320200, 0x8c332000}, {1, 0, 0x8c320300, 0x8c333000},
        {1, 2, 0x8c320500, 0x8c335000}, {2, 0, 0x8c320600, 0x8c336000},
    };
    struct Case {
        const char* what;
        u32 mode;
        u32 flags_before;
        u32 flags_after;
    };
    const Case cases[] = {
        {"0 freezes", 0, 0x12345078, 0x12345178},
        {"2 freezes", 2, 0xfffffeff, 0xffffffff},
        {"1 releases", 1, 0xffffffff, 0xfffffeff},
        {"0x301 releases: only the low byte", 0x301, 0x100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (u32 p = 0; p < 3; ++p)
            for (u32 s = 0; s < 3; ++s)
                mem.put32(player::record(p) + player::kFighterContext + 4 * s, 0);
        for (const Fighter& f : fighters) {
            mem.put32(player::record(f.player) + player::kFighterContext + 4 * f.slot, f.task);
            mem.put32(f.task + task::kData, f.actor);
            mem.put32(f.actor + actor::kActionFlags498, c.flags_before);
        }
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = c.mode;
        ASSERT_TRUE(run(fn_8c0bf336));
        std::vector<u32> written;
        for (const StoreRecord& s : mem.stores) written.push_back(s.address);
        const std::vector<u32> expected = {
            0x8c330000 + actor::kActionFlags498, 0x8c331000 + actor::kActionFlags498,
            0x8c332000 + actor::kActionFlags498, 0x8c333000 + actor::kActionFlags498,
            0x8c335000 + actor::kActionFlags498};
        EXPECT_EQ(written, expected);
        for (const Fighter& f : fighters) {
            EXPECT_EQ(mem.get32(f.actor + actor::kActionFlags498),
                      f.player < 2 ? c.flags_after : c.flags_before);
        }
        EXPECT_EQ(ctx.r[15], kStackTop);
    }
}

TEST_F(Flash, StartOpensTheSidesFlash) {
    struct Case {
        const char* what;
        u8 mode;
        u32 colour;
        u8 mark;
        u16 countdown;
    };
    const Case cases[] = {
        {"red", 2, kRed, 2, 9},
        {"white arms a 4-frame wait", 1, kWhite, 1, 4},
        {"black clears the mark", 0, kBlack, 0, 9},
        {"any other mode is black", 0x85, kBlack, 0, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kEffect + actor::kDescriptor, 0x1008);  // side 2
        mem.put16(kEffect + kCountdown266, 9);
        mem.put8(side_effect::record(2) + side_effect::kFlashType, 7);
        put_counts({0, 1, 1, 0});
        stubs.stub(kFreeze, returns(0));
        ASSERT_TRUE(op(fn_8c0bf874, {c.mode}));
        EXPECT_EQ(ctx.r[0], 2u);
        EXPECT_EQ(call_targets(), (std::vector<u32>{kTriangle, kStage, kFreeze}));
        EXPECT_EQ(stubs.calls[0].r[0], c.colour);
        EXPECT_EQ(stubs.calls[0].r[2], c.colour);
        EXPECT_EQ(stubs.calls[1].r[0], 0u);
        EXPECT_EQ(stubs.calls[2].r[0], 0u);
        EXPECT_EQ(mem.get8(side_effect::record(2) + side_effect::kFlashType), c.mark);
        EXPECT_EQ(mem.get16(kEffect + kCountdown266), c.countdown);
        EXPECT_EQ(counts(), (std::array<s8, 4>{0, 1, 2, 0}));
        expect_preserved();
    }
}

TEST_F(Flash, EndClosesFlashesAndReleasesWhenNoneIsOpen) {
    struct Case {
        const char* what;
        u32 side;
        u8 mode;
        std::array<s8, 4> counts;
        u8 mark;
        std::array<u8, 4> active;
        std::vector<u32> calls;
        std::array<s8, 4> counts_after;
        u8 any_after;
        bool level_cleared;
    };
    const std::vector<u32> release = {kTriangle, kStage, kFreeze};
    const std::vector<u32> mark_and_release = {kTriangle, kTriangle, kStage, kFreeze};
    const Case cases[] = {
        {"one of two flashes of side 0", 0, 1, {2, 1, 0, 0}, 0, {1, 0, 0, 0}, {}, {1, 1, 0, 0},
         1, false},
        {"mode 0 closes all of side 0", 0, 0, {2, 1, 0, 0}, 0, {1, 0, 0, 0}, {}, {0, 1, 0, 0}, 1,
         false},
        {"the last one releases", 1, 1, {0, 1, 0, 0}, 0, {1, 0, 0, 0}, release, {0, 0, 0, 0}, 0,
         true},
        {"a count of 0 closed again is -1, closed", 0, 1, {0, 0, 0, 0}, 0, {0, 0, 0, 0}, release,
         {0, 0, 0, 0}, 0, true},
        {"a mark and the release draw two frames", 3, 5, {0, 0, 0, 3}, 2, {0, 0, 0, 0},
         mark_and_release, {0, 0, 0, 0}, 0, true},
        {"a mark alone draws one", 0, 1, {2, 0, 0, 0}, 1, {1, 0, 0, 0}, {kTriangle},
         {1, 0, 0, 0}, 1, false},
        {"side 0 inactive clears the level though side 2 is active", 1, 1, {0, 2, 0, 0}, 0,
         {0, 0, 1, 0}, {}, {0, 1, 0, 0}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kEffect + actor::kDescriptor, 0x1000 | (c.side << 2) | 0x41);
        put_counts(c.counts);
        for (u32 s = 0; s < 4; ++s) {
            mem.put8(side_effect::record(s) + side_effect::kState, c.active[s]);
            mem.put32(side_effect::record(s) + side_effect::kValue, std::bit_cast<u32>(0.5f));
            mem.put8(side_effect::record(s) + side_effect::kFlashType, s == c.side ? c.mark : 0);
        }
        mem.put8(kGlobalFlags, 0x80);
        mem.put32(kGlobalLevel, std::bit_cast<u32>(0.75f));
        stubs.stub(kFreeze, returns(0));
        ASSERT_TRUE(op(fn_8c0bf650, {c.mode}));
        EXPECT_EQ(ctx.r[0], 2u);
        EXPECT_EQ(call_targets(), c.calls);
        for (const StubCall& call : stubs.calls) {
            if (call.target == kTriangle) {
                EXPECT_EQ(call.r[0], kBlack);
            }
            if (call.target == kStage || call.target == kFreeze) {
                EXPECT_EQ(call.r[0], 1u);
            }
        }
        EXPECT_EQ(counts(), c.counts_after);
        EXPECT_EQ(mem.get8(side_effect::record(c.side) + side_effect::kFlashType), 0);
        const bool released = c.calls.size() >= 3;
        for (u32 s = 0; s < 4; ++s) {
            EXPECT_EQ(mem.get8(side_effect::record(s) + side_effect::kState),
                      released ? 0 : c.active[s]);
            EXPECT_EQ(mem.get32(side_effect::record(s) + side_effect::kValue),
                      released ? 0u : std::bit_cast<u32>(0.5f));
        }
        EXPECT_EQ(mem.get8(kGlobalFlags), c.any_after);
        EXPECT_EQ(mem.get32(kGlobalLevel), c.level_cleared ? 0u : std::bit_cast<u32>(0.75f));
        expect_preserved();
    }
}

TEST_F(Flash, WaitForTheFlashToEnd) {
    struct Case {
        const char* what;
        u8 mode;
        u32 state_flags;
        s8 count;  // of side 1, the effect's side
        u16 countdown;
        u32 step;
        u16 countdown_after;
    };
    const Case cases[] = {
        {"mode 1 busy stays", 1, 0x8000, 0, 5, 0x80, 5},
        {"mode 1 done once the count is 0", 1, 0, 0, 5, 2, 5},
        {"mode 1 with a flash open waits timed", 1, 0, 1, 5, 0x80, 4},
        {"mode 2 busy stays", 2, 0x200, 0, 5, 0x80, 5},
        {"mode 2 ignores the count", 2, 0, 0, 5, 0x80, 4},
        {"mode 0 ignores busy", 0, 0x49200, 0, 2, 0x80, 1},
        {"a counter of 0 arms 180", 0, 0, 0, 0, 0x80, 180},
        {"1 moves on at 0", 0, 0, 0, 1, 2, 0},
        {"a negative counter moves on and falls", 0x83, 0, 0, 0xfffe, 2, 0xfffd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kEffect + actor::kDescriptor, 0x1004);
        mem.put32(kEffect + actor::kStateFlags270, c.state_flags);
        put_counts({3, c.count, 3, 3});
        mem.put16(kEffect + kCountdown266, c.countdown);
        ASSERT_TRUE(op(fn_8c0bfd52, {c.mode}));
        EXPECT_EQ(ctx.r[0], c.step);
        EXPECT_EQ(mem.get16(kEffect + kCountdown266), c.countdown_after);
        EXPECT_TRUE(stubs.calls.empty());
        expect_preserved();
    }
}

// Armed from 0, the wait holds 180 frames and moves on in the 181st; from 4, in the 4th.
TEST_F(Flash, TimedWaitFrames) {
    for (u16 start : {u16(0), u16(4)}) {
        SCOPED_TRACE(start);
        mem.put32(kEffect + actor::kDescriptor, 0x1004);
        mem.put16(kEffect + kCountdown266, start);
        int frames = 0;
        do {
            ASSERT_TRUE(op(fn_8c0bfd52, {0}));
            ++frames;
        } while (ctx.r[0] == 0x80 && frames < 500);
        EXPECT_EQ(frames, start == 0 ? 181 : 4);
    }
}

}  // namespace
}  // namespace orvex::gen::test
