// The animation choice: the action's entry of the character's AnimationTable becomes the
// actor's animation data pointer, its first byte the action category. The byte step walks that
// data one byte per call while the actor enables it. Both mark bit 7 of +0x498.
#include "gen/tavun_part_06/animation_choice.h"

#include "gen/records/fighter_control.h"
#include "gen/tavun_part_11/variant_tables.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace fighter_control;

// Pushes pr; frame of 8 bytes: +4 the actor, +0 the action (u16). An action at or past the
// table's count, or no table, leaves pointer and category 0.
TAVUN_FUNCTION(fn_8c079176) {
    Fn f(ctx, mem, resume_pc, 0x8c079176);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c079176: goto entry;
    case 0x8c07919a: goto table_found;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 8;
    f.st32(r[15] + 4, r[4]);
    f.st16(r[15], r[5]);
    r[5] = f.ld16(r[4] + actor::kCharId) & 0xffff;
    r[6] = f.ld8(r[4] + actor::kScriptByteF7) & 0xff;
    r[4] = f.ld32(r[4] + actor::kDescriptor);
    f.call(0x8c0bcc3a, fn_8c0bcc3a, 0x8c07919a);
table_found:
    r[4] = f.ld32(r[15] + 4);
    f.st32(r[4] + actor::kAnimDataPtr, 0);
    f.st8(r[4] + actor::kActionCategory, 0);
    if (r[0] == 0) {
        f.st32(r[4] + actor::kAnimDataPtr, 0);
        f.st8(r[4] + actor::kActionCategory, 0);
    } else {
        r[5] = f.ld16(r[15]) & 0xffff;
        if (r[5] < (f.ld16(r[0]) & 0xffff)) {
            r[1] = r[0] + (f.ld16(r[0] + 2 + 2 * r[5]) & 0xffff);
            f.st32(r[4] + actor::kAnimDataPtr, r[1]);
            f.st8(r[4] + actor::kActionCategory, f.ld8(r[1]));
        }
    }
    r[0] = f.ld32(r[4] + actor::kActionFlags498) | kAnimationChanged498;
    f.st32(r[4] + actor::kActionFlags498, r[0]);
    r[15] += 8;
    ctx.pr = f.pop();
    return f.rts();
}

// Leaf with a 16-byte frame, the actor at +12. r0 = the last value loaded or stored: the byte
// +0x281 or the word +0x270 when a gate is closed, else the new +0x498.
TAVUN_FUNCTION(fn_8c079230) {
    Fn f(ctx, mem, resume_pc, 0x8c079230);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c079230: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 16;
    f.st32(r[15] + 12, r[4]);
    r[0] = f.ld8(r[4] + kFlags281);
    if (!(r[0] & kByteStep281)) goto done;
    r[0] = f.ld32(r[4] + actor::kStateFlags270);
    if (!(r[0] & kByteStep270)) goto done;
    r[1] = f.ld32(r[4] + actor::kAnimDataPtr);
    if (r[1] != 0) {
        r[1] += 1;
        f.st32(r[4] + actor::kAnimDataPtr, r[1]);
        f.st8(r[4] + actor::kActionCategory, f.ld8(r[1]));
    } else {
        f.st8(r[4] + actor::kActionCategory, 0);
    }
    r[0] = f.ld32(r[4] + actor::kActionFlags498) | kAnimationChanged498;
    f.st32(r[4] + actor::kActionFlags498, r[0]);
done:
    r[15] += 16;
    return f.rts();
}

TAVUN_ROWS(tavun_part_06) = {
    TAVUN_ROW(0x8c079176, fn_8c079176, 0x8c079230),
    TAVUN_ROW(0x8c079230, fn_8c079230, 0x8c07929a),
};

}  // namespace orvex::gen
