// Headless frames per second of the demo title with the guest execution probe's read observers
// and write tracer on, against the same run without the probe; and with thousands of listed
// function-entry store pcs, whose look-up on every store must cost no more than with none.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/demo_run.h"

namespace {

double run_fps(unsigned frames) {
    const double fps = demo_run_fps("bench_probe", frames);
    if (fps < 0) std::exit(1);
    return fps;
}

// The probe's input folder: a window over the whole run and eight small section images.
std::filesystem::path probe_folder() {
    const auto dir = std::filesystem::temp_directory_path() / "tavun-bench-probe";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "window.txt") << "0 100000000\n";
    for (int n : {1, 2, 3, 4, 5, 10, 11, 19}) {
        std::string bytes(64, char(n));
        for (int i = 0; i < 16; ++i) bytes[i] = char(0xe0 + i);
        std::ofstream(dir / ("sec" + std::to_string(n) + ".bin"), std::ios::binary) << bytes;
    }
    return dir;
}

// Store pcs that the demo title never executes.
std::string unused_store_pcs(int count) {
    std::string list;
    for (int i = 0; i < count; ++i) list += (i ? "," : "") + std::to_string(0x8d000000u + 2u * i);
    return list;
}

}  // namespace

int main(int argc, char** argv) {
    const unsigned frames = argc > 1 ? static_cast<unsigned>(std::stoul(argv[1])) : 3000;
    const double off = run_fps(frames);

    const auto dir = probe_folder();
    setenv("TAVUN_UNI_PROBE_DIR", dir.c_str(), 1);
    setenv("TAVUN_UNI_READ_RANGE", "8cfff000:8cfff100", 1);  // every read through the observer
    const double on = run_fps(frames);
    setenv("TAVUN_UNI_ENTRY_SNAPSHOT_PC", unused_store_pcs(4096).c_str(), 1);
    const double keyed = run_fps(frames);
    std::filesystem::remove_all(dir);

    std::printf("demo title, %u frames: probe off %.0f frames/s, read observers and write tracer on %.0f frames/s "
                "(%.2fx), with 4096 entry store pcs %.0f frames/s (%.2fx of no pcs)\n",
                frames, off, on, on / off, keyed, keyed / on);
    return 0;
}
