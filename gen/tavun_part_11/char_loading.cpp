// Character data loading, polled once per frame by the fight scene: the streamed loader the
// game uses, the load-slot loader with the split form of selector 48, and the split form's
// set-up and texture banks. The record loaded is always record data_row_count; publishing
// makes it the selector's row.
#include "gen/records/char_data.h"
#include "gen/tavun_part_01/kernel_heap.h"
#include "gen/tavun_part_09/load_slots.h"
#include "gen/tavun_part_09/load_task.h"
#include "gen/tavun_part_11/char_data.h"
#include "gen/tavun_part_12/numbered_files.h"
#include "gen/tavun_part_13/stream_player.h"
#include "gen/tavun_part_15/libc_print.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace char_data;

namespace {
constexpr u32 kStreamStart = 0x8c0e9498;  // r4 name, r5 task list, r6 parameter
constexpr u32 kStreamDone = 0x8c0e9478;
constexpr u32 kStreamList = 254;
constexpr u32 kStreamParameter = 0x3390;
constexpr u32 kSlotStatus = 0x8c0a9d9c;   // r4, r5: first and last slot
constexpr u32 kNamedLoad = 0x8c0aa340;    // r4 name, r5 status word, r6 holder (allocates)
constexpr u32 kNamedRead = 0x8c0aa3fc;    // the same into the buffer the holder holds
constexpr u32 kResetSlots = 0x8c0a9cb8;
constexpr u32 kNumberedBuffer = 0x8c0cc090;
constexpr u32 kFileFormat = 0x8c111aac;
constexpr u32 kHeaderFormat = 0x8c111aa0;
constexpr u32 kFirstDataFormat = 0x8c111ab8;
constexpr u32 kSecondDataFormat = 0x8c111ac4;
constexpr u32 kBankFormat = 0x8c111ad0;
constexpr u32 kSplitSelector = 48;
constexpr u32 kSlotsFailedLow = 0xfffffffb;  // -5, -4 and -3 fail
constexpr u32 kSlotsFailedHigh = 0xfffffffd;

// The frame: the formatter's stack arguments at +0 (format, selector, bank), the name at +12.
constexpr u32 kArgs = 0;
constexpr u32 kName = 12;
constexpr u32 kFrame = 44;

bool slots_done(u32 status) { return status == kSlotFree || status == kSlotsDone; }
bool slots_failed(u32 status) { return status >= kSlotsFailedLow && status <= kSlotsFailedHigh; }

// Formats the name from `format` with the selector in r8 (and r10 when `with_bank`) into the
// frame; the call returns to `ret`.
void format_name(Fn& f, u32 format, bool with_bank, u32 ret) {
    u32* r = f.r;
    f.st32(r[15] + kArgs, format);
    f.st32(r[15] + kArgs + 4, r[8]);
    if (with_bank) f.st32(r[15] + kArgs + 8, r[10]);
    r[4] = r[15] + kName;
    f.call(0x8c0fc934, fn_8c0fc934, ret);
}
// The combined status of slots a to b, returning to `ret`.
void slot_status(Fn& f, u32 a, u32 b, u32 ret) {
    f.r[4] = a;
    f.r[5] = b & 0xff;
    f.call(kSlotStatus, fn_8c0a9d9c, ret);
}
void open_frame(Fn& f) {
    f.enter();
    f.push(f.c.pr);
    for (int n = 11; n >= 8; --n) f.push(f.r[n]);
    f.r[15] -= kFrame;
}
void close_frame(Fn& f) {
    f.r[15] += kFrame;
    for (int n = 8; n <= 11; ++n) f.r[n] = f.pop();
    f.c.pr = f.pop();
    f.rts();
}
}  // namespace

// Streamed loader: r8 = selector, r9 = n, r10 = record n.
TAVUN_FUNCTION(fn_8c0bdc70) {
    Fn f(ctx, mem, resume_pc, 0x8c0bdc70);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bdc70: goto entry;
    case 0x8c0bdcc0: goto named;
    case 0x8c0bdcd0: goto streaming;
    case 0x8c0bdcf0: goto asked;
    case 0x8c0bdd10: goto built;
    case 0x8c0bdd20: goto published;
    default: return f.miss();
    }
