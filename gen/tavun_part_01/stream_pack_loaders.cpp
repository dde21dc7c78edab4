// Stream pack loaders: the synchronous ones read a pack's index sector by sector through one
// stream object, servicing the file layer, the sound files and the stream objects themselves
// while they wait; the asynchronous one converts a sector per step while the tick pass moves
// the reads on. All share the one scratch sector buffer.
#include "gen/tavun_part_01/stream_pack_loaders.h"

#include "gen/records/stream_object.h"
#include "gen/records/stream_pack.h"
#include "gen/tavun_part_01/file_system.h"
#include "gen/tavun_part_01/stream_objects.h"
#include "gen/tavun_part_01/stream_reads.h"
#include "gen/tavun_part_02/sound_errors.h"
#include "gen/tavun_part_02/sound_files.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/tavun_part_15/libc_string.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound::stream_pack;
namespace so = sound::stream_object;

namespace {
constexpr u32 kSoundFileStep = 0x8c0350e2;
constexpr u32 kTries = 10000;
constexpr u32 kSectorTries = 3;
constexpr u32 kSectorWords = 512;
constexpr u32 kMostEntries = 65536;
constexpr u32 kResultFailed = 0xffffffff, kResultBadArgument = 0xfffffffd, kResultTooMany = 0xfffffffc;
// The asynchronous load's state.
constexpr u32 kLoadEntries = 0x8c140ef4;
constexpr u32 kLoadObject = 0x8c140ef8;
constexpr u32 kLoadSlot = 0x8c140efc;
constexpr u32 kPackMark = 0x8c109790;  // three bytes of the program image

// Sectors of a byte count: (bytes + 2047) / 2048, signed.
u32 sectors_up(u32 bytes) { return u32((s32(bytes) + 2047) / 2048); }

// Word w of the scratch sector.
u32 index_word(Fn& f, u32 w) { return f.ld32(f.ld32(kBufferWord) + 4 * w); }

// The fields a dense record takes from sector 0: `kept` entries, the first sector.
void dense_header(Fn& f, u32 record, u32 kept) {
    f.st16(record + kKeptCount, kept);
    f.st32(record + kEntryCount, kept & 0xffff);
    f.st32(record + kTotalBytes, (2 * f.ld32(record + kEntryCount) + 64) & ~3u);
    f.st16(record + kFirstSector, u32(s32(index_word(f, 2)) / 2048));
}
}  // namespace

// Pause: 49999 passes of a decrement-and-branch loop.
TAVUN_FUNCTION(fn_8c01eb34) {
    Fn f(ctx, mem, resume_pc, 0x8c01eb34);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01eb34: goto entry;
    case 0x8c01eb38: goto delay;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = 49999;
delay:
    f.spin(0x8c01eb38, r[1], 1);
    return f.rts();
}

