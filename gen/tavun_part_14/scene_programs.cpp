// Scene step programs: the start screen's wait and exit, the idle loop's scenes 4 and 8, the
// start-up presentation and the progression's scenes at rank 10, 11 and 16. The presentation
// setting picks which of the two presentations plays; the other goes straight to its exit.
#include "gen/tavun_part_14/scene_programs.h"

#include "gen/records/scene_program.h"
#include "gen/scene_program.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace scene_step;
namespace sp = scene_program;

namespace {
constexpr u32 kScene4 = 4;
constexpr u32 kScene7 = 7;
constexpr u32 kScene8 = 8;
constexpr u32 kIdle100Program = 0x8c0e978c;
}  // namespace

// Start screen: only the time-out ends it (the join check restarts it or installs the exit).
TAVUN_FUNCTION(fn_8c0ea2c4) {
    drawing_wait<0x8c0ea2c4, 0x8c0ea364, kStartScreenOverlayFloats, DrawingWait::timed>(ctx, mem,
                                                                                 resume_pc);
}
TAVUN_FUNCTION(fn_8c0ea364) { exit_step<0x8c0ea364, Handover::restore>(ctx, mem, resume_pc); }

// Scene 4, script 11: its own order, the triangle after the clears.
TAVUN_FUNCTION(fn_8c0ea3ac) {
    constexpr u32 kSelf = 0x8c0ea3ac;
    Fn f(ctx, mem, resume_pc, kSelf);
    switch (f.at()) {
    case kSelf: goto entry;
    case 0x8c0ea3b8: goto reset;
    case 0x8c0ea3c0: goto updated;
    case 0x8c0ea3c8: goto scene_set;
    case 0x8c0ea3d0: goto flagged;
    case 0x8c0ea3d8: goto named;
    case 0x8c0ea3e0: goto root_cleared;
    case 0x8c0ea3e8: goto root_started;
    case 0x8c0ea3f0: goto selector_cleared;
    case 0x8c0ea3f8: goto covered;
    case 0x8c0ea400: goto installed;
    default: return f.miss();
    }
entry:
    open_frame(f);
    task_reset(f, 0x8c0ea3b8);
reset:
    input_update(f, 0x8c0ea3c0);
updated:
    set_scene(f, kScene4, 0x8c0ea3c8);
scene_set:
    flag_routine(f, 0x8c095750, 0x8c0ea3d0);
flagged:
    name_successor(f, kIdle100Program, 0x8c0ea3d8);
named:
    root_reset(f, 0x8c0ea3e0);
root_cleared:
    root_task(f, 11, 0x8c0ea3e8);
root_started:
    selector_clear(f, 0x8c0ea3f0);
selector_cleared:
    f.st8(sp::kResourceByte, 0);
    f.st32(sp::kResourceFrames, 0);
    triangle(f, kBlack, 0x8c0ea3f8);
covered:
    install(f, 0x8c0ea44c, 0x8c0ea400);
installed:
    close_frame(f);
    return f.rts();
}
TAVUN_FUNCTION(fn_8c0ea44c) { script_wait<0x8c0ea44c, 0x8c0ea498, true>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0ea498) {
    exit_step<0x8c0ea498, Handover::restore, Fade::none, 0, true>(ctx, mem, resume_pc);
}

// Scene 0x307, script 3 (rank 10): white fade when skipped.
TAVUN_FUNCTION(fn_8c0ea4f0) {
    pattern_entry<0x8c0ea4f0, Program{sp::kSceneScripted307, 3, 0x8c095750, kBlack,
                                      sp::kProgression, 0x8c0ea59c, false}>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0ea59c) { skippable_wait<0x8c0ea59c, 0x8c0ea618>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0ea618) {
    exit_step<0x8c0ea618, Handover::restore, Fade::white, sp::fade_level(4)>(ctx, mem, resume_pc);
}

// Scene 0x307, script 4 (rank 11): black fade when skipped.
TAVUN_FUNCTION(fn_8c0ea6b8) {
    pattern_entry<0x8c0ea6b8, Program{sp::kSceneScripted307, 4, 0x8c095750, kBlack,
                                      sp::kProgression, 0x8c0ea764, false}>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0ea764) { skippable_wait<0x8c0ea764, 0x8c0ea7e0>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0ea7e0) {
    exit_step<0x8c0ea7e0, Handover::restore, Fade::black, sp::fade_level(5)>(ctx, mem, resume_pc);
}

