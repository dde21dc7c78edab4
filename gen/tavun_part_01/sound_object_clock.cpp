// Sound object positions, the object clock, pause and the step while paused. Positions come
// from the voice set and the stream, or in clock mode from the object's clock, which counts
// 100 units per server tick from the clock base and is resynchronised when it drifts.
// Nothing here takes the critical section.
#include "gen/tavun_part_01/sound_object_clock.h"

#include "gen/fpu.h"
#include "gen/records/sound_object.h"
#include "gen/tavun_part_01/sound_server_tick.h"
#include "gen/tavun_part_02/sound_stream_slot_access.h"
#include "gen/tavun_part_02/sound_voice_stubs.h"
#include "gen/tavun_part_02/voice_skip.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound::object;

namespace {
constexpr u32 kPositionMode = 0x8c116bd8;  // 0: positions from the voices and the stream
constexpr u32 kClockScale = 0x8c132a24;    // clock units per second
constexpr u32 kClockDrift = 0x8c132a28;    // f32, the last drift computed
// Single-precision constants of the program image.
constexpr u32 kDriftScale = 0x8c01e0f0;
constexpr u32 kDriftHigh = 0x8c01e0f4;
constexpr u32 kDriftLow = 0x8c01e0f8;
constexpr u32 kPositionScale = 0x8c01e220;
constexpr u32 kUpdateVoicePosition = 0x8c0375ac;
constexpr u32 kPauseDelay = 499999;

bool voices_run(u32 state) { return state == 3 || state == 4; }

// fr0 := float(a) / float(b).
void ratio(Fn& f, u32 a, u32 b) {
    sh4::Ctx& c = f.c;
    c.fpul = a;
    fpu::float_(c, 0);
    c.fpul = b;
    fpu::float_(c, 1);
    fpu::fdiv(c, 1, 0);
}

// r0 := truncate(float(a) / float(b) x float(G)): a voice position as clock units.
void clock_units(Fn& f, u32 a, u32 b) {
    sh4::Ctx& c = f.c;
    ratio(f, a, b);
    c.fpul = f.ld32(kClockScale);
    fpu::float_(c, 1);
    fpu::fmul(c, 1, 0);
    fpu::ftrc(c, 0);
    f.r[0] = c.fpul;
}
}  // namespace

