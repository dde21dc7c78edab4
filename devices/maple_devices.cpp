#include "devices/maple_devices.h"

#include <algorithm>
#include <cmath>

#include "devices/maple_device_info.h"

namespace orvex::maple {

void Payload::str(std::string_view text, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) {
        u8(i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0x20);
    }
}

namespace {

constexpr DeviceInfo kControllerInfo = {
    kFnController,
    {0x00, 0x0F, 0x06, 0xFE, 0, 0, 0, 0, 0, 0, 0, 0},
    "Dreamcast Controller",
    430,
    500,
    "Version 1.010,1998/09/28,315-6211-AB   ,Analog Module : The 4th Edition.5/8  +DF",
};

// Rounds to nearest with halves away from zero; the inputs here are never negative.
u8 round_byte(double v) { return static_cast<u8>(std::floor(v + 0.5)); }

}  // namespace

void put_device_info(const DeviceInfo& info, bool with_version, Payload& reply) {
    reply.u32(info.functions);
    reply.append(info.function_data, sizeof info.function_data);
    reply.u8(0xFF);  // area code: every region
    reply.u8(0);     // connector direction
    reply.str(info.product, 30);
    reply.str("Produced By or Under License From SEGA ENTERPRISES,LTD.", 60);
    reply.u16(info.standby_power);
    reply.u16(info.max_power);
    if (!with_version) return;
    reply.str(info.version, 80);
    while (reply.bytes.size() % 4 != 0) reply.u8(0);
}

u8 Controller::handle(u8 command, const u32* data, u64 words, Payload& reply) {
    switch (command) {
    case kDeviceRequest:
    case kAllStatusRequest:
        put_device_info(kControllerInfo, command == kAllStatusRequest, reply);
        return command == kDeviceRequest ? kDeviceStatus : kDeviceAllStatus;
    case kDeviceReset:
    case kDeviceKill:
        return kAcknowledge;
    case kGetCondition:
        if (words < 1 || data[0] != kFnController) return kFunctionNotSupported;
        ++polls;
        reply.u32(kFnController);
        // Bits the pad has no button for always read as released.
        reply.u16(static_cast<u16>(state.buttons | 0xF901));
        reply.u8(state.triggers[0]);
        reply.u8(state.triggers[1]);
        for (u8 axis : state.axes) reply.u8(axis);
        return kDataTransfer;
    default:
        return kUnknownCommand;
    }
}

u8 axis_byte(float negative, float positive) {
    double v = double(positive) - double(negative);
    if (std::isnan(v)) v = 0;
    return round_byte(std::clamp(v, -1.0, 1.0) * 127.5 + 127.5);
}

u8 trigger_byte(float x) {
    double v = std::isnan(x) ? 0.0 : double(x);
    return round_byte(std::clamp(v, 0.0, 1.0) * 255.0);
}

}  // namespace orvex::maple
