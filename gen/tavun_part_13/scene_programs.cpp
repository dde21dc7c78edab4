// Scene step programs of the progression, the idle loop's scene 0x100, the timed scene 0x200 and
// the start screen's entry: each a chain of system-task callbacks built from the shared steps.
#include "gen/tavun_part_13/scene_programs.h"

#include "gen/records/scene_program.h"
#include "gen/scene_program.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace scene_step;
namespace sp = scene_program;

namespace {
constexpr u32 kStartScreenWait = 0x8c0ea2c4;
constexpr u32 kScene8Program = 0x8c0eab7c;
}  // namespace

// Scene 0x100, script 0: overlay after 1450 frames, plain exit.
TAVUN_FUNCTION(fn_8c0e978c) {
    pattern_entry<0x8c0e978c, Program{sp::kSceneIdle100, 0, 0x8c095750, kBlack, kScene8Program,
                                      0x8c0e9838, false}>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0e9838) {
    drawing_wait<0x8c0e9838, 0x8c0e98ec, kIdleOverlayFloats, DrawingWait::counting>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0e98ec) { exit_step<0x8c0e98ec, Handover::restore_triangle>(ctx, mem, resume_pc); }

// Scene 0x307, script 5 (rank 12): clears only resource_frames.
TAVUN_FUNCTION(fn_8c0e994c) {
    pattern_entry<0x8c0e994c, Program{sp::kSceneScripted307, 5, 0x8c095750, kBlack,
                                      sp::kProgression, 0x8c0e99f0, true}>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0e99f0) { skippable_wait<0x8c0e99f0, 0x8c0e9a6c>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0e9a6c) {
    exit_step<0x8c0e9a6c, Handover::restore, Fade::black, sp::fade_level(0)>(ctx, mem, resume_pc);
}

// Scene 0x307, script 6 (rank 13).
TAVUN_FUNCTION(fn_8c0e9b0c) {
    pattern_entry<0x8c0e9b0c, Program{sp::kSceneScripted307, 6, 0x8c095800, kBlack,
                                      sp::kProgression, 0x8c0e9bb8, false}>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0e9bb8) { skippable_wait<0x8c0e9bb8, 0x8c0e9c34>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0e9c34) {
    exit_step<0x8c0e9c34, Handover::restore, Fade::black, sp::fade_level(1)>(ctx, mem, resume_pc);
}

// Scene 0x307, script 7 (rank 14): names no successor; its exit installs the progression.
TAVUN_FUNCTION(fn_8c0e9cd4) {
    pattern_entry<0x8c0e9cd4, Program{sp::kSceneScripted307, 7, 0x8c095800, kBlack, 0,
                                      0x8c0e9d70, false}>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0e9d70) { skippable_wait<0x8c0e9d70, 0x8c0e9dec>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0e9dec) {
    exit_step<0x8c0e9dec, Handover::progression, Fade::black, sp::fade_level(2)>(ctx, mem, resume_pc);
}

// Scene 0x307, script 2 (rank 15): white.
TAVUN_FUNCTION(fn_8c0e9e9c) {
    pattern_entry<0x8c0e9e9c, Program{sp::kSceneScripted307, 2, 0x8c095800, kWhite,
                                      sp::kProgression, 0x8c0e9f4c, false}>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0e9f4c) { skippable_wait<0x8c0e9f4c, 0x8c0e9fc8>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0e9fc8) {
    exit_step<0x8c0e9fc8, Handover::restore, Fade::white, sp::fade_level(3)>(ctx, mem, resume_pc);
}

// Restart of the timed screens' time-out (no frame, no calls).
TAVUN_FUNCTION(fn_8c0ea068) {
    Fn f(ctx, mem, resume_pc, 0x8c0ea068);
    switch (f.at()) {
    case 0x8c0ea068: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st16(sp::kTimeoutFrames, 0);
    return f.rts();
}

// Scene 0x200, script 8: timed wait, plain exit to the scene 2 program.
TAVUN_FUNCTION(fn_8c0ea078) {
    timed_entry<0x8c0ea078, sp::kSceneTimed200, 8, 0x8c0ea124, false>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0ea124) {
    drawing_wait<0x8c0ea124, 0x8c0ea1d0, kTimedOverlayFloats, DrawingWait::timed_script_end>(ctx, mem,
                                                                                   resume_pc);
}
TAVUN_FUNCTION(fn_8c0ea1d0) { exit_step<0x8c0ea1d0, Handover::restore>(ctx, mem, resume_pc); }

// Scene 0x201, script 9: the start screen.
TAVUN_FUNCTION(fn_8c0ea218) {
    timed_entry<0x8c0ea218, sp::kSceneStart201, 9, kStartScreenWait, true>(ctx, mem, resume_pc);
}

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0e978c, fn_8c0e978c, 0x8c0e9838),
    TAVUN_ROW(0x8c0e9838, fn_8c0e9838, 0x8c0e98ec),
    TAVUN_ROW(0x8c0e98ec, fn_8c0e98ec, 0x8c0e994c),
    TAVUN_ROW(0x8c0e994c, fn_8c0e994c, 0x8c0e99f0),
    TAVUN_ROW(0x8c0e99f0, fn_8c0e99f0, 0x8c0e9a6c),
    TAVUN_ROW(0x8c0e9a6c, fn_8c0e9a6c, 0x8c0e9b0c),
    TAVUN_ROW(0x8c0e9b0c, fn_8c0e9b0c, 0x8c0e9bb8),
    TAVUN_ROW(0x8c0e9bb8, fn_8c0e9bb8, 0x8c0e9c34),
    TAVUN_ROW(0x8c0e9c34, fn_8c0e9c34, 0x8c0e9cd4),
    TAVUN_ROW(0x8c0e9cd4, fn_8c0e9cd4, 0x8c0e9d70),
    TAVUN_ROW(0x8c0e9d70, fn_8c0e9d70, 0x8c0e9dec),
    TAVUN_ROW(0x8c0e9dec, fn_8c0e9dec, 0x8c0e9e9c),
    TAVUN_ROW(0x8c0e9e9c, fn_8c0e9e9c, 0x8c0e9f4c),
    TAVUN_ROW(0x8c0e9f4c, fn_8c0e9f4c, 0x8c0e9fc8),
    TAVUN_ROW(0x8c0e9fc8, fn_8c0e9fc8, 0x8c0ea068),
    TAVUN_ROW(0x8c0ea068, fn_8c0ea068, 0x8c0ea078),
    TAVUN_ROW(0x8c0ea078, fn_8c0ea078, 0x8c0ea124),
    TAVUN_ROW(0x8c0ea124, fn_8c0ea124, 0x8c0ea1d0),
    TAVUN_ROW(0x8c0ea1d0, fn_8c0ea1d0, 0x8c0ea218),
    TAVUN_ROW(0x8c0ea218, fn_8c0ea218, 0x8c0ea2c4),
};

}  // namespace orvex::gen
