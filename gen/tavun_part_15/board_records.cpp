// Board records. The board state record's address and the backup area's read, write and CRC-32
// are called directly.
#include "gen/tavun_part_15/board_records.h"

#include "gen/records/board.h"
#include "gen/tavun_part_01/kernel_heap.h"
#include "gen/tavun_part_14/credits.h"
#include "gen/tavun_part_15/backup_area.h"
#include "gen/tavun_part_15/libc_string.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace B = board_backup;
namespace Fl = board_backup::flash;
constexpr u32 kStateRecord = 0x8c0f70a4, kBackupRead = 0x8c0fd088, kBackupWrite = 0x8c0fd108,
              kCrc32 = 0x8c0fd38a, kAlloc = 0x8c02193a, kFree = 0x8c021a08;

// The ten fields between the record (r at `record`) and the block, in the guest's order.
void record_to_block(Fn& f, u32 record) {
    for (u32 i = 0; i < 4; ++i) {
        f.st16(B::kBuffer + B::kSlotField4 + 2 * i, f.ld16(record + 0x14 + 8 * i));
        f.st16(B::kBuffer + B::kSlotField2 + 2 * i, f.ld16(record + 0x12 + 8 * i));
    }
    f.st16(B::kBuffer + B::kCoins, f.ld16(record + 0x0a));
    f.st16(B::kBuffer + B::kCredits, f.ld16(record + 0x0c));
}
void block_to_record(Fn& f, u32 record) {
    for (u32 i = 0; i < 4; ++i) {
        f.st16(record + 0x14 + 8 * i, f.ld16(B::kBuffer + B::kSlotField4 + 2 * i));
        f.st16(record + 0x12 + 8 * i, f.ld16(B::kBuffer + B::kSlotField2 + 2 * i));
    }
    f.st16(record + 0x0a, f.ld16(B::kBuffer + B::kCoins));
    f.st16(record + 0x0c, f.ld16(B::kBuffer + B::kCredits));
}
}  // namespace

