#include "render/bindings.h"

namespace orvex::render {

namespace {

struct Entry {
    PadControl control;
    const char* key;
    const char* label;
};

constexpr Entry kEntries[kPadControlCount] = {
    {PadControl::a, "a", "LP (A)"},
    {PadControl::b, "b", "HP (C)"},
    {PadControl::x, "x", "LK (B)"},
    {PadControl::y, "y", "HK (D)"},
    {PadControl::start, "start", "START"},
    {PadControl::dpad_up, "dpad_up", "D-PAD UP"},
    {PadControl::dpad_down, "dpad_down", "D-PAD DOWN"},
    {PadControl::dpad_left, "dpad_left", "D-PAD LEFT"},
    {PadControl::dpad_right, "dpad_right", "D-PAD RIGHT"},
    {PadControl::ltrigger, "ltrigger", "L TRIGGER"},
    {PadControl::rtrigger, "rtrigger", "R TRIGGER"},
    {PadControl::stick_up, "stick_up", "STICK UP"},
    {PadControl::stick_down, "stick_down", "STICK DOWN"},
    {PadControl::stick_left, "stick_left", "STICK LEFT"},
    {PadControl::stick_right, "stick_right", "STICK RIGHT"},
    {PadControl::c, "c", "BLOWBACK (E)"},
    {PadControl::coin, "coin", "COIN"},
    {PadControl::service, "service", "SERVICE"},
    {PadControl::test, "test", "TEST"},
};

int index_of(PadControl control) {
    const int i = static_cast<int>(control);
    return i >= 0 && i < kPadControlCount ? i : 0;
}

Binding key(const char* name) { return Binding{Binding::key, name, 1}; }
Binding button(const char* name) { return Binding{Binding::button, name, 1}; }
Binding axis(const char* name, int direction) { return Binding{Binding::axis, name, direction}; }

void set(DeviceBindings& set, PadControl control, Binding binding) {
    set[static_cast<int>(control)] = std::move(binding);
}

}  // namespace

bool pad_control_menu_visible(PadControl control) {
    const int i = static_cast<int>(control);
    return i < 9 || i > 14;
}

const char* pad_control_label(PadControl control) { return kEntries[index_of(control)].label; }

const char* pad_control_key(PadControl control) { return kEntries[index_of(control)].key; }

Bindings Bindings::defaults() {
    Bindings b;
    using P = PadControl;
    DeviceBindings& k = b.keyboard;
    set(k, P::a, key("Z"));
    set(k, P::b, key("X"));
    set(k, P::x, key("A"));
    set(k, P::y, key("S"));
    set(k, P::start, key("Return"));
    set(k, P::dpad_up, key("Up"));
    set(k, P::dpad_down, key("Down"));
    set(k, P::dpad_left, key("Left"));
    set(k, P::dpad_right, key("Right"));
    set(k, P::ltrigger, key("Q"));
    set(k, P::rtrigger, key("W"));
    set(k, P::stick_up, key("Up"));
    set(k, P::stick_down, key("Down"));
    set(k, P::stick_left, key("Left"));
    set(k, P::stick_right, key("Right"));
    set(k, P::c, key("C"));
    set(k, P::coin, key("5"));

    DeviceBindings& g = b.gamepad;
    set(g, P::a, button("a"));
    set(g, P::b, button("b"));
    set(g, P::x, button("x"));
    set(g, P::y, button("y"));
    set(g, P::start, button("start"));
    set(g, P::dpad_up, button("dpup"));
    set(g, P::dpad_down, button("dpdown"));
    set(g, P::dpad_left, button("dpleft"));
    set(g, P::dpad_right, button("dpright"));
    set(g, P::ltrigger, axis("lefttrigger", 1));
    set(g, P::rtrigger, axis("righttrigger", 1));
    set(g, P::stick_up, axis("lefty", -1));
    set(g, P::stick_down, axis("lefty", 1));
    set(g, P::stick_left, axis("leftx", -1));
    set(g, P::stick_right, axis("leftx", 1));
    set(g, P::c, button("rightshoulder"));
    set(g, P::coin, button("leftshoulder"));

    DeviceBindings& k2 = b.keyboard2;
    set(k2, P::a, key("U"));
    set(k2, P::b, key("O"));
    set(k2, P::x, key("N"));
    set(k2, P::y, key("M"));
    set(k2, P::start, key("2"));
    set(k2, P::dpad_up, key("I"));
    set(k2, P::dpad_down, key("K"));
    set(k2, P::dpad_left, key("J"));
    set(k2, P::dpad_right, key("L"));
    set(k2, P::c, key("P"));
    set(k2, P::coin, key("6"));

    b.gamepad2 = b.gamepad;
    return b;
}

}  // namespace orvex::render
