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

}  // namespace tavun::devtrace
