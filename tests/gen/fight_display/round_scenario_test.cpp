// A round on synthetic fighters: the fight's display tasks run frame by frame from the round
// start announcement until the clock raises time over, then the time-over and result
// announcements run to their ends, reporting through fight_flags.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "gen/records/fight_display.h"
#include "gen/records/libc.h"
#include "gen/records/task.h"
#include "gen/tavun_part_09/combo_counter.h"
#include "gen/tavun_part_09/display_requests.h"
#include "gen/tavun_part_09/gauge_bars.h"
#include "gen/tavun_part_09/gauge_display.h"
#include "gen/tavun_part_09/health_bars.h"
#include "gen/tavun_part_09/round_display.h"
#include "gen/tavun_part_09/round_end.h"
#include "gen/tavun_part_09/round_start.h"
#include "gen/tavun_part_09/team_panel.h"
#include "tests/gen/fight_display/element_events.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {
namespace fd = fight_display;

constexpr u32 task_record(u32 i) { return 0x8c300000 + 0x40 * i; }
constexpr u32 work_record(u32 i) { return 0x8c380000 + 0x100 * i; }
constexpr u32 kResultTask = 9;

class RoundScenario : public GuestTest {
protected:
    struct Task {
        sh4::GuestFn fn;
        u32 index;
    };
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 n = 0; n <= 64; n += 4) {  // the word copies' entry tables
            mem.put32(libc::kMovmemWordTable + n, n == 0 ? 0x8c0fc550 : 0x8c0fc512 + 64 - n);
            mem.put32(libc::kMovmemLongTable + n, 0x8c0fc5ee - n);
        }
        // Translated display code runs; the services around it are stubbed.
        for (u32 a : {0x8c0fc218u, 0x8c0fc374u, 0x8c0fc4f4u, 0x8c0fc598u, 0x8c0a5d6cu, 0x8c0a76e0u, 0x8c0a6398u,
                      0x8c0a6cecu, 0x8c0a6850u, 0x8c0a6a90u, 0x8c0a89ccu, 0x8c0a8278u, 0x8c0a82b8u, 0x8c0a82f8u,
                      0x8c0a8338u, 0x8c0a836cu, 0x8c0a8390u, 0x8c0a83bcu, 0x8c0a83d6u, 0x8c0a8410u, 0x8c0a5e94u,
                      0x8c094958u})
            stubs.allow(a);
        StubResult start;  // remembers the frame of each element's latest start
        start.action = [this](sh4::Ctx& c, Memory&) {
            started[c.r[4]] = frame_number;
            log.push_back("start " + std::to_string(c.r[4]));
        };
        stubs.stub(kElementStart, start);
        for (u32 a : {kElementStop, 0x8c0617a4u, 0x8c0611f8u, 0x8c0a3bbeu, 0x8c0a38cau, 0x8c06df92u,
                      0x8c01306au, 0x8c0941bcu, 0x8c0937f8u, 0x8c0cbea0u})
            stubs.stub(a);
        // An element reports its end three frames after it was started.
        StubResult done;
        done.action = [this](sh4::Ctx& c, Memory&) {
            const auto it = started.find(c.r[4]);
            c.r[0] = it == started.end() || frame_number >= it->second + 3;
        };
        stubs.stub(kElementDone, done);
        StubResult remove;
        remove.action = [this](sh4::Ctx& c, Memory&) { deleted.insert(c.r[4]); };
        stubs.stub(0x8c079a54, remove);
        stubs.stub(0x8c079918, returns(task_record(kResultTask)));
        for (u32 i = 0; i < 10; ++i) mem.put32(task_record(i) + task::kData, work_record(i));
        // The creators' work values.
        mem.put8(work_record(2) + fd::gauge_work::kStockState, 1);
        for (u32 b : {5u, 6u, 7u, 8u}) mem.put8(work_record(2) + b, 0xff);
        mem.put8(work_record(6) + 1, 64);
        mem.put16(work_record(1) + fd::round_work::kSlide, 0xff80);
        mem.put8(fd::kWobbleIndex, 0xff);
        // A round of three counts of four frames.
        mem.put16(fd::kClockReal, 2);
        mem.put16(fd::kClockFrames, 3);
        mem.put16(fd::kClockFramesReload, 3);
        mem.put8(player::record(0) + player::kSize, 3);
        mem.put32(player::record(0) + fd::kPowerGauge, 200);
    }
    // Runs each live task once, in list order.
    void frame(const std::vector<Task>& tasks) {
        for (const Task& t : tasks) {
            if (deleted.count(task_record(t.index))) continue;
            ctx.r[4] = task_record(t.index);
            ASSERT_TRUE(run(t.fn));
        }
        ++frame_number;
    }
    u32 flags() const { return mem.get32(fd::kFightFlags); }

    u32 frame_number = 0;
    std::map<u32, u32> started;
    std::set<u32> deleted;
    std::vector<std::string> log;
};

