#pragma once

// A device that reads back what was last written to each address (0 before), for on-chip
// registers and cache arrays whose accesses a test checks in order through the device log.

#include <map>

#include "tests/gen/kit/fixture_memory.h"

namespace orvex::gen::test {

class RegisterFile : public DeviceModel {
public:
    u64 read(u32 address, u32) override {
        auto it = values.find(address);
        return it == values.end() ? 0 : it->second;
    }
    void write(u32 address, u32, u64 value) override { values[address] = u32(value); }
    std::map<u32, u32> values;
};

}  // namespace orvex::gen::test