// Stream position: r14 object, r13 position word, r12 rate word.
TAVUN_FUNCTION(fn_8c01def2) {
    Fn f(ctx, mem, resume_pc, 0x8c01def2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01def2: goto entry;
    case 0x8c01df10: goto offset;
    case 0x8c01df1e: goto total_read;
    case 0x8c01df2a: goto rate_read;
    case 0x8c01df36: goto bits_read;
    case 0x8c01df40: goto scaled;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[1] = u32(s32(s8(f.ld8(r[14] + kState))));
    if (voices_run(r[1])) {
        r[4] = f.ld32(r[14] + kVoice);
        r[5] = r[13];
        r[6] = r[12];
        f.call(0x8c034278, fn_8c034278, 0x8c01df10);
        goto offset;
    }
    if (r[1] != 5) {
        f.st32(r[13], 0);
        f.st32(r[12], 1);
        goto offset;
    }
    r[4] = f.ld32(r[14] + kStream);
    f.call(0x8c034a22, fn_8c034a22, 0x8c01df1e);
total_read:
    f.st32(r[13], r[0]);
    r[4] = f.ld32(r[14] + kStream);
    f.call(0x8c0349e6, fn_8c0349e6, 0x8c01df2a);
rate_read:
    f.st32(r[12], r[0]);
    r[4] = f.ld32(r[14] + kStream);
    f.call(0x8c0349fe, fn_8c0349fe, 0x8c01df36);
bits_read:
    r[1] = 16;
    f.call(0x8c0fc218, libc_sdiv, 0x8c01df40);
scaled:
    f.st32(r[13], f.ld32(r[13]) * r[0]);
offset:
    f.st32(r[13], f.ld32(r[13]) + f.ld32(r[14] + kPositionOffset));
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Position: r14 object, r13 position word, r12 rate word; [sp] and [sp+4] the local pair
// (a, b).
TAVUN_FUNCTION(fn_8c01df64) {
    Fn f(ctx, mem, resume_pc, 0x8c01df64);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01df64: goto entry;
    case 0x8c01df80: goto leave;
    case 0x8c01dfa0: goto stream_read;
    case 0x8c01e000: goto resynced;
    case 0x8c01e010: goto total_read;
    case 0x8c01e01c: goto rate_read;
    case 0x8c01e028: goto bits_read;
    case 0x8c01e032: goto scaled;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[15] -= 8;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    if (f.ld32(kPositionMode) == 0) {
        f.call(0x8c01def2, fn_8c01def2, 0x8c01df80);
        goto leave;
    }
    f.st32(kClockDrift, 0);
    r[1] = u32(s32(s8(f.ld8(r[14] + kState))));
    if (voices_run(r[1])) {
        r[2] = f.ld32(r[14] + kClockBase);
        if (f.ld8(r[14] + kPaused) == 0)
            r[2] += (f.ld32(kTickCount) - f.ld32(r[14] + kClockTick)) * 100;
        f.st32(r[13], r[2]);
        r[4] = r[14];
        r[5] = r[15];
        r[6] = r[15] + 4;
        f.call(0x8c01def2, fn_8c01def2, 0x8c01dfa0);
        goto stream_read;
    }
    if (r[1] == 5) {
        r[4] = f.ld32(r[14] + kStream);
        f.call(0x8c034a22, fn_8c034a22, 0x8c01e010);
        goto total_read;
    }
    f.st32(r[13], 0);
    goto clock_done;
stream_read:
    // d = K1 x (a / b - *P / G)
    ratio(f, f.ld32(r[15]), f.ld32(r[15] + 4));
    ctx.fr[2] = ctx.fr[0];
    ratio(f, f.ld32(r[13]), f.ld32(kClockScale));
    fpu::fsub(ctx, 0, 2);
    ctx.fr[1] = fpu::from_bits(f.ld32(kDriftScale));
    fpu::fmul(ctx, 2, 1);
    f.st32(kClockDrift, fpu::bits(ctx.fr[1]));
    ctx.fr[2] = fpu::from_bits(f.ld32(kDriftHigh));
    ctx.fr[3] = fpu::from_bits(f.ld32(kDriftLow));
    fpu::fcmp_gt(ctx, 2, 1);  // d > K2
    if (!ctx.t) fpu::fcmp_gt(ctx, 1, 3);  // K3 > d
    if (!ctx.t) goto clock_done;
    r[4] = f.ld32(r[14] + kVoice);
    r[5] = r[15];
    r[6] = r[15] + 4;
    f.call(0x8c034278, fn_8c034278, 0x8c01e000);
resynced:
    clock_units(f, f.ld32(r[15]), f.ld32(r[15] + 4));
    f.st32(r[14] + kClockBase, r[0]);
    f.st32(r[14] + kClockTick, f.ld32(kTickCount));
    goto clock_done;
total_read:
    f.st32(r[15], r[0]);
    r[4] = f.ld32(r[14] + kStream);
    f.call(0x8c0349e6, fn_8c0349e6, 0x8c01e01c);
rate_read:
    f.st32(r[15] + 4, r[0]);
    r[4] = f.ld32(r[14] + kStream);
    f.call(0x8c0349fe, fn_8c0349fe, 0x8c01e028);
bits_read:
    r[1] = 16;
    f.call(0x8c0fc218, libc_sdiv, 0x8c01e032);
scaled:
    f.st32(r[15], f.ld32(r[15]) * r[0]);
    clock_units(f, f.ld32(r[15]), f.ld32(r[15] + 4));
    f.st32(r[13], r[0] + f.ld32(r[14] + kClockBase) + 1);
clock_done:
    f.st32(r[13], f.ld32(r[13]) + f.ld32(r[14] + kPositionOffset));
    f.st32(r[12], f.ld32(kClockScale));
leave:
    r[15] += 8;
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Scaled position: r0 = truncate(K4 x p / r) of the position (p, r) read into [sp], [sp+4].
TAVUN_FUNCTION(fn_8c01e110) {
    Fn f(ctx, mem, resume_pc, 0x8c01e110);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01e110: goto entry;
    case 0x8c01e124: goto read;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 8;
    r[5] = r[15];
    r[6] = r[15] + 4;
    f.call(0x8c01df64, fn_8c01df64, 0x8c01e124);
read:
    ratio(f, f.ld32(r[15]), f.ld32(r[15] + 4));
    ctx.fr[1] = fpu::from_bits(f.ld32(kPositionScale));
    fpu::fmul(ctx, 0, 1);
    fpu::ftrc(ctx, 1);
    r[0] = ctx.fpul;
    r[15] += 8;
    ctx.pr = f.pop();
    return f.rts();
}

// Pause (r5 = 1) or resume: r14 object, r13 flag; [sp], [sp+4] the voice position.
TAVUN_FUNCTION(fn_8c01e4c0) {
    Fn f(ctx, mem, resume_pc, 0x8c01e4c0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01e4c0: goto entry;
    case 0x8c01e4e6: goto held;
    case 0x8c01e4ec: goto delay;
    case 0x8c01e4fa: goto updated;
    case 0x8c01e506: goto paused_position;
    case 0x8c01e520: goto running;
    case 0x8c01e52c: goto resumed_position;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= 8;
    r[14] = r[4];
    r[13] = r[5];
    r[1] = u32(s32(s8(f.ld8(r[14] + kState))));
    f.st8(r[14] + kPaused, r[13]);
    if (!voices_run(r[1])) goto leave;
    r[4] = f.ld32(r[14] + kVoice);
    if (r[13] != 1) {
        r[5] = 1;
        f.call(0x8c034272, fn_8c034272, 0x8c01e520);
        goto running;
    }
    r[5] = 0;
    f.call(0x8c034272, fn_8c034272, 0x8c01e4e6);
held:
    r[1] = kPauseDelay;
delay:
    f.spin(0x8c01e4ec, r[1], 1);
    r[4] = f.ld32(r[14] + kVoice);
    f.call(kUpdateVoicePosition, fn_8c0375ac, 0x8c01e4fa);
updated:
    r[4] = f.ld32(r[14] + kVoice);
    r[5] = r[15];
    r[6] = r[15] + 4;
    f.call(0x8c034278, fn_8c034278, 0x8c01e506);
paused_position:
    clock_units(f, f.ld32(r[15]), f.ld32(r[15] + 4));
    f.st32(r[14] + kClockBase, r[0]);
    goto leave;
running:
    r[4] = f.ld32(r[14] + kVoice);
    r[5] = r[15];
    r[6] = r[15] + 4;
    f.call(0x8c034278, fn_8c034278, 0x8c01e52c);
resumed_position:
    clock_units(f, f.ld32(r[15]), f.ld32(r[15] + 4));
    f.st32(r[14] + kClockBase, r[0]);
    f.st32(r[14] + kClockTick, f.ld32(kTickCount));
leave:
    r[15] += 8;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Step while paused: r14 object, r13 the voice module's result; [sp], [sp+4] the voice
// position. One tick pass runs from here.
TAVUN_FUNCTION(fn_8c01e5cc) {
    Fn f(ctx, mem, resume_pc, 0x8c01e5cc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01e5cc: goto entry;
    case 0x8c01e5e8: goto stepped;
    case 0x8c01e5f0: goto ticked;
    case 0x8c01e5fc: goto positioned;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= 8;
    r[14] = r[4];
    r[13] = 0;
    if (f.ld8(r[14] + kPaused) == 0) goto leave;
    r[4] = f.ld32(r[14] + kVoice);
    f.call(0x8c0342d2, fn_8c0342d2, 0x8c01e5e8);
stepped:
    r[13] = r[0];
    f.call(0x8c01e384, fn_8c01e384, 0x8c01e5f0);
ticked:
    r[4] = f.ld32(r[14] + kVoice);
    r[5] = r[15];
    r[6] = r[15] + 4;
    f.call(0x8c034278, fn_8c034278, 0x8c01e5fc);
positioned:
    clock_units(f, f.ld32(r[15]), f.ld32(r[15] + 4));
    f.st32(r[14] + kClockBase, r[0]);
    f.st32(r[14] + kClockTick, f.ld32(kTickCount));
leave:
    r[0] = r[13];
    r[15] += 8;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c01def2, fn_8c01def2, 0x8c01df64),
    TAVUN_ROW(0x8c01df64, fn_8c01df64, 0x8c01e110),
    TAVUN_ROW(0x8c01e110, fn_8c01e110, 0x8c01e158),
    TAVUN_ROW(0x8c01e4c0, fn_8c01e4c0, 0x8c01e56e),
    TAVUN_ROW(0x8c01e5cc, fn_8c01e5cc, 0x8c01e682),
};

}  // namespace orvex::gen
