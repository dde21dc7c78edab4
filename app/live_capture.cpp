// Screenshots and frame captures. A report line is printed only for files really written.

#include <cstdio>
#include <memory>

#include "app/live.h"
#include "devices/pvr_core.h"
#include "runtime/dc_memory.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Writes bytes to path; true when everything reached the file and it closed cleanly.
bool write_file(const std::string& path, const void* data, size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool wrote = size == 0 || std::fwrite(data, 1, size, f) == size;
    return (std::fclose(f) == 0) && wrote;
}

}  // namespace

bool Live::screenshot_to(const std::string& path) {
    if (screenshot_presented) {
        std::vector<std::uint8_t> rgb;
        std::uint32_t w = 0, h = 0;
        if (!window.read_pixels(rgb, w, h)) {
            std::fputs("could not read the presented image back\n", stderr);
            return false;
        }
        std::string header = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) return false;
        bool ok = std::fwrite(header.data(), 1, header.size(), f) == header.size();
        ok = ok && std::fwrite(rgb.data(), 1, rgb.size(), f) == rgb.size();
        return (std::fclose(f) == 0) && ok;
    }
    const std::uint32_t w = shown.width, h = shown.height;
    const std::uint32_t* source = shown_is_offscreen ? offscreen.pixels() : decoded_pixels.data();
    const size_t count = size_t(w) * h;
    if (!source || (!shown_is_offscreen && decoded_pixels.size() < count)) return false;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fprintf(f, "P6\n%u %u\n255\n", w, h) > 0;
    std::vector<std::uint8_t> row(size_t(w) * 3);
    for (std::uint32_t y = 0; ok && y < h; ++y) {
        for (std::uint32_t x = 0; x < w; ++x) {
            const std::uint32_t p = source[size_t(y) * w + x];
            row[x * 3] = p & 0xff;
            row[x * 3 + 1] = (p >> 8) & 0xff;
            row[x * 3 + 2] = (p >> 16) & 0xff;
        }
        ok = std::fwrite(row.data(), 1, row.size(), f) == row.size();
    }
    return (std::fclose(f) == 0) && ok;
}

void Live::screenshot() {
    const std::uint32_t n = screenshot_count++;
    char name[64];
    std::snprintf(name, sizeof name, "screenshot-%03u.ppm", n);
    if (screenshot_to(name))
        std::printf("wrote %s: presented frame %llu, guest frame %llu\n", name,
                    (unsigned long long)presented_frames, (unsigned long long)guest_frame);
    else
        std::fprintf(stderr, "cannot write %s\n", name);
}

void Live::capture() {
    const std::uint32_t n = capture_count++;
    char base_text[64];
    std::snprintf(base_text, sizeof base_text, "capture-%03u", n);
    const std::string base = base_text;
    std::vector<std::string> failed;
    if (!screenshot_to(base + ".ppm")) failed.push_back(base + ".ppm");
    if (!ta_words.empty() &&
        !write_file(base + ".ta", ta_words.data(), ta_words.size() * sizeof(std::uint32_t)))
        failed.push_back(base + ".ta");
    if (!write_file(base + ".vram", memory->vram.get(), 0x800000))
        failed.push_back(base + ".vram");
    if (!write_file(base + ".vram.regs", core->state.regs, sizeof core->state.regs))
        failed.push_back(base + ".vram.regs");
    const auto& t = renderer.textures;
    char report[1024];
    const int length = std::snprintf(
        report, sizeof report,
        "guest frame %llu, presented frame %llu\n"
        "renders %llu, backgrounds %llu, written back %llu\n"
        "textures: %u decoded, %u failed, %u overwritten\n"
        "textures refreshed after guest VRAM writes: %u\n"
        "display: %s\n"
        "source: %s\n"
        "parameter words: %zu\n",
        (unsigned long long)guest_frame, (unsigned long long)presented_frames,
        (unsigned long long)renders, (unsigned long long)backgrounds,
        (unsigned long long)written_back, t.decoded, t.failed, t.overwritten, t.vram_refreshes,
        shown.describe().c_str(), shown_is_offscreen ? "the renderer" : "video memory",
        ta_words.size());
    if (!write_file(base + ".txt", report, size_t(std::max(0, std::min(length, 1023)))))
        failed.push_back(base + ".txt");
    if (failed.empty()) {
        std::printf("captured %s.{ppm,ta,vram,vram.regs,txt} at guest frame %llu\n",
                    base.c_str(), (unsigned long long)guest_frame);
    } else {
        for (const std::string& path : failed)
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
    }
}
