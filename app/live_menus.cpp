// Closing the controllers menu, the quick remap on the controller test page, and the rows of
// the replays page.

#include <cstdio>
#include <filesystem>

#include "app/live.h"
#include "platform/replace_file.h"

namespace {

using orvex::render::Binding;
using orvex::render::Bindings;
using orvex::render::DeviceBindings;
using orvex::render::vk::Control;

constexpr std::int64_t kMs = 1'000'000;
constexpr std::uint16_t kRemapButtons = 0x0E0F;  // the seven remap buttons, active low

bool same_input(const Binding& a, const Binding& b) {
    return a.kind == b.kind && a.name == b.name &&
           (a.kind != Binding::axis || a.direction == b.direction);
}

void unbind_everywhere(DeviceBindings& set, const Binding& input) {
    for (Binding& slot : set)
        if (same_input(slot, input)) slot = Binding{};
}

// A function key: the front end's hotkeys.
bool is_function_key(const Binding& b) {
    return b.kind == Binding::key && b.name.size() >= 2 && b.name[0] == 'F' &&
           b.name[1] >= '0' && b.name[1] <= '9';
}

std::string cut(const std::string& text, size_t at_least_cut, size_t keep) {
    return text.size() >= at_least_cut ? text.substr(0, keep) : text;
}

}  // namespace

bool Live::save_bindings_text(const Bindings& bindings, bool& wrote) {
    wrote = false;
    if (bindings_path.empty()) return false;
    const std::string text = bindings.to_text();
    if (std::filesystem::path(bindings_path).extension() == ".toml")
        wrote = tavun::desktop::store_profile(bindings_path, tavun::desktop::ProfilePart::bindings,
                                              text);
    else
        wrote = orvex::platform::replace_file_contents(bindings_path, bindings_path + ".tmp", text);
    return true;
}

void Live::close_menu() {
    controllers_menu.open = false;
    window.cancel_capture();
    rearm_escape = !system_menu.opened;
    if (!bindings_dirty) return;
    bindings_dirty = false;
    bool wrote = false;
    if (!save_bindings_text(controllers_menu.bindings, wrote)) {
        std::puts("bindings changed for this run only: no file to save them in");
        return;
    }
    if (wrote) std::printf("bindings saved to %s\n", bindings_path.c_str());
    else std::fprintf(stderr, "cannot write the bindings to %s\n", bindings_path.c_str());
}

void Live::remap_begin() {
    remap_step = 0;
    remap_wait_release = true;
    remap_hold_blocked = true;
    remap_changed = false;
    system_menu.hold_progress = 0;
    system_menu.remap_prompt = "RELEASE ALL BUTTONS";
    system_menu.remap_index = 0;
}

void Live::remap_stop(const std::string& text) {
    if (remap_step >= 0) window.cancel_capture();
    remap_step = -1;
    remap_wait_release = false;
    remap_hold_since = 0;
    system_menu.remap_index = -1;
    system_menu.remap_prompt = text;
    system_menu.hold_progress = 0;
    if (!remap_changed) return;
    remap_changed = false;
    bool wrote = false;
    if (!save_bindings_text(window.bindings, wrote)) return;
    if (wrote) std::printf("remapeo rapido guardado en %s\n", bindings_path.c_str());
    else std::printf("no se pudo guardar el remapeo en %s\n", bindings_path.c_str());
}

