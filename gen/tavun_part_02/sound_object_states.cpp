// The sound-object playback state machine: one step per tick of an object in use (starting,
// priming, playing, finishing, finished), then the monitor; the pans handed to the voice set;
// and the stop-and-rewind the monitor uses as an error action.
#include "gen/tavun_part_02/sound_object_states.h"

#include "gen/records/sound_object.h"
#include "gen/tavun_part_00/sound_objects.h"
#include "gen/tavun_part_01/sound_object_params.h"
#include "gen/tavun_part_01/sound_object_playback.h"
#include "gen/tavun_part_02/sound_errors.h"
#include "gen/tavun_part_02/sound_files.h"
#include "gen/tavun_part_02/sound_labels.h"
#include "gen/tavun_part_02/sound_meters.h"
#include "gen/tavun_part_02/sound_object_monitor.h"
#include "gen/tavun_part_02/sound_stream_slot_access.h"
#include "gen/tavun_part_02/sound_stream_table.h"
#include "gen/tavun_part_02/sound_voice_stubs.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound::object;

namespace {
constexpr u32 kTooManyChannels = 0x8c10a694;  // format text of the program image
constexpr u32 kLoopCallback = 0x8c0351d0;
constexpr u32 kFileLoopCallback = 0x8c0352b8;
constexpr u32 kChainCallback = 0x8c0353ac;
constexpr u32 kAcquire = 24, kHandOver = 32, kLevel = 36;
}  // namespace

