// Board flash: command sequences as plain byte stores to the uncached flash view, completion
// confirmed by reading back; and the daily log, a 16 KB block kept in two flash blocks with a
// tag and a byte-sum checksum, one entry per calendar day.
#include "gen/tavun_part_15/board_flash_program.h"

#include "gen/records/board.h"
#include "gen/tavun_part_02/kernel_clock.h"
#include "gen/tavun_part_14/bookkeeping.h"
#include "gen/tavun_part_14/runtime_divide.h"
#include "gen/tavun_part_15/board_records.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace fl = board_io::flash_log;
namespace wk = board_backup::flash;
constexpr u32 kBlockSectors[2] = {1, 4};
constexpr u32 kEntryUses = 4;  // the four counters follow the date word
}  // namespace

// Program one byte: the command sequence, then read back up to 0x7fff times. r1 counts the
// reads (16 bits), r2 holds the byte.
TAVUN_FUNCTION(fn_8c0fbbd8) {
    Fn f(ctx, mem, resume_pc, 0x8c0fbbd8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fbbd8: goto entry;
    case 0x8c0fbc00: goto poll_loop;
    default: return f.miss();
    }
entry:
    f.enter();
    r[2] = r[5] & 0xff;
    f.st8(fl::kCommand1, 0xaa);
    f.st8(fl::kCommand2, 0x55);
    f.st8(fl::kCommand1, 0xa0);
    f.st8(r[4], r[2]);
    r[1] = 0;
poll_loop:
    if (r[1] >= fl::kProgramPolls) {
        r[0] = 0;
        return f.rts();
    }
    if ((f.ld8(r[4]) & 0xff) == r[2]) {
        r[0] = 1;
        return f.rts();
    }
    r[1] = (r[1] + 1) & 0xffff;
    f.loop_head(0x8c0fbc00);
    goto poll_loop;
}

