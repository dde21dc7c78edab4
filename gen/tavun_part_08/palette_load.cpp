// The palette file load step goes through load slot 0 of the data loader: it starts the load
// when the slot is free, answers 0 while it is pending, then uploads 160 entries of the file at
// palette entry 608 and frees the file. The slots are reset after every ended load.
#include "gen/tavun_part_08/palette_load.h"

#include "gen/tavun_part_00/palettes.h"
#include "gen/tavun_part_09/load_slots.h"
#include "gen/tavun_part_09/load_task.h"
#include "gen/tavun_part_11/char_data.h"
#include "gen/tavun_part_11/font.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kPaletteFileBuffer = 0x8c12b098;  // u32 palette_file_buffer
constexpr u32 kSlot0Status = 0x8c35a398;        // s32 status word of load slot 0
constexpr u32 kSlotStatus = 0x8c0a9d9c;
constexpr u32 kResetSlots = 0x8c0a9cb8;
constexpr u32 kSlotFree = 0xffffffff;
constexpr u32 kSlotPending = 0xfffffffe;
constexpr u32 kFirstEntry = 608;
constexpr u32 kEntries = 160;
}  // namespace

// r14 keeps the file name.
TAVUN_FUNCTION(fn_8c091d88) {
    Fn f(ctx, mem, resume_pc, 0x8c091d88);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c091d88: goto entry;
    case 0x8c091d94: goto asked;
    case 0x8c091da0: goto started;
    case 0x8c091daa: goto asked_again;
    case 0x8c091dba: goto failed;
    case 0x8c091dc4: goto format_set;
    case 0x8c091dd0: goto uploaded;
    case 0x8c091dda: goto freed;
    case 0x8c091de4: goto reset;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[4] = 0;
    r[5] = 0;
    f.call(kSlotStatus, fn_8c0a9d9c, 0x8c091d94);
asked:
    if (r[0] == kSlotFree) {
        r[4] = r[14];
        r[5] = kSlot0Status;
        r[6] = kPaletteFileBuffer;
        f.call(0x8c0aa340, fn_8c0aa340, 0x8c091da0);
    }
started:
    r[4] = 0;
    r[5] = 0;
    f.call(kSlotStatus, fn_8c0a9d9c, 0x8c091daa);
asked_again:
    if (r[0] == kSlotPending) {
        r[0] = 0;
        goto out;
    }
    if (f.ld32(kPaletteFileBuffer) == 0) {
        f.call(kResetSlots, fn_8c0a9cb8, 0x8c091dba);
        goto failed;
    }
    r[4] = 0;
    f.call(0x8c012530, fn_8c012530, 0x8c091dc4);
format_set:
    r[4] = kFirstEntry;
    r[5] = kEntries;
    r[6] = f.ld32(kPaletteFileBuffer);
    f.call(0x8c0125a2, fn_8c0125a2, 0x8c091dd0);
uploaded:
    r[4] = kPaletteFileBuffer;
    f.call(0x8c0beb70, fn_8c0beb70, 0x8c091dda);
freed:
    f.call(kResetSlots, fn_8c0a9cb8, 0x8c091de4);
reset:
    r[0] = 1;
    goto out;
failed:
    r[0] = u32(-1);
out:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c091e4c) {
    Fn f(ctx, mem, resume_pc, 0x8c091e4c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c091e4c: goto entry;
    case 0x8c091e54: goto answered;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c0c8662, fn_8c0c8662, 0x8c091e54);
answered:
    r[0] = s32(r[0]) >= 0 ? 0 : u32(-1);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c091d88, fn_8c091d88, 0x8c091e0a),
    TAVUN_ROW(0x8c091e4c, fn_8c091e4c, 0x8c091e68),
};

}  // namespace orvex::gen
