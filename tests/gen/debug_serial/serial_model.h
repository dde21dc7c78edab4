#pragma once

// A scripted SCIF and SCI for the debug serial port tests: status registers that become ready
// after a number of reads, a receive queue, and every register write logged in order.

#include <deque>
#include <string>
#include <vector>

#include "gen/records/debug_serial.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {

namespace ds = debug_serial;

inline constexpr u32 kSci = 0xffe00000;
inline constexpr u32 kScif = 0xffe80000;

struct RegisterWrite {
    u32 address;
    u32 size;
    u32 value;
    bool operator==(const RegisterWrite&) const = default;
};

class SerialModel : public DeviceModel {
public:
    u64 read(u32 address, u32 size) override {
        reads.push_back(address);
        switch (address) {
        case kScif + ds::kScfsr2:
            if (!ready(scif_busy_reads)) return 0;
            return ready(scif_end_reads) ? 0x60 : 0x20;
        case kScif + ds::kScfdr2: return received.empty() || !ready(receive_wait_reads) ? 0 : 1;
        case kScif + ds::kScfrdr2: {
            const u8 c = received.empty() ? 0 : received.front();
            if (!received.empty()) received.pop_front();
            return c;
        }
        case kSci + ds::kScssr1: return ready(sci_busy_reads) ? 0x84 : 0;
        case kSci + ds::kScsptr1: return sptr_reads_low > 0 ? (--sptr_reads_low, 0) : sptr;
        case ds::kStbcr: return stbcr;
        default: (void)size; return 0;
        }
    }
    void write(u32 address, u32 size, u64 value) override {
        writes.push_back({address, size, u32(value)});
        if (address == kScif + ds::kScftdr2 || address == kSci + ds::kSctdr1) {
            sent += char(value);
            scif_end_reads = scif_end_delay;
        }
        if (address == ds::kStbcr) stbcr = u8(value);
    }
    // Writes other than the transmitted characters and the status flag clears.
    std::vector<RegisterWrite> setup_writes() const {
        std::vector<RegisterWrite> out;
        for (const RegisterWrite& w : writes)
            if (w.address != kScif + ds::kScftdr2 && w.address != kSci + ds::kSctdr1 &&
                w.address != kScif + ds::kScfsr2 && w.address != kSci + ds::kScssr1)
                out.push_back(w);
        return out;
    }

    std::string sent;
    std::deque<u8> received;
    std::vector<RegisterWrite> writes;
    std::vector<u32> reads;
    u32 scif_busy_reads = 0;   // status reads answering "busy" before it turns ready
    u32 scif_end_delay = 0;    // SCIF status reads after a character before it has left
    u32 sci_busy_reads = 0;
    u32 receive_wait_reads = 0;
    u32 sptr = ds::kScsptrChoose;
    u32 sptr_reads_low = 0;    // SCSPTR1 reads answering 0 before `sptr`
    u8 stbcr = 0x03;

private:
    u32 scif_end_reads = 0;
    bool ready(u32& busy) {
        if (busy == 0) return true;
        --busy;
        return false;
    }
};

class SerialTest : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.add_device_model(kSci, kSci + 0x40, serial);
        mem.add_device_model(kScif, kScif + 0x40, serial);
        mem.add_device_model(ds::kStbcr, ds::kStbcr + 4, serial);
        mem.put32(ds::kSciBaseWord, kSci);
        mem.put32(ds::kScifBaseWord, kScif);
    }
    SerialModel serial;
};

}  // namespace orvex::gen::test
