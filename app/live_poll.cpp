// The event pass: window hotkeys, the menu key, replay keys, the netplay leave keys and the
// routing of the desktop controls to the menus.

#include <cstdio>

#include "app/live.h"
#include "app/live_net.h"
#include "app/live_update.h"
#include "app/player_settings.h"
#include "app/run_options.h"
#include "app/session.h"
#include "audio/sink.h"
#include "platform/heartbeat.h"
#include "port/cheats/cheats.h"
#include "port/desktop/update.h"
#include "port/desktop/restart.h"
#include "port/net/lobby.h"
#include "port/net/netplay.h"
#include "port/frame/runahead.h"

// The session driver owns the definition; this one only stands in until it is linked.
[[gnu::weak]] orvex::audio::Sink* g_live_sink = nullptr;

namespace {

using orvex::render::PadControl;
using orvex::render::vk::Control;

struct PadBit {
    std::uint16_t bit;
    PadControl control;
};
constexpr PadBit kPadBits[] = {
    {0x0001, PadControl::c},         {0x0002, PadControl::b},
    {0x0004, PadControl::a},         {0x0008, PadControl::start},
    {0x0010, PadControl::dpad_up},   {0x0020, PadControl::dpad_down},
    {0x0040, PadControl::dpad_left}, {0x0080, PadControl::dpad_right},
    {0x0200, PadControl::y},         {0x0400, PadControl::x},
    {0x0800, PadControl::coin},      {0x1000, PadControl::service},
    {0x2000, PadControl::test},
};

constexpr std::int64_t kMs = 1'000'000;

}  // namespace

bool Live::menus_open() const { return controllers_menu.open || system_menu.opened; }

void Live::read_controls_raw(orvex::maple::ControllerState& state, std::uint32_t player) const {
    const int p = player == 0 ? 0 : 1;
    std::uint16_t held = 0;
    for (const PadBit& b : kPadBits)
        if (window.pad_held(b.control, p)) held |= b.bit;
    state.buttons = static_cast<std::uint16_t>(~held);
    state.axes[0] = orvex::maple::axis_byte(window.pad_value(PadControl::stick_left, p),
                                            window.pad_value(PadControl::stick_right, p));
    state.axes[1] = orvex::maple::axis_byte(window.pad_value(PadControl::stick_up, p),
                                            window.pad_value(PadControl::stick_down, p));
    state.triggers[0] = orvex::maple::trigger_byte(window.pad_value(PadControl::rtrigger, p));
    state.triggers[1] = orvex::maple::trigger_byte(window.pad_value(PadControl::ltrigger, p));
}

void Live::toggle_fullscreen() {
    const bool was = window.fullscreen();
    if (g_live_sink) g_live_sink->hold();
    if (window.set_fullscreen(!was)) {
        if (!profile_path.empty() && !tavun::desktop::store_fullscreen(profile_path, !was))
            std::fputs("display mode changed for this session; cannot save the TOML\n", stderr);
    } else if (g_live_sink) {
        g_live_sink->release();
    }
    system_menu.fullscreen_shown = window.fullscreen();
}

void Live::close_system() {
    if (remap_step >= 0) remap_stop("REMAP STOPPED");
    system_menu.remap_index = -1;
    system_menu.remap_prompt.clear();
    if (controllers_menu.open) close_menu();
    system_menu.opened = false;
    rearm_escape = true;
    save_settings_if_dirty();
}

void Live::exit_from_system() {
    settings = system_menu.settings;
    settings_dirty = true;
    save_settings_if_dirty();
    throw StopRun{"exit from the system menu"};
}

void Live::restart_from_system() {
    replay_row_started = -1;
    if (tavun_replay_playing()) {
        tavun_replay_stop();
        close_system();
        return;
    }
    settings = system_menu.settings;
    settings_dirty = true;
    save_settings_if_dirty();
    tavun::restart_game(guest_frame);
    std::fputs("reset: no se pudo reiniciar el juego\n", stderr);
}

void Live::open_system_menu() {
    system_menu.open(settings, false);
    refresh_replays();
    rearm_escape = false;
    window.escape_enabled = false;
    window.escape_time = 0;
}

