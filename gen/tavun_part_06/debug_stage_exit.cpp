// Debug stage exit: one frame of the selector screen, then InputRecord 0's word +0x06
// (selector 2, zero-extended); bit 0x100 makes the fight scene the task's callback. r14 = the
// task (pushed with pr).
#include "gen/tavun_part_06/debug_stage_exit.h"

#include "gen/tavun_part_06/input_records.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_10/debug_screens.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {
constexpr u32 kStageSelector = 0x8c0b9354;
constexpr u32 kFightScene = 0x8c0ca038;
constexpr u32 kStartButton = 0x100;
}  // namespace

TAVUN_FUNCTION(fn_8c06e0f2) {
    constexpr u32 kShown = 0x8c06e100, kRead = 0x8c06e10c, kHandlerSet = 0x8c06e124;
    Fn f(ctx, mem, resume_pc, 0x8c06e0f2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c06e0f2: goto entry;
    case kShown: goto shown;
    case kRead: goto read;
    case kHandlerSet: goto handler_set;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(kStageSelector, fn_8c0b9354, kShown);
shown:
    r[4] = 0;
    r[5] = 2;
    f.call(0x8c07a47e, fn_8c07a47e, kRead);
read:
    if ((r[0] & 0xffff & kStartButton) == 0) goto done;
    r[4] = kFightScene;
    r[5] = r[14];
    f.call(0x8c079b32, fn_8c079b32, kHandlerSet);
handler_set:
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_06) = {
    TAVUN_ROW(0x8c06e0f2, fn_8c06e0f2, 0x8c06e138),
};

}  // namespace orvex::gen
