#pragma once

// The scene step programs' shared steps, whose programs lie in two units. A program is a chain of
// callbacks of the system pseudo-task: an entry step that tears the previous scene down and starts
// a scene script, a wait step run every frame until it installs the exit, and an exit step that
// fades where asked, leaves the scene once and hands over when the scene change reports 5.
// A step changes the chain only by storing into the task's callback word (the set-handler or
// restore services), never by calling the next step.
//
// Every step keeps pr and r4 (the task) on its frame: [r15] is the task. Calls of a step return
// at ret_pc(self, slot): one slot per kind of call, so every call site has its own resume point.

#include "gen/guest.h"
#include "gen/records/scene_program.h"
#include "gen/tavun_part_00/screen_triangles.h"
#include "gen/tavun_part_06/input_resets.h"
#include "gen/tavun_part_06/task_runner.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_07/scene_script.h"
#include "gen/tavun_part_08/scene_flags.h"
#include "gen/tavun_part_09/music_fades.h"
#include "gen/tavun_part_09/sound_stops.h"
#include "gen/tavun_part_11/font.h"
#include "gen/tavun_part_12/command_lists.h"
#include "gen/tavun_part_13/screen_fades.h"
#include "gen/tavun_part_13/sprite_strips.h"

namespace orvex::gen::scene_step {

namespace sp = scene_program;

// Routines of modules not translated yet, reached by address.
inline constexpr u32 kSelectorClear = 0x8c0d93d0;
inline constexpr u32 kSelectorRead = 0x8c0d93da;
inline constexpr u32 kLeaveScene = 0x8c0d6666;
inline constexpr u32 kSpriteDraw = 0x8c0df798;
inline constexpr u32 kFadeWhite = 0x8c0e2360;
inline constexpr u32 kFadeBlack = 0x8c0e2398;

inline constexpr u32 kBlack = 0;
inline constexpr u32 kWhite = 0xffffff;

constexpr u32 ret_pc(u32 self, u32 slot) { return self + 0x0c + 8 * slot; }

// --- frame and single calls -----------------------------------------------------------------------
inline void open_frame(Fn& f) {
    f.enter();
    f.push(f.c.pr);
    f.push(f.r[4]);
}
inline void close_frame(Fn& f) {
    f.r[15] += 4;
    f.c.pr = f.pop();
}
// The task's callback := step (set handler: r4 step, r5 the task).
inline void install(Fn& f, u32 step, u32 ret) {
    f.r[4] = step;
    f.r[5] = f.ld32(f.r[15]);
    f.call(0x8c079b32, fn_8c079b32, ret);
}
// The task's callback := its saved callback.
inline void restore(Fn& f, u32 ret) {
    f.r[4] = f.ld32(f.r[15]);
    f.call(0x8c079b50, fn_8c079b50, ret);
}
inline void triangle(Fn& f, u32 colour, u32 ret) {
    f.r[4] = colour;
    f.r[5] = colour;
    f.r[6] = colour;
    f.call(0x8c010978, fn_8c010978, ret);
}
// One of the dispatch-flag routines, by address.
inline void flag_routine(Fn& f, u32 routine, u32 ret) {
    if (routine == 0x8c095750) return f.call(0x8c095750, fn_8c095750, ret);
    if (routine == 0x8c095800) return f.call(0x8c095800, fn_8c095800, ret);
    f.call(0x8c095814, fn_8c095814, ret);
}
inline void set_scene(Fn& f, u32 id, u32 ret) {
    f.r[4] = id;
    f.call(0x8c0950cc, fn_8c0950cc, ret);
}
inline void name_successor(Fn& f, u32 program, u32 ret) {
    f.r[4] = program;
    f.call(0x8c07a118, fn_8c07a118, ret);
}
inline void input_update(Fn& f, u32 ret) { f.call(0x8c07a1e4, fn_8c07a1e4, ret); }
inline void task_reset(Fn& f, u32 ret) { f.call(0x8c079850, fn_8c079850, ret); }
inline void stop_sounds(Fn& f, u32 ret) { f.call(0x8c0a0906, fn_8c0a0906, ret); }
inline void root_reset(Fn& f, u32 ret) { f.call(0x8c081530, fn_8c081530, ret); }
inline void root_task(Fn& f, u32 script, u32 ret) {
    f.r[4] = f.ld32(f.r[15]);
    f.r[5] = script;
    f.call(0x8c081a74, fn_8c081a74, ret);
}
inline void selector_clear(Fn& f, u32 ret) { f.call_reg(kSelectorClear, ret); }

// resource_frames += 1 while scene content is live.
inline void count_live_frame(Fn& f) {
    if ((f.ld8(sp::kSceneLiveByte) & 0xff) != 0)
        f.st32(sp::kResourceFrames, f.ld32(sp::kResourceFrames) + 1);
}

// The overlay: drawing-state word, then the sprite draw with the four floats at `floats` (fr7
// from the first word, fr4 from the last) and the stack words 0xffffffff (lowest) and 0.
inline void overlay_colour(Fn& f, u32 ret) {
    f.r[4] = 0xffffffff;
    f.call(0x8c0c8758, fn_8c0c8758, ret);
}
inline void overlay_draw(Fn& f, u32 floats, u32 ret) {
    f.push(0);
    f.push(0xffffffff);
    f.r[4] = sp::kOverlaySprite;
    f.r[5] = sp::kOverlayState;
    f.r[6] = 0;
    f.r[7] = 1;
    f.fld(7, floats);
    f.fld(6, floats + 4);
    f.fld(5, floats + 8);
    f.fld(4, floats + 12);
    f.call(kSpriteDraw, fn_8c0df798, ret);
}
inline void overlay_done(Fn& f) { f.r[15] += 8; }

// --- entry steps --------------------------------------------------------------------------------
// A program whose entry runs the pattern's order: input update, task-system reset, sounds
// stopped, flag routine, triangle, scene id, (a palette load,) successor (when named),
// scene-root reset and task, selector clear, wait step, then resource_byte (unless only the
// frames are cleared) and resource_frames := 0. A presentation installs its wait only when the
// presentation setting is `plays_with`, else its exit at once.
inline constexpr u32 kAlwaysPlays = 0xffffffff;
inline constexpr u32 kSuccessorBySceneBefore = 1;  // scene 0x104 program, or scene 2 after scene 0

struct Program {
    u32 scene;
    u32 script;
    u32 flags;      // the entry's dispatch-flag routine
    u32 colour;     // of the full-screen triangle
    u32 successor;  // 0: not named
    u32 wait;
    bool frames_only;
    bool palette = false;
    u32 plays_with = kAlwaysPlays;
    u32 exit = 0;
};

inline u32 successor_of(Fn& f, u32 successor) {
    if (successor != kSuccessorBySceneBefore) return successor;
    return (f.ld16(game_state::kScenePrevious) & 0xffff) != 0 ? sp::kScene104Program
                                                               : sp::kScene2Program;
}
inline u32 next_step_of(Fn& f, const Program& p) {
    if (p.plays_with == kAlwaysPlays) return p.wait;
    return (f.ld8(sp::kPresentationSetting) & 0xff) == p.plays_with ? p.wait : p.exit;
}

template <u32 kSelf, Program P>
void pattern_entry(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, kSelf);
    switch (f.at()) {
    case kSelf: goto entry;
    case ret_pc(kSelf, 0): goto updated;
    case ret_pc(kSelf, 1): goto reset;
    case ret_pc(kSelf, 2): goto silent;
    case ret_pc(kSelf, 3): goto flagged;
    case ret_pc(kSelf, 4): goto covered;
    case ret_pc(kSelf, 5): goto scene_set;
    case ret_pc(kSelf, 6): goto named;
    case ret_pc(kSelf, 7): goto root_cleared;
    case ret_pc(kSelf, 8): goto root_started;
    case ret_pc(kSelf, 9): goto selector_cleared;
    case ret_pc(kSelf, 10): goto installed;
    case ret_pc(kSelf, 11): goto palette_loaded;
    default: return f.miss();
    }
entry:
    open_frame(f);
    input_update(f, ret_pc(kSelf, 0));
updated:
    task_reset(f, ret_pc(kSelf, 1));
reset:
    stop_sounds(f, ret_pc(kSelf, 2));
silent:
    flag_routine(f, P.flags, ret_pc(kSelf, 3));
flagged:
    triangle(f, P.colour, ret_pc(kSelf, 4));
covered:
    set_scene(f, P.scene, ret_pc(kSelf, 5));
scene_set:
    if (P.palette) f.call(0x8c0c86e4, fn_8c0c86e4, ret_pc(kSelf, 11));
palette_loaded:
    if (P.successor != 0) name_successor(f, successor_of(f, P.successor), ret_pc(kSelf, 6));
named:
    root_reset(f, ret_pc(kSelf, 7));
root_cleared:
    root_task(f, P.script, ret_pc(kSelf, 8));
root_started:
    selector_clear(f, ret_pc(kSelf, 9));
selector_cleared:
    install(f, next_step_of(f, P), ret_pc(kSelf, 10));
installed:
    if (!P.frames_only) f.st8(sp::kResourceByte, 0);
    f.st32(sp::kResourceFrames, 0);
    close_frame(f);
    return f.rts();
}