entry:
    open_frame(f);
    r[8] = r[4] & 0xffff;
    r[9] = f.ld8(kDataRowCount) & 0xff;
    r[0] = 1;
    if ((f.ld8(kDataRowIndex + r[8]) & 0xff) != kNoRow) goto out;
    f.st8(kLoadRowIndex + r[8], r[9]);
    r[10] = record_at(r[9]);
    r[1] = f.ld8(r[10] + kLoadState) & 0xff;
    if (r[1] == 0) {
        f.st32(r[10] + kLoadBuffer, 0);
        format_name(f, kFileFormat, false, 0x8c0bdcc0);
    named:
        r[4] = r[15] + kName;
        r[5] = kStreamList;
        r[6] = kStreamParameter;
        f.call(kStreamStart, fn_8c0e9498, 0x8c0bdcd0);
    streaming:
        f.st32(r[10] + kLoadBuffer, r[0]);
        f.st8(r[10] + kLoadState, 1);
    } else if (r[1] == 1) {
        f.call(kStreamDone, fn_8c0e9478, 0x8c0bdcf0);
    asked:
        if (s8(r[0]) == 1) f.st8(r[10] + kLoadState, 2);
    } else if (r[1] == 2) {
        r[4] = r[8];
        r[5] = r[9];
        f.call(0x8c0be286, fn_8c0be286, 0x8c0bdd10);
    built:
        f.st8(kDataRowIndex + r[8], r[9]);
        f.st8(kDataRowCount, r[9] + 1);
        f.call(kResetSlots, fn_8c0a9cb8, 0x8c0bdd20);
    published:
        r[0] = 1;
        goto out;
    }
    r[0] = 0;
out:
    return close_frame(f);
}

// Slot loader: r8 = selector, r9 = n, r10 = record n, r11 = the answer.
TAVUN_FUNCTION(fn_8c0bd900) {
    Fn f(ctx, mem, resume_pc, 0x8c0bd900);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bd900: goto entry;
    case 0x8c0bd940: goto first_status;
    case 0x8c0bd950: goto header_named;
    case 0x8c0bd960: goto started;
    case 0x8c0bd970: goto file_named;
    case 0x8c0bd980: goto buffered;
    case 0x8c0bd990: goto started;
    case 0x8c0bd9a0: goto range_status;
    case 0x8c0bd9c0: goto slots_free;
    case 0x8c0bda00: goto build_status;
    case 0x8c0bda10: goto built;
    case 0x8c0bda20: goto built;
    case 0x8c0bda30: goto final_status;
    case 0x8c0bda40: goto data_status;
    case 0x8c0bda50: goto bank_status;
    case 0x8c0bda60: goto banks_started;
    case 0x8c0bda80: goto published;
    default: return f.miss();
    }
entry:
    open_frame(f);
    r[8] = r[4] & 0xffff;
    r[9] = f.ld8(kDataRowCount) & 0xff;
    r[11] = 1;
    if ((f.ld8(kDataRowIndex + r[8]) & 0xff) != kNoRow) goto out;
    f.st8(kLoadRowIndex + r[8], r[9]);
    r[10] = record_at(r[9]);
    r[11] = 0;
    r[1] = f.ld8(r[10] + kLoadState) & 0xff;
    if (r[1] == 1) goto state1;
    if (r[1] != 0) goto out;
    // State 0: the first file, then wait for slots 0 to m.
    slot_status(f, 0, 0, 0x8c0bd940);
first_status:
    if (r[0] != kSlotFree) goto range;
    f.st32(r[10] + kLoadBuffer, 0);
    if (r[8] == kSplitSelector) {
        format_name(f, kHeaderFormat, false, 0x8c0bd950);
    header_named:
        r[4] = r[15] + kName;
        r[5] = kLoadSlotStatus;
        r[6] = r[10] + kLoadBuffer;
        f.call(kNamedLoad, fn_8c0aa340, 0x8c0bd960);
        goto started;
    }
    format_name(f, kFileFormat, false, 0x8c0bd970);
