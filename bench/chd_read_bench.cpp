// CHD sector reads: sequential reads decompress each hunk once; reads that jump to another hunk
// every time decompress once per sector. Prints sectors per second for each codec both ways.
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "devices/chd_ecc.h"
#include "devices/chd_format.h"
#include "devices/gdrom_disc.h"
#include "tests/devices/chd_writer.h"

using namespace orvex;
using namespace orvex::gdrom;

namespace {

constexpr u32 kFrames = 4000;
constexpr u32 kHunkFrames = 8;

double sectors_per_second(Disc& disc, bool sequential) {
    u8 out[2048];
    const auto start = std::chrono::steady_clock::now();
    u32 read = 0;
    for (u32 i = 0; i < kFrames; ++i) {
        // Strided: hunk by hunk, one sector from each, so every read misses the cached hunk.
        const u32 lba =
            sequential ? i
                       : (i % (kFrames / kHunkFrames)) * kHunkFrames + i / (kFrames / kHunkFrames);
        read += disc.read_user(lba, out);
    }
    const double s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (read != kFrames) std::printf("  (only %u of %u sectors read)\n", read, kFrames);
    return kFrames / s;
}

}  // namespace

int main() {
    std::vector<u8> frames;
    for (u32 f = 0; f < kFrames; ++f) {
        std::vector<u8> s = test::mode1_sector(f, 5);
        // Text-like data compresses the way game files do, unlike the random pattern.
        for (u32 i = 16; i < 16 + 2048; ++i) s[i] = u8('a' + (s[i] % 8 == 0 ? s[i] % 26 : i % 13));
        chd::cd_ecc_generate(s.data());
        frames.insert(frames.end(), s.begin(), s.end());
        frames.resize(frames.size() + chd::kCdSubcodeBytes, 0);
    }
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("orvex-chd-bench-" + std::to_string(::getpid()) + ".chd"))
                                 .string();
    const struct {
        const char* name;
        std::vector<u32> codecs;
    } cases[] = {
        {"uncompressed", {}},          {"cdzl", {chd::kCodecCdZlib}}, {"cdlz", {chd::kCodecCdLzma}},
        {"cdzs", {chd::kCodecCdZstd}}, {"cdfl", {chd::kCodecCdFlac}},
    };
    std::printf("CHD reads of %u sectors, hunks of %u frames (sectors per second)\n", kFrames,
                kHunkFrames);
    for (const auto& c : cases) {
        test::ChdSpec image_spec;
        image_spec.frames = frames;
        image_spec.hunk_frames = kHunkFrames;
        image_spec.codecs = c.codecs;
        image_spec.metadata = {{chd::kTagCdTrack,
                          "TRACK:1 TYPE:MODE1_RAW SUBTYPE:NONE FRAMES:" + std::to_string(kFrames)}};
        const test::ChdImage image = test::write_chd(image_spec);
        test::write_file(path, image.bytes);
        std::string error;
        auto disc = open_disc(path, error);
        if (!disc) {
            std::printf("%s: %s\n", c.name, error.c_str());
            return 1;
        }
        const double seq = sectors_per_second(*disc, true);
        const double strided = sectors_per_second(*disc, false);
        std::printf("  %-12s file %8zu bytes  sequential %10.0f  strided %10.0f\n", c.name,
                    image.bytes.size(), seq, strided);
    }
    std::remove(path.c_str());
    return 0;
}