bool Live::present_poll(std::uint64_t frame, std::uint64_t cycles) {
    g_tavun_heartbeat.fetch_add(1);
    guest_frame = frame;
    if (slow_frame_log) stage_ms.fill(0.0);
    bool open = false;
    {
        PresentStageTiming stage(*this, 0);
        open = window.poll();
        if (open) {
            const Clock now = live_now_ns();
            const double g = double(cycles) / 200'000'000.0;
            if (fps_window_start == 0) {
                fps_window_start = now;
                fps_window_frames = presented_frames;
                fps_window_guest_s = g;
            } else if (const double dt = double(now - fps_window_start) / 1e9; dt >= 0.5) {
                fps = double(presented_frames - fps_window_frames) / dt;
                speed = (g - fps_window_guest_s) / dt;
                fps_window_start = now;
                fps_window_frames = presented_frames;
                fps_window_guest_s = g;
            }
            if (g_live_sink && g_live_sink->held && window.mode.countdown <= 0 &&
                window.mode.watch_frames <= 0)
                g_live_sink->release();
            pump_menu(now);
        }
    }
    if (open) last_poll_at = live_now_ns();
    return open;
}

void Live::pump_menu(Clock now) {
    if (window.pressed(Control::Fullscreen)) toggle_fullscreen();
    system_menu.fullscreen_shown = window.fullscreen();
    if (window.fullscreen() && window.pressed(Control::Overlay)) {
        const bool was = display.show_overlay;
        display.show_overlay = !was;
        if (!was && !overlay_loaded) overlay_tried = false;
        settings.overlay = display.show_overlay;
        settings.overlay_set = true;
        settings_dirty = true;
    }
    net_tick();
    if (rearm_escape && !window.held(Control::Escape)) {
        rearm_escape = false;
        window.escape_enabled = true;
    }
    if (window.pressed(Control::Menu) && !(controllers_menu.open && controllers_menu.capturing)) {
        if (system_menu.opened) close_system();
        else open_system_menu();
    } else {
        std::int32_t verify_code = 0;
        if (tavun_replay_verify_finished(verify_code)) {
            g_verify_exit = verify_code;
            throw StopRun{"verificacion de repeticiones terminada"};
        }
        bool routed = false;
        if (tavun_replay_playing()) {
            window.escape_enabled = false;
            window.escape_time = 0;
            replay_was_playing = true;
            if (!menus_open()) {
                handle_replay_keys();
                routed = true;
            }
        } else if (replay_was_playing) {
            replay_was_playing = false;
            if (replay_row_started >= 0 && !menus_open()) {
                open_system_menu();
                system_menu.open_replays(replay_row_started);
            } else if (!menus_open()) {
                rearm_escape = true;
            }
            replay_row_started = -1;
        }
        if (!routed && !menus_open()) {
            TavunNetStatus net;
            if (net_status_now(net) && net.peer_gone &&
                (window.pressed(Control::Start) || window.pressed(Control::A))) {
                net_leave();
                routed = true;
            }
        }
        if (!routed) {
            if (controllers_menu.open) pump_controllers_menu();
            else if (system_menu.opened && system_menu.page == orvex::render::SystemMenu::kPadTest)
                pump_pad_test(now);
            else if (system_menu.opened) pump_system_menu(now);
        }
    }
    const bool open_now = menus_open();
    if (!open_now && menus_were_open) {
        for (std::uint32_t p = 0; p < 2; ++p) {
            orvex::maple::ControllerState state;
            read_controls_raw(state, p);
            menu_release_mask[p] = static_cast<std::uint16_t>(~state.buttons);
        }
    }
    menus_were_open = open_now;
}

void Live::handle_replay_keys() {
    if (window.pressed(Control::Escape) || window.pressed(Control::B)) {
        if (tavun_replay_verifying()) tavun_replay_verify_abort();
        else tavun_replay_stop();
        return;
    }
    if (tavun_replay_verifying()) return;
    if (window.pressed(Control::Start)) tavun_replay_toggle_pause();
    if (window.pressed(Control::Right) || window.pressed(Control::A)) tavun_replay_step();
    if (window.pressed(Control::Up)) tavun_replay_change_speed(1);
    if (window.pressed(Control::Down)) tavun_replay_change_speed(-1);
    if (window.pressed(Control::TriggerR) || window.pressed(Control::Y)) tavun_replay_skip_round();
}

