// Gauge display: the frame, stock and level element machines frame by frame (which elements
// start, stop or are tested, in order, and the states left), the fill assists and the level stop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gen/records/fight_display.h"
#include "gen/records/libc.h"
#include "gen/records/task.h"
#include "gen/tavun_part_09/gauge_display.h"
#include "tests/gen/fight_display/element_events.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {
namespace fd = fight_display;
namespace gw = fight_display::gauge_work;

constexpr u32 kTask = 0x8c300000;
constexpr u32 kWork = 0x8c300100;
constexpr u32 kStart = 0x8c06154c;
constexpr u32 kDone = 0x8c06175a;
constexpr u32 kStop = 0x8c061622;
constexpr u32 kMembers = 0x8c0a3bbe;

struct State {
    u8 frame, stock, level;
    bool operator==(const State&) const = default;
};

class GaugeDisplay : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {0x8c0a5d6cu, 0x8c0fc218u, 0x8c0a76e0u, 0x8c0fc4f4u}) stubs.allow(a);
        stubs.stub(kMembers, returns(3));
        stubs.stub(kStart, returns(0x8c310000));
        stubs.stub(kStop);
        // The word copy's entry table comes with the program image.
        for (u32 n = 0; n <= 64; n += 4)
            mem.put32(libc::kMovmemWordTable + n, n == 0 ? 0x8c0fc550 : 0x8c0fc512 + 64 - n);
        // Element words carry junk above the element byte; side 1 adds 10.
        for (u32 s = 0; s < 2; ++s) {
            const u32 k = 10 * s;
            mem.put_words(fd::kFrameElements + 8 * s, {0xabcd0001 + k, 0xabcd0002 + k});
            mem.put_words(fd::kStockElements + 8 * s, {0xabcd0003 + k, 0xabcd0004 + k});
            mem.put_words(fd::kLevel1Elements + 8 * s, {0xabcd0005 + k, 0xabcd0006 + k});
            mem.put_words(fd::kLevel2Elements + 20 * s, {0xabcd0007 + k, 0xabcd0008 + k, 99, 99, 99});
        }
        mem.put32(kTask + task::kData, kWork);
    }
    void work(u32 side, State s, u32 stocks, u8 elements = 0x77) {
        mem.put8(kWork + gw::kSide, u8(side));
        mem.put8(kWork + gw::kFrameState, s.frame);
        mem.put8(kWork + gw::kStockState, s.stock);
        mem.put8(kWork + gw::kLevelState, s.level);
        for (u32 off : {gw::kFrameElement, gw::kStockElement, gw::kLevel1Element, gw::kLevel2Element})
            mem.put8(kWork + off, elements);
        mem.put32(kWork + gw::kStocks, stocks);
    }
    State state() const {
        return {mem.get8(kWork + gw::kFrameState), mem.get8(kWork + gw::kStockState),
                mem.get8(kWork + gw::kLevelState)};
    }
    bool frame() {
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kTask;
        const sh4::Ctx before = regs();
        if (!run(fn_8c0a71bc)) return false;
        for (int n = 8; n <= 15; ++n) EXPECT_EQ(ctx.r[n], before.r[n]);
        EXPECT_EQ(ctx.pr, before.pr);
        return true;
    }
    // Element calls in order: "start e", "stop e", "done e".
    std::vector<std::string> events() const { return element_events(stubs.calls); }
};

