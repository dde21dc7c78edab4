#include "app/frame_services.h"

#include <vector>

#include "app/neighbour_services.h"
#include "port/input/pad.h"
#include "port/frame/links.h"
#include "port/net/netplay.h"
#include "port/net/session.h"
#include "port/replay/play.h"
#include "port/replay/record.h"
#include "port/frame/runahead.h"
#include "port/dev/versus.h"

bool FrameServices::resimulating() { return tavun_rollback_resimulating(); }
int FrameServices::runahead_render_mode() { return tavun_runahead_render_mode(); }
bool FrameServices::runahead_active() { return tavun_runahead_active(); }
bool FrameServices::runahead_take_present() { return tavun_runahead_take_present(); }
bool FrameServices::runahead_real_vblank() { return tavun_runahead_real_vblank(); }
void FrameServices::runahead_tick(double milliseconds) { tavun_runahead_tick(milliseconds); }
void FrameServices::lagtest_render(std::span<const std::uint32_t> words,
                                   const std::uint32_t* regs) {
    tavun_lagtest_render(std::vector<std::uint32_t>(words.begin(), words.end()), regs);
}
bool FrameServices::replay_should_present(std::uint64_t frame) {
    return tavun_replay_should_present(frame);
}
std::uint32_t FrameServices::replay_speed_now() { return tavun_replay_speed_now(); }
bool FrameServices::replay_playing() { return tavun_replay_playing(); }
bool FrameServices::replay_hold_vblank() { return tavun_replay_hold_vblank(); }
void FrameServices::replay_vblank_p1(std::uint64_t frame, std::uint16_t& buttons) {
    tavun_replay_vblank_p1(frame, buttons);
}
void FrameServices::replay_vblank_p2(std::uint64_t frame, std::uint16_t& buttons) {
    tavun_replay_vblank_p2(frame, buttons);
}
std::int64_t FrameServices::net_take_pace_debt_ns() { return tavun_net_take_pace_debt_ns(); }
bool FrameServices::net_fast_forward() { return tavun_net_fast_forward(); }
bool FrameServices::net_on() {
    TavunNetStatus status;
    return tavun_net_status(status);
}
void FrameServices::net_host_flags(std::uint32_t flags) { tavun_net_host_flags(flags); }
void FrameServices::set_p2_live_input(std::uint16_t buttons) { tavun_set_p2_live_input(buttons); }
bool FrameServices::versus_active() { return tavun_versus_active(); }
bool FrameServices::versus_interactive() { return tavun_versus_interactive(); }
void FrameServices::versus_manual(std::uint16_t p1, std::uint16_t p2) {
    tavun_versus_manual(p1, p2);
}
bool FrameServices::versus_arcade_capture() { return tavun_versus_arcade_capture(); }
void FrameServices::versus_arcade_controls(const orvex::maple::ControllerState& p1,
                                           std::uint16_t p2) {
    tavun_versus_arcade_controls(p1, p2);
}

FrameServices& program_frame_services() {
    static FrameServices services;
    return services;
}