// The timed programs' entry: task-system reset, input update, black triangle, scene id,
// successor, flags cleared, scene-root reset and task, selector clear, wait step; the time-out
// and scene_live_byte cleared (the start screen clears its time-out before the scene-root reset).
template <u32 kSelf, u32 kScene, u32 kScript, u32 kWait, bool kStartScreen>
void timed_entry(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, kSelf);
    switch (f.at()) {
    case kSelf: goto entry;
    case ret_pc(kSelf, 0): goto reset;
    case ret_pc(kSelf, 1): goto updated;
    case ret_pc(kSelf, 2): goto covered;
    case ret_pc(kSelf, 3): goto scene_set;
    case ret_pc(kSelf, 4): goto named;
    case ret_pc(kSelf, 5): goto flagged;
    case ret_pc(kSelf, 6): goto root_cleared;
    case ret_pc(kSelf, 7): goto root_started;
    case ret_pc(kSelf, 8): goto selector_cleared;
    case ret_pc(kSelf, 9): goto installed;
    default: return f.miss();
    }
entry:
    open_frame(f);
    task_reset(f, ret_pc(kSelf, 0));
reset:
    input_update(f, ret_pc(kSelf, 1));
updated:
    triangle(f, kBlack, ret_pc(kSelf, 2));
covered:
    set_scene(f, kScene, ret_pc(kSelf, 3));
