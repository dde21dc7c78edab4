#pragma once

// The controllers menu: choose a player and a device, rebind the visible pad controls one by
// one, set the dead zone and trigger ramp, reset a device, or enter the controller test and
// the quick remap. Works on its own copy of the bindings; the window pushes the changes.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "render/bindings.h"

namespace orvex::render {

class InputMenu {
public:
    Bindings bindings;
    bool open = false;
    bool capturing = false;
    bool changed = false;
    int32_t device = 0;  // 0 keyboard, 1 gamepad
    uint32_t player = 0;
    std::array<bool, 2> has_pad{};
    int32_t cursor = 6;

    InputMenu();

    // Opens on the given bindings; device_names[0] is the keyboard, then one per gamepad.
    void open_with(const Bindings& current, const std::vector<std::string>& device_names);
    DeviceBindings& editing();
    const DeviceBindings& editing() const;
    int32_t binding_count() const;
    bool on_binding(int32_t row, PadControl& control) const;
    void move(int32_t d);
    void adjust(int32_t d, int32_t device_count);
    // 0 nothing, 1 close, 2 changed, 3 controller test, 4 controller test with quick remap.
    uint32_t activate();
    void back();
    void apply_capture(const Binding& binding, bool cancelled);
    void draw(uint32_t* pixels, uint32_t stride, uint32_t width, uint32_t height,
              const std::vector<std::string>& device_names) const;

    int32_t row_count() const { return binding_count() + 8; }
    std::string device_name(const std::vector<std::string>& device_names) const;
};

}  // namespace orvex::render
