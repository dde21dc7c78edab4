#include "app/slow_render.h"

#include <gtest/gtest.h>

#include "app/live.h"
#include "devices/pvr_core.h"
#include "runtime/machine/system.h"
#include "tests/app/capture.h"

namespace {

TEST(SlowRender, ReportsWhatARenderAtOrOverTheThresholdCost) {
    orvex::System machine;
    orvex::pvr::Core core(machine.scheduler, machine.holly_intc, machine.spg, machine.memory);
    Live live(machine.memory, core);  // not started: only its counters are used
    live.slow_frame_log = true;
    live.slow_frame_ms = 20;
    live.guest_frame = 321;
    auto& t = live.renderer.textures;
    t.decoded = 10;
    t.hits = 5;
    const SlowRenderMarks before = slow_render_marks(live);
    t.decoded += 4;  // one new, three re-decoded
    t.new_keys += 1;
    t.redecoded += 3;
    t.hits += 7;
    t.overwritten += 2;
    t.evicted += 1;
    t.refreshed += 3;
    t.get_ms += 1.5;
    t.vram_track_ms += 0.25;
    live.offscreen.prepare_ms += 4.0;
    live.offscreen.wait_ms += 12.5;
    live.renderer.pipeline_count += 2;

    orvex::test::StreamCapture out;
    report_slow_render(live, before, 19.9, 4096, out.stream());
    EXPECT_EQ(out.text(), "");
    report_slow_render(live, before, 20.0, 4096, out.stream());
    EXPECT_EQ(out.text(),
              "slow render frame 321: 20.0 ms, stream 4096 words, textures +11 (new 1, redec 3, "
              "hits 7, overwritten 2, evicted 1)\n"
              "  guest_updates +3\n"
              "  stages: prepare 4.000 ms (texture_get 1.500, vram_track 0.250), gpu_wait 12.500 "
              "ms, pipelines +2\n");

    live.slow_frame_log = false;  // TAVUN_SLOW_FRAME_MS was not set
    orvex::test::StreamCapture quiet;
    report_slow_render(live, before, 500, 4096, quiet.stream());
    EXPECT_EQ(quiet.text(), "");
}

}  // namespace
