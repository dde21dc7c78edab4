#include "port/input/sources.h"

#include "port/input/pad.h"
#include "port/dev/versus.h"
#include "port/wiring/state.h"

namespace tavun {

namespace {
constexpr std::uint16_t kCoin = 1u << 11;
}

std::uint16_t port_a_buttons() {
    if (g_tavun_net_inputs_on) return g_tavun_net_inputs[0];
    return g_p1_state ? g_p1_state->buttons : 0xFFFF;
}

std::uint16_t port_b_buttons(std::uint64_t frame) {
    if (g_tavun_net_inputs_on) return g_tavun_net_inputs[1];
    if (tavun_versus_active()) return tavun_versus_p2();
    if (tavun_has_p2_live_input() && tavun_p2_live_input() != 0xFFFF) return tavun_p2_live_input();
    return state().p2_script.word_at(frame);
}

std::uint8_t board_coin_flags(std::uint64_t frame) {
    std::uint8_t flags = 0;
    if (!(port_a_buttons() & kCoin)) flags |= 1;
    if (!(port_b_buttons(frame) & kCoin)) flags |= 2;
    return flags;
}

}  // namespace tavun
