// Stream part requests. A nonzero code is reported under the routine's own address and
// returned.
#include "gen/tavun_part_04/sound_stream_requests.h"

#include "gen/records/sound_handle_record.h"
#include "gen/records/sound_request_blocks.h"
#include "gen/tavun_part_02/sound_common.h"
#include "gen/tavun_part_02/sound_requests.h"
#include "gen/tavun_part_02/sound_streams.h"
#include "gen/tavun_part_04/sound_part_requests.h"
#include "gen/tavun_part_04/sound_slot_checks.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace hr = sound::handle_record;
namespace rb = sound::request_blocks;
constexpr u32 kSubmit = 0x8c031eb0;
constexpr u32 kParts = 4;

}  // namespace

// Part reset: for each of the four parts the selector names (-1 all) whose channel is not
// negative, request 46 and the part default reset. Registers: r14 the slot, r13 the selector,
// r12 the record, r11 the part, r10 the code.
TAVUN_FUNCTION(fn_8c04c5f8) {
    Fn f(ctx, mem, resume_pc, 0x8c04c5f8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04c5f8: goto entry;
    case 0x8c04c630: goto next_part;
    case 0x8c04c66c: goto submitted;
    case 0x8c04c67a: goto part_reset;
    case 0x8c04c6ae: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 10; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[10] = sound::check_slot(f);
    if (r[10] != 0) goto report;
    r[14] = r[4];
    r[13] = u32(s32(s8(r[5])));
    r[12] = sound::record_of_slot(f, r[14]);
    r[11] = 0;
next_part:
    if (r[11] >= kParts) goto report;
    if (r[13] != r[11] && r[13] != 0xffffffff) goto part_reset;
    r[1] = f.ld8(r[12] + hr::kPartChannel + r[11]);
    if (s32(r[1]) < 0) goto part_reset;
    f.st32(rb::kRequest46, 46);
    f.st8(rb::kRequest46 + 4, r[1]);
    r[4] = rb::kRequest46;
    f.call(kSubmit, fn_8c031eb0, 0x8c04c66c);
submitted:
    r[10] = r[0];
    if (r[10] != 0) goto report;
    r[4] = r[14];
    r[5] = r[11];
    f.call(0x8c055c8c, fn_8c055c8c, 0x8c04c67a);
part_reset:
    r[11] += 1;
    f.loop_head(0x8c04c630);
    goto next_part;
report:
    if (r[10] != 0) sound::report(f, r[10], 0x8c04c6ae);
reported:
    r[0] = r[10];
    ctx.pr = f.pop();
    for (u32 n = 10; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Stream stop: request 34 for each part below `part_count` (a failure ends it), then the stop
// bookkeeping. Registers: r14 the slot, r13 the record, r12 the part, r11 the code.
TAVUN_FUNCTION(fn_8c04ca04) {
    Fn f(ctx, mem, resume_pc, 0x8c04ca04);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04ca04: goto entry;
    case 0x8c04ca34: goto next_part;
    case 0x8c04ca5c: goto submitted;
    case 0x8c04ca72: goto stopped;
    case 0x8c04ca9a: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 11; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[11] = sound::check_slot(f);
    if (r[11] != 0) goto report;
    r[14] = r[4];
    r[13] = sound::record_of_slot(f, r[14]);
    r[12] = 0;
next_part:
    if (s32(r[12]) >= s32(f.ld8(r[13] + hr::kPartsInUse))) goto bookkeeping;
    f.st32(rb::kRequest34, 34);
    f.st8(rb::kRequest34 + 4, f.ld8(r[13] + hr::kPartChannel + r[12]));
    r[4] = rb::kRequest34;
    f.call(kSubmit, fn_8c031eb0, 0x8c04ca5c);
submitted:
    r[11] = r[0];
    if (r[11] != 0) goto report;
    r[12] += 1;
    f.loop_head(0x8c04ca34);
    goto next_part;
bookkeeping:
    r[4] = r[14];
    f.call(0x8c032c90, fn_8c032c90, 0x8c04ca72);
stopped:
    r[11] = 0;
report:
    if (r[11] != 0) sound::report(f, r[11], 0x8c04ca9a);
reported:
    r[0] = r[11];
    ctx.pr = f.pop();
    for (u32 n = 11; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Record clear: `streaming` and the `source_pos` of every part below `part_count` to 0.
// Registers: r1 the record, r2 the part, r14 the code.
TAVUN_FUNCTION(fn_8c04cab8) {
    Fn f(ctx, mem, resume_pc, 0x8c04cab8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04cab8: goto entry;
    case 0x8c04caf0: goto next_part;
    case 0x8c04cb16: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = sound::check_slot(f);
    if (r[14] != 0) goto report;
    r[1] = sound::record_of_slot(f, r[4]);
    f.st32(r[1] + hr::kFeedActive, 0);
    r[2] = 0;
next_part:
    if (s32(r[2]) < s32(f.ld8(r[1] + hr::kPartsInUse))) {
        f.st32(r[1] + hr::kPartFeedOffset + 4 * r[2], 0);
        r[2] += 1;
        f.loop_head(0x8c04caf0);
        goto next_part;
    }
report:
    if (r[14] != 0) sound::report(f, r[14], 0x8c04cb16);
reported:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c04c5f8, fn_8c04c5f8, 0x8c04c6cc),
    TAVUN_ROW(0x8c04ca04, fn_8c04ca04, 0x8c04cab8),
    TAVUN_ROW(0x8c04cab8, fn_8c04cab8, 0x8c04cb30),
};

}  // namespace orvex::gen
