// Stream buffers. A part plays its "SPSR" buffer in sound RAM as a ring; the main CPU writes
// blocks behind the playing position. A nonzero code is reported under the routine's own address
// and returned (the load completion reports nothing).
#include "gen/tavun_part_04/stream_buffers.h"

#include "gen/records/sound_handle_record.h"
#include "gen/records/stream_buffers.h"
#include "gen/tavun_part_00/sound_data_areas.h"
#include "gen/tavun_part_02/sound_blocks.h"
#include "gen/tavun_part_02/sound_common.h"
#include "gen/tavun_part_02/sound_ram.h"
#include "gen/tavun_part_02/sound_transfer.h"
#include "gen/tavun_part_03/sound_ram_access.h"
#include "gen/tavun_part_04/sound_slot_checks.h"
#include "gen/tavun_part_04/sound_ram_writes.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace hr = sound::handle_record;
namespace sb = sound::stream_buffers;
constexpr u32 kLookup = 0x8c01c968;
constexpr u32 kPlayPosition = 0x8c059318;
constexpr u32 kLoadCompletion = 0x8c0592c6;
constexpr u32 kNoLibrary = 0x0d000001, kNullSlot = 0x07000103, kNullOutput = 0x07000203;
constexpr u32 kOutOfRange = 0x03000001;

// The buffer size lowered to the limit of the record's data format (none for other formats).
u32 effective_size(Fn& f, u32 record, u32 size) {
    const u32 format = f.ld32(record + hr::kDataFormat);
    u32 limit = 0x7fffffff;
    if (format == sb::kFormat8Bit) limit = sb::kLimit8Bit;
    if (format == sb::kFormat16Bit) limit = sb::kLimit16Bit;
    if (format == sb::kFormatAdpcm) limit = sb::kLimitAdpcm;
    return s32(size) > s32(limit) ? limit : size;
}
// The bank lookup of part `part`'s "SPSR" entry into the two words at `out`.
void lookup_arguments(Fn& f, u32 record, u32 part, u32 out) {
    f.r[4] = sb::kSpsrTag;
    f.r[5] = f.ld8(record + hr::kPartBlock + part);
    f.r[6] = out;
    f.r[7] = out + 4;
}
}  // namespace

