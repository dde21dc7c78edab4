#include "app/slow_render.h"

#include "app/live.h"

SlowRenderMarks slow_render_marks(const Live& live) {
    const auto& t = live.renderer.textures;
    SlowRenderMarks m;
    m.textures = std::uint64_t{t.decoded} + t.hits;
    m.new_keys = t.new_keys;
    m.redecoded = t.redecoded;
    m.hits = t.hits;
    m.overwritten = t.overwritten;
    m.evicted = t.evicted;
    m.guest_updates = t.refreshed;
    m.pipelines = live.renderer.pipeline_count;
    m.prepare_ms = live.offscreen.prepare_ms;
    m.texture_get_ms = t.get_ms;
    m.vram_track_ms = t.vram_track_ms;
    m.gpu_wait_ms = live.offscreen.wait_ms;
    return m;
}

void report_slow_render(const Live& live, const SlowRenderMarks& before, double ms,
                        std::size_t words, std::FILE* out) {
    if (!live.slow_frame_log || ms < live.slow_frame_ms) return;
    const SlowRenderMarks now = slow_render_marks(live);
    std::fprintf(out,
                 "slow render frame %llu: %.1f ms, stream %zu words, textures +%llu (new %u, "
                 "redec %u, hits %u, overwritten %u, evicted %u)\n",
                 static_cast<unsigned long long>(live.guest_frame), ms, words,
                 static_cast<unsigned long long>(now.textures - before.textures),
                 now.new_keys - before.new_keys, now.redecoded - before.redecoded,
                 now.hits - before.hits, now.overwritten - before.overwritten,
                 now.evicted - before.evicted);
    std::fprintf(out, "  guest_updates +%u\n", now.guest_updates - before.guest_updates);
    std::fprintf(out,
                 "  stages: prepare %.3f ms (texture_get %.3f, vram_track %.3f), gpu_wait %.3f ms, "
                 "pipelines +%u\n",
                 now.prepare_ms - before.prepare_ms, now.texture_get_ms - before.texture_get_ms,
                 now.vram_track_ms - before.vram_track_ms, now.gpu_wait_ms - before.gpu_wait_ms,
                 now.pipelines - before.pipelines);
    std::fflush(out);
}
