// The end-of-run searches over a whole program image: the relocation scan of the first 64 KiB
// of RAM against a 2 MiB image (one index of the image, then one look-up per 4-byte step), and
// the report's image match of untranslated targets (a scan of the image per target).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <vector>

#include "app/config_suggest.h"
#include "app/end_report.h"

namespace {

std::vector<std::uint8_t> noise(std::size_t size, std::uint32_t seed) {
    std::vector<std::uint8_t> bytes(size);
    for (auto& b : bytes) {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        b = static_cast<std::uint8_t>(seed >> 24);
    }
    return bytes;
}

double ms_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main() {
    const std::vector<std::uint8_t> image = noise(2 * 1024 * 1024, 0x1234567);
    std::vector<std::uint8_t> ram = noise(16 * 1024 * 1024, 0x7654321);
    // Eight copies of image code below the load address, as a start-up routine makes them.
    for (int i = 0; i < 8; ++i)
        std::copy_n(image.begin() + 0x40000 * i, 0x400, ram.begin() + 0x1000 + 0x1800 * i);
    const std::vector<std::uint8_t> boot(0x8000);

    auto t0 = std::chrono::steady_clock::now();
    const std::string relocations =
        suggest_relocations(ram.data(), image, 0x8c010000, 0x8c010000, boot, {});
    std::printf(
        "relocation scan: 64 KiB of RAM against a 2 MiB image in %.1f ms (%zu bytes of text)\n",
        ms_since(t0), relocations.size());

    t0 = std::chrono::steady_clock::now();
    std::size_t found = 0;
    for (std::uint32_t k = 0; k < 32; ++k)
        found +=
            !end_report_image_match(ram.data(), image, 0x8c010000, 0x8c001000 + 0x1800 * (k % 8))
                 .empty();
    std::printf(
        "image match: 32 untranslated targets against a 2 MiB image in %.1f ms (%zu found)\n",
        ms_since(t0), found);
    return 0;
}