// Save: r14 the offset, r13 the selector; the block is built in the buffer with its CRC.
TAVUN_FUNCTION(fn_8c102fe4) {
    Fn f(ctx, mem, resume_pc, 0x8c102fe4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c102fe4: goto entry;
    case 0x8c103000: goto named;
    case 0x8c103010: goto have_record;
    case 0x8c103020: goto crc_done;
    case 0x8c103030: goto written;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[4] = B::kBuffer + B::kName;
    r[5] = B::kNameText;
    f.call(0x8c0fc990, fn_8c0fc990, 0x8c103000);
named:
    f.call(kStateRecord, fn_8c0f70a4, 0x8c103010);
have_record:
    record_to_block(f, r[0]);
    f.st32(B::kBuffer + B::kCrc, 0);
    r[4] = B::kBuffer;
    r[5] = B::kBlockSize;
    f.call(kCrc32, fn_8c0fd38a, 0x8c103020);
crc_done:
    f.st32(B::kBuffer + B::kCrc, r[0]);
    r[4] = (r[13] & 0xff) ? r[14] + B::kBlockSize : r[14];
    r[5] = B::kBuffer;
    r[6] = B::kBlockSize;
    f.call(kBackupWrite, fn_8c0fd108, 0x8c103030);
written:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Load one copy: r14 the offset, r13 the record, r12 the stored CRC.
TAVUN_FUNCTION(fn_8c1030f0) {
    Fn f(ctx, mem, resume_pc, 0x8c1030f0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c1030f0: goto entry;
    case 0x8c103100: goto have_record;
    case 0x8c103110: goto read;
    case 0x8c103120: goto read_done;
    case 0x8c103130: goto crc_done;
    case 0x8c103140: goto compared;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 12; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(kStateRecord, fn_8c0f70a4, 0x8c103100);
have_record:
    r[13] = r[0];
read:
    r[4] = r[14];
    r[5] = B::kBuffer;
    r[6] = B::kBlockSize;
    f.call(kBackupRead, fn_8c0fd088, 0x8c103120);
read_done:
    if (r[0] == 0xffffffffu) {
        f.loop_head(0x8c103110);
        goto read;
    }
    r[12] = f.ld32(B::kBuffer + B::kCrc);
    f.st32(B::kBuffer + B::kCrc, 0);
    r[4] = B::kBuffer;
    r[5] = B::kBlockSize;
    f.call(kCrc32, fn_8c0fd38a, 0x8c103130);
crc_done:
    if (r[0] != r[12]) {
        r[0] = 1;
        goto done;
    }
    r[4] = B::kBuffer + B::kName;
    r[5] = B::kNameText;
    f.call(0x8c0fc97c, fn_8c0fc97c, 0x8c103140);
compared:
    if (r[0] != 0) {
        r[0] = 1;
        goto done;
    }
    block_to_record(f, r[13]);
    r[0] = 0;
done:
    ctx.pr = f.pop();
    for (int n = 12; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Load with fallback: copy 0, copy 1, else reset. r14 the offset, r13 the record.
TAVUN_FUNCTION(fn_8c103212) {
    Fn f(ctx, mem, resume_pc, 0x8c103212);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c103212: goto entry;
    case 0x8c103220: goto have_record;
    case 0x8c103230: goto first;
    case 0x8c103240: goto second;
    case 0x8c103250: goto reset;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(kStateRecord, fn_8c0f70a4, 0x8c103220);
have_record:
    r[13] = r[0];
    r[4] = r[14];
    f.call(0x8c1030f0, fn_8c1030f0, 0x8c103230);
first:
    if (r[0] == 0) goto done;
    r[4] = r[14] + B::kBlockSize;
    f.call(0x8c1030f0, fn_8c1030f0, 0x8c103240);
second:
    if (r[0] == 0) goto done;
    r[4] = r[13];
    f.call(0x8c103298, fn_8c103298, 0x8c103250);
reset:
    r[0] = 1;
done:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Reset: the ten fields of the record at r4 to 0.
TAVUN_FUNCTION(fn_8c103298) {
    Fn f(ctx, mem, resume_pc, 0x8c103298);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c103298: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = 0;
    for (u32 i = 0; i < 4; ++i) {
        f.st16(r[4] + 0x14 + 8 * i, r[1]);
        f.st16(r[4] + 0x12 + 8 * i, r[1]);
    }
    f.st16(r[4] + 0x0a, r[1]);
    f.st16(r[4] + 0x0c, r[1]);
    return f.rts();
}

// Flash work: prepare (r8 keeps the record).
TAVUN_FUNCTION(fn_8c1052bc) {
    Fn f(ctx, mem, resume_pc, 0x8c1052bc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c1052bc: goto entry;
    case 0x8c1052d8: goto allocated;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[8] = r[4];
    f.st32(r[8] + Fl::kWorkSector0, Fl::kSector0);
    f.st32(r[8] + Fl::kWorkSector1, Fl::kSector1);
    r[4] = Fl::kImageSize;
    f.call(kAlloc, fn_8c02193a, 0x8c1052d8);
allocated:
    f.st32(r[8] + Fl::kWorkBuffer, r[0]);
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Choose: sector 0, else sector 1, else -1. r14 the record.
TAVUN_FUNCTION(fn_8c1052ea) {
    Fn f(ctx, mem, resume_pc, 0x8c1052ea);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c1052ea: goto entry;
    case 0x8c105300: goto first;
    case 0x8c105310: goto second;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[4] = 0;
    r[5] = r[14];
    f.call(0x8c105354, fn_8c105354, 0x8c105300);
first:
    if (r[0] != 0) {
        f.st32(r[14] + Fl::kWorkChosen, 0);
        goto done;
    }
    r[4] = 1;
    r[5] = r[14];
    f.call(0x8c105354, fn_8c105354, 0x8c105310);
second:
    f.st32(r[14] + Fl::kWorkChosen, r[0] != 0 ? 1 : 0xffffffffu);
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Release the buffer.
TAVUN_FUNCTION(fn_8c105338) {
    Fn f(ctx, mem, resume_pc, 0x8c105338);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c105338: goto entry;
    case 0x8c105346: goto released;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = f.ld32(r[4] + Fl::kWorkBuffer);
    f.call(kFree, fn_8c021a08, 0x8c105346);
released:
    ctx.pr = f.pop();
    return f.rts();
}

// Load and verify: r14 the buffer, r13 the source, r12 the bytes copied.
TAVUN_FUNCTION(fn_8c105354) {
    Fn f(ctx, mem, resume_pc, 0x8c105354);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c105354: goto entry;
    case 0x8c105370: goto copy;
    case 0x8c105390: goto signed_checked;
    case 0x8c1053a0: goto sum_checked;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 12; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[13] = f.ld32(r[5] + 4 * (r[4] & 0xff));
    r[14] = f.ld32(r[5] + Fl::kWorkBuffer);
    r[12] = 0;
copy:
    f.st8(r[14] + r[12], f.ld8(r[13] + r[12]));
    r[12] += 1;
    if (r[12] < Fl::kImageSize) {
        f.loop_head(0x8c105370);
        goto copy;
    }
    r[4] = r[14];
    f.call(0x8c1053d6, fn_8c1053d6, 0x8c105390);
signed_checked:
    if (r[0] != 1) {
        r[0] = 0;
        goto done;
    }
    r[4] = r[14];
    f.call(0x8c10547a, fn_8c10547a, 0x8c1053a0);
sum_checked:
    r[0] = r[0] == 1 ? 1 : 0;
done:
    ctx.pr = f.pop();
    for (int n = 12; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Signature check: bytes 0-6 against the signature the pointer word names.
TAVUN_FUNCTION(fn_8c1053d6) {
    Fn f(ctx, mem, resume_pc, 0x8c1053d6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c1053d6: goto entry;
    case 0x8c1053e0: goto compare;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = 0;
compare:
    if (f.ld8(r[4] + r[1]) != f.ld8(f.ld32(Fl::kSignaturePtr) + r[1])) {
        r[0] = 0;
        return f.rts();
    }
    r[1] += 1;
    if (r[1] < 7) {
        f.loop_head(0x8c1053e0);
        goto compare;
    }
    r[0] = 1;
    return f.rts();
}

// Checksum: the byte sum with the word at +8 counted as 0 (stored 0 for the sum, then
// restored). r2 keeps the word, r1 the index.
TAVUN_FUNCTION(fn_8c105420) {
    Fn f(ctx, mem, resume_pc, 0x8c105420);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c105420: goto entry;
    case 0x8c105430: goto sum;
    default: return f.miss();
    }
entry:
    f.enter();
    r[2] = f.ld32(r[4] + Fl::kImageChecksum);
    f.st32(r[4] + Fl::kImageChecksum, 0);
    r[0] = 0;
    r[1] = 0;
sum:
    r[0] += f.ld8(r[4] + r[1]) & 0xff;
    r[1] += 1;
    if (r[1] < Fl::kImageSize) {
        f.loop_head(0x8c105430);
        goto sum;
    }
    f.st32(r[4] + Fl::kImageChecksum, r[2]);
    return f.rts();
}

// Checksum check (r8 keeps the stored word).
TAVUN_FUNCTION(fn_8c10547a) {
    Fn f(ctx, mem, resume_pc, 0x8c10547a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c10547a: goto entry;
    case 0x8c105490: goto summed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[8] = f.ld32(r[4] + Fl::kImageChecksum);
    f.call(0x8c105420, fn_8c105420, 0x8c105490);
summed:
    r[0] = r[0] == r[8] ? 1 : 0;
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Control register: raw write and read.
TAVUN_FUNCTION(fn_8c1032f4) {
    Fn f(ctx, mem, resume_pc, 0x8c1032f4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c1032f4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st8(B::kControlRegister, r[4]);
    return f.rts();
}
TAVUN_FUNCTION(fn_8c103304) {
    Fn f(ctx, mem, resume_pc, 0x8c103304);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c103304: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld8(B::kControlRegister);
    return f.rts();
}

namespace {
// A read-modify-write of the control register: the raw read (returning to Self + 0x0c),
// `modify` on (old, r14), and the raw write (returning to Self + 0x20) unless `modify` answers
// -1. r14 keeps the argument.
template <u32 Self>
void control_rmw(Ctx& ctx, Memory& mem, u32 resume_pc, s32 (*modify)(u32 old, u32 arg)) {
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x0c: goto have_old;
    case Self + 0x20: goto written;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(0x8c103304, fn_8c103304, Self + 0x0c);
have_old:
    r[1] = u32(modify(r[0] & 0xff, r[14]));
    if (r[1] == 0xffffffffu) goto written;
    r[4] = r[1];
    f.call(0x8c1032f4, fn_8c1032f4, Self + 0x20);
written:
    ctx.pr = f.pop();
    r[14] = f.pop();
    f.rts();
}

s32 five_bits(u32 old, u32 v) { return s32(((v & 0xff) & 0x1f) | (old & 0x80)); }
s32 flag_bit(u32 old, u32 v) {
    if (v == 0) return s32(old & 0x7f);
    if (v == 1) return s32((old & 0x7f) | 0x80);
    return -1;
}
s32 bit0(u32 old, u32 v) { return s32((old & 0xfe) | (v & 1)); }
s32 level(u32 old, u32 v) {
    const s32 l = s8(v);
    const u32 field = l == 0 ? 0 : l > 0 ? ((u32(l) * 2) & 0x1e) + 1 : (u32(-l) * 2) & 0x1e;
    return s32((old & 0xe0) | field);
}
}  // namespace

TAVUN_FUNCTION(fn_8c103314) { control_rmw<0x8c103314>(ctx, mem, resume_pc, five_bits); }
TAVUN_FUNCTION(fn_8c10334a) { control_rmw<0x8c10334a>(ctx, mem, resume_pc, flag_bit); }
TAVUN_FUNCTION(fn_8c103394) { control_rmw<0x8c103394>(ctx, mem, resume_pc, bit0); }
TAVUN_FUNCTION(fn_8c103498) { control_rmw<0x8c103498>(ctx, mem, resume_pc, level); }

// Level step: the applied level follows the target, through 0 on a change of sign.
TAVUN_FUNCTION(fn_8c1033e8) {
    Fn f(ctx, mem, resume_pc, 0x8c1033e8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c1033e8: goto entry;
    case 0x8c103420: goto set;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[1] = f.ld8(B::kLevelApplied);
    r[2] = f.ld8(B::kLevelTarget);
    if (r[1] == r[2]) goto done;
    if ((s32(r[1]) > 0 && s32(r[2]) < 0) || (s32(r[1]) < 0 && s32(r[2]) > 0)) {
        f.st8(B::kLevelApplied, 0);
        r[4] = 0;
        f.call(0x8c103498, fn_8c103498, 0x8c103420);
        goto set;
    }
    f.st8(B::kLevelApplied, r[2]);
    if (s32(r[2]) >= -15 && s32(r[2]) <= 15) {
        r[4] = r[2];
        f.call(0x8c103498, fn_8c103498, 0x8c103420);
    }
set:
done:
    r[0] = f.ld8(B::kLevelApplied);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_15) = {
    TAVUN_ROW(0x8c102fe4, fn_8c102fe4, 0x8c1030f0),
    TAVUN_ROW(0x8c1030f0, fn_8c1030f0, 0x8c103212),
    TAVUN_ROW(0x8c103212, fn_8c103212, 0x8c103298),
    TAVUN_ROW(0x8c103298, fn_8c103298, 0x8c1032f4),
    TAVUN_ROW(0x8c1052bc, fn_8c1052bc, 0x8c1052ea),
    TAVUN_ROW(0x8c1052ea, fn_8c1052ea, 0x8c105338),
    TAVUN_ROW(0x8c105338, fn_8c105338, 0x8c105354),
    TAVUN_ROW(0x8c105354, fn_8c105354, 0x8c1053d6),
    TAVUN_ROW(0x8c1053d6, fn_8c1053d6, 0x8c105420),
    TAVUN_ROW(0x8c105420, fn_8c105420, 0x8c10547a),
    TAVUN_ROW(0x8c10547a, fn_8c10547a, 0x8c1054b4),
    TAVUN_ROW(0x8c1032f4, fn_8c1032f4, 0x8c103304),
    TAVUN_ROW(0x8c103304, fn_8c103304, 0x8c103314),
    TAVUN_ROW(0x8c103314, fn_8c103314, 0x8c10334a),
    TAVUN_ROW(0x8c10334a, fn_8c10334a, 0x8c103394),
    TAVUN_ROW(0x8c103394, fn_8c103394, 0x8c1033e8),
    TAVUN_ROW(0x8c103498, fn_8c103498, 0x8c103518),
    TAVUN_ROW(0x8c1033e8, fn_8c1033e8, 0x8c103498),
};

}  // namespace orvex::gen