void Live::pump_controllers_menu() {
    auto push_change = [&] {
        if (!controllers_menu.changed) return;
        controllers_menu.changed = false;
        bindings_dirty = true;
        window.set_bindings(controllers_menu.bindings);
    };
    orvex::render::Binding captured;
    bool cancelled = false;
    if (window.take_capture(captured, cancelled)) {
        controllers_menu.apply_capture(captured, cancelled);
        push_change();
        return;
    }
    if (window.pressed(Control::Escape)) {
        controllers_menu.back();
        if (!controllers_menu.capturing) window.cancel_capture();
        if (!controllers_menu.open) close_menu();
        return;
    }
    const std::int32_t devices = std::int32_t(window.device_names.size());
    if (window.pressed(Control::Up)) controllers_menu.move(-1);
    if (window.pressed(Control::Down)) controllers_menu.move(1);
    if (window.pressed(Control::Left)) controllers_menu.adjust(-1, devices);
    if (window.pressed(Control::Right)) controllers_menu.adjust(1, devices);
    if (window.pressed(Control::Start) || window.pressed(Control::A)) {
        const std::uint32_t code = controllers_menu.activate();
        if (code == 1) {
            close_menu();
        } else if (code == 3 || code == 4) {
            push_change();
            close_menu();
            system_menu.page = orvex::render::SystemMenu::kPadTest;
            system_menu.pad_test_player = controllers_menu.player != 0 ? 1 : 0;
            system_menu.pad_test_local = true;
            system_menu.cursor = 0;
            remap_hold_blocked = true;
            remap_second_entry = code == 4;
            if (code == 4) remap_begin();
        } else {
            if (controllers_menu.capturing)
                window.begin_capture(controllers_menu.device == 0
                                         ? orvex::render::vk::Window::CaptureFilter::Keyboard
                                         : orvex::render::vk::Window::CaptureFilter::Gamepad);
            push_change();
        }
        return;
    }
    push_change();
}

void Live::pump_system_menu(Clock now) {
    orvex::render::SystemMenu& m = system_menu;
    const bool typed = !window.text.empty();
    if (typed) m.type_text(window.text);
    if (window.pressed(Control::Escape)) {
        const std::int32_t code = m.back();
        if (code == 3) close_system();
        else save_settings_if_dirty();
        return;
    }
    if (window.pressed(Control::Up)) m.move(-1);
    if (window.pressed(Control::Down)) m.move(1);
    for (const auto& [control, d] : {std::pair{Control::Left, -1}, std::pair{Control::Right, 1}}) {
        if (!window.pressed(control)) continue;
        const std::int32_t code = m.adjust(d);
        if (code == 7) toggle_fullscreen();
        else if (code == 11 && m.net.local_delay >= 0)
            tavun_net_set_local_delay(std::uint32_t(m.net.local_delay));
    }
    if (!(m.on_text_row() && typed) &&
        (window.pressed(Control::Start) || window.pressed(Control::A)))
        perform(m.activate(), now);
    if (m.changed) apply_menu_settings();
}

void Live::perform(std::int32_t code, Clock now) {
    switch (code) {
    case 2: exit_from_system();
    case 3: close_system(); break;
    case 4:
        settings = system_menu.settings;
        settings_dirty = true;
        close_system();
        break;
    case 5: restart_from_system(); break;
    case 6:
        controllers_menu.open_with(window.bindings, window.device_names);
        bindings_dirty = false;
        rearm_escape = false;
        window.escape_enabled = false;
        window.escape_time = 0;
        break;
    case 7: toggle_fullscreen(); break;
    case 8: net_start(); break;
    case 9: tavun_net_lobby_cancel(); break;
    case 10: net_leave(); break;
    case 13: {
        const std::int32_t row = system_menu.replay_pick;
        std::string failure;
        if (row >= 0 && row < std::int32_t(replays.size()) &&
            tavun_replay_play(replays[size_t(row)].path, failure)) {
            replay_row_started = row;
            close_system();
        } else {
            system_menu.replay_message = failure.empty() ? "THIS REPLAY IS GONE" : failure;
            refresh_replays();
        }
        break;
    }
    case 14:
        close_system();
        board_test_until = now + 400 * kMs;
        std::puts("system menu: BOARD TEST");
        break;
    case 15: start_update_install(); break;
    case 16: tavun_update_open_page(update_page_address()); break;
    default: break;
    }
}

void Live::apply_menu_settings() {
    system_menu.changed = false;
    settings = system_menu.settings;
    settings_dirty = true;
    tavun::set_cheats(cheat_options_from(settings));
    tavun_runahead_set(settings.run_ahead ? 1 : 0);
    tavun_replay_set_record(settings.save_replays);
    presenter.sharp = settings.filter_sharp_plus;
    presenter.set_smooth(settings.filter_sharp_plus || settings.filter_smooth);
    if (settings.overlay != display.show_overlay) {
        display.show_overlay = settings.overlay;
        if (settings.overlay && !overlay_loaded) overlay_tried = false;
    }
    renderer.textures.force_nearest = settings.point_textures;
    fps_shown = settings.fps;
    g_master_volume = int(std::min(settings.volume, 10u));
    if (settings.present != applied_present_mode) {
        applied_present_mode = settings.present;
        window.present_mode = settings.present == 1 ? 2 : settings.present == 2 ? 1 : 0;
        window.recreate_swapchain();
    }
}
