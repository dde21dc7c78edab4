#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace orvex::mem {

// One distinct unmapped access and how often it happened.
struct FaultRecord {
    std::uint32_t address = 0;
    std::uint32_t size = 0;  // bytes
    bool write = false;
    std::uint64_t count = 0;
};

// Unmapped guest accesses, one record per (address, size, direction), at most kMaxRecords of them.
class FaultLog {
public:
    static constexpr std::size_t kMaxRecords = 4096;

    void record(std::uint32_t address, std::uint32_t size, bool write);
    // Sorted by address, reads before writes at one address.
    std::vector<FaultRecord> records() const;
    // One line per record ("0x%08x r4 x3"), then the count of faults that found no room.
    std::string format() const;
    void clear();

    std::unordered_map<std::uint64_t, FaultRecord> map;
    std::uint64_t total = 0;    // every recorded fault, repeats included
    std::uint64_t dropped = 0;  // new faults not stored because the map was full
};

}  // namespace orvex::mem
