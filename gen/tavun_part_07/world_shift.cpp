// World shift: the pending (world_shift_x, world_shift_y) moves registered objects; every
// addition is 16-bit and reads the shift word anew. r2 is the table index.
#include "gen/tavun_part_07/world_shift.h"

#include "gen/records/actor.h"
#include "gen/records/animation.h"
#include "gen/records/objects.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
// Shift the actor r4: x, y, latched x, latched y, then the moved pair from the new position.
void shift_actor(Fn& f) {
    const u32 a = f.r[4];
    f.st16(a + actor::kX, f.ld16(a + actor::kX) + f.ld16(animation::kWorldShiftX));
    f.st16(a + actor::kY, f.ld16(a + actor::kY) + f.ld16(animation::kWorldShiftY));
    f.st16(a + actor::kLatchedX, f.ld16(a + actor::kLatchedX) + f.ld16(animation::kWorldShiftX));
    f.st16(a + actor::kLatchedY, f.ld16(a + actor::kLatchedY) + f.ld16(animation::kWorldShiftY));
    f.st16(a + actor::kMovedX, f.ld16(a + actor::kX));
    f.st16(a + actor::kMovedY, f.ld16(a + actor::kY));
}

bool shift_pending(Fn& f) {
    return (f.ld16(animation::kWorldShiftX) & 0xffff) != 0 || (f.ld16(animation::kWorldShiftY) & 0xffff) != 0;
}
}  // namespace

TAVUN_FUNCTION(fn_8c084aa0) {
    Fn f(ctx, mem, resume_pc, 0x8c084aa0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c084aa0: goto entry;
    case 0x8c084ab8: goto next_object;
    default: return f.miss();
    }
entry:
    f.enter();
    if (!shift_pending(f)) return f.rts();
    r[2] = 0;
next_object:
    if (r[2] >= f.ld32(objects::kObjectCount)) goto camera;
    r[4] = f.ld32(objects::kObjects + 4 * r[2]);
    shift_actor(f);
    r[2] += 1;
    f.loop_head(0x8c084ab8);
    goto next_object;
camera:
    f.st16(animation::kCameraScrollX, f.ld16(animation::kCameraScrollX) + f.ld16(animation::kWorldShiftX));
    f.st16(animation::kCameraScrollY, f.ld16(animation::kCameraScrollY) + f.ld16(animation::kWorldShiftY));
    return f.rts();
}

TAVUN_FUNCTION(fn_8c084b54) {
    Fn f(ctx, mem, resume_pc, 0x8c084b54);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c084b54: goto entry;
    case 0x8c084b70: goto next_object;
    default: return f.miss();
    }
entry:
    f.enter();
    if (!shift_pending(f)) goto clear;
    r[2] = 0;
next_object:
    if (r[2] >= f.ld32(objects::kObjectCount)) goto clear;
    r[4] = f.ld32(objects::kObjects + 4 * r[2]);
    if ((f.ld32(r[4] + actor::kDescriptor) & actor::kTeamFighterClasses) == 0 &&
        (f.ld8(r[4] + actor::kScriptFlags438) & animation::kStaysInPlace) == 0)
        shift_actor(f);
    r[2] += 1;
    f.loop_head(0x8c084b70);
    goto next_object;
clear:
    r[0] = 0;
    f.st16(animation::kWorldShiftX, r[0]);
    f.st16(animation::kWorldShiftY, r[0]);
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c084aa0, fn_8c084aa0, 0x8c084b54),
    TAVUN_ROW(0x8c084b54, fn_8c084b54, 0x8c084c14),
};

}  // namespace orvex::gen
