// The voice parameter interface. Every routine but the hook entry reports a null voice through the
// voice message routine (format at r15) and returns -1 from a getter. Setters keep the voice in
// r14 and their values in r13 and r12 across the output's operations.
//
// Set channels refuses counts below 1 as it refuses counts above max_channels.
#include "gen/tavun_part_02/voice_parameters.h"

#include "gen/records/voice.h"
#include "gen/tavun_part_02/voice_messages.h"
#include "gen/tavun_part_02/voice_transfers.h"
#include "gen/tavun_part_04/sound_sections.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace voice;

namespace {

constexpr u32 kRefreshPositions = 0x8c036d48;

// Operation `op` of the voice r14's output, with r4 = the output.
void output_op(Fn& f, u32 op, u32 ret) {
    f.r[4] = f.ld32(f.r[14] + kOutput);
    f.call_reg(f.ld32(f.ld32(f.r[4]) + op), ret);
}
s32 clamp(s32 v, s32 lo, s32 hi) { return v < lo ? lo : (v > hi ? hi : v); }

// r0 = `read` of the voice r4, or the message and -1.
template <u32 Base>
void getter(Fn& f, u32 (*read)(Fn&)) {
    Ctx& ctx = f.c;
    u32* r = f.r;
    switch (f.at()) {
    case Base: goto entry;
    case Base + 0x10: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[4] != 0) {
        r[0] = read(f);
        return f.rts();
    }
    f.push(ctx.pr);
    message(f, kMsgNullVoice, Base + 0x10);
reported:
    r[15] += 4;
    ctx.pr = f.pop();
    r[0] = 0xffffffffu;
    f.rts();
}

// Stores the two words of a parameter at @r5 and @r6; a null voice stores `null_value` at both
// (or nothing).
template <u32 Base>
void pair_getter(Fn& f, u32 first, bool null_stores, u32 null_value) {
    Ctx& ctx = f.c;
    u32* r = f.r;
    switch (f.at()) {
    case Base: goto entry;
    case Base + 0x10: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[4] != 0) {
        f.st32(r[5], f.ld32(r[4] + first));
        f.st32(r[6], f.ld32(r[4] + first + 4));
        return f.rts();
    }
    f.push(ctx.pr);
    f.push(r[6]);
    f.push(r[5]);
    message(f, kMsgNullVoice, Base + 0x10);
reported:
    r[15] += 4;
    r[5] = f.pop();
    r[6] = f.pop();
    if (null_stores) {
        f.st32(r[5], null_value);
        f.st32(r[6], null_value);
    }
    ctx.pr = f.pop();
    f.rts();
}

void open_frame(Fn& f) {
    u32* r = f.r;
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(f.c.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
}
void close_frame(Fn& f) {
    u32* r = f.r;
    f.c.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
}

}  // namespace

TAVUN_FUNCTION(fn_8c037884) {
    Fn f(ctx, mem, resume_pc, 0x8c037884);
    getter<0x8c037884>(f, [](Fn& g) { return g.ld8(g.r[4] + kStateBits) & 0xff; });
}

TAVUN_FUNCTION(fn_8c0378a4) {
    Fn f(ctx, mem, resume_pc, 0x8c0378a4);
    getter<0x8c0378a4>(f, [](Fn& g) { return g.ld8(g.r[4] + kStateBits) & 1; });
}

TAVUN_FUNCTION(fn_8c0378ca) {
    Fn f(ctx, mem, resume_pc, 0x8c0378ca);
    getter<0x8c0378ca>(f, [](Fn& g) { return (g.ld8(g.r[4] + kStateBits) >> 1) & 1; });
}

TAVUN_FUNCTION(fn_8c0378f2) {
    Fn f(ctx, mem, resume_pc, 0x8c0378f2);
    getter<0x8c0378f2>(f, [](Fn& g) { return (g.ld8(g.r[4] + kStateBits) >> 2) & 1; });
}

TAVUN_FUNCTION(fn_8c03791c) {
    Fn f(ctx, mem, resume_pc, 0x8c03791c);
    getter<0x8c03791c>(f, [](Fn& g) { return g.ld32(g.r[4] + kFilled); });
}

TAVUN_FUNCTION(fn_8c03793a) {
    Fn f(ctx, mem, resume_pc, 0x8c03793a);
    getter<0x8c03793a>(f, [](Fn& g) { return g.ld32(g.r[4] + kCapacity) - g.ld32(g.r[4] + kFilled); });
}

TAVUN_FUNCTION(fn_8c037c94) {
    Fn f(ctx, mem, resume_pc, 0x8c037c94);
    getter<0x8c037c94>(f, [](Fn& g) { return g.ld32(g.r[4] + kBits); });
}

TAVUN_FUNCTION(fn_8c037cb2) {
    Fn f(ctx, mem, resume_pc, 0x8c037cb2);
    getter<0x8c037cb2>(f, [](Fn& g) { return g.ld32(g.r[4] + kRate); });
}

TAVUN_FUNCTION(fn_8c037cd0) {
    Fn f(ctx, mem, resume_pc, 0x8c037cd0);
    getter<0x8c037cd0>(f, [](Fn& g) { return g.ld32(g.r[4] + kVolume); });
}

// Channels 0 and 1 only; no check.
TAVUN_FUNCTION(fn_8c037cf0) {
    Fn f(ctx, mem, resume_pc, 0x8c037cf0);
    getter<0x8c037cf0>(f, [](Fn& g) { return g.ld32(g.r[4] + kPan + 4 * g.r[5]); });
}

TAVUN_FUNCTION(fn_8c037d96) {
    Fn f(ctx, mem, resume_pc, 0x8c037d96);
    getter<0x8c037d96>(f, [](Fn& g) { return g.ld32(g.r[4] + kParam2Level); });
}

TAVUN_FUNCTION(fn_8c037d16) {
    Fn f(ctx, mem, resume_pc, 0x8c037d16);
    pair_getter<0x8c037d16>(f, kParam0A, true, 0xffffffffu);
}

TAVUN_FUNCTION(fn_8c037d56) {
    Fn f(ctx, mem, resume_pc, 0x8c037d56);
    pair_getter<0x8c037d56>(f, kParam1A, true, 0xffffffffu);
}

TAVUN_FUNCTION(fn_8c037e24) {
    Fn f(ctx, mem, resume_pc, 0x8c037e24);
    pair_getter<0x8c037e24>(f, kParam3A, false, 0);
}

TAVUN_FUNCTION(fn_8c0379e4) {
    Fn f(ctx, mem, resume_pc, 0x8c0379e4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0379e4: goto entry;
    case 0x8c0379f4: goto null_reported;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    if (r[14] == 0) {
        message(f, kMsgNullVoice, 0x8c0379f4);
        goto null_reported;
    }
    f.st32(r[14] + kStartThresholdSetting, r[13]);
    goto done;
null_reported:
    r[15] += 4;
done:
    close_frame(f);
    return f.rts();
}

// The hook entry continues in the voice hook setter with the same registers.
TAVUN_FUNCTION(fn_8c037dc2) {
    Fn f(ctx, mem, resume_pc, 0x8c037dc2);
    switch (f.at()) {
    case 0x8c037dc2: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    return f.jump(0x8c04e9f0, fn_8c04e9f0);
}

TAVUN_FUNCTION(fn_8c03795c) {
    Fn f(ctx, mem, resume_pc, 0x8c03795c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03795c: goto entry;
    case 0x8c03796c: goto null_reported;
    case 0x8c037980: goto refused;
    case 0x8c037990: goto told;
    case 0x8c0379ac: goto pan_channel;
    case 0x8c0379bc: goto pan_set;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    if (r[14] == 0) {
        message(f, kMsgNullVoice, 0x8c03796c);
        goto null_reported;
    }
    if (s32(r[13]) > s32(f.ld8(r[14] + kMaxChannels) & 0xff) || s32(r[13]) < 1) {
        message(f, kMsgBadChannels, 0x8c037980);
        goto refused;
    }
    f.st8(r[14] + kChannels, r[13]);
    r[5] = u32(s32(s8(r[13])));
    output_op(f, kOutSetChannels, 0x8c037990);
told:
    if (r[13] == 1) {
        f.st32(r[14] + kPan, 0);
        f.st32(r[14] + kPan + 4, 0);
    } else {
        f.st32(r[14] + kPan, u32(-15));
        f.st32(r[14] + kPan + 4, 15);
    }
    r[12] = 0;
pan_channel:
    if (s32(r[12]) >= s32(f.ld8(r[14] + kChannels) & 0xff)) goto done;
    r[4] = r[14];
    r[5] = r[12];
    r[6] = f.ld32(r[14] + kPan + 4 * r[12]);
    f.call(0x8c037afc, fn_8c037afc, 0x8c0379bc);
pan_set:
    r[12] += 1;
    f.loop_head(0x8c0379ac);
    goto pan_channel;
refused:
null_reported:
    r[15] += 4;
done:
    close_frame(f);
    return f.rts();
}

// The ring keeps its byte length: capacity = ((capacity * bits) / 8 / new bits) * 8, the last
// division by the C runtime (a zero divisor stores its error word).
TAVUN_FUNCTION(fn_8c037a20) {
    Fn f(ctx, mem, resume_pc, 0x8c037a20);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c037a20: goto entry;
    case 0x8c037a30: goto null_reported;
    case 0x8c037a44: goto divided;
    case 0x8c037a58: goto told;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    if (r[14] == 0) {
        message(f, kMsgNullVoice, 0x8c037a30);
        goto null_reported;
    }
    r[1] = u32(s32(f.ld32(r[14] + kCapacity) * f.ld32(r[14] + kBits)) / 8);
    r[0] = r[13];
    f.call(0x8c0fc218, libc_sdiv, 0x8c037a44);
divided:
    f.st32(r[14] + kCapacity, r[0] * 8);
    r[5] = r[13];
    output_op(f, kOutSetBits, 0x8c037a58);
told:
    f.st32(r[14] + kBits, r[13]);
    goto done;
null_reported:
    r[15] += 4;
done:
    close_frame(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c037a78) {
    Fn f(ctx, mem, resume_pc, 0x8c037a78);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c037a78: goto entry;
    case 0x8c037a88: goto null_reported;
    case 0x8c037a9c: goto told;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    if (r[14] == 0) {
        message(f, kMsgNullVoice, 0x8c037a88);
        goto null_reported;
    }
    r[5] = r[13];
    output_op(f, kOutSetRate, 0x8c037a9c);
told:
    f.st32(r[14] + kRate, r[13]);
    goto done;
null_reported:
    r[15] += 4;
done:
    close_frame(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c037ab2) {
    Fn f(ctx, mem, resume_pc, 0x8c037ab2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c037ab2: goto entry;
    case 0x8c037ac2: goto null_reported;
    case 0x8c037ae2: goto told;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    if (r[14] == 0) {
        message(f, kMsgNullVoice, 0x8c037ac2);
        goto null_reported;
    }
    r[13] = u32(clamp(s32(r[13]), -999, 0));
    r[5] = r[13];
    output_op(f, kOutSetVolume, 0x8c037ae2);
told:
    f.st32(r[14] + kVolume, r[13]);
    goto done;
null_reported:
    r[15] += 4;
done:
    close_frame(f);
    return f.rts();
}

// A channel the voice does not have is dropped silently.
TAVUN_FUNCTION(fn_8c037afc) {
    Fn f(ctx, mem, resume_pc, 0x8c037afc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c037afc: goto entry;
    case 0x8c037b0c: goto null_reported;
    case 0x8c037b4c: goto told;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    if (r[14] == 0) {
        message(f, kMsgNullVoice, 0x8c037b0c);
        goto null_reported;
    }
    if (s32(r[13]) < 0 || s32(r[13]) >= s32(f.ld8(r[14] + kChannels) & 0xff)) goto done;
    r[12] = u32(clamp(s32(r[12]), -15, 15));
    r[5] = r[13];
    r[6] = r[12];
    output_op(f, kOutSetPan, 0x8c037b4c);
told:
    f.st32(r[14] + kPan + 4 * r[13], r[12]);
    goto done;
null_reported:
    r[15] += 4;
done:
    close_frame(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c037b6c) {
    Fn f(ctx, mem, resume_pc, 0x8c037b6c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c037b6c: goto entry;
    case 0x8c037b7c: goto null_reported;
    case 0x8c037b9c: goto refused;
    case 0x8c037bbc: goto told;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    if (r[14] == 0) {
        message(f, kMsgNullVoice, 0x8c037b7c);
        goto null_reported;
    }
    if (s32(r[13]) < 0 || s32(r[13]) > 16) {
        message(f, kMsgBadParam0, 0x8c037b9c);
        goto refused;
    }
    r[12] = u32(clamp(s32(r[12]), -45, 0));
    r[5] = 0;
    r[6] = r[13];
    r[7] = r[12];
    output_op(f, kOutSetParam, 0x8c037bbc);
told:
    f.st32(r[14] + kParam0A, r[13]);
    f.st32(r[14] + kParam0B, r[12]);
    goto done;
refused:
null_reported:
    r[15] += 4;
done:
    close_frame(f);
    return f.rts();
}

// The record keeps what the output reports back, in two local words at r15.
TAVUN_FUNCTION(fn_8c037bd8) {
    Fn f(ctx, mem, resume_pc, 0x8c037bd8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c037bd8: goto entry;
    case 0x8c037be8: goto null_reported;
    case 0x8c037bfc: goto set;
    case 0x8c037c14: goto read_back;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    if (r[14] == 0) {
        message(f, kMsgNullVoice, 0x8c037be8);
        goto null_reported;
    }
    r[15] -= 8;
    r[5] = 1;
    r[6] = r[13];
    r[7] = r[12];
    output_op(f, kOutSetParam, 0x8c037bfc);
set:
    r[5] = 1;
    r[6] = r[15];
    r[7] = r[15] + 4;
    output_op(f, kOutGetParam, 0x8c037c14);
read_back:
    f.st32(r[14] + kParam1A, f.ld32(r[15]));
    f.st32(r[14] + kParam1B, f.ld32(r[15] + 4));
    r[15] += 8;
    goto done;
null_reported:
    r[15] += 4;
done:
    close_frame(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c037c38) {
    Fn f(ctx, mem, resume_pc, 0x8c037c38);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c037c38: goto entry;
    case 0x8c037c48: goto null_reported;
    case 0x8c037c74: goto told;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    if (r[14] == 0) {
        message(f, kMsgNullVoice, 0x8c037c48);
        goto null_reported;
    }
    r[13] = u32(clamp(s32(r[13]), -45, 0));
    r[5] = 2;
    r[6] = r[13];
    r[7] = 0;
    output_op(f, kOutSetParam, 0x8c037c74);
told:
    f.st32(r[14] + kParam2Level, r[13]);
    goto done;
null_reported:
    r[15] += 4;
done:
    close_frame(f);
    return f.rts();
}

// Stored before the output is told; r0 = the output's answer.
TAVUN_FUNCTION(fn_8c037dd4) {
    Fn f(ctx, mem, resume_pc, 0x8c037dd4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c037dd4: goto entry;
    case 0x8c037de4: goto null_reported;
    case 0x8c037e08: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    if (r[14] == 0) {
        message(f, kMsgNullVoice, 0x8c037de4);
        goto null_reported;
    }
    f.st32(r[14] + kParam3A, r[13]);
    f.st32(r[14] + kParam3B, r[12]);
    r[5] = 3;
    r[6] = r[13];
    r[7] = r[12];
    output_op(f, kOutSetParam, 0x8c037e08);
    goto done;
null_reported:
    r[15] += 4;
done:
    close_frame(f);
    return f.rts();
}

// r13 and r12 = the two word addresses.
TAVUN_FUNCTION(fn_8c037844) {
    Fn f(ctx, mem, resume_pc, 0x8c037844);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c037844: goto entry;
    case 0x8c037854: goto null_reported;
    case 0x8c037860: goto refreshed;
    case 0x8c037874: goto rate_read;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    if (r[14] == 0) {
        message(f, kMsgNullVoice, 0x8c037854);
        goto null_reported;
    }
    r[4] = r[14];
    f.call(kRefreshPositions, fn_8c036d48, 0x8c037860);
refreshed:
    f.st32(r[13], f.ld32(r[14] + kWrittenTotal) - f.ld32(r[14] + kFilled));
    r[4] = r[14];
    f.call(0x8c037cb2, fn_8c037cb2, 0x8c037874);
rate_read:
    f.st32(r[12], r[0]);
    goto done;
null_reported:
    r[15] += 4;
done:
    close_frame(f);
    return f.rts();
}

// r13 = the value, r12 = the result word; the read-back values in ten local words at r15
// (+0 the unused second value, then bits, rate, volume, the two pans, parameters 0 and 3).
TAVUN_FUNCTION(fn_8c037e4c) {
    Fn f(ctx, mem, resume_pc, 0x8c037e4c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c037e4c: goto entry;
    case 0x8c037e60: goto null_reported;
    case 0x8c037e7c: goto set;
    case 0x8c037e90: goto got;
    case 0x8c037ea4: goto bits_read;
    case 0x8c037eb4: goto rate_read;
    case 0x8c037ec4: goto volume_read;
    case 0x8c037ed4: goto pan0_read;
    case 0x8c037ee4: goto pan1_read;
    case 0x8c037ef8: goto param0_read;
    case 0x8c037f0c: goto param3_read;
    case 0x8c037f1c: goto bits_set;
    case 0x8c037f2c: goto rate_set;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    if (r[14] == 0) {
        message(f, kMsgNullVoice, 0x8c037e60);
        goto null_reported;
    }
    r[15] -= 40;
    r[5] = 4;
    r[6] = r[13];
    r[7] = 0;
    output_op(f, kOutSetParam, 0x8c037e7c);
set:
    r[5] = 4;
    r[6] = r[12];
    r[7] = r[15];
    output_op(f, kOutGetParam, 0x8c037e90);
got:
    if (s32(f.ld32(r[12])) <= 0) goto unwound;
    output_op(f, kOutGetBits, 0x8c037ea4);
bits_read:
    f.st32(r[15] + 4, r[0]);
    output_op(f, kOutGetRate, 0x8c037eb4);
rate_read:
    f.st32(r[15] + 8, r[0]);
    output_op(f, kOutGetVolume, 0x8c037ec4);
volume_read:
    f.st32(r[15] + 12, r[0]);
    r[5] = 0;
    output_op(f, kOutGetPan, 0x8c037ed4);
pan0_read:
    f.st32(r[15] + 16, r[0]);
    r[5] = 1;
    output_op(f, kOutGetPan, 0x8c037ee4);
pan1_read:
    f.st32(r[15] + 20, r[0]);
    r[5] = 0;
    r[6] = r[15] + 24;
    r[7] = r[15] + 28;
    output_op(f, kOutGetParam, 0x8c037ef8);
param0_read:
    r[5] = 3;
    r[6] = r[15] + 32;
    r[7] = r[15] + 36;
    output_op(f, kOutGetParam, 0x8c037f0c);
param3_read:
    r[4] = r[14];
    r[5] = f.ld32(r[15] + 4);
    f.call(0x8c037a20, fn_8c037a20, 0x8c037f1c);
bits_set:
    r[4] = r[14];
    r[5] = f.ld32(r[15] + 8);
    f.call(0x8c037a78, fn_8c037a78, 0x8c037f2c);
rate_set:
    f.st32(r[14] + kVolume, f.ld32(r[15] + 12));
    f.st32(r[14] + kPan, f.ld32(r[15] + 16));
    f.st32(r[14] + kPan + 4, f.ld32(r[15] + 20));
    f.st32(r[14] + kParam0A, f.ld32(r[15] + 24));
    f.st32(r[14] + kParam0B, f.ld32(r[15] + 28));
    f.st32(r[14] + kParam3A, f.ld32(r[15] + 32));
    f.st32(r[14] + kParam3B, f.ld32(r[15] + 36));
unwound:
    r[15] += 40;
    goto done;
null_reported:
    r[15] += 4;
done:
    close_frame(f);
    return f.rts();
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c037844, fn_8c037844, 0x8c037884),
    TAVUN_ROW(0x8c037884, fn_8c037884, 0x8c0378a4),
    TAVUN_ROW(0x8c0378a4, fn_8c0378a4, 0x8c0378ca),
    TAVUN_ROW(0x8c0378ca, fn_8c0378ca, 0x8c0378f2),
    TAVUN_ROW(0x8c0378f2, fn_8c0378f2, 0x8c03791c),
    TAVUN_ROW(0x8c03791c, fn_8c03791c, 0x8c03793a),
    TAVUN_ROW(0x8c03793a, fn_8c03793a, 0x8c03795c),
    TAVUN_ROW(0x8c03795c, fn_8c03795c, 0x8c0379e4),
    TAVUN_ROW(0x8c0379e4, fn_8c0379e4, 0x8c037a20),
    TAVUN_ROW(0x8c037a20, fn_8c037a20, 0x8c037a78),
    TAVUN_ROW(0x8c037a78, fn_8c037a78, 0x8c037ab2),
    TAVUN_ROW(0x8c037ab2, fn_8c037ab2, 0x8c037afc),
    TAVUN_ROW(0x8c037afc, fn_8c037afc, 0x8c037b6c),
    TAVUN_ROW(0x8c037b6c, fn_8c037b6c, 0x8c037bd8),
    TAVUN_ROW(0x8c037bd8, fn_8c037bd8, 0x8c037c38),
    TAVUN_ROW(0x8c037c38, fn_8c037c38, 0x8c037c94),
    TAVUN_ROW(0x8c037c94, fn_8c037c94, 0x8c037cb2),
    TAVUN_ROW(0x8c037cb2, fn_8c037cb2, 0x8c037cd0),
    TAVUN_ROW(0x8c037cd0, fn_8c037cd0, 0x8c037cf0),
    TAVUN_ROW(0x8c037cf0, fn_8c037cf0, 0x8c037d16),
    TAVUN_ROW(0x8c037d16, fn_8c037d16, 0x8c037d56),
    TAVUN_ROW(0x8c037d56, fn_8c037d56, 0x8c037d96),
    TAVUN_ROW(0x8c037d96, fn_8c037d96, 0x8c037dc2),
    TAVUN_ROW(0x8c037dc2, fn_8c037dc2, 0x8c037dd4),
    TAVUN_ROW(0x8c037dd4, fn_8c037dd4, 0x8c037e24),
    TAVUN_ROW(0x8c037e24, fn_8c037e24, 0x8c037e4c),
    TAVUN_ROW(0x8c037e4c, fn_8c037e4c, 0x8c037f84),
};

}  // namespace orvex::gen
