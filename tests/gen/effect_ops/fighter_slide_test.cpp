// The fighter slide: steps of at most K2 until the rest, every fighter slot of all four players,
// the pending shift applied each frame and cleared at the end, the view bounds.
#include "gen/tavun_part_11/fighter_slide.h"

#include <bit>

#include "gen/records/camera.h"
#include "gen/records/player.h"
#include "tests/gen/effect_ops/effect_ops_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace a029;

constexpr u32 kStep = 0x8c0c0598;

struct Fighter {
    u32 player, slot, task, actor;
};
constexpr Fighter kFighters[] = {
    {0, 0, 0x8c320000, 0x8c330000}, {1, 2, 0x8c320100, 0x8c331000},
    {2, 1, 0x8c320200, 0x8c332000}, {3, 0, 0x8c320300, 0x8c333000},
};

class Slide : public EffectOpTest {
protected:
    void SetUp() override {
        EffectOpTest::SetUp();
        mem.put32(kStep, std::bit_cast<u32>(8.0f));
        for (const Fighter& f : kFighters) {
            mem.put32(player::record(f.player) + player::kFighterContext + 4 * f.slot, f.task);
            mem.put32(f.task + task::kData, f.actor);
            mem.put16(f.actor + actor::kX, 300);
        }
        mem.put16(camera::kViewLeft, 1);
        mem.put16(camera::kViewRight, 2);
    }
    // Frames until the slide returns 1, and the steps each frame moved the fighters by.
    std::vector<s16> slide(s16 distance, s16 pending) {
        mem.put16(kEffect + kOffsetX, u16(distance));
        std::vector<s16> moves;
        for (int frame = 0; frame < 20; ++frame) {
            mem.put16(camera::kFighterShiftX, u16(pending));
            const s16 before = s16(mem.get16(kFighters[0].actor + actor::kX));
            EXPECT_TRUE(op(fn_8c0c04e4));
            moves.push_back(s16(before - s16(mem.get16(kFighters[0].actor + actor::kX))));
            EXPECT_EQ(s16(mem.get16(camera::kViewLeft)), -400);
            EXPECT_EQ(s16(mem.get16(camera::kViewRight)), 400);
            expect_preserved();
            if (ctx.r[0] == 1) break;
            EXPECT_EQ(ctx.r[0], 0x80u);
            EXPECT_EQ(mem.get16(camera::kFighterShiftX), u16(pending));
        }
        return moves;
    }
};

TEST_F(Slide, StepsOfAtMostK2) {
    struct Case {
        const char* what;
        s16 distance;
        s16 pending;
        std::vector<s16> moves;  // per frame, to the left
    };
    const Case cases[] = {
        {"20 left: 8, 8, 4", 20, 0, {8, 8, 4}},
        {"-20: to the right", -20, 0, {-8, -8, -4}},
        {"0: done at once", 0, 0, {0}},
        {"7: below K2, at once", 7, 0, {7}},
        {"8: K2 is not above 8, two frames", 8, 0, {8, 0}},
        {"a pending shift every frame", 20, 3, {11, 11, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const Fighter& f : kFighters) mem.put16(f.actor + actor::kX, 300);
        EXPECT_EQ(slide(c.distance, c.pending), c.moves);
        s32 total = 0;
        for (s16 m : c.moves) total += m;
        for (const Fighter& f : kFighters) {
            EXPECT_EQ(s16(mem.get16(f.actor + actor::kX)), 300 - total);
            EXPECT_EQ(mem.get16(f.actor + actor::kStartX), mem.get16(f.actor + actor::kX));
        }
        EXPECT_EQ(mem.get16(kEffect + kOffsetX), 0);
        EXPECT_EQ(mem.get16(camera::kFighterShiftX), 0);
    }
}

// Empty slots are skipped: only the four fighters' records are written.
TEST_F(Slide, OnlySetSlotsMove) {
    mem.put16(kEffect + kOffsetX, 5);
    mem.put16(camera::kFighterShiftX, 0);
    ASSERT_TRUE(op(fn_8c0c04e4));
    std::vector<u32> fighter_stores;
    for (const StoreRecord& s : mem.stores)
        if (s.address >= 0x8c330000 && s.address < 0x8c340000) fighter_stores.push_back(s.address);
    // Two shifts (pending, then the rest) of x and +0x0a for each fighter.
    EXPECT_EQ(fighter_stores.size(), 4u * 2 * 2);
}

}  // namespace
}  // namespace orvex::gen::test
