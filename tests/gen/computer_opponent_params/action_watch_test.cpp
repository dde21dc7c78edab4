// The per-frame situation bits and the action watch, frame by frame.
#include "gen/tavun_part_13/cpu_action_watch.h"

#include <bit>

#include "tests/gen/computer_opponent/cpu_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace cpu;

constexpr u32 kWatchPc = 0x8c0e6290;

class ActionWatch : public CpuTest {
protected:
    void frame() {
        reset_run();
        ctx.r[4] = kFighter;
        EXPECT_TRUE(run(fn_8c0e6290));
    }
    void arm(u16 action) {
        set_flags23c(flags23c() | kWatchArmed);
        mem.put16(kFighter + kWatchAction, action);
    }
    void mark(bool on, u16 action) {
        mem.put32(kFighter + actor::kActionFlags498, on ? 0x20 : 0);
        mem.put16(kFighter + actor::kActionId, action);
    }
    u32 flags() const { return mem.get32(kFighter + kFlags); }
};

TEST_F(ActionWatch, NoOpponentChangesNothing) {
    no_opponent();
    arm(5);
    mark(true, 5);
    frame();
    EXPECT_TRUE(effects().empty());
    EXPECT_EQ(words_below_stack(3), (std::vector<u32>{kCallerPr, kFighter, 0}));
}

TEST_F(ActionWatch, SituationBitsAreOnlySet) {
    struct Case {
        const char* what;
        u32 own494, opponent494, opponent530, bits;
    };
    const Case cases[] = {
        {"none", 0, 0, 0, 0},
        {"own 0x80000", 0x80000, 0, 0, kSituationOwn80000},
        {"own 0x1000000", 0x1000000, 0, 0, kSituationOwn1000000},
        {"opponent 0x200", 0, 0x200, 0, kSituationOpponent200},
        {"own 0x20000", 0x20000, 0, 0, kSituationOwn20000},
        {"opponent hit", 0, 0, 0x10000, kSituationOpponentHit},
        {"all", 0x10a0000, 0x200, 0x10000, 0x20017},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(kFighter + kFlags, 0x100);
        set_flags23c(0);
        mark(false, 0);
        mem.put32(kFighter + actor::kActionFlags494, c.own494);
        mem.put32(kOpponent + actor::kActionFlags494, c.opponent494);
        mem.put32(kOpponent + actor::kObjectFlags530, c.opponent530);
        frame();
        EXPECT_EQ(flags(), 0x100 | c.bits);
        // One read-modify-write per bit, then the mark's bit cleared.
        std::vector<StoreRecord> stores = effects();
        ASSERT_EQ(stores.size(), u32(std::popcount(c.bits)) + 1);
        EXPECT_EQ(stores.back(), store(kFighter + kFlags23c, 4, 0, kWatchPc));
    }
    // A situation that ended leaves its bit.
    mem.put32(kOpponent + actor::kActionFlags494, 0);
    frame();
    EXPECT_EQ(flags(), 0x100u | 0x20017u);
}

TEST_F(ActionWatch, WatchFramesInOrder) {
    struct Frame {
        const char* what;
        bool mark;
        u16 action;
        u32 flags23c_after;
        u16 watch_after, noted_after;
        u8 misses_after;
        bool started;
    };
    arm(7);
    mem.put16(kFighter + kNotedAction, 3);
    const Frame frames[] = {
        {"no mark", false, 3, kWatchArmed, 7, 3, 0, false},
        {"mark on action 0 counts nothing", true, 0, kWatchArmed | kMarkHandled, 7, 3, 0, false},
        {"another action is a miss", true, 4, kWatchArmed | kMarkHandled, 7, 3, 1, false},
        {"still the mark: another miss", true, 4, kWatchArmed | kMarkHandled, 7, 3, 2, false},
        {"the watched action fires", true, 7, kMarkHandled, 0, 7, 2, true},
        {"the same mark does not fire again", true, 7, kMarkHandled, 0, 7, 2, true},
        {"mark cleared", false, 7, 0, 0, 7, 2, true},
    };
    for (const Frame& fr : frames) {
        SCOPED_TRACE(fr.what);
        mark(fr.mark, fr.action);
        frame();
        EXPECT_EQ(flags23c(), fr.flags23c_after);
        EXPECT_EQ(mem.get16(kFighter + kWatchAction), fr.watch_after);
        EXPECT_EQ(mem.get16(kFighter + kNotedAction), fr.noted_after);
        EXPECT_EQ(mem.get8(kFighter + kWatchMisses), fr.misses_after);
        EXPECT_EQ((flags() & kFlagCommandStarted) != 0, fr.started);
    }
}

TEST_F(ActionWatch, AnyActionFiresOnTheFirstMarkEvenForAction0) {
    arm(0);
    mem.put16(kFighter + kNotedAction, 9);
    mark(true, 0);
    frame();
    EXPECT_EQ(effects(), (std::vector<StoreRecord>{
                             store(kFighter + kFlags23c, 4, kWatchArmed, kWatchPc),
                             store(kFighter + kFlags, 4, kFlagCommandStarted, kWatchPc),
                             store(kFighter + kNotedAction, 2, 0, kWatchPc),
                             store(kFighter + kWatchAction, 2, 0, kWatchPc),
                             store(kFighter + kFlags23c, 4, 0, kWatchPc),
                             store(kFighter + kFlags23c, 4, kMarkHandled, kWatchPc),
                         }));
}

TEST_F(ActionWatch, TooManyMissesDropTheScript) {
    struct Case {
        u8 misses_before;
        bool dropped;
        u8 misses_after;
    };
    const Case cases[] = {{0, false, 1}, {10, false, 11}, {11, true, 12}, {200, true, 201}, {255, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.misses_before));
        set_flags23c(0);
        arm(7);
        mem.put16(kFighter + kNotedAction, 4);
        mem.put8(kFighter + kWatchMisses, c.misses_before);
        mem.put32(kFighter + kScript, 0x8c3a5000);
        mark(true, 4);
        frame();
        EXPECT_EQ(mem.get32(kFighter + kScript), c.dropped ? 0u : 0x8c3a5000u);
        EXPECT_EQ(mem.get8(kFighter + kWatchMisses), c.misses_after);
    }
}

TEST_F(ActionWatch, UnarmedWatchOnlySetsTheMarkBit) {
    mem.put16(kFighter + kNotedAction, 4);
    mark(true, 4);
    frame();
    EXPECT_EQ(effects(), std::vector<StoreRecord>{store(kFighter + kFlags23c, 4, kMarkHandled, kWatchPc)});
    // A new action number clears the handled bit before it is set again.
    mark(true, 5);
    frame();
    EXPECT_EQ(effects(), (std::vector<StoreRecord>{store(kFighter + kFlags23c, 4, 0, kWatchPc),
                                                   store(kFighter + kFlags23c, 4, kMarkHandled, kWatchPc)}));
}

}  // namespace
}  // namespace orvex::gen::test