// Pans: one channel takes the centre for -128, two take -15 and 15. r14 object.
TAVUN_FUNCTION(fn_8c03533c) {
    Fn f(ctx, mem, resume_pc, 0x8c03533c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03533c: goto entry;
    case 0x8c035364: goto leave;
    case 0x8c035384: goto left_set;
    case 0x8c03539c: goto leave;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[4] = f.ld32(r[14] + kVoice);
    r[5] = 0;
    r[6] = u32(s32(s16(f.ld16(r[14] + kChannelValues))));
    if (s32(s8(f.ld8(r[14] + kChannels))) == 1) {
        if (r[6] == 0xffffff80) r[6] = 0;
        f.call(0x8c0342ae, fn_8c0342ae, 0x8c035364);
        goto leave;
    }
    if (r[6] == 0xffffff80) r[6] = 0xfffffff1;
    f.call(0x8c0342ae, fn_8c0342ae, 0x8c035384);
left_set:
    r[4] = f.ld32(r[14] + kVoice);
    r[5] = 1;
    r[6] = u32(s32(s16(f.ld16(r[14] + kChannelValues + 2))));
    if (r[6] == 0xffffff80) r[6] = 15;
    f.call(0x8c0342ae, fn_8c0342ae, 0x8c03539c);
leave:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// State 1, starting: r14 object, r13 slot, r12 voice set, r11 channels, then the slot
// callback, r10 loop flag, r9 sample rate, then twice the samples per chunk, r8 start amount,
// then the loop end. Frame: [sp] 16 bytes of text, [sp+16] the word the header hand-over
// reads back into.
TAVUN_FUNCTION(fn_8c0355ac) {
    Fn f(ctx, mem, resume_pc, 0x8c0355ac);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0355ac: goto entry;
    case 0x8c0355d0: goto slot_state;
    case 0x8c0355d8: goto channels_read;
    case 0x8c0355e0: goto labelled;
    case 0x8c0355e8: goto reported;
    case 0x8c0355f0: goto leave;
    case 0x8c0355f8: goto rate_read;
    case 0x8c035600: goto loop_flag_read;
    case 0x8c035608: goto period;
    case 0x8c035610: goto halved;
    case 0x8c035618: goto chunk_read;
    case 0x8c035620: goto rounded;
    case 0x8c035628: goto limit_set;
    case 0x8c035630: goto loop_end_read;
    case 0x8c035638: goto remainder;
    case 0x8c035640: goto skip_set;
    case 0x8c035648: goto file_stop_set;
    case 0x8c035650: goto file_callback_set;
    case 0x8c035658: goto loop_length_read;
    case 0x8c035660: goto mark_set;
    case 0x8c035668: goto mark_bytes_set;
    case 0x8c035670: goto loop_marks_done;
    case 0x8c035678: goto one_pass_stop_set;
    case 0x8c035680: goto total_read;
    case 0x8c035688: goto one_pass_mark_set;
    case 0x8c035690: goto one_pass_bytes_set;
    case 0x8c035698: goto one_pass_marks_done;
    case 0x8c0356a0: goto callback_installed;
    case 0x8c0356a8: goto bits_read;
    case 0x8c0356b0: goto width_set;
    case 0x8c0356b8: goto rate_read_again;
    case 0x8c0356c0: goto rate_set;
    case 0x8c0356c8: goto channels_read_again;
    case 0x8c0356d0: goto channels_set;
    case 0x8c0356d8: goto total_read_again;
    case 0x8c0356e0: goto total_set;
    case 0x8c0356e8: goto volume_set;
    case 0x8c0356f0: goto panned;
    case 0x8c0356f8: goto meter_rate_read;
    case 0x8c035700: goto meter_set;
    case 0x8c035708: goto kind_read;
    case 0x8c035710: goto header_found;
    case 0x8c035718: goto header_handed;
    case 0x8c035720: goto switched_on;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 8; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 20;
    r[14] = r[4];
    r[13] = f.ld32(r[14] + kStream);
    r[12] = f.ld32(r[14] + kVoice);
    r[4] = r[13];
    f.call(0x8c0344d4, fn_8c0344d4, 0x8c0355d0);
slot_state:
    if (r[0] != 2) goto leave;
    r[4] = r[13];
    f.call(0x8c0349f2, fn_8c0349f2, 0x8c0355d8);
channels_read:
    r[11] = r[0];
    if (s32(s8(f.ld8(r[14] + kChannels))) >= s32(r[11])) goto fits;
    r[4] = r[11];
    r[5] = u32(s32(s8(f.ld8(r[14] + kChannels))));
    r[6] = r[15];
    r[7] = 16;
    f.call(0x8c0341e4, fn_8c0341e4, 0x8c0355e0);
labelled:
    r[4] = kTooManyChannels;
    r[5] = r[15];
    f.call(0x8c0340f8, fn_8c0340f8, 0x8c0355e8);
reported:
    r[4] = r[14];
    f.call(0x8c01dea0, fn_8c01dea0, 0x8c0355f0);
    goto leave;
fits:
    r[4] = r[13];
    f.call(0x8c0349e6, fn_8c0349e6, 0x8c0355f8);
rate_read:
    r[9] = r[0];
    r[4] = r[13];
    f.call(0x8c034a3a, fn_8c034a3a, 0x8c035600);
loop_flag_read:
    r[10] = r[0];
    r[1] = r[9];
    r[0] = f.ld32(r[14] + kStallBase);
    f.call(0x8c0fc218, libc_sdiv, 0x8c035608);
period:
    r[8] = r[0] * 3;
    if (s32(r[10]) > 0) goto chunk;
    r[1] = r[8];
    r[0] = 2;
    f.call(0x8c0fc218, libc_sdiv, 0x8c035610);
halved:
    r[8] = r[0];
chunk:
    r[4] = r[13];
    f.call(0x8c034a0a, fn_8c034a0a, 0x8c035618);
chunk_read:
    r[9] = 2 * r[0];
    r[1] = r[8] + r[9];
    r[0] = r[9];
    f.call(0x8c0fc218, libc_sdiv, 0x8c035620);
rounded:
    f.st32(r[14] + kStartAmount, r[0] * r[9]);
    r[4] = r[13];
    r[5] = f.ld32(r[14] + kStartAmount);
    f.call(0x8c0344e8, fn_8c0344e8, 0x8c035628);
limit_set:
    if (s32(r[10]) <= 0) goto one_pass;
    if (f.ld8(r[14] + kSourceKind) == 2) {
        f.st32(r[14] + kLoopSkip, 0);
        goto loop_marks;
    }
    r[4] = r[13];
    f.call(0x8c034a76, fn_8c034a76, 0x8c035630);
loop_end_read:
    r[8] = r[0];
    r[1] = r[8];
    r[0] = 2048;
    f.call(0x8c0fc374, libc_smod, 0x8c035638);
remainder:
    r[1] = 2048 - r[0];
    r[0] = 2048;
    f.call(0x8c0fc374, libc_smod, 0x8c035640);
skip_set:
    f.st32(r[14] + kLoopSkip, r[0]);
    f.st32(r[14] + kLoopEndSector, u32((s32(r[8]) + 2047) / 2048));
    if (f.ld32(r[14] + kFile) == 0) goto loop_marks;
    r[4] = f.ld32(r[14] + kFile);
    r[5] = f.ld32(r[14] + kLoopEndSector);
    f.call(0x8c034f26, fn_8c034f26, 0x8c035648);
file_stop_set:
    r[4] = f.ld32(r[14] + kFile);
    r[5] = kFileLoopCallback;
    r[6] = r[14];
    f.call(0x8c034f20, fn_8c034f20, 0x8c035650);
file_callback_set:
loop_marks:
    r[4] = r[13];
    f.call(0x8c034a6a, fn_8c034a6a, 0x8c035658);
loop_length_read:
    f.st32(r[14] + kLoopLength, r[0]);
    r[4] = r[13];
    r[5] = r[0];
    f.call(0x8c0349ba, fn_8c0349ba, 0x8c035660);
mark_set:
    r[4] = r[13];
    r[5] = 0;
    f.call(0x8c0349ce, fn_8c0349ce, 0x8c035668);
mark_bytes_set:
    r[4] = r[13];
    r[5] = 0;
    f.call(0x8c0349c2, fn_8c0349c2, 0x8c035670);
loop_marks_done:
    r[11] = kLoopCallback;
    goto marks_set;
one_pass:
    if (f.ld32(r[14] + kFile) == 0) goto one_pass_stop_set;
    r[4] = f.ld32(r[14] + kFile);
    r[5] = 0x7fffffff;
    f.call(0x8c034f26, fn_8c034f26, 0x8c035678);
one_pass_stop_set:
    r[4] = r[13];
    f.call(0x8c034a22, fn_8c034a22, 0x8c035680);
total_read:
    r[4] = r[13];
    r[5] = r[0];
    f.call(0x8c0349ba, fn_8c0349ba, 0x8c035688);
one_pass_mark_set:
    r[4] = r[13];
    r[5] = 0;
    f.call(0x8c0349ce, fn_8c0349ce, 0x8c035690);
one_pass_bytes_set:
    r[4] = r[13];
    r[5] = 0;
    f.call(0x8c0349c2, fn_8c0349c2, 0x8c035698);
one_pass_marks_done:
    r[11] = kChainCallback;
marks_set:
    r[4] = r[13];
    r[5] = r[11];
    r[6] = r[14];
    f.call(0x8c0349b0, fn_8c0349b0, 0x8c0356a0);
callback_installed:
    r[4] = r[13];
    f.call(0x8c0349fe, fn_8c0349fe, 0x8c0356a8);
bits_read:
    r[4] = r[12];
    r[5] = r[0];
    f.call(0x8c0342b4, fn_8c0342b4, 0x8c0356b0);
width_set:
    r[4] = r[13];
    f.call(0x8c0349e6, fn_8c0349e6, 0x8c0356b8);
rate_read_again:
    r[4] = r[12];
    r[5] = r[0];
    f.call(0x8c0342a2, fn_8c0342a2, 0x8c0356c0);
rate_set:
    r[4] = r[13];
    f.call(0x8c0349f2, fn_8c0349f2, 0x8c0356c8);
channels_read_again:
    r[4] = r[12];
    r[5] = r[0];
    f.call(0x8c03429c, fn_8c03429c, 0x8c0356d0);
channels_set:
    r[4] = r[13];
    f.call(0x8c034a22, fn_8c034a22, 0x8c0356d8);
total_read_again:
    r[4] = r[12];
    r[5] = r[0];
    f.call(0x8c0342e0, fn_8c0342e0, 0x8c0356e0);
total_set:
    r[4] = r[12];
    r[5] = u32(s32(s16(f.ld16(r[14] + kVolume))));
    f.call(0x8c0342a8, fn_8c0342a8, 0x8c0356e8);
volume_set:
    r[4] = r[14];
    f.call(0x8c03533c, fn_8c03533c, 0x8c0356f0);
panned:
    if (f.ld32(r[14] + kMeterRecord) == 0) goto meter_set;
    r[4] = r[13];
    f.call(0x8c0349e6, fn_8c0349e6, 0x8c0356f8);
meter_rate_read:
    r[4] = f.ld32(r[14] + kMeterRecord);
    r[5] = r[0];
    f.call(0x8c033c38, fn_8c033c38, 0x8c035700);
meter_set:
    r[4] = r[13];
    f.call(0x8c0349da, fn_8c0349da, 0x8c035708);
kind_read:
    if (r[0] != 2) goto header_handed;
    r[4] = r[13];
    f.call(0x8c034a94, fn_8c034a94, 0x8c035710);
header_found:
    r[4] = r[12];
    r[5] = r[0];
    r[6] = r[15] + 16;
    f.call(0x8c0342e8, fn_8c0342e8, 0x8c035718);
header_handed:
    r[4] = r[12];
    r[5] = 1;
    f.call(0x8c03426c, fn_8c03426c, 0x8c035720);
switched_on:
    f.st8(r[14] + kState, 2);
leave:
    r[15] += 20;
    ctx.pr = f.pop();
    for (u32 n = 8; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// State 2, priming: r14 object, r13 queued bytes, then the channel count, r12 voice set, r11
// channel. Frame: [sp] the acquired region.
TAVUN_FUNCTION(fn_8c03586c) {
    Fn f(ctx, mem, resume_pc, 0x8c03586c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03586c: goto entry;
    case 0x8c03588c: goto queued_read;
    case 0x8c035894: goto limit_read;
    case 0x8c03589c: goto chunk_read;
    case 0x8c0358a4: goto slot_state_read;
    case 0x8c0358ac: goto running;
    case 0x8c0358b4: goto slot_state;
    case 0x8c0358bc: goto channels_read;
    case 0x8c0358c0: goto channel;
    case 0x8c0358cc: goto acquired;
    case 0x8c0358d4: goto zeroed;
    case 0x8c0358dc: goto handed;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 11; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 8;
    r[14] = r[4];
    r[12] = f.ld32(r[14] + kVoice);
    r[4] = r[12];
    f.call(0x8c03427e, fn_8c03427e, 0x8c03588c);
queued_read:
    r[13] = r[0];
    f.call(0x8c034284, fn_8c034284, 0x8c035894);
limit_read:
    r[11] = r[0];
    if (s32(r[13]) >= s32(f.ld32(r[14] + kStartAmount))) goto primed;
    r[4] = f.ld32(r[14] + kStream);
    f.call(0x8c034a0a, fn_8c034a0a, 0x8c03589c);
chunk_read:
    if (s32(r[0]) >= s32(r[11])) goto primed;
    r[4] = f.ld32(r[14] + kStream);
    f.call(0x8c0344d4, fn_8c0344d4, 0x8c0358a4);
slot_state_read:
    if (r[0] != 3) goto silence;
primed:
    if (f.ld8(r[14] + kStartHold) != 0) {
        f.st8(r[14] + kPrimed, 1);
        goto silence;
    }
    if (f.ld8(r[14] + kPaused) != 0) goto started;
    r[4] = r[12];
    r[5] = 1;
    f.call(0x8c034272, fn_8c034272, 0x8c0358ac);
running:
    f.st32(r[14] + kClockBase, 0);
    f.st32(r[14] + kClockTick, f.ld32(kTickCount));
started:
    f.st8(r[14] + kState, 3);
    f.st8(r[14] + kPrimed, 1);
silence:
    r[4] = f.ld32(r[14] + kStream);
    f.call(0x8c0344d4, fn_8c0344d4, 0x8c0358b4);
slot_state:
    if (r[0] != 3) goto leave;
    r[4] = r[14];
    f.call(0x8c01e176, fn_8c01e176, 0x8c0358bc);
channels_read:
    r[13] = r[0];
    r[11] = 0;
channel:
    if (s32(r[11]) >= s32(r[13])) goto leave;
    r[4] = f.ld32(r[14] + kChannelBuffers + 4 * r[11]);
    call_buffer_op(f, kAcquire, 0, f.ld32(r[14] + kStartAmount) * r[13] * 2, r[15], 0x8c0358cc);
acquired:
    r[4] = f.ld32(r[15]);
    r[5] = 0;
    r[6] = f.ld32(r[15] + 4);
    f.call(0x8c0fc8a0, libc_memset, 0x8c0358d4);
zeroed:
    r[4] = f.ld32(r[14] + kChannelBuffers + 4 * r[11]);
    call_buffer_op(f, kHandOver, 1, r[15], 0, 0x8c0358dc);
handed:
    r[11] += 1;
    f.loop_head(0x8c0358c0);
    goto channel;
leave:
    r[15] += 8;
    ctx.pr = f.pop();
    for (u32 n = 11; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// State 3, playing: the voice set is switched off once the stream has ended and every channel
// buffer holds less than 32 bytes. r14 object, r13 channels, r12 channel.
TAVUN_FUNCTION(fn_8c035970) {
    Fn f(ctx, mem, resume_pc, 0x8c035970);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c035970: goto entry;
    case 0x8c035984: goto slot_state;
    case 0x8c03598c: goto channels_read;
    case 0x8c035990: goto channel;
    case 0x8c03599c: goto level_read;
    case 0x8c0359a8: goto switched_off;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 12; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[4] = f.ld32(r[14] + kStream);
    f.call(0x8c0344d4, fn_8c0344d4, 0x8c035984);
slot_state:
    if (r[0] != 3) goto leave;
    r[4] = f.ld32(r[14] + kStream);
    f.call(0x8c0349f2, fn_8c0349f2, 0x8c03598c);
channels_read:
    r[13] = r[0];
    if (s32(r[13]) < 0) goto leave;
    r[12] = 0;
channel:
    if (s32(r[12]) >= s32(r[13])) goto ended;
    r[4] = f.ld32(r[14] + kChannelBuffers + 4 * r[12]);
    call_buffer_op(f, kLevel, 1, r[6], r[7], 0x8c03599c);
level_read:
    if (s32(r[0]) >= 32) goto leave;
    r[12] += 1;
    f.loop_head(0x8c035990);
    goto channel;
ended:
    r[4] = f.ld32(r[14] + kVoice);
    r[5] = 0;
    f.call(0x8c03426c, fn_8c03426c, 0x8c0359a8);
switched_off:
    f.st8(r[14] + kState, 4);
leave:
    ctx.pr = f.pop();
    for (u32 n = 12; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// State 4, finishing: r14 object.
TAVUN_FUNCTION(fn_8c0359d6) {
    Fn f(ctx, mem, resume_pc, 0x8c0359d6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0359d6: goto entry;
    case 0x8c0359e4: goto queued_read;
    case 0x8c0359ee: goto held;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[4] = f.ld32(r[14] + kVoice);
    f.call(0x8c03427e, fn_8c03427e, 0x8c0359e4);
queued_read:
    if (s32(r[0]) > 0) goto leave;
    r[4] = f.ld32(r[14] + kVoice);
    r[5] = 0;
    f.call(0x8c034272, fn_8c034272, 0x8c0359ee);
held:
    f.st8(r[14] + kState, 5);
leave:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0359f8) {
    Fn f(ctx, mem, resume_pc, 0x8c0359f8);
    switch (f.at()) {
    case 0x8c0359f8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    return f.rts();
}

// Stop and rewind, inside the critical section: r14 object, r13 channel.
TAVUN_FUNCTION(fn_8c0359fc) {
    Fn f(ctx, mem, resume_pc, 0x8c0359fc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0359fc: goto entry;
    case 0x8c035a0a: goto entered;
    case 0x8c035a12: goto switched_off;
    case 0x8c035a1a: goto held;
    case 0x8c035a22: goto detached;
    case 0x8c035a2a: goto file_stopped;
    case 0x8c035a32: goto source_reset;
    case 0x8c035a36: goto channel;
    case 0x8c035a42: goto channel_reset;
    case 0x8c035a4a: goto file_sought;
    case 0x8c035a52: goto file_armed;
    case 0x8c035a5a: goto rearmed;
    case 0x8c035a62: goto left;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(0x8c033c68, fn_8c033c68, 0x8c035a0a);
entered:
    r[4] = f.ld32(r[14] + kVoice);
    r[5] = 0;
    f.call(0x8c03426c, fn_8c03426c, 0x8c035a12);
switched_off:
    r[4] = f.ld32(r[14] + kVoice);
    r[5] = 0;
    f.call(0x8c034272, fn_8c034272, 0x8c035a1a);
held:
    r[4] = f.ld32(r[14] + kStream);
    f.call(0x8c034502, fn_8c034502, 0x8c035a22);
detached:
    r[4] = f.ld32(r[14] + kFile);
    if (r[4] != 0) f.call(0x8c034ef0, fn_8c034ef0, 0x8c035a2a);
file_stopped:
    // A stopped object has no source; its reset is skipped rather than called through a
    // method table at address 0.
    r[4] = f.ld32(r[14] + kSource);
    if (r[4] != 0) call_source_method(f, kMethodReset, 0x8c035a32);
source_reset:
    r[13] = 0;
channel:
    if (s32(r[13]) >= s32(s8(f.ld8(r[14] + kChannels)))) goto channels_reset;
    r[4] = f.ld32(r[14] + kChannelBuffers + 4 * r[13]);
    call_source_method(f, kMethodReset, 0x8c035a42);
channel_reset:
    r[13] += 1;
    f.loop_head(0x8c035a36);
    goto channel;
channels_reset:
    r[4] = f.ld32(r[14] + kFile);
    if (r[4] == 0) goto file_armed;
    r[5] = 0;
    f.call(0x8c034e3e, fn_8c034e3e, 0x8c035a4a);
file_sought:
    r[4] = f.ld32(r[14] + kFile);
    f.call(0x8c034ebc, fn_8c034ebc, 0x8c035a52);
file_armed:
    r[4] = r[14];
    r[5] = f.ld32(r[14] + kSource);
    f.call(0x8c01dcac, fn_8c01dcac, 0x8c035a5a);
rearmed:
    f.call(0x8c033c90, fn_8c033c90, 0x8c035a62);
left:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// One step of an object: its state's handler, then the monitor (tail call). r14 object.
TAVUN_FUNCTION(fn_8c035c94) {
    Fn f(ctx, mem, resume_pc, 0x8c035c94);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c035c94: goto entry;
    case 0x8c035cb8: goto handled;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    switch (f.ld8(r[14] + kState) & 0xff) {
    case 3: f.call(0x8c035970, fn_8c035970, 0x8c035cb8); break;
    case 1: f.call(0x8c0355ac, fn_8c0355ac, 0x8c035cb8); break;
    case 2: f.call(0x8c03586c, fn_8c03586c, 0x8c035cb8); break;
    case 4: f.call(0x8c0359d6, fn_8c0359d6, 0x8c035cb8); break;
    case 5: f.call(0x8c0359f8, fn_8c0359f8, 0x8c035cb8); break;
    default: break;
    }
handled:
    r[4] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.jump(0x8c035a84, fn_8c035a84);
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c03533c, fn_8c03533c, 0x8c0353ac),
    TAVUN_ROW(0x8c0355ac, fn_8c0355ac, 0x8c03586c),
    TAVUN_ROW(0x8c03586c, fn_8c03586c, 0x8c035970),
    TAVUN_ROW(0x8c035970, fn_8c035970, 0x8c0359d6),
    TAVUN_ROW(0x8c0359d6, fn_8c0359d6, 0x8c0359f8),
    TAVUN_ROW(0x8c0359f8, fn_8c0359f8, 0x8c0359fc),
    TAVUN_ROW(0x8c0359fc, fn_8c0359fc, 0x8c035a84),
    TAVUN_ROW(0x8c035c94, fn_8c035c94, 0x8c035ce4),
};

}  // namespace orvex::gen
