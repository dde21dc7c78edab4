// The stream output's ring rotation. A chunk is 256 bytes of one channel's ring, C = (256 / bits)
// << 3 samples; a ring holds 64 chunks. Chunks move through output_scratch, two 256-byte halves.
#include "gen/tavun_part_04/stream_output_rotation.h"

#include "gen/records/stream_output.h"
#include "gen/tavun_part_00/sound_memory_blocks.h"
#include "gen/tavun_part_04/sound_transfer_completion.h"
#include "gen/tavun_part_04/stream_output_transfers.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace stream_output;

namespace {

constexpr u32 kScratch = 0x8c15945c;  // output_scratch
constexpr u32 kSpare = kScratch + 256;
constexpr u32 kChunks = 64;

void divide(Fn& f, u32 dividend, u32 divisor, u32 ret) {
    f.r[1] = dividend;
    f.r[0] = divisor;
    f.call(0x8c0fc218, libc_sdiv, ret);
}
void remainder(Fn& f, u32 dividend, u32 divisor, u32 ret) {
    f.r[1] = dividend;
    f.r[0] = divisor;
    f.call(0x8c0fc374, libc_smod, ret);
}
// The reader or the sample writer with the count as the stacked word (popped on return by the
// caller's `drop`).
void push_count(Fn& f, u32 count, u32 a5, u32 a6, u32 a7) {
    f.push(count);
    f.r[5] = a5;
    f.r[6] = a6;
    f.r[7] = a7;
}
void save(Fn& f, int lowest) {
    for (int n = 14; n >= lowest; --n) f.push(f.r[n]);
    f.push(f.c.pr);
}
void restore(Fn& f, int lowest) {
    f.c.pr = f.pop();
    for (int n = lowest; n <= 14; ++n) f.r[n] = f.pop();
}

}  // namespace

// r14 = the output, r13 = the channel, r12 = r (then P mod C), r11 = C, r10 = the chunk k,
// r9 = the count of this chunk.
TAVUN_FUNCTION(fn_8c04db68) {
    Fn f(ctx, mem, resume_pc, 0x8c04db68);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04db68: goto entry;
    case 0x8c04db80: goto chunk_known;
    case 0x8c04db8c: goto rest_known;
    case 0x8c04dba4: goto head_saved;
    case 0x8c04dbaa: goto next_chunk;
    case 0x8c04dbd4: goto chunk_read;
    case 0x8c04dbe8: goto chunk_written;
    case 0x8c04dc10: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    save(f, 9);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    divide(f, 256, f.ld32(r[14] + kBits), 0x8c04db80);
chunk_known:
    r[11] = r[0] << 3;
    remainder(f, r[12], r[11], 0x8c04db8c);
rest_known:
    r[12] = r[0];
    if (s32(r[12]) <= 0) goto leave;
    push_count(f, r[12], r[13], kScratch, 0);
    r[4] = r[14];
    f.call(0x8c04dae0, fn_8c04dae0, 0x8c04dba4);
head_saved:
    r[15] += 4;
    r[10] = 0;
next_chunk:
    if (r[10] > kChunks - 1) goto tail;
    r[9] = r[10] == kChunks - 1 ? r[11] - r[12] : r[11];
    push_count(f, r[9], r[13], kSpare, r[12] + r[10] * r[11]);
    r[4] = r[14];
    f.call(0x8c04dae0, fn_8c04dae0, 0x8c04dbd4);
chunk_read:
    r[15] += 4;
    push_count(f, r[9], r[13], r[10] * r[11], kSpare);
    r[4] = r[14];
    f.call(0x8c04d910, fn_8c04d910, 0x8c04dbe8);
chunk_written:
    r[15] += 4;
    r[10] += 1;
    f.loop_head(0x8c04dbaa);
    goto next_chunk;
tail:
    push_count(f, r[12], r[13], kChunks * r[11] - r[12], kScratch);
    r[4] = r[14];
    f.call(0x8c04d910, fn_8c04d910, 0x8c04dc10);
done:
    r[15] += 4;
leave:
    restore(f, 9);
    return f.rts();
}

// r14 = n, r13 = the result address, r12 = the divisor d.
TAVUN_FUNCTION(fn_8c04dc2e) {
    Fn f(ctx, mem, resume_pc, 0x8c04dc2e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04dc2e: goto entry;
    case 0x8c04dc48: goto test;
    case 0x8c04dc5a: goto divided;
    default: return f.miss();
    }
entry:
    f.enter();
    save(f, 12);
    r[14] = r[5];
    r[13] = r[6];
    if (r[14] == 0) {
        f.st32(r[13], 0);
        goto leave;
    }
    f.st32(r[13], 1);
    r[12] = 2;
test:
    if (s32(f.ld32(r[13])) > 64) goto leave;
    remainder(f, r[14], r[12], 0x8c04dc5a);
divided:
    if (r[0] != 0) goto leave;
    f.st32(r[13], f.ld32(r[13]) << 1);
    r[12] <<= 1;
    f.loop_head(0x8c04dc48);
    goto test;
leave:
    restore(f, 12);
    return f.rts();
}

