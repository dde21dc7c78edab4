#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

// The display-list capture of a run (--dump-ta): writes the parameter words of chosen renders to
// files, and with --dump-vram the video memory and PVR registers as they were for the first of
// them. Default mode: the first 64 renders of more than 512 words in the process, numbered
// FILE.000 to FILE.063; --dump-ta-frame N: the Nth render only; --dump-ta-at-frame N: the first
// render at or after guest frame N.

// Numbered captures written in this process; kept across in-process restarts.
extern std::uint32_t g_ta_capture_sequence;

class TaCapture {
public:
    struct Options {
        std::string file;              // --dump-ta
        std::uint64_t render_number;   // --dump-ta-frame, 0 when not given
        std::uint64_t at_frame;        // --dump-ta-at-frame, 0 when not given
        bool with_video_memory;        // --dump-vram given
    };

    // `frames` is the sync generator's frame count; `vram` the 8 MiB of video memory and
    // `pvr_regs` the core's 2048 register words, both read at each capture.
    TaCapture(Options options, const std::uint64_t& frames, const std::uint8_t* vram,
              const std::uint32_t* pvr_regs, std::FILE* out = stdout);

    void operator()(std::span<const std::uint32_t> words);

    std::uint64_t renders() const { return renders_; }

private:
    void write_video_memory(const std::string& name);

    Options options_;
    const std::uint64_t& frames_;
    const std::uint8_t* vram_;
    const std::uint32_t* pvr_regs_;
    std::FILE* out_;
    std::uint64_t renders_ = 0;
    bool video_captured_ = false;
    bool done_ = false;
};
