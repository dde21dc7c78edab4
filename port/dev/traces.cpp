#include "port/dev/traces.h"

#include <set>
#include <unordered_set>
#include <utility>

#include "runtime/machine/system.h"

namespace tavun::devtrace {

namespace {

using ull = unsigned long long;
using orvex::u32;
using orvex::u64;

constexpr u64 kReadWatchLines = 1000;
constexpr u64 kWriteWatchLines = 2000;

bool all_digits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace

File open_file(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return nullptr;
    return File(f, [](std::FILE* p) { std::fclose(p); });
}

bool parse_frame_window(const std::string& text, u64& first, u64& last) {
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) return false;
    const std::string a = text.substr(0, colon);
    const std::string b = text.substr(colon + 1);
    if (!all_digits(a) || !all_digits(b) || a.size() > 19 || b.size() > 19) return false;
    first = std::stoull(a);
    last = std::stoull(b);
    return first <= last;
}

hooks::CallHook entry_trace(orvex::System& machine, File file, u64 first, u64 last) {
    auto seen = std::make_shared<std::unordered_set<u32>>();
    return [&machine, file, first, last, seen](orvex::sh4::Ctx& ctx, orvex::Memory&, u32 target) {
        const u64 frame = machine.spg.frames();
        const bool in_window = (first || last) && frame >= first && frame <= last;
        if (seen->insert(target).second) {
            std::fprintf(file.get(), "first %08x frame %llu pr %08x\n", target, ull(frame), ctx.pr);
        } else if (in_window) {
            std::fprintf(file.get(), "call %08x frame %llu pr %08x\n", target, ull(frame), ctx.pr);
        }
    };
}

std::function<void(u32, u64, u32)> read_watch(orvex::System& machine) {
    auto seen = std::make_shared<std::set<std::pair<u32, u32>>>();
    return [&machine, seen](u32 address, u64 value, u32 size) {
        if (seen->size() >= kReadWatchLines) return;
        const u32 pc = machine.memory.load_pc;
        if (!seen->emplace(address, pc).second) return;
        std::fprintf(stderr, "read watch: addr=%08x size=%u value=%llx pc=%08x frame=%llu\n", address,
                     size, ull(value), pc, ull(machine.spg.frames()));
    };
}

std::function<void(u32, u32, u32)> write_watch(orvex::System& machine) {
    auto seen = std::make_shared<std::set<std::pair<u32, u32>>>();
    return [&machine, seen](u32 address, u32 value, u32 size) {
        if (seen->size() >= kWriteWatchLines) return;
        if (!seen->emplace(address, value).second) return;
        std::fprintf(stderr, "mmio write watch: addr=%08x value=%08x size=%u pc=%08x frame=%llu\n",
                     address, value, size, machine.memory.store_pc, ull(machine.spg.frames()));
    };
}

void install_ta_list_trace(orvex::System& machine, File file, const TaListSettings& settings) {
    // What the hooks share: the guest function most recently entered.
    struct Shared {
        u32 last_call = 0;
    };
    auto shared = std::make_shared<Shared>();
    auto active = [&machine, settings] {
        const u64 frame = machine.spg.frames();
        return frame >= settings.first && frame <= settings.last;
    };

    if (settings.resolve) {
        hooks::chain_return([file, active](orvex::sh4::Ctx&, orvex::Memory&, u32 target, u32 call_pc,
                                           u32 return_address) {
            if (active()) {
                std::fprintf(file.get(), "return %08x call_pc %08x to %08x\n", target, call_pc,
                             return_address);
            }
        });
    }
    hooks::chain_call([&machine, file, shared, active](orvex::sh4::Ctx&, orvex::Memory&, u32 target) {
        shared->last_call = target;
        if (active()) std::fprintf(file.get(), "call %08x frame %llu\n", target, ull(machine.spg.frames()));
    });

    auto& memory = machine.memory;
    auto previous_flush = memory.on_sq_flush;
    memory.on_sq_flush = [previous_flush, file, shared, active](u32 pref, u32 target, const u32* words) {
        if (previous_flush) previous_flush(pref, target, words);
        if (!active()) return;
        std::fprintf(file.get(), "sq %08x -> %08x in %08x:", pref, target, shared->last_call);
        for (int i = 0; i < 8; ++i) std::fprintf(file.get(), " %08x", words[i]);
        std::fputc('\n', file.get());
    };
    auto previous_write = memory.on_ram_write;
    const u32 watch = settings.watch & orvex::sh4::kAddrMask;
    memory.on_ram_write = [previous_write, &machine, file, shared, active, watch](u32 address, u64 value,
                                                                               u32 size) {
        if (previous_write) previous_write(address, value, size);
        if (watch == 0 || !active()) return;
        const u32 a = address & orvex::sh4::kAddrMask;
        if (watch < a || watch >= a + size) return;
        std::fprintf(file.get(), "store %08x = %llx size %u pc %08x in %08x\n", address, ull(value), size,
                     machine.memory.store_pc, shared->last_call);
    };
}

}  // namespace tavun::devtrace