file_named:
    r[4] = r[8];
    f.call(kNumberedBuffer, fn_8c0cc090, 0x8c0bd980);
buffered:
    f.st32(r[10] + kLoadBuffer, r[0]);
    r[4] = r[15] + kName;
    r[5] = kLoadSlotStatus;
    r[6] = r[10] + kLoadBuffer;
    f.call(kNamedRead, fn_8c0aa3fc, 0x8c0bd990);
started:
range:
    slot_status(f, 0, f.ld16(r[10] + kBankCount) + 2, 0x8c0bd9a0);
range_status:
    if (slots_failed(r[0])) {
        r[11] = 1;
        goto out;
    }
    if (!slots_done(r[0])) goto out;
    r[1] = 0;
slots_free:
    f.st32(kLoadSlotStatus + 4 * r[1], kSlotFree);
    r[1] += 1;
    if (r[1] < 5) {
        f.loop_head(0x8c0bd9c0);
        goto slots_free;
    }
    f.st8(r[10] + kLoadState, 1);
    goto out;
state1:
    // State 1: build once slots 0 to 4 are free; selector 48 then loads its banks.
    slot_status(f, 0, 4, 0x8c0bda00);
build_status:
    if (r[0] == kSlotFree) {
        r[4] = r[8];
        r[5] = r[9];
        if (r[8] == kSplitSelector) {
            f.call(0x8c0bddda, fn_8c0bddda, 0x8c0bda10);
        } else {
            f.call(0x8c0be286, fn_8c0be286, 0x8c0bda20);
        }
    }
built:
    if (r[8] != kSplitSelector) goto final;
    slot_status(f, 0, 1, 0x8c0bda40);
data_status:
    if (!slots_done(r[0])) goto final;
    slot_status(f, 2, f.ld16(r[10] + kBankCount) + 2, 0x8c0bda50);
bank_status:
    if (r[0] != kSlotFree) goto final;
    r[4] = r[8];
    r[5] = r[9];
    f.call(0x8c0be100, fn_8c0be100, 0x8c0bda60);
banks_started:
final:
    slot_status(f, 0, f.ld16(r[10] + kBankCount) + 2, 0x8c0bda30);
final_status:
    if (!slots_done(r[0])) goto out;
    f.st8(kDataRowIndex + r[8], r[9]);
    f.st8(kDataRowCount, r[9] + 1);
    f.call(kResetSlots, fn_8c0a9cb8, 0x8c0bda80);
published:
    r[11] = 1;
out:
    r[0] = r[11];
    return close_frame(f);
}

// Split-file set-up: the header file's geometry into the record, the header block released,
// the two data files started into section_18 and section_1c, the sections +0x20 to +0x58
// cleared. r8 = selector, r9 = the record, r10 = the loaded header.
TAVUN_FUNCTION(fn_8c0bddda) {
    Fn f(ctx, mem, resume_pc, 0x8c0bddda);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bddda: goto entry;
    case 0x8c0bde40: goto released;
    case 0x8c0bde50: goto reset;
    case 0x8c0bde60: goto first_named;
    case 0x8c0bde70: goto first_started;
    case 0x8c0bde80: goto second_named;
    case 0x8c0bde90: goto second_started;
    case 0x8c0bdea0: goto clear;
    default: return f.miss();
    }