// r14 = the output, r13 = the channel, r12 = A, r11 = B, r10 = the cycle i, r9 = X, r8 = head.
// Frame: +0 C, +4 K (steps of a cycle), +8 spare, +12 steps left, +16 Y.
TAVUN_FUNCTION(fn_8c04dc74) {
    Fn f(ctx, mem, resume_pc, 0x8c04dc74);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04dc74: goto entry;
    case 0x8c04dc90: goto chunk_known;
    case 0x8c04dc9c: goto steps_known;
    case 0x8c04dcb0: goto next_cycle;
    case 0x8c04dcc4: goto start_known;
    case 0x8c04dcdc: goto start_read;
    case 0x8c04dce4: goto next_step;
    case 0x8c04dcfc: goto target_known;
    case 0x8c04dd18: goto target_read;
    case 0x8c04dd30: goto target_written;
    default: return f.miss();
    }
entry:
    f.enter();
    save(f, 8);
    r[15] -= 20;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[11] = r[7];
    divide(f, 256, f.ld32(r[14] + kBits), 0x8c04dc90);
chunk_known:
    f.st32(r[15], r[0] << 3);
    divide(f, kChunks, r[11], 0x8c04dc9c);
steps_known:
    f.st32(r[15] + 4, r[0]);
    r[8] = kScratch;
    f.st32(r[15] + 8, kSpare);
    r[10] = 0;
next_cycle:
    if (s32(r[10]) >= s32(r[11])) goto leave;
    remainder(f, r[12] + r[10], kChunks, 0x8c04dcc4);
start_known:
    r[9] = r[0];
    push_count(f, f.ld32(r[15]), r[13], r[8], r[9] * f.ld32(r[15]));
    r[4] = r[14];
    f.call(0x8c04dae0, fn_8c04dae0, 0x8c04dcdc);
start_read:
    r[15] += 4;
    f.st32(r[15] + 12, f.ld32(r[15] + 4));
next_step:
    if (s32(f.ld32(r[15] + 12)) < 1) goto cycle_done;
    remainder(f, r[9] - r[12] + kChunks, kChunks, 0x8c04dcfc);
target_known:
    f.st32(r[15] + 16, r[0]);
    push_count(f, f.ld32(r[15]), r[13], f.ld32(r[15] + 8), r[0] * f.ld32(r[15]));
    r[4] = r[14];
    f.call(0x8c04dae0, fn_8c04dae0, 0x8c04dd18);
target_read:
    r[15] += 4;
    push_count(f, f.ld32(r[15]), r[13], f.ld32(r[15] + 16) * f.ld32(r[15]), r[8]);
    r[4] = r[14];
    f.call(0x8c04d910, fn_8c04d910, 0x8c04dd30);
target_written:
    r[15] += 4;
    r[9] = f.ld32(r[15] + 16);
    r[0] = r[8];
    r[8] = f.ld32(r[15] + 8);
    f.st32(r[15] + 8, r[0]);
    f.st32(r[15] + 12, f.ld32(r[15] + 12) - 1);
    f.loop_head(0x8c04dce4);
    goto next_step;
cycle_done:
    r[10] += 1;
    f.loop_head(0x8c04dcb0);
    goto next_cycle;
leave:
    r[15] += 20;
    restore(f, 8);
    return f.rts();
}

// r14 = the output, r13 = P, r12 = the result address, r11 = the channel, r10 = C, r9 = q,
// r8 = pad. Frame: +0 the saved transfer mode, +4 B, +8 A.
TAVUN_FUNCTION(fn_8c04dd88) {
    Fn f(ctx, mem, resume_pc, 0x8c04dd88);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04dd88: goto entry;
    case 0x8c04dda2: goto mode_read;
    case 0x8c04ddaa: goto immediate;
    case 0x8c04ddb6: goto chunk_known;
    case 0x8c04ddc0: goto whole_known;
    case 0x8c04ddca: goto rest_known;
    case 0x8c04ddd6: goto pad_known;
    case 0x8c04ddda: goto next_channel;
    case 0x8c04ddf6: goto divisor_known;
    case 0x8c04de04: goto rotated;
    case 0x8c04de10: goto mode_back;
    default: return f.miss();
    }
entry:
    f.enter();
    save(f, 8);
    r[15] -= 12;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[4] = r[15];
    f.call(0x8c0558c8, fn_8c0558c8, 0x8c04dda2);
mode_read:
    r[4] = 0;
    f.call(0x8c01bbf8, fn_8c01bbf8, 0x8c04ddaa);
