// The particle field and the streak field: particles that fall (and, in the particle field,
// drift with a wind drawn anew at random intervals), are placed anew at the top or the right of
// the view once they leave their limits, and are drawn as small vertex-coloured rectangles. Every
// random quantity is rand() as a float times a literal of the routine; the number and order of
// the rand() calls are those of the guest.
//
// The field routines keep the work area in r14 and the particle number in r13 across their
// calls.
#include "gen/tavun_part_07/particle_fields.h"

#include "gen/fpu.h"
#include "gen/records/stage_effects.h"
#include "gen/records/stage_globals.h"
#include "gen/tavun_part_08/world_draw.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

using namespace stage_effects;

inline constexpr u32 kViewTop = 0x8c27cab4;    // s16
inline constexpr u32 kViewRight = 0x8c27caba;  // s16
inline constexpr u32 kColouredStrip = 0x8c0937f8;
inline constexpr u32 kFlagFrozen = 0x0020;     // stage_flags: motion held
inline constexpr u32 kWhite = 0xffffffff;
inline constexpr u32 kTaskData = 0x10;         // TaskRecord: the work area

float ldf(Fn& f, u32 a) { return fpu::from_bits(f.ld32(a)); }
void stf(Fn& f, u32 a, float v) { f.st32(a, fpu::bits(v)); }
s32 trunc(float v) { return s32(fpu::ftrc_value(double(v))); }
// The last rand() (r0) times the literal at `a`.
float drawn(Fn& f, u32 a) { return float(s32(f.r[0])) * ldf(f, a); }

// Particle r13 of the work area r14.
u32 particle(Fn& f) { return f.r[14] + kParticleSize * f.r[13]; }

// The depth by the parity of trunc(rand() x factor).
void choose_depth(Fn& f, u32 factor, u32 odd, u32 even) {
    const s32 c = trunc(drawn(f, factor));
    f.st32(particle(f) + kParticleDepth, f.ld32((c & 1) ? odd : even));
}

// Falls by its speed.
void fall(Fn& f) {
    const u32 p = particle(f);
    stf(f, p + kParticleY, ldf(f, p + kParticleY) + ldf(f, p + kParticleFallSpeed));
}

// The rectangle's arguments for particle r13: position, size, depth and the four colours pushed.
void rectangle_args(Fn& f, u32 width, u32 height, const u32 (&colours)[4]) {
    u32* r = f.r;
    const u32 p = particle(f);
    for (int k = 3; k >= 0; --k) f.push(colours[k]);
    r[4] = u32(trunc(ldf(f, p + kParticleX)));
    r[5] = u32(trunc(ldf(f, p + kParticleY)));
    r[6] = width;
    r[7] = height;
    f.fld(4, p + kParticleDepth);
}

}  // namespace

