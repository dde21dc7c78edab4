#pragma once

// Video memory for the framebuffer console tests: the 32-bit access area as a device region
// that keeps every halfword stored, and helpers to read back pixels of a frame.

#include <map>

#include "gen/records/fb_console.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {

namespace fc = fb_console;

class VideoMemory : public DeviceModel {
public:
    u64 read(u32 address, u32 size) override {
        u64 v = 0;
        for (u32 i = 0; i < size; ++i) v |= u64(byte(address + i)) << (8 * i);
        return v;
    }
    void write(u32 address, u32 size, u64 value) override {
        for (u32 i = 0; i < size; ++i) bytes[(address + i) & 0x1fffffff] = u8(value >> (8 * i));
    }
    u8 byte(u32 address) const {
        auto it = bytes.find(address & 0x1fffffff);
        return it == bytes.end() ? 0 : it->second;
    }
    std::map<u32, u8> bytes;
};

class ConsoleTest : public GuestTest {
protected:
    static constexpr u32 kFrame = 0xa5200000;

    void SetUp() override {
        GuestTest::SetUp();
        mem.add_device_model(0x05000000, 0x05800000, video);
    }
    void prepare(u32 r4 = 0, u32 r5 = 0) {
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = r4;
        ctx.r[5] = r5;
    }
    static u32 field(u32 offset) { return fc::kConsole + offset; }
    // The video stores of the runs, as (address, value).
    std::vector<std::pair<u32, u32>> video_stores() const {
        std::vector<std::pair<u32, u32>> out;
        for (const StoreRecord& s : mem.stores)
            if ((s.address & 0x1f000000) == 0x05000000 || (s.address & 0x1f000000) == 0x04000000)
                out.emplace_back(s.address, u32(s.value));
        return out;
    }

    VideoMemory video;
};

}  // namespace orvex::gen::test
