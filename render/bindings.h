#pragma once

// Controller bindings: for each of two players a keyboard set and a gamepad set mapping physical
// inputs, named by SDL's own names, to the 19 controls of the arcade pad, plus the analog dead
// zone and the trigger ramp switch.

#include <array>
#include <string>
#include <string_view>

namespace orvex::render {

enum class PadControl : int {
    a = 0,
    b,
    x,
    y,
    start,
    dpad_up,
    dpad_down,
    dpad_left,
    dpad_right,
    ltrigger,
    rtrigger,
    stick_up,
    stick_down,
    stick_left,
    stick_right,
    c,
    coin,
    service,
    test,
};

inline constexpr int kPadControlCount = 19;

// The six analog controls (ltrigger to stick_right) are hidden from menus and the text form.
bool pad_control_menu_visible(PadControl control);
const char* pad_control_label(PadControl control);
const char* pad_control_key(PadControl control);
// Exact, case-sensitive match against the 19 keys; leaves control alone when none matches.
bool pad_control_from_key(std::string_view key, PadControl& control);

struct Binding {
    enum Kind : int { none = 0, key = 1, button = 2, axis = 3 };
    int kind = none;
    std::string name;   // SDL name of the key, gamepad button or gamepad axis
    int direction = 1;  // axis half: +1 or -1; 1 for everything else

    bool operator==(const Binding&) const = default;

    // "key:Z", "button:a", "axis:leftx-"; empty when unbound.
    std::string text() const;
    // The reverse of text(); false (out untouched when there is no name) on a bad text.
    static bool parse(std::string_view text, Binding& out);
    // The menu form: "--", "Z", "DPUP", "LEFTX -".
    std::string label() const;
};

using DeviceBindings = std::array<Binding, kPadControlCount>;

struct Bindings {
    DeviceBindings keyboard;
    DeviceBindings gamepad;
    DeviceBindings keyboard2;
    DeviceBindings gamepad2;
    int deadzone = 20;  // percent, 0-90
    bool trigger_ramp = true;

    // The factory table.
    static Bindings defaults();

    // The bindings file: header, top-level settings, then one section per set.
    std::string to_text() const;
    // Starts from the factory table; each bad line adds one line to *messages (may be null).
    static Bindings from_text(std::string_view text, std::string* messages);
};

}  // namespace orvex::render
