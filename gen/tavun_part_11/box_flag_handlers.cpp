// Box flag and screen shake handlers. The box loops walk boxes 0-3 with the count in r1.
#include "gen/tavun_part_11/box_flag_handlers.h"

#include "gen/records/a029.h"
#include "gen/records/task.h"
#include "gen/tavun_part_07/stage_shake.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace a029;

namespace {
constexpr u32 kBoxFlags = 5;        // byte of a collision box
constexpr u32 kMarkedBoxes = 4;
constexpr u32 kBit3 = 0x08;
constexpr u32 kBit4 = 0x10;
constexpr u32 kShakeBase = 22;

// The flag byte of collision box `box` of `actor`.
u32 box_flags(u32 actor, u32 box) {
    return actor + actor::kCollisionBoxes + actor::kCollisionBoxSize * box + kBoxFlags;
}
}  // namespace

TAVUN_FUNCTION(fn_8c0c24cc) {
    Fn f(ctx, mem, resume_pc, 0x8c0c24cc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c24cc: goto entry;
    case 0x8c0c24f0: goto box;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0;
    if (r[5] == 0) return f.rts();
    r[2] = f.ld32(r[5] + task::kData);
    r[1] = 0;
box:
    f.st8(box_flags(r[2], r[1]), f.ld8(box_flags(r[2], r[1])) | kBit3);
    r[1] += 1;
    if (s32(r[1]) < s32(kMarkedBoxes)) {
        f.loop_head(0x8c0c24f0);
        goto box;
    }
    r[0] = 0;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0c2524) {
    Fn f(ctx, mem, resume_pc, 0x8c0c2524);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c2524: goto entry;
    case 0x8c0c2550: goto box;
    case 0x8c0c2580: goto opposite_found;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0;
    if (r[5] == 0) return f.rts();
    f.push(ctx.pr);
    r[2] = f.ld32(r[5] + task::kData);
    r[1] = 0;
box:
    f.st8(box_flags(r[2], r[1]), f.ld8(box_flags(r[2], r[1])) | kBit4);
    r[1] += 1;
    if (s32(r[1]) < s32(kMarkedBoxes)) {
        f.loop_head(0x8c0c2550);
        goto box;
    }
    r[4] = (f.ld32(r[2] + actor::kDescriptor) >> 2) & 3;
    f.call(0x8c0a3614, fn_8c0a3614, 0x8c0c2580);
opposite_found:
    f.st32(side_record(r[0] & 0xff) + kSideTracked14, 0);
    r[0] = 0;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0c2954) {
    Fn f(ctx, mem, resume_pc, 0x8c0c2954);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c2954: goto entry;
    case 0x8c0c2970: goto shaken;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = (r[4] & 0xff) - kShakeBase;
    f.call(0x8c086fe0, fn_8c086fe0, 0x8c0c2970);
shaken:
    r[0] = 0;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0c24cc, fn_8c0c24cc, 0x8c0c251e),
    TAVUN_ROW(0x8c0c2524, fn_8c0c2524, 0x8c0c259e),
    TAVUN_ROW(0x8c0c2954, fn_8c0c2954, 0x8c0c298c),
};

}  // namespace orvex::gen
