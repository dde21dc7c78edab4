#pragma once

#include <string>

#include "runtime/mmio.h"

// The SH-4's serial interface with FIFO as far as the guest's transmit path needs it: the status
// register always shows the transmitter ready and nothing received, and every byte written to
// the transmit FIFO is kept. Mapped in the control area over 0xffe80000-0xffe80028.
class SerialCapture : public orvex::mem::MmioHandler {
public:
    static constexpr orvex::mem::u32 kBase = 0xffe80000;
    static constexpr orvex::mem::u32 kEnd = 0xffe80028;

    orvex::mem::u32 read(orvex::mem::u32 address, orvex::mem::u32 size) override;
    void write(orvex::mem::u32 address, orvex::mem::u32 value, orvex::mem::u32 size) override;

    std::string text;  // every transmitted byte, as sent
};

// The end-of-run section of the captured text; empty when the guest sent nothing.
std::string serial_output_section(const SerialCapture& serial);
