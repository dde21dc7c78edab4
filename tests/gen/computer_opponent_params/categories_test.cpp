// The action-category queries: the category a fighter reacts to with its special cases, the
// class look-ups and the four-way choice weighted by a category's kind.
#include "gen/tavun_part_13/cpu_categories.h"

#include "tests/gen/computer_opponent/cpu_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace cpu;

constexpr u32 kInReach = 0x8c0e5658;
constexpr u32 kAnimationDone = 0x8c083904;
constexpr u32 kOther = 0x8c3a2000;

class Categories : public CpuTest {
protected:
    void SetUp() override {
        CpuTest::SetUp();
        stubs.allow(0x8c0e5eda);
        stubs.stub(kInReach, returns(1));
        mem.put32(kOtherActor, kOther);
        mem.put_float(0x8c0e5d64, 1.0f);
    }
    void categories(u8 fighter, u8 opponent, u8 other = 0) {
        mem.put8(kFighter + actor::kActionCategory, fighter);
        mem.put8(kOpponent + actor::kActionCategory, opponent);
        mem.put8(kOther + actor::kActionCategory, other);
    }
    u32 call(sh4::GuestFn fn, u32 r4, u32 r5 = 0) {
        reset_run();
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        EXPECT_TRUE(run(fn));
        return ctx.r[0];
    }
};

TEST_F(Categories, CategoryToReactTo) {
    struct Case {
        const char* what;
        u32 flags, flags23c;
        u8 own, opponent, other;
        u16 animation;  // bit 7 of the fighter's animation word
        u32 result;
        bool asks_opponent;
    };
    const Case cases[] = {
        {"opponent's category", 0, 0, 3, 77, 0, 0, 77, true},
        {"other actor's category", 0, kReactToOther, 3, 77, 150, 0, 150, false},
        {"other actor 153", 0, kReactToOther, 3, 77, 153, 0, 153, false},
        {"other actor 151 defers", 0, kReactToOther, 3, 77, 151, 0, 77, true},
        {"other actor 152 defers", kFlagOwnCategories, kReactToOther, 21, 77, 152, 0, 253, true},
        {"own 165 gives 245, animation running", kFlagOwnCategories, 0, 165, 77, 0, 0, 255, true},
        {"own 165 gives 245, animation done", kFlagOwnCategories, 0, 165, 77, 0, 0x80, 245, true},
        {"own 160", kFlagOwnCategories, 0, 160, 77, 0, 0, 240, true},
        {"own 169", kFlagOwnCategories, 0, 169, 77, 0, 0, 249, true},
        {"own 21", kFlagOwnCategories, 0, 21, 77, 0, 0, 253, true},
        {"own 159 gives the opponent's", kFlagOwnCategories, 0, 159, 77, 0, 0, 77, true},
        {"own 170 gives the opponent's", kFlagOwnCategories, 0, 170, 77, 0, 0, 77, true},
        {"other actor 245 is watched too", 0, kReactToOther, 3, 77, 245, 0, 255, false},
        {"opponent 245 kept with the bit set", 0, 0, 3, 245, 0, 0x80, 245, true},
        {"opponent 246 untouched", 0, 0, 3, 246, 0, 0, 246, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kFighter + kFlags, c.flags);
        set_flags23c(c.flags23c);
        categories(c.own, c.opponent, c.other);
        stubs.stub(kAnimationDone, returns(c.animation != 0 ? 1 : 0));
        EXPECT_EQ(call(fn_8c0e5e5a, kFighter), c.result);
        EXPECT_EQ(count(kFindOpponent), c.asks_opponent ? 1u : 0u);
        bool watched = c.result == 245 || c.result == 255;
        EXPECT_EQ(count(kAnimationDone), watched ? 1u : 0u);
        if (watched) EXPECT_EQ(stubs.calls_to(kAnimationDone)[0].r[0], kFighter + 0x268);
        EXPECT_TRUE(effects().empty());
        EXPECT_EQ(words_below_stack(3)[1], kFighter);
    }
}

