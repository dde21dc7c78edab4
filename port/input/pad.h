#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "devices/maple_devices.h"

namespace tavun {

// Remaps a console-layout button word (active-low) to the board pad's layout: bits 8 and 9 both
// land on bit 9, service and test move to bits 13 and 14, coin and the unused bits read released,
// and opposite directions held together cancel.
std::uint16_t dc_to_aw_buttons(std::uint16_t word);

// One of the board's two player controls on the Maple bus, answering like a standard controller
// with the button word of its source. Pad A owns the plain controller whose state record is the
// player-1 pad state.
class AwPad : public orvex::maple::Device {
public:
    std::uint64_t condition_reads = 0;
    std::uint64_t info_requests = 0;
    std::uint64_t active_reads = 0;
    std::function<std::uint16_t()> buttons;
    std::unique_ptr<orvex::maple::Controller> owned;

    AwPad() = default;
    AwPad(std::function<std::uint16_t()> source, std::unique_ptr<orvex::maple::Controller> controller);
    ~AwPad() override;  // forgets the player-1 state when it lives in the owned controller

    orvex::u32 functions() const override { return orvex::maple::kFnController; }
    orvex::u8 handle(orvex::u8 command, const orvex::u32* data, orvex::u64 words,
                     orvex::maple::Payload& reply) override;
};

// A plain controller on the bus that forgets the player-1 state when the bus releases it.
class PlainPad : public orvex::maple::Device {
public:
    explicit PlainPad(std::unique_ptr<orvex::maple::Controller> controller);
    ~PlainPad() override;

    orvex::u32 functions() const override { return controller->functions(); }
    orvex::u8 handle(orvex::u8 command, const orvex::u32* data, orvex::u64 words,
                     orvex::maple::Payload& reply) override {
        return controller->handle(command, data, words, reply);
    }

    std::unique_ptr<orvex::maple::Controller> controller;
};

}  // namespace tavun

// The per-frame local input snapshot the frame services take and restore.
struct TavunInputSnap {
    orvex::maple::ControllerState p1;
    std::uint16_t p2 = 0xFFFF;
    bool p2_live = false;
};

// Process-wide input state (main thread only).
extern orvex::maple::ControllerState* g_p1_state;  // null until attached
extern std::uint16_t g_tavun_net_inputs[2];           // ports A and B while substituted
extern bool g_tavun_net_inputs_on;

// The player-1 pad's button word; 0xFFFF when no pad state is attached.
std::uint16_t tavun_net_local_buttons();
TavunInputSnap tavun_input_capture();
void tavun_input_apply(const TavunInputSnap& snap);

// The second player's live button word, latched each frame by the window.
void tavun_set_p2_live_input(std::uint16_t word);
bool tavun_has_p2_live_input();
std::uint16_t tavun_p2_live_input();
void tavun_p2_live_restore(std::uint16_t word, bool sampled);
