// The "SHOT" ramp engine and the "PSTM" engine.
#include "gen/tavun_part_04/sound_stream_ramps.h"

#include "gen/records/sound_handle_record.h"
#include "gen/tavun_part_02/sound_driver_tables.h"
#include "gen/tavun_part_03/sound_ramp_engine.h"
#include "gen/tavun_part_04/sound_part_requests.h"
#include "gen/tavun_part_04/stream_step.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace hr = sound::handle_record;
constexpr sound::Ramp kShotRamps[] = {
    {36, 68, 4, 0x8c032e28, fn_8c032e28},
    {40, 72, 8, 0x8c032db0, fn_8c032db0},
    {60, 92, 28, 0x8c0562b8, fn_8c0562b8},
};
// Part p's ramps, as offsets from the record + 32p.
constexpr sound::Ramp kPartRamps[] = {
    {268, 396, 140, 0x8c055ef0, fn_8c055ef0},
    {272, 400, 144, 0x8c055d40, fn_8c055d40},
    {292, 420, 164, 0x8c055e00, fn_8c055e00},
};
constexpr u32 kStreamStep = 0x8c0560e8;
}  // namespace

TAVUN_FUNCTION(fn_8c04cb30) {
    sound::slot_ramp_engine<0x8c04cb30, 1120, 64, kShotRamps, 3>(ctx, mem, resume_pc);
}

// "PSTM" engine: for each in-use slot the stream step (a failure abandons the tick), then the
// ramps of each part below `part_limit`, told with r4 = the slot, r5 = the part, r6 = the integer
// part. Registers: r14 the slot index, r13 the slot, r12 the ramp index, r11 the code, r10 the
// record, r9 the part.
TAVUN_FUNCTION(fn_8c04c6cc) {
    Fn f(ctx, mem, resume_pc, 0x8c04c6cc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04c6cc: goto entry;
    case 0x8c04c700: goto next_slot;
    case 0x8c04c740: goto stepped;
    case 0x8c04c750: goto next_part;
    case 0x8c04c770: goto next_ramp;
    case 0x8c04c7a0: goto divided;
    case 0x8c04c7b4: goto told;
    case 0x8c04c9e4: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 9; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[11] = f.ld32(sound::kSystemPointer) == 0 ? 0x0d000001 : 0;
    if (r[11] != 0) goto report;
    r[14] = 0;
next_slot:
    if (r[14] >= 16) goto report;
    r[13] = f.ld32(f.ld32(sound::kSystemPointer) + sound::kDataSlots) + 8288 + 112 * r[14];
    r[10] = f.ld32(f.ld32(sound::kSystemPointer) + sound::kHandleRecords) +
            hr::kRecordSize * r[14];
    if (f.ld32(r[13] + 108) != 1) goto slot_done;
    r[4] = r[13];
    f.call(kStreamStep, fn_8c0560e8, 0x8c04c740);
stepped:
    r[11] = r[0];
    if (r[11] != 0) goto report;
    r[9] = 0;
next_part:
    if (s32(r[9]) >= s32(f.ld8(r[10] + hr::kPartLimit))) goto slot_done;
    r[12] = 0;
next_ramp:
    if (r[12] >= 3) goto part_done;
    if (!sound::ramp_moves(f, r[10] + 32 * r[9], kPartRamps[r[12]])) goto told;
    r[1] = f.ld32(r[10] + 32 * r[9] + kPartRamps[r[12]].value);
    r[0] = 256;
    f.call(0x8c0fc218, libc_sdiv, 0x8c04c7a0);
divided:
    r[4] = r[13];
    r[5] = r[9];
    r[6] = r[0];
    f.call(kPartRamps[r[12]].builder, kPartRamps[r[12]].builder_fn, 0x8c04c7b4);
told:
    r[12] += 1;
    f.loop_head(0x8c04c770);
    goto next_ramp;
part_done:
    r[9] += 1;
    f.loop_head(0x8c04c750);
    goto next_part;
slot_done:
    r[14] += 1;
    f.loop_head(0x8c04c700);
    goto next_slot;
report:
    if (r[11] != 0) sound::report(f, r[11], 0x8c04c9e4);
reported:
    r[0] = r[11];
    ctx.pr = f.pop();
    for (u32 n = 9; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c04c6cc, fn_8c04c6cc, 0x8c04ca04),
    TAVUN_ROW(0x8c04cb30, fn_8c04cb30, 0x8c04ccdc),
};

}  // namespace orvex::gen
