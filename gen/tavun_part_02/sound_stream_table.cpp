// The sound stream table: eight slots that each join an input buffer of file data, a stream
// player that decodes it and one or two channel buffers the voices play from. The walk runs in
// the server tick; only the release takes the critical section, around clearing the slot.
#include "gen/tavun_part_02/sound_stream_table.h"

#include "gen/records/sound_stream_slot.h"
#include "gen/tavun_part_00/sound_objects.h"
#include "gen/tavun_part_02/ring_source.h"
#include "gen/tavun_part_02/sound_errors.h"
#include "gen/tavun_part_02/sound_stream_slot_access.h"
#include "gen/tavun_part_02/voice_source_pools.h"
#include "gen/tavun_part_04/sound_file_player_open.h"
#include "gen/tavun_part_04/sound_file_players.h"
#include "gen/tavun_part_04/sound_file_stepping.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound::stream_slot;

namespace {
// Stream player (by address).
constexpr u32 kPlayersInit = 0x8c04decc;
constexpr u32 kPlayerNew = 0x8c04df10;
constexpr u32 kPlayerFree = 0x8c04df9c;
constexpr u32 kPlayerSetOutput = 0x8c04e1e8;
constexpr u32 kPlayerRecognise = 0x8c04e0f2;
constexpr u32 kPlayerFormat = 0x8c04e200;
constexpr u32 kPlayerChannels = 0x8c04e20a;
constexpr u32 kPlayerWord60 = 0x8c04e1fc;
constexpr u32 kPlayerRunState = 0x8c04e278;
constexpr u32 kPlayerStep = 0x8c04e634;
constexpr u32 kPlayerInput = 0x8c04e27c;
constexpr u32 kPlayerStart = 0x8c04e2ce;
constexpr u32 kPlayerFinish = 0x8c04e2f6;
constexpr u32 kPlayerReset = 0x8c04e2dc;
// Player record words read directly.
constexpr u32 kPlayerTotal = 24, kPlayerProduced = 160, kPlayerConsumed = 164;
// Voice module (by address): buffer address, size and guard of a `SoundStreamBuffer`, and
// the region-pair split.
constexpr u32 kBufferMemory = 0x8c0386f2;
constexpr u32 kBufferSize = 0x8c0386f6;
constexpr u32 kBufferGuard = 0x8c0386fa;
constexpr u32 kSplitRegion = 0x8c038bd4;
constexpr u32 kOutputCallback = 0x8c034608;
// Buffer operations.
constexpr u32 kAcquire = 24, kGiveBack = 28, kHandOver = 32, kLevel = 36;
constexpr u32 kSideFree = 0, kSideData = 1;
}  // namespace

// Initialiser: the player table, then the slots cleared (tail call).
TAVUN_FUNCTION(fn_8c034360) {
    Fn f(ctx, mem, resume_pc, 0x8c034360);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c034360: goto entry;
    case 0x8c034368: goto players_ready;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(kPlayersInit, fn_8c04decc, 0x8c034368);
players_ready:
    ctx.pr = f.pop();
    r[4] = kTable;
    r[5] = 0;
    r[6] = kSlotCount * kSlotSize;
    return f.jump(0x8c0fc8a0, libc_memset);
}

TAVUN_FUNCTION(fn_8c034374) {
    Fn f(ctx, mem, resume_pc, 0x8c034374);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c034374: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[4] = kTable;
    r[5] = 0;
    r[6] = kSlotCount * kSlotSize;
    return f.jump(0x8c0fc8a0, libc_memset);
}

// Playback fields reset.
TAVUN_FUNCTION(fn_8c03437e) {
    Fn f(ctx, mem, resume_pc, 0x8c03437e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03437e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[4] + kHeaderBytes, 0);
    f.st32(r[4] + kSamplesTotal, 0);
    f.st32(r[4] + kBytesTotal, 0);
    f.st32(r[4] + kSamplePosition, 0);
    f.st32(r[4] + kRequestLimit, 0x7fffffff);
    f.st32(r[4] + kMark, 0xffffffff);
    f.st32(r[4] + kMarkCount, 0);
    f.st32(r[4] + kMarkBytes, 0);
    f.st8(r[4] + kInputEnded, 0);
    r[0] = 0;
    return f.rts();
}