// r0 = the byte at r4, sign-extended.
TAVUN_FUNCTION(fn_8c0fbc4a) {
    Fn f(ctx, mem, resume_pc, 0x8c0fbc4a);
    switch (f.at()) {
    case 0x8c0fbc4a: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = f.ld8(f.r[4]);
    return f.rts();
}

// Erase sector r4: six command stores, each followed by a 10-pass delay loop, then the unbounded
// wait for the sector's first byte to read 0xff. r8 the sector address; the sector table is
// copied to r15.
TAVUN_FUNCTION(fn_8c0fbc5e) {
    Fn f(ctx, mem, resume_pc, 0x8c0fbc5e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fbc5e: goto entry;
    case 0x8c0fbc78: goto copied;
    case 0x8c0fbc90: goto delay_1;
    case 0x8c0fbca0: goto delay_2;
    case 0x8c0fbcb0: goto delay_3;
    case 0x8c0fbcc0: goto delay_4;
    case 0x8c0fbcd0: goto delay_5;
    case 0x8c0fbce0: goto delay_6;
    case 0x8c0fbcf0: goto erase_wait;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[15] -= 20;
    r[8] = r[4] & 0xff;
    r[1] = r[15];
    r[2] = fl::kSectorTable;
    r[0] = 20;
    f.call(0x8c0fc500, fn_8c0fc500, 0x8c0fbc78);
copied:
    r[8] = f.ld32(r[15] + 4 * r[8]);
    f.st8(fl::kCommand1, 0xaa);
    r[1] = fl::kCommandDelay;
delay_1:
    f.spin(0x8c0fbc90, r[1], 1);
    f.st8(fl::kCommand2, 0x55);
    r[1] = fl::kCommandDelay;
delay_2:
    f.spin(0x8c0fbca0, r[1], 1);
    f.st8(fl::kCommand1, 0x80);
    r[1] = fl::kCommandDelay;
delay_3:
    f.spin(0x8c0fbcb0, r[1], 1);
    f.st8(fl::kCommand1, 0xaa);
    r[1] = fl::kCommandDelay;
delay_4:
    f.spin(0x8c0fbcc0, r[1], 1);
    f.st8(fl::kCommand2, 0x55);
    r[1] = fl::kCommandDelay;
delay_5:
    f.spin(0x8c0fbcd0, r[1], 1);
    f.st8(r[8], 0x30);
    r[1] = fl::kCommandDelay;
delay_6:
    f.spin(0x8c0fbce0, r[1], 1);
erase_wait:
    if ((f.ld8(r[8]) & 0xff) != 0xff) {
        f.loop_head(0x8c0fbcf0);
        goto erase_wait;
    }
    r[15] += 20;
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Program one byte through the second entry.
TAVUN_FUNCTION(fn_8c0fbd72) {
    Fn f(ctx, mem, resume_pc, 0x8c0fbd72);
    switch (f.at()) {
    case 0x8c0fbd72: goto entry;
    case 0x8c0fbd7a: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c0fbbd8, fn_8c0fbbd8, 0x8c0fbd7a);
done:
    ctx.pr = f.pop();
    return f.rts();
}

// The byte at r4 through the second entry.
TAVUN_FUNCTION(fn_8c0fbd90) {
    Fn f(ctx, mem, resume_pc, 0x8c0fbd90);
    switch (f.at()) {
    case 0x8c0fbd90: goto entry;
    case 0x8c0fbd98: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c0fbc4a, fn_8c0fbc4a, 0x8c0fbd98);
done:
    ctx.pr = f.pop();
    return f.rts();
}

// Erase the sector of block r4 (0: sector 1, 1: sector 4, others nothing).
TAVUN_FUNCTION(fn_8c0fbdac) {
    Fn f(ctx, mem, resume_pc, 0x8c0fbdac);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fbdac: goto entry;
    case 0x8c0fbdc0: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[1] = r[4] & 0xff;
    if (r[1] > 1) goto done;
    r[4] = kBlockSectors[r[1]];
    f.call(0x8c0fbc5e, fn_8c0fbc5e, 0x8c0fbdc0);
done:
    ctx.pr = f.pop();
    return f.rts();
}

// Write block r4 from the work record r5: erase, then program the 0x4000 buffer bytes one by
// one. r8 the destination, r9 the source, r10 the count.
TAVUN_FUNCTION(fn_8c0fbe2c) {
    Fn f(ctx, mem, resume_pc, 0x8c0fbe2c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fbe2c: goto entry;
    case 0x8c0fbe40: goto erased;
    case 0x8c0fbe50: goto byte_loop;
    case 0x8c0fbe60: goto programmed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(r[9]);
    f.push(r[10]);
    f.push(ctx.pr);
    r[8] = r[4] & 0xff;
    r[9] = r[5];
    f.call(0x8c0fbdac, fn_8c0fbdac, 0x8c0fbe40);
erased:
    r[8] = f.ld32(r[9] + 4 * r[8]);
    r[9] = f.ld32(r[9] + wk::kWorkBuffer);
    r[10] = 0;
byte_loop:
    if (r[10] >= wk::kImageSize) goto done;
    r[4] = r[8];
    r[5] = f.ld8(r[9]);
    f.call(0x8c0fbd72, fn_8c0fbd72, 0x8c0fbe60);
programmed:
    r[8] += 1;
    r[9] += 1;
    r[10] += 1;
    f.loop_head(0x8c0fbe50);
    goto byte_loop;
done:
    ctx.pr = f.pop();
    r[10] = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Today's date word, day << 24 | month << 16 | year; the clock is asked again while its flags
// word is nonzero. The calendar record is at r15.
TAVUN_FUNCTION(fn_8c0fbde4) {
    Fn f(ctx, mem, resume_pc, 0x8c0fbde4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fbde4: goto entry;
    case 0x8c0fbdf0: goto query;
    case 0x8c0fbe00: goto queried;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 12;
query:
    r[4] = r[15];
    f.call(0x8c039ea2, fn_8c039ea2, 0x8c0fbe00);
queried:
    if (r[0] != 0) {
        f.loop_head(0x8c0fbdf0);
        goto query;
    }
    r[0] = ((f.ld8(r[15] + 3) & 0xff) << 24) + ((f.ld8(r[15] + 2) & 0xff) << 16) +
           (f.ld16(r[15]) & 0xffff);
    r[15] += 12;
    ctx.pr = f.pop();
    return f.rts();
}

// Format a new log in the buffer of the work record r4 (r8) and write block 0, then block 1.
// r9 the buffer.
TAVUN_FUNCTION(fn_8c0fbe8c) {
    Fn f(ctx, mem, resume_pc, 0x8c0fbe8c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fbe8c: goto entry;
    case 0x8c0fbea0: goto filled;
    case 0x8c0fbeb0: goto tagged;
    case 0x8c0fbec0: goto dated;
    case 0x8c0fbed0: goto summed;
    case 0x8c0fbee0: goto first_written;
    case 0x8c0fbef0: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(r[9]);
    f.push(ctx.pr);
    r[8] = r[4];
    r[9] = f.ld32(r[8] + wk::kWorkBuffer);
    r[4] = r[9];
    r[5] = 0xff;
    r[6] = wk::kImageSize;
    f.call(0x8c0fc8a0, libc_memset, 0x8c0fbea0);
filled:
    r[1] = r[9];
    r[2] = f.ld32(fl::kTagSource);
    r[0] = fl::kTagSize;
    f.call(0x8c0fc658, libc_movmem_bytes, 0x8c0fbeb0);
tagged:
    f.call(0x8c0fbde4, fn_8c0fbde4, 0x8c0fbec0);
dated:
    f.st32(r[9] + fl::kStartDate, r[0]);
    f.st32(r[9] + wk::kImageEntryCount, 0);
    f.st32(r[9] + wk::kImageEntries, f.ld32(r[9] + fl::kStartDate));
    r[4] = r[9];
    f.call(0x8c105420, fn_8c105420, 0x8c0fbed0);
summed:
    f.st32(r[9] + wk::kImageChecksum, r[0]);
    r[4] = 0;
    r[5] = r[8];
    f.call(0x8c0fbe2c, fn_8c0fbe2c, 0x8c0fbee0);
first_written:
    r[4] = 1;
    r[5] = r[8];
    f.call(0x8c0fbe2c, fn_8c0fbe2c, 0x8c0fbef0);
done:
    ctx.pr = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Update the log for today: r8 the work record, r9 the buffer, r10 today, r11 the open entry.
// The 72-byte bookkeeping copy is at r15.
TAVUN_FUNCTION(fn_8c0fbf38) {
    Fn f(ctx, mem, resume_pc, 0x8c0fbf38);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fbf38: goto entry;
    case 0x8c0fbf50: goto have_today;
    case 0x8c0fbf60: goto have_open;
    case 0x8c0fbf70: goto copied;
    case 0x8c0fbf80: goto have_next;
    case 0x8c0fbf90: goto summed;
    case 0x8c0fbfa0: goto block_1_written;
    case 0x8c0fbfb0: goto done;
    case 0x8c0fbfc0: goto block_0_written;
    case 0x8c0fbfd0: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(r[9]);
    f.push(r[10]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[15] -= 72;
    r[8] = r[4];
    r[9] = f.ld32(r[8] + wk::kWorkBuffer);
    f.call(0x8c0fbde4, fn_8c0fbde4, 0x8c0fbf50);
have_today:
    r[10] = r[0];
    board_divide::umod(f, f.ld32(r[9] + wk::kImageEntryCount), wk::kEntryRing, 0x8c0fbf60);
have_open:
    r[11] = r[9] + wk::kImageEntries + wk::kEntrySize * r[0];
    if (f.ld32(r[11]) == r[10]) goto done;
    r[4] = r[15];
    f.call(0x8c0f82c8, fn_8c0f82c8, 0x8c0fbf70);
copied:
    f.st32(r[11] + 4, f.ld32(r[15] + 40));
    f.st32(r[11] + 8, f.ld32(r[15] + 44));
    f.st32(r[11] + 12, f.ld32(r[15] + 48));
    f.st32(r[11] + 16, f.ld32(r[15] + 52));
    f.st32(r[9] + wk::kImageEntryCount, f.ld32(r[9] + wk::kImageEntryCount) + 1);
    board_divide::umod(f, f.ld32(r[9] + wk::kImageEntryCount), wk::kEntryRing, 0x8c0fbf80);
have_next:
    f.st32(r[9] + wk::kImageEntries + wk::kEntrySize * r[0], r[10]);
    r[4] = r[9];
    f.call(0x8c105420, fn_8c105420, 0x8c0fbf90);
summed:
    f.st32(r[9] + wk::kImageChecksum, r[0]);
    // The block not found intact is rewritten first, the intact one last.
    r[5] = r[8];
    if (f.ld32(r[8] + wk::kWorkChosen) == 0) {
        r[4] = 1;
        f.call(0x8c0fbe2c, fn_8c0fbe2c, 0x8c0fbfa0);
        goto block_1_written;
    }
    r[4] = 0;
    f.call(0x8c0fbe2c, fn_8c0fbe2c, 0x8c0fbfc0);
    goto block_0_written;
block_1_written:
    r[4] = 0;
    r[5] = r[8];
    f.call(0x8c0fbe2c, fn_8c0fbe2c, 0x8c0fbfb0);
    goto done;
block_0_written:
    r[4] = 1;
    r[5] = r[8];
    f.call(0x8c0fbe2c, fn_8c0fbe2c, 0x8c0fbfd0);
done:
    r[15] += 72;
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[10] = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// The daily log cycle; the work record is at r15.
TAVUN_FUNCTION(fn_8c0fc09e) {
    Fn f(ctx, mem, resume_pc, 0x8c0fc09e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fc09e: goto entry;
    case 0x8c0fc0ac: goto prepared;
    case 0x8c0fc0b4: goto chosen;
    case 0x8c0fc0c4: goto logged;
    case 0x8c0fc0cc: goto logged;
    case 0x8c0fc0d8: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 16;
    r[4] = r[15];
    f.call(0x8c1052bc, fn_8c1052bc, 0x8c0fc0ac);
prepared:
    r[4] = r[15];
    f.call(0x8c1052ea, fn_8c1052ea, 0x8c0fc0b4);
chosen:
    r[4] = r[15];
    if (f.ld32(r[15] + wk::kWorkChosen) == 0xffffffffu)
        f.call(0x8c0fbe8c, fn_8c0fbe8c, 0x8c0fc0c4);
    else
        f.call(0x8c0fbf38, fn_8c0fbf38, 0x8c0fc0cc);
logged:
    r[4] = r[15];
    f.call(0x8c105338, fn_8c105338, 0x8c0fc0d8);
done:
    r[15] += 16;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_15) = {
    TAVUN_ROW(0x8c0fbbd8, fn_8c0fbbd8, 0x8c0fbc4a),
    TAVUN_ROW(0x8c0fbc4a, fn_8c0fbc4a, 0x8c0fbc5e),
    TAVUN_ROW(0x8c0fbc5e, fn_8c0fbc5e, 0x8c0fbd72),
    TAVUN_ROW(0x8c0fbd72, fn_8c0fbd72, 0x8c0fbd90),
    TAVUN_ROW(0x8c0fbd90, fn_8c0fbd90, 0x8c0fbdac),
    TAVUN_ROW(0x8c0fbdac, fn_8c0fbdac, 0x8c0fbde4),
    TAVUN_ROW(0x8c0fbde4, fn_8c0fbde4, 0x8c0fbe2c),
    TAVUN_ROW(0x8c0fbe2c, fn_8c0fbe2c, 0x8c0fbe8c),
    TAVUN_ROW(0x8c0fbe8c, fn_8c0fbe8c, 0x8c0fbf38),
    TAVUN_ROW(0x8c0fbf38, fn_8c0fbf38, 0x8c0fc09e),
    TAVUN_ROW(0x8c0fc09e, fn_8c0fc09e, 0x8c0fc0e8),
};

}  // namespace orvex::gen