// Argument check: r4 slot, r5 record.
TAVUN_FUNCTION(fn_8c01eb3e) {
    Fn f(ctx, mem, resume_pc, 0x8c01eb3e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01eb3e: goto entry;
    case 0x8c01eb62: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    if (s32(r[4]) < 0 || s32(r[4]) > 255) {
        r[4] = 0x8c109604;
    } else if (r[5] == 0) {
        r[4] = 0x8c109638;
    } else {
        r[0] = 0;
        return f.rts();
    }
    f.push(ctx.pr);
    f.call(0x8c0340d2, fn_8c0340d2, 0x8c01eb62);
reported:
    ctx.pr = f.pop();
    r[0] = kResultBadArgument;
    return f.rts();
}

// Synchronous read: r14 object, r13 sectors, r12 destination, r11 tries left. A service
// pass: the file layer's step, the sound files, the poll of all stream objects.
TAVUN_FUNCTION(fn_8c01eb70) {
    Fn f(ctx, mem, resume_pc, 0x8c01eb70);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01eb70: goto entry;
    case 0x8c01eb88: goto start;
    case 0x8c01eb96: goto started;
    case 0x8c01eb9e: goto start_serviced_1;
    case 0x8c01eba6: goto start_serviced_2;
    case 0x8c01ebae: goto start_serviced_3;
    case 0x8c01ebb6: goto start_paused;
    case 0x8c01ebc8: goto wait;
    case 0x8c01ebd0: goto wait_serviced_1;
    case 0x8c01ebd8: goto wait_serviced_2;
    case 0x8c01ebe0: goto wait_serviced_3;
    case 0x8c01ebea: goto state_read;
    case 0x8c01ebf4: goto wait_paused;
    case 0x8c01ec06: goto counted;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 11; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[11] = kTries;
start:
    r[4] = r[14];
    r[5] = r[13];
    r[6] = r[12];
    f.call(0x8c01f892, fn_8c01f892, 0x8c01eb96);
started:
    if (s32(r[0]) > 0) goto wait_phase;
    f.call(0x8c020152, fn_8c020152, 0x8c01eb9e);
start_serviced_1:
    f.call(kSoundFileStep, fn_8c0350e2, 0x8c01eba6);
start_serviced_2:
    f.call(0x8c01fa98, fn_8c01fa98, 0x8c01ebae);
start_serviced_3:
    f.call(0x8c01eb34, fn_8c01eb34, 0x8c01ebb6);
start_paused:
    r[11] -= 1;
    if (r[11] != 0) {
        f.loop_head(0x8c01eb88);
        goto start;
    }
    r[0] = 0;
    goto leave;
wait_phase:
    r[11] = kTries;
wait:
    f.call(0x8c020152, fn_8c020152, 0x8c01ebd0);
wait_serviced_1:
    f.call(kSoundFileStep, fn_8c0350e2, 0x8c01ebd8);
wait_serviced_2:
    f.call(0x8c01fa98, fn_8c01fa98, 0x8c01ebe0);
wait_serviced_3:
    r[4] = r[14];
    f.call(0x8c01fc20, fn_8c01fc20, 0x8c01ebea);
state_read:
    if (r[0] == so::kStateComplete) goto done;
    f.call(0x8c01eb34, fn_8c01eb34, 0x8c01ebf4);
wait_paused:
    r[11] -= 1;
    if (r[11] != 0) {
        f.loop_head(0x8c01ebc8);
        goto wait;
    }
done:
    r[4] = r[14];
    f.call(0x8c01fc04, fn_8c01fc04, 0x8c01ec06);
counted:
leave:
    ctx.pr = f.pop();
    for (u32 n = 11; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

namespace {
// The dense loaders. `OpenArg`: r4 slot, r5 name, r6 open argument, r7 record; otherwise r4
// slot, r5 name, r6 record, r7 limit. r14 slot, then entries done; r13 name, then tries;
// r12 record; r11 limit or open argument; r10 stream object; r9 result; r8 word.
template <u32 Self, bool OpenArg>
void load_dense(Fn& f) {
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x20: goto checked;
    case Self + 0x30: goto opened;
    case Self + 0x3c: goto fail;
    case Self + 0x48: goto cleared;
    case Self + 0x58: goto named;
    case Self + 0x60: goto read_sector;
    case Self + 0x64: goto try_read;
    case Self + 0x70: goto tried;
    case Self + 0x80: goto finish;
    case Self + 0x90: goto convert;
    case Self + 0xa0: goto finish;
    case Self + 0xb0: goto freed;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 8; --n) f.push(r[n]);
    f.push(f.c.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = OpenArg ? r[7] : r[6];
    r[11] = OpenArg ? r[6] : r[7];
    r[5] = r[12];
    f.call(0x8c01eb3e, fn_8c01eb3e, Self + 0x20);
checked:
    if (s32(r[0]) < 0) goto leave;
    r[4] = r[13];
    r[5] = OpenArg ? r[11] : 0;
    f.call(0x8c01f542, fn_8c01f542, Self + 0x30);
opened:
    r[10] = r[0];
    if (r[10] == 0) {
        r[4] = 0x8c109664;
        f.call(0x8c0340d2, fn_8c0340d2, Self + 0x3c);
        goto fail;
    }
    r[9] = kResultFailed;
    r[4] = r[12];
    r[5] = 0;
    r[6] = 64;
    f.call(0x8c0fc8a0, libc_memset, Self + 0x48);
cleared:
    f.st32(so::kPackTable + 4 * r[14], r[12]);
    f.st32(r[12] + kNext, 0);
    r[4] = r[12] + kName;
    r[5] = r[13];
    r[6] = kNameSize;
    f.call(0x8c0fc9f4, fn_8c0fc9f4, Self + 0x58);
named:
    if (OpenArg) f.st32(r[12] + kOpenArg, r[11]);
    f.st8(r[12] + kSparse, 0);
    f.st32(kBufferWord, kBuffer);
    f.st32(r[12] + kEntryCount, 0);
    r[14] = 0;
read_sector:
    r[13] = 0;
try_read:
    r[4] = r[10];
    r[5] = 1;
    r[6] = f.ld32(kBufferWord);
    f.call(0x8c01eb70, fn_8c01eb70, Self + 0x70);
tried:
    if (s32(r[0]) < 1) {
        r[13] += 1;
        if (r[13] < kSectorTries) {
            f.loop_head(Self + 0x64);
            goto try_read;
        }
        r[4] = 0x8c109694;
        f.call(0x8c0340d2, fn_8c0340d2, Self + 0x80);
        goto finish;
    }
    r[8] = 1;
    if (f.ld32(r[12] + kEntryCount) == 0) {
        r[1] = index_word(f, 1);
        if (s32(r[1]) > s32(kMostEntries)) {
            r[9] = kResultTooMany;
            r[4] = 0x8c1096c0;
            f.call(0x8c0340d2, fn_8c0340d2, Self + 0xa0);
            goto finish;
        }
        if (!OpenArg && s32(r[11]) < s32(r[1])) r[1] = r[11];
        dense_header(f, r[12], r[1]);
        r[8] = 3;
    }
convert:
    f.st16(r[12] + kSizes + 2 * r[14], sectors_up(index_word(f, r[8])));
    r[14] += 1;
    if (s32(r[14]) >= s32(f.ld32(r[12] + kEntryCount))) {
        r[9] = 0;
        goto finish;
    }
    r[8] += 2;
    if (r[8] >= kSectorWords) {
        f.loop_head(Self + 0x60);
        goto read_sector;
    }
    f.loop_head(Self + 0x90);
    goto convert;
finish:
    r[4] = r[10];
    f.call(0x8c01f6cc, fn_8c01f6cc, Self + 0xb0);
freed:
    r[0] = r[9];
    goto leave;
fail:
    r[0] = kResultFailed;
leave:
    f.c.pr = f.pop();
    for (u32 n = 8; n <= 14; ++n) r[n] = f.pop();
    f.rts();
}
}  // namespace

TAVUN_FUNCTION(fn_8c01ec2a) {
    Fn f(ctx, mem, resume_pc, 0x8c01ec2a);
    load_dense<0x8c01ec2a, false>(f);
}

TAVUN_FUNCTION(fn_8c01edc4) {
    Fn f(ctx, mem, resume_pc, 0x8c01edc4);
    load_dense<0x8c01edc4, true>(f);
}

// Sparse load: r14 slot, then the pair number; r13 name, then the entries kept; r12 record;
// r11 limit; r10 stream object; r9 result; r8 word; [sp] the tries of a sector.
TAVUN_FUNCTION(fn_8c01f1d6) {
    Fn f(ctx, mem, resume_pc, 0x8c01f1d6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01f1d6: goto entry;
    case 0x8c01f1f6: goto checked;
    case 0x8c01f206: goto opened;
    case 0x8c01f212: goto fail;
    case 0x8c01f22e: goto named;
    case 0x8c01f236: goto read_sector;
    case 0x8c01f23a: goto try_read;
    case 0x8c01f246: goto tried;
    case 0x8c01f256: goto finish;
    case 0x8c01f266: goto pair;
    case 0x8c01f276: goto finish;
    case 0x8c01f29a: goto freed;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 8; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[11] = r[7];
    r[5] = r[12];
    f.call(0x8c01eb3e, fn_8c01eb3e, 0x8c01f1f6);
checked:
    if (s32(r[0]) < 0) goto leave;
    r[4] = r[13];
    r[5] = 0;
    f.call(0x8c01f542, fn_8c01f542, 0x8c01f206);
opened:
    r[10] = r[0];
    if (r[10] == 0) {
        r[4] = 0x8c1097fc;
        f.call(0x8c0340d2, fn_8c0340d2, 0x8c01f212);
        goto fail;
    }
    r[9] = kResultFailed;
    f.st32(r[12] + kNext, f.ld32(so::kPackTable + 4 * r[14]));
    f.st32(so::kPackTable + 4 * r[14], r[12]);
    r[4] = r[12] + kName;
    r[5] = r[13];
    r[6] = kNameSize;
    f.call(0x8c0fc9f4, fn_8c0fc9f4, 0x8c01f22e);
named:
    f.st8(r[12] + kSparse, 1);
    f.st32(kBufferWord, kBuffer);
    r[13] = 0;
    f.st32(r[12] + kEntryCount, 0);
    r[14] = 0;
read_sector:
    f.st32(r[15], 0);
try_read:
    r[4] = r[10];
    r[5] = 1;
    r[6] = f.ld32(kBufferWord);
    f.call(0x8c01eb70, fn_8c01eb70, 0x8c01f246);
tried:
    if (s32(r[0]) < 1) {
        f.st32(r[15], f.ld32(r[15]) + 1);
        if (f.ld32(r[15]) < kSectorTries) {
            f.loop_head(0x8c01f23a);
            goto try_read;
        }
        r[4] = 0x8c109854;
        f.call(0x8c0340d2, fn_8c0340d2, 0x8c01f256);
        goto finish;
    }
    r[8] = 0;
    if (f.ld32(r[12] + kEntryCount) == 0) {
        r[1] = index_word(f, 1);
        if (s32(r[1]) > s32(kMostEntries)) {
            r[9] = kResultTooMany;
            r[4] = 0x8c109824;
            f.call(0x8c0340d2, fn_8c0340d2, 0x8c01f276);
            goto finish;
        }
        f.st32(r[12] + kEntryCount, s32(r[11]) < s32(r[1]) ? r[11] : r[1]);
        r[8] = 2;
    }
pair:
    r[1] = index_word(f, r[8]);
    if (r[1] != 0) {
        r[2] = r[12] + kEntries + kEntrySize * r[13];
        f.st16(r[2], r[14]);
        f.st16(r[2] + 2, sectors_up(index_word(f, r[8] + 1)));
        f.st32(r[2] + 4, sectors_up(r[1]));
        r[13] += 1;
    }
    r[8] += 2;
    r[14] += 1;
    if (s32(r[14]) >= s32(f.ld32(r[12] + kEntryCount))) {
        r[9] = 0;
        goto finish;
    }
    if (r[8] >= kSectorWords) {
        f.loop_head(0x8c01f236);
        goto read_sector;
    }
    f.loop_head(0x8c01f266);
    goto pair;
finish:
    f.st16(r[12] + kKeptCount, r[13]);
    r[1] = f.ld32(r[12] + kNext);
    f.st32(r[12] + kTotalBytes, 60 + kEntrySize * (f.ld16(r[12] + kKeptCount) & 0xffff) +
                                     (r[1] != 0 ? f.ld32(r[1] + kTotalBytes) : 0));
    r[4] = r[10];
    f.call(0x8c01f6cc, fn_8c01f6cc, 0x8c01f29a);
freed:
    r[0] = r[9];
    goto leave;
fail:
    r[0] = kResultFailed;
leave:
    r[15] += 4;
    ctx.pr = f.pop();
    for (u32 n = 8; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Asynchronous begin: r14 slot, r13 name, then the read start's result; r12 open argument;
// r11 record.
TAVUN_FUNCTION(fn_8c01ef68) {
    Fn f(ctx, mem, resume_pc, 0x8c01ef68);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01ef68: goto entry;
    case 0x8c01ef82: goto checked;
    case 0x8c01ef8e: goto fail;
    case 0x8c01ef9a: goto opened;
    case 0x8c01efb2: goto cleared;
    case 0x8c01efc2: goto named;
    case 0x8c01efd6: goto started;
    case 0x8c01efe2: goto ended;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 11; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[11] = r[7];
    r[5] = r[11];
    f.call(0x8c01eb3e, fn_8c01eb3e, 0x8c01ef82);
checked:
    if (s32(r[0]) < 0) goto leave;
    if (s32(f.ld32(kLoadSlot)) >= 0) {
        r[4] = 0x8c1096f0;
        f.call(0x8c0340d2, fn_8c0340d2, 0x8c01ef8e);
        goto fail;
    }
    r[4] = r[13];
    r[5] = r[12];
    f.call(0x8c01f542, fn_8c01f542, 0x8c01ef9a);
opened:
    f.st32(kLoadObject, r[0]);
    if (r[0] == 0) {
        r[4] = 0x8c109728;
        f.call(0x8c0340d2, fn_8c0340d2, 0x8c01ef8e);
        goto fail;
    }
    f.st32(kLoadSlot, r[14]);
    f.st32(kLoadEntries, 0);
    r[4] = r[11];
    r[5] = 0;
    r[6] = 64;
    f.call(0x8c0fc8a0, libc_memset, 0x8c01efb2);
cleared:
    f.st32(so::kPackTable + 4 * r[14], r[11]);
    f.st32(r[11] + kNext, 0);
    r[4] = r[11] + kName;
    r[5] = r[13];
    r[6] = kNameSize;
    f.call(0x8c0fc9f4, fn_8c0fc9f4, 0x8c01efc2);
named:
    f.st32(r[11] + kOpenArg, r[12]);
    f.st8(r[11] + kSparse, 0);
    f.st32(kBufferWord, kBuffer);
    r[4] = f.ld32(kLoadObject);
    r[5] = 1;
    r[6] = f.ld32(kBufferWord);
    f.call(0x8c01f892, fn_8c01f892, 0x8c01efd6);
started:
    if (s32(r[0]) >= 0) {
        f.st32(r[11] + kEntryCount, 0);
        r[0] = 0;
        goto leave;
    }
    r[13] = r[0];
    f.call(0x8c01f01c, fn_8c01f01c, 0x8c01efe2);
ended:
    r[0] = r[13];
    goto leave;
fail:
    r[0] = kResultFailed;
leave:
    ctx.pr = f.pop();
    for (u32 n = 11; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Asynchronous end: the record stays registered.
TAVUN_FUNCTION(fn_8c01f01c) {
    Fn f(ctx, mem, resume_pc, 0x8c01f01c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01f01c: goto entry;
    case 0x8c01f02a: goto freed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = f.ld32(kLoadObject);
    f.call(0x8c01f6cc, fn_8c01f6cc, 0x8c01f02a);
freed:
    f.st32(kLoadObject, 0);
    f.st32(kLoadSlot, 0xffffffff);
    f.st32(kLoadEntries, 0);
    ctx.pr = f.pop();
    return f.rts();
}

// Asynchronous step: r14 slot, r13 record, r12 word, r11 the result once the load ends.
TAVUN_FUNCTION(fn_8c01f06c) {
    Fn f(ctx, mem, resume_pc, 0x8c01f06c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01f06c: goto entry;
    case 0x8c01f08a: goto not_running;
    case 0x8c01f096: goto state_read;
    case 0x8c01f0ac: goto compared;
    case 0x8c01f0c0: goto end_load;
    case 0x8c01f0e8: goto convert;
    case 0x8c01f108: goto started;
    case 0x8c01f116: goto ended;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 11; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = r[4];
    if (f.ld32(kLoadSlot) != r[14]) {
        r[4] = 0x8c10975c;
        f.call(0x8c0340d2, fn_8c0340d2, 0x8c01f08a);
        goto not_running;
    }
    r[4] = f.ld32(kLoadObject);
    f.call(0x8c01fc20, fn_8c01fc20, 0x8c01f096);
state_read:
    if (r[0] != so::kStateComplete) goto leave;
    r[13] = f.ld32(so::kPackTable + 4 * r[14]);
    r[12] = 1;
    if (f.ld32(r[13] + kEntryCount) != 0) goto convert_start;
    r[4] = f.ld32(kBufferWord);
    r[5] = kPackMark;
    r[6] = 3;
    f.call(0x8c1065bc, fn_8c1065bc, 0x8c01f0ac);
compared:
    r[11] = 4;
    if (r[0] != 0) {
        r[4] = 0x8c109794;
        f.call(0x8c0340d2, fn_8c0340d2, 0x8c01f0c0);
        goto end_load;
    }
    r[1] = index_word(f, 1);
    if (s32(r[1]) > s32(kMostEntries)) {
        r[4] = 0x8c1097c8;
        f.call(0x8c0340d2, fn_8c0340d2, 0x8c01f0c0);
        goto end_load;
    }
    dense_header(f, r[13], r[1]);
    r[12] = 3;
convert_start:
    if (r[12] >= kSectorWords) goto next_sector;
convert:
    r[1] = f.ld32(kLoadEntries);
    f.st16(r[13] + kSizes + 2 * r[1], sectors_up(index_word(f, r[12])));
    f.st32(kLoadEntries, r[1] + 1);
    if (s32(f.ld32(kLoadEntries)) >= s32(f.ld32(r[13] + kEntryCount))) {
        r[11] = 3;
        goto end_load;
    }
    r[12] += 2;
    if (r[12] < kSectorWords) {
        f.loop_head(0x8c01f0e8);
        goto convert;
    }
next_sector:
    r[4] = f.ld32(kLoadObject);
    r[5] = 1;
    r[6] = f.ld32(kBufferWord);
    f.call(0x8c01f892, fn_8c01f892, 0x8c01f108);
started:
    if (s32(r[0]) < 0) {
        r[11] = 4;
        goto end_load;
    }
    r[0] = u32(s32(s8(f.ld8(f.ld32(kLoadObject) + so::kState))));
    goto leave;
end_load:
    f.call(0x8c01f01c, fn_8c01f01c, 0x8c01f116);
ended:
    r[0] = r[11];
    goto leave;
not_running:
    r[0] = kResultBadArgument;
leave:
    ctx.pr = f.pop();
    for (u32 n = 11; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c01eb34, fn_8c01eb34, 0x8c01eb3e),
    TAVUN_ROW(0x8c01eb3e, fn_8c01eb3e, 0x8c01eb70),
    TAVUN_ROW(0x8c01eb70, fn_8c01eb70, 0x8c01ec2a),
    TAVUN_ROW(0x8c01ec2a, fn_8c01ec2a, 0x8c01edc4),
    TAVUN_ROW(0x8c01edc4, fn_8c01edc4, 0x8c01ef68),
    TAVUN_ROW(0x8c01ef68, fn_8c01ef68, 0x8c01f01c),
    TAVUN_ROW(0x8c01f01c, fn_8c01f01c, 0x8c01f06c),
    TAVUN_ROW(0x8c01f06c, fn_8c01f06c, 0x8c01f1d6),
    TAVUN_ROW(0x8c01f1d6, fn_8c01f1d6, 0x8c01f382),
};

}  // namespace orvex::gen
