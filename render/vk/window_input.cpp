// Input half of the window: one pass over the desktop's events, then sampling of the keyboard
// and gamepads into desktop controls and the two players' pad controls.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "platform/sdl_platform.h"
#include "render/vk/window.h"

namespace orvex::render::vk {

namespace p = orvex::platform;

struct PollFlags {
    bool capture_ended = false;
    bool fullscreen_request = false;
    bool ctrl_f11 = false;
    bool f8 = false;
    bool menu_combo = false;
};

namespace {

constexpr u64 kEscapeWindowMs = 2000;
constexpr int kMaxTaps = 16;
constexpr size_t kPasteLimit = 24;
constexpr int kAxisCaptureThreshold = 20000;

struct ControlInput {
    int scancode;  // 0: none
    int button;    // -1: none
};

// Indexed by Control.
constexpr ControlInput kControlInputs[kControlCount] = {
    {p::kScancodeUp, p::kButtonDpadUp},
    {p::kScancodeDown, p::kButtonDpadDown},
    {p::kScancodeLeft, p::kButtonDpadLeft},
    {p::kScancodeRight, p::kButtonDpadRight},
    {p::kScancodeZ, p::kButtonSouth},
    {p::kScancodeX, p::kButtonEast},
    {p::kScancodeA, -1},
    {p::kScancodeS, -1},
    {p::kScancodeReturn, p::kButtonStart},
    {p::kScancodeQ, -1},
    {p::kScancodeW, -1},
    {p::kScancodeF12, -1},
    {p::kScancodeF11, -1},
    {p::kScancodeF10, -1},
    {0, -1},  // Spare
    {p::kScancodeEscape, p::kButtonEast},
    {p::kScancodeF2, -1},
    {p::kScancodeF9, -1},
    {p::kScancodeF8, -1},
    {0, -1},  // Fullscreen: only by its hotkeys
    {p::kScancodeF7, -1},
};

bool key_down(const u8* keys, int scancode) {
    return keys != nullptr && scancode > 0 && scancode < p::kNumScancodes && keys[scancode] != 0;
}

bool pasteable(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == ' ' || c == '-' || c == '.' || c == ':' || c == '|';
}

int player_index(int player) { return player == 0 ? 0 : 1; }

}  // namespace

std::string default_bindings_path() {
    const std::string dir = p::current().get_pref_path("orvex-recomp", "orvex-recomp");
    return dir.empty() ? std::string() : dir + "bindings.txt";
}

bool Window::set_clipboard(const std::string& clip) { return p::current().set_clipboard_text(clip); }

bool Window::held(Control control) const { return desk_held[static_cast<int>(control)]; }

bool Window::pressed(Control control) const { return desk_pressed[static_cast<int>(control)]; }

bool Window::pad_held(PadControl control, int player) const {
    return pads[player_index(player)].held[static_cast<int>(control)];
}

bool Window::pad_pressed(PadControl control, int player) const {
    return pads[player_index(player)].pressed[static_cast<int>(control)];
}

float Window::pad_value(PadControl control, int player) const {
    return pads[player_index(player)].value[static_cast<int>(control)];
}

void Window::set_bindings(const Bindings& next) {
    bindings = next;
    // F2 opens the menu, so player 1's service control moves to the key "9".
    Binding& service = bindings.keyboard[static_cast<int>(PadControl::service)];
    if (service.kind == Binding::key && p::scancode_from_name(service.name) == p::kScancodeF2) {
        service.name.assign(1, '9');
    }
    const DeviceBindings* sets[4] = {&bindings.keyboard, &bindings.gamepad, &bindings.keyboard2,
                                     &bindings.gamepad2};
    for (int s = 0; s < 4; ++s) {
        const bool keyboard = s == 0 || s == 2;
        for (int c = 0; c < kPadControlCount; ++c) {
            const Binding& b = (*sets[s])[c];
            ResolvedBinding r;
            if (keyboard && b.kind == Binding::key) {
                const int code = p::scancode_from_name(b.name);
                if (code != 0) r = {Binding::key, code, 1};
            } else if (!keyboard && b.kind == Binding::axis) {
                const int code = p::gamepad_axis_from_string(b.name);
                if (code != -1) r = {Binding::axis, code, b.direction < 0 ? -1 : 1};
            } else if (!keyboard && b.kind == Binding::button) {
                const int code = p::gamepad_button_from_string(b.name);
                if (code != -1) r = {Binding::button, code, 1};
            }
            resolved[s][c] = r;
        }
    }
    p::current().clear_error();
}

void Window::refresh_devices() {
    p::Platform& desk = p::current();
    combos = {};
    for (p::PlatformGamepad* pad : gamepads) desk.close_gamepad(pad);
    gamepads.clear();
    device_names.assign(1, "KEYBOARD");
    for (p::GamepadId id : desk.get_gamepads()) {
        p::PlatformGamepad* pad = desk.open_gamepad(id);
        if (pad == nullptr) continue;
        gamepads.push_back(pad);
        const std::string name = desk.gamepad_name(pad);
        device_names.push_back(name.empty() ? "GAMEPAD" : name);
    }
}

void Window::begin_capture(CaptureFilter filter) {
    capture_filter = filter;
    capturing = true;
    captured = false;
    capture_cancelled = false;
    captured_binding = Binding{};
}

void Window::cancel_capture() {
    capturing = false;
    captured = false;
}

bool Window::take_capture(Binding& binding, bool& cancelled) {
    if (!captured) return false;
    binding = captured_binding;
    cancelled = capture_cancelled;
    captured = false;
    return true;
}

bool Window::desktop_key(const u8* keyboard_state, int scancode) const {
    if (keyboard_state == nullptr) return false;
    if (scancode == p::kScancodeReturn && return_suppressed) return false;
    return key_down(keyboard_state, scancode);
}

bool Window::desktop_button(size_t gamepad, int button) {
    if (gamepad >= gamepads.size() || button == p::kButtonBack) return false;
    if (gamepad < combos.size()) {
        if (button == p::kButtonStart && combos[gamepad].start_suppressed) return false;
        if (button == p::kButtonRightShoulder && combos[gamepad].shoulder_suppressed) return false;
    }
    return p::current().gamepad_button(gamepads[gamepad], button);
}

bool Window::quit_prompt() {
    return escape_enabled && escape_time != 0 &&
           p::current().get_ticks() - escape_time <= kEscapeWindowMs;
}

int Window::pad_index(p::GamepadId id) {
    for (size_t i = 0; i < gamepads.size(); ++i) {
        if (p::current().gamepad_id(gamepads[i]) == id) return static_cast<int>(i);
    }
    return -1;
}

void Window::clear_pad_state() {
    pads = {};
    ramps = {};
}

void Window::end_capture(const Binding& binding, bool cancelled, PollFlags& flags) {
    capturing = false;
    captured = true;
    capture_cancelled = cancelled;
    captured_binding = binding;
    flags.capture_ended = true;
}

void Window::paste() {
    const std::string clip = p::current().get_clipboard_text();
    std::string kept;
    for (char c : clip) {
        if (kept.size() >= kPasteLimit) break;
        if (pasteable(c)) kept.push_back(c);
    }
    // The marker makes the paste replace the field instead of adding to it.
    if (!kept.empty()) text += kReplaceMarker + kept;
}

// Typed text from a key-down event. Ctrl+V pastes and ends the event's handling.
void Window::append_typed(const p::Event& e, PollFlags&) {
    const bool shift = (e.mod & p::kModShift) != 0;
    const bool ctrl = (e.mod & p::kModCtrl) != 0;
    const bool alt = (e.mod & p::kModAlt) != 0;
    const int32_t k = e.key;
    if (k >= '0' && k <= '9') {
        if (!shift) text += static_cast<char>(k);
    } else if (k == p::kKeyKp0) {
        text += '0';
    } else if (k >= p::kKeyKp1 && k <= p::kKeyKp9) {
        text += static_cast<char>('1' + (k - p::kKeyKp1));
    } else if (k == p::kKeyBackspace) {
        text += '\b';
    } else if (k == ',' || k == '.' || k == p::kKeyKpPeriod) {
        text += '.';
    } else if (k == ':' || (k == ';' && shift)) {
        text += ':';
    } else if (k >= 'a' && k <= 'z') {
        if (!ctrl && !alt) text += static_cast<char>(k - 'a' + 'A');
    } else if (k == ' ' || k == '-' || k == p::kKeyKpMinus) {
        text += static_cast<char>(k == p::kKeyKpMinus ? '-' : k);
    }
}

void Window::update_combo(size_t pad, int button, bool down, PollFlags& flags) {
    PadCombo& c = combos[pad];
    bool* held_flag = button == p::kButtonBack    ? &c.back_held
                      : button == p::kButtonStart ? &c.start_held
                                                  : &c.shoulder_held;
    if (*held_flag == down) return;
    *held_flag = down;
    if (down) {
        if (button == p::kButtonBack) {
            c.combo = false;
            c.back_armed = escape_enabled;
        }
        if (c.back_held && !c.combo && (c.shoulder_held || c.start_held)) {
            c.combo = true;
            c.shoulder_suppressed = c.shoulder_held;
            c.start_suppressed = c.start_held;
            if (c.shoulder_held && !c.start_held) flags.menu_combo = true;
        }
        return;
    }
    if (button == p::kButtonBack) {
        if (!c.combo && c.back_armed && escape_enabled) c.taps = std::min(c.taps + 1, kMaxTaps);
        c.combo = false;
        c.back_armed = false;
    } else if (button == p::kButtonStart) {
        c.start_suppressed = false;
    } else {
        c.shoulder_suppressed = false;
    }
}

void Window::capture_key(const p::Event& e, PollFlags& flags) {
    const bool escape = e.scancode == p::kScancodeEscape;
    const bool del = e.scancode == p::kScancodeDelete;
    if (!escape && !del && capture_filter == CaptureFilter::Gamepad) return;
    if (escape) {
        end_capture(Binding{}, true, flags);
    } else if (del) {
        end_capture(Binding{}, false, flags);
    } else {
        const std::string name = p::scancode_name(e.scancode);
        if (name.empty()) {
            end_capture(Binding{}, true, flags);
        } else {
            end_capture(Binding{Binding::key, name, 1}, false, flags);
        }
    }
}

void Window::handle_event(const p::Event& e, PollFlags& flags) {
    p::Platform& desk = p::current();
    switch (e.type) {
        case p::EventType::text_input:
            if (!capturing) {
                for (char c : e.text) {
                    if (c == '|') text += c;  // the rest comes from key events
                }
            }
            break;
        case p::EventType::window_focus_lost:
            combos = {};
            return_suppressed = false;
            break;
        case p::EventType::key_up:
            if (e.scancode == p::kScancodeReturn) return_suppressed = false;
            break;
        case p::EventType::key_down: {
            if (!capturing) {
                if (e.key == 'v' && (e.mod & p::kModCtrl)) {
                    paste();
                    break;
                }
                append_typed(e, flags);
            }
            const bool ctrl = (e.mod & p::kModCtrl) != 0;
            const bool alt = (e.mod & p::kModAlt) != 0;
            if (!e.repeat && !capturing && !flags.capture_ended) {
                if (e.scancode == p::kScancodeF11) {
                    (ctrl ? flags.ctrl_f11 : flags.fullscreen_request) = true;
                    break;
                }
                if (e.scancode == p::kScancodeReturn && alt) {
                    flags.fullscreen_request = true;
                    return_suppressed = true;
                    break;
                }
                if (e.scancode == p::kScancodeF8) {
                    flags.f8 = true;
                    break;
                }
            }
            if (capturing) {
                if (!e.repeat && !flags.capture_ended) capture_key(e, flags);
                break;
            }
            if (e.scancode == p::kScancodeEscape && !e.repeat && escape_enabled) {
                const u64 now = desk.get_ticks();
                if (escape_time == 0 || now - escape_time > kEscapeWindowMs) {
                    escape_time = now;
                    std::fprintf(stderr, "Esc: pulsa Esc otra vez para salir\n");
                } else {
                    running = false;
                }
            }
            break;
        }
        case p::EventType::quit:
        case p::EventType::window_close_requested:
            running = false;
            break;
        case p::EventType::window_enter_fullscreen:
            is_fullscreen = true;
            break;
        case p::EventType::window_leave_fullscreen:
            is_fullscreen = false;
            break;
        case p::EventType::gamepad_button_down:
        case p::EventType::gamepad_button_up: {
            const bool down = e.type == p::EventType::gamepad_button_down;
            if (capturing) {
                if (down && capture_filter != CaptureFilter::Keyboard) {
                    const std::string name = p::gamepad_string_for_button(e.button);
                    if (!name.empty()) end_capture(Binding{Binding::button, name, 1}, false, flags);
                }
                break;
            }
            if (e.button != p::kButtonBack && e.button != p::kButtonStart &&
                e.button != p::kButtonRightShoulder) {
                break;
            }
            const int pad = pad_index(e.which);
            if (pad >= 0 && pad < 2) update_combo(static_cast<size_t>(pad), e.button, down, flags);
            break;
        }
        case p::EventType::gamepad_axis_motion:
            if (capturing && capture_filter != CaptureFilter::Keyboard &&
                std::abs(static_cast<int>(e.value)) > kAxisCaptureThreshold) {
                const std::string name = p::gamepad_string_for_axis(e.axis);
                if (!name.empty()) {
                    end_capture(Binding{Binding::axis, name, e.value < 0 ? -1 : 1}, false, flags);
                }
            }
            break;
        case p::EventType::gamepad_added:
        case p::EventType::gamepad_removed: {
            const std::string name = desk.gamepad_name_for_id(e.which);
            std::fprintf(stderr, "mando %s: %s\n",
                         e.type == p::EventType::gamepad_added ? "conectado" : "desconectado",
                         name.empty() ? "(sin nombre)" : name.c_str());
            refresh_devices();
            clear_pad_state();
            break;
        }
        default:
            break;
    }
}

// One coin step of a gamepad's queued taps: 4 polls held, 3 released per tap.
bool Window::step_coin(size_t pad) {
    PadCombo& c = combos[pad];
    if (c.gap > 0) {
        --c.gap;
        return false;
    }
    if (c.pulse > 0) {
        if (--c.pulse == 0) c.gap = 3;
        return true;
    }
    if (c.taps > 0) {
        --c.taps;
        c.pulse = 3;
        return true;
    }
    return false;
}

void Window::sample_pads(const u8* keys, const std::array<bool, 2>& coins, double ramp_step) {
    const double dz = bindings.deadzone / 100.0;
    for (int player = 0; player < 2; ++player) {
        const auto& key_set = resolved[2 * player];
        const auto& pad_set = resolved[2 * player + 1];
        p::PlatformGamepad* pad = nullptr;
        if (player == 0 && !gamepads.empty()) pad = gamepads[0];
        if (player == 1 && gamepads.size() >= 2) pad = gamepads[1];
        const PadCombo& combo = combos[player];
        PadState& state = pads[player];
        for (int c = 0; c < kPadControlCount; ++c) {
            bool digital = c == static_cast<int>(PadControl::coin) && coins[player];
            double analog = 0.0;
            if (!capturing) {
                const ResolvedBinding& k = key_set[c];
                if (k.kind == Binding::key && key_down(keys, k.code) &&
                    !(k.code == p::kScancodeReturn && return_suppressed)) {
                    digital = true;
                }
                const ResolvedBinding& g = pad_set[c];
                if (pad != nullptr && g.kind == Binding::button && g.code != p::kButtonBack &&
                    !(g.code == p::kButtonStart && combo.start_suppressed) &&
                    !(g.code == p::kButtonRightShoulder && combo.shoulder_suppressed) &&
                    p::current().gamepad_button(pad, g.code)) {
                    digital = true;
                }
                if (pad != nullptr && g.kind == Binding::axis && dz < 1.0) {
                    double v = p::current().gamepad_axis(pad, g.code) / 32767.0;
                    if (g.direction < 0) v = -v;
                    if (v > dz) analog = std::clamp((v - dz) / (1.0 - dz), 0.0, 1.0);
                }
            }
            float value;
            const bool trigger = c == static_cast<int>(PadControl::ltrigger) ||
                                 c == static_cast<int>(PadControl::rtrigger);
            float& ramp = ramps[player][c];
            if (trigger && bindings.trigger_ramp) {
                ramp = digital ? std::min(1.0f, ramp + static_cast<float>(ramp_step)) : 0.0f;
                value = std::max(static_cast<float>(analog), ramp);
            } else {
                ramp = 0.0f;
                value = digital ? 1.0f : static_cast<float>(analog);
            }
            state.pressed[c] = value > 0 && !state.held[c];
            state.held[c] = value > 0;
            state.value[c] = value;
        }
    }
}

bool Window::poll() {
    p::Platform& desk = p::current();
    text.clear();
    PollFlags flags;
    p::Event e;
    while (desk.poll_event(e)) handle_event(e, flags);

    const u8* keys = desk.keyboard_state();

    std::array<bool, 2> coins{};
    const bool coins_run = escape_enabled && !capturing && !flags.capture_ended;
    for (size_t i = 0; i < 2; ++i) {
        if (coins_run) {
            coins[i] = step_coin(i);
        } else {
            combos[i].taps = combos[i].pulse = combos[i].gap = 0;
        }
    }

    for (int c = 0; c < kControlCount; ++c) {
        const ControlInput& in = kControlInputs[c];
        bool down = in.scancode != 0 && desktop_key(keys, in.scancode);
        for (size_t g = 0; !down && in.button >= 0 && g < gamepads.size(); ++g) {
            down = desktop_button(g, in.button);
        }
        desk_pressed[c] = down && !desk_held[c];
        desk_held[c] = down;
    }
    desk_pressed[static_cast<int>(Control::Fullscreen)] = flags.fullscreen_request;
    desk_pressed[static_cast<int>(Control::Capture)] = flags.ctrl_f11;
    desk_pressed[static_cast<int>(Control::Overlay)] = flags.f8;
    desk_pressed[static_cast<int>(Control::Menu)] =
        desk_pressed[static_cast<int>(Control::Menu)] || flags.menu_combo;

    const u64 now = desk.get_ticks_ns();
    double dt = last_poll == 0 ? 0.0 : static_cast<double>(now - last_poll) / 1e9;
    dt = std::clamp(dt, 0.0, 0.25);
    last_poll = now;
    sample_pads(keys, coins, dt / 0.15);
    return running;
}

}  // namespace orvex::render::vk
