#include "app/window_frame.h"

#include "app/session.h"
#include "runtime/machine/system.h"

namespace {

constexpr std::int64_t kMenuSleepNs = 8'000'000;
constexpr std::uint32_t kMenuOpenFlag = 4;
constexpr std::uint16_t kTestButton = 0x2000;

orvex::maple::ControllerState centred_state() {
    orvex::maple::ControllerState s;
    for (auto& axis : s.axes) axis = 0x80;
    return s;
}

}  // namespace

WindowRender::WindowRender(Previous previous, FrameWindow& window, FrameServices& services,
                           const std::uint32_t* pvr_regs)
    : previous_(std::move(previous)), window_(window), services_(services), pvr_regs_(pvr_regs) {}

void WindowRender::operator()(std::span<const std::uint32_t> words) {
    if (previous_) previous_(words);
    services_.lagtest_render(words, pvr_regs_);
    const int mode = services_.runahead_render_mode();
    if (mode == 0) return;
    if (mode < 0 && services_.resimulating()) return;
    window_.render(words);
}

void net_host_wait(FrameWindow& window, const orvex::System& machine) {
    const std::uint64_t frames = machine.spg.frames();
    if (!window.present_poll(frames, machine.ctx.cycles)) throw StopRun{"the window was closed"};
    window.present_draw(frames);
}

WindowFrame::WindowFrame(std::function<void()> base_vblank, FrameWindow& window,
                         FrameServices& services, PacingClock& clock, orvex::System& machine,
                         const bool& unthrottled, const PressList& presses,
                         orvex::maple::Controller* const& controller, Carry& carry)
    : pacer(clock, clock.now_ns()),
      base_vblank_(std::move(base_vblank)),
      window_(window),
      services_(services),
      clock_(clock),
      machine_(machine),
      unthrottled_(unthrottled),
      presses_(presses),
      controller_(controller),
      carry_(carry) {}

template <class Waiting>
void WindowFrame::hold(std::uint64_t frames, std::uint64_t cycles, Waiting waiting) {
    const std::int64_t began = clock_.now_ns();
    while (waiting()) {
        if (!window_.present_poll(frames, cycles)) throw StopRun{"the window was closed"};
        window_.present_draw(frames);
        clock_.sleep_ns(kMenuSleepNs);
    }
    pacer.offset_ns += clock_.now_ns() - began;
}

void WindowFrame::clear_test_button_while_timed(std::uint16_t& buttons) {
    if (clock_.now_ns() < window_.timed_press_deadline_ns()) buttons &= ~kTestButton;
}

void WindowFrame::operator()() {
    const std::uint64_t frames = machine_.spg.frames();
    const std::uint64_t cycles = machine_.ctx.cycles;

    // Re-simulated frames only do the base work (and a run-ahead present when one is due).
    if (services_.resimulating()) {
        base_vblank_();
        if (services_.runahead_take_present()) window_.present_draw(frames);
        return;
    }

    const bool run_ahead = services_.runahead_active();
    const bool throttled = !unthrottled_;
    const bool early = throttled && (window_.low_latency() || run_ahead);
    const bool real_vblank = run_ahead && throttled && services_.runahead_real_vblank();
    const bool present = services_.replay_should_present(frames);
    if (early && present && (real_vblank || !(run_ahead && throttled)))
        window_.present_draw(frames);

    if (const std::int64_t debt = services_.net_take_pace_debt_ns(); debt > 0)
        pacer.offset_ns += debt;

    pacer.replay_speed(services_.replay_speed_now(), cycles, carry_.replay_prev_cycles);
    carry_.replay_prev_cycles = cycles;

    if (throttled) {
        const std::int64_t now = pacer.pace(cycles, services_.net_fast_forward());
        if (carry_.ra_wake != 0)
            services_.runahead_tick(static_cast<double>(now - carry_.ra_wake) / 1e6);
        carry_.ra_wake = clock_.now_ns();
    }

    if (!window_.present_poll(frames, cycles)) throw StopRun{"the window was closed"};
    if (present && !early) window_.present_draw(frames);

    const bool net_on = services_.net_on();
    orvex::maple::ControllerState p2 = centred_state();
    if (net_on) {
        services_.net_host_flags(window_.menu_open() ? kMenuOpenFlag : 0);
        window_.read_controls_raw(p2, 1);
        apply_release_latch(p2.buttons, window_.release_latch(1));
    } else {
        // The game stands still while a menu is open or a replay is paused.
        hold(frames, cycles, [this] { return window_.menu_open(); });
        if (services_.replay_playing() && services_.replay_hold_vblank())
            hold(frames, cycles,
                 [this] { return services_.replay_playing() && services_.replay_hold_vblank(); });
        window_.read_controls_raw(p2, 1);
        apply_release_latch(p2.buttons, window_.release_latch(1));
        services_.replay_vblank_p2(frames, p2.buttons);
    }
    services_.set_p2_live_input(p2.buttons);

    const bool versus = services_.versus_active();
    if (versus && services_.versus_interactive()) {
        orvex::maple::ControllerState p1 = centred_state();
        window_.read_controls_raw(p1, 0);
        apply_release_latch(p1.buttons, window_.release_latch(0));
        clear_test_button_while_timed(p1.buttons);
        services_.versus_manual(p1.buttons, p2.buttons);
        if (services_.versus_arcade_capture()) services_.versus_arcade_controls(p1, p2.buttons);
    }

    base_vblank_();

    if (orvex::maple::Controller* pad = controller_) {
        std::uint16_t& buttons = pad->state.buttons;
        if (!versus && (presses_.empty() || buttons == 0xffff)) {
            window_.read_controls_raw(pad->state, 0);
            apply_release_latch(buttons, window_.release_latch(0));
            clear_test_button_while_timed(buttons);
        }
        if (net_on) {
            if (window_.menu_open()) buttons = 0xffff;
        } else {
            services_.replay_vblank_p1(frames, buttons);
        }
    }
    window_.mark_input_time();
}

WindowFrame::Carry& window_frame_carry() {
    static WindowFrame::Carry carry;
    return carry;
}