scene_set:
    name_successor(f, sp::kScene2Program, ret_pc(kSelf, 4));
named:
    flag_routine(f, 0x8c095750, ret_pc(kSelf, 5));
flagged:
    if (kStartScreen) f.st16(sp::kTimeoutFrames, 0);
    root_reset(f, ret_pc(kSelf, 6));
root_cleared:
    root_task(f, kScript, ret_pc(kSelf, 7));
root_started:
    selector_clear(f, ret_pc(kSelf, 8));
selector_cleared:
    install(f, kWait, ret_pc(kSelf, 9));
installed:
    if (!kStartScreen) f.st16(sp::kTimeoutFrames, 0);
    f.st8(sp::kSceneLiveByte, 0);
    close_frame(f);
    return f.rts();
}

// --- wait steps ---------------------------------------------------------------------------------
// Skippable wait: after 200 counted frames a button press ends it (stored as the skip byte
// unless kStoreSkip is false); so does the script's end. Frames count while content is live.
template <u32 kSelf, u32 kExit, bool kStoreSkip = true>
void skippable_wait(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case ret_pc(kSelf, 0): goto tested;
    case ret_pc(kSelf, 1): goto installed;
    case ret_pc(kSelf, 2): goto count;
    default: return f.miss();
    }
entry:
    open_frame(f);
    r[0] = 0;
    if (f.ld32(sp::kResourceFrames) > sp::kSkipAfterFrames)
        f.call(0x8c081af4, fn_8c081af4, ret_pc(kSelf, 0));
tested:
    if ((f.ld8(sp::kResourceByte) & 0xff) == 0 && r[0] == 0) goto count;
    if (kStoreSkip) f.st8(sp::kResourceSkipByte, r[0]);
    install(f, kExit, ret_pc(kSelf, 1));
installed:
    f.call(0x8c095800, fn_8c095800, ret_pc(kSelf, 2));
count:
    count_live_frame(f);
    close_frame(f);
    return f.rts();
}

// Script wait: the script's end installs the exit. kEveryFrame counts every frame; otherwise the
// skip byte is cleared at the switch and frames count while content is live.
template <u32 kSelf, u32 kExit, bool kEveryFrame>
void script_wait(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, kSelf);
    switch (f.at()) {
    case kSelf: goto entry;
    case ret_pc(kSelf, 0): goto installed;
    case ret_pc(kSelf, 1): goto count;
    default: return f.miss();
    }
entry:
    open_frame(f);
    if ((f.ld8(sp::kResourceByte) & 0xff) == 0) goto count;
    if (!kEveryFrame) f.st8(sp::kResourceSkipByte, 0);
    install(f, kExit, ret_pc(kSelf, 0));
installed:
    f.call(0x8c095814, fn_8c095814, ret_pc(kSelf, 1));
count:
    if (kEveryFrame) {
        f.st32(sp::kResourceFrames, f.ld32(sp::kResourceFrames) + 1);
    } else {
        count_live_frame(f);
    }
    close_frame(f);
    return f.rts();
}

// Waits that draw the overlay. Counting: the overlay after 1450 counted frames, frames counted
// while live, the script's end installs the exit. Timed: the overlay while content is live, the
// exit once the time-out reads above 3600 (or, with a script end, once resource_byte is 1), the
// time-out counted every frame.
enum class DrawingWait { counting, timed, timed_script_end };