entry:
    open_frame(f);
    r[8] = r[4] & 0xffff;
    r[9] = record_at(r[5] & 0xff);
    r[10] = f.ld32(r[9] + kLoadBuffer);
    f.st16(r[9] + kBankCount, f.ld16(r[10] + 0));
    f.st16(r[9] + kBankSize, f.ld16(r[10] + 2));
    f.st16(r[9] + kTextureTotal, f.ld16(r[10] + 4));
    f.st16(r[9] + kTextureStride, f.ld16(r[10] + 6));
    f.st32(r[9] + kWord0c, f.ld16(r[10] + 8) & 0xffff);
    f.st32(r[9] + kWord10, f.ld16(r[10] + 10) & 0xffff);
    f.st16(r[9] + kValue74, f.ld16(r[10] + 12));
    r[4] = r[9] + kLoadBuffer;
    f.call(0x8c0beb70, fn_8c0beb70, 0x8c0bde40);
released:
    f.st32(r[9] + kLoadBuffer, 0);
    f.call(kResetSlots, fn_8c0a9cb8, 0x8c0bde50);
reset:
    f.st32(r[9] + kWord08, kRecordWord08Value);
    format_name(f, kFirstDataFormat, false, 0x8c0bde60);
first_named:
    r[4] = r[15] + kName;
    r[5] = kLoadSlotStatus;
    r[6] = r[9] + kSection18;
    f.call(kNamedLoad, fn_8c0aa340, 0x8c0bde70);
first_started:
    format_name(f, kSecondDataFormat, false, 0x8c0bde80);
second_named:
    r[4] = r[15] + kName;
    r[5] = kLoadSlotStatus + 4;
    r[6] = r[9] + kSection1c;
    f.call(kNamedLoad, fn_8c0aa340, 0x8c0bde90);
second_started:
    r[1] = kSection20;
clear:
    f.st32(r[9] + r[1], 0);
    r[1] += 4;
    if (r[1] <= kSection58) {
        f.loop_head(0x8c0bdea0);
        goto clear;
    }
    return close_frame(f);
}

// Texture banks: one block for all banks, bank k read into its place through slot k. r8 =
// selector, r9 = the record, r10 = k.
TAVUN_FUNCTION(fn_8c0be100) {
    Fn f(ctx, mem, resume_pc, 0x8c0be100);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0be100: goto entry;
    case 0x8c0be140: goto allocated;
    case 0x8c0be150: goto bank;
    case 0x8c0be170: goto named;
    case 0x8c0be180: goto started;
    default: return f.miss();
    }
entry:
    open_frame(f);
    r[8] = r[4] & 0xffff;
    r[9] = record_at(r[5] & 0xff);
    f.st32(r[9] + kWord04, f.ld16(r[9] + kBankCount) & 0xffff);
    r[1] = (f.ld16(r[9] + kBankCount) & 0xffff) * (f.ld16(r[9] + kBankSize) & 0xffff);
    r[4] = r[1] << 5;
    f.call(0x8c02193a, fn_8c02193a, 0x8c0be140);
allocated:
    f.st32(r[9] + kTextureData, r[0]);
    if (r[0] == 0) goto out;
    r[10] = 0;
bank:
    if (s32(r[10]) >= s32(f.ld16(r[9] + kBankCount))) goto out;
    r[1] = f.ld32(r[9] + kTextureData) + r[10] * (f.ld16(r[9] + kBankSize) & 0xffff) * 32;
    f.st32(r[9] + kBanks + 4 * r[10], r[1]);
    format_name(f, kBankFormat, true, 0x8c0be170);
named:
    r[4] = r[15] + kName;
    r[5] = kLoadSlotStatus + 4 * r[10];
    r[6] = r[9] + kBanks + 4 * r[10];
    f.call(kNamedRead, fn_8c0aa3fc, 0x8c0be180);
started:
    r[10] += 1;
    f.loop_head(0x8c0be150);
    goto bank;
out:
    return close_frame(f);
}

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0bd900, fn_8c0bd900, 0x8c0bdc70),
    TAVUN_ROW(0x8c0bdc70, fn_8c0bdc70, 0x8c0bddda),
    TAVUN_ROW(0x8c0bddda, fn_8c0bddda, 0x8c0be100),
    TAVUN_ROW(0x8c0be100, fn_8c0be100, 0x8c0be286),
};

}  // namespace orvex::gen
