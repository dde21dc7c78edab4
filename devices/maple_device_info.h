#pragma once

#include "devices/maple_devices.h"

namespace orvex::maple {

// The fixed description a device gives in answer to a device or all-status request.
struct DeviceInfo {
    u32 functions;
    u8 function_data[12];
    const char* product;
    u16 standby_power;
    u16 max_power;
    const char* version;  // sent only for the all-status request
};

// Appends the device information block (112 bytes; 192 with the version text).
void put_device_info(const DeviceInfo& info, bool with_version, Payload& reply);

}  // namespace orvex::maple
