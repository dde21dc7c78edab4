#pragma once

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/session.h"

// Runs the demo title headless for `frames` frames through the session driver, set-up and report
// included; answers the frames per second, or -1 (with a line) when the run did not end well.
inline double demo_run_fps(const char* program, unsigned frames) {
    const std::string config = std::string(DEMO_TITLE_DIR) + "/demo.toml";
    std::vector<std::string> args = {program, "--config", config, "--max-frames", std::to_string(frames)};
    std::vector<char*> argv_run;
    for (auto& a : args) argv_run.push_back(a.data());
    argv_run.push_back(nullptr);
    SessionKeep keep;
    const auto start = std::chrono::steady_clock::now();
    const int status = run_session(static_cast<int>(args.size()), argv_run.data(), keep);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (status != 0) {
        std::fprintf(stderr, "%s: the run ended with status %d\n", program, status);
        return -1;
    }
    return frames / seconds;
}
