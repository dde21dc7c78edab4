// The vertical reach windows: floor and relative modes with their inclusive bounds, the item
// each routine reads, the open window of two zero bytes, and the missing opponent or data.
#include "gen/records/actor.h"
#include "gen/records/cpu_opponent.h"
#include "gen/tavun_part_13/cpu_reach_window.h"
#include "tests/gen/cpu_script/cpu_script_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace cpu;

constexpr u32 kOpponentActor = 0x8c3a1000;
constexpr u32 kRecord = 0x8c3a2000;
constexpr u32 kRangeData = 0x8c3b0000;
constexpr u16 kOpponentChar = 3;
constexpr u32 kRow = kRangeData + 72 * kOpponentChar;
constexpr u32 kStageFloorY = 0x8c21799a;
constexpr s16 kFloor = 400;
constexpr u32 kFindOpponent = 0x8c0a3836;
constexpr u32 kSubTable = 0x8c0bcd48;
constexpr u32 kSideInReach = 0x8c0b8096;
constexpr u32 kBit13 = 0x2000;

class ReachWindow : public CpuScriptTest {
protected:
    void SetUp() override {
        CpuScriptTest::SetUp();
        mem.put32(kFighter + actor::kDescriptor, 0x200);
        mem.put32(kOpponentActor + actor::kDescriptor, 1 << 2);
        mem.put16(kOpponentActor + actor::kCharId, kOpponentChar);
        mem.put16(kStageFloorY, u16(kFloor));
        stubs.stub(kFindOpponent, returns(kOpponentActor));
        stubs.stub(kSubTable, returns(kRangeData));
        stubs.stub(kSideInReach, returns(0));
        stubs.allow(0x8c0e55ca);
    }
    void window(u32 item, u8 low, u8 high) {
        mem.put8(kRow + 6 * item + 4, low);
        mem.put8(kRow + 6 * item + 5, high);
    }
    u32 call(sh4::GuestFn fn) {
        begin_run();
        ctx.r[5] = kRecord;
        EXPECT_TRUE(run(fn));
        EXPECT_EQ(ctx.r[15], kStackTop);
        for (const StoreRecord& s : mem.stores) EXPECT_GE(s.address, kStackTop - 0x100);
        return ctx.r[0];
    }
};

struct WindowCase {
    const char* what;
    u8 low, high;  // L = 2 low, H = 2 high
    s16 fighter_y, t;
    u32 inside;
};
// Floor mode: F - H <= t <= F - L.
const WindowCase kFloorCases[] = {
    {"open window", 0, 0, 0, -30000, 1},
    {"at F - L", 10, 50, 0, kFloor - 20, 1},
    {"just below F - L", 10, 50, 0, kFloor - 19, 0},
    {"at F - H", 10, 50, 0, kFloor - 100, 1},
    {"just above F - H", 10, 50, 0, kFloor - 101, 0},
    {"L 0: on the floor", 0, 50, 0, kFloor, 1},
    {"L 0: below the floor", 0, 50, 0, kFloor + 1, 0},
    {"L above H never holds", 50, 10, 0, kFloor - 60, 0},
};
// Relative mode: A.y - H <= t <= A.y + L.
const WindowCase kRelativeCases[] = {
    {"open window", 0, 0, 100, 30000, 1},
    {"at A.y + L", 10, 50, 100, 120, 1},
    {"just past A.y + L", 10, 50, 100, 121, 0},
    {"at A.y - H", 10, 50, 100, 0, 1},
    {"just past A.y - H", 10, 50, 100, -1, 0},
    {"negative y", 255, 255, -200, -700, 1},
};

TEST_F(ReachWindow, RecordAgainstItemEightOrNine) {
    for (const bool airborne : {false, true}) {
        for (const WindowCase& c : airborne ? std::vector<WindowCase>(std::begin(kRelativeCases),
                                                                      std::end(kRelativeCases))
                                            : std::vector<WindowCase>(std::begin(kFloorCases),
                                                                      std::end(kFloorCases))) {
            SCOPED_TRACE(c.what);
            mem.put32(kFighter + actor::kStateFlags490, airborne ? kBit13 : 0);
            window(kItemGrounded, airborne ? 1 : c.low, airborne ? 1 : c.high);
            window(kItemAirborne, airborne ? c.low : 1, airborne ? c.high : 1);
            mem.put16(kFighter + actor::kY, u16(c.fighter_y));
            mem.put16(kRecord + actor::kY, u16(c.t));
            mem.put16(kOpponentActor + actor::kY, u16(kFloor + 1000));  // never the one tested
            EXPECT_EQ(call(fn_8c0e5798), c.inside);
            ASSERT_EQ(stubs.calls.size(), 2u);
            EXPECT_EQ(stubs.calls[1].r[3], 0u);
        }
    }
}

TEST_F(ReachWindow, OpponentAgainstItsSituationItem) {
    struct Case {
        u32 fighter_state, opponent_state, reach;
        bool relative;
    };
    // Index 4 (only the fighter's bit): still from the floor; 6 and 7: relative.
    const Case situations[] = {{0, 0, 0, false}, {kBit13, 0, 0, false}, {0, kBit13, 1, false},
                               {kBit13, kBit13, 0, true}, {kBit13, kBit13, 1, true}};
    for (const Case& s : situations) {
        const u32 k = (s.fighter_state ? 4 : 0) + (s.opponent_state ? 2 : 0) + s.reach;
        SCOPED_TRACE(k);
        mem.put32(kFighter + actor::kStateFlags490, s.fighter_state);
        mem.put32(kOpponentActor + actor::kStateFlags490, s.opponent_state);
        stubs.stub(kSideInReach, returns(s.reach));
        for (u32 item = 0; item < 10; ++item) window(item, 1, 1);
        for (const WindowCase& c : s.relative ? std::vector<WindowCase>(std::begin(kRelativeCases),
                                                                        std::end(kRelativeCases))
                                              : std::vector<WindowCase>(std::begin(kFloorCases),
                                                                        std::end(kFloorCases))) {
            SCOPED_TRACE(c.what);
            window(k, c.low, c.high);
            mem.put16(kFighter + actor::kY, u16(c.fighter_y));
            mem.put16(kOpponentActor + actor::kY, u16(c.t));
            EXPECT_EQ(call(fn_8c0e5658), c.inside);
            EXPECT_EQ(stubs.calls.size(), 4u);  // opponent, situation (opponent, reach), data
            if (c.low != 0 || c.high != 0) {
                // The height above the floor is left in the frame.
                EXPECT_EQ(mem.get32(kStackTop - 4 - 20), u32(s32(kFloor) - c.t));
            }
        }
    }
}

TEST_F(ReachWindow, NoOpponentOrNoDataIsOutside) {
    window(kItemGrounded, 0, 0);
    window(0, 0, 0);
    stubs.stub(kSubTable, returns(0));
    EXPECT_EQ(call(fn_8c0e5798), 0u);
    EXPECT_EQ(call(fn_8c0e5658), 0u);
    stubs.stub(kFindOpponent, returns(0));
    EXPECT_EQ(call(fn_8c0e5798), 0u);
    EXPECT_EQ(stubs.calls.size(), 1u);
    EXPECT_EQ(call(fn_8c0e5658), 0u);
    EXPECT_EQ(stubs.calls.size(), 1u);
}

}  // namespace
}  // namespace orvex::gen::test
