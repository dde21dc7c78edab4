#include "runtime/fault_log.h"

#include <algorithm>
#include <cstdio>

namespace orvex::mem {

namespace {
std::uint64_t fault_key(std::uint32_t address, std::uint32_t size, bool write) {
    return (std::uint64_t{address} << 8) | (std::uint64_t{size} << 1) | (write ? 1u : 0u);
}
}  // namespace

void FaultLog::record(std::uint32_t address, std::uint32_t size, bool write) {
    total += 1;
    const std::uint64_t key = fault_key(address, size, write);
    if (auto it = map.find(key); it != map.end()) {
        it->second.count += 1;
        return;
    }
    if (map.size() >= kMaxRecords) {
        dropped += 1;
        return;
    }
    map.emplace(key, FaultRecord{address, size, write, 1});
}

std::vector<FaultRecord> FaultLog::records() const {
    std::vector<FaultRecord> out;
    out.reserve(map.size());
    for (const auto& [key, rec] : map) out.push_back(rec);
    std::sort(out.begin(), out.end(), [](const FaultRecord& a, const FaultRecord& b) {
        if (a.address != b.address) return a.address < b.address;
        return !a.write && b.write;
    });
    return out;
}

std::string FaultLog::format() const {
    std::string out;
    char line[96];
    for (const FaultRecord& r : records()) {
        std::snprintf(line, sizeof line, "0x%08x %s%u x%llu\n", r.address, r.write ? "w" : "r",
                      r.size, static_cast<unsigned long long>(r.count));
        out += line;
    }
    if (dropped != 0) {
        std::snprintf(line, sizeof line, "(%llu more unique faults not recorded)\n",
                      static_cast<unsigned long long>(dropped));
        out += line;
    }
    return out;
}

void FaultLog::clear() {
    map.clear();
    total = 0;
    dropped = 0;
}

}  // namespace orvex::mem