template <u32 kSelf, u32 kExit, u32 kFloats, DrawingWait kKind>
void drawing_wait(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr bool kTimed = kKind != DrawingWait::counting;
    Fn f(ctx, mem, resume_pc, kSelf);
    switch (f.at()) {
    case kSelf: goto entry;
    case ret_pc(kSelf, 0): goto coloured;
    case ret_pc(kSelf, 1): goto overlaid;
    case ret_pc(kSelf, 2): goto installed;
    case ret_pc(kSelf, 3): goto switched;
    default: return f.miss();
    }
entry:
    open_frame(f);
    if (kTimed ? (f.ld8(sp::kSceneLiveByte) & 0xff) == 0
               : f.ld32(sp::kResourceFrames) <= sp::kOverlayAfterFrames)
        goto drawn;
    overlay_colour(f, ret_pc(kSelf, 0));
coloured:
    overlay_draw(f, kFloats, ret_pc(kSelf, 1));
overlaid:
    overlay_done(f);
drawn:
    if (kTimed) {
        if ((f.ld16(sp::kTimeoutFrames) & 0xffff) <= sp::kTimeoutLimit &&
            !(kKind == DrawingWait::timed_script_end && (f.ld8(sp::kResourceByte) & 0xff) == 1))
            goto switched;
    } else {
        count_live_frame(f);
        if ((f.ld8(sp::kResourceByte) & 0xff) == 0) goto switched;
    }
    install(f, kExit, ret_pc(kSelf, 2));
installed:
    f.call(0x8c095814, fn_8c095814, ret_pc(kSelf, 3));
switched:
    if (kTimed) f.st16(sp::kTimeoutFrames, f.ld16(sp::kTimeoutFrames) + 1);
    close_frame(f);
    return f.rts();
}

// --- exit steps ---------------------------------------------------------------------------------
enum class Handover {
    restore,           // callback := saved_callback
    restore_triangle,  // the same, then the black triangle
    progression,       // task-system reset, then the progression routine installed
};
enum class Fade { none, black, white };

// Exit: with a fade, a skipped program first fades the stream in slot 0 and the screen (2 per
// frame on the fade word) until the stream reports done, then clears the fade word and the skip
// byte. Then the leave (once, while the selector is 0) and, when the selector reads 5, the
// hand-over. kTriangleFirst draws the black triangle first in every frame.
template <u32 kSelf, Handover kForm, Fade kFade = Fade::none, u32 kFadeWord = 0,
          bool kTriangleFirst = false>
void exit_step(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case ret_pc(kSelf, 0): goto leave_check;
    case ret_pc(kSelf, 1): goto stream_faded;
    case ret_pc(kSelf, 2): goto done;
    case ret_pc(kSelf, 3): goto selector_read;
    case ret_pc(kSelf, 4): goto hand_over_check;
    case ret_pc(kSelf, 5): goto selector_read_again;
    case ret_pc(kSelf, 6): goto handed;
    case ret_pc(kSelf, 7): goto done;
    default: return f.miss();
    }
entry:
    open_frame(f);
    if (kTriangleFirst) triangle(f, kBlack, ret_pc(kSelf, 0));
    if (kFade == Fade::none) goto leave_check;
    if ((f.ld8(sp::kResourceSkipByte) & 0xff) == 0) goto faded;
    f.call(0x8c0a1dac, fn_8c0a1dac, ret_pc(kSelf, 1));
stream_faded:
    if (r[0] != 0) goto faded;
    r[1] = f.ld32(kFadeWord);
    if (s32(r[1]) < 255) f.st32(kFadeWord, r[1] + 2);
    r[4] = f.ld32(kFadeWord);
    if constexpr (kFade == Fade::white) f.call(kFadeWhite, fn_8c0e2360, ret_pc(kSelf, 2));
    else f.call(kFadeBlack, fn_8c0e2398, ret_pc(kSelf, 2));
    goto done;
faded:
    f.st32(kFadeWord, 0);
    f.st8(sp::kResourceSkipByte, 0);
leave_check:
    f.call_reg(kSelectorRead, ret_pc(kSelf, 3));
selector_read:
    if ((r[0] & 0xff) == 0) f.call(kLeaveScene, fn_8c0d6666, ret_pc(kSelf, 4));
hand_over_check:
    f.call_reg(kSelectorRead, ret_pc(kSelf, 5));
selector_read_again:
    if ((r[0] & 0xff) != sp::kSceneChangeDone) goto done;
    if (kForm == Handover::progression) {
        task_reset(f, ret_pc(kSelf, 6));
    } else {
        restore(f, ret_pc(kSelf, 6));
    }
handed:
    if (kForm == Handover::progression) install(f, sp::kProgression, ret_pc(kSelf, 7));
    if (kForm == Handover::restore_triangle) triangle(f, kBlack, ret_pc(kSelf, 7));
done:
    close_frame(f);
    return f.rts();
}

}  // namespace orvex::gen::scene_step
