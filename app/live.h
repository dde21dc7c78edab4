#pragma once

// The window front end of a windowed run: the window with its swapchain and input, the
// renderer, the offscreen target, three presenters (guest image, text layer, overlay picture),
// the F2 system menu and the controllers menu, the player's settings and bindings with the
// paths they are saved to, and the window-side statistics. Created on the first windowed run,
// kept across in-process restarts (SessionKeep) and rebound to each new run's memory.
// Everything here runs on the main thread, apart from the lobby and discovery threads, which
// it owns and joins.

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "app/system_settings.h"
#include "devices/maple_devices.h"
#include "port/desktop/profile.h"
#include "port/replay/replay.h"
#include "render/display_list.h"
#include "render/framebuffer.h"
#include "render/input_menu.h"
#include "render/system_menu.h"
#include "render/vk/offscreen.h"
#include "render/vk/presenter.h"
#include "render/vk/renderer.h"
#include "render/vk/window.h"

namespace orvex {
namespace mem {
class DcMemory;
}
namespace pvr {
class Core;
}
}  // namespace orvex

class Live {
public:
    using Clock = std::int64_t;  // steady-clock nanoseconds

    // Scope timer of one present stage (0 poll, 1 framebuffer, 2 acquire, 3 upload, 4 draw,
    // 5 submit_present).
    struct PresentStageTiming {
        PresentStageTiming(Live& owner, std::uint32_t stage);
        ~PresentStageTiming();
        Live& owner;
        std::uint32_t stage;
        Clock start = 0;
    };
    // Scope timer adding its seconds and one call to two totals.
    struct Measurement {
        Measurement(double* seconds, std::uint64_t* calls);
        ~Measurement();
        double* seconds;
        std::uint64_t* calls;
        Clock start;
    };
    // Joins the discovery thread at destruction.
    struct FindThreadGuard {
        std::thread* thread;
        ~FindThreadGuard();
    };
    // Cancels the lobby and joins its thread at destruction.
    struct NetThreadGuard {
        std::thread* thread;
        ~NetThreadGuard();
    };
    struct HudPiece {
        std::string text;
        std::uint32_t color;
    };

    static constexpr const char* kRemapNames[7] = {"A LP", "B LK", "C HP", "D HK",
                                                   "E",    "START", "COIN"};
    static constexpr orvex::render::PadControl kRemapControls[7] = {
        orvex::render::PadControl::a, orvex::render::PadControl::x,
        orvex::render::PadControl::b, orvex::render::PadControl::y,
        orvex::render::PadControl::c, orvex::render::PadControl::start,
        orvex::render::PadControl::coin};

    std::filesystem::path profile_path;
    Clock last_poll_at = 0;
    Clock input_taken_at = 0;
    double latency_sum_ms = 0, latency_max_ms = 0;
    double acquire_ms = 0;
    std::uint64_t latency_frames = 0;
    std::array<std::uint16_t, 2> menu_release_mask{};
    bool menus_were_open = false;
    Clock board_test_until = 0;
    Clock escape_held_since = 0;
    bool init_done = false, update_seen = false, update_relaunch_tried = false;
    bool remap_second_entry = false;
    bool replay_was_playing = false;
    std::int32_t replay_row_started = -1;
    std::int32_t replay_message_id = 0;
    Clock replay_message_until = 0;
    std::string replay_message;
    std::string last_code;
    std::int32_t remap_step = -1;
    bool remap_wait_release = false;
    bool remap_hold_blocked = false;
    Clock remap_hold_since = 0;
    Clock remap_next_at = 0;
    bool remap_changed = false;
    std::vector<TavunReplayEntry> replays;

    // Netplay (lobby and discovery threads; their guards come after them).
    std::thread lobby_thread;
    std::atomic<std::int32_t> net_state{0};  // 0 idle, 1 lobby, 2 lobby done, 3 failed
    std::mutex net_mutex;
    std::string net_status_text;
    std::string net_error_text;
    std::thread find_thread;
    std::atomic<bool> finding{false};
    Clock next_find = 0;
    std::vector<orvex::render::NetFoundHost> found_hosts;
    std::uint32_t find_sweeps = 0;
    FindThreadGuard find_guard{&find_thread};
    NetThreadGuard net_guard{&lobby_thread};

    orvex::render::vk::Window window;
    orvex::render::vk::Renderer renderer;
    orvex::render::vk::Offscreen offscreen;
    orvex::render::vk::Presenter presenter;
    std::string pipeline_cache_path;

    Clock last_draw_at = 0;
    double pipeline_ms_mark = 0, texture_ms_mark = 0, last_draw_ms = 0;
    std::uint32_t pipelines_mark = 0, textures_mark = 0;
    std::uint32_t hitches = 0, pipeline_hitches = 0, texture_hitches = 0, hitch_reports = 0;
    double worst_hitch_ms = 0;

