#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

class Live;

// The slow-render report of the render hand-off: with TAVUN_SLOW_FRAME_MS set, a render that
// takes at least that long prints what it cost (time, stream, textures, stages, pipelines).

// The window's running totals that the report prints the change of.
struct SlowRenderMarks {
    std::uint64_t textures = 0;  // textures handed out: decoded or found
    std::uint32_t new_keys = 0, redecoded = 0, hits = 0, overwritten = 0, evicted = 0;
    std::uint32_t guest_updates = 0, pipelines = 0;
    double prepare_ms = 0, texture_get_ms = 0, vram_track_ms = 0, gpu_wait_ms = 0;
};

SlowRenderMarks slow_render_marks(const Live& live);

// Prints the report when `ms` reaches the window's threshold; `before` was taken at the start.
void report_slow_render(const Live& live, const SlowRenderMarks& before, double ms,
                        std::size_t words, std::FILE* out = stdout);
