// The delayed action-31 candidate: the commands of a small table first, then action 31 once the
// fighter's delay has run out, unless the direction that the fighter's side makes the refusing
// one is held or the character's classification refuses it.
#include "gen/tavun_part_06/delayed_candidate.h"

#include "gen/records/fighter_control.h"
#include "gen/tavun_part_06/callees.h"
#include "gen/tavun_part_06/input_records.h"
#include "gen/tavun_part_07/input_candidates.h"
#include "gen/tavun_part_10/action_classes.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace fighter_control;
using namespace fighter_callees;

namespace {

constexpr u32 kAction = 31;
constexpr u32 kNeeded48c = 0x100000;
constexpr u32 kBlocked490 = 3;
constexpr u32 kBlocked494 = 0x08000400;

}  // namespace

// Frame: pr pushed, then 12 bytes: +8 the ActorRecord, +4 the side value S, +0 the pressed word
// P (u16). S and P start at 0.
TAVUN_FUNCTION(fn_8c077de4) {
    Fn f(ctx, mem, resume_pc, 0x8c077de4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c077de4: goto entry;
    case 0x8c077df8: goto matched;
    case 0x8c077e10: goto channel_for_pressed;
    case 0x8c077e1c: goto pressed_read;
    case 0x8c077e2c: goto block_tested;
    case 0x8c077e70: goto channel_for_mirror;
    case 0x8c077e7c: goto mirror_read;
    case 0x8c077eb0: goto classified;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 12;
    f.st32(r[15] + 8, r[4]);
    f.st32(r[15] + 4, 0);
    f.st16(r[15], 0);
    if (f.ld32(r[4] + actor::kActionFlags49c) & kInputBlocked49c) goto block_test;
    f.call(kCommandMatch, fn_8c080e08, 0x8c077df8);
matched:
    if ((r[0] & 0xffff) != kNoAction) {
        r[0] = u32(s32(s16(u16(r[0]))));
        goto done;
    }
    r[4] = f.ld32(r[15] + 8);
    if (f.ld32(r[4] + actor::kActionFlags49c) & kInputBlocked49c) goto block_test;
    r[4] = f.ld32(r[4] + actor::kDescriptor);
    f.call(kInputChannel, fn_8c07a3e2, 0x8c077e10);
channel_for_pressed:
    r[4] = r[0];
    r[5] = kPressedField;
    f.call(kInputWord, fn_8c07a47e, 0x8c077e1c);
pressed_read:
    f.st16(r[15], r[0]);
block_test:
    r[4] = f.ld32(r[15] + 8);
    f.call(0x8c077f4e, fn_8c077f4e, 0x8c077e2c);
block_tested:
    if (r[0] & 0xff) goto refused;
    r[4] = f.ld32(r[15] + 8);
    if (!(f.ld32(r[4] + kStateFlags48c) & kNeeded48c)) goto refused;
    r[0] = f.ld16(r[4] + kDelay4fc);
    if (s32(r[0]) >= 0) f.st16(r[4] + kDelay4fc, r[0] - 1);
    r[0] = f.ld16(r[4] + kDelay4fc);
    if (s32(r[0]) >= 0) goto refused;
    r[4] = f.ld32(r[4] + actor::kDescriptor);
    f.call(kInputChannel, fn_8c07a3e2, 0x8c077e70);
channel_for_mirror:
    r[4] = r[0];
    r[5] = kMirrorField;
    f.call(kInputWord, fn_8c07a47e, 0x8c077e7c);
mirror_read:
    if (!(r[0] & 1)) f.st32(r[15] + 4, 2);
    r[4] = f.ld32(r[15] + 8);
    r[1] = (f.ld32(r[15] + 4) ^ f.ld8(r[4] + kFacing)) & 2;
    r[2] = r[1] ? 0x4 : 0x8;
    if (f.ld16(r[15]) & r[2]) goto refused;
    r[5] = kAction;
    r[6] = 0;
    f.call(kClassification, fn_8c0b6440, 0x8c077eb0);
classified:
    if ((r[0] & 0xffff) == 0) goto refused;
    r[0] = kAction;
    goto done;
refused:
    r[0] = 0xffffffff;
done:
    r[15] += 12;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c077f4e) {
    Fn f(ctx, mem, resume_pc, 0x8c077f4e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c077f4e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0xffffffff;
    if (f.ld32(r[4] + actor::kStateFlags490) & kBlocked490) return f.rts();
    if (f.ld32(r[4] + actor::kActionFlags494) & kBlocked494) return f.rts();
    r[0] = 0;
    return f.rts();
}

TAVUN_ROWS(tavun_part_06) = {
    TAVUN_ROW(0x8c077de4, fn_8c077de4, 0x8c077f4e),
    TAVUN_ROW(0x8c077f4e, fn_8c077f4e, 0x8c077f92),
};

}  // namespace orvex::gen