void Live::pump_pad_test(Clock now) {
    orvex::render::SystemMenu& m = system_menu;
    orvex::maple::ControllerState state;
    read_controls_raw(state, std::uint32_t(m.pad_test_player));
    m.pad_buttons = state.buttons;
    const bool start_held = (state.buttons & 0x0008) == 0;

    if (remap_step < 0) {
        if (!start_held) {
            remap_hold_blocked = false;
            remap_hold_since = 0;
            m.hold_progress = 0;
        } else if (!remap_hold_blocked) {
            if (remap_hold_since == 0) remap_hold_since = now;
            const double held_s = double(now - remap_hold_since) / 1e9;
            m.hold_progress = float(held_s / 2.0);
            if (held_s >= 2.0) {
                remap_begin();
                escape_held_since = 0;
                return;
            }
        }
        if (window.held(Control::Escape)) {
            if (escape_held_since == 0) escape_held_since = now;
            if (now - escape_held_since > 1200 * kMs) {
                escape_held_since = 0;
                m.set_remap(-1, "");
                if (m.back() == 12) {
                    const std::uint32_t player = std::uint32_t(m.pad_test_player);
                    controllers_menu.open_with(window.bindings, window.device_names);
                    controllers_menu.player = player;
                    controllers_menu.device = controllers_menu.has_pad[player & 1] ? 1 : 0;
                    controllers_menu.cursor = remap_second_entry ? 5 : 4;
                }
            }
        } else {
            escape_held_since = 0;
        }
        return;
    }
    if (remap_wait_release) {
        if ((state.buttons & kRemapButtons) != kRemapButtons || now < remap_next_at) return;
        remap_wait_release = false;
        window.begin_capture(orvex::render::vk::Window::CaptureFilter::Any);
        return;
    }
    Binding b;
    bool cancelled = false;
    if (!window.take_capture(b, cancelled)) return;
    const std::int32_t step = remap_step;
    if (!cancelled && is_function_key(b)) {
        window.begin_capture(orvex::render::vk::Window::CaptureFilter::Any);
        m.set_remap(step, "F KEYS ARE RESERVED, TRY ANOTHER");
        return;
    }
    Bindings copy = window.bindings;
    const std::string name = kRemapNames[step];
    std::string message;
    if (cancelled) {
        message = name + ": SKIPPED";
    } else {
        const std::uint32_t p = std::uint32_t(m.pad_test_player) & 1;
        DeviceBindings* keyboards[2] = {&copy.keyboard, &copy.keyboard2};
        DeviceBindings* gamepads[2] = {&copy.gamepad, &copy.gamepad2};
        const int control = static_cast<int>(kRemapControls[step]);
        if (b.kind != Binding::none) {
            DeviceBindings& target = b.kind == Binding::key ? *keyboards[p] : *gamepads[p];
            unbind_everywhere(target, b);
            if (b.kind == Binding::key) unbind_everywhere(*keyboards[1 - p], b);
            target[control] = b;
            message = name + (b.kind == Binding::key ? ": KEY " : ": PAD ") + b.label();
        } else {
            (*keyboards[p])[control] = Binding{};
            message = name + ": KEY CLEARED";
        }
        remap_changed = true;
    }
    window.set_bindings(copy);
    std::printf("remapeo rapido: %s\n", message.c_str());
    if (step < 6) {
        remap_step = step + 1;
        remap_wait_release = true;
        remap_next_at = now + 200 * kMs;
        m.remap_index = remap_step;
        m.remap_prompt = message;
    } else {
        remap_stop(remap_changed ? "REMAP SAVED. " + message : "NOTHING CHANGED");
        remap_hold_blocked = true;
    }
}

std::vector<orvex::render::SystemMenu::ReplayRow> replay_rows_of(
    const std::vector<TavunReplayEntry>& entries) {
    std::vector<orvex::render::SystemMenu::ReplayRow> rows;
    for (const TavunReplayEntry& e : entries) {
        rows.push_back({e.date + " " + e.kind,
                        cut(e.p1_name, 10, 9) + " VS " + cut(e.p2_name, 10, 9),
                        cut(e.p1_team, 37, 36), cut(e.p2_team, 37, 36)});
    }
    return rows;
}

void Live::refresh_replays() {
    replays = tavun_replay_list();
    system_menu.replay_rows = replay_rows_of(replays);
    const std::int32_t pages =
        std::max<std::int32_t>(1, (std::int32_t(system_menu.replay_rows.size()) + 9) / 10);
    if (system_menu.replay_page >= pages) system_menu.replay_page = pages - 1;
    if (system_menu.replay_page < 0) system_menu.replay_page = 0;
}
