#include "app/serial_capture.h"

#include <cstdio>

namespace {

constexpr orvex::mem::u32 kStatus = 0x10;        // SCFSR2
constexpr orvex::mem::u32 kTransmit = 0x0c;      // SCFTDR2
constexpr orvex::mem::u32 kTransmitReady = 0x60; // transmit end, transmit FIFO empty

}  // namespace

orvex::mem::u32 SerialCapture::read(orvex::mem::u32 address, orvex::mem::u32) {
    return (address & 0xff) == kStatus ? kTransmitReady : 0;
}

void SerialCapture::write(orvex::mem::u32 address, orvex::mem::u32 value, orvex::mem::u32) {
    if ((address & 0xff) == kTransmit) text.push_back(static_cast<char>(value & 0xff));
}

std::string serial_output_section(const SerialCapture& serial) {
    if (serial.text.empty()) return {};
    char head[64];
    std::snprintf(head, sizeof head, "serial output (%zu bytes):\n", serial.text.size());
    return head + serial.text + "\n";
}
