// Sound-file records: one open cartridge file, a sector range in it and the buffer its data
// goes into. Set-up registers the cartridge device; the openers take a record of pool A or B;
// arm, stop, seek, position and close work on one record.
#include "gen/tavun_part_02/sound_files.h"

#include "gen/records/sound_file.h"
#include "gen/tavun_part_00/sound_objects.h"
#include "gen/tavun_part_02/file_device.h"
#include "gen/tavun_part_02/sound_errors.h"
#include "gen/tavun_part_03/device_open.h"
#include "gen/tavun_part_03/device_paths.h"
#include "gen/tavun_part_03/device_registry.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/tavun_part_15/libc_string.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound::file;

namespace {
constexpr u32 kDeviceName = 0x8c10a5d8;  // text of the program image
constexpr u32 kRangeOpenFailedB = 0x8c10a5dc;
constexpr u32 kRangeOpenFailedA = 0x8c10a608;
constexpr u32 kFileOpenFailed = 0x8c10a63c;
constexpr u32 kLevel = 36;
constexpr u32 kSideFree = 0;

u32 sectors_up(u32 bytes) { return u32((s32(bytes) + 2047) / 2048); }
}  // namespace

// Set-up: the file layer started, the cartridge device registered as the default.
TAVUN_FUNCTION(fn_8c034af4) {
    Fn f(ctx, mem, resume_pc, 0x8c034af4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c034af4: goto entry;
    case 0x8c034afc: goto started;
    case 0x8c034b08: goto registered;
    case 0x8c034b10: goto defaulted;
    case 0x8c034b1c: goto cleared;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c03ceda, fn_8c03ceda, 0x8c034afc);
started:
    r[4] = kDeviceName;
    r[5] = 0x8c03c924;
    r[6] = 0;
    f.call(0x8c03cf9e, fn_8c03cf9e, 0x8c034b08);
registered:
    r[4] = kDeviceName;
    f.call(0x8c03d18a, fn_8c03d18a, 0x8c034b10);
defaulted:
    r[4] = kTable;
    r[5] = 0;
    r[6] = kCount * kSize;
    f.call(0x8c0fc8a0, libc_memset, 0x8c034b1c);
cleared:
    r[0] = 1;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c034b26) {
    Fn f(ctx, mem, resume_pc, 0x8c034b26);
    switch (f.at()) {
    case 0x8c034b26: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    return f.jump(0x8c03cf2a, fn_8c03cf2a);
}

// Record fill: r4 record, r5 handle, r6 first sector, r7 data bytes, [sp] buffer. r14 record.
TAVUN_FUNCTION(fn_8c034b2c) {
    Fn f(ctx, mem, resume_pc, 0x8c034b2c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c034b2c: goto entry;
    case 0x8c034b68: goto measured;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.st8(r[14] + kRunState, kStateStopped);
    f.st8(r[14] + kReadPending, 0);
    f.st32(r[14] + kBuffer, f.ld32(r[15] + 8));
    f.st32(r[14] + kFile, r[5]);
    f.st32(r[14] + kArmedPosition, 0);
    f.st32(r[14] + kFirstSector, r[6]);
    f.st32(r[14] + kDataBytes, r[7]);
    f.st32(r[14] + kSectorsPerRead, 512);
    f.st32(r[14] + kStopPosition, sectors_up(f.ld32(r[14] + kDataBytes)));
    r[4] = f.ld32(r[14] + kBuffer);
    call_buffer_op(f, kLevel, kSideFree, r[6], r[7], 0x8c034b68);
measured:
    f.st32(r[14] + kRegionBytes, r[0]);
    f.st32(r[14] + kRefillThreshold, r[0]);
    f.st8(r[14] + kInUse, 1);
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

namespace {
// Allocation from a pool: the first free record is filled. r14 handle, r13 first sector,
// r12 data bytes, r11 buffer, r10 index in the pool, r9 record.
template <u32 Self>
void allocate(Fn& f, u32 first_word, u32 count_word) {
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x18: goto record;
    case Self + 0x38: goto filled;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 9; --n) f.push(r[n]);
    f.push(f.c.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[11] = r[7];
    r[10] = 0;
record:
    if (s32(r[10]) >= s32(f.ld32(count_word))) {
        r[0] = 0;
        goto leave;
    }
    r[9] = kTable + kSize * (f.ld32(first_word) + r[10]);
    if (f.ld8(r[9] + kInUse) != 0) {
        r[10] += 1;
        f.loop_head(Self + 0x18);
        goto record;
    }
    f.push(r[11]);
    r[4] = r[9];
    r[5] = r[14];
    r[6] = r[13];
    r[7] = r[12];
    f.call(0x8c034b2c, fn_8c034b2c, Self + 0x38);
filled:
    r[15] += 4;
    r[0] = r[9];
leave:
    f.c.pr = f.pop();
    for (u32 n = 9; n <= 14; ++n) r[n] = f.pop();
    f.rts();
}
}  // namespace

TAVUN_FUNCTION(fn_8c034b7c) {
    Fn f(ctx, mem, resume_pc, 0x8c034b7c);
    allocate<0x8c034b7c>(f, kPoolAFirst, kPoolACount);
}

TAVUN_FUNCTION(fn_8c034bd6) {
    Fn f(ctx, mem, resume_pc, 0x8c034bd6);
    allocate<0x8c034bd6>(f, kPoolBFirst, kPoolBCount);
}

TAVUN_FUNCTION(fn_8c034c66) {
    Fn f(ctx, mem, resume_pc, 0x8c034c66);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c034c66: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[5] = 0;
    r[6] = kSize;
    return f.jump(0x8c0fc8a0, libc_memset);
}

namespace {
// Names at most 39 characters, the last byte of the 40 staying 0.
void copy_name(Fn& f, u32 record, u32 name, u32 ret) {
    f.r[4] = record + kName;
    f.r[5] = name;
    f.r[6] = kNameLimit;
    f.call(0x8c0fc9f4, fn_8c0fc9f4, ret);
}

// The openers. `Range`: r4 name, r5 open argument, r6 first sector, r7 sector count, [sp]
// buffer; otherwise a whole file: r4 path, then (`PathArg`) r5 path argument, then the buffer.
// r14 name, r13 open or path argument, r12 first sector, r11 data bytes, r10 buffer, r9 file
// handle, r8 record. An opener that finds no free record closes the file it opened.
template <u32 Self, bool Range, bool PoolA, bool PathArg>
void open_record(Fn& f, u32 failed_text) {
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x10: goto sized;
    case Self + 0x18: goto opened;
    case Self + 0x20: goto leave_zero;
    case Self + 0x28: goto allocated;
    case Self + 0x30: goto leave_zero;
    case Self + 0x38: goto named;
    case Self + 0x40: goto positioned;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 8; --n) f.push(r[n]);
    f.push(f.c.pr);
    r[14] = r[4];
    if (Range) {
        r[13] = r[5];
        r[12] = r[6];
        r[11] = r[7] << 11;
        r[10] = f.ld32(r[15] + 32);
        goto open;
    }
    r[13] = PathArg ? r[5] : 0;
    r[12] = 0;
    r[10] = PathArg ? r[6] : r[5];
    r[4] = r[14];
    r[5] = r[13];
    if (r[13] != 0) {
        f.call(0x8c03d6ca, fn_8c03d6ca, Self + 0x10);
    } else {
        f.call(0x8c03d632, fn_8c03d632, Self + 0x10);
    }
sized:
    r[11] = r[0];
open:
    r[4] = r[14];
    r[5] = r[13];
    r[6] = 0;
    f.call(0x8c03d24e, fn_8c03d24e, Self + 0x18);
opened:
    r[9] = r[0];
    if (r[9] == 0) {
        r[4] = failed_text;
        r[5] = r[14];
        f.call(0x8c0340f8, fn_8c0340f8, Self + 0x20);
        goto leave_zero;
    }
    r[4] = r[9];
    r[5] = r[12];
    r[6] = r[11];
    r[7] = r[10];
    if (PoolA) {
        f.call(0x8c034b7c, fn_8c034b7c, Self + 0x28);
    } else {
        f.call(0x8c034bd6, fn_8c034bd6, Self + 0x28);
    }
allocated:
    r[8] = r[0];
    if (r[8] == 0) {
        r[4] = r[9];
        f.call(0x8c03d448, fn_8c03d448, Self + 0x30);
        goto leave_zero;
    }
    copy_name(f, r[8], r[14], Self + 0x38);
named:
    r[4] = r[8];
    r[5] = 0;
    f.call(0x8c034e3e, fn_8c034e3e, Self + 0x40);
positioned:
    r[0] = r[8];
    goto leave;
leave_zero:
    r[0] = 0;
leave:
    f.c.pr = f.pop();
    for (u32 n = 8; n <= 14; ++n) r[n] = f.pop();
    f.rts();
}
}  // namespace

TAVUN_FUNCTION(fn_8c034c6e) {
    Fn f(ctx, mem, resume_pc, 0x8c034c6e);
    open_record<0x8c034c6e, true, false, false>(f, kRangeOpenFailedB);
}

TAVUN_FUNCTION(fn_8c034cca) {
    Fn f(ctx, mem, resume_pc, 0x8c034cca);
    open_record<0x8c034cca, true, true, false>(f, kRangeOpenFailedA);
}

TAVUN_FUNCTION(fn_8c034d26) {
    Fn f(ctx, mem, resume_pc, 0x8c034d26);
    open_record<0x8c034d26, false, false, true>(f, kFileOpenFailed);
}

TAVUN_FUNCTION(fn_8c034d98) {
    Fn f(ctx, mem, resume_pc, 0x8c034d98);
    open_record<0x8c034d98, false, true, false>(f, kFileOpenFailed);
}

// A sector range of pool A with open argument 0: r4 name, r5 first sector, r6 sector count,
// r7 buffer.
TAVUN_FUNCTION(fn_8c034df4) {
    Fn f(ctx, mem, resume_pc, 0x8c034df4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c034df4: goto entry;
    case 0x8c034e06: goto opened;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[7]);
    r[7] = r[6];
    r[6] = r[5];
    r[5] = 0;
    f.call(0x8c034cca, fn_8c034cca, 0x8c034e06);
opened:
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

// Close: stop, close the file, clear the record (tail call). r14 record.
TAVUN_FUNCTION(fn_8c034e12) {
    Fn f(ctx, mem, resume_pc, 0x8c034e12);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c034e12: goto entry;
    case 0x8c034e20: goto stopped;
    case 0x8c034e2c: goto closed;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[4] == 0) return f.rts();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(0x8c034ef0, fn_8c034ef0, 0x8c034e20);
stopped:
    r[4] = f.ld32(r[14] + kFile);
    if (r[4] != 0) f.call(0x8c03d448, fn_8c03d448, 0x8c034e2c);
closed:
    r[4] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.jump(0x8c034c66, fn_8c034c66);
}

TAVUN_FUNCTION(fn_8c034e3a) {
    Fn f(ctx, mem, resume_pc, 0x8c034e3a);
    switch (f.at()) {
    case 0x8c034e3a: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = u32(s32(s8(f.ld8(f.r[4] + kRunState))));
    return f.rts();
}

// Seek to sector r5 of the range; r0 = the position the file layer then reports. r14 record.
TAVUN_FUNCTION(fn_8c034e3e) {
    Fn f(ctx, mem, resume_pc, 0x8c034e3e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c034e3e: goto entry;
    case 0x8c034e52: goto sought;
    case 0x8c034e5a: goto positioned;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[4] = f.ld32(r[14] + kFile);
    r[5] = f.ld32(r[14] + kFirstSector) + r[5];
    r[6] = 0;
    f.call(0x8c03d4b4, fn_8c03d4b4, 0x8c034e52);
sought:
    r[4] = f.ld32(r[14] + kFile);
    f.call(0x8c03d47a, fn_8c03d47a, 0x8c034e5a);
positioned:
    r[0] -= f.ld32(r[14] + kFirstSector);
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Position within the range, 0 without a file. r14 record.
TAVUN_FUNCTION(fn_8c034e68) {
    Fn f(ctx, mem, resume_pc, 0x8c034e68);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c034e68: goto entry;
    case 0x8c034e7c: goto positioned;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0;
    if (f.ld32(r[4] + kFile) == 0) return f.rts();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[4] = f.ld32(r[14] + kFile);
    f.call(0x8c03d47a, fn_8c03d47a, 0x8c034e7c);
positioned:
    r[0] -= f.ld32(r[14] + kFirstSector);
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Arm: r14 record.
TAVUN_FUNCTION(fn_8c034ebc) {
    Fn f(ctx, mem, resume_pc, 0x8c034ebc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c034ebc: goto entry;
    case 0x8c034ee2: goto positioned;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    if (f.ld32(r[14] + kDataBytes) == 0) {
        f.st32(r[14] + kBytesStreamed, 0);
        f.st32(r[14] + kArmedPosition, 0);
        f.st8(r[14] + kRunState, kStateEnd);
        goto leave;
    }
    f.st8(r[14] + kRunState, kStateStreaming);
    f.st32(r[14] + kBytesStreamed, 0);
    f.call(0x8c034e68, fn_8c034e68, 0x8c034ee2);
positioned:
    f.st32(r[14] + kArmedPosition, r[0]);
    f.st8(r[14] + kErrorCount, 0);
leave:
    r[0] = 1;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Stop: the outstanding read cancelled inside the critical section. r14 record.
TAVUN_FUNCTION(fn_8c034ef0) {
    Fn f(ctx, mem, resume_pc, 0x8c034ef0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c034ef0: goto entry;
    case 0x8c034efa: goto entered;
    case 0x8c034f08: goto cancelled;
    case 0x8c034f12: goto left;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(0x8c033c68, fn_8c033c68, 0x8c034efa);
entered:
    if (f.ld8(r[14] + kReadPending) != 1 || f.ld32(r[14] + kFile) == 0) goto leave_section;
    r[4] = f.ld32(r[14] + kFile);
    f.call(0x8c03d562, fn_8c03d562, 0x8c034f08);
cancelled:
    f.st8(r[14] + kReadPending, 0);
leave_section:
    f.call(0x8c033c90, fn_8c033c90, 0x8c034f12);
left:
    f.st8(r[14] + kRunState, kStateStopped);
    r[0] = 1;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c034f20) {
    Fn f(ctx, mem, resume_pc, 0x8c034f20);
    switch (f.at()) {
    case 0x8c034f20: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(f.r[4] + kEndCallback, f.r[5]);
    f.st32(f.r[4] + kEndArgument, f.r[6]);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c034f26) {
    Fn f(ctx, mem, resume_pc, 0x8c034f26);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c034f26: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[4] + kStopPosition,
           s32(r[5]) >= 0 ? r[5] : sectors_up(f.ld32(r[4] + kDataBytes)));
    return f.rts();
}

TAVUN_FUNCTION(fn_8c034f46) {
    Fn f(ctx, mem, resume_pc, 0x8c034f46);
    switch (f.at()) {
    case 0x8c034f46: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(kNoBufferCount, f.ld32(kNoBufferCount) + 1);
    return f.rts();
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c034af4, fn_8c034af4, 0x8c034b26),
    TAVUN_ROW(0x8c034b26, fn_8c034b26, 0x8c034b2c),
    TAVUN_ROW(0x8c034b2c, fn_8c034b2c, 0x8c034b7c),
    TAVUN_ROW(0x8c034b7c, fn_8c034b7c, 0x8c034bd6),
    TAVUN_ROW(0x8c034bd6, fn_8c034bd6, 0x8c034c66),
    TAVUN_ROW(0x8c034c66, fn_8c034c66, 0x8c034c6e),
    TAVUN_ROW(0x8c034c6e, fn_8c034c6e, 0x8c034cca),
    TAVUN_ROW(0x8c034cca, fn_8c034cca, 0x8c034d26),
    TAVUN_ROW(0x8c034d26, fn_8c034d26, 0x8c034d98),
    TAVUN_ROW(0x8c034d98, fn_8c034d98, 0x8c034df4),
    TAVUN_ROW(0x8c034df4, fn_8c034df4, 0x8c034e12),
    TAVUN_ROW(0x8c034e12, fn_8c034e12, 0x8c034e3a),
    TAVUN_ROW(0x8c034e3a, fn_8c034e3a, 0x8c034e3e),
    TAVUN_ROW(0x8c034e3e, fn_8c034e3e, 0x8c034e68),
    TAVUN_ROW(0x8c034e68, fn_8c034e68, 0x8c034ebc),
    TAVUN_ROW(0x8c034ebc, fn_8c034ebc, 0x8c034ef0),
    TAVUN_ROW(0x8c034ef0, fn_8c034ef0, 0x8c034f20),
    TAVUN_ROW(0x8c034f20, fn_8c034f20, 0x8c034f26),
    TAVUN_ROW(0x8c034f26, fn_8c034f26, 0x8c034f46),
    TAVUN_ROW(0x8c034f46, fn_8c034f46, 0x8c034f64),
};

}  // namespace orvex::gen