const std::vector<std::string> kStops0 = {"stop 61", "stop 64", "stop 62", "stop 65"};
const std::vector<std::string> kStops1 = {"stop 69", "stop 72", "stop 70", "stop 73"};
std::vector<std::string> join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(GaugeDisplay, StateMachinesStepOncePerFrame) {
    struct Case {
        const char* name;
        u32 side;
        State before;
        u32 stocks;           // seen last frame
        s32 power, second;
        u32 flags;            // fight_flags
        u32 done;             // what the done test answers
        std::vector<std::string> events;
        State after;
    };
    const std::vector<Case> cases = {
        {"creator's state starts the intro", 0, {0, 1, 0}, 0, 0, 0, 0, 0, join({"start 1"}, kStops0), {1, 1, 1}},
        {"side 1 starts its own intro", 1, {0, 1, 0}, 0, 0, 0, 0, 0, join({"start 11"}, kStops1), {1, 1, 1}},
        {"intro still playing", 0, {1, 1, 1}, 0, 0, 0, 4, 0, {"done 119"}, {1, 1, 1}},
        {"intro ended", 0, {1, 1, 1}, 0, 0, 0, 4, 1, {"done 119"}, {16, 1, 1}},
        {"stock change during intro is not shown", 0, {1, 1, 1}, 0, 112, 0, 4, 0, {"done 119"}, {1, 1, 1}},
        {"frame rests", 1, {16, 1, 1}, 0, 0, 0, 4, 0, {"start 12"}, {17, 1, 1}},
        {"stock change plays", 0, {17, 1, 1}, 0, 112, 0, 4, 0, {"start 4"}, {17, 17, 1}},
        {"224 to 223 is a change", 0, {17, 1, 1}, 2, 223, 0, 4, 0, {"start 4"}, {17, 17, 1}},
        {"111 is no stock", 0, {17, 1, 1}, 0, 111, 0, 4, 0, {}, {17, 1, 1}},
        {"change playing", 0, {17, 17, 1}, 0, 0, 0, 4, 0, {"done 119"}, {17, 17, 1}},
        {"change ended: rests next frame", 0, {17, 17, 1}, 0, 0, 0, 4, 1, {"done 119"}, {17, 0, 1}},
        {"stock rests", 1, {17, 0, 1}, 0, 0, 0, 4, 0, {"start 13"}, {17, 1, 1}},
        {"round not running stops the levels", 0, {17, 1, 1}, 0, 0, 224, 0, 0, kStops0, {17, 1, 1}},
        {"two stocks reach level 2", 0, {17, 1, 1}, 0, 0, 224, 4, 0, join(kStops0, {"start 8"}), {17, 1, 65}},
        {"level 2 held", 1, {17, 1, 48}, 0, 0, 224, 4, 0, join(kStops1, {"start 17"}), {17, 1, 49}},
        {"level 2 reached", 0, {17, 1, 65}, 0, 0, 224, 4, 1, {"done 119"}, {17, 1, 48}},
        {"dropping from level 2 reaches level 1", 0, {17, 1, 49}, 0, 0, 150, 4, 0, join(kStops0, {"start 6"}), {17, 1, 33}},
        {"level 1 reaching is not restarted", 0, {17, 1, 33}, 0, 0, 150, 4, 0, {"done 119"}, {17, 1, 33}},
        {"level 1 reached", 0, {17, 1, 33}, 0, 0, 150, 4, 1, {"done 119"}, {17, 1, 16}},
        {"level 1 held", 1, {17, 1, 16}, 0, 0, 112, 4, 0, join(kStops1, {"start 15"}), {17, 1, 17}},
        {"level 1 held is kept", 0, {17, 1, 17}, 0, 0, 150, 4, 0, {}, {17, 1, 17}},
        {"no stock goes back to none", 0, {17, 1, 17}, 0, 0, 100, 4, 0, kStops0, {17, 1, 1}},
        {"unknown states do nothing", 0, {99, 99, 99}, 0, 0, 0, 0, 0, kStops0, {99, 99, 99}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        work(c.side, c.before, c.stocks);
        const u32 p = player::record(c.side);
        mem.put8(p + player::kHuman, 0);
        mem.put32(p + fd::kPowerGauge, u32(c.power));
        mem.put32(p + fd::kSecondGauge, u32(c.second));
        mem.put32(fd::kFightFlags, c.flags);
        stubs.stub(kDone, returns(c.done));
        ASSERT_TRUE(frame());
        EXPECT_EQ(events(), c.events);
        EXPECT_EQ(state(), c.after);
        EXPECT_EQ(mem.get32(kWork + gw::kStocks), u32(c.power / 112));
        EXPECT_EQ(mem.get32(kWork + gw::kSecondStocks), u32(c.second / 112));
    }
}

TEST_F(GaugeDisplay, StockCountIsStoredBeforeTheSecondCount) {
    work(0, {17, 1, 1}, 0);
    mem.put32(fd::kFightFlags, 0);
    mem.put32(player::record(0) + fd::kPowerGauge, 224);
    mem.put32(player::record(0) + fd::kSecondGauge, 112);
    mem.clear_logs();
    ASSERT_TRUE(frame());
    std::vector<std::pair<u32, u64>> counts;
    for (const StoreRecord& st : mem.stores)
        if (st.address == kWork + gw::kStocks || st.address == kWork + gw::kSecondStocks)
            counts.emplace_back(st.address - kWork, st.value);
    EXPECT_EQ(counts, (std::vector<std::pair<u32, u64>>{{gw::kStocks, 2}, {gw::kSecondStocks, 1}}));
    for (const StoreRecord& st : mem.stores)
        if (st.address >= kWork && st.address < kWork + 20) EXPECT_EQ(st.pc, 0x8c0a71bcu);
}

TEST_F(GaugeDisplay, StartedElementIsKeptForItsDoneTest) {
    work(1, {0, 0, 16}, 0);
    mem.put32(fd::kFightFlags, 0);
    ASSERT_TRUE(frame());
    EXPECT_EQ(mem.get8(kWork + gw::kFrameElement), 11);
    EXPECT_EQ(mem.get8(kWork + gw::kStockElement), 13);
    EXPECT_EQ(mem.get8(kWork + gw::kLevel1Element), 15);
    EXPECT_EQ(mem.get8(kWork + gw::kLevel2Element), 0x77);
}

TEST_F(GaugeDisplay, FillAssistsApplyToHumansOnly) {
    struct Case {
        const char* name;
        u8 human, bits;
        s32 power_after, second_after;
        u8 tick_after;
    };
    // Four frames from power 100, second 0, tick 254.
    const Case cases[] = {
        {"power assist: one count in four frames", 1, 0x2, 101, 0, 2},
        {"second gauge held full", 1, 0x4, 100, 224, 254},
        {"both", 1, 0xff, 101, 224, 2},
        {"not human", 2, 0xff, 100, 0, 254},
        {"no assist bits", 1, 0xf9, 100, 0, 254},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        work(0, {17, 1, 1}, 0);
        mem.put32(fd::kFightFlags, 0);
        const u32 p = player::record(0);
        mem.put8(p + player::kHuman, c.human);
        mem.put8(fd::kGaugeFillBits, c.bits);
        mem.put32(p + fd::kPowerGauge, 100);
        mem.put32(p + fd::kSecondGauge, 0);
        mem.put8(p + fd::kRefillTick, 254);
        stubs.stub(kDone, returns(0));
        for (int n = 0; n < 4; ++n) ASSERT_TRUE(frame());
        EXPECT_EQ(s32(mem.get32(p + fd::kPowerGauge)), c.power_after);
        EXPECT_EQ(s32(mem.get32(p + fd::kSecondGauge)), c.second_after);
        EXPECT_EQ(mem.get8(p + fd::kRefillTick), c.tick_after);
    }
}

TEST_F(GaugeDisplay, PowerAssistStopsAtTheCeiling) {
    work(0, {17, 1, 1}, 3);
    mem.put32(fd::kFightFlags, 0);
    const u32 p = player::record(0);
    mem.put8(p + player::kHuman, 1);
    mem.put8(fd::kGaugeFillBits, 0x2);
    mem.put32(p + fd::kPowerGauge, 335);
    mem.put8(p + fd::kRefillTick, 3);
    for (int n = 0; n < 8; ++n) ASSERT_TRUE(frame());
    EXPECT_EQ(mem.get32(p + fd::kPowerGauge), 336u);
}

TEST_F(GaugeDisplay, LevelStopStopsFourElementsPerSide) {
    struct Case {
        u32 side;
        std::vector<std::string> events;
    };
    const Case cases[] = {{0, kStops0}, {1, kStops1}, {2, kStops1}, {0xffffffff, kStops1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = c.side;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0a76e0));
        EXPECT_EQ(events(), c.events);
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    }
}

}  // namespace
}  // namespace orvex::gen::test
