// The board record images. The four kinds share one saver, reader and loader body each, told
// by the kind's RecordImage; their resume points lie at the same offsets in every row.
#include "gen/tavun_part_15/board_images.h"

#include "gen/records/board.h"
#include "gen/tavun_part_14/board_program.h"
#include "gen/tavun_part_14/board_time.h"
#include "gen/tavun_part_14/bookkeeping.h"
#include "gen/tavun_part_14/coin_settings.h"
#include "gen/tavun_part_14/credits.h"
#include "gen/tavun_part_15/backup_area.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/tavun_part_15/libc_string.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
using backup::RecordImage;
constexpr u32 kGameSettingsUpdate = 0x8c0f7ee4;
constexpr u32 kComparedWords[4] = {16, 24, 32, 36};  // kind A: the newer image is not smaller

// The record's address from its accessor.
void call_accessor(Fn& f, const RecordImage& k, u32 ret) {
    switch (k.accessor) {
    case 0x8c0f7084: return f.call(k.accessor, fn_8c0f7084, ret);
    case 0x8c0f6524: return f.call(k.accessor, fn_8c0f6524, ret);
    case 0x8c0f8464: return f.call(k.accessor, fn_8c0f8464, ret);
    case 0x8c0f91ee: return f.call(k.accessor, fn_8c0f91ee, ret);
    default: return f.call_reg(k.accessor, ret);
    }
}

// Saver: name, payload, CRC with the field at 0, then one image (by the low byte of r5) or
// the lower image and, when that write succeeded, the upper one. r14 base, r13 choice.
template <u32 Self>
void save(Fn& f, const RecordImage& k, bool both) {
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x10: goto named;
    case Self + 0x20: goto have_record;
    case Self + 0x30: goto copied;
    case Self + 0x40: goto crc_done;
    case Self + 0x50: goto written;
    case Self + 0x60: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(f.c.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[4] = k.buffer + k.name_field;
    r[5] = k.name_text;
    f.call(0x8c0fc990, fn_8c0fc990, Self + 0x10);
named:
    call_accessor(f, k, Self + 0x20);
have_record:
    r[4] = k.buffer;
    r[5] = r[0];
    r[6] = k.size;
    f.call(0x8c0fc7e0, libc_memmove, Self + 0x30);
copied:
    f.st32(k.buffer + k.crc_field, 0);
    r[4] = k.buffer;
    r[5] = k.image_size;
    f.call(0x8c0fd38a, fn_8c0fd38a, Self + 0x40);
crc_done:
    f.st32(k.buffer + k.crc_field, r[0]);
    r[4] = (!both && (r[13] & 0xff) != 0) ? r[14] + k.image_size : r[14];
    r[5] = k.buffer;
    r[6] = k.image_size;
    f.call(0x8c0fd108, fn_8c0fd108, Self + 0x50);
written:
    if (both && r[0] == 0) {
        r[4] = r[14] + k.image_size;
        r[5] = k.buffer;
        r[6] = k.image_size;
        f.call(0x8c0fd108, fn_8c0fd108, Self + 0x60);
    }
done:
    f.c.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    f.rts();
}

// Reader of one image into the kind's buffer: CRC first, then the name; the payload goes to
// r5 (kind A) or to the record. Kinds A and B read again until the read succeeds, C and D give
// up with its status. r14 offset, r13 destination, r12 the stored CRC.
template <u32 Self>
void read_image(Fn& f, const RecordImage& k, bool to_record, bool retry) {
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x10: goto have_record;
    case Self + 0x14: goto read;
    case Self + 0x20: goto read_done;
    case Self + 0x30: goto crc_done;
    case Self + 0x40: goto compared;
    case Self + 0x50: goto copied;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(f.c.pr);
    r[14] = r[4];
    r[13] = r[5];
    if (to_record) call_accessor(f, k, Self + 0x10);
have_record:
    if (to_record) r[13] = r[0];
read:
    r[4] = r[14];
    r[5] = k.buffer;
    r[6] = k.image_size;
    f.call(0x8c0fd088, fn_8c0fd088, Self + 0x20);
read_done:
    if (r[0] != 0) {
        if (!retry) goto done;
        f.loop_head(Self + 0x14);
        goto read;
    }
    r[12] = f.ld32(k.buffer + k.crc_field);
    f.st32(k.buffer + k.crc_field, 0);
    r[4] = k.buffer;
    r[5] = k.image_size;
    f.call(0x8c0fd38a, fn_8c0fd38a, Self + 0x30);
crc_done:
    if (r[0] != r[12]) {
        r[0] = 1;
        goto done;
    }
    r[4] = k.buffer + k.name_field;
    r[5] = k.name_text;
    f.call(0x8c0fc97c, fn_8c0fc97c, Self + 0x40);
compared:
    if (r[0] != 0) {
        r[0] = 1;
        goto done;
    }
    r[4] = r[13];
    r[5] = k.buffer;
    r[6] = k.size;
    f.call(0x8c0fc7e0, libc_memmove, Self + 0x50);
copied:
    r[0] = 0;
done:
    f.c.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    f.rts();
}

// Loader of kinds B, C and D: the lower image, else the upper one, else the defaults (r0 = 1);
// a negative read status ends it. r14 base, r13 record.
template <u32 Self>
void load_first(Fn& f, const RecordImage& k, u32 reader, GuestFn reader_fn, u32 defaults,
                GuestFn defaults_fn) {
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x10: goto have_record;
    case Self + 0x20: goto lower_read;
    case Self + 0x30: goto upper_read;
    case Self + 0x40: goto defaulted;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(f.c.pr);
    r[14] = r[4];
    call_accessor(f, k, Self + 0x10);
have_record:
    r[13] = r[0];
    r[4] = r[14];
    f.call(reader, reader_fn, Self + 0x20);
lower_read:
    if (r[0] == 0 || s32(r[0]) < 0) goto done;
    r[4] = r[14] + k.image_size;
    f.call(reader, reader_fn, Self + 0x30);
upper_read:
    if (r[0] == 0 || s32(r[0]) < 0) goto done;
    r[4] = r[13];
    f.call(defaults, defaults_fn, Self + 0x40);
defaulted:
    r[0] = 1;
done:
    f.c.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    f.rts();
}
}  // namespace

