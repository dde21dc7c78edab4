// Kind-0 step planning and ring fold. Divisions and remainders are the C runtime's (a zero
// divisor gives 0). With S = step_block_samples and R = remaining_samples, N = (R + S - 1) / S
// blocks finish the file and P = S - 1 - ((R + S - 1) mod S) samples of them lie past its end.
#include "gen/tavun_part_04/sound_file_step_plan.h"

#include "gen/records/sound_file_player.h"
#include "gen/tavun_part_04/stream_decode_table.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound::file_player::field;

namespace {

constexpr u32 kSdiv = 0x8c0fc218, kSmod = 0x8c0fc374;

void runtime(Fn& f, u32 target, GuestFn fn, u32 dividend, u32 divisor, u32 ret) {
    f.r[1] = dividend;
    f.r[0] = divisor;
    f.call(target, fn, ret);
}
u32 word(Fn& f, u32 off) { return f.ld32(f.r[14] + off); }
u32 smaller(u32 a, u32 b) { return s32(a) < s32(b) ? a : b; }
// R + S - 1.
u32 remaining_rounded(Fn& f) { return word(f, kRemainingSamples) + word(f, kStepBlockSamples) - 1; }

}  // namespace

// r14 = the player.
TAVUN_FUNCTION(fn_8c04e340) {
    Fn f(ctx, mem, resume_pc, 0x8c04e340);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04e340: goto entry;
    case 0x8c04e35a: goto requested;
    case 0x8c04e364: goto queued;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[6] = r[5];
    r[4] = word(f, kChannel);
    r[5] = word(f, kChunkSource);
    r[7] = word(f, kStepBuffer) + 2 * word(f, kWritePos);
    f.call(0x8c057f2a, fn_8c057f2a, 0x8c04e35a);
requested:
    r[4] = word(f, kChannel);
    f.call(0x8c057f66, fn_8c057f66, 0x8c04e364);
queued:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r14 = the player; the second channel's destination is the stacked fifth argument.
TAVUN_FUNCTION(fn_8c04e36c) {
    Fn f(ctx, mem, resume_pc, 0x8c04e36c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04e36c: goto entry;
    case 0x8c04e390: goto requested;
    case 0x8c04e39a: goto queued;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[6] = r[5] * 2;
    r[4] = word(f, kChannel);
    r[5] = word(f, kChunkSource);
    r[7] = word(f, kStepBuffer) + 2 * word(f, kWritePos);
    f.push(r[7] + 2 * word(f, kStepStride));
    f.call(0x8c057f48, fn_8c057f48, 0x8c04e390);
requested:
    r[15] += 4;
    r[4] = word(f, kChannel);
    f.call(0x8c057f66, fn_8c057f66, 0x8c04e39a);
queued:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r14 = the player, r13 = the block count so far (the smallest of A, N, E, B), r11 = P.
TAVUN_FUNCTION(fn_8c04e3a2) {
    Fn f(ctx, mem, resume_pc, 0x8c04e3a2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04e3a2: goto entry;
    case 0x8c04e3bc: goto available;
    case 0x8c04e3c8: goto needed;
    case 0x8c04e3d4: goto overshoot;
    case 0x8c04e3e4: goto to_ring_end;
    case 0x8c04e3f8: goto fitting;
    case 0x8c04e410: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 11; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = r[4];
    runtime(f, kSdiv, libc_sdiv, word(f, kChunkUnits), word(f, kStepChannels), 0x8c04e3bc);
available:
    r[13] = r[0];
    runtime(f, kSdiv, libc_sdiv, remaining_rounded(f), word(f, kStepBlockSamples), 0x8c04e3c8);
needed:
    r[13] = smaller(r[13], r[0]);
    runtime(f, kSmod, libc_smod, remaining_rounded(f), word(f, kStepBlockSamples), 0x8c04e3d4);
overshoot:
    r[11] = word(f, kStepBlockSamples) - 1 - r[0];
    runtime(f, kSdiv, libc_sdiv, word(f, kStepRing) - word(f, kWritePos) + word(f, kStepBlockSamples) - 1,
            word(f, kStepBlockSamples), 0x8c04e3e4);
to_ring_end:
    r[13] = smaller(r[13], r[0]);
    r[1] = word(f, kFreeSamples);
    if (s32(word(f, kRemainingSamples)) < s32(r[1])) r[1] += r[11];
    runtime(f, kSdiv, libc_sdiv, r[1], word(f, kStepBlockSamples), 0x8c04e3f8);
fitting:
    r[13] = smaller(r[13], r[0]);
    r[4] = r[14];
    r[5] = r[13];
    if (word(f, kStepChannels) == 2) {
        f.call(0x8c04e36c, fn_8c04e36c, 0x8c04e410);
    } else {
        f.call(0x8c04e340, fn_8c04e340, 0x8c04e410);
    }
done:
    ctx.pr = f.pop();
    for (int n = 11; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// One halfword at a time, ascending.
TAVUN_FUNCTION(fn_8c04e45e) {
    Fn f(ctx, mem, resume_pc, 0x8c04e45e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04e45e: goto entry;
    case 0x8c04e466: goto copy;
    default: return f.miss();
    }
entry:
    f.enter();
copy:
    if (s32(r[6]) < 1) return f.rts();
    f.st16(r[4], f.ld16(r[5]));
    r[4] += 2;
    r[5] += 2;
    r[6] -= 1;
    f.loop_head(0x8c04e466);
    goto copy;
}

// r14 = the buffer, r13 = the ring length, r12 = the stride, r11 = the count.
TAVUN_FUNCTION(fn_8c04e48c) {
    Fn f(ctx, mem, resume_pc, 0x8c04e48c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04e48c: goto entry;
    case 0x8c04e4a8: goto first_folded;
    case 0x8c04e4b8: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 11; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[11] = r[7];
    r[4] = r[14];
    r[5] = r[14] + 2 * r[13];
    r[6] = r[11];
    f.call(0x8c04e45e, fn_8c04e45e, 0x8c04e4a8);
first_folded:
    r[4] = r[14] + 2 * r[12];
    r[5] = r[4] + 2 * r[13];
    r[6] = r[11];
    f.call(0x8c04e45e, fn_8c04e45e, 0x8c04e4b8);
done:
    ctx.pr = f.pop();
    for (int n = 11; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Continues into the copy from the ring's end to its start.
TAVUN_FUNCTION(fn_8c04e4c0) {
    Fn f(ctx, mem, resume_pc, 0x8c04e4c0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04e4c0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[5] = r[4] + 2 * r[5];
    r[6] = r[7];
    return f.jump(0x8c04e45e, fn_8c04e45e);
}

// r14 = the player, r13 = d, r12 = N, r11 = P, r10 = the samples produced.
TAVUN_FUNCTION(fn_8c04e4d8) {
    Fn f(ctx, mem, resume_pc, 0x8c04e4d8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04e4d8: goto entry;
    case 0x8c04e4f4: goto decoded;
    case 0x8c04e504: goto needed;
    case 0x8c04e514: goto overshoot;
    case 0x8c04e528: goto produced;
    case 0x8c04e590: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 10; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[4] = word(f, kChannel);
    f.call(0x8c057f9c, fn_8c057f9c, 0x8c04e4f4);
decoded:
    r[13] = r[0];
    runtime(f, kSdiv, libc_sdiv, remaining_rounded(f), word(f, kStepBlockSamples), 0x8c04e504);
needed:
    r[12] = r[0];
    runtime(f, kSmod, libc_smod, remaining_rounded(f), word(f, kStepBlockSamples), 0x8c04e514);
overshoot:
    r[11] = word(f, kStepBlockSamples) - 1 - r[0];
    runtime(f, kSdiv, libc_sdiv, r[13] * word(f, kStepBlockSamples), word(f, kStepChannels), 0x8c04e528);
produced:
    r[10] = r[0];
    if (s32(r[13]) >= s32(r[12])) r[10] -= r[11];
    f.st32(r[14] + kStepSamples, r[10]);
    f.st32(r[14] + kStepBytes, word(f, kStepBlockBytes) * r[13]);
    r[7] = word(f, kWritePos) + r[10];
    if (s32(r[7]) < s32(word(f, kRingSamples))) goto done;
    r[7] -= word(f, kRingSamples);
    r[4] = word(f, kStepBuffer);
    r[5] = word(f, kRingSamples);
    r[6] = word(f, kChannelStride);
    if (word(f, kStepChannels) == 2) {
        f.call(0x8c04e48c, fn_8c04e48c, 0x8c04e590);
    } else {
        f.call(0x8c04e4c0, fn_8c04e4c0, 0x8c04e590);
    }
done:
    ctx.pr = f.pop();
    for (int n = 10; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c04e340, fn_8c04e340, 0x8c04e36c),
    TAVUN_ROW(0x8c04e36c, fn_8c04e36c, 0x8c04e3a2),
    TAVUN_ROW(0x8c04e3a2, fn_8c04e3a2, 0x8c04e45e),
    TAVUN_ROW(0x8c04e45e, fn_8c04e45e, 0x8c04e48c),
    TAVUN_ROW(0x8c04e48c, fn_8c04e48c, 0x8c04e4c0),
    TAVUN_ROW(0x8c04e4c0, fn_8c04e4c0, 0x8c04e4d8),
    TAVUN_ROW(0x8c04e4d8, fn_8c04e4d8, 0x8c04e5bc),
};

}  // namespace orvex::gen
