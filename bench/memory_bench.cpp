// Guest memory throughput and scheduler cost, printed as plain figures.
#include <chrono>
#include <cstdio>

#include "runtime/dc_memory.h"
#include "runtime/scheduler.h"

namespace {

using Clock = std::chrono::steady_clock;
using orvex::u32;
using orvex::u64;

constexpr u32 kIterations = 50'000'000;
constexpr u32 kWindowMask = 0x000FFFFC;  // a 1 MiB window of word addresses

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void report(const char* what, u64 count, double seconds, u64 checksum) {
    std::printf("%-40s %8.1f M/s  (checksum %llx)\n", what, count / seconds / 1e6,
                static_cast<unsigned long long>(checksum));
}

// Keeps the compiler from caching the memory object's fields across the loop.
orvex::Memory& opaque(orvex::Memory& m) {
    asm volatile("" : : "r"(&m) : "memory");
    return m;
}

void bench_memory() {
    orvex::mem::DcMemory dc;
    dc.enable_fast_writes();
    orvex::Memory& m = opaque(dc);

    auto start = Clock::now();
    for (u32 i = 0; i < kIterations; ++i) m.write32_at(0x8C001000, 0x8C000000 + ((i * 4) & kWindowMask), i);
    report("fast-path write32 (RAM)", kIterations, seconds_since(start), 0);

    u64 sum = 0;
    start = Clock::now();
    for (u32 i = 0; i < kIterations; ++i) sum += m.read32_fast(0x8C000000 + ((i * 4) & kWindowMask));
    report("fast-path read32 (RAM)", kIterations, seconds_since(start), sum);

    sum = 0;
    start = Clock::now();
    for (u32 i = 0; i < kIterations; ++i) sum += m.read32(0x8C000000 + ((i * 4) & kWindowMask));
    report("virtual read32 (RAM)", kIterations, seconds_since(start), sum);

    start = Clock::now();
    for (u32 i = 0; i < kIterations; ++i) m.write32(0x8C000000 + ((i * 4) & kWindowMask), i);
    report("virtual write32 (RAM)", kIterations, seconds_since(start), 0);

    dc.hash_writes = true;  // every store now goes through the map and the write hash
    dc.enable_fast_writes();
    start = Clock::now();
    for (u32 i = 0; i < kIterations; ++i) m.write32_at(0x8C001000, 0x8C000000 + ((i * 4) & kWindowMask), i);
    report("write32_at with write hash (RAM)", kIterations, seconds_since(start), dc.write_hash);
    dc.hash_writes = false;

    sum = 0;
    start = Clock::now();
    for (u32 i = 0; i < kIterations; ++i) sum += m.read32(0xA5000000 + ((i * 4) & kWindowMask));
    report("virtual read32 (video memory, 32-bit)", kIterations, seconds_since(start), sum);

    start = Clock::now();
    for (u32 i = 0; i < kIterations; ++i) m.write16_at(0x8C001000, 0x8C000000 + ((i * 2) & kWindowMask), static_cast<orvex::u16>(i));
    report("write16_at (RAM)", kIterations, seconds_since(start), 0);

    orvex::mem::RegisterFile regs(0x005F7C00, 64);
    dc.map_mmio(0x005F7C00, 0x005F7D00, &regs);
    sum = 0;
    start = Clock::now();
    for (u32 i = 0; i < kIterations / 10; ++i) sum += m.read32(0xA05F7C00 + ((i * 4) & 0xFC));
    report("virtual read32 (register file)", kIterations / 10, seconds_since(start), sum);
}

void bench_scheduler() {
    orvex::sched::Scheduler s;
    constexpr int kEvents = 20;  // about what one run registers
    constexpr u64 kFires = 20'000'000;
    u64 fired = 0;
    for (int e = 0; e < kEvents; ++e) {
        const u64 period = 1000 + 37 * e;
        s.add("periodic", [&s, &fired, e, period](u64, u64) {
            ++fired;
            s.request(e, period);
        });
        s.request(e, period);
    }
    const auto start = Clock::now();
    u64 t = 0;
    while (fired < kFires) {
        t += 200;  // a poll every 200 cycles
        if (s.next_deadline() <= t) s.advance_to(t);
    }
    const double secs = seconds_since(start);
    std::printf("%-40s %8.1f ns/event (%llu events, %d registered)\n", "scheduler cost per fired event",
                secs * 1e9 / static_cast<double>(fired), static_cast<unsigned long long>(fired), kEvents);
}

}  // namespace

int main() {
    bench_memory();
    bench_scheduler();
    return 0;
}
