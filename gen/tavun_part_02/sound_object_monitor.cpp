// The sound-object monitor, run after each step of an object at most once per 80 % of a
// service period (one stamp for all objects): a stream without progress while playing is a
// stall, a source that runs dry an underrun, a file record that gave up a failure; each
// leads to the object's error action.
#include "gen/tavun_part_02/sound_object_monitor.h"

#include "gen/records/sound_object.h"
#include "gen/tavun_part_00/sound_objects.h"
#include "gen/tavun_part_01/kernel_timers.h"
#include "gen/tavun_part_01/sound_object_playback.h"
#include "gen/tavun_part_02/sound_files.h"
#include "gen/tavun_part_02/sound_object_states.h"
#include "gen/tavun_part_02/sound_stream_slot_access.h"
#include "gen/tavun_part_02/sound_stream_table.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound::object;

namespace {
constexpr u32 kStamp = 0x8c121c8c;  // `sound_monitor_stamp`
constexpr u32 kErrorUnderrun = 0xffff, kErrorStall = 0xfffe;
constexpr u32 kActionStop = 1, kActionRewind = 2;
constexpr u32 kLevel = 36;
}  // namespace

// r14 object, r13 its state at entry, r12 the tick count now, then the slot's progress.
TAVUN_FUNCTION(fn_8c035a84) {
    Fn f(ctx, mem, resume_pc, 0x8c035a84);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c035a84: goto entry;
    case 0x8c035aa0: goto now_read;
    case 0x8c035aa8: goto elapsed;
    case 0x8c035ab0: goto scaled;
    case 0x8c035ab8: goto period;
    case 0x8c035ac0: goto limit;
    case 0x8c035ac8: goto stall_slot_state;
    case 0x8c035ad0: goto progress_read;
    case 0x8c035ad8: goto stall_acted;
    case 0x8c035ae0: goto underrun_slot_state;
    case 0x8c035ae8: goto level_read;
    case 0x8c035af0: goto underrun_acted;
    case 0x8c035af8: goto file_state_read;
    case 0x8c035b00: goto file_acted;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 11; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = f.ld8(r[14] + kState) & 0xff;
    f.call(0x8c021dfe, timer_get_ticks, 0x8c035aa0);
now_read:
    r[12] = r[0];
    r[4] = f.ld32(kStamp);
    r[5] = r[12];
    f.call(0x8c021e08, timer_elapsed_ticks, 0x8c035aa8);
elapsed:
    r[4] = r[0];
    f.call(0x8c021e0e, timer_scale_ticks, 0x8c035ab0);
scaled:
    r[11] = r[0];
    r[1] = 1000000;
    r[0] = f.ld32(r[14] + kStallBase);
    f.call(0x8c0fc218, libc_sdiv, 0x8c035ab8);
period:
    r[1] = r[0] * 8;
    r[0] = 10;
    f.call(0x8c0fc218, libc_sdiv, 0x8c035ac0);
limit:
    if (s32(r[11]) < s32(r[0])) goto leave;
    f.st32(kStamp, r[12]);
    if (r[13] != 3 || f.ld8(r[14] + kPaused) != 0) goto no_stall_check;
    r[4] = f.ld32(r[14] + kStream);
    f.call(0x8c0344d4, fn_8c0344d4, 0x8c035ac8);
stall_slot_state:
    if (r[0] == 3) goto no_stall_check;
    r[4] = f.ld32(r[14] + kStream);
    f.call(0x8c03499a, fn_8c03499a, 0x8c035ad0);
progress_read:
    r[12] = r[0];
    if (f.ld32(r[14] + kLastProgress) == r[12]) {
        f.st16(r[14] + kStallCount, f.ld16(r[14] + kStallCount) + 1);
        if (s32(f.ld32(r[14] + kStallBase) * 5) < s32(s16(f.ld16(r[14] + kStallCount))))
            f.st16(r[14] + kStatus, kErrorStall);
    } else {
        f.st16(r[14] + kStallCount, 0);
    }
    f.st32(r[14] + kLastProgress, r[12]);
    if (f.ld16(r[14] + kStatus) == 0) goto underrun_check;
    r[1] = f.ld8(r[14] + kStallAction);
    r[4] = r[14];
    if (r[1] == kActionStop || r[1] == kActionRewind) f.call(0x8c01dea0, fn_8c01dea0, 0x8c035ad8);
stall_acted:
    if (f.ld8(r[14] + kStallAction) != 0) {
        f.st16(r[14] + kStatus, 0);
        f.st16(r[14] + kStallCount, 0);
    }
    goto underrun_check;
no_stall_check:
    f.st16(r[14] + kStallCount, 0);
underrun_check:
    if (r[13] < 1 || r[13] > 3 || f.ld8(r[14] + kPaused) != 0) goto no_underrun_check;
    r[4] = f.ld32(r[14] + kStream);
    f.call(0x8c0344d4, fn_8c0344d4, 0x8c035ae0);
underrun_slot_state:
    if (r[0] == 3) goto no_underrun_check;
    r[4] = f.ld32(r[14] + kSource);
    r[0] = 0;
    if (r[4] != 0) call_buffer_op(f, kLevel, 1, r[6], r[7], 0x8c035ae8);
level_read:
    if (s32(r[0]) > 63) {
        f.st16(r[14] + kUnderrunCount, 0);
    } else {
        f.st16(r[14] + kUnderrunCount, f.ld16(r[14] + kUnderrunCount) + 1);
        r[1] = f.ld32(r[14] + kStallBase) * 20 * (r[13] == 3 ? 5 : 1);
        if (s32(r[1]) < s32(s16(f.ld16(r[14] + kUnderrunCount))))
            f.st16(r[14] + kStatus, kErrorUnderrun);
    }
    if (f.ld16(r[14] + kStatus) == 0) goto file_check;
    r[4] = r[14];
    r[1] = f.ld8(r[14] + kStallAction);
    if (r[1] == kActionStop) f.call(0x8c01dea0, fn_8c01dea0, 0x8c035af0);
    else if (r[1] == kActionRewind) f.call(0x8c0359fc, fn_8c0359fc, 0x8c035af0);
underrun_acted:
    if (f.ld8(r[14] + kStallAction) != 0) {
        f.st16(r[14] + kStatus, 0);
        f.st16(r[14] + kUnderrunCount, 0);
    }
    goto file_check;
no_underrun_check:
    f.st16(r[14] + kUnderrunCount, 0);
file_check:
    r[4] = f.ld32(r[14] + kFile);
    if (r[4] == 0) goto leave;
    f.call(0x8c034e3a, fn_8c034e3a, 0x8c035af8);
file_state_read:
    if (r[0] != 4) goto leave;
    r[4] = r[14];
    r[1] = f.ld8(r[14] + kStallAction);
    if (r[1] == kActionStop) f.call(0x8c01dea0, fn_8c01dea0, 0x8c035b00);
    else if (r[1] == kActionRewind) f.call(0x8c0359fc, fn_8c0359fc, 0x8c035b00);
file_acted:
    if (f.ld8(r[14] + kStallAction) != 0) {
        f.st16(r[14] + kStatus, 0);
        f.st16(r[14] + kUnderrunCount, 0);
    }
leave:
    ctx.pr = f.pop();
    for (u32 n = 11; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c035a84, fn_8c035a84, 0x8c035c94),
};

}  // namespace orvex::gen