immediate:
    divide(f, 256, f.ld32(r[14] + kBits), 0x8c04ddb6);
chunk_known:
    r[10] = r[0] << 3;
    divide(f, r[13], r[10], 0x8c04ddc0);
whole_known:
    r[9] = r[0];
    remainder(f, r[13], r[10], 0x8c04ddca);
rest_known:
    remainder(f, r[10] - r[0], r[10], 0x8c04ddd6);
pad_known:
    r[8] = r[0];
    r[11] = 0;
next_channel:
    if (s32(r[11]) >= s32(f.ld32(r[14] + kChannels))) goto put_back;
    f.st32(r[14] + kPadSamples, r[8]);
    f.st32(r[15] + 8, s32(r[8]) > 0 ? r[9] + 1 : r[9]);
    r[5] = f.ld32(r[15] + 8);
    r[6] = r[15] + 4;
    f.call(0x8c04dc2e, fn_8c04dc2e, 0x8c04ddf6);
divisor_known:
    r[4] = r[14];
    r[5] = r[11];
    r[6] = f.ld32(r[15] + 8);
    r[7] = f.ld32(r[15] + 4);
    f.call(0x8c04dc74, fn_8c04dc74, 0x8c04de04);
rotated:
    r[11] += 1;
    f.loop_head(0x8c04ddda);
    goto next_channel;
put_back:
    r[4] = f.ld32(r[15]);
    f.call(0x8c01bbf8, fn_8c01bbf8, 0x8c04de10);
mode_back:
    r[0] = f.ld32(r[14] + kPadSamples);
    f.st32(r[12], r[13] + r[0]);
    r[15] += 12;
    restore(f, 8);
    return f.rts();
}

// r14 = the output, r13 = P, r12 = C, r11 = q, r10 = the channel. Frame: +0 the saved transfer
// mode, +4 B.
TAVUN_FUNCTION(fn_8c04de28) {
    Fn f(ctx, mem, resume_pc, 0x8c04de28);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04de28: goto entry;
    case 0x8c04de3e: goto chunk_known;
    case 0x8c04de48: goto whole_known;
    case 0x8c04de56: goto rest_known;
    case 0x8c04de60: goto divisor_known;
    case 0x8c04de68: goto mode_read;
    case 0x8c04de70: goto immediate;
    case 0x8c04de72: goto next_channel;
    case 0x8c04de84: goto rotated;
    case 0x8c04de92: goto mode_back;
    default: return f.miss();
    }
entry:
    f.enter();
    save(f, 10);
    r[15] -= 8;
    r[14] = r[4];
    r[13] = r[5];
    divide(f, 256, f.ld32(r[14] + kBits), 0x8c04de3e);
chunk_known:
    r[12] = r[0] << 3;
    divide(f, r[13], r[12], 0x8c04de48);
whole_known:
    r[11] = r[0];
    if (s32(r[11]) > 0) goto skip;
    r[0] = 0;
    goto leave;
skip:
    remainder(f, r[13], r[12], 0x8c04de56);
rest_known:
    f.st32(r[14] + kPadSamples, r[12] - r[0]);
    r[5] = r[11];
    r[6] = r[15] + 4;
    f.call(0x8c04dc2e, fn_8c04dc2e, 0x8c04de60);
divisor_known:
    r[4] = r[15];
    f.call(0x8c0558c8, fn_8c0558c8, 0x8c04de68);
mode_read:
    r[4] = 0;
    f.call(0x8c01bbf8, fn_8c01bbf8, 0x8c04de70);
immediate:
    r[10] = 0;
next_channel:
    if (s32(r[10]) >= s32(f.ld32(r[14] + kChannels))) goto put_back;
    r[4] = r[14];
    r[5] = r[10];
    r[6] = r[11];
    r[7] = f.ld32(r[15] + 4);
    f.call(0x8c04dc74, fn_8c04dc74, 0x8c04de84);
rotated:
    r[10] += 1;
    f.loop_head(0x8c04de72);
    goto next_channel;
put_back:
    r[4] = f.ld32(r[15]);
    f.call(0x8c01bbf8, fn_8c01bbf8, 0x8c04de92);
mode_back:
    r[0] = r[11] * r[12];
leave:
    r[15] += 8;
    restore(f, 10);
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c04db68, fn_8c04db68, 0x8c04dc2e),
    TAVUN_ROW(0x8c04dc2e, fn_8c04dc2e, 0x8c04dc74),
    TAVUN_ROW(0x8c04dc74, fn_8c04dc74, 0x8c04dd88),
    TAVUN_ROW(0x8c04dd88, fn_8c04dd88, 0x8c04de28),
    TAVUN_ROW(0x8c04de28, fn_8c04de28, 0x8c04deae),
};

}  // namespace orvex::gen
