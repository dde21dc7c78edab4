#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "app/frame_pacing.h"
#include "app/frame_services.h"

namespace orvex {
class System;
}

// The three callables a windowed run adds to its hooks: the render hand-off, the host wait of
// netplay and the windowed frame callback, which wraps the base frame callback to present,
// pace, keep the window answering and read both players' controls once per guest frame.

// Scripted presses: (first frame, active-low button mask) pairs.
using PressList = std::vector<std::pair<std::uint64_t, std::uint16_t>>;

// Gives each render's display list to the window, after the render callable set before it.
class WindowRender {
public:
    using Previous = std::function<void(std::span<const std::uint32_t>)>;
    WindowRender(Previous previous, FrameWindow& window, FrameServices& services,
                 const std::uint32_t* pvr_regs);
    void operator()(std::span<const std::uint32_t> words);

private:
    Previous previous_;
    FrameWindow& window_;
    FrameServices& services_;
    const std::uint32_t* pvr_regs_;
};

// Keeps the window drawing and answering while netplay waits for the peer.
void net_host_wait(FrameWindow& window, const orvex::System& machine);

class WindowFrame {
public:
    // The process-wide values of the frame callback, kept across in-process restarts.
    struct Carry {
        std::uint64_t replay_prev_cycles = 0;  // guest cycles at the previous frame
        std::int64_t ra_wake = 0;              // host time of the previous wake-up
    };

    WindowFrame(std::function<void()> base_vblank, FrameWindow& window, FrameServices& services,
                PacingClock& clock, orvex::System& machine, const bool& unthrottled,
                const PressList& presses, orvex::maple::Controller* const& controller,
                Carry& carry);

    // Once per guest frame, at the end of vertical blanking.
    void operator()();

    FramePacer pacer;

private:
    // Polls and draws until `waiting` turns false; the time spent is not caught up.
    template <class Waiting>
    void hold(std::uint64_t frames, std::uint64_t cycles, Waiting waiting);
    void clear_test_button_while_timed(std::uint16_t& buttons);

    std::function<void()> base_vblank_;
    FrameWindow& window_;
    FrameServices& services_;
    PacingClock& clock_;
    orvex::System& machine_;
    const bool& unthrottled_;
    const PressList& presses_;
    orvex::maple::Controller* const& controller_;
    Carry& carry_;
};

// The Carry of the program's frame callbacks.
WindowFrame::Carry& window_frame_carry();