TEST_F(Categories, OrdinaryCaseOutOfReachDropsTheScript) {
    struct Case {
        const char* what;
        u32 in_reach, opponent494;
        u32 inner, outer;
        bool dropped;
    };
    const Case cases[] = {
        {"in reach", 1, 0, 90, 90, false},
        {"out of reach, opponent's bit 0 set", 0, 1, 90, 90, false},
        {"out of reach, bit 0 clear", 0, 0x100, kCategoryScriptEnded, 8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kFighter + kFlags, 0);
        set_flags23c(0);
        categories(3, 90);
        mem.put32(kFighter + kScript, 0x8c3a5000);
        mem.put32(kOpponent + actor::kActionFlags494, c.opponent494);
        stubs.stub(kInReach, returns(c.in_reach));
        EXPECT_EQ(call(fn_8c0e5eda, kFighter), c.inner);
        EXPECT_EQ(stubs.calls_to(kInReach)[0].r[0], kFighter);
        // +12 fighter, +8 opponent, +4 the opponent's category
        std::vector<u32> frame = words_below_stack(4);
        EXPECT_EQ(frame[1], kFighter);
        EXPECT_EQ(frame[2], kOpponent);
        EXPECT_EQ(frame[3], 90u);
        std::vector<StoreRecord> expected;
        if (c.dropped) expected.push_back(store(kFighter + kScript, 4, 0, 0x8c0e5eda));
        EXPECT_EQ(effects(), expected);
        mem.put32(kFighter + kScript, 0x8c3a5000);
        EXPECT_EQ(call(fn_8c0e5e5a, kFighter), c.outer);
    }
}

TEST_F(Categories, NoOpponentGivesZero) {
    no_opponent();
    mem.put32(kFighter + kFlags, kFlagOwnCategories);
    categories(21, 90);
    EXPECT_EQ(call(fn_8c0e5eda, kFighter), 0u);
    EXPECT_EQ(targets(), std::vector<u32>{kFindOpponent});
    EXPECT_EQ(call(fn_8c0e5e5a, kFighter), 0u);
    EXPECT_TRUE(effects().empty());
}

TEST_F(Categories, ClassLookUps) {
    struct Case {
        u8 category, entry;
        u32 through_actor, through_category;
    };
    const Case cases[] = {{7, 0, 3, 0}, {8, 0xff, 255, 0xffffffff}, {0xff, 2, 2, 2}, {0, 5, 5, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.category));
        mem.put8(kCategoryClass + c.category, c.entry);
        categories(c.category, 0);
        EXPECT_EQ(call(fn_8c0e5b20, 0x1234, kFighter), c.through_actor);
        EXPECT_EQ(words_below_stack(5),
                  (std::vector<u32>{0x1234, kFighter, c.through_actor, 0, c.category}));
        EXPECT_EQ(call(fn_8c0e5fa0, 0x100 | c.category), c.through_category);
        EXPECT_EQ(mem.get8(kStackTop - 1), c.category);
        EXPECT_TRUE(targets().empty());
    }
}

TEST_F(Categories, FourWayChoiceByWeightSet) {
    struct Case {
        u8 set;
        u32 draw, choice;
    };
    const Case cases[] = {
        {1, 0, 0},   {1, 40, 0},  {1, 41, 1},  {1, 126, 1}, {1, 127, 2},  {1, 166, 2},
        {1, 167, 3}, {1, 300, 3}, {3, 72, 0},  {3, 73, 1},  {3, 200, 2},  {3, 201, 3},
        {2, 64, 0},  {2, 65, 1},  {0, 192, 2}, {9, 256, 3}, {2, 257, 3},
    };
    categories(33, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "set " << int(c.set) << " draw " << c.draw);
        mem.put8(kCategoryWeightSet + 33, c.set);
        stubs.stub(kRand, returns(c.draw));
        EXPECT_EQ(call(fn_8c0e5c90, kFighter), c.choice);
        EXPECT_EQ(targets(), std::vector<u32>{kRand});
        std::vector<u32> frame = words_below_stack(11);  // pr, then +36 down to +0
        std::vector<u32> weights = c.set == 1   ? std::vector<u32>{40, 86, 40, 90}
                                   : c.set == 3 ? std::vector<u32>{72, 56, 72, 56}
                                                : std::vector<u32>{64, 64, 64, 64};
        EXPECT_EQ(frame[1], kFighter);
        EXPECT_EQ(frame[2], c.set);
        EXPECT_EQ(frame[3], 33u);
        EXPECT_EQ((std::vector<u32>{frame[7], frame[6], frame[5], frame[4]}), weights);
        EXPECT_EQ(frame[8], c.choice);
        EXPECT_EQ(frame[9], c.draw);
    }
}

}  // namespace
}  // namespace orvex::gen::test
