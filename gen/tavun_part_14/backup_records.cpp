// The backup record store. Header copies are read and written at area offsets 32 and 128, record
// copies relative to the backup base; every transfer repeats until its verify answers 0. Saves
// write the copies that are not current and note them in the live indices; the frame commit
// makes the live indices current.
#include "gen/tavun_part_14/backup_records.h"

#include "gen/records/backup_records.h"
#include "gen/tavun_part_15/backup_area.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace backup_records;

namespace {
constexpr u32 kAreaRead = 0x8c0fd088;
constexpr u32 kAreaWrite = 0x8c0fd108;
constexpr u32 kAreaVerify = 0x8c0fd19c;
constexpr u32 kRecordRead = 0x8c0fd258;
constexpr u32 kRecordWrite = 0x8c0fd282;
constexpr u32 kRecordVerify = 0x8c0fd2ac;
constexpr u32 kRoom = 0x8c0fd2e8;
constexpr u32 kCrc32 = 0x8c0fd38a;
constexpr u32 kBlockCopy = 0x8c0fc598;

constexpr u32 kMountFrame = 2 * kHeaderSize;  // the two header copies as read

u32 copy_crc(u32 record, u32 copy) { return kHeader + kCopyCrc + 8 * record + 4 * copy; }
u32 copy_generation(u32 record, u32 copy) { return kHeader + kCopyGeneration + 2 * record + copy; }

// Which of two generation bytes is the newer: a wins when larger, except 255 against 0; 0
// against 255 wins too.
bool first_is_newer(u32 a, u32 b) {
    if (a == 255 && b == 0) return false;
    if (a == 0 && b == 255) return true;
    return a > b;
}

// The arguments r4-r6 kept in r8-r10; false (r0 = -4) for a record number outside 0 to 6.
bool take_record_arguments(Fn& f) {
    u32* r = f.r;
    r[8] = r[4];
    r[9] = r[5];
    r[10] = r[6];
    if (s32(r[8]) >= 0 && s32(r[8]) < s32(kRecordCount)) return true;
    r[0] = kBadRecord;
    return false;
}
// r11 = the record's signed size; false (r0 = -4 or -3) when it is not defined or the length
// r10 overruns its slot.
bool take_record_size(Fn& f) {
    u32* r = f.r;
    r[11] = f.ld32(kRecordSize + 4 * r[8]);
    if (r[11] == 0) {
        r[0] = kBadRecord;
        return false;
    }
    if (s32(s32(r[11]) < 0 ? 0 - r[11] : r[11]) < s32(r[10])) {
        r[0] = kTooLarge;
        return false;
    }
    return true;
}

void push_saved(Fn& f) {
    for (int n = 8; n <= 14; ++n) f.push(f.r[n]);
    f.push(f.c.pr);
}
void pop_saved(Fn& f) {
    f.c.pr = f.pop();
    for (int n = 14; n >= 8; --n) f.r[n] = f.pop();
}
}  // namespace

