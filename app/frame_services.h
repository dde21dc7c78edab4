#pragma once

#include <cstdint>
#include <span>

#include "devices/maple_devices.h"

// What the windowed frame asks of the window front end and of the replay, run-ahead, netplay
// and versus services. The program's implementations call the window and the services; tests
// give their own.

// The window front end as the frame callback and the render hand-off use it.
class FrameWindow {
public:
    virtual ~FrameWindow() = default;
    // One event pass; false when the window was closed or the player quit.
    virtual bool present_poll(std::uint64_t frame, std::uint64_t cycles) = 0;
    // Draws and presents one window frame.
    virtual void present_draw(std::uint64_t frame) = 0;
    // Draws a guest render into the window's offscreen image.
    virtual void render(std::span<const std::uint32_t> words) = 0;
    // Fills the buttons, triggers and first stick of player 0 or 1 from the bindings.
    virtual void read_controls_raw(orvex::maple::ControllerState& state,
                                   std::uint32_t player) const = 0;
    // The controllers menu or the F2 menu is open.
    virtual bool menu_open() const = 0;
    // Buttons to report released until let go, per player (set by the menus).
    virtual std::uint16_t& release_latch(std::uint32_t player) = 0;
    // Steady-clock time until which the test button reads pressed (set by an F2 menu action).
    virtual std::int64_t timed_press_deadline_ns() const = 0;
    virtual bool low_latency() const = 0;
    // The last poll starts the input-to-display latency measurement of the next draw.
    virtual void mark_input_time() = 0;
};

// The services of the frame callback; each default calls the service itself.
class FrameServices {
public:
    virtual ~FrameServices() = default;
    virtual bool resimulating();
    virtual int runahead_render_mode();
    virtual bool runahead_active();
    virtual bool runahead_take_present();
    virtual bool runahead_real_vblank();
    virtual void runahead_tick(double milliseconds);
    virtual void lagtest_render(std::span<const std::uint32_t> words,
                                const std::uint32_t* pvr_regs);
    virtual bool replay_should_present(std::uint64_t frame);
    virtual std::uint32_t replay_speed_now();
    virtual bool replay_playing();
    virtual bool replay_hold_vblank();
    virtual void replay_vblank_p1(std::uint64_t frame, std::uint16_t& buttons);
    virtual void replay_vblank_p2(std::uint64_t frame, std::uint16_t& buttons);
    virtual std::int64_t net_take_pace_debt_ns();
    virtual bool net_fast_forward();
    virtual bool net_on();
    virtual void net_host_flags(std::uint32_t flags);
    virtual void set_p2_live_input(std::uint16_t buttons);
    virtual bool versus_active();
    virtual bool versus_interactive();
    virtual void versus_manual(std::uint16_t p1, std::uint16_t p2);
    virtual bool versus_arcade_capture();
    virtual void versus_arcade_controls(const orvex::maple::ControllerState& p1, std::uint16_t p2);
};

// The process's services.
FrameServices& program_frame_services();

// A release latch applied to a button word: latched buttons read released, and the latch keeps
// only those still held, so each reads released until it has been let go once.
inline void apply_release_latch(std::uint16_t& buttons, std::uint16_t& latch) {
    const std::uint16_t still_held = latch & static_cast<std::uint16_t>(~buttons);
    buttons |= latch;
    latch = still_held;
}
