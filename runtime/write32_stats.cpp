// Process-wide counters of where write32 stores go, printed at exit when ORVEX_WRITE32_STATS is on.
#include <cstdio>
#include <cstdlib>

#include "runtime/dc_memory.h"

namespace orvex::mem {

Write32Stats& write32_stats() {
    static Write32Stats stats;
    return stats;
}

std::string format_write32_stats() {
    const Write32Stats& s = write32_stats();
    auto ull = [](u64 v) { return static_cast<unsigned long long>(v); };
    char text[512];
    std::snprintf(text, sizeof text,
                  "write32 stats: total=%llu leaf=%llu slow=%llu\n"
                  "  slow: sq=%llu utlb_addr=%llu utlb_data=%llu utlb_assoc=%llu ccn=%llu\n"
                  "  slow: ram_observed=%llu ocram=%llu vram=%llu bytes_area0=%llu device=%llu "
                  "unmapped=%llu other=%llu\n",
                  ull(s.total), ull(s.leaf), ull(s.slow), ull(s.sq), ull(s.utlb_addr),
                  ull(s.utlb_data), ull(s.utlb_assoc), ull(s.ccn), ull(s.ram_observed),
                  ull(s.ocram), ull(s.vram), ull(s.bytes_area0), ull(s.device), ull(s.unmapped),
                  ull(s.other));
    return text;
}

namespace {
void print_write32_stats() { std::fputs(format_write32_stats().c_str(), stderr); }
}  // namespace

// Reads the switch once, at the first construction of an address map in the process.
void init_write32_stats() {
    static const bool once = [] {
        const char* v = std::getenv("ORVEX_WRITE32_STATS");
        if (v && v[0] != '\0' && v[0] != '0') {
            write32_stats().on = true;
            std::atexit(print_write32_stats);
        }
        return true;
    }();
    (void)once;
}

// Classifies one slow write32 before it is performed.
void DcMemory::count_write32_slow(u32 a) const {
    Write32Stats& s = write32_stats();
    const u32 phys = a & 0x1FFFFFFFu;
    const u32 area = phys >> 26;
    if ((a & 0xFF000000u) == 0xF6000000u) {
        (a & 0x80 ? s.utlb_assoc : s.utlb_addr) += 1;
    } else if ((a & 0xFF800000u) == 0xF7000000u) {
        s.utlb_data += 1;
    } else if ((a & 0xFFFFFFC0u) == 0xFF000000u) {
        s.ccn += 1;
    } else if (a >= 0xE0000000u) {
        if (a <= 0xE3FFFFFFu)
            s.sq += 1;
        else
            (find(p4, a) ? s.device : s.unmapped) += 1;
    } else if (area == 3) {
        s.ram_observed += 1;
    } else if ((a & 0xFC000000u) == 0x7C000000u) {
        s.ocram += 1;
    } else if (area == 1) {
        s.vram += 1;
    } else if (phys >= 0x04000000u) {
        (find(mmio, phys) ? s.device : s.unmapped) += 1;
    } else {
        const u32 d = a & 0x03FFFFFFu;
        if (d <= 0x1FFFFu && find(mmio, d))
            s.device += 1;
        else if (d < 0x400000u || (a & 0x03800000u) == 0x00800000u)
            s.bytes_area0 += 1;
        else
            s.other += 1;  // the rest of area 0 (device registers and holes) is not a CCN store
    }
}

}  // namespace orvex::mem