// Mount. r8 layout id, r9 the size table and then copy 0's CRC, r10 the record or copy index,
// r11 the running offset, r12 the defined-records flag and then "a valid header was found",
// r13 the room, r14 copy 1's CRC; the two header copies are read into the frame.
TAVUN_FUNCTION(fn_8c0f3e4c) {
    Fn f(ctx, mem, resume_pc, 0x8c0f3e4c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f3e4c: goto entry;
    case 0x8c0f3e6c: goto roomed;
    case 0x8c0f3e90: goto layout;
    case 0x8c0f3ec0: goto read_header;
    case 0x8c0f3ec4: goto read_header;
    case 0x8c0f3ed0: goto header_read;
    case 0x8c0f3ee0: goto header_verified;
    case 0x8c0f3ef0: goto header_crc;
    case 0x8c0f3fa0: goto chosen;
    case 0x8c0f4000: goto record_copies;
    case 0x8c0f4080: goto clear_records;
    case 0x8c0f40c0: goto format_copy;
    case 0x8c0f40c4: goto write_header;
    case 0x8c0f40d0: goto format_crc;
    case 0x8c0f40e0: goto header_written;
    case 0x8c0f40f0: goto header_checked;
    default: return f.miss();
    }
entry:
    f.enter();
    push_saved(f);
    r[15] -= kMountFrame;
    r[8] = r[4];
    r[9] = r[5];
    f.call(kRoom, fn_8c0fd2e8, 0x8c0f3e6c);
roomed:
    r[13] = r[0];
    r[11] = 0;
    r[12] = 1;
    r[10] = 0;
layout:
    r[1] = f.ld32(r[9] + 4 * r[10]);
    if (r[1] == 0) r[12] = 0;
    f.st32(kRecordSize + 4 * r[10], r[12] != 0 ? r[1] : 0);
    f.st32(kRecordOffset + 4 * r[10], r[1] == 0 ? 0 : r[11]);
    r[11] += s32(r[1]) > 0 ? 2 * r[1] : 0 - r[1];
    if (s32(r[11]) >= s32(r[13])) {
        r[0] = kTooLarge;
        goto out;
    }
    r[10] += 1;
    if (r[10] < kRecordCount) {
        f.loop_head(0x8c0f3e90);
        goto layout;
    }
    r[10] = 0;
read_header:
    r[4] = kHeaderCopyOffset[r[10]];
    r[5] = r[15] + kHeaderSize * r[10];
    r[6] = kHeaderSize;
    f.call(kAreaRead, fn_8c0fd088, 0x8c0f3ed0);
header_read:
    r[4] = kHeaderCopyOffset[r[10]];
    r[5] = r[15] + kHeaderSize * r[10];
    r[6] = kHeaderSize;
    f.call(kAreaVerify, fn_8c0fd19c, 0x8c0f3ee0);
header_verified:
    if (r[0] != 0) {
        f.loop_head(0x8c0f3ec4);
        goto read_header;
    }
    r[4] = r[15] + kHeaderSize * r[10];
    r[5] = kCrcCovered;
    f.call(kCrc32, fn_8c0fd38a, 0x8c0f3ef0);
header_crc:
    r[r[10] == 0 ? 9 : 14] = r[0];
    r[10] += 1;
    if (r[10] < 2) {
        f.loop_head(0x8c0f3ec0);
        goto read_header;
    }
    {
        const u32 g0 = f.ld8(r[15] + kGeneration) & 0xff;
        const u32 g1 = f.ld8(r[15] + kHeaderSize + kGeneration) & 0xff;
        const bool valid0 = f.ld32(r[15] + kHeaderCrc) == r[9];
        const bool valid1 = f.ld32(r[15] + kHeaderSize + kHeaderCrc) == r[14];
        const u32 newer = first_is_newer(g0, g1) ? 0 : 1;
        const bool newer_valid = newer == 0 ? valid0 : valid1;
        const bool other_valid = newer == 0 ? valid1 : valid0;
        r[12] = newer_valid || other_valid ? 1 : 0;
        r[10] = newer_valid ? newer : 1 - newer;
    }
    if (r[12] == 0) {
        f.st32(kHeaderCopy, 0);
        f.st32(kHeaderCopyLast, 0);
        goto copies;
    }
    r[0] = kHeaderSize;
    r[1] = kHeader;
    r[2] = r[15] + kHeaderSize * r[10];
    f.call(kBlockCopy, fn_8c0fc598, 0x8c0f3fa0);
chosen:
    f.st32(kHeaderCopy, r[10]);
    f.st32(kHeaderCopyLast, r[10]);
copies:
    r[10] = 0;
record_copies:
    {
        const u32 a = f.ld8(copy_generation(r[10], 0)) & 0xff;
        const u32 b = f.ld8(copy_generation(r[10], 1)) & 0xff;
        const u32 current = first_is_newer(a, b) ? 0 : 1;
        f.st32(kRecordCopy + 4 * r[10], current);
        f.st32(kRecordCopyLive + 4 * r[10], current);
    }
    r[10] += 1;
    if (r[10] < kRecordCount) {
        f.loop_head(0x8c0f4000);
        goto record_copies;
    }
    if ((f.ld8(kHeader + kFormatMark) & 0xff) == kFormatted && f.ld32(kHeader + kLayoutId) == r[8] &&
        r[12] != 0) {
        r[0] = kOk;
        goto out;
    }
    r[10] = 0;
clear_records:
    f.st32(copy_crc(r[10], 0), 0);
    f.st32(copy_crc(r[10], 1), 0);
    f.st8(kHeader + kWrittenMark + r[10], 0);
    f.st8(copy_generation(r[10], 0), 0);
    f.st8(copy_generation(r[10], 1), 0);
    f.st32(kRecordCopy + 4 * r[10], 0);
    f.st32(kRecordCopyLive + 4 * r[10], 0);
    r[10] += 1;
    if (r[10] < kRecordCount) {
        f.loop_head(0x8c0f4080);
        goto clear_records;
    }
    f.st8(kHeader + kFormatMark, kFormatted);
    f.st32(kHeader + kLayoutId, r[8]);
    f.st32(kHeaderCopy, 0);
    f.st32(kHeaderCopyLast, 0);
    r[10] = 0;
format_copy:
    // Copy c gets generation c; the CRC does not cover it, so both copies carry the same CRC.
    f.st8(kHeader + kGeneration, r[10]);
    r[4] = kHeader;
    r[5] = kCrcCovered;
    f.call(kCrc32, fn_8c0fd38a, 0x8c0f40d0);
format_crc:
    f.st32(kHeader + kHeaderCrc, r[0]);
write_header:
    r[4] = kHeaderCopyOffset[r[10]];
    r[5] = kHeader;
    r[6] = kHeaderSize;
    f.call(kAreaWrite, fn_8c0fd108, 0x8c0f40e0);
header_written:
    r[4] = kHeaderCopyOffset[r[10]];
    r[5] = kHeader;
    r[6] = kHeaderSize;
    f.call(kAreaVerify, fn_8c0fd19c, 0x8c0f40f0);
header_checked:
    if (r[0] != 0) {
        f.loop_head(0x8c0f40c4);
        goto write_header;
    }
    r[10] += 1;
    if (r[10] < 2) {
        f.loop_head(0x8c0f40c0);
        goto format_copy;
    }
    r[0] = kFormattedNow;
out:
    r[15] += kMountFrame;
    pop_saved(f);
    return f.rts();
}

