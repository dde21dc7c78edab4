// One frame of an alpha animation: constant, blink, fade or swing by the record's mode; any
// other mode changes nothing. A leaf: r1-r3 scratch, r0 = 0.
#include "gen/tavun_part_07/alpha_anim.h"

#include "gen/records/alpha_anim.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace alpha_anim;

// Blink: shown for level_a frames, hidden for level_b. At each wrap of the counter level_a steps
// by the integer part of rate_a and rate_a by its step; level_b then steps the same way by
// rate_b, at the same wrap.
TAVUN_FUNCTION(fn_8c08552e) {
    Fn f(ctx, mem, resume_pc, 0x8c08552e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08552e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld8(r[4] + kMode) & 0xff;
    if (r[1] == kModeConstant) {
        f.st8(r[4] + kAlpha, 255);
    } else if (r[1] == kModeBlink) {
        r[2] = f.ld16(r[4] + kCounter);
        r[3] = (f.ld8(r[4] + kLevelA) & 0xff) + (f.ld8(r[4] + kLevelB) & 0xff);
        if (s32(r[2]) < s32(f.ld8(r[4] + kLevelA) & 0xff)) f.st8(r[4] + kAlpha, 255);
        else if (s32(r[2]) < s32(r[3])) f.st8(r[4] + kAlpha, 0);
        f.st16(r[4] + kCounter, r[2] + 1);
        if (s32(f.ld16(r[4] + kCounter)) >= s32(r[3])) f.st16(r[4] + kCounter, 0);
        if ((f.ld16(r[4] + kCounter) & 0xffff) == 0) {
            f.st8(r[4] + kLevelA, f.ld8(r[4] + kLevelA) + (s32(f.ld16(r[4] + kRateA)) >> 8));
            f.st16(r[4] + kRateA, f.ld16(r[4] + kRateA) + f.ld16(r[4] + kRateStepA));
            f.st8(r[4] + kLevelB, f.ld8(r[4] + kLevelB) + (s32(f.ld16(r[4] + kRateB)) >> 8));
            f.st16(r[4] + kRateB, f.ld16(r[4] + kRateB) + f.ld16(r[4] + kRateStepB));
        }
    } else if (r[1] == kModeFade) {
        r[2] = u32(s32(s16((f.ld8(r[4] + kAlpha) & 0xff) + (s32(f.ld16(r[4] + kRateA)) >> 8))));
        f.st16(r[4] + kRateA, f.ld16(r[4] + kRateA) + f.ld16(r[4] + kRateStepA));
        if (s32(r[2]) > 255) r[2] = 255;
        if (s32(r[2]) < 0) r[2] = 0;
        f.st8(r[4] + kAlpha, r[2]);
    } else if (r[1] == kModeSwing) {
        r[2] = u32(s32(s16((f.ld8(r[4] + kAlpha) & 0xff) + (s32(f.ld16(r[4] + kRateA)) >> 8))));
        f.st16(r[4] + kRateA, f.ld16(r[4] + kRateA) + f.ld16(r[4] + kRateStepA));
        r[3] = f.ld8(r[4] + kLevelA) & 0xff;
        if (s32(r[2]) >= s32(r[3])) r[3] = f.ld8(r[4] + kLevelB) & 0xff;
        if (s32(r[2]) < s32(f.ld8(r[4] + kLevelA) & 0xff) || s32(r[2]) > s32(r[3])) {
            f.st16(r[4] + kRateA, 0u - f.ld16(r[4] + kRateA));
            f.st16(r[4] + kRateStepA, 0u - f.ld16(r[4] + kRateStepA));
            r[2] = r[3];
        }
        f.st8(r[4] + kAlpha, r[2]);
    }
    r[0] = 0;
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c08552e, fn_8c08552e, 0x8c085704),
};

}  // namespace orvex::gen
