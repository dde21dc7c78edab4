#include "app/config_suggest.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "runtime/memory.h"

namespace {

using orvex::u32;
using orvex::u64;
using orvex::u8;

constexpr u32 kRegionMask = 0x13ffffff;  // address bits 0-25 and bit 28
constexpr u32 kMainRamArea = 0x0c000000;
constexpr u32 kRamBase = 0x8c000000;
constexpr u32 kScanLimit = 0x10000;
constexpr u32 kBootSnapshotOffset = 0x8000;
constexpr size_t kWindow = 16;
constexpr size_t kMinRun = 48;

std::string format(const char* fmt, auto... args) {
    char line[512];
    std::snprintf(line, sizeof line, fmt, args...);
    return line;
}

u64 load64(const u8* p) {
    u64 v;
    std::memcpy(&v, p, 8);
    return v;
}

u64 window_key(const u8* p) {
    return (load64(p) * 0x9e3779b97f4a7c15ull) ^ (load64(p + 8) + 0x632be59bd9b4e019ull);
}

bool uniform(const u8* p) {
    u32 w[4];
    std::memcpy(w, p, sizeof w);
    return w[0] == w[1] && w[1] == w[2] && w[2] == w[3];
}

// Image offsets of every non-uniform 16-byte window at a multiple of 4, by the window's key.
std::unordered_map<u64, std::vector<u32>> index_image(std::span<const u8> image) {
    std::unordered_map<u64, std::vector<u32>> index;
    index.max_load_factor(1.0f);
    index.reserve(image.size() / 4);
    for (size_t o = 0; o + kWindow <= image.size(); o += 4)
        if (!uniform(image.data() + o))
            index[window_key(image.data() + o)].push_back(static_cast<u32>(o));
    return index;
}

}  // namespace

std::string suggest_entries(const orvex::mem::FaultLog& untranslated_targets, u32 link_address,
                            u64 image_size, const std::vector<u32>& extra) {
    std::vector<std::pair<u32, u64>> found;
    for (const orvex::mem::FaultRecord& r : untranslated_targets.records()) {
        const u32 a = r.address & kRegionMask;
        const u32 candidate = a + kMainRamArea;
        if (candidate < link_address || candidate - link_address >= image_size) continue;
        const bool listed =
            std::any_of(extra.begin(), extra.end(), [a](u32 e) { return (e & kRegionMask) == a; });
        if (!listed) found.emplace_back(candidate, r.count);
    }
    if (found.empty()) return {};
    std::sort(found.begin(), found.end());
    std::string text =
        "# Call targets this run reached that the translator had not found. Paste into the game's\n"
        "# TOML, rebuild, and run again: each one seeds discovery, which usually finds more than\n"
        "# the one function. Addresses are in link space, which is what [functions] expects.\n"
        "[functions]\n";
    for (size_t i = 0; i < found.size(); ++i) {
        const u64 count = found[i].second;
        text += format("%s0x%08X%s  # called %llu time%s\n", i == 0 ? "extra = [" : "         ",
                       found[i].first, i + 1 == found.size() ? "]" : ",",
                       static_cast<unsigned long long>(count), count == 1 ? "" : "s");
    }
    return text;
}

std::string suggest_relocations(const u8* ram, std::span<const u8> image, u32 link_address,
                                u32 load_address, std::span<const u8> boot_snapshot,
                                const std::vector<orvex::translator::Relocation>& relocations) {
    const u32 limit = std::min(load_address & 0xffffff, kScanLimit);
    if (limit < kWindow) return {};
    const auto index = index_image(image);
    std::string text;
    for (u32 c = 0; c + kWindow <= limit;) {
        size_t length = 0;
        u32 source_offset = 0;
        if (const auto it = index.find(window_key(ram + c)); it != index.end()) {
            for (u32 o : it->second) {
                size_t n = 0;
                while (o + n < image.size() && n < limit - c && ram[c + n] == image[o + n]) ++n;
                if (n > length) {
                    length = n;
                    source_offset = o;
                }
            }
        }
        const u32 address = kRamBase + c;
        const bool at_boot =
            c >= kBootSnapshotOffset && c + length <= kBootSnapshotOffset + boot_snapshot.size() &&
            std::memcmp(ram + c, boot_snapshot.data() + (c - kBootSnapshotOffset), length) == 0;
        const bool configured =
            std::any_of(relocations.begin(), relocations.end(),
                        [address](const orvex::translator::Relocation& r) {
                            return r.dest <= address && u64{address} < u64{r.dest} + r.size;
                        });
        if (length < kMinRun || at_boot || configured) {
            c += 4;
            continue;
        }
        const u32 source = link_address + source_offset;
        text += format(
            "  [[relocations]]  # RAM 0x%08x reproduces image 0x%08x for %zu bytes\n"
            "  source = 0x%08X\n  size = 0x%zX\n  dest = 0x%08X\n",
            address, source, length, source, (length + 3) & ~size_t{3}, address);
        c += static_cast<u32>(length & ~size_t{3});
    }
    return text;
}

void emit_config_suggestions(const std::string& entries, const std::string& relocations,
                             const std::string& suggest_path, const char* program,
                             const char* stop_reason, std::FILE* out, std::FILE* err) {
    if (!relocations.empty())
        std::fprintf(
            out,
            "run-time copies of image code below the load address (candidate relocations):\n%s",
            relocations.c_str());
    if (suggest_path.empty()) {
        if (!entries.empty())
            std::fprintf(out,
                         "call targets discovery never reached (--suggest-config FILE writes this "
                         "as TOML):\n%s",
                         entries.c_str());
        return;
    }
    std::FILE* file = std::fopen(suggest_path.c_str(), "wb");
    if (!file) {
        std::fprintf(err, "cannot write %s\n", suggest_path.c_str());
        return;
    }
    std::fprintf(file, "# Suggested by %s from a run that stopped: %s.\n", program, stop_reason);
    std::fputs(entries.c_str(), file);
    if (entries.empty() && relocations.empty())
        std::fputs("# Nothing to add: every call target this run reached was already translated.\n",
                   file);
    if (!relocations.empty()) {
        std::fputs("\n# Regions the program copied out of the image and ran from somewhere else.\n",
                   file);
        std::fputs(relocations.c_str(), file);
    }
    std::fclose(file);
    std::fprintf(out, "wrote %s: %s\n", suggest_path.c_str(),
                 entries.empty() && relocations.empty()
                     ? "nothing to add"
                     : "config to paste into the game's TOML, then rebuild");
}
