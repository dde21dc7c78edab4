// Scene transition steps. Each does one frame's work on the task it runs on (r4) and installs
// the next step as that task's callback, or gives the task back its saved callback.
#include "gen/tavun_part_09/scene_transitions.h"

#include "gen/records/game_state.h"
#include "gen/tavun_part_06/task_runner.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_08/scene_flags.h"
#include "gen/tavun_part_09/sound_stops.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

constexpr u32 kSceneAfter = 0x8c0ea3ac;  // the scene routine that follows chain A on the system task
constexpr u32 kSetCallback = 0x8c079b32;

// The step at `Self`: clears the dispatch flags, then makes `next` the callback of its task.
// r14 = the task.
template <u32 Self>
void clear_flags_then(Fn& f, u32 next) {
    constexpr u32 kFlagsCleared = Self + 0x10;
    constexpr u32 kNextSet = Self + 0x20;
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case kFlagsCleared: goto flags_cleared;
    case kNextSet: goto next_set;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(f.c.pr);
    r[14] = r[4];
    f.call(0x8c095750, fn_8c095750, kFlagsCleared);
flags_cleared:
    r[4] = next;
    r[5] = r[14];
    f.call(kSetCallback, fn_8c079b32, kNextSet);
next_set:
    f.c.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

}  // namespace

// r14 = the task.
TAVUN_FUNCTION(fn_8c0a5ec8) {
    constexpr u32 kTasksReset = 0x8c0a5ed8;
    constexpr u32 kSoundsStopped = 0x8c0a5ee0;
    constexpr u32 kSceneSet = 0x8c0a5eec;
    constexpr u32 kSavedSet = 0x8c0a5ef8;
    constexpr u32 kNextSet = 0x8c0a5f08;
    Fn f(ctx, mem, resume_pc, 0x8c0a5ec8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a5ec8: goto entry;
    case kTasksReset: goto tasks_reset;
    case kSoundsStopped: goto sounds_stopped;
    case kSceneSet: goto scene_set;
    case kSavedSet: goto saved_set;
    case kNextSet: goto next_set;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(0x8c079850, fn_8c079850, kTasksReset);
tasks_reset:
    f.call(0x8c0a0906, fn_8c0a0906, kSoundsStopped);
sounds_stopped:
    r[4] = 2;
    f.call(0x8c0950cc, fn_8c0950cc, kSceneSet);
scene_set:
    r[4] = kSceneAfter;
    f.call(0x8c07a118, fn_8c07a118, kSavedSet);
saved_set:
    r[4] = 0x8c0a5f18;
    r[5] = r[14];
    f.call(kSetCallback, fn_8c079b32, kNextSet);
next_set:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0a5f18) {
    Fn f(ctx, mem, resume_pc, 0x8c0a5f18);
    clear_flags_then<0x8c0a5f18>(f, 0x8c0a5f44);
}

// r14 = the task.
TAVUN_FUNCTION(fn_8c0a5f44) {
    constexpr u32 kTasksReset = 0x8c0a5f58;
    constexpr u32 kSoundsStopped = 0x8c0a5f60;
    constexpr u32 kRestored = 0x8c0a5f6c;
    Fn f(ctx, mem, resume_pc, 0x8c0a5f44);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a5f44: goto entry;
    case kTasksReset: goto tasks_reset;
    case kSoundsStopped: goto sounds_stopped;
    case kRestored: goto restored;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.st8(game_state::kSceneGate, 0xff);
    f.call(0x8c079850, fn_8c079850, kTasksReset);
tasks_reset:
    f.call(0x8c0a0906, fn_8c0a0906, kSoundsStopped);
sounds_stopped:
    r[4] = r[14];
    f.call(0x8c079b50, fn_8c079b50, kRestored);
restored:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0a5f80) {
    constexpr u32 kNextSet = 0x8c0a5f90;
    Fn f(ctx, mem, resume_pc, 0x8c0a5f80);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a5f80: goto entry;
    case kNextSet: goto next_set;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[5] = r[4];
    r[4] = 0x8c0a5f98;
    f.call(kSetCallback, fn_8c079b32, kNextSet);
next_set:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0a5f98) {
    Fn f(ctx, mem, resume_pc, 0x8c0a5f98);
    clear_flags_then<0x8c0a5f98>(f, 0x8c0a5fc8);
}

TAVUN_FUNCTION(fn_8c0a5fc8) {
    Fn f(ctx, mem, resume_pc, 0x8c0a5fc8);
    switch (f.at()) {
    case 0x8c0a5fc8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c0a5ec8, fn_8c0a5ec8, 0x8c0a5f18),
    TAVUN_ROW(0x8c0a5f18, fn_8c0a5f18, 0x8c0a5f44),
    TAVUN_ROW(0x8c0a5f44, fn_8c0a5f44, 0x8c0a5f80),
    TAVUN_ROW(0x8c0a5f80, fn_8c0a5f80, 0x8c0a5f98),
    TAVUN_ROW(0x8c0a5f98, fn_8c0a5f98, 0x8c0a5fc8),
    TAVUN_ROW(0x8c0a5fc8, fn_8c0a5fc8, 0x8c0a5fd4),
};

}  // namespace orvex::gen
