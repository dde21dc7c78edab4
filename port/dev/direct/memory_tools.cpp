// The direct entry's frame-triggered memory tools: palette and video-memory dumps, a palette
// load, a preload of recorded texture uploads into video memory and a seed of main RAM from a file.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <functional>
#include <string>

#include "port/dev/direct/direct.h"
#include "port/dev/direct/state.h"
#include "port/dev/guest_image.h"
#include "port/dev/traces.h"
#include "runtime/machine/system.h"

namespace tavun::direct {

namespace {

using ull = unsigned long long;
using u32 = std::uint32_t;
using u64 = std::uint64_t;

constexpr u32 kPalette = 0xa05f9000;
constexpr u32 kPaletteWords = 1024;

// A frame list: pieces between commas, each a base-0 number (an empty piece is 0).
std::set<u64> frame_list(const char* name) {
    std::set<u64> frames;
    const char* text = std::getenv(name);
    if (!text) return frames;
    const std::string list = text;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = list.find(',', start);
        frames.insert(std::strtoull(list.substr(start, comma - start).c_str(), nullptr, 0));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return frames;
}

const std::set<u64>& frames_once(std::optional<std::set<u64>>& cached, const char* name) {
    if (!cached) cached = frame_list(name);
    return *cached;
}

u64 frame_once(std::optional<u64>& cached, const char* name) {
    if (!cached) cached = number_or(name, 0);
    return *cached;
}

// A dump at the frames its list names: "<dir>/<kind>-<frame>.bin" (cut to 511 characters, like
// the fixed buffer it is formatted into) written by `write`; a file that cannot be
// opened is skipped without a message.
void frame_dump(const char* dir_variable, const char* frames_variable, std::optional<std::set<u64>>& frames,
                const char* kind, u64 f, const std::function<void(std::FILE*)>& write) {
    const char* dir = std::getenv(dir_variable);
    if (!dir || !*dir || !frames_once(frames, frames_variable).count(f)) return;
    char path[512];
    std::snprintf(path, sizeof path, "%s/%s-%llu.bin", dir, kind, ull(f));
    std::FILE* file = std::fopen(path, "wb");
    if (!file) return;
    write(file);
    std::fclose(file);
    std::fprintf(stderr, "%s dump: %s\n", kind, path);
}

// The palette words read one by one through the memory's 32-bit read.
void write_palette(orvex::System& machine, std::FILE* file) {
    for (u32 i = 0; i < kPaletteWords; ++i) {
        const u32 word = machine.memory.read32(kPalette + 4 * i);
        std::fwrite(&word, 4, 1, file);
    }
}

void palette_load(orvex::System& machine, u64 f) {
    const char* path = std::getenv("TAVUN_PALETTE_LOAD");
    if (!path || !*path) return;
    const u64 at = frame_once(g_state.palette_load_at, "TAVUN_PALETTE_LOAD_FRAME");
    if (at == 0 || at != f) return;
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return;
    u32 word = 0;
    for (u32 i = 0; i < kPaletteWords && std::fread(&word, 4, 1, file) == 1; ++i) host_write32(machine, kPalette + 4 * i, word);
    std::fclose(file);
    std::fprintf(stderr, "palette load: %s at frame %llu\n", path, ull(f));
}

void upload_preload(orvex::System& machine, u64 f) {
    const char* path = std::getenv("TAVUN_PRELOAD_UPLOADS");
    if (!path || !*path) return;
    const u64 at = frame_once(g_state.preload_at, "TAVUN_PRELOAD_AT");
    if (at == 0 || at != f) return;
    const u64 budget = number_or("TAVUN_PRELOAD_BUDGET", 0x100000);
    const u64 window = number_or("TAVUN_PRELOAD_WINDOW", 600);
    const u64 from = number_or("TAVUN_PRELOAD_FROM", at);
    const auto start = std::chrono::steady_clock::now();
    u64 records = 0, bytes = 0;
    if (std::FILE* file = std::fopen(path, "rb")) {
        UploadRecord head{};
        std::uint8_t* vram = machine.memory.vram.get();
        while (std::fread(&head.frame, 8, 1, file) == 1 && std::fread(&head.dest, 4, 1, file) == 1 &&
               std::fread(&head.source, 4, 1, file) == 1 && std::fread(&head.length, 4, 1, file) == 1) {
            const u64 n = std::min(head.length, kUploadDataBytes);
            const bool skipped = bytes + n > budget || head.frame < from || head.frame >= at + window ||
                                 u64(head.dest) + n > guest::kVramBytes;
            if (skipped) {
                if (std::fseek(file, long(n), SEEK_CUR) != 0) break;
                continue;
            }
            if (std::fread(vram + head.dest, 1, n, file) != n) break;
            ++records;
            bytes += n;
        }
        std::fclose(file);
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "preload: %llu records, %llu bytes, %.2f ms at frame %llu\n", ull(records), ull(bytes), ms, ull(f));
    std::fflush(stderr);
}

// The seeded block is clipped to the end of main RAM; the line gives the bytes actually read.
void ram_seed(orvex::System& machine, u64 f) {
    const char* path = std::getenv("TAVUN_RESOURCE_SEED");
    if (!path || !*path) return;
    const u64 at = frame_once(g_state.seed_at, "TAVUN_RESOURCE_SEED_AT");
    if (at == 0 || at != f) return;
    const u32 offset = u32(number_or("TAVUN_RESOURCE_SEED_OFFSET", 0x217000));
    const u32 size = u32(number_or("TAVUN_RESOURCE_SEED_SIZE", 4096));
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return;
    const std::size_t room = offset < guest::kRamBytes ? std::min<u64>(size, guest::kRamBytes - offset) : 0;
    const std::size_t read = room ? std::fread(machine.memory.ram.get() + offset, 1, room, file) : 0;
    std::fclose(file);
    std::fprintf(stderr, "resource seed: %zu bytes at frame %llu\n", read, ull(f));
}

}  // namespace

void memory_tools(orvex::System& machine, u64 f) {
    frame_dump("TAVUN_PALETTE_DUMP_DIR", "TAVUN_PALETTE_DUMP_FRAMES", g_state.palette_frames, "palette", f,
               [&](std::FILE* file) { write_palette(machine, file); });
    palette_load(machine, f);
    frame_dump("TAVUN_VRAM_DUMP_DIR", "TAVUN_VRAM_DUMP_FRAMES", g_state.vram_frames, "vram", f,
               [&](std::FILE* file) { std::fwrite(machine.memory.vram.get(), 1, guest::kVramBytes, file); });
    upload_preload(machine, f);
    ram_seed(machine, f);
}

}  // namespace tavun::direct