// Room check. Registers: r14 the slot, r13 the part argument, r12 n, r11 the flag word, r10 the
// record, r9 the code, r8 the effective size; frame [sp] offset, [sp+4] size, [sp+8] position.
TAVUN_FUNCTION(fn_8c058d5c) {
    Fn f(ctx, mem, resume_pc, 0x8c058d5c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c058d5c: goto entry;
    case 0x8c058dcc: goto looked_up;
    case 0x8c058e2a: goto positioned;
    case 0x8c058e7a: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 8; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 12;
    r[9] = f.ld32(sound::kSystemPointer) == 0 ? kNoLibrary
           : r[4] == 0                         ? kNullSlot
           : r[7] == 0                         ? kNullOutput
                                               : 0;
    if (r[9] != 0) goto report;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[11] = r[7];
    f.st32(r[11], 0);
    r[10] = sound::record_of_slot(f, r[14]);
    lookup_arguments(f, r[10], sound::signed_byte(r[13]), r[15]);
    f.call(kLookup, fn_8c01c968, 0x8c058dcc);
looked_up:
    r[8] = effective_size(f, r[10], f.ld32(r[15] + 4));
    if (f.ld32(r[10] + hr::kPartReady + 4 * sound::signed_byte(r[13])) == 1) {
        if (s32(r[8]) < s32(r[12])) {
            r[9] = kOutOfRange;
            goto report;
        }
        r[1] = r[8];
        goto flag;
    }
    r[4] = r[14];
    r[5] = r[13];
    r[6] = r[15] + 8;
    f.call(kPlayPosition, fn_8c059318, 0x8c058e2a);
positioned:
    r[2] = f.ld32(r[15] + 8);
    r[3] = f.ld32(r[10] + hr::kPartLoaded + 4 * sound::signed_byte(r[13]));
    r[1] = s32(r[2]) >= s32(r[3]) ? r[2] - r[3] : r[8] - r[3];
flag:
    f.st32(r[11], s32(r[1]) >= s32(r[12]) ? 1 : 0);
    r[9] = 0;
report:
    if (r[9] != 0) sound::report(f, r[9], 0x8c058e7a);
reported:
    r[0] = r[9];
    r[15] += 12;
    ctx.pr = f.pop();
    for (u32 n = 8; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Load. Registers: r14 the slot, r13 the part argument, r12 the block, r11 the record, r10 the
// load record, r9 the code, r8 the effective size; frame [sp] buffer offset, [sp+4] size,
// [sp+8] n, [sp+12] the write position at the start, [sp+16] the guard word.
TAVUN_FUNCTION(fn_8c059104) {
    Fn f(ctx, mem, resume_pc, 0x8c059104);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c059104: goto entry;
    case 0x8c05916c: goto redirected;
    case 0x8c05917a: goto counted;
    case 0x8c0591c4: goto looked_up;
    case 0x8c0591f6: goto guard_read;
    case 0x8c059208: goto guard_written;
    case 0x8c05923a: goto started;
    case 0x8c0592a8: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 8; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 20;
    r[9] = f.ld32(sound::kSystemPointer) == 0 ? kNoLibrary
           : r[4] == 0 || r[6] == 0            ? kNullSlot
                                               : 0;
    if (r[9] != 0) goto report;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[11] = sound::record_of_slot(f, r[14]);
    r[10] = sb::kLoadRecords + sb::kLoadRecordsPerIndex * f.ld8(r[14]) +
            sb::kLoadRecordSize * sound::signed_byte(r[13]);
    f.st32(r[10] + sb::kLoadedFlag, 1);
    f.st32(r[10] + sb::kBlock, r[12]);
    r[4] = r[12];
    r[5] = kLoadCompletion;
    r[6] = r[10];
    f.call(0x8c032450, fn_8c032450, 0x8c05916c);
redirected:
    r[4] = r[12];
    r[5] = r[15] + 8;
    f.call(0x8c032260, fn_8c032260, 0x8c05917a);
counted:
    f.st32(r[15] + 12, f.ld32(r[11] + hr::kPartLoaded + 4 * sound::signed_byte(r[13])));
    if (s32(sound::signed_byte(r[13])) >= s32(f.ld8(r[11] + hr::kPartsInUse))) {
        r[9] = kOutOfRange;
        goto report;
    }
    lookup_arguments(f, r[11], sound::signed_byte(r[13]), r[15]);
    f.call(kLookup, fn_8c01c968, 0x8c0591c4);
looked_up:
    r[8] = effective_size(f, r[11], f.ld32(r[15] + 4));
    if (s32(r[8]) < s32(f.ld32(r[15] + 12) + f.ld32(r[15] + 8))) {
        r[9] = kOutOfRange;
        goto report;
    }
    if (f.ld32(r[10] + sb::kGuardPending) != 1) goto guard_done;
    r[4] = f.ld32(r[15]);
    r[5] = r[15] + 16;
    f.call(0x8c03293c, fn_8c03293c, 0x8c0591f6);
guard_read:
    r[4] = f.ld32(r[15]) + r[8];
    r[5] = f.ld32(r[15] + 16);
    f.call(0x8c05a754, fn_8c05a754, 0x8c059208);
guard_written:
    f.st32(r[10] + sb::kGuardPending, 0);
guard_done:
    if (f.ld32(r[11] + hr::kPartLoaded + 4 * sound::signed_byte(r[13])) == 0) {
        f.st32(r[10] + sb::kGuardPending, 1);
    }
    r[4] = r[12];
    r[5] = f.ld32(r[15]) + f.ld32(r[15] + 12);
    f.call(0x8c0320dc, fn_8c0320dc, 0x8c05923a);
started:
    {
        const u32 write_pos = r[11] + hr::kPartLoaded + 4 * sound::signed_byte(r[13]);
        f.st32(write_pos, f.ld32(r[15] + 12) + f.ld32(r[15] + 8));
        if (f.ld32(write_pos) == r[8]) {
            f.st32(write_pos, 0);
            const u32 wraps = r[11] + hr::kPartLoads + 4 * sound::signed_byte(r[13]);
            f.st32(wraps, f.ld32(wraps) + 1);
        }
    }
    r[9] = 0;
report:
    if (r[9] != 0) sound::report(f, r[9], 0x8c0592a8);
reported:
    r[0] = r[9];
    r[15] += 20;
    ctx.pr = f.pop();
    for (u32 n = 8; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Load completion: the block gets back its owner's completion routine and argument, and the
// routine runs. Register r14 the block; frame [sp] routine, [sp+4] argument.
TAVUN_FUNCTION(fn_8c0592c6) {
    Fn f(ctx, mem, resume_pc, 0x8c0592c6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0592c6: goto entry;
    case 0x8c0592e2: goto routine_read;
    case 0x8c0592f2: goto routine_set;
    case 0x8c0592fc: goto completed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= 8;
    r[14] = f.ld32(r[4] + sb::kBlock);
    r[4] = r[14];
    r[5] = r[15];
    r[6] = r[15] + 4;
    f.call(0x8c0322d8, fn_8c0322d8, 0x8c0592e2);
routine_read:
    r[4] = r[14];
    r[5] = f.ld32(r[15]);
    r[6] = f.ld32(r[15] + 4);
    f.call(0x8c032450, fn_8c032450, 0x8c0592f2);
routine_set:
    r[4] = r[14];
    f.call(0x8c031fe8, fn_8c031fe8, 0x8c0592fc);
completed:
    r[15] += 8;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Play position: the driver's channel position in samples, in bytes by the data format.
// Registers: r14 the part, r13 the record, r12 the output word, r11 the code; frame [sp] the
// position, [sp+4] and [sp+8] the bank entry.
TAVUN_FUNCTION(fn_8c059318) {
    Fn f(ctx, mem, resume_pc, 0x8c059318);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c059318: goto entry;
    case 0x8c0593a0: goto position_read;
    case 0x8c0593b4: goto looked_up;
    case 0x8c05940e: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 11; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 12;
    r[11] = f.ld32(sound::kSystemPointer) == 0 ? kNoLibrary
            : r[4] == 0                         ? kNullSlot
            : r[6] == 0                         ? kNullOutput
                                                : 0;
    if (r[11] != 0) goto report;
    r[14] = sound::signed_byte(r[5]);
    r[13] = sound::record_of_slot(f, r[4]);
    r[12] = r[6];
    if (s32(r[14]) < 0 || s32(r[14]) >= s32(f.ld8(r[13] + hr::kPartsInUse))) {
        r[11] = kOutOfRange;
        goto report;
    }
    r[4] = f.ld32(f.ld32(sound::kSystemPointer) + sound::kDriverTableOffset) + sb::kChannelTable +
           sb::kChannelEntrySize * f.ld8(r[13] + hr::kPartChannel + r[14]) + sb::kChannelPosition;
    r[5] = r[15];
    f.call(0x8c04bd40, fn_8c04bd40, 0x8c0593a0);
position_read:
    lookup_arguments(f, r[13], r[14], r[15] + 4);
    f.call(kLookup, fn_8c01c968, 0x8c0593b4);
looked_up:
    r[1] = f.ld32(r[15]);
    r[2] = f.ld32(r[13] + hr::kDataFormat);
    if (r[2] == sb::kFormat16Bit) r[1] *= 2;
    if (r[2] == sb::kFormatAdpcm) r[1] = u32(s32(r[1]) / 2);
    f.st32(r[12], r[1]);
    r[11] = 0;
report:
    if (r[11] != 0) sound::report(f, r[11], 0x8c05940e);
reported:
    r[0] = r[11];
    r[15] += 12;
    ctx.pr = f.pop();
    for (u32 n = 11; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c058d5c, fn_8c058d5c, 0x8c058e98),
    TAVUN_ROW(0x8c059104, fn_8c059104, 0x8c0592c6),
    TAVUN_ROW(0x8c0592c6, fn_8c0592c6, 0x8c059318),
    TAVUN_ROW(0x8c059318, fn_8c059318, 0x8c05942c),
};

}  // namespace orvex::gen
