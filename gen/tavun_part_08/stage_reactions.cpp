// Object-script operations that look outside the object: the fighters of the four sides inside
// a box or across a line, the current screen shake, a finished stage element; and the start of
// a stage element (group 1) at the object's position and depth. Signals go to the object itself.
#include "gen/tavun_part_08/stage_reactions.h"

#include "gen/fpu.h"
#include "gen/records/object_script.h"
#include "gen/records/stage_globals.h"
#include "gen/records/stage_object.h"
#include "gen/tavun_part_05/element_fields.h"
#include "gen/tavun_part_05/element_tasks.h"
#include "gen/tavun_part_07/object_ops.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

using namespace object_ops;
namespace so = stage_object;
namespace os = object_script;

inline constexpr u32 kElementGroup = 1;
inline constexpr u32 kElementOrigin = 2;     // kept in the element task's work (+0x18)
inline constexpr u32 kElementLayer = 0x1a;   // u16 of the element task's work
inline constexpr u32 kDepthStep = 0x8c08cc34;  // f32
inline constexpr u32 kActorX = 0x00, kActorY = 0x02, kActorReach = 0x0a;  // i16
inline constexpr u32 kSides = 4;
// The fighter loops' frame: arguments, the signal at +12, the side at +16, the count at +20.
inline constexpr u32 kFrameSide = 16, kFrameCount = 20, kFighterFrame = 24;
// The element start's frame: arguments, n at +12, the element's task at +16.
inline constexpr u32 kFrameElement = 12, kFrameElementTask = 16, kElementFrame = 20;

s32 s16_at(Fn& f, u32 a) { return s32(f.ld16(a)); }
s32 op(Fn& f, u32 k) { return s32(operand(f, k)); }

// Inside the box (y_min, y_max, x_min, x_max: operands 2-5), edges included.
bool inside_box(Fn& f, u32 actor) {
    const s32 x = s16_at(f, actor + kActorX), y = s16_at(f, actor + kActorY);
    return op(f, 4) <= x && x <= op(f, 5) && op(f, 2) <= y && y <= op(f, 3);
}
// By the two modes: both 0, two or more; mode_a only, one or more; both, at most one; mode_b
// only, none.
bool box_decides(Fn& f, u32 count) {
    const bool a = operand(f, 1) & 0xffff, b = operand(f, 6) & 0xffff;
    if (!a && !b) return count >= 2;
    if (a && !b) return count >= 1;
    if (a && b) return count <= 1;
    return count == 0;
}
// The line (operand 1) strictly passed by x with the word +0x0a at or beyond it.
bool across_line(Fn& f, u32 actor) {
    const s32 x = s16_at(f, actor + kActorX), w = s16_at(f, actor + kActorReach), line = op(f, 1);
    return (x < line && w >= line) || (w <= line && x > line);
}
bool any(Fn&, u32 count) { return count != 0; }

// The count of the sides' active fighters that `Counts`, then the post when `Decides`.
template <u32 Self, u32 Result, bool (*Counts)(Fn&, u32), bool (*Decides)(Fn&, u32)>
void fighters_signal(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x10: goto side;
    case Self + 0x30: goto found;
    case Self + 0x60: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f, kFighterFrame);
    keep_signal(f);
    f.st32(r[15] + kFrameSide, 0);
    f.st32(r[15] + kFrameCount, 0);
side:
    if (f.ld32(r[15] + kFrameSide) >= kSides) goto decide;
    r[4] = f.ld32(r[15] + kFrameSide);
    f.call(0x8c0a3866, fn_8c0a3866, Self + 0x30);
found:
    if (r[0] != 0 && Counts(f, r[0])) f.st32(r[15] + kFrameCount, f.ld32(r[15] + kFrameCount) + 1);
    f.st32(r[15] + kFrameSide, f.ld32(r[15] + kFrameSide) + 1);
    f.loop_head(Self + 0x10);
    goto side;
decide:
    if (!Decides(f, f.ld32(r[15] + kFrameCount))) goto done;
    post_args(f);
    f.call(0x8c08b14a, fn_8c08b14a, Self + 0x60);