// Create: r14 input, r13 channels, r12 channel buffer array, r11 slot, r10 buffer memory,
// r9 size, r8 guard; r1 counts the copied channel words.
TAVUN_FUNCTION(fn_8c0343a0) {
    Fn f(ctx, mem, resume_pc, 0x8c0343a0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0343a0: goto entry;
    case 0x8c0343bc: goto search;
    case 0x8c0343d0: goto memory_read;
    case 0x8c0343da: goto size_read;
    case 0x8c0343e4: goto guard_read;
    case 0x8c0343f8: goto player_made;
    case 0x8c034408: goto output_set;
    case 0x8c03441a: goto copy;
    case 0x8c034430: goto reset;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 8; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[11] = kTable;
search:
    if (f.ld8(r[11] + kInUse) != 0) {
        r[11] += kSlotSize;
        if (r[11] >= kTableEnd) goto none;
        f.loop_head(0x8c0343bc);
        goto search;
    }
    r[4] = f.ld32(r[12]);
    f.call(kBufferMemory, fn_8c0386f2, 0x8c0343d0);
memory_read:
    r[10] = r[0];
    r[4] = f.ld32(r[12]);
    f.call(kBufferSize, fn_8c0386f6, 0x8c0343da);
size_read:
    r[9] = r[0];
    r[4] = f.ld32(r[12]);
    f.call(kBufferGuard, fn_8c0386fa, 0x8c0343e4);
guard_read:
    r[8] = r[0];
    r[4] = r[13];
    r[5] = r[10];
    r[6] = r[9] >> 1;
    r[7] = (r[9] >> 1) + (r[8] >> 1);
    f.call(kPlayerNew, fn_8c04df10, 0x8c0343f8);
player_made:
    f.st32(r[11] + kPlayer, r[0]);
    if (r[0] == 0) goto none;
    r[4] = r[0];
    r[5] = kOutputCallback;
    r[6] = r[11];
    f.call(kPlayerSetOutput, fn_8c04e1e8, 0x8c034408);
output_set:
    f.st32(r[11] + kInput, r[14]);
    f.st8(r[11] + kChannelCount, r[13]);
    r[1] = 0;
copy:
    if (s32(r[1]) < s32(r[13])) {
        f.st32(r[11] + kChannelBuffers + 4 * r[1], f.ld32(r[12] + 4 * r[1]));
        r[1] += 1;
        f.loop_head(0x8c03441a);
        goto copy;
    }
    f.st8(r[11] + kState, 0);
    r[4] = r[11];
    f.call(0x8c03437e, fn_8c03437e, 0x8c034430);
reset:
    f.st32(r[11] + kMarkCallback, 0);
    f.st32(r[11] + kMarkArgument, 0);
    f.st32(r[11] + kChannelCallback, 0);
    f.st32(r[11] + kChannelArgument, 0);
    f.st8(r[11] + kInUse, 1);
    r[0] = r[11];
    goto leave;
none:
    r[0] = 0;
leave:
    ctx.pr = f.pop();
    for (u32 n = 8; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Release: the player first, then the slot cleared inside the critical section; the leave
// ends the function.
TAVUN_FUNCTION(fn_8c0344a0) {
    Fn f(ctx, mem, resume_pc, 0x8c0344a0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0344a0: goto entry;
    case 0x8c0344b2: goto player_freed;
    case 0x8c0344ba: goto entered;
    case 0x8c0344c6: goto cleared;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[4] == 0) return f.rts();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[4] = f.ld32(r[14] + kPlayer);
    if (r[4] != 0) f.call(kPlayerFree, fn_8c04df9c, 0x8c0344b2);
player_freed:
    f.call(0x8c033c68, fn_8c033c68, 0x8c0344ba);
entered:
    r[4] = r[14];
    r[5] = 0;
    r[6] = kSlotSize;
    f.call(0x8c0fc8a0, libc_memset, 0x8c0344c6);
cleared:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.jump(0x8c033c90, fn_8c033c90);
}

TAVUN_FUNCTION(fn_8c0344d4) {
    Fn f(ctx, mem, resume_pc, 0x8c0344d4);
    switch (f.at()) {
    case 0x8c0344d4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = u32(s32(s8(f.ld8(f.r[4] + kState))));
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0344d8) {
    Fn f(ctx, mem, resume_pc, 0x8c0344d8);
    switch (f.at()) {
    case 0x8c0344d8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(f.r[4] + kInput, f.r[5]);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0344e8) {
    Fn f(ctx, mem, resume_pc, 0x8c0344e8);
    switch (f.at()) {
    case 0x8c0344e8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(f.r[4] + kRequestLimit, f.r[5]);
    return f.rts();
}

// Start: r14 slot.
TAVUN_FUNCTION(fn_8c0344ec) {
    Fn f(ctx, mem, resume_pc, 0x8c0344ec);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0344ec: goto entry;
    case 0x8c0344f6: goto reset;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(0x8c03437e, fn_8c03437e, 0x8c0344f6);
reset:
    f.st8(r[14] + kState, 1);
    r[0] = 1;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Stop: r14 slot.
TAVUN_FUNCTION(fn_8c034502) {
    Fn f(ctx, mem, resume_pc, 0x8c034502);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c034502: goto entry;
    case 0x8c034510: goto reset;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[4] = f.ld32(r[14] + kPlayer);
    f.call(kPlayerReset, fn_8c04e2dc, 0x8c034510);
reset:
    f.st8(r[14] + kState, 0);
    r[0] = 0;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Header step: r14 slot, r13 input, r12 player, r11 header bytes. Frame: [sp] the head A,
// [sp+8] the rest R.
TAVUN_FUNCTION(fn_8c03451c) {
    Fn f(ctx, mem, resume_pc, 0x8c03451c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03451c: goto entry;
    case 0x8c03453c: goto acquired;
    case 0x8c03454c: goto leave;
    case 0x8c034558: goto recognised;
    case 0x8c034566: goto kind_read;
    case 0x8c034572: goto kind_read_again;
    case 0x8c034584: goto copied;
    case 0x8c034594: goto split;
    case 0x8c0345a2: goto handed_over;
    case 0x8c0345b0: goto given_back;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 11; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 20;
    r[14] = r[4];
    r[13] = f.ld32(r[14] + kInput);
    r[12] = f.ld32(r[14] + kPlayer);
    r[4] = r[13];
    call_buffer_op(f, kAcquire, kSideData, 4096, r[15], 0x8c03453c);
acquired:
    if (s32(f.ld32(r[15] + 4)) <= 15) goto give_back;
    r[4] = r[12];
    r[5] = f.ld32(r[15]);
    r[6] = f.ld32(r[15] + 4);
    f.call(kPlayerRecognise, fn_8c04e0f2, 0x8c034558);
recognised:
    r[11] = r[0];
    if (r[11] == 0 || s32(f.ld32(r[15] + 4)) < s32(r[11])) goto give_back;
    f.st32(r[14] + kHeaderBytes, r[11]);
    r[4] = r[12];
    f.call(kPlayerFormat, fn_8c04e200, 0x8c034566);
kind_read:
    if (r[0] == 4) f.st8(r[14] + kInputEnded, 1);
    r[4] = r[12];
    f.call(kPlayerFormat, fn_8c04e200, 0x8c034572);
kind_read_again:
    if (r[0] != 2) goto copied;
    r[4] = r[14] + kHeaderCopy;
    r[5] = f.ld32(r[15]);
    r[6] = s32(f.ld32(r[15] + 4)) < s32(kHeaderCopySize) ? f.ld32(r[15] + 4) : kHeaderCopySize;
    f.call(0x8c0fc7e0, libc_memmove, 0x8c034584);
copied:
    r[4] = r[15];
    r[5] = r[11];
    r[6] = r[15];
    r[7] = r[15] + 8;
    f.call(kSplitRegion, fn_8c038bd4, 0x8c034594);
split:
    r[4] = r[13];
    call_buffer_op(f, kHandOver, kSideFree, r[15], 0, 0x8c0345a2);
handed_over:
    r[4] = r[13];
    call_buffer_op(f, kGiveBack, kSideData, r[15] + 8, 0, 0x8c0345b0);
given_back:
    f.st8(r[14] + kState, 2);
    r[0] = 2;
    goto leave;
give_back:
    r[4] = r[13];
    call_buffer_op(f, kGiveBack, kSideData, r[15], 0, 0x8c03454c);
leave:
    r[15] += 20;
    ctx.pr = f.pop();
    for (u32 n = 11; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Output callback, called by the player for room: r14 slot, r13 position word, r12 count
// word, r11 mark word, r10 channel.
TAVUN_FUNCTION(fn_8c034608) {
    Fn f(ctx, mem, resume_pc, 0x8c034608);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c034608: goto entry;
    case 0x8c03462a: goto channel;
    case 0x8c034634: goto channels_read;
    case 0x8c03464a: goto acquired;
    case 0x8c03465a: goto memory_read;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 10; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[11] = r[7];
    r[10] = 0;
channel:
    r[4] = f.ld32(r[14] + kPlayer);
    f.call(kPlayerChannels, fn_8c04e20a, 0x8c034634);
channels_read:
    if (s32(r[10]) >= s32(r[0])) goto channels_done;
    r[4] = f.ld32(r[14] + kChannelBuffers + 4 * r[10]);
    call_buffer_op(f, kAcquire, kSideFree, 0x4000, r[14] + kChannelRegions + 8 * r[10], 0x8c03464a);
acquired:
    r[10] += 1;
    f.loop_head(0x8c03462a);
    goto channel;
channels_done:
    r[4] = f.ld32(r[14] + kChannelBuffers);
    f.call(kBufferMemory, fn_8c0386f2, 0x8c03465a);
memory_read:
    f.st32(r[13], u32(s32(f.ld32(r[14] + kChannelRegions) - r[0]) >> 1));
    r[1] = u32(s32(f.ld32(r[14] + kChannelRegions + 4)) >> 1);
    r[2] = f.ld32(r[14] + kRequestLimit);
    f.st32(r[12], s32(r[1]) < s32(r[2]) ? r[1] : r[2]);
    r[1] = f.ld32(r[14] + kMark);
    f.st32(r[11], s32(r[1]) >= 0 ? r[1] - f.ld32(r[14] + kMarkCount) : 0x1fffffff);
    r[4] = f.ld32(r[14] + kPlayer);
    ctx.pr = f.pop();
    for (u32 n = 10; n <= 14; ++n) r[n] = f.pop();
    return f.jump_reg(0x8c034696, kPlayerWord60);
}

// Chunk preparation: r14 slot, r13 input, r12 player, r11 free samples in channel 0.
TAVUN_FUNCTION(fn_8c0346ac) {
    Fn f(ctx, mem, resume_pc, 0x8c0346ac);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0346ac: goto entry;
    case 0x8c0346ce: goto level_read;
    case 0x8c0346e6: goto acquired;
    case 0x8c0346f2: goto kind_read;
    case 0x8c034712: goto total_read;
    case 0x8c034726: goto room_read;
    case 0x8c034732: goto chunk_read;
    case 0x8c034742: goto leave;
    case 0x8c034756: goto handed;
    case 0x8c03477a: goto leave;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 11; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = f.ld32(r[14] + kInput);
    r[12] = f.ld32(r[14] + kPlayer);
    if (f.ld8(r[14] + kInputEnded) != 1) goto acquire;
    r[4] = r[13];
    call_buffer_op(f, kLevel, kSideData, 0, 0, 0x8c0346ce);
level_read:
    if (r[0] == 0) {
        f.st8(r[14] + kState, 3);
        r[0] = 3;
        goto leave;
    }
acquire:
    r[4] = r[13];
    call_buffer_op(f, kAcquire, kSideData, 0x7fffffff, r[14] + kInputRegion, 0x8c0346e6);
acquired:
    r[4] = r[12];
    f.call(kPlayerFormat, fn_8c04e200, 0x8c0346f2);
kind_read:
    if (r[0] == 0 && s32(f.ld32(r[14] + kInputRegion + 4)) >= 2) {
        r[1] = f.ld32(r[14] + kInputRegion);
        if ((f.ld8(r[1]) & 0xff) == 0x80 && f.ld8(r[1] + 1) == 0x01) goto finished;
    }
    r[4] = r[14];
    f.call(0x8c034a22, fn_8c034a22, 0x8c034712);
total_read:
    if (s32(f.ld32(r[14] + kSamplePosition)) >= s32(r[0])) goto finished;
    r[4] = f.ld32(r[14] + kChannelBuffers);
    call_buffer_op(f, kLevel, kSideFree, 0, 0, 0x8c034726);
room_read:
    r[11] = r[0] >> 1;
    r[4] = r[14];
    f.call(0x8c034a0a, fn_8c034a0a, 0x8c034732);
chunk_read:
    if (s32(r[11]) < s32(r[0])) {
        r[4] = r[13];
        call_buffer_op(f, kGiveBack, kSideData, r[14] + kInputRegion, 0, 0x8c034742);
        goto leave;
    }
    r[4] = r[12];
    r[5] = f.ld32(r[14] + kInputRegion);
    r[6] = f.ld32(r[14] + kInputRegion + 4);
    f.call(kPlayerInput, fn_8c04e27c, 0x8c034756);
handed:
    r[4] = r[12];
    ctx.pr = f.pop();
    for (u32 n = 11; n <= 14; ++n) r[n] = f.pop();
    return f.jump_reg(0x8c03475e, kPlayerStart);
finished:
    f.st8(r[14] + kState, 3);
    r[4] = r[13];
    call_buffer_op(f, kGiveBack, kSideData, r[14] + kInputRegion, 0, 0x8c03477a);
leave:
    ctx.pr = f.pop();
    for (u32 n = 11; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Chunk completion: r14 slot, r13 input, r12 player, r11 input bytes consumed, r10 samples
// delivered, r9 channel. Frame: [sp] the head H, [sp+8] the rest R.
TAVUN_FUNCTION(fn_8c03479e) {
    Fn f(ctx, mem, resume_pc, 0x8c03479e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03479e: goto entry;
    case 0x8c0347e0: goto input_split;
    case 0x8c0347ee: goto input_handed;
    case 0x8c0347fc: goto input_given;
    case 0x8c034800: goto channel;
    case 0x8c03480a: goto channels_read;
    case 0x8c034820: goto channel_split;
    case 0x8c034838: goto called_back;
    case 0x8c034848: goto channel_handed;
    case 0x8c034856: goto channel_given;
    case 0x8c0348b0: goto marked;
    case 0x8c0348bc: goto finished;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 9; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 24;
    r[14] = r[4];
    r[13] = f.ld32(r[14] + kInput);
    r[12] = f.ld32(r[14] + kPlayer);
    r[11] = f.ld32(r[12] + kPlayerConsumed);
    r[10] = f.ld32(r[12] + kPlayerProduced);
    r[1] = f.ld32(r[12] + kPlayerTotal) - f.ld32(r[14] + kSamplePosition);
    if (s32(r[1]) < s32(r[10])) r[10] = r[1];
    r[4] = r[14] + kInputRegion;
    r[5] = r[11];
    r[6] = r[15];
    r[7] = r[15] + 8;
    f.call(kSplitRegion, fn_8c038bd4, 0x8c0347e0);
input_split:
    r[4] = r[13];
    call_buffer_op(f, kHandOver, kSideFree, r[15], 0, 0x8c0347ee);
input_handed:
    r[4] = r[13];
    call_buffer_op(f, kGiveBack, kSideData, r[15] + 8, 0, 0x8c0347fc);
input_given:
    r[9] = 0;
channel:
    r[4] = r[12];
    f.call(kPlayerChannels, fn_8c04e20a, 0x8c03480a);
channels_read:
    if (s32(r[9]) >= s32(r[0])) goto channels_done;
    r[4] = r[14] + kChannelRegions + 8 * r[9];
    r[5] = 2 * r[10];
    r[6] = r[15];
    r[7] = r[15] + 8;
    f.call(kSplitRegion, fn_8c038bd4, 0x8c034820);
channel_split:
    r[1] = f.ld32(r[14] + kChannelCallback);
    if (r[1] == 0) goto called_back;
    r[4] = f.ld32(r[14] + kChannelArgument);
    r[5] = r[9];
    r[6] = f.ld32(r[15]);
    r[7] = f.ld32(r[15] + 4);
    f.call_reg(r[1], 0x8c034838);
called_back:
    r[4] = f.ld32(r[14] + kChannelBuffers + 4 * r[9]);
    call_buffer_op(f, kHandOver, kSideData, r[15], 0, 0x8c034848);
channel_handed:
    r[4] = f.ld32(r[14] + kChannelBuffers + 4 * r[9]);
    call_buffer_op(f, kGiveBack, kSideFree, r[15] + 8, 0, 0x8c034856);
channel_given:
    r[9] += 1;
    f.loop_head(0x8c034800);
    goto channel;
channels_done:
    f.st32(r[14] + kSamplesTotal, f.ld32(r[14] + kSamplesTotal) + r[10]);
    f.st32(r[14] + kBytesTotal, f.ld32(r[14] + kBytesTotal) + r[11]);
    f.st32(r[14] + kSamplePosition, f.ld32(r[14] + kSamplePosition) + r[10]);
    f.st32(r[14] + kMarkCount, f.ld32(r[14] + kMarkCount) + r[10]);
    f.st32(r[14] + kMarkBytes, f.ld32(r[14] + kMarkBytes) + r[11]);
    r[1] = f.ld32(r[14] + kMark);
    if (s32(r[1]) < 0 || s32(f.ld32(r[14] + kMarkCount)) < s32(r[1])) goto marked;
    r[1] = f.ld32(r[14] + kMarkCallback);
    if (r[1] == 0) goto marked;
    r[4] = f.ld32(r[14] + kMarkArgument);
    f.call_reg(r[1], 0x8c0348b0);
marked:
    r[4] = r[12];
    f.call(kPlayerFinish, fn_8c04e2f6, 0x8c0348bc);
finished:
    r[15] += 24;
    ctx.pr = f.pop();
    for (u32 n = 9; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Playing step: r14 slot.
TAVUN_FUNCTION(fn_8c0348e0) {
    Fn f(ctx, mem, resume_pc, 0x8c0348e0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0348e0: goto entry;
    case 0x8c0348ee: goto run_state_read;
    case 0x8c0348f6: goto prepared;
    case 0x8c034900: goto stepped;
    case 0x8c03490a: goto run_state_again;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[4] = f.ld32(r[14] + kPlayer);
    f.call(kPlayerRunState, fn_8c04e278, 0x8c0348ee);
run_state_read:
    if (r[0] != 0) goto prepared;
    r[4] = r[14];
    f.call(0x8c0346ac, fn_8c0346ac, 0x8c0348f6);
prepared:
    r[4] = f.ld32(r[14] + kPlayer);
    f.call(kPlayerStep, fn_8c04e634, 0x8c034900);
stepped:
    r[4] = f.ld32(r[14] + kPlayer);
    f.call(kPlayerRunState, fn_8c04e278, 0x8c03490a);
run_state_again:
    r[4] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    if (r[0] == 3) return f.jump(0x8c03479e, fn_8c03479e);
    return f.rts();
}

// Slot step: state 2 plays, state 1 reads the header.
TAVUN_FUNCTION(fn_8c03491a) {
    Fn f(ctx, mem, resume_pc, 0x8c03491a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03491a: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = u32(s32(s8(f.ld8(r[4] + kState))));
    if (r[0] == 2) return f.jump(0x8c0348e0, fn_8c0348e0);
    if (r[0] == 1) return f.jump(0x8c03451c, fn_8c03451c);
    return f.rts();
}

// Walk: r14 visits the slots in table order.
TAVUN_FUNCTION(fn_8c034968) {
    Fn f(ctx, mem, resume_pc, 0x8c034968);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c034968: goto entry;
    case 0x8c034972: goto slot;
    case 0x8c034980: goto stepped;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = kTable;
slot:
    r[4] = r[14];
    if (f.ld8(r[14] + kInUse) == 1) f.call(0x8c03491a, fn_8c03491a, 0x8c034980);
stepped:
    r[14] += kSlotSize;
    if (r[14] < kTableEnd) {
        f.loop_head(0x8c034972);
        goto slot;
    }
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c034360, fn_8c034360, 0x8c034374),
    TAVUN_ROW(0x8c034374, fn_8c034374, 0x8c03437e),
    TAVUN_ROW(0x8c03437e, fn_8c03437e, 0x8c0343a0),
    TAVUN_ROW(0x8c0343a0, fn_8c0343a0, 0x8c0344a0),
    TAVUN_ROW(0x8c0344a0, fn_8c0344a0, 0x8c0344d4),
    TAVUN_ROW(0x8c0344d4, fn_8c0344d4, 0x8c0344d8),
    TAVUN_ROW(0x8c0344d8, fn_8c0344d8, 0x8c0344e8),
    TAVUN_ROW(0x8c0344e8, fn_8c0344e8, 0x8c0344ec),
    TAVUN_ROW(0x8c0344ec, fn_8c0344ec, 0x8c034502),
    TAVUN_ROW(0x8c034502, fn_8c034502, 0x8c03451c),
    TAVUN_ROW(0x8c03451c, fn_8c03451c, 0x8c034608),
    TAVUN_ROW(0x8c034608, fn_8c034608, 0x8c0346ac),
    TAVUN_ROW(0x8c0346ac, fn_8c0346ac, 0x8c03479e),
    TAVUN_ROW(0x8c03479e, fn_8c03479e, 0x8c0348e0),
    TAVUN_ROW(0x8c0348e0, fn_8c0348e0, 0x8c03491a),
    TAVUN_ROW(0x8c03491a, fn_8c03491a, 0x8c034968),
    TAVUN_ROW(0x8c034968, fn_8c034968, 0x8c03499a),
};

}  // namespace orvex::gen
