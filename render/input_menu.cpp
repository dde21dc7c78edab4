#include "render/input_menu.h"

#include <algorithm>

#include "render/draw.h"

namespace orvex::render {
namespace {

using P = PadControl;

// Binding rows in menu order; the hidden analog controls follow and are skipped.
constexpr PadControl kMenuOrder[] = {
    P::start,     P::coin,       P::a,          P::x,          P::b,          P::y,
    P::c,         P::dpad_up,    P::dpad_down,  P::dpad_left,  P::dpad_right, P::service,
    P::test,      P::ltrigger,   P::rtrigger,   P::stick_up,   P::stick_down, P::stick_left,
    P::stick_right,
};
constexpr int32_t kVisible = 13;

constexpr uint32_t kAccent = 0xff2d8bee;
constexpr uint32_t kText = 0xff241e1c;
constexpr uint32_t kGrey = 0xff8a8a8a;

int32_t wrap_mod(int32_t a, int32_t m) { return a % m; }

}  // namespace

InputMenu::InputMenu() {
    // All slots unbound, unlike the factory table.
    bindings = Bindings{};
}

void InputMenu::open_with(const Bindings& current, const std::vector<std::string>& names) {
    bindings = current;
    player = 0;
    has_pad = {names.size() > 1, names.size() > 2};
    device = names.size() > 1 ? 1 : 0;
    open = true;
    capturing = false;
    changed = false;
    cursor = 5;
}

DeviceBindings& InputMenu::editing() {
    DeviceBindings* sets[4] = {&bindings.keyboard, &bindings.gamepad, &bindings.keyboard2,
                               &bindings.gamepad2};
    return *sets[2 * (player & 1) + (device & 1)];
}

const DeviceBindings& InputMenu::editing() const {
    return const_cast<InputMenu*>(this)->editing();
}

int32_t InputMenu::binding_count() const { return kVisible; }

bool InputMenu::on_binding(int32_t row, PadControl& control) const {
    if (row < 6 || row >= 6 + kVisible) return false;
    control = kMenuOrder[row - 6];
    return true;
}

void InputMenu::move(int32_t d) {
    if (capturing) return;
    const int32_t rows = row_count();
    cursor = wrap_mod(cursor + rows + wrap_mod(d, rows), rows);
}

void InputMenu::adjust(int32_t d, int32_t) {
    if (d == 0 || capturing) return;
    switch (cursor) {
    case 0:
        player = uint32_t((int32_t(player) + d % 2 + 2) % 2);
        device = has_pad[player] ? 1 : 0;
        break;
    case 1: device = (device + d % 2 + 2) % 2; break;
    case 2:
        bindings.deadzone = std::clamp(bindings.deadzone + 5 * d, 0, 90);
        changed = true;
        break;
    case 3:
        bindings.trigger_ramp = !bindings.trigger_ramp;
        changed = true;
        break;
    default: break;
    }
}

uint32_t InputMenu::activate() {
    if (capturing) return 0;
    const int32_t n = kVisible;
    if (cursor == 6 + n + 1) return 1;
    if (cursor == 4) return 3;
    if (cursor == 5) return 4;
    if (cursor == 6 + n) {
        const Bindings factory = Bindings::defaults();
        const DeviceBindings* sets[4] = {&factory.keyboard, &factory.gamepad, &factory.keyboard2,
                                         &factory.gamepad2};
        editing() = *sets[2 * (player & 1) + (device & 1)];
        changed = true;
        return 2;
    }
    if (cursor == 3) {
        bindings.trigger_ramp = !bindings.trigger_ramp;
        changed = true;
        return 2;
    }
    PadControl control;
    if (on_binding(cursor, control)) {
        capturing = true;
        return 0;
    }
    return 0;
}

void InputMenu::back() {
    if (capturing) capturing = false;
    else open = false;
}

void InputMenu::apply_capture(const Binding& binding, bool cancelled) {
    if (!capturing) return;
    capturing = false;
    if (cancelled) return;
    PadControl control;
    if (!on_binding(cursor, control)) return;
    DeviceBindings& set = editing();
    if (binding.kind != Binding::none) {
        for (Binding& slot : set) {
            const bool same =
                slot.kind == binding.kind && slot.name == binding.name &&
                (binding.kind != Binding::axis || slot.direction == binding.direction);
            if (same) slot = Binding{};
        }
    }
    set[static_cast<int>(control)] = binding;
    changed = true;
}

std::string InputMenu::device_name(const std::vector<std::string>& names) const {
    if (device == 0) return "KEYBOARD";
    if (names.size() > player + 1) return names[player + 1];
    return "GAMEPAD " + std::to_string(player + 1);
}

void InputMenu::draw(uint32_t* pixels, uint32_t stride, uint32_t width, uint32_t height,
                     const std::vector<std::string>& names) const {
    if (!open || !pixels || width == 0 || height == 0) return;
    const int32_t e = std::max<int32_t>(1, int32_t(width / 320));
    const int32_t h = 9 * e;
    const int32_t n = kVisible;
    auto rect = [&](int32_t x, int32_t y, int32_t w, int32_t hh, uint32_t color) {
        fill_rect(pixels, stride, width, height, x, y, w, hh, color);
    };
    auto text = [&](int32_t x, int32_t y, const std::string& t, uint32_t color) {
        draw_text(pixels, stride, width, height, x, y, t, TextStyle{color, 0, uint32_t(e)});
    };
    rect(0, 0, int32_t(width), int32_t(height), 0xb4000000);
    const int32_t pw = std::min<int32_t>(250 * e, int32_t(width) - 12 * e);
    const int32_t ph = std::min<int32_t>((n + 13) * h + 18 * e, int32_t(height) - 12 * e);
    const int32_t x0 = (int32_t(width) - pw) / 2, y0 = (int32_t(height) - ph) / 2;
    rect(x0, y0, pw, ph, 0xffffffff);
    rect(x0, y0, pw, 15 * e, kAccent);
    rect(x0 + 6 * e, y0 + 5 * e, 5 * e, 5 * e, 0xffffffff);
    text(x0 + 17 * e, y0 + 3 * e, "CONTROLLERS", 0xffffffff);

    const int32_t left = x0 + 6 * e, right = x0 + pw - 6 * e;
    int32_t top = y0 + 21 * e;
    auto row = [&](int32_t index, const std::string& label, const std::string& value) {
        uint32_t color = kText;
        if (index == cursor) {
            rect(left - 2 * e, top - e, right - left + 4 * e, h, kAccent);
            color = 0xffffffff;
        }
        text(left, top, label, color);
        if (!value.empty())
            text(right - int32_t(text_width(value, uint32_t(e))), top, value, color);
        top += h;
    };
    row(0, "PLAYER", player == 0 ? "< 1 >" : "< 2 >");
    row(1, "DEVICE", "< " + device_name(names) + " >");
    row(2, "DEAD ZONE", "< " + std::to_string(bindings.deadzone) + "% >");
    row(3, "TRIGGER RAMP", bindings.trigger_ramp ? "< ON >" : "< OFF >");
    row(4, "TEST CONTROLLER", ">");
    row(5, "QUICK REMAP", "A-E, START, COIN >");
    top += e;
    rect(left, top, right - left, e, kGrey);
    top += 2 * e;
    const DeviceBindings& set = editing();
    for (int32_t i = 0; i < n; ++i) {
        const PadControl control = kMenuOrder[i];
        const bool this_captures = capturing && cursor == 6 + i;
        row(6 + i, pad_control_label(control),
            this_captures ? "PRESS ANY INPUT" : set[static_cast<int>(control)].label());
        if (control == P::coin || control == P::c || control == P::dpad_right ||
            control == P::test) {
            rect(left, top, right - left, 1, kGrey);
            top += e;
        }
    }
    row(6 + n, "RESET THIS DEVICE", "");
    row(6 + n + 1, "BACK", "");
    const char* hint = !capturing       ? "ARROWS MOVE, ENTER BINDS, ESC BACK"
                       : device == 0    ? "PRESS A KEY, DEL CLEARS, ESC CANCELS"
                                        : "PRESS A BUTTON, DEL CLEARS, ESC CANCELS";
    text(left, y0 + ph - h, hint, kGrey);
}

}  // namespace orvex::render