done:
    r[15] += kFighterFrame;
    ctx.pr = f.pop();
    r[0] = Result;
    f.rts();
}

// A shake of kind `mode` (operand 1) under way.
bool shaking(Fn& f) {
    const u32 mode = operand(f, 1) & 0xffff;
    if ((f.ld16(stage::kFlags) & stage::kFlagShakeRunning) == 0) return false;
    return (f.ld8(stage::kShakeLevel) & 0xff) == mode;
}

}  // namespace

TAVUN_FUNCTION(fn_8c08cc48) { fighters_signal<0x8c08cc48, 0x07, inside_box, box_decides>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c08cd94) { fighters_signal<0x8c08cd94, 0x02, across_line, any>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c08ce4c) { signal_when<0x8c08ce4c, 0x02, shaking>(ctx, mem, resume_pc); }

// On a first pass: element (n, 1) started (origin mode 2); when it made a task, its depth
// records from the object's depth by K, its work's +0x1a from inherit_79, and its position.
TAVUN_FUNCTION(fn_8c08cbaa) {
    Fn f(ctx, mem, resume_pc, 0x8c08cbaa);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08cbaa: goto entry;
    case 0x8c08cbd0: goto started;
    case 0x8c08cbf0: goto depths_set;
    case 0x8c08cc10: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f, kElementFrame);
    f.st32(r[15] + kFrameElement, operand(f, 0));  // n
    if ((f.ld8(object(f) + so::kScriptFlags) & os::kFirstPass) == 0) goto done;
    r[4] = f.ld32(r[15] + kFrameElement) & 0xffff;
    r[5] = kElementOrigin;
    r[6] = kElementGroup;
    f.call(0x8c06154c, fn_8c06154c, 0x8c08cbd0);
started:
    if (r[0] == 0) goto done;
    f.st32(r[15] + kFrameElementTask, r[0]);
    r[4] = f.ld32(r[15] + kFrameElement);
    r[6] = kElementGroup;
    f.fld(4, object(f) + so::kDepth);
    f.fld(5, kDepthStep);
    f.call(0x8c061128, fn_8c061128, 0x8c08cbf0);
depths_set:
    f.st16(f.ld32(f.ld32(r[15] + kFrameElementTask) + 0x10) + kElementLayer, f.ld8(object(f) + so::kInherit79) & 0xff);
    r[4] = f.ld32(r[15] + kFrameElement) & 0xffff;
    r[5] = f.ld16(object(f) + so::kPosX);
    r[6] = f.ld16(object(f) + so::kPosY);
    r[7] = kElementGroup;
    f.call(0x8c0614e8, fn_8c0614e8, 0x8c08cc10);
done:
    r[15] += kElementFrame;
    ctx.pr = f.pop();
    r[0] = 0x01;
    return f.rts();
}

// When element (n, 1) has no task or its task has finished.
TAVUN_FUNCTION(fn_8c08ceb0) {
    Fn f(ctx, mem, resume_pc, 0x8c08ceb0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08ceb0: goto entry;
    case 0x8c08ced0: goto tested;
    case 0x8c08cef0: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f, kFrameExtra);
    keep_signal(f);
    r[4] = operand(f, 1) & 0xffff;
    r[5] = kElementGroup;
    f.call(0x8c06175a, fn_8c06175a, 0x8c08ced0);
tested:
    if (r[0] == 0) goto done;
    post_args(f);
    f.call(0x8c08b14a, fn_8c08b14a, 0x8c08cef0);
done:
    r[15] += kFrameExtra;
    ctx.pr = f.pop();
    r[0] = 0x02;
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c08cbaa, fn_8c08cbaa, 0x8c08cc48),
    TAVUN_ROW(0x8c08cc48, fn_8c08cc48, 0x8c08cd94),
    TAVUN_ROW(0x8c08cd94, fn_8c08cd94, 0x8c08ce4c),
    TAVUN_ROW(0x8c08ce4c, fn_8c08ce4c, 0x8c08ceb0),
    TAVUN_ROW(0x8c08ceb0, fn_8c08ceb0, 0x8c08cf0c),
};

}  // namespace orvex::gen
