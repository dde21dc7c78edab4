#include "app/window_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/session.h"
#include "runtime/machine/system.h"
#include "tests/app/fake_pacing_clock.h"

namespace {

using orvex::test::FakeClock;
constexpr std::uint64_t kFrameCycles = 3333333;
constexpr std::int64_t kFrameNs = 16666665;

// Records what the frame callback asks of the window, in order.
class FakeWindow final : public FrameWindow {
public:
    explicit FakeWindow(std::vector<std::string>& log) : log(log) {}
    bool present_poll(std::uint64_t frame, std::uint64_t) override {
        log.push_back("poll " + std::to_string(frame));
        if (menu_polls > 0) --menu_polls;
        return open;
    }
    void present_draw(std::uint64_t frame) override {
        log.push_back("draw " + std::to_string(frame));
    }
    void render(std::span<const std::uint32_t> words) override {
        log.push_back("render " + std::to_string(words.size()));
    }
    void read_controls_raw(orvex::maple::ControllerState& state,
                           std::uint32_t player) const override {
        log.push_back("read " + std::to_string(player));
        state.buttons = buttons[player];
    }
    bool menu_open() const override { return menu_polls > 0; }
    std::uint16_t& release_latch(std::uint32_t player) override { return latch[player]; }
    std::int64_t timed_press_deadline_ns() const override { return deadline; }
    bool low_latency() const override { return low; }
    void mark_input_time() override { log.push_back("mark"); }

    std::vector<std::string>& log;
    bool open = true;
    bool low = false;
    int menu_polls = 0;  // the menu stays open for this many polls
    std::uint16_t buttons[2] = {0xffff, 0xffff};
    std::uint16_t latch[2] = {0, 0};
    std::int64_t deadline = 0;
};

class FakeServices final : public FrameServices {
public:
    explicit FakeServices(std::vector<std::string>& log) : log(log) {}
    bool resimulating() override { return resim; }
    int runahead_render_mode() override { return render_mode; }
    bool runahead_active() override { return false; }
    bool runahead_take_present() override { return true; }
    bool runahead_real_vblank() override { return false; }
    void runahead_tick(double ms) override { ticks.push_back(ms); }
    void lagtest_render(std::span<const std::uint32_t>, const std::uint32_t*) override {}
    bool replay_should_present(std::uint64_t) override { return present; }
    std::uint32_t replay_speed_now() override { return speed; }
    bool replay_playing() override { return false; }
    bool replay_hold_vblank() override { return false; }
    void replay_vblank_p1(std::uint64_t, std::uint16_t& b) override { p1_seen = b; }
    void replay_vblank_p2(std::uint64_t, std::uint16_t& b) override { p2_seen = b; }
    std::int64_t net_take_pace_debt_ns() override { return 0; }
    bool net_fast_forward() override { return false; }
    bool net_on() override { return net; }
    void net_host_flags(std::uint32_t flags) override { host_flags = flags; }
    void set_p2_live_input(std::uint16_t b) override { p2_live = b; }
    bool versus_active() override { return false; }
    bool versus_interactive() override { return false; }
    void versus_manual(std::uint16_t, std::uint16_t) override {}
    bool versus_arcade_capture() override { return false; }
    void versus_arcade_controls(const orvex::maple::ControllerState&, std::uint16_t) override {}

