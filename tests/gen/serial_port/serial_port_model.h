#pragma once

// A scripted SCIF for the serial port driver tests: settable status and line-status words, a
// receive byte queue, every register write logged with the interrupt mask level it was made at,
// and the transmitted bytes.

#include <deque>
#include <string>
#include <vector>

#include "gen/records/kernel.h"
#include "gen/records/serial_port.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {

namespace sp = serial_port;

struct PortWrite {
    u32 address;
    u32 size;
    u32 value;
    u32 imask;
    bool operator==(const PortWrite&) const = default;
};

class ScifModel : public DeviceModel {
public:
    explicit ScifModel(const sh4::Ctx& ctx) : ctx_(ctx) {}
    u64 read(u32 address, u32) override {
        switch (address) {
        case sp::kScfsr2: return status;
        case sp::kSclsr2: return line_status;
        case sp::kScfrdr2: {
            const u8 c = received.empty() ? 0 : received.front();
            if (!received.empty()) received.pop_front();
            return c;
        }
        case kernel::kIprc: return iprc;
        default: return 0;
        }
    }
    void write(u32 address, u32 size, u64 value) override {
        writes.push_back({address, size, u32(value), (ctx_.sr >> 4) & 15});
        if (address == sp::kScftdr2) sent += char(value);
        if (address == kernel::kIprc) iprc = u16(value);
    }

    u16 status = sp::kTdfe | sp::kTend;
    u16 line_status = 0;
    u16 iprc = 0;
    std::deque<u8> received;
    std::vector<PortWrite> writes;
    std::string sent;

private:
    const sh4::Ctx& ctx_;
};

class SerialPortTest : public GuestTest {
protected:
    static constexpr u32 kVbr = 0x8c00f000;
    static constexpr u32 kRing = 0x8c300000;

    void SetUp() override {
        GuestTest::SetUp();
        mem.add_device_model(0x1fe80000, 0x1fe80028, scif);
        mem.add_device_model(0x1fd00000, 0x1fd00010, scif);
        ctx.vbr = kVbr;
    }
    void prepare(u32 r4 = 0) {
        mem.clear_logs();
        scif.writes.clear();
        scif.sent.clear();
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = r4;
    }
    static u32 field(u32 offset) { return sp::kState + offset; }
    void set_ring(u32 size, u32 head, u32 tail, u32 error = 0) {
        mem.record(sp::kState)
            .word(sp::kRxBuffer, kRing)
            .word(sp::kRxSize, size)
            .word(sp::kRxHead, head)
            .word(sp::kRxTail, tail)
            .word(sp::kRxError, error);
    }

    ScifModel scif{ctx};
};

}  // namespace orvex::gen::test
