// The native projectile and effect action updates over synthetic character tables: the switch
// to the requested action, the attribute bits, the shared parameter additions, the score, the
// animation choice, and the look-ups natively or through the bridge.

#include <map>
#include <vector>

#include "gen/records/game_state.h"
#include "port/native/actor_context/actor_context.h"
#include "port/native/actor_init/action_update.h"
#include "port/native/ram_view.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace gs = game_state;

constexpr u32 kActor = 0x8c300000;
constexpr u32 kFighter = 0x8c301000;
constexpr u32 kOpponent = 0x8c302000;
constexpr u32 kFighterContext = 0x8c303000;
constexpr u32 kOpponentContext = 0x8c303100;
constexpr u32 kFrame = 0x8c304000;
constexpr u32 kExternal = 0x8c310000;
constexpr u32 kAttributes = 0x8c311000;
constexpr u32 kActionMap = 0x8c312000;
constexpr u32 kAnimations = 0x8c313000;
constexpr u32 kCharData = 0x8c35b1d8 + 152 * 3;  // row 3, selector 5
constexpr u32 kProjectile = 0x404;                // class 0x400, side 1, slot 0
constexpr u32 kNewAction = 2;
constexpr u8 kAttributeBits = 0x4b;  // bits 0, 1, 3; 2 in bits 5-7

class ActionUpdateTest : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        prepare();
    }
    // The tables, the projectile, its fighter and the opponent every test starts from.
    void prepare() {
        tavun::view::enter(mem);
        mem.put8(gs::kJoinBits, 0);
        mem.put8(0x8c35b058 + 5, 3);
        mem.put32(kCharData + 0x44, kExternal);
        mem.put32(kCharData + 0x58, kAttributes);
        mem.put32(kCharData + 0x34, kActionMap);
        mem.put32(kCharData + 0x64, kAnimations);
        // Attributes of objects: part 0 at index 1, part 1 at index 3; action 2 -> row 1.
        mem.put16(kAttributes + 2, 0x10);
        mem.put16(kAttributes + 6, 0x20);
        mem.put8(kAttributes + 0x10 + kNewAction, kAttributeBits);
        mem.put8(kAttributes + 0x20 + kNewAction, 1);
        // External parameters, row 1 (18 bytes from the first offset): columns 10, 12, 14.
        mem.put16(kExternal, 0x10);
        mem.put8(kExternal + 0x10 + 18 + 11, 0xfe);
        mem.put8(kExternal + 0x10 + 18 + 13, 0x05);
        mem.put16(kExternal + 0x10 + 18 + 14, 0xfffd);
        mem.put16(kActionMap, 2);
        // Animations of variant 0: three actions.
        mem.put16(kAnimations, 4);
        mem.put16(kAnimations + 4, 3);
        mem.put16(kAnimations + 4 + 2 + 2 * kNewAction, 0x40);
        mem.put8(kAnimations + 4 + 0x40, 0x77);
        // The projectile, its fighter (side 1 slot 0) and the opponent (player 1's active).
        mem.put32(kActor + 0xdc, kProjectile);
        mem.put16(kActor + 0xea, 5);
        mem.put16(kActor + 0xec, 9);
        mem.put16(kActor + 0xf0, kNewAction);
        mem.put8(kActor + 0xf7, 0);
        mem.put32(kActor + 0x270, 0xffff);
        mem.put32(kActor + 0x490, 0);
        mem.put32(kActor + 0x4a0, 0x21);
        mem.put32(gs::player_record(1) + 0x68, kFighterContext);
        mem.put32(kFighterContext + 0x10, kFighter);
        mem.put32(gs::player_record(0) + 0x54, kOpponentContext);
        mem.put32(kOpponentContext + 0x10, kOpponent);
        mem.put16(kFighter + 0x4da, 100);
        mem.put16(kOpponent + 0x4da, 10);
        mem.put16(kFighter + 0xea, 5);
        mem.put32(kFighter + 0xdc, 1 << 2);
        mem.put8(kFighter + 0x3ec, 0x3c);
        mem.put32(gs::player_record(1) + 0x44, 1000);
        calls.native_frames[1] = kFrame;
    }
    static u32 invoke(void* user, u32 target, u32 count, u32 a0, u32 a1, u32 a2) {
        static_cast<ActionUpdateTest*>(user)->invoked.push_back({target, count, a0, a1, a2});
        return target == 0x8c0bcc3a ? kAnimations + 4 : kActionMap;
    }
    std::vector<std::vector<u32>> invoked;
    UniSec4Calls calls{invoke, this, nullptr, {0, 0}, nullptr, nullptr, 0};
};