// Load. r8 record, r9 buffer, r10 length, r11 signed size, r12 the copy being read, r14 1 once
// the other copy of a two-copy record is tried.
TAVUN_FUNCTION(fn_8c0f4410) {
    Fn f(ctx, mem, resume_pc, 0x8c0f4410);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f4410: goto entry;
    case 0x8c0f4470: goto read;
    case 0x8c0f4474: goto read;
    case 0x8c0f4480: goto copy_read;
    case 0x8c0f4490: goto copy_verified;
    case 0x8c0f44a0: goto copy_crc_known;
    default: return f.miss();
    }
entry:
    f.enter();
    push_saved(f);
    if (!take_record_arguments(f)) goto out;
    if ((f.ld8(kHeader + kWrittenMark + r[8]) & 0xff) == 0) {
        r[0] = kNotSaved;
        goto out;
    }
    if (!take_record_size(f)) goto out;
    r[12] = s32(r[11]) < 0 ? 0 : f.ld32(kRecordCopy + 4 * r[8]);
    r[14] = 0;
read:
    r[4] = f.ld32(kRecordOffset + 4 * r[8]) + (r[12] != 0 ? r[11] : 0);
    r[5] = r[9];
    r[6] = r[10];
    f.call(kRecordRead, fn_8c0fd258, 0x8c0f4480);
copy_read:
    r[4] = f.ld32(kRecordOffset + 4 * r[8]) + (r[12] != 0 ? r[11] : 0);
    r[5] = r[9];
    r[6] = r[10];
    f.call(kRecordVerify, fn_8c0fd2ac, 0x8c0f4490);
copy_verified:
    if (r[0] != 0) {
        f.loop_head(0x8c0f4470);
        goto read;
    }
    r[4] = r[9];
    r[5] = r[10];
    f.call(kCrc32, fn_8c0fd38a, 0x8c0f44a0);
copy_crc_known:
    if (r[0] == f.ld32(copy_crc(r[8], r[12]))) {
        if (r[14] != 0) f.st32(kRecordCopyLive + 4 * r[8], r[12]);
        r[0] = kOk;
        goto out;
    }
    if (s32(r[11]) > 0 && r[14] == 0) {
        r[12] = 1 - r[12];
        r[14] = 1;
        f.loop_head(0x8c0f4474);
        goto read;
    }
    r[0] = kBadCrc;
out:
    pop_saved(f);
    return f.rts();
}

// Save. r8 record, r9 buffer, r10 length, r11 signed size, r12 the copy written, r13 the header
// copy's area offset.
TAVUN_FUNCTION(fn_8c0f46ec) {
    Fn f(ctx, mem, resume_pc, 0x8c0f46ec);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f46ec: goto entry;
    case 0x8c0f4760: goto write;
    case 0x8c0f4770: goto copy_written;
    case 0x8c0f4780: goto copy_verified;
    case 0x8c0f4790: goto copy_crc_known;
    case 0x8c0f4800: goto header_crc_known;
    case 0x8c0f4840: goto write_header;
    case 0x8c0f4850: goto header_written;
    case 0x8c0f4860: goto header_verified;
    default: return f.miss();
    }