TAVUN_FUNCTION(fn_8c10253c) {
    Fn f(ctx, mem, resume_pc, 0x8c10253c);
    save<0x8c10253c>(f, backup::kCountersImage, false);
}

TAVUN_FUNCTION(fn_8c1025e0) {
    Fn f(ctx, mem, resume_pc, 0x8c1025e0);
    read_image<0x8c1025e0>(f, backup::kCountersImage, false, true);
}

// Kind A loader: both images into two 72-byte buffers of the frame (lower at r15, upper at
// r15 + 72); with both valid the lower one wins unless it is smaller in one of the words +16,
// +24, +32, +36 (r12 the flag). r14 base, r13 record, r11 and r10 the two readers' results.
TAVUN_FUNCTION(fn_8c102698) {
    Fn f(ctx, mem, resume_pc, 0x8c102698);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c102698: goto entry;
    case 0x8c1026a8: goto have_record;
    case 0x8c1026b8: goto lower_read;
    case 0x8c1026c8: goto upper_read;
    case 0x8c1026d8: goto compare;
    case 0x8c1026e8: goto copied;
    case 0x8c1026f8: goto defaulted;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 10; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 144;
    r[12] = 1;
    r[14] = r[4];
    f.call(backup::kCountersImage.accessor, fn_8c0f7084, 0x8c1026a8);
have_record:
    r[13] = r[0];
    r[4] = r[14];
    r[5] = r[15];
    f.call(0x8c1025e0, fn_8c1025e0, 0x8c1026b8);
lower_read:
    r[11] = r[0];
    if (s32(r[11]) < 0) goto done;
    r[4] = r[14] + 88;
    r[5] = r[15] + 72;
    f.call(0x8c1025e0, fn_8c1025e0, 0x8c1026c8);
upper_read:
    r[10] = r[0];
    if (s32(r[10]) < 0) goto done;
    if (r[11] != 0 && r[10] != 0) goto neither;
    r[3] = 0;  // the number of words compared
    if (r[11] != 0 || r[10] != 0) goto choose;
compare:
    r[1] = f.ld32(r[15] + kComparedWords[r[3]]);
    r[2] = f.ld32(r[15] + 72 + kComparedWords[r[3]]);
    if (r[1] < r[2]) r[12] = 0;
    r[3] += 1;
    if (r[3] < 4) {
        f.loop_head(0x8c1026d8);
        goto compare;
    }
choose:
    r[2] = (r[11] == 0 && (r[10] != 0 || r[12] != 0)) ? r[15] : r[15] + 72;
    r[1] = r[13];
    r[0] = 72;
    f.call(0x8c0fc598, fn_8c0fc598, 0x8c1026e8);
copied:
    r[0] = 0;
    goto done;
neither:
    r[4] = r[13];
    f.call(0x8c102834, fn_8c102834, 0x8c1026f8);
defaulted:
    r[0] = 1;
done:
    r[15] += 144;
    ctx.pr = f.pop();
    for (int n = 10; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Kind A defaults: the eighteen words of the record at r4 become 0; r1 counts the array words.
TAVUN_FUNCTION(fn_8c102834) {
    Fn f(ctx, mem, resume_pc, 0x8c102834);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c102834: goto entry;
    case 0x8c102840: goto first_array;
    case 0x8c102870: goto last_arrays;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = 0;
first_array:
    f.st32(r[4] + 4 * r[1], 0);
    r[1] += 1;
    if (r[1] < 4) {
        f.loop_head(0x8c102840);
        goto first_array;
    }
    f.st32(r[4] + 16, 0);
    f.st32(r[4] + 20, 0);
    f.st32(r[4] + 24, 0);
    f.st32(r[4] + 28, 0);
    f.st32(r[4] + 32, 0);
    f.st32(r[4] + 36, 0);
    r[1] = 0;
last_arrays:
    f.st32(r[4] + 40 + 4 * r[1], 0);
    f.st32(r[4] + 56 + 4 * r[1], 0);
    r[1] += 1;
    if (r[1] < 4) {
        f.loop_head(0x8c102870);
        goto last_arrays;
    }
    return f.rts();
}

TAVUN_FUNCTION(fn_8c1028c0) {
    Fn f(ctx, mem, resume_pc, 0x8c1028c0);
    save<0x8c1028c0>(f, backup::kRunCountersImage, false);
}

TAVUN_FUNCTION(fn_8c102964) {
    Fn f(ctx, mem, resume_pc, 0x8c102964);
    read_image<0x8c102964>(f, backup::kRunCountersImage, true, true);
}

TAVUN_FUNCTION(fn_8c102a24) {
    Fn f(ctx, mem, resume_pc, 0x8c102a24);
    load_first<0x8c102a24>(f, backup::kRunCountersImage, 0x8c102964, fn_8c102964, 0x8c102aaa, fn_8c102aaa);
}

// Kind B defaults: the three words of the record at r4 become 0.
TAVUN_FUNCTION(fn_8c102aaa) {
    Fn f(ctx, mem, resume_pc, 0x8c102aaa);
    switch (f.at()) {
    case 0x8c102aaa: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(f.r[4], 0);
    f.st32(f.r[4] + 4, 0);
    f.st32(f.r[4] + 8, 0);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c102ac6) {
    Fn f(ctx, mem, resume_pc, 0x8c102ac6);
    save<0x8c102ac6>(f, backup::kIoSettingsImage, true);
}

TAVUN_FUNCTION(fn_8c102b74) {
    Fn f(ctx, mem, resume_pc, 0x8c102b74);
    read_image<0x8c102b74>(f, backup::kIoSettingsImage, true, false);
}

TAVUN_FUNCTION(fn_8c102c30) {
    Fn f(ctx, mem, resume_pc, 0x8c102c30);
    load_first<0x8c102c30>(f, backup::kIoSettingsImage, 0x8c102b74, fn_8c102b74, 0x8c102cb6, fn_8c102cb6);
}

// Kind C defaults: bytes 1-3 from the presets when their flag is 1, else 0; byte 0 = 0, byte
// 4 = 15; then saved to both images. r14 the record.
TAVUN_FUNCTION(fn_8c102cb6) {
    Fn f(ctx, mem, resume_pc, 0x8c102cb6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c102cb6: goto entry;
    case 0x8c102d06: goto saved;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    if (f.ld8(board::kIoPresetFlag) == 1) {
        f.st8(r[14] + 1, f.ld8(board::kIoPresets));
        f.st8(r[14] + 2, f.ld8(board::kIoPresets + 1));
        f.st8(r[14] + 3, f.ld8(board::kIoPresets + 2));
    } else {
        f.st8(r[14] + 1, 0);
        f.st8(r[14] + 2, 0);
        f.st8(r[14] + 3, 0);
    }
    f.st8(r[14], 0);
    f.st8(r[14] + 4, 15);
    r[4] = backup::kIoSettingsImage.base;
    f.call(0x8c102ac6, fn_8c102ac6, 0x8c102d06);
saved:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c102d22) {
    Fn f(ctx, mem, resume_pc, 0x8c102d22);
    save<0x8c102d22>(f, backup::kGameSettingsImage, true);
}

TAVUN_FUNCTION(fn_8c102dd0) {
    Fn f(ctx, mem, resume_pc, 0x8c102dd0);
    read_image<0x8c102dd0>(f, backup::kGameSettingsImage, true, false);
}

TAVUN_FUNCTION(fn_8c102e8c) {
    Fn f(ctx, mem, resume_pc, 0x8c102e8c);
    load_first<0x8c102e8c>(f, backup::kGameSettingsImage, 0x8c102dd0, fn_8c102dd0, 0x8c102f12, fn_8c102f12);
}

// Kind D defaults: presets (or 0 and the layout byte 3), bytes 0 and 2 = 0, the dependent
// bytes from the two entries' values, then saved to both images. r14 the record.
TAVUN_FUNCTION(fn_8c102f12) {
    Fn f(ctx, mem, resume_pc, 0x8c102f12);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c102f12: goto entry;
    case 0x8c102f8c: goto first_entry;
    case 0x8c102f9c: goto second_entry;
    case 0x8c102fac: goto saved;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    if (f.ld8(board::kGamePresetFlag) == 1) {
        f.st8(r[14] + 1, f.ld8(board::kGamePresetByte1));
        f.st8(r[14] + 15, f.ld8(board::kGamePresetByte15));
        f.st8(r[14] + 16, f.ld8(board::kGamePresetByte16));
        f.st8(r[14] + 3, f.ld8(board::kGamePresetByte3));
        f.st8(r[14] + 4, f.ld8(board::kGamePresetByte4));
    } else {
        f.st8(r[14] + 1, 0);
        f.st8(r[14] + 15, 0);
        f.st8(r[14] + 16, 3);
        f.st8(r[14] + 3, 0);
        f.st8(r[14] + 4, 0);
        f.st8(r[14] + 5, 0);
        f.st8(r[14] + 6, 0);
    }
    f.st8(r[14], 0);
    f.st8(r[14] + 2, 0);
    r[4] = 0;
    r[5] = f.ld8(r[14] + 3);
    f.call(kGameSettingsUpdate, fn_8c0f7ee4, 0x8c102f8c);
first_entry:
    r[4] = 1;
    r[5] = f.ld8(r[14] + 4);
    f.call(kGameSettingsUpdate, fn_8c0f7ee4, 0x8c102f9c);
second_entry:
    r[4] = backup::kGameSettingsImage.base;
    f.call(0x8c102d22, fn_8c102d22, 0x8c102fac);
saved:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_15) = {
    TAVUN_ROW(0x8c10253c, fn_8c10253c, 0x8c1025e0),
    TAVUN_ROW(0x8c1025e0, fn_8c1025e0, 0x8c102698),
    TAVUN_ROW(0x8c102698, fn_8c102698, 0x8c102834),
    TAVUN_ROW(0x8c102834, fn_8c102834, 0x8c1028c0),
    TAVUN_ROW(0x8c1028c0, fn_8c1028c0, 0x8c102964),
    TAVUN_ROW(0x8c102964, fn_8c102964, 0x8c102a24),
    TAVUN_ROW(0x8c102a24, fn_8c102a24, 0x8c102aaa),
    TAVUN_ROW(0x8c102aaa, fn_8c102aaa, 0x8c102ac6),
    TAVUN_ROW(0x8c102ac6, fn_8c102ac6, 0x8c102b74),
    TAVUN_ROW(0x8c102b74, fn_8c102b74, 0x8c102c30),
    TAVUN_ROW(0x8c102c30, fn_8c102c30, 0x8c102cb6),
    TAVUN_ROW(0x8c102cb6, fn_8c102cb6, 0x8c102d22),
    TAVUN_ROW(0x8c102d22, fn_8c102d22, 0x8c102dd0),
    TAVUN_ROW(0x8c102dd0, fn_8c102dd0, 0x8c102e8c),
    TAVUN_ROW(0x8c102e8c, fn_8c102e8c, 0x8c102f12),
    TAVUN_ROW(0x8c102f12, fn_8c102f12, 0x8c102fe4),
};

}  // namespace orvex::gen
