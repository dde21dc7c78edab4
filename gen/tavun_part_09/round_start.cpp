// Round start announcement: element 0 of group 2 plays; once it has ended the round runs
// (fight_flags bit 2), the per-round set-up runs and the task deletes itself. Scene 258 also
// starts element 79 first.
#include "gen/tavun_part_09/round_start.h"

#include "gen/records/fight_display.h"
#include "gen/records/game_state.h"
#include "gen/records/task.h"
#include "gen/tavun_part_05/element_tasks.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_09/whole_file.h"
#include "gen/tavun_part_12/fight_music.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {
namespace fd = fight_display;

constexpr u32 kState = 1;  // work byte
constexpr u32 kRoundSetup = 0x8c0cbea0;  // r4 = 0: per-round player and music set-up
constexpr u32 kAnnouncementScene = 258;

}  // namespace

// r14 = the task, r13 = its work record.
TAVUN_FUNCTION(fn_8c0a8090) {
    constexpr u32 kStarted = 0x8c0a80b4;
    constexpr u32 kTested = 0x8c0a80cc;
    constexpr u32 kExtraStarted = 0x8c0a80ec;
    constexpr u32 kSetUp = 0x8c0a8108;
    constexpr u32 kDeleted = 0x8c0a8118;
    Fn f(ctx, mem, resume_pc, 0x8c0a8090);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a8090: goto entry;
    case kStarted: goto started;
    case kTested: goto tested;
    case kExtraStarted: goto extra_started;
    case kSetUp: goto set_up;
    case kDeleted: goto deleted;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = f.ld32(r[14] + task::kData);
    switch (f.ld8(r[13] + kState) & 0xff) {
    case 0: goto start;
    case 1: goto wait;
    case 48: goto finish;
    default: goto out;
    }
start:
    r[4] = 0;
    r[5] = 1;
    r[6] = fd::kElementGroup;
    f.call(0x8c06154c, fn_8c06154c, kStarted);
started:
    f.st8(r[13] + kState, 1);
wait:
    r[4] = 0;
    r[5] = fd::kElementGroup;
    f.call(0x8c06175a, fn_8c06175a, kTested);
tested:
    if (r[0] == 0) goto out;
    f.st8(r[13] + kState, 48);
finish:
    if ((f.ld16(game_state::kScene) & 0xffff) == kAnnouncementScene)
        f.call(0x8c0a98f8, fn_8c0a98f8, kExtraStarted);
extra_started:
    f.st32(fd::kFightFlags, f.ld32(fd::kFightFlags) | fd::kRoundRunning);
    r[4] = 0;
    f.call(kRoundSetup, fn_8c0cbea0, kSetUp);
set_up:
    r[4] = r[14];
    f.call(0x8c079a54, fn_8c079a54, kDeleted);
deleted:
out:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c0a8090, fn_8c0a8090, 0x8c0a8138),
};

}  // namespace orvex::gen