TEST_F(ActionUpdateTest, ProjectileSwitchesToItsRequestedAction) {
    uni_8c06eae4(kActor, &calls);
    EXPECT_EQ(mem.get16(kActor + 0xee), 9u);
    EXPECT_EQ(mem.get16(kActor + 0xec), kNewAction);
    for (u32 off : {0xf0u, 0xf2u, 0xf4u}) EXPECT_EQ(mem.get16(kActor + off), 0xffffu);
    EXPECT_EQ(mem.get8(kActor + 0x39f) & 0x3f, 0x3fu);
    EXPECT_EQ(mem.get32(kActor + 0x270), 0x600u);
    EXPECT_EQ(mem.get32(kActor + 0x498) & 0xa0, 0xa0u);
    EXPECT_EQ(mem.get32(kActor + 0x49c) & 0xc00, 0xc00u);
    EXPECT_EQ(mem.get8(kActor + 0x4ea), 2u);
    EXPECT_EQ(mem.get32(kActor + 0x490) & 3, 3u);
    EXPECT_EQ(mem.get8(kActor + 0x3ec), 0x3cu) << "copied from the fighter";
    EXPECT_EQ(mem.get32(kActor + 0x4a0), 0x01u);
    EXPECT_EQ(s16(mem.get16(kFighter + 0x4da)), 98) << "column 10 is signed";
    EXPECT_EQ(s16(mem.get16(kOpponent + 0x4da)), 15);
    EXPECT_EQ(mem.get32(gs::player_record(1) + 0x44), 700u) << "-3 x 100";
    EXPECT_EQ(uni_8c0a3806_cycles, 40);
    EXPECT_EQ(mem.get32(kActor + 0x200), kAnimations + 4 + 0x40);
    EXPECT_EQ(mem.get8(kActor + 0x204), 0x77u);
    EXPECT_EQ(mem.get32(kFrame + 0x0c), kProjectile) << "the look-ups ran natively";
    EXPECT_TRUE(invoked.empty());
}

TEST_F(ActionUpdateTest, LookUpsGoThroughTheBridgeWithoutAFrame) {
    calls.native_frames[1] = 0;
    mem.put16(kActor + 0xea, 0x8005);
    mem.put8(kActor + 0xf7, 0x80);
    mem.put8(0x8c35b058 + 5, 3);
    uni_8c06eddc(kActor, &calls);
    ASSERT_EQ(invoked.size(), 1u);
    EXPECT_EQ(invoked[0], (std::vector<u32>{0x8c0bc976, 3, kProjectile, 0xffff8005, 0xffffff80}));
    invoked.clear();
    uni_8c079176(kActor, kNewAction, &calls);
    ASSERT_EQ(invoked.size(), 1u);
    EXPECT_EQ(invoked[0], (std::vector<u32>{0x8c0bcc3a, 3, kProjectile, 0x8005, 0x80}));
}

TEST_F(ActionUpdateTest, EffectClearsItsStateBitsAndActionByte) {
    mem.put32(kActor + 0x490, 0xff);
    uni_8c06eddc(kActor, &calls);
    EXPECT_EQ(mem.get32(kActor + 0x490), 0xfcu);
    EXPECT_EQ(mem.get8(kActor + 0x3ec), 0u);
    EXPECT_EQ(mem.get16(kActor + 0xec), kNewAction);
    EXPECT_EQ(mem.get16(kFighter + 0x4da), 100u) << "no parameter work";
}

TEST_F(ActionUpdateTest, MissingTablesJoinBitsAndAMissingFighter) {
    mem.put32(kCharData + 0x58, 0);
    uni_8c06eae4(kActor, &calls);
    EXPECT_EQ(mem.get32(kActor + 0x49c) & 0xc00, 0u);
    EXPECT_EQ(mem.get8(kActor + 0x4ea), 0u);
    EXPECT_EQ(mem.get32(kActor + 0x490) & 3, 2u);
    EXPECT_EQ(mem.get16(kFighter + 0x4da), 100u) << "row 0 has no parameters";

    prepare();
    mem.put8(gs::kJoinBits, 3);
    uni_8c06eae4(kActor, &calls);
    EXPECT_EQ(mem.get32(gs::player_record(1) + 0x44), 1000u);

    prepare();
    mem.put32(gs::player_record(1) + 0x68, 0);
    uni_8c06eae4(kActor, &calls);
    EXPECT_EQ(uni_8c0a3806_cycles, 38);
    EXPECT_EQ(mem.get16(kFighter + 0x4da), 100u);
    EXPECT_EQ(s16(mem.get16(kOpponent + 0x4da)), 15);
}

TEST_F(ActionUpdateTest, AnimationChoiceAndLookUpEdges) {
    mem.put32(kActor + 0x200, 0x12345678);
    uni_8c079176(kActor, 3, &calls);  // the count: nothing found
    EXPECT_EQ(mem.get32(kActor + 0x200), 0u);
    EXPECT_EQ(mem.get8(kActor + 0x204), 0u);
    EXPECT_EQ(mem.get32(kActor + 0x498) & 0x80, 0x80u);

    mem.put16(kActionMap + 2, 0xffff);  // variant 1 has no entry: the first one
    EXPECT_EQ(uni_8c0bc976(kProjectile, 5, 1, kFrame), kActionMap + 2);
    EXPECT_EQ(mem.get16(kFrame + 0x02), 2u);
    EXPECT_EQ(mem.get8(kFrame + 0x08), 3u);
    EXPECT_EQ(mem.get32(kFrame + 0x04), kActionMap);
    EXPECT_EQ(uni_8c0bcc3a(0x1000, 5, 0, kFrame), 0u) << "effects have no animation table";
}

}  // namespace
}  // namespace orvex::gen::test