// Scene 0x307, script 12 (rank 16): no successor, no skip store, no fade.
TAVUN_FUNCTION(fn_8c0ea880) {
    pattern_entry<0x8c0ea880, Program{sp::kSceneScripted307, 12, 0x8c095800, kBlack, 0,
                                      0x8c0ea91c, false}>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0ea91c) { skippable_wait<0x8c0ea91c, 0x8c0ea98c, false>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0ea98c) { exit_step<0x8c0ea98c, Handover::progression>(ctx, mem, resume_pc); }

// The two presentations: the start-up one plays with presentation setting 0, the scene 8 one
// with setting 1; otherwise the entry installs the exit at once.
TAVUN_FUNCTION(fn_8c0ea9e4) {
    pattern_entry<0x8c0ea9e4, Program{kScene7, 13, 0x8c095750, kBlack, sp::kProgression, 0x8c0eaab8,
                                      false, true, 0, 0x8c0eab1c}>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0eaab8) { script_wait<0x8c0eaab8, 0x8c0eab1c, false>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0eab1c) { exit_step<0x8c0eab1c, Handover::restore_triangle>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c0eab7c) {
    pattern_entry<0x8c0eab7c, Program{kScene8, 14, 0x8c095750, kBlack, kSuccessorBySceneBefore,
                                      0x8c0eac68, false, false, 1, 0x8c0eaccc}>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0eac68) { script_wait<0x8c0eac68, 0x8c0eaccc, false>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0eaccc) { exit_step<0x8c0eaccc, Handover::restore_triangle>(ctx, mem, resume_pc); }

TAVUN_ROWS(tavun_part_14) = {
    TAVUN_ROW(0x8c0ea2c4, fn_8c0ea2c4, 0x8c0ea364),
    TAVUN_ROW(0x8c0ea364, fn_8c0ea364, 0x8c0ea3ac),
    TAVUN_ROW(0x8c0ea3ac, fn_8c0ea3ac, 0x8c0ea44c),
    TAVUN_ROW(0x8c0ea44c, fn_8c0ea44c, 0x8c0ea498),
    TAVUN_ROW(0x8c0ea498, fn_8c0ea498, 0x8c0ea4f0),
    TAVUN_ROW(0x8c0ea4f0, fn_8c0ea4f0, 0x8c0ea59c),
    TAVUN_ROW(0x8c0ea59c, fn_8c0ea59c, 0x8c0ea618),
    TAVUN_ROW(0x8c0ea618, fn_8c0ea618, 0x8c0ea6b8),
    TAVUN_ROW(0x8c0ea6b8, fn_8c0ea6b8, 0x8c0ea764),
    TAVUN_ROW(0x8c0ea764, fn_8c0ea764, 0x8c0ea7e0),
    TAVUN_ROW(0x8c0ea7e0, fn_8c0ea7e0, 0x8c0ea880),
    TAVUN_ROW(0x8c0ea880, fn_8c0ea880, 0x8c0ea91c),
    TAVUN_ROW(0x8c0ea91c, fn_8c0ea91c, 0x8c0ea98c),
    TAVUN_ROW(0x8c0ea98c, fn_8c0ea98c, 0x8c0ea9e4),
    TAVUN_ROW(0x8c0ea9e4, fn_8c0ea9e4, 0x8c0eaab8),
    TAVUN_ROW(0x8c0eaab8, fn_8c0eaab8, 0x8c0eab1c),
    TAVUN_ROW(0x8c0eab1c, fn_8c0eab1c, 0x8c0eab7c),
    TAVUN_ROW(0x8c0eab7c, fn_8c0eab7c, 0x8c0eac68),
    TAVUN_ROW(0x8c0eac68, fn_8c0eac68, 0x8c0eaccc),
    TAVUN_ROW(0x8c0eaccc, fn_8c0eaccc, 0x8c0ead2c),
};

}  // namespace orvex::gen