    std::vector<std::string>& log;
    bool resim = false, present = true, net = false;
    int render_mode = -1;
    std::uint32_t speed = 1, host_flags = 99;
    std::vector<double> ticks;
    std::uint16_t p1_seen = 0, p2_seen = 0, p2_live = 0;
};

class LoggingClock final : public PacingClock {
public:
    explicit LoggingClock(std::vector<std::string>& log) : log(log) {}
    std::int64_t now_ns() override { return clock.now_ns(); }
    void sleep_ns(std::int64_t ns) override {
        log.push_back("sleep " + std::to_string(ns));
        clock.sleep_ns(ns);
    }
    std::vector<std::string>& log;
    FakeClock clock;
};

struct Frame {
    std::vector<std::string> log;
    FakeWindow window{log};
    FakeServices services{log};
    LoggingClock clock{log};
    orvex::System machine;
    bool unthrottled = false;
    PressList presses;
    orvex::maple::Controller pad;
    orvex::maple::Controller* controller = &pad;
    WindowFrame::Carry carry;
    std::function<void()> on_base;  // what the base callback does besides being logged
    WindowFrame frame{[this] {
                          log.push_back("base");
                          if (on_base) on_base();
                      },
                      window,
                      services,
                      clock,
                      machine,
                      unthrottled,
                      presses,
                      controller,
                      carry};

