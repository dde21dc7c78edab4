#include "app/serial_capture.h"

#include <gtest/gtest.h>

#include "runtime/machine/system.h"

namespace {

TEST(SerialCapture, TransmitterAlwaysReadyAndEveryByteKept) {
    orvex::System machine;
    SerialCapture serial;
    machine.memory.map_p4(SerialCapture::kBase, SerialCapture::kEnd, &serial);

    for (orvex::u32 size : {1u, 2u, 4u}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(serial.read(0xffe80010, size), 0x60u);
        EXPECT_EQ(serial.read(0xffe80014, size), 0u);  // receive data: nothing ever arrives
    }
    EXPECT_EQ(machine.memory.read16(0xffe80010), 0x60u);

    for (char c : std::string("OK\r\n"))
        machine.memory.write8(0xffe8000c, static_cast<orvex::u8>(c));
    machine.memory.write32(0xffe8000c, 0x141);  // the low byte only
    machine.memory.write8(0xffe80008, 'x');     // another register: ignored
    EXPECT_EQ(serial.text, "OK\r\nA");
    EXPECT_EQ(serial_output_section(serial), "serial output (5 bytes):\nOK\r\nA\n");
}

TEST(SerialCapture, NoSectionWhenTheGuestSentNothing) {
    SerialCapture serial;
    EXPECT_EQ(serial_output_section(serial), "");
}

}  // namespace