// Four ColouredStripVertex records on the frame, (x, y), (x, y + h), (x + w, y), (x + w, y + h),
// with the stacked colours, drawn as one translucent strip.
TAVUN_FUNCTION(fn_8c0890a8) {
    Fn f(ctx, mem, resume_pc, 0x8c0890a8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0890a8: goto entry;
    case 0x8c089150: goto drawn_strip;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 4 * kColouredVertexSize;
    {
        const u32 colours = r[15] + 4 * kColouredVertexSize + 4;
        const s32 xs[4] = {s32(r[4]), s32(r[4]), s32(r[4] + r[6]), s32(r[4] + r[6])};
        const s32 ys[4] = {s32(r[5]), s32(r[5] + r[7]), s32(r[5]), s32(r[5] + r[7])};
        for (u32 k = 0; k < 4; ++k) {  // four vertices, straight through
            const u32 v = r[15] + kColouredVertexSize * k;
            stf(f, v, float(xs[k]));
            stf(f, v + 4, float(ys[k]));
            stf(f, v + 8, ctx.fr[4]);
            f.st32(v + 12, f.ld32(colours + 4 * k));
        }
    }
    r[4] = r[15];
    r[5] = 4;
    r[6] = 1;
    f.call(kColouredStrip, fn_8c0937f8, 0x8c089150);
drawn_strip:
    r[15] += 4 * kColouredVertexSize;
    ctx.pr = f.pop();
    return f.rts();
}

// Streak field, per frame: falls, placed anew at the view's top below the lower limit, drawn 1 by
// 10 brighter at the bottom (brightest at the even depth).
TAVUN_FUNCTION(fn_8c089708) {
    Fn f(ctx, mem, resume_pc, 0x8c089708);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c089708: goto entry;
    case 0x8c089740: goto streak;
    case 0x8c089760: goto placed_x;
    case 0x8c089770: goto placed;
    case 0x8c0897c0: goto drawn_streak;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    if (f.ld16(stage::kFlags) & stage::kFlagStageHidden) goto leave;
    r[14] = f.ld32(r[4] + kTaskData);
    r[13] = 0;
streak:
    if (r[13] >= kStreakCount) goto leave;
    if (f.ld16(stage::kFlags) & kFlagFrozen) goto draw;
    fall(f);
    if (ldf(f, particle(f) + kParticleY) < ldf(f, kSfLowerY)) goto draw;
    stf(f, particle(f) + kParticleY, float(s32(f.ld16(kViewTop))));
    f.call(0x8c0fc8b8, fn_8c0fc8b8, 0x8c089760);
placed_x:
    stf(f, particle(f) + kParticleX, drawn(f, kSfXRange));
    f.call(0x8c0fc8b8, fn_8c0fc8b8, 0x8c089770);
placed:
    choose_depth(f, kSfDepthChoice, kSfDepthOdd, kSfDepthEven);
draw:
    if (ldf(f, particle(f) + kParticleDepth) == ldf(f, kSfDepthEven))
        rectangle_args(f, 1, kStreakHeight, {kStreakBrightTop, kStreakBrightBottom, kStreakBrightTop, kStreakBrightBottom});
    else
        rectangle_args(f, 1, kStreakHeight, {kStreakDimTop, kStreakDimBottom, kStreakDimTop, kStreakDimBottom});
    f.call(0x8c0890a8, fn_8c0890a8, 0x8c0897c0);
drawn_streak:
    r[15] += 16;
    r[13] += 1;
    f.loop_head(0x8c089740);
    goto streak;
leave:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Streak field initialiser: per streak y, x, depth and fall speed, one rand() each.
TAVUN_FUNCTION(fn_8c089876) {
    Fn f(ctx, mem, resume_pc, 0x8c089876);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c089876: goto entry;
    case 0x8c089890: goto streak;
    case 0x8c0898a0: goto got_y;
    case 0x8c0898b0: goto got_x;
    case 0x8c0898c0: goto got_depth;
    case 0x8c0898d0: goto got_speed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = 0;
streak:
    if (r[13] >= kStreakCount) goto leave;
    f.call(0x8c0fc8b8, fn_8c0fc8b8, 0x8c0898a0);
got_y:
    stf(f, particle(f) + kParticleY, drawn(f, kSfInitYRange));
    f.call(0x8c0fc8b8, fn_8c0fc8b8, 0x8c0898b0);
got_x:
    stf(f, particle(f) + kParticleX, drawn(f, kSfInitXRange));
    f.call(0x8c0fc8b8, fn_8c0fc8b8, 0x8c0898c0);
got_depth:
    choose_depth(f, kSfInitDepthChoice, kSfInitDepthOdd, kSfInitDepthEven);
    f.call(0x8c0fc8b8, fn_8c0fc8b8, 0x8c0898d0);
got_speed:
    stf(f, particle(f) + kParticleFallSpeed, ldf(f, kSfInitFallBase) + drawn(f, kSfInitFallRange));
    r[13] += 1;
    f.loop_head(0x8c089890);
    goto streak;
leave:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Particle field, per frame: the wind timer, then each particle falls and drifts, is placed anew
// by its group's rule, and is drawn 1 x 1 or 2 x 2 by its kind.
TAVUN_FUNCTION(fn_8c089950) {
    Fn f(ctx, mem, resume_pc, 0x8c089950);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c089950: goto entry;
    case 0x8c089980: goto wind_drawn;
    case 0x8c089990: goto timer_drawn;
    case 0x8c0899e0: goto particle_step;
    case 0x8c089a00: goto a_placed_x;
    case 0x8c089a10: goto placed;
    case 0x8c089a40: goto b_placed_y;
    case 0x8c089a50: goto b_placed_x;
    case 0x8c089a60: goto placed;
    case 0x8c089b00: goto drawn_particle;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    if (f.ld16(stage::kFlags) & stage::kFlagStageHidden) goto leave;
    r[14] = f.ld32(r[4] + kTaskData);
    r[1] = f.ld32(r[14] + kWindTimer);
    f.st32(r[14] + kWindTimer, r[1] - 1);
    if (r[1] != 0) goto particles;
    f.call(0x8c0fc8b8, fn_8c0fc8b8, 0x8c089980);
wind_drawn:
    stf(f, r[14] + kWind, -drawn(f, kPfWindRange));
    f.call(0x8c0fc8b8, fn_8c0fc8b8, 0x8c089990);
timer_drawn:
    f.st32(r[14] + kWindTimer, u32(trunc(drawn(f, kPfWindDuration))));
particles:
    r[13] = 0;
particle_step:
    if (r[13] >= kParticleCount) goto leave;
    if (f.ld16(stage::kFlags) & kFlagFrozen) goto draw;
    fall(f);
    stf(f, particle(f) + kParticleX, ldf(f, particle(f) + kParticleX) + ldf(f, r[14] + kWind));
    if (r[13] < kGroupACount) {
        const float x = ldf(f, particle(f) + kParticleX);
        if (ldf(f, particle(f) + kParticleY) < ldf(f, kPfALowerY) && !(x < 0.0f) &&
            !(x > ldf(f, kPfARightX)))
            goto draw;
        stf(f, particle(f) + kParticleY, float(s32(f.ld16(kViewTop))));
        f.call(0x8c0fc8b8, fn_8c0fc8b8, 0x8c089a00);
        goto a_placed_x;
    }
    if (ldf(f, particle(f) + kParticleY) < ldf(f, kPfBLowerY) && !(ldf(f, particle(f) + kParticleX) < 0.0f))
        goto draw;
    f.call(0x8c0fc8b8, fn_8c0fc8b8, 0x8c089a40);
b_placed_y:
    stf(f, particle(f) + kParticleY, float(s32(f.ld16(kViewTop))) + drawn(f, kPfBYRange));
    f.call(0x8c0fc8b8, fn_8c0fc8b8, 0x8c089a50);
b_placed_x:
    stf(f, particle(f) + kParticleX, float(s32(f.ld16(kViewRight))) + drawn(f, kPfBXRange));
    f.call(0x8c0fc8b8, fn_8c0fc8b8, 0x8c089a60);
    goto placed;
a_placed_x:
    stf(f, particle(f) + kParticleX, drawn(f, kPfAXRange));
    f.call(0x8c0fc8b8, fn_8c0fc8b8, 0x8c089a10);
placed:
    if (r[13] < kGroupACount) choose_depth(f, kPfADepthChoice, kPfADepthOdd, kPfDepthEven);
    else choose_depth(f, kPfBDepthChoice, kPfBDepthOdd, kPfDepthEven);
draw:
    {
        const u32 kind = f.ld8(particle(f) + kParticleKind) & 0xff;
        const u32 size = (kind == 1 || kind == 2) ? 2 : 1;
        rectangle_args(f, size, size, {kWhite, kWhite, kWhite, kWhite});
    }
    f.call(0x8c0890a8, fn_8c0890a8, 0x8c089b00);
drawn_particle:
    r[15] += 16;
    r[13] += 1;
    f.loop_head(0x8c0899e0);
    goto particle_step;
leave:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Particle field initialiser: no wind, the first change after 180 frames; per particle y, x,
// depth, fall speed and kind, one rand() each.
TAVUN_FUNCTION(fn_8c089c5a) {
    Fn f(ctx, mem, resume_pc, 0x8c089c5a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c089c5a: goto entry;
    case 0x8c089c70: goto particle_init;
    case 0x8c089c80: goto got_y;
    case 0x8c089c90: goto got_x;
    case 0x8c089ca0: goto got_depth;
    case 0x8c089cb0: goto got_speed;
    case 0x8c089cc0: goto got_kind;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    stf(f, r[14] + kWind, 0.0f);
    f.st32(r[14] + kWindTimer, kFirstWindTimer);
    r[13] = 0;
particle_init:
    if (r[13] >= kParticleCount) goto leave;
    f.call(0x8c0fc8b8, fn_8c0fc8b8, 0x8c089c80);
got_y:
    stf(f, particle(f) + kParticleY, drawn(f, kPfInitYRange));
    f.call(0x8c0fc8b8, fn_8c0fc8b8, 0x8c089c90);
got_x:
    stf(f, particle(f) + kParticleX, drawn(f, kPfInitXRange));
    f.call(0x8c0fc8b8, fn_8c0fc8b8, 0x8c089ca0);
got_depth:
    choose_depth(f, kPfInitDepthChoice, kPfInitDepthOdd, kPfInitDepthEven);
    f.call(0x8c0fc8b8, fn_8c0fc8b8, 0x8c089cb0);
got_speed:
    stf(f, particle(f) + kParticleFallSpeed, ldf(f, kPfInitFallBase) + drawn(f, kPfInitFallRange));
    f.call(0x8c0fc8b8, fn_8c0fc8b8, 0x8c089cc0);
got_kind:
    f.st8(particle(f) + kParticleKind, u32(trunc(drawn(f, kPfInitKindRange))) & 0xff);
    r[13] += 1;
    f.loop_head(0x8c089c70);
    goto particle_init;
leave:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c0890a8, fn_8c0890a8, 0x8c089194),
    TAVUN_ROW(0x8c089708, fn_8c089708, 0x8c089876),
    TAVUN_ROW(0x8c089876, fn_8c089876, 0x8c089950),
    TAVUN_ROW(0x8c089950, fn_8c089950, 0x8c089c5a),
    TAVUN_ROW(0x8c089c5a, fn_8c089c5a, 0x8c089d68),
};

}  // namespace orvex::gen
