// Latch mode update and latch value lookup. While the mode is on, bit 27 of action_flags_494 is
// set and byte_57f holds the latched value; switching off hands it back to signal_f6.

#include "gen/records/actor.h"
#include "gen/records/player.h"
#include "gen/records/task.h"
#include "gen/tavun_part_10/flag_rmw.h"
#include "gen/tavun_part_10/latch_mode.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

// The image's switch table: 14 signed halfwords, each an offset from kTableBase.
constexpr u32 kTableBase = 0x8c0ad31c;
constexpr u32 kTable = 0x8c0ad320;
constexpr u32 kTableSize = 14;
constexpr u32 kJumpSite = 0x8c0ad318;
constexpr u32 kMapsTo2 = 0x8c0ad33c;
constexpr u32 kKeeps = 0x8c0ad344;

}  // namespace

// Latch value lookup: r0 = the pending signal_f6 (which becomes 0xff) or the side's default for
// the actor's slot, then for values 0-13 the image's table picks 2, the value itself, or another
// target reached through the runtime. r1 holds the default record, r0 the value.
TAVUN_FUNCTION(fn_8c0ad29c) {
    Fn f(ctx, mem, resume_pc, 0x8c0ad29c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ad29c: goto entry;
    case kMapsTo2: goto maps_to_2;
    case kKeeps: goto keeps;
    default: return f.miss();
    }
entry:
    f.enter();
    r[2] = f.ld32(r[4] + actor::kDescriptor);
    r[1] = f.ld32(player::record((r[2] >> 2) & 3) + player::kContext58);
    r[1] = f.ld32(r[1] + task::kData);
    r[0] = f.ld8(r[4] + actor::kSignalF6) & 0xff;
    if (r[0] == 0xff) {
        r[0] = f.ld8(r[1] + 4 + ((r[2] >> 4) & 3)) & 0xff;
    } else {
        r[3] = 0xff;
        f.st8(r[4] + actor::kSignalF6, r[3]);
    }
    if (r[0] >= kTableSize) return f.rts();
    r[3] = kTableBase + f.ld16(kTable + 2 * r[0]);
    switch (f.table_jump(kJumpSite, r[3], {kMapsTo2, kKeeps})) {
    case 0: goto maps_to_2;
    case 1: goto keeps;
    default: return;
    }
maps_to_2:
    r[0] = 2;
    return f.rts();
keeps:
    r[0] &= 0xff;
    return f.rts();
}

// Latch mode update. Frame: r14 then pr pushed; r14 = the actor. The lookup's value is stored
// once: 2 in its place when the lookup gave 0.
TAVUN_FUNCTION(fn_8c0ad356) {
    Fn f(ctx, mem, resume_pc, 0x8c0ad356);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ad356: goto entry;
    case 0x8c0ad3f4: goto looked_up;
    default: return f.miss();
    }
entry:
    f.enter();
    if ((r[5] & 0xff) == 0) {
        if (f.ld32(r[4] + actor::kActionFlags494) & actor::kLatchOn) {
            r[1] = f.ld8(r[4] + actor::kLatchedValue);
            f.st8(r[4] + actor::kSignalF6, r[1]);
        }
        rmw::and32(f, r[4] + actor::kStateFlags270, 0xfffff9ff);
        rmw::and32(f, r[4] + actor::kActionFlags494, ~actor::kLatchOn);
        return f.rts();
    }
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[6] &= 0xff;
    rmw::and32(f, r[14] + actor::kStateFlags270, 0xfffff9ff);
    if (r[6] == 0) {
        rmw::or32(f, r[14] + actor::kActionFlags494, actor::kLatchOn);
        rmw::or32(f, r[14] + actor::kStateFlags270, 0x400);
        goto look_up;
    }
    if (r[6] & 0x40) {
        r[2] = 0;
        f.st8(r[14] + actor::kLatchMode57e, r[2]);
        rmw::or32(f, r[14] + actor::kStateFlags270, 0x400);
    } else if (r[6] & 0x3f) {
        r[2] = 1;
        f.st8(r[14] + actor::kLatchMode57e, r[2]);
    } else {
        r[2] = 1;
        f.st8(r[14] + actor::kLatchMode57e, r[2]);
        rmw::or32(f, r[14] + actor::kStateFlags270, 0x400);
    }
    rmw::or32(f, r[14] + actor::kActionFlags494, actor::kLatchOn);
look_up:
    r[4] = r[14];
    f.call(0x8c0ad29c, fn_8c0ad29c, 0x8c0ad3f4);
looked_up:
    r[0] &= 0xff;
    if (r[0] == 0) r[0] = 2;
    f.st8(r[14] + actor::kLatchedValue, r[0]);
    r[1] = 0;
    f.st8(r[14] + actor::kSignalF6, r[1]);
    if ((f.ld8(r[14] + actor::kLatchMode57e) & 0xff) == 0) {
        rmw::or32(f, r[14] + actor::kStateFlags270, 0x200);
        r[1] = 0xff;
        f.st8(r[14] + actor::kLatchMode57e, r[1]);
    }
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_10) = {
    TAVUN_ROW(0x8c0ad29c, fn_8c0ad29c, 0x8c0ad356),
    TAVUN_ROW(0x8c0ad356, fn_8c0ad356, 0x8c0ad548),
};

}  // namespace orvex::gen
