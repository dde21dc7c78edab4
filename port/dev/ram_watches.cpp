#include <map>
#include <memory>
#include <set>
#include <utility>

#include "port/dev/traces.h"
#include "runtime/machine/system.h"

namespace {

using ull = unsigned long long;
using orvex::u32;
using orvex::u64;

constexpr u32 kWindowMask = ~u32{0x7f};
constexpr u32 kReadWindows[] = {0x8c27cc80, 0x8c217680};  // exact addresses, no mirrors
constexpr u32 kPaletteFirst = 0xa05f9000, kPaletteEnd = 0xa05f9800;  // entries 0-511, uncached
constexpr u32 kPrintedWrites = 240;

struct ReadWatch {
    orvex::System* machine;
    std::shared_ptr<std::set<std::pair<u32, u32>>> seen;

    void operator()(u32 address, u64 value, u32 size) const {
        const u32 window = address & kWindowMask;
        if (window != kReadWindows[0] && window != kReadWindows[1]) return;
        const orvex::sh4::Ctx& ctx = machine->ctx;
        if (!seen->emplace(ctx.pc, address).second) return;
        std::fprintf(stderr, "readwatch: read%u 0x%08x = 0x%08llx at pc 0x%08x pr 0x%08x frame %llu\n", size * 8,
                     address, ull(value), ctx.pc, ctx.pr, ull(machine->spg.frames()));
    }
};

// Writes per guest pc; the summary is printed when the observer goes with its run's memory.
struct PaletteWrites {
    u32 count = 0;
    std::map<u32, u32> per_pc;
    ~PaletteWrites() {
        for (const auto& [pc, writes] : per_pc) std::fprintf(stderr, "mmiowatch summary: pc 0x%08x writes %u\n", pc, writes);
    }
};

struct MmioWatch {
    orvex::System* machine;
    std::shared_ptr<PaletteWrites> state;

    void operator()(u32 address, u32 value, u32 size) const {
        if (address < kPaletteFirst || address >= kPaletteEnd) return;
        const orvex::sh4::Ctx& ctx = machine->ctx;
        ++state->per_pc[ctx.pc];
        if (state->count++ >= kPrintedWrites) return;
        std::fprintf(stderr, "mmiowatch: write%u 0x%08x = 0x%08x at pc 0x%08x pr 0x%08x frame %llu\n", size * 8,
                     address, value, ctx.pc, ctx.pr, ull(machine->spg.frames()));
    }
};

}  // namespace

// Both watches replace the observer they find: the later tool wins the slot.
void tavun_install_read_watch(orvex::System& machine) {
    if (!std::getenv("TAVUN_READ_WATCH")) return;
    machine.memory.on_ram_read = ReadWatch{&machine, std::make_shared<std::set<std::pair<u32, u32>>>()};
}

void tavun_install_mmio_watch(orvex::System& machine) {
    if (!std::getenv("TAVUN_MMIO_WRITE_WATCH")) return;
    machine.memory.on_device_write = MmioWatch{&machine, std::make_shared<PaletteWrites>()};
}
