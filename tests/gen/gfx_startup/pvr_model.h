#pragma once

// Device fixtures of the graphics library's start-up: a counting TMU channel 0 and the PVR
// core and system block registers the core set-up reads.

#include <vector>

#include "tests/gen/kit/fixture_memory.h"

namespace orvex::gen::test {

// TMU channel 0: TCNT0 counts down by `step` at each read.
class CountingTimer : public DeviceModel {
public:
    u32 count = 100000, step = 10;
    u64 read(u32 address, u32) override {
        if (address != 0xffd8000c) return 0;
        const u32 v = count;
        count -= step;
        return v;
    }
    void write(u32, u32, u64) override {}
};

// The PVR core and system block registers the set-up reads: fixed answers, and SPG_STATUS
// lines in order (the last one repeats). Writes are logged by the memory.
class PvrModel : public DeviceModel {
public:
    u32 id = 0x17fd11db, revision = 0x11, sbrev = 11;
    std::vector<u32> lines = {0, 0, 5, 5, 0};
    std::size_t next_line = 0;
    u32 line_reads = 0;
    u64 read(u32 address, u32) override {
        switch (address & 0x1fffffff) {
        case 0x005f8000: return id;
        case 0x005f8004: return revision;
        case 0x005f689c: return sbrev;
        case 0x005f8044: return 0xffffffff;
        case 0x005f810c:
            ++line_reads;
            return lines[next_line < lines.size() ? next_line++ : lines.size() - 1];
        default: return 0;
        }
    }
    void write(u32, u32, u64) override {}
};

}  // namespace orvex::gen::test
