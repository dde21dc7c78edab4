// Developer screens. The animation viewer steps its actor's animation number (modulo 1023, the
// step down from 0 landing on 63 as the guest's 16-bit wrap gives it) and position from input
// channel 2; the stage selector steps debug_stage_choice as a signed byte and names it.
#include "gen/tavun_part_10/debug_screens.h"

#include "gen/records/actor.h"
#include "gen/records/task.h"
#include "gen/tavun_part_00/debug_text.h"
#include "gen/tavun_part_00/screen_triangles.h"
#include "gen/tavun_part_06/input_records.h"
#include "gen/tavun_part_07/animation_state.h"
#include "gen/tavun_part_07/frame_step.h"
#include "gen/tavun_part_08/object_table.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

constexpr u32 kViewerChannel = 2;
constexpr u32 kAnimationCount = 1023;
constexpr u32 kAnimationNumber = 0x274;  // u16 of the animation record at +0x268
constexpr u32 kStageChoice = 0x8c2179a1;  // s8 debug_stage_choice, 0-8
constexpr u32 kStageCount = 9;
constexpr u32 kTitle = 0x8c111804;
constexpr u32 kStageNames = 0x8c111814;  // 12 bytes each
constexpr u32 kStageNameSize = 12;

}  // namespace

// Pushes pr, then a 16-byte frame: +0 T, +4 the actor, +8 the input word, +12 the number.
TAVUN_FUNCTION(fn_8c0b9258) {
    Fn f(ctx, mem, resume_pc, 0x8c0b9258);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b9258: goto entry;
    case 0x8c0b9270: goto have_input;
    case 0x8c0b9288: goto down_mod;
    case 0x8c0b9298: goto down_requested;
    case 0x8c0b92b0: goto up_mod;
    case 0x8c0b92c0: goto up_requested;
    case 0x8c0b92d0: goto have_pressed;
    case 0x8c0b9300: goto stepped;
    case 0x8c0b9310: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 16;
    f.st32(r[15], r[4]);
    f.st32(r[15] + 4, f.ld32(r[4] + task::kData));
    r[4] = kViewerChannel;
    r[5] = 2;
    f.call(0x8c07a47e, fn_8c07a47e, 0x8c0b9270);
have_input:
    f.st32(r[15] + 8, r[0] & 0xffff);
    f.st32(r[15] + 12, f.ld16(f.ld32(r[15] + 4) + kAnimationNumber) & 0xffff);
    if ((f.ld32(r[15] + 8) & 0x100) == 0) goto up;
    r[1] = (f.ld32(r[15] + 12) - 1) & 0xffff;
    r[0] = kAnimationCount;
    f.call(0x8c0fc374, libc_smod, 0x8c0b9288);
down_mod:
    f.st32(r[15] + 12, r[0] & 0xffff);
    r[4] = u32(s32(s16(r[0])));
    r[5] = f.ld32(r[15] + 4) + actor::kAnimationState;
    f.call(0x8c0825e4, fn_8c0825e4, 0x8c0b9298);
down_requested:
up:
    if ((f.ld32(r[15] + 8) & 0x200) == 0) goto position;
    r[1] = (f.ld32(r[15] + 12) + 1) & 0xffff;
    r[0] = kAnimationCount;
    f.call(0x8c0fc374, libc_smod, 0x8c0b92b0);
up_mod:
    f.st32(r[15] + 12, r[0] & 0xffff);
    r[4] = u32(s32(s16(r[0])));
    r[5] = f.ld32(r[15] + 4) + actor::kAnimationState;
    f.call(0x8c0825e4, fn_8c0825e4, 0x8c0b92c0);
up_requested:
position:
    r[4] = kViewerChannel;
    r[5] = 1;
    f.call(0x8c07a47e, fn_8c07a47e, 0x8c0b92d0);
have_pressed:
    r[1] = f.ld32(r[15] + 4);
    if (r[0] & 1) f.st16(r[1] + 2, f.ld16(r[1] + 2) - 1);
    if (r[0] & 2) f.st16(r[1] + 2, f.ld16(r[1] + 2) + 1);
    if (r[0] & 4) f.st16(r[1] + 0, f.ld16(r[1] + 0) - 1);
    if (r[0] & 8) f.st16(r[1] + 0, f.ld16(r[1] + 0) + 1);
    r[4] = r[1];
    r[5] = f.ld32(r[15]);
    f.call(0x8c082616, fn_8c082616, 0x8c0b9300);
stepped:
    r[4] = f.ld32(r[15] + 4);
    f.call(0x8c08d898, fn_8c08d898, 0x8c0b9310);
done:
    r[15] += 16;
    ctx.pr = f.pop();
    return f.rts();
}

// Pushes pr, then one stack word (0, the input record number). The text routine's format word
// is pushed below it for each print and dropped after.
TAVUN_FUNCTION(fn_8c0b9354) {
    Fn f(ctx, mem, resume_pc, 0x8c0b9354);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b9354: goto entry;
    case 0x8c0b9370: goto cleared;
    case 0x8c0b9390: goto titled;
    case 0x8c0b93b0: goto have_input;
    case 0x8c0b93f0: goto named;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 4;
    f.st32(r[15], 0);
    r[4] = 0;
    r[5] = 0xffff00;
    r[6] = 0;
    f.call(0x8c010978, fn_8c010978, 0x8c0b9370);
cleared:
    r[15] -= 4;
    f.st32(r[15], kTitle);
    r[4] = 0x30002;
    f.call(0x8c01401c, fn_8c01401c, 0x8c0b9390);
titled:
    r[15] += 4;
    r[4] = f.ld32(r[15]);
    r[5] = 2;
    f.call(0x8c07a52a, fn_8c07a52a, 0x8c0b93b0);
have_input:
    if (r[0] & 4) {
        f.st8(kStageChoice, f.ld8(kStageChoice) - 1);
        if (s32(f.ld8(kStageChoice)) < 0) f.st8(kStageChoice, kStageCount - 1);
    }
    if (r[0] & 8) {
        f.st8(kStageChoice, f.ld8(kStageChoice) + 1);
        if (s32(f.ld8(kStageChoice)) > s32(kStageCount - 1)) f.st8(kStageChoice, 0);
    }
    r[1] = f.ld8(kStageChoice);
    if (s32(r[1]) < 0 || s32(r[1]) >= s32(kStageCount)) goto done;
    r[15] -= 4;
    f.st32(r[15], kStageNames + kStageNameSize * r[1]);
    r[4] = 0x50004;
    f.call(0x8c01401c, fn_8c01401c, 0x8c0b93f0);
named:
    r[15] += 4;
done:
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_10) = {
    TAVUN_ROW(0x8c0b9258, fn_8c0b9258, 0x8c0b9354),
    TAVUN_ROW(0x8c0b9354, fn_8c0b9354, 0x8c0b94dc),
};

}  // namespace orvex::gen