    orvex::render::vk::Presenter text_layer;
    bool text_layer_ok = false, layer_uploaded = false, layer_shown = false;
    std::uint64_t layer_hash = 0, layer_passes = 0, layer_uploads = 0;
    std::vector<std::uint32_t> layer_pixels;
    tavun::desktop::DisplayOptions display;
    orvex::render::vk::Presenter overlay;
    bool overlay_loaded = false, overlay_tried = false;
    orvex::render::DisplayList display_list;
    orvex::render::vk::FrameGeometry geometry;
    orvex::render::FramebufferInfo shown;
    std::vector<std::uint32_t> decoded_pixels;
    std::string error;
    std::uint64_t renders = 0, written_back = 0;
    std::uint64_t presented_frames = 0;
    std::uint64_t palette_changes = 0, framebuffer_decodes = 0, backgrounds = 0;
    std::uint32_t write_framebuffer = 0;
    std::uint64_t guest_frame = 0;
    std::vector<std::uint32_t> ta_words;
    std::uint32_t screenshot_count = 0, capture_count = 0;
    bool fps_shown = false;
    orvex::render::InputMenu controllers_menu;
    orvex::render::SystemMenu system_menu;
    orvex::render::SystemSettings settings;
    std::string settings_path;
    bool settings_dirty = false;
    std::uint32_t applied_present_mode = 0;
    std::string bindings_path;
    bool bindings_dirty = false;
    bool rearm_escape = false;
    std::uint64_t screenshot_at = 0, capture_at = 0;
    Clock fps_window_start = 0;
    std::uint64_t fps_window_frames = 0;
    double fps_window_guest_s = 0, fps = 0, speed = 0;
    bool present_profile = false;
    bool slow_frame_log = false;
    double slow_frame_ms = 0;
    std::array<double, 6> stage_ms{};
    std::uint64_t textures_at_frame = 0;
    std::array<double, 6> stage_seconds{};
    std::array<std::uint64_t, 6> stage_calls{};
    double render_seconds = 0, draw_seconds = 0;
    std::uint64_t render_calls = 0, draw_calls = 0;
    bool framebuffer_writeback = false;
    bool screenshot_presented = false;
    bool have_image = false, shown_from_renderer = false, shown_is_offscreen = false;
    // A blank frame was presented for the menus while the guest showed no image: presented once
    // more after they close, so the window does not keep a menu nobody can use.
    bool blank_presented = false;
    bool render_error_reported = false;
    std::vector<std::uint32_t> overlay_frame;
    orvex::mem::DcMemory* memory;
    const orvex::pvr::Core* core;
    std::vector<std::uint32_t> render_targets;

    Live(orvex::mem::DcMemory& memory, const orvex::pvr::Core& core);
    ~Live();
    Live(const Live&) = delete;
    Live& operator=(const Live&) = delete;

    // Construction and start-up.
    bool start(std::uint32_t scale, bool validation, bool smooth_present, const std::string& title);
    void load_bindings();
    void rebind(orvex::mem::DcMemory& memory, const orvex::pvr::Core& core);
    bool present(std::uint64_t frame, std::uint64_t cycles);
    // The render hand-off of one guest render.
    void render(std::span<const std::uint32_t> words);

    // Event pass and what it performs.
    bool present_poll(std::uint64_t frame, std::uint64_t cycles);
    void read_controls_raw(orvex::maple::ControllerState& state, std::uint32_t player) const;
    void toggle_fullscreen();
    void close_system();
    [[noreturn]] void exit_from_system();
    void restart_from_system();
    bool menus_open() const;

    // Frame drawing.
    void present_draw(std::uint64_t frame);
    void draw_counter(std::uint32_t* pixels, std::uint32_t width, std::uint32_t height);
    // Makes the shown image a blank 640 x 480 frame (menus with no guest image under them).
    void use_blank_frame();

    // Settings.
    void save_settings_if_dirty();

    // Screenshots and captures.
    void screenshot();
    void capture();
    bool screenshot_to(const std::string& path);

    // Netplay.
    void net_tick();
    void discover_tick(orvex::render::NetMenuStatus& status);
    void net_start();
    void net_leave();
    static std::string net_gone_text(std::int32_t reason, const char* name);
    static std::string local_ips();

    // Heads-up display.
    static void draw_pieces(std::uint32_t* pixels, std::uint32_t width, std::uint32_t height,
                            std::int32_t x, std::int32_t y, const std::vector<HudPiece>& pieces,
                            std::uint32_t scale);
    void draw_info_line(std::uint32_t* pixels, std::uint32_t width, std::uint32_t height,
                        const std::string& text, const std::string& short_text, bool stats,
                        const std::string& second_line);
    void draw_net_hud(std::uint32_t* pixels, std::uint32_t width, std::uint32_t height);

    // The overlays of one frame (replay display, combo damage, status lines, prompt, menus),
    // in the guest image's coordinates.
    void draw_layer_contents(std::uint32_t* pixels, std::uint32_t width, std::uint32_t height,
                             bool combo_shown, bool replay_hud, const TavunReplayStatus& replay,
                             bool message_visible, bool net_on, bool quit_prompt);

    // Menu closing, quick remap, replay list.
    void close_menu();
    void remap_begin();
    void remap_stop(const std::string& text);
    void refresh_replays();

private:
    void pump_menu(Clock now);
    void pump_controllers_menu();
    void pump_pad_test(Clock now);
    void pump_system_menu(Clock now);
    void perform(std::int32_t code, Clock now);
    void apply_menu_settings();
    void handle_replay_keys();
    void open_system_menu();
    void update_steps();
    void after_present();
    void draw_window_frame(Clock now);
    bool save_bindings_text(const orvex::render::Bindings& bindings, bool& wrote);
};

// Steady-clock nanoseconds.
std::int64_t live_now_ns();

// The match code a typed address holds ("abc-123" gives "ABC123"), or "" when it holds none.
std::string match_code_of(const std::string& typed);

// The rows of the replays page for a replay list, in the same order.
std::vector<orvex::render::SystemMenu::ReplayRow> replay_rows_of(
    const std::vector<TavunReplayEntry>& entries);

// The settings text, one key=value line per setting, in the fixed order.
std::string settings_text(const orvex::render::SystemSettings& settings,
                          const std::string& net_server);

namespace orvex::audio {
struct Sink;
}
// The open audio sink of the run, or null; set by the session driver.
extern orvex::audio::Sink* g_live_sink;