    // Advances the guest by one frame and runs the callback.
    std::vector<std::string> run() {
        ++machine.spg.state.frames;
        machine.ctx.cycles += kFrameCycles;
        log.clear();
        frame();
        return log;
    }
};

using Log = std::vector<std::string>;

TEST(WindowFrame, PresentsAfterTheSleepThenReadsBothPlayers) {
    Frame f;
    EXPECT_EQ(f.run(),
              (Log{"sleep 16666665", "poll 1", "draw 1", "read 1", "base", "read 0", "mark"}));
}

TEST(WindowFrame, LowLatencyDrawsBeforeTheSleepAndNotAgain) {
    Frame f;
    f.window.low = true;
    EXPECT_EQ(f.run(),
              (Log{"draw 1", "sleep 16666665", "poll 1", "read 1", "base", "read 0", "mark"}));
}

TEST(WindowFrame, UnthrottledNeverSleepsNorTicksRunAhead) {
    Frame f;
    f.unthrottled = true;
    f.window.low = true;  // low latency only counts when throttled
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(f.run(), (Log{"poll " + std::to_string(i + 1), "draw " + std::to_string(i + 1),
                                "read 1", "base", "read 0", "mark"}));
    EXPECT_TRUE(f.services.ticks.empty());
    f.services.present = false;  // the replay service decides which frames are shown
    EXPECT_EQ(f.run(), (Log{"poll 4", "read 1", "base", "read 0", "mark"}));
}

TEST(WindowFrame, RunAheadTicksWithTheTimeBetweenWakeUps) {
    Frame f;
    f.run();
    EXPECT_TRUE(f.services.ticks.empty());
    f.clock.clock.now += 2000000;  // 2 ms of host work
    f.run();
    ASSERT_EQ(f.services.ticks.size(), 1u);
    EXPECT_DOUBLE_EQ(f.services.ticks[0], 2.0);
}

TEST(WindowFrame, AnOpenMenuFreezesTheGameWithoutRushingAfterwards) {
    Frame f;
    f.run();
    f.window.menu_polls = 4;  // the poll of the frame and three turns of the menu loop
    EXPECT_EQ(f.run(), (Log{"sleep 16666665", "poll 2", "draw 2", "poll 2", "draw 2",
                            "sleep 8000000", "poll 2", "draw 2", "sleep 8000000", "poll 2",
                            "draw 2", "sleep 8000000", "read 1", "base", "read 0", "mark"}));
    // The 24 ms in the menu are not caught up: the next frame sleeps a whole frame again.
    EXPECT_EQ(f.run()[0], "sleep 16666665");
}

TEST(WindowFrame, NetplayKeepsRunningWithAMenuOpenAndReleasesPlayerOne) {
    Frame f;
    f.services.net = true;
    f.window.menu_polls = 10;
    f.window.buttons[0] = 0xfffe;
    f.window.buttons[1] = 0xfffd;
    EXPECT_EQ(f.run(),
              (Log{"sleep 16666665", "poll 1", "draw 1", "read 1", "base", "read 0", "mark"}));
    EXPECT_EQ(f.services.host_flags, 4u);
    EXPECT_EQ(f.services.p2_live, 0xfffd);
    EXPECT_EQ(f.pad.state.buttons, 0xffff);
    f.window.menu_polls = 0;
    f.run();
    EXPECT_EQ(f.services.host_flags, 0u);
    EXPECT_EQ(f.pad.state.buttons, 0xfffe);
}

TEST(WindowFrame, ReleaseLatchesAndTheTimedTestPress) {
    Frame f;
    f.window.latch[1] = 0x0004;  // player 2 still holds a button the menu consumed
    f.window.buttons[1] = 0xfffb;
    f.run();
    EXPECT_EQ(f.services.p2_live, 0xffff);
    EXPECT_EQ(f.window.latch[1], 0x0004);
    f.window.buttons[1] = 0xffff;  // let go once
    f.run();
    EXPECT_EQ(f.window.latch[1], 0);
    f.window.buttons[1] = 0xfffb;  // pressed again: reads pressed
    f.run();
    EXPECT_EQ(f.services.p2_live, 0xfffb);

    f.window.deadline = f.clock.clock.now + 1000000000;
    f.run();
    EXPECT_EQ(f.pad.state.buttons, 0xdfff);  // the test button held until the deadline
    EXPECT_EQ(f.services.p1_seen, 0xdfff);
    EXPECT_EQ(f.services.p2_seen, 0xfffb);
}

TEST(WindowFrame, ScriptedPressesWinOverThePlayersControls) {
    Frame f;
    f.presses = {{1, 0x0004}};
    f.window.buttons[0] = 0xfffe;
    // The base callback stands for the scripted presses: it holds a button this frame.
    f.on_base = [&f] { f.pad.state.buttons = 0xfffb; };
    f.run();
    EXPECT_EQ(f.pad.state.buttons, 0xfffb);
    f.on_base = [&f] { f.pad.state.buttons = 0xffff; };
    f.run();  // the script holds nothing: the player's controls count
    EXPECT_EQ(f.pad.state.buttons, 0xfffe);
}

TEST(WindowFrame, ReSimulatedFramesOnlyDoTheBaseWork) {
    Frame f;
    f.services.resim = true;
    EXPECT_EQ(f.run(), (Log{"base", "draw 1"}));
}

TEST(WindowFrame, AClosedWindowEndsTheRun) {
    Frame f;
    f.window.open = false;
    try {
        f.run();
        FAIL() << "no stop";
    } catch (const StopRun& stop) {
        EXPECT_STREQ(stop.reason, "the window was closed");
    }
    EXPECT_THROW(net_host_wait(f.window, f.machine), StopRun);
}

TEST(WindowFrame, ReplayVerificationRunsUnpaced) {
    Frame f;
    f.services.speed = 0;
    f.run();  // the first frame has no previous cycle count
    for (int i = 0; i < 3; ++i) EXPECT_EQ(f.run()[0], "poll " + std::to_string(i + 2));
}

TEST(WindowRender, HandsRendersToTheWindowUnlessRunAheadOrRollbackSkipsThem) {
    std::vector<std::string> log;
    FakeWindow window(log);
    FakeServices services(log);
    std::vector<std::size_t> earlier;
    WindowRender render([&](std::span<const std::uint32_t> w) { earlier.push_back(w.size()); },
                        window, services, nullptr);
    const std::uint32_t words[16] = {};
    struct Case {
        int mode;
        bool resim;
        bool drawn;
    };
    for (const Case& c : {Case{1, true, true}, Case{0, false, false}, Case{-1, false, true},
                          Case{-1, true, false}}) {
        log.clear();
        services.render_mode = c.mode;
        services.resim = c.resim;
        render(words);
        EXPECT_EQ(log, c.drawn ? Log{"render 16"} : Log{}) << c.mode << c.resim;
    }
    EXPECT_EQ(earlier.size(), 4u);
}

}  // namespace
