// Object-script operations that bring chance into a stage: a child spawned with one of two
// set-ups at a random offset, a signal after a random number of frames, the x direction bit,
// and a script variable set to a random amount. The number and order of their rand() calls are
// those of the guest.
#include "gen/tavun_part_07/object_random.h"

#include "gen/fpu.h"
#include "gen/records/object_script.h"
#include "gen/records/spawn_params.h"
#include "gen/records/stage_object.h"
#include "gen/tavun_part_07/object_ops.h"
#include "gen/tavun_part_07/random_vars.h"
#include "gen/tavun_part_07/stage_object_task.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

using namespace object_ops;
namespace so = stage_object;
namespace os = object_script;

inline constexpr u32 kSpawnScale = 0x8c08c774;   // f32
inline constexpr u32 kSignalScale = 0x8c08c824;  // f32
inline constexpr u32 kSetScale = 0x8c08c910;     // f32

// The random spawn's frame: arguments, the two set-ups as three two-entry s16 arrays (scripts
// at +12, arguments at +16, depth kinds at +20), the choice at +24 and the x offset at +28.
inline constexpr u32 kFrameScripts = 12, kFrameArgWords = 16, kFrameKinds = 20;
inline constexpr u32 kFrameChoice = 24, kFrameRx = 28, kSpawnFrame = 32;

float scale(Fn& f, u32 k) { return fpu::from_bits(f.ld32(k)); }
s32 trunc(float v) { return s32(fpu::ftrc_value(double(v))); }

// trunc((rand() x spread) x K) - spread, spread zero-extended.
u32 spread_draw(Fn& f, u32 spread_word) {
    const u32 spread = f.ld16(spread_word) & 0xffff;
    return u32(trunc((float(s32(f.r[0])) * float(spread)) * scale(f, kSpawnScale))) - spread;
}

}  // namespace

TAVUN_FUNCTION(fn_8c08c8a0) {
    random_var<0x8c08c8a0, kSetScale, false, RandomApply::set>(ctx, mem, resume_pc);
}

// On a first pass: choice, x and y offsets (three rand() calls), then the child of set-up
// `choice` at (dx, dy) from the object. The choice indexes the frame's arrays unchecked, as the
// guest does (a K giving a choice above 1 reads the frame words after them).
TAVUN_FUNCTION(fn_8c08c646) {
    Fn f(ctx, mem, resume_pc, 0x8c08c646);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08c646: goto entry;
    case 0x8c08c6a0: goto chosen;
    case 0x8c08c6c0: goto x_drawn;
    case 0x8c08c6e0: goto y_drawn;
    case 0x8c08c740: goto created;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f, kSpawnFrame);
    if ((f.ld8(object(f) + so::kScriptFlags) & os::kFirstPass) == 0) goto done;
    for (u32 k = 0; k < 2; ++k) {  // the two set-ups, straight through
        f.st16(r[15] + kFrameScripts + 2 * k, operand(f, 3 * k));
        f.st16(r[15] + kFrameArgWords + 2 * k, operand(f, 3 * k + 1));
        f.st16(r[15] + kFrameKinds + 2 * k, operand(f, 3 * k + 2));
    }
    f.call(0x8c0fc8b8, fn_8c0fc8b8, 0x8c08c6a0);
chosen:
    f.st32(r[15] + kFrameChoice, u32(trunc(float(s32(r[0])) * scale(f, kSpawnScale))));
    f.call(0x8c0fc8b8, fn_8c0fc8b8, 0x8c08c6c0);
x_drawn:
    f.st32(r[15] + kFrameRx, spread_draw(f, spawn_params::kSpreadX));
    f.call(0x8c0fc8b8, fn_8c0fc8b8, 0x8c08c6e0);
y_drawn:
    {
        const u32 dy = spread_draw(f, spawn_params::kSpreadY) + f.ld16(spawn_params::kOffsetY);
        const u32 dx = f.ld32(r[15] + kFrameRx) + f.ld16(spawn_params::kOffsetX);
        const u32 choice = 2 * f.ld32(r[15] + kFrameChoice);
        f.push(task(f));
        f.push(dy);
        r[7] = u32(s32(s16(dx)));
        r[4] = f.ld16(r[15] + 8 + kFrameScripts + choice);
        r[5] = f.ld16(r[15] + 8 + kFrameArgWords + choice);
        r[6] = f.ld16(r[15] + 8 + kFrameKinds + choice);
    }
    f.call(0x8c08b394, fn_8c08b394, 0x8c08c740);
created:
    r[15] += 8;
done:
    r[15] += kSpawnFrame;
    ctx.pr = f.pop();
    r[0] = 0x06;
    return f.rts();
}

// On a first pass signal_frame := low + trunc((rand() x (high - low)) x K); on every run the
// signal once frame_count has reached it.
TAVUN_FUNCTION(fn_8c08c794) {
    Fn f(ctx, mem, resume_pc, 0x8c08c794);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08c794: goto entry;
    case 0x8c08c7c0: goto drawn;
    case 0x8c08c800: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f, kFrameExtra);
    keep_signal(f);
    if ((f.ld8(object(f) + so::kScriptFlags) & os::kFirstPass) == 0) goto compare;
    f.call(0x8c0fc8b8, fn_8c0fc8b8, 0x8c08c7c0);
drawn:
    {
        const u32 low = operand(f, 1) & 0xffff, high = operand(f, 2) & 0xffff;
        const s32 span = s32(high - low);
        f.st16(object(f) + so::kSignalFrame,
               low + u32(trunc((float(s32(r[0])) * float(span)) * scale(f, kSignalScale))));
    }
compare:
    if ((f.ld16(object(f) + so::kFrameCount) & 0xffff) < (f.ld16(object(f) + so::kSignalFrame) & 0xffff))
        goto done;
    post_args(f);
    f.call(0x8c08b14a, fn_8c08b14a, 0x8c08c800);
done:
    r[15] += kFrameExtra;
    ctx.pr = f.pop();
    r[0] = 0x03;
    return f.rts();
}

// Mode 0 sets direction bit 1, mode 1 clears it, other modes change nothing.
TAVUN_FUNCTION(fn_8c08c848) {
    Fn f(ctx, mem, resume_pc, 0x8c08c848);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08c848: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f, kFrame);
    {
        const u32 mode = operand(f, 0) & 0xffff;
        const u32 dir = object(f) + so::kDirection;
        if (mode == 0) f.st8(dir, f.ld8(dir) | 0x02);
        else if (mode == 1) f.st8(dir, f.ld8(dir) & 0xfd);
    }
    r[15] += kFrame;
    r[0] = 0x01;
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c08c646, fn_8c08c646, 0x8c08c794),
    TAVUN_ROW(0x8c08c794, fn_8c08c794, 0x8c08c848),
    TAVUN_ROW(0x8c08c848, fn_8c08c848, 0x8c08c8a0),
    TAVUN_ROW(0x8c08c8a0, fn_8c08c8a0, 0x8c08c914),
};

}  // namespace orvex::gen
