#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/neighbour_services.h"
#include "app/run_hooks.h"
#include "app/session.h"
#include "port/dev/versus/driver.h"

// The harness's frame driver and render capture as this test drives them.
namespace {
bool g_scenario_ends = false;
int g_ticks = 0;
std::vector<std::size_t> g_captures;
std::function<void()> g_inside_tick;  // a guest function run from the tick, polling
}  // namespace

bool tavun_versus_tick(orvex::System&, orvex::maple::ControllerState& p1) {
    ++g_ticks;
    if (g_inside_tick) g_inside_tick();
    p1.buttons = 0xfff0;
    return g_scenario_ends;
}

void tavun_versus_capture(orvex::System&, const std::vector<std::uint32_t>& words,
                          const std::uint32_t*) {
    g_captures.push_back(words.size());
}

namespace {

struct HookRun {
    RunState run;
    orvex::maple::Controller pad;
    HookRun() {
        run.machine = std::make_unique<orvex::System>();
        orvex::System& m = *run.machine;
        run.bus = std::make_unique<orvex::maple::Bus>(m.scheduler, m.holly_intc, m.memory);
        run.pvr = std::make_unique<orvex::pvr::Core>(m.scheduler, m.holly_intc, m.spg, m.memory);
        run.controller = &pad;
        g_scenario_ends = false;
        g_ticks = 0;
        g_captures.clear();
    }
    ~HookRun() { tavun::versus::install(nullptr); }
    void vblank() { run.machine->spg.on_vblank(); }
};

TEST(VersusHooks, TheHarnessDrivesPlayerOneAndEndsTheRun) {
    HookRun h;
    h.run.presses = {{0, 0x0004}};
    tavun::versus::install(std::make_unique<tavun::versus::Driver>());
    install_base_vblank(h.run);
    h.vblank();
    EXPECT_EQ(g_ticks, 1);
    EXPECT_EQ(h.pad.state.buttons, 0xfff0);  // the harness's word, not the scripted press
    g_scenario_ends = true;
    try {
        h.vblank();
        FAIL() << "no stop";
    } catch (const StopRun& stop) {
        EXPECT_STREQ(stop.reason, "versus scenario ended");
    }
}

TEST(VersusHooks, AVerticalBlankNestedInAFrameStepRunsNoStepAgain) {
    HookRun h;
    tavun::versus::install(std::make_unique<tavun::versus::Driver>());
    install_base_vblank(h.run);
    g_inside_tick = [&h] { h.vblank(); };
    h.vblank();
    g_inside_tick = nullptr;
    EXPECT_EQ(g_ticks, 1);
    g_scenario_ends = true;
    EXPECT_THROW(h.vblank(), StopRun);
    EXPECT_EQ(g_ticks, 2) << "a stopped frame leaves the next blank free to run";
    EXPECT_THROW(h.vblank(), StopRun);
    EXPECT_EQ(g_ticks, 3);
}

TEST(VersusHooks, WithoutAHarnessScriptedPressesHoldForEightFrames) {
    HookRun h;
    h.run.presses = {{2, 0x0004}};
    install_base_vblank(h.run);
    for (orvex::u64 frame = 0; frame < 12; ++frame) {
        h.run.machine->spg.state.frames = frame;
        h.vblank();
        EXPECT_EQ(h.pad.state.buttons, frame >= 2 && frame < 10 ? 0xfffb : 0xffff) << frame;
    }
    EXPECT_EQ(g_ticks, 0);
}

TEST(VersusHooks, TheCaptureSeesEveryRenderAfterTheCallableBeforeIt) {
    HookRun h;
    std::vector<std::string> order;
    h.run.pvr->on_render_start = [&](std::span<const std::uint32_t>) {
        order.push_back("earlier");
    };
    install_versus_capture_render(h.run);
    const std::uint32_t words[24] = {};
    h.run.pvr->on_render_start(words);
    EXPECT_EQ(order, std::vector<std::string>{"earlier"});
    EXPECT_EQ(g_captures, std::vector<std::size_t>{24});
}

}  // namespace
