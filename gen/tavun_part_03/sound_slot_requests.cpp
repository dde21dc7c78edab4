// "MIDI" slot allocation and the slot requests. Each request routine writes only its own fields
// into its static request block and queues it; a nonzero code is reported under the routine's
// own address and returned.
#include "gen/tavun_part_03/sound_slot_requests.h"

#include "gen/records/sound_data_slot.h"
#include "gen/records/sound_request_blocks.h"
#include "gen/tavun_part_00/sound_data_areas.h"
#include "gen/tavun_part_02/sound_common.h"
#include "gen/tavun_part_02/sound_requests.h"
#include "gen/tavun_part_02/sound_slots.h"
#include "gen/tavun_part_04/sound_part_requests.h"
#include "gen/tavun_part_04/sound_slot_checks.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace ds = sound::data_slot;
namespace rb = sound::request_blocks;
constexpr u32 kSubmit = 0x8c031eb0;
constexpr u32 kOutOfRange = 0x03000001;
constexpr u32 kBankEntryEmpty = 0x09000110;
constexpr u32 kBankTableSmsb = 0x42534d53;  // "SMSB"

s32 low_byte(u32 v) { return s8(v); }
}  // namespace

// Allocation, with interrupts masked up to the report. Register r14 the code.
TAVUN_FUNCTION(fn_8c04c0b8) {
    Fn f(ctx, mem, resume_pc, 0x8c04c0b8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04c0b8: goto entry;
    case 0x8c04c0f0: goto allocated;
    case 0x8c04c11c: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    sound::mask_push(f);
    r[14] = sound::check_slot(f);
    if (r[14] != 0) goto unmask;
    r[5] = ds::kKindMidi;
    f.call(0x8c0329c8, fn_8c0329c8, 0x8c04c0f0);
allocated:
    r[14] = r[0];
unmask:
    sound::mask_pop(f);
    if (r[14] != 0) sound::report(f, r[14], 0x8c04c11c);
reported:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Request 1. Registers: r14 the slot, r13 the byte value, r12 the value 0-31, r11 the bank
// number, r10 the code; the bank entry's two words at [sp] and [sp+4].
TAVUN_FUNCTION(fn_8c04c1b4) {
    Fn f(ctx, mem, resume_pc, 0x8c04c1b4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04c1b4: goto entry;
    case 0x8c04c21c: goto looked_up;
    case 0x8c04c26a: goto submitted;
    case 0x8c04c282: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 10; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 8;
    r[14] = r[4];
    r[13] = r[6];
    r[12] = r[7];
    r[11] = r[5];
    r[10] = sound::check_slot(f);
    if (r[10] != 0) goto report;
    if (low_byte(r[11]) < 0 || low_byte(r[13]) < 0 || low_byte(r[12]) < 0 ||
        low_byte(r[12]) > 31) {
        r[10] = kOutOfRange;
        goto report;
    }
    r[4] = kBankTableSmsb;
    r[5] = r[11];
    r[6] = r[15];
    r[7] = r[15] + 4;
    f.call(0x8c01c968, fn_8c01c968, 0x8c04c21c);
looked_up:
    r[10] = r[0];
    if (r[10] != 0) goto report;
    if (f.ld32(r[15]) == 0 || f.ld32(r[15] + 4) == 0) {
        r[10] = kBankEntryEmpty;
        goto report;
    }
    f.st32(rb::kRequest1, 1);
    f.st8(rb::kRequest1 + 4, f.ld8(r[14]));
    f.st8(rb::kRequest1 + 5, r[11]);
    f.st8(rb::kRequest1 + 6, r[13]);
    f.st8(rb::kRequest1 + 7, r[12] * 8);
    r[4] = rb::kRequest1;
    f.call(kSubmit, fn_8c031eb0, 0x8c04c26a);
submitted:
    r[10] = r[0];
report:
    if (r[10] != 0) sound::report(f, r[10], 0x8c04c282);
reported:
    r[0] = r[10];
    r[15] += 8;
    ctx.pr = f.pop();
    for (u32 n = 10; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Request 2: byte +5 is 0 when the slot's word +104 is 1, else 1. Register r14 the code.
TAVUN_FUNCTION(fn_8c04c2a4) {
    Fn f(ctx, mem, resume_pc, 0x8c04c2a4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04c2a4: goto entry;
    case 0x8c04c2f4: goto submitted;
    case 0x8c04c30c: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = sound::check_slot(f);
    if (r[14] != 0) goto report;
    f.st32(rb::kRequest2, 2);
    f.st8(rb::kRequest2 + 4, f.ld8(r[4]));
    f.st8(rb::kRequest2 + 5, f.ld32(r[4] + ds::kMode) == 1 ? 0 : 1);
    r[4] = rb::kRequest2;
    f.call(kSubmit, fn_8c031eb0, 0x8c04c2f4);
submitted:
    r[14] = r[0];
report:
    if (r[14] != 0) sound::report(f, r[14], 0x8c04c30c);
reported:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Request 14, then (once queued) the slot default reset. Registers: r14 the code, r13 the slot.
TAVUN_FUNCTION(fn_8c04c13c) {
    Fn f(ctx, mem, resume_pc, 0x8c04c13c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04c13c: goto entry;
    case 0x8c04c17e: goto submitted;
    case 0x8c04c188: goto reset_done;
    case 0x8c04c198: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = sound::check_slot(f);
    if (r[14] != 0) goto report;
    r[13] = r[4];
    f.st32(rb::kRequest14, 14);
    f.st8(rb::kRequest14 + 4, f.ld8(r[13]));
    r[4] = rb::kRequest14;
    f.call(kSubmit, fn_8c031eb0, 0x8c04c17e);
submitted:
    r[14] = r[0];
    if (r[14] != 0) goto report;
    r[4] = r[13];
    f.call(0x8c055a1c, fn_8c055a1c, 0x8c04c188);
reset_done:
report:
    if (r[14] != 0) sound::report(f, r[14], 0x8c04c198);
reported:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_03) = {
    TAVUN_ROW(0x8c04c0b8, fn_8c04c0b8, 0x8c04c13c),
    TAVUN_ROW(0x8c04c13c, fn_8c04c13c, 0x8c04c1b4),
    TAVUN_ROW(0x8c04c1b4, fn_8c04c1b4, 0x8c04c2a4),
    TAVUN_ROW(0x8c04c2a4, fn_8c04c2a4, 0x8c04c328),
};

}  // namespace orvex::gen