entry:
    f.enter();
    push_saved(f);
    if (!take_record_arguments(f) || !take_record_size(f)) goto out;
    r[12] = 0;
    if (s32(r[11]) > 0) {
        const u32 current = f.ld32(kRecordCopy + 4 * r[8]);
        r[12] = 1 - current;
        f.st8(copy_generation(r[8], r[12]), f.ld8(copy_generation(r[8], current)) + 1);
    }
write:
    r[4] = f.ld32(kRecordOffset + 4 * r[8]) + (r[12] != 0 ? r[11] : 0);
    r[5] = r[9];
    r[6] = r[10];
    f.call(kRecordWrite, fn_8c0fd282, 0x8c0f4770);
copy_written:
    r[4] = f.ld32(kRecordOffset + 4 * r[8]) + (r[12] != 0 ? r[11] : 0);
    r[5] = r[9];
    r[6] = r[10];
    f.call(kRecordVerify, fn_8c0fd2ac, 0x8c0f4780);
copy_verified:
    if (r[0] != 0) {
        f.loop_head(0x8c0f4760);
        goto write;
    }
    if (s32(r[11]) > 0) f.st32(kRecordCopyLive + 4 * r[8], r[12]);
    r[4] = r[9];
    r[5] = r[10];
    f.call(kCrc32, fn_8c0fd38a, 0x8c0f4790);
copy_crc_known:
    f.st32(copy_crc(r[8], r[12]), r[0]);
    f.st8(kHeader + kWrittenMark + r[8], kWritten);
    r[4] = kHeader;
    r[5] = kCrcCovered;
    f.call(kCrc32, fn_8c0fd38a, 0x8c0f4800);
header_crc_known:
    f.st32(kHeader + kHeaderCrc, r[0]);
    r[13] = kHeaderCopyOffset[f.ld32(kHeaderCopy) == 0 ? 1 : 0];
write_header:
    r[4] = r[13];
    r[5] = kHeader;
    r[6] = kHeaderSize;
    f.call(kAreaWrite, fn_8c0fd108, 0x8c0f4850);
header_written:
    r[4] = r[13];
    r[5] = kHeader;
    r[6] = kHeaderSize;
    f.call(kAreaVerify, fn_8c0fd19c, 0x8c0f4860);
header_verified:
    if (r[0] != 0) {
        f.loop_head(0x8c0f4840);
        goto write_header;
    }
    f.st32(kHeaderCopyLive, r[13] == kHeaderCopyOffset[1] ? 1 : 0);
    r[0] = kOk;
out:
    pop_saved(f);
    return f.rts();
}

// Frame commit: the live indices become current; a changed header copy raises the generation.
TAVUN_FUNCTION(fn_8c0f4ab4) {
    Fn f(ctx, mem, resume_pc, 0x8c0f4ab4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f4ab4: goto entry;
    case 0x8c0f4ae0: goto records;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(kHeaderCopyLive);
    f.st32(kHeaderCopy, r[1]);
    if (r[1] != f.ld32(kHeaderCopyLast)) {
        f.st8(kHeader + kGeneration, f.ld8(kHeader + kGeneration) + 1);
        f.st32(kHeaderCopyLast, r[1]);
    }
    r[2] = 0;
records:
    f.st32(kRecordCopy + 4 * r[2], f.ld32(kRecordCopyLive + 4 * r[2]));
    r[2] += 1;
    if (r[2] < kRecordCount) {
        f.loop_head(0x8c0f4ae0);
        goto records;
    }
    return f.rts();
}

TAVUN_ROWS(tavun_part_14) = {
    TAVUN_ROW(0x8c0f3e4c, fn_8c0f3e4c, 0x8c0f4410),
    TAVUN_ROW(0x8c0f4410, fn_8c0f4410, 0x8c0f46ec),
    TAVUN_ROW(0x8c0f46ec, fn_8c0f46ec, 0x8c0f4ab4),
    TAVUN_ROW(0x8c0f4ab4, fn_8c0f4ab4, 0x8c0f4b24),
};

}  // namespace orvex::gen
