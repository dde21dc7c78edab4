// The window side of a run: creates the window front end on the first windowed run (or
// rebinds the one kept from an earlier run), installs the render hand-off and the windowed
// frame callback, and at the end saves the pipeline cache and closes the window unless the
// game restarts in place.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "app/frame_pacing.h"
#include "app/live.h"
#include "app/live_update.h"
#include "app/player_settings.h"
#include "app/run_state.h"
#include "app/run_window.h"
#include "app/session.h"
#include "app/slow_render.h"
#include "app/window_frame.h"
#include "platform/env.h"
#include "platform/replace_file.h"
#include "port/net/session.h"

namespace {

// The front end seen through the frame callback's window interface.
class LiveFrameWindow final : public FrameWindow {
public:
    explicit LiveFrameWindow(Live& live) : live_(live) {}
    bool present_poll(std::uint64_t frame, std::uint64_t cycles) override {
        return live_.present_poll(frame, cycles);
    }
    void present_draw(std::uint64_t frame) override { live_.present_draw(frame); }
    void render(std::span<const std::uint32_t> words) override {
        if (!live_.slow_frame_log) return live_.render(words);
        const SlowRenderMarks before = slow_render_marks(live_);
        const std::int64_t start = live_now_ns();
        live_.render(words);
        report_slow_render(live_, before, double(live_now_ns() - start) / 1e6, words.size());
    }
    void read_controls_raw(orvex::maple::ControllerState& state,
                           std::uint32_t player) const override {
        live_.read_controls_raw(state, player);
    }
    bool menu_open() const override { return live_.menus_open(); }
    std::uint16_t& release_latch(std::uint32_t player) override {
        return live_.menu_release_mask[player == 0 ? 0 : 1];
    }
    // The front end keeps time on the desktop layer's clock; the frame callback on its own.
    std::int64_t timed_press_deadline_ns() const override {
        if (live_.board_test_until == 0) return 0;
        return steady_pacing_clock().now_ns() + (live_.board_test_until - live_now_ns());
    }
    bool low_latency() const override { return live_.settings.low_latency; }
    void mark_input_time() override { live_.input_taken_at = live_.last_poll_at; }

private:
    Live& live_;
};

// What the run's hooks refer to; replaced at every windowed run.
struct WindowHooks {
    explicit WindowHooks(Live& live) : window(live) {}
    LiveFrameWindow window;
    FrameServices services;
};
std::shared_ptr<WindowHooks> g_hooks;

std::string window_title(const RunState& run) {
    const std::string& title = run.config.title;
    return title.empty() ? "Orvex Recomp" : title + " - Orvex Recomp";
}

// Present mode of the window (0 vsync, 1 mailbox, 2 immediate) from the settings' choice
// (0 vsync, 1 immediate, 2 mailbox).
int window_present_mode(std::uint32_t settings_present) {
    return settings_present == 1 ? 2 : settings_present == 2 ? 1 : 0;
}

void fill_front_end(Live& live, RunState& run) {
    const RunOptions& o = run.options;
    live.settings = run.settings;
    live.settings_path = o.settings_path;
    live.settings_dirty = false;
    live.framebuffer_writeback = o.framebuffer_writeback;
    live.fps_shown = o.fps || run.settings.fps;
    live.applied_present_mode = run.settings.present;
    live.window.present_mode = o.present_given ? int(o.present_mode)
                                               : window_present_mode(run.settings.present);
    live.screenshot_presented = o.screenshot_presented;
    live.screenshot_at = o.screenshot_at;
    live.capture_at = o.capture_at;
}

// One scripted input of the launch menu: an action word applied at a window frame.
struct MenuStep {
    std::uint32_t frame;
    std::string action;
};

// "down@3,enter@10": items without "@" are ignored.
std::vector<MenuStep> menu_script(const std::string& text) {
    std::vector<MenuStep> steps;
    size_t at = 0;
    while (at <= text.size()) {
        const size_t end = std::min(text.find(',', at), text.size());
        const std::string item = text.substr(at, end - at);
        const size_t sign = item.find('@');
        if (sign != std::string::npos)
            steps.push_back({std::uint32_t(std::strtoul(item.c_str() + sign + 1, nullptr, 10)),
                             item.substr(0, sign)});
        at = end + 1;
    }
    return steps;
}

// A scripted step; false when it quits the launch menu.
bool apply_step(Live& live, const std::string& action) {
    orvex::render::SystemMenu& menu = live.system_menu;
    if (action == "up" || action == "down") {
        menu.move(action == "up" ? -1 : 1);
    } else if (action == "left" || action == "right") {
        if (menu.adjust(action == "left" ? -1 : 1) == 7) live.toggle_fullscreen();
    } else if (action == "enter" || action == "start") {
        switch (menu.activate()) {
        case 2: return false;
        case 3: live.close_system(); break;
        case 4:
            live.settings = menu.settings;
            live.settings_dirty = true;
            live.save_settings_if_dirty();
            live.close_system();
            break;
        case 6:
            live.controllers_menu.open_with(live.window.bindings, live.window.device_names);
            live.bindings_dirty = false;
            live.window.escape_enabled = false;
            live.window.escape_time = 0;
            break;
        case 7: live.toggle_fullscreen(); break;
        default: break;
        }
    }
    return true;
}

// The launch form of the menu before the game starts. Quitting it, or closing the window,
// leaves the process with status 0 before the guest runs.
void run_launch_menu(Live& live) {
    live.use_blank_frame();
    live.have_image = true;
    live.system_menu.open(live.settings, true);
    const auto script = orvex::platform::env_get("TAVUN_MENU_SCRIPT");
    const std::vector<MenuStep> steps = script ? menu_script(*script) : std::vector<MenuStep>{};
    bool quit = false;
    try {
        for (std::uint32_t pass = 0; live.system_menu.opened && !quit; ++pass) {
            for (const MenuStep& step : steps)
                if (step.frame == pass && !quit) quit = !apply_step(live, step.action);
            if (quit || !live.present(0, 0)) {
                quit = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(8));
        }
    } catch (const StopRun&) {
        quit = true;
    }
    if (quit) {
        std::fflush(stdout);
        std::exit(0);
    }
    live.have_image = false;
    live.blank_presented = true;  // until the guest shows an image, a blank frame
}

void install_hooks(RunState& run, Live& live) {
    g_hooks = std::make_shared<WindowHooks>(live);
    auto hooks = g_hooks;
    orvex::System& machine = *run.machine;
    auto render = std::make_shared<WindowRender>(run.pvr->on_render_start, hooks->window,
                                                 hooks->services, run.pvr->state.regs);
    run.pvr->on_render_start = [hooks, render](std::span<const orvex::u32> words) {
        (*render)(words);
    };
    auto frame = std::make_shared<WindowFrame>(machine.spg.on_vblank, hooks->window,
                                               hooks->services, steady_pacing_clock(), machine,
                                               run.options.unthrottled, run.presses,
                                               run.controller, window_frame_carry());
    machine.spg.on_vblank = [hooks, frame] { (*frame)(); };
    // While netplay waits for the peer the window keeps answering and drawing.
    orvex::System* waiting_machine = &machine;
    tavun_net_set_host_wait(
        [hooks, waiting_machine] { net_host_wait(hooks->window, *waiting_machine); });
}

void save_pipeline_cache(Live& live) {
    std::error_code ignored;
    std::filesystem::create_directories("cache", ignored);
    const std::vector<orvex::u8> blob = live.renderer.pipeline_cache_data();
    if (!blob.empty() && !live.pipeline_cache_path.empty())
        orvex::platform::replace_file_contents(
            live.pipeline_cache_path, live.pipeline_cache_path + ".tmp",
            std::string_view(reinterpret_cast<const char*>(blob.data()), blob.size()));
    std::vector<std::uint16_t> keys;
    {
        std::ifstream in("cache/pipelines.keys", std::ios::binary);
        char pair[2];
        while (in.read(pair, 2))
            keys.push_back(std::uint16_t(std::uint8_t(pair[0]) | (std::uint8_t(pair[1]) << 8)));
    }
    for (std::uint16_t k : live.renderer.pipeline_keys())
        if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
    std::string bytes;
    for (std::uint16_t k : keys) {
        bytes += char(k & 0xff);
        bytes += char(k >> 8);
    }
    if (!keys.empty())
        orvex::platform::replace_file_contents("cache/pipelines.keys", "cache/pipelines.keys.tmp",
                                               bytes);
}

}  // namespace

