// Headless frames per second of the demo title, and the real-time factor against the guest's
// 59.83 frames per second: the whole run from the command line, set-up and report included.

#include <cstdio>
#include <string>

#include "bench/demo_run.h"

int main(int argc, char** argv) {
    const unsigned frames = argc > 1 ? static_cast<unsigned>(std::stoul(argv[1])) : 20000;
    const double fps = demo_run_fps("bench_headless", frames);
    if (fps < 0) return 1;
    std::printf("headless demo title: %u frames in %.3f s: %.0f frames/s, %.1fx real time (59.83 fps)\n", frames,
                frames / fps, fps, fps / 59.83);
    return 0;
}
