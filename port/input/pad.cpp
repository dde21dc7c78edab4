#include "port/input/pad.h"

#include <cstdio>

#include "devices/maple_device_info.h"
#include "port/input/lag_watch.h"
#include "port/wiring/env.h"

orvex::maple::ControllerState* g_p1_state = nullptr;
std::uint16_t g_tavun_net_inputs[2] = {0xFFFF, 0xFFFF};
bool g_tavun_net_inputs_on = false;

namespace {

std::uint16_t g_player2_buttons = 0xFFFF;
bool g_player2_sampled = false;

constexpr orvex::maple::DeviceInfo kPadInfo = {
    orvex::maple::kFnController,
    {0x00, 0x3F, 0x66, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0},
    "Dreamcast Controller",
    430,
    500,
    "Version 1.010,1998/09/28,315-6211-AB   ,Analog Module : The 4th Edition.5/8  +DF",
};

// Clears g_p1_state when it points into a controller that is going away.
void forget_p1_state(const orvex::maple::Controller* controller) {
    if (controller && g_p1_state == &controller->state) g_p1_state = nullptr;
}

}  // namespace

namespace tavun {

std::uint16_t dc_to_aw_buttons(std::uint16_t w) {
    const auto bit = [w](int n) { return (w >> n) & 1u; };
    std::uint32_t r = w & 0x00FFu;
    r |= 1u << 8;
    r |= (bit(8) & bit(9)) << 9;  // pressed when either is pressed (active-low)
    r |= bit(10) << 10;
    r |= 1u << 11 | 1u << 12;
    r |= bit(12) << 13;
    r |= bit(13) << 14;
    r |= 1u << 15;
    if ((r & 0x30u) == 0) r |= 0x30u;  // up and down together
    if ((r & 0xC0u) == 0) r |= 0xC0u;  // left and right together
    return static_cast<std::uint16_t>(r);
}

AwPad::AwPad(std::function<std::uint16_t()> source, std::unique_ptr<orvex::maple::Controller> controller)
    : buttons(std::move(source)), owned(std::move(controller)) {}

AwPad::~AwPad() { forget_p1_state(owned.get()); }

orvex::u8 AwPad::handle(orvex::u8 command, const orvex::u32* data, orvex::u64 words,
                        orvex::maple::Payload& reply) {
    using namespace orvex::maple;
    switch (command) {
    case kDeviceRequest:
    case kAllStatusRequest:
        ++info_requests;
        put_device_info(kPadInfo, command == kAllStatusRequest, reply);
        return command == kDeviceRequest ? kDeviceStatus : kDeviceAllStatus;
    case kDeviceReset:
    case kDeviceKill:
        return kAcknowledge;
    case kGetCondition: {
        // A request for another function is refused before anything is counted.
        if (words < 1 || data[0] != kFnController) return kFunctionNotSupported;
        ++condition_reads;
        const std::uint16_t w = buttons ? buttons() : 0xFFFF;
        if (owned && g_tavun_lag_watch != 0 && (g_tavun_lag_watch & w) == 0) g_tavun_lag_seen = true;
        const std::uint16_t r = dc_to_aw_buttons(w);
        if (r != 0xFFFF) {
            ++active_reads;
            if (env::enabled("TAVUN_INPUT_TRACE")) {
                std::fprintf(stderr, "tavun AW pad: condition buttons=%04x reads=%llu\n", r,
                             static_cast<unsigned long long>(condition_reads));
            }
        }
        reply.u32(kFnController);
        reply.u16(r);
        for (int i = 0; i < 6; ++i) reply.u8(0x80);
        return kDataTransfer;
    }
    default:
        return kUnknownCommand;
    }
}

PlainPad::PlainPad(std::unique_ptr<orvex::maple::Controller> c) : controller(std::move(c)) {}

PlainPad::~PlainPad() { forget_p1_state(controller.get()); }

}  // namespace tavun

std::uint16_t tavun_net_local_buttons() { return g_p1_state ? g_p1_state->buttons : 0xFFFF; }

TavunInputSnap tavun_input_capture() {
    TavunInputSnap snap;
    if (g_p1_state) snap.p1 = *g_p1_state;
    snap.p2 = tavun_p2_live_input();
    snap.p2_live = tavun_has_p2_live_input();
    return snap;
}

void tavun_input_apply(const TavunInputSnap& snap) {
    if (g_p1_state) *g_p1_state = snap.p1;
    tavun_p2_live_restore(snap.p2, snap.p2_live);
}

void tavun_set_p2_live_input(std::uint16_t word) {
    g_player2_buttons = word;
    g_player2_sampled = true;
}

bool tavun_has_p2_live_input() { return g_player2_sampled; }
std::uint16_t tavun_p2_live_input() { return g_player2_buttons; }

void tavun_p2_live_restore(std::uint16_t word, bool sampled) {
    g_player2_buttons = word;
    g_player2_sampled = sampled;
}