// Defined beside open_run_window so that a program holding a SessionKeep links this window
// side rather than the windowless stand-ins.
void LiveRelease::operator()(Live* live) const { delete live; }

bool open_run_window(RunState& run, SessionKeep& keep) {
    const RunOptions& o = run.options;
    orvex::mem::DcMemory& memory = run.machine->memory;
    if (keep.live) {
        Live& live = *keep.live;
        live.rebind(memory, *run.pvr);
        fill_front_end(live, run);
        live.system_menu.opened = false;
        std::puts("window: reiniciando el juego en la misma ventana");
        install_hooks(run, live);
        return true;
    }
    keep.live.reset(new Live(memory, *run.pvr));
    Live& live = *keep.live;
    live.profile_path = o.config;
    live.display = tavun::desktop::read_display(live.profile_path);
    if (run.settings.overlay_set) live.display.show_overlay = run.settings.overlay;
    else run.settings.overlay = live.display.show_overlay;
    fill_front_end(live, run);
    if (!live.start(o.scale, o.validation, o.smooth_present, window_title(run))) {
        std::fprintf(stderr, "window: %s\n", live.error.c_str());
        return false;
    }
    live.bindings_path = o.bindings_path;
    live.load_bindings();
    if (o.launch_menu) run_launch_menu(live);
    std::puts("F2 / Select+RB: Controllers, System, Cheats. Select: ficha. "
              "F11 / Alt+Enter: pantalla completa.");
    install_hooks(run, live);
    return true;
}

void close_run_window(RunState& run, SessionKeep& keep, bool restarting) {
    if (run.pvr) run.pvr->on_render_start = nullptr;
    if (run.machine) run.machine->spg.on_vblank = nullptr;
    tavun_net_set_host_wait(nullptr);
    g_hooks.reset();
    if (!keep.live) return;
    Live& live = *keep.live;
    live.save_settings_if_dirty();
    save_pipeline_cache(live);
    std::printf("window: %llu frames presented, %llu renders, %u hitches (worst %.0f ms)\n",
                (unsigned long long)live.presented_frames, (unsigned long long)live.renders,
                live.hitches, live.worst_hitch_ms);
    if (restarting) return;
    keep.live.reset();
    join_update_threads();
}
