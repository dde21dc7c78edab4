// The release watch. Only one watch starts while the owner's a029 flag bit 4 is set; the watch
// clears bits 3 and 4 on the fighter of its side and team slot, which is the owner itself when
// the owner is a fighter.
#include "gen/tavun_part_11/release_watch.h"

#include "gen/records/task.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_10/effect_objects.h"
#include "gen/tavun_part_11/effect_handler.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace a029;

namespace {
constexpr u32 kWatchCallback = 0x8c0c1a12;
constexpr u32 kClassBit = 0x10000;
constexpr u32 kWatching = 0x10;     // a029_flags_59c bit 4
constexpr u32 kWatchBits = 0x18;    // bits 3 and 4
constexpr u32 kReleased = 0x10;     // state_flags_270 bit 4
}  // namespace

// Frame: [r15] the owner, then pr.
TAVUN_FUNCTION(fn_8c0c1a60) {
    Fn f(ctx, mem, resume_pc, 0x8c0c1a60);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c1a60: goto entry;
    case 0x8c0c1aa0: goto allocated;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(f.ld32(r[5] + task::kData));
    if (f.ld8(f.ld32(r[15]) + kFlags59c) & kWatching) {
        r[0] = 0;
        goto done;
    }
    stand_alone_allocation(f, r[5], kWatchCallback);
    f.call(0x8c0b16d4, fn_8c0b16d4, 0x8c0c1aa0);
allocated:
    r[15] += 8;
    if (r[0] == 0) goto done;
    r[2] = f.ld32(r[15]);
    owner_descriptor(f, f.ld32(r[0] + task::kData), r[2], kClassBit);
    f.st8(r[2] + kFlags59c, f.ld8(r[2] + kFlags59c) | kWatchBits);
done:
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

// Frame: [r15] the task, then pr.
TAVUN_FUNCTION(fn_8c0c1a12) {
    Fn f(ctx, mem, resume_pc, 0x8c0c1a12);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c1a12: goto entry;
    case 0x8c0c1a28: goto fighter_found;
    case 0x8c0c1a40: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[4]);
    r[4] = f.ld32(f.ld32(r[4] + task::kData) + actor::kDescriptor);
    f.call(0x8c0a3806, fn_8c0a3806, 0x8c0c1a28);
fighter_found:
    r[1] = r[0];
    r[0] = f.ld32(r[1] + actor::kStateFlags270);
    if ((r[0] & kReleased) == 0) goto done;
    f.st8(r[1] + kFlags59c, f.ld8(r[1] + kFlags59c) & ~kWatchBits);
    r[4] = f.ld32(r[15]);
    f.call(0x8c0b1788, fn_8c0b1788, 0x8c0c1a40);
done:
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0c1a12, fn_8c0c1a12, 0x8c0c1a50),
    TAVUN_ROW(0x8c0c1a60, fn_8c0c1a60, 0x8c0c1af2),
};

}  // namespace orvex::gen
