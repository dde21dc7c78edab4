// Headless frames per second of the demo title, and the real-time factor against the guest's
// 59.83 frames per second: the whole run from the command line, set-up and report included.

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/session.h"

int main(int argc, char** argv) {
    const unsigned frames = argc > 1 ? static_cast<unsigned>(std::stoul(argv[1])) : 20000;
    std::string config = std::string(DEMO_TITLE_DIR) + "/demo.toml";
    std::string frames_text = std::to_string(frames);
    std::vector<std::string> args = {"bench_headless", "--config", config, "--max-frames",
                                     frames_text};
    std::vector<char*> argv_run;
    for (auto& a : args) argv_run.push_back(a.data());
    argv_run.push_back(nullptr);

    SessionKeep keep;
    const auto start = std::chrono::steady_clock::now();
    const int status = run_session(static_cast<int>(args.size()), argv_run.data(), keep);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (status != 0) {
        std::fprintf(stderr, "bench_headless: the run ended with status %d\n", status);
        return 1;
    }
    const double fps = frames / seconds;
    std::printf(
        "headless demo title: %u frames in %.3f s: %.0f frames/s, %.1fx real time (59.83 fps)\n",
        frames, seconds, fps, fps / 59.83);
    return 0;
}