TEST_F(RoundScenario, DisplayTasksRunARoundUntilTimeOver) {
    const std::vector<Task> fight = {{fn_8c0a8090, 0}, {fn_8c0a71bc, 2}, {fn_8c0a6f8c, 3}, {fn_8c0a8138, 4},
                                     {fn_8c0a8b88, 6}, {fn_8c0a7964, 1}, {fn_8c0a774c, 7}, {fn_8c0a77c0, 8}};
    while ((flags() & fd::kTimeOver) == 0 && frame_number < 40) frame(fight);
    // Element 0 ended in frame 3 and the round ran from that frame: three counts of four
    // frames, time over in frame 14, where the clock would have gone below 0.
    EXPECT_TRUE(deleted.count(task_record(0)));
    EXPECT_EQ(frame_number, 15u);
    EXPECT_EQ(flags(), fd::kRoundRunning | fd::kTimeOver);
    EXPECT_EQ(mem.get16(fd::kClockReal), 0);
    EXPECT_EQ(mem.get16(fd::kClock), 0);
    EXPECT_EQ(mem.get16(fd::kRoundFrameCount), 12);
    EXPECT_EQ(mem.get16(work_record(1) + fd::round_work::kSlide), u16(-128 + 4 * 15));
    // The announcement first, then the clock's appearance and one last-ten element for each of
    // the counts 2, 1 and 0; time over at 0 starts none.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "start 0");
    EXPECT_EQ(std::count(log.begin(), log.end(), "start 37"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "start 42"), 3);
    EXPECT_EQ(std::count(log.begin(), log.end(), "start 40"), 0);
    // The gauge frame rests; every frame drew three health bars and the stun bar, and the
    // power gauge bar, with the second gauge bar while the round ran (frames 3 to 14).
    EXPECT_EQ(mem.get8(work_record(2) + fd::gauge_work::kFrameState), 17);
    EXPECT_EQ(stubs.calls_to(0x8c0937f8).size(), 15u * 4 + 15 + 12);

    // The round-end routine's part: time over wanted, the time-over announcement created.
    mem.put32(fd::kFightFlags, flags() | fd::kTimeOverWanted);
    mem.put8(fd::kRoundResult, 2);
    const std::vector<Task> end = {{fn_8c0a8430, 5}, {fn_8c0a87c0, kResultTask}};
    mem.put8(work_record(kResultTask) + 1, 0x77);  // created later; its state is set then
    for (int n = 0; n < 12 && !deleted.count(task_record(kResultTask)); ++n) frame(end);
    EXPECT_TRUE(deleted.count(task_record(5)));
    EXPECT_TRUE(deleted.count(task_record(kResultTask)));
    EXPECT_EQ(flags() & 0x228, 0x228u);  // time over ran, result chosen, result ended
    EXPECT_EQ(std::count(log.begin(), log.end(), "start 14"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "start 15"), 1);  // the draw
}

}  // namespace
}  // namespace orvex::gen::test
