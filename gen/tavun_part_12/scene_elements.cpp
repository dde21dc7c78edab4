// The element-manager routines of scenes 0x308, 0x304, 0x305 and 0x306: step machines that
// start elements of group 0 (mode 1), wait for them, count frames, read the players' input and
// finally set the scene's done byte for the step routine of the system task.
#include "gen/tavun_part_12/scene_elements.h"

#include "gen/records/credits.h"
#include "gen/records/game_state.h"
#include "gen/records/scene_tasks.h"
#include "gen/records/task.h"
#include "gen/tavun_part_00/screen_triangles.h"
#include "gen/tavun_part_05/element_tables.h"
#include "gen/tavun_part_05/element_tasks.h"
#include "gen/tavun_part_06/input_records.h"
#include "gen/tavun_part_08/scene_flags.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_09/event_dispatch.h"
#include "gen/tavun_part_09/music_fades.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace gs = game_state;
namespace st = scene_tasks;
namespace tl = scene_tasks::score_tally;

constexpr u32 kWhite = 0xffffff, kBlack = 0;
constexpr u32 kAnyButton = 0x1f00;

// Arguments of the element manager's start (mode 1, group 0) and finished test (group 0).
void start_args(Fn& f, u32 element) {
    f.r[4] = element;
    f.r[5] = 1;
    f.r[6] = 0;
}
void finished_args(Fn& f, u32 element) {
    f.r[4] = element;
    f.r[5] = 0;
}
void background_args(Fn& f, u32 colour) {
    f.r[4] = colour;
    f.r[5] = colour;
    f.r[6] = colour;
}
// The lowest player whose join bit is set, or -1.
s32 first_joined(Fn& f) {
    const u32 bits = f.ld8(gs::kJoinBits) & 0xff;
    for (u32 p = 0; p < 4; ++p)
        if (bits & (1u << p)) return s32(p);
    return -1;
}
// The milestone threshold of the versus limit, 0 for none.
u32 milestone_threshold(u32 limit) {
    switch (limit) {
    case 1: return 10;
    case 2: return 20;
    case 3: return 30;
    case 4: return 1;
    default: return 0;
    }
}

}  // namespace

// Scene 0x308: r14 the input player.
TAVUN_FUNCTION(fn_8c0d277c) {
    Fn f(ctx, mem, resume_pc, 0x8c0d277c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d277c: goto entry;
    case 0x8c0d27a0: goto flags_set;
    case 0x8c0d27a4: goto elements_reset;
    case 0x8c0d27a8: goto banner_started;
    case 0x8c0d27ac: goto element4_started;
    case 0x8c0d27b0: goto element8_started;
    case 0x8c0d27b4: goto characters;        // element 1 or 5
    case 0x8c0d27b8: goto element2_started;
    case 0x8c0d27bc: goto element3_started;
    case 0x8c0d27c0: goto third_started;
    case 0x8c0d27c4: goto second_started;
    case 0x8c0d27c8: goto pictures_started;
    case 0x8c0d2800: goto element4_test;     // flag service
    case 0x8c0d2804: goto have_opposite;
    case 0x8c0d2808: goto element4_test;     // side lock cleared
    case 0x8c0d280c: goto element4_tested;
    case 0x8c0d2810: goto input_read;
    case 0x8c0d2840: goto fade_started;
    case 0x8c0d2844: goto element7_started;
    case 0x8c0d2848: goto element7_tested;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    switch (f.ld8(st::kScene308Step) & 0xff) {
    case 0: goto step0;
    case 1: goto step1;
    case 10: goto step10;
    case 11: goto step11;
    case 32: goto step32;
    default: goto done;
    }

step0:
    f.call(0x8c095800, fn_8c095800, 0x8c0d27a0);
flags_set:
    f.call(0x8c060ff2, fn_8c060ff2, 0x8c0d27a4);
elements_reset:
    start_args(f, (f.ld8(tl::kBase + tl::kTeamSize) & 0xff) == 3 ? 0 : 6);
    f.call(0x8c06154c, fn_8c06154c, 0x8c0d27a8);
banner_started:
    start_args(f, 4);
    f.call(0x8c06154c, fn_8c06154c, 0x8c0d27ac);
element4_started:
    start_args(f, 8);
    f.call(0x8c06154c, fn_8c06154c, 0x8c0d27b0);
element8_started:
    r[1] = f.ld8(st::kScene308Variant) & 0xff;
    if (r[1] == 0) {
        start_args(f, f.ld32(tl::kBase + tl::kControl) == 1 ? 1 : 5);
        f.call(0x8c06154c, fn_8c06154c, 0x8c0d27b4);
        goto characters;
    }
    if (r[1] != 1) goto characters;
    start_args(f, 2);
    f.call(0x8c06154c, fn_8c06154c, 0x8c0d27b8);
element2_started:
    f.st8(tl::kBase + tl::kMilestone, 0);
    r[1] = milestone_threshold(f.ld8(st::kVsLimit) & 0xff);
    if (r[1] == 0 || s32(f.ld32(tl::kBase + tl::kCounter)) < s32(r[1])) goto characters;
    start_args(f, 3);
    f.call(0x8c06154c, fn_8c06154c, 0x8c0d27bc);
element3_started:
    f.st8(tl::kBase + tl::kMilestone, 1);
characters:
    r[1] = f.ld8(tl::kBase + tl::kTeamSize) & 0xff;
    if (r[1] != 3) goto second;
    start_args(f, 89 + (f.ld8(tl::kBase + tl::kOwnChars + 2) & 0xff));
    f.call(0x8c06154c, fn_8c06154c, 0x8c0d27c0);
third_started:
second:
    r[1] = f.ld8(tl::kBase + tl::kTeamSize) & 0xff;
    if (r[1] != 3 && r[1] != 2) goto first;
    start_args(f, 49 + (f.ld8(tl::kBase + tl::kOwnChars + 1) & 0xff));
    f.call(0x8c06154c, fn_8c06154c, 0x8c0d27c4);
second_started:
first:
    r[1] = f.ld8(tl::kBase + tl::kTeamSize) & 0xff;
    if (r[1] < 1 || r[1] > 3) goto pictures_started;
    start_args(f, 9 + (f.ld8(tl::kBase + tl::kOwnChars) & 0xff));
    f.call(0x8c06154c, fn_8c06154c, 0x8c0d27c8);
pictures_started:
    f.st8(st::kScene308Step, 1);
    goto done;

step1:
    if (f.ld32(tl::kBase + tl::kControl) != 1) goto element4_test;
    if ((f.ld8(st::kFlagByteCa9d) & 0xff) == 7) {
        f.call(0x8c095800, fn_8c095800, 0x8c0d2800);
        goto element4_test;
    }
    if ((f.ld8(tl::kBase + tl::kMilestone) & 0xff) != 0) goto element4_test;
    r[4] = f.ld32(tl::kBase + tl::kSide);
    f.call(0x8c0a3614, fn_8c0a3614, 0x8c0d2804);
have_opposite:
    r[4] = r[0];
    f.call(0x8c09576c, fn_8c09576c, 0x8c0d2808);
element4_test:
    finished_args(f, 4);
    f.call(0x8c06175a, fn_8c06175a, 0x8c0d280c);
element4_tested:
    if (r[0] != 0) f.st8(st::kScene308Step, 10);
    r[1] = f.ld16(st::kScene308Countdown);
    if (s32(r[1]) >= 0) {
        f.st16(st::kScene308Countdown, r[1] - 1);
        goto done;
    }
    r[0] = 0;
    r[4] = u32(first_joined(f));
    if (s32(r[4]) >= 0) {
        r[5] = 2;
        f.call(0x8c07a47e, fn_8c07a47e, 0x8c0d2810);
    }
input_read:
    if (r[0] & kAnyButton) f.st8(st::kScene308Step, 10);
    goto done;

step10:
    f.call(0x8c0a1d8e, fn_8c0a1d8e, 0x8c0d2840);
fade_started:
    start_args(f, 7);
    f.call(0x8c06154c, fn_8c06154c, 0x8c0d2844);
element7_started:
    f.st8(st::kScene308Step, f.ld8(st::kScene308Step) + 1);
step11:
    finished_args(f, 7);
    f.call(0x8c06175a, fn_8c06175a, 0x8c0d2848);
element7_tested:
    if (r[0] != 0) f.st8(st::kScene308Step, 32);
    goto done;

step32:
    f.st8(st::kScene308Done, 1);
done:
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

namespace {
// Scene 0x304's player: the highest index below player_count in the game (0 when none is).
u32 scene304_player(Fn& f) {
    const u32 count = f.ld8(gs::kPlayerCount) & 0xff;
    const u32 in_game = f.ld8(gs::kPlayersInGame) & 0xff;
    for (u32 p = count < 8 ? count : 8; p-- > 0;)
        if (in_game & (1u << p)) return p;
    return 0;
}
}  // namespace

// Scene 0x304: r14 the player; S = scene304_seconds, F = scene304_frames.
TAVUN_FUNCTION(fn_8c0d3cb4) {
    Fn f(ctx, mem, resume_pc, 0x8c0d3cb4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d3cb4: goto entry;
    case 0x8c0d3ce0: goto flags_set;
    case 0x8c0d3ce4: goto lock_cleared;
    case 0x8c0d3ce8: goto background_drawn;
    case 0x8c0d3cec: goto elements_reset;
    case 0x8c0d3cf0: goto started;
    case 0x8c0d3d00: goto element0_tested;
    case 0x8c0d3d04: goto stopped;
    case 0x8c0d3d10: goto input_read;
    case 0x8c0d3d14: goto run_out;
    case 0x8c0d3d18: goto restart_stopped;
    case 0x8c0d3d1c: goto restart_reset;
    case 0x8c0d3d20: goto count_frame;
    case 0x8c0d3d30: goto fade_started;
    case 0x8c0d3d34: goto final_reset;
    case 0x8c0d3d38: goto final_started;
    case 0x8c0d3d40: goto element2_tested;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    r[14] = scene304_player(f);
    switch (f.ld32(st::kScene304Step)) {
    case 0: goto step0;
    case 1: goto step1;
    case 16: goto step16;
    case 32: goto step32;
    case 33: goto step33;
    case 48: goto step48;
    default: goto done;
    }

step0:
    f.call(0x8c095800, fn_8c095800, 0x8c0d3ce0);
flags_set:
    r[4] = r[14];
    f.call(0x8c09576c, fn_8c09576c, 0x8c0d3ce4);
lock_cleared:
    background_args(f, kWhite);
    f.call(0x8c010978, fn_8c010978, 0x8c0d3ce8);
background_drawn:
    f.call(0x8c060ff2, fn_8c060ff2, 0x8c0d3cec);
elements_reset:
    start_args(f, 0);
    f.call(0x8c06154c, fn_8c06154c, 0x8c0d3cf0);
started:
    f.st32(st::kScene304Step, 1);
    goto done;

step1:
    finished_args(f, 0);
    f.call(0x8c06175a, fn_8c06175a, 0x8c0d3d00);
element0_tested:
    if (r[0] == 0) goto done;
    f.call(0x8c061388, fn_8c061388, 0x8c0d3d04);
stopped:
    f.st32(st::kScene304Step, 16);
step16:
    r[4] = r[14];
    r[5] = 2;
    f.call(0x8c07a47e, fn_8c07a47e, 0x8c0d3d10);
input_read:
    if (f.ld8(credits::kCreditChangeBits) & (1u << (r[14] & 31))) {
        f.st32(st::kScene304Frames, 0);
        f.st32(st::kScene304Seconds, 20);
    }
    if ((r[0] & kAnyButton) && s32(f.ld32(st::kScene304Seconds)) <= 17) {
        f.st32(st::kScene304Frames, 0);
        f.st32(st::kScene304Seconds, f.ld32(st::kScene304Seconds) - 1);
    }
    if (s32(f.ld32(st::kScene304Frames)) >= 60) {
        f.st32(st::kScene304Frames, 0);
        f.st32(st::kScene304Seconds, f.ld32(st::kScene304Seconds) - 1);
    }
    if (s32(f.ld32(st::kScene304Seconds)) < 0) {
        f.call(0x8c061388, fn_8c061388, 0x8c0d3d14);
        goto run_out;
    }
    if (f.ld32(st::kScene304Frames) != 0) goto count_frame;
    f.call(0x8c061388, fn_8c061388, 0x8c0d3d18);
restart_stopped:
    f.call(0x8c060ff2, fn_8c060ff2, 0x8c0d3d1c);
restart_reset:
    start_args(f, 1);
    f.call(0x8c06154c, fn_8c06154c, 0x8c0d3d20);
count_frame:
    f.st32(st::kScene304Frames, f.ld32(st::kScene304Frames) + 1);
    goto done;

run_out:
    f.st32(st::kScene304Step, 32);
    f.st32(st::kScene304Seconds, 0);
step32:
    f.call(0x8c0a1d8e, fn_8c0a1d8e, 0x8c0d3d30);
fade_started:
    f.call(0x8c060ff2, fn_8c060ff2, 0x8c0d3d34);
final_reset:
    start_args(f, 2);
    f.call(0x8c06154c, fn_8c06154c, 0x8c0d3d38);
final_started:
    f.st32(st::kScene304Step, 33);
    goto done;

step33:
    finished_args(f, 2);
    f.call(0x8c06175a, fn_8c06175a, 0x8c0d3d40);
element2_tested:
    if (r[0] != 0) f.st32(st::kScene304Step, 48);
    goto done;

step48:
    f.st8(st::kScene304Done, 1);
done:
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Scene 0x305: r14 the work area (its first word W, the element shown), r13 the element row in
// the frame's copy of the row table, r12 the input word.
TAVUN_FUNCTION(fn_8c0d414e) {
    Fn f(ctx, mem, resume_pc, 0x8c0d414e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d414e: goto entry;
    case 0x8c0d4170: goto rows_copied;
    case 0x8c0d4180: goto background_drawn;
    case 0x8c0d4184: goto elements_reset;
    case 0x8c0d4188: goto opening_started;
    case 0x8c0d4190: goto opening_tested;
    case 0x8c0d4194: goto opening_stopped;
    case 0x8c0d41a0: goto question_reset;
    case 0x8c0d41a4: goto question_started;
    case 0x8c0d41b0: goto input_read;
    case 0x8c0d41c0: goto event_posted;
    case 0x8c0d41c4: goto fade_started;
    case 0x8c0d41c8: goto answer_started;
    case 0x8c0d41d0: goto answer_tested;
    case 0x8c0d41d4: goto blacked_out;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    r[15] -= st::kScene305RowsSize;
    r[14] = f.ld32(r[4] + task::kData);
    r[2] = st::kScene305Rows;
    r[1] = r[15];
    r[0] = st::kScene305RowsSize;
    f.call(0x8c0fc598, fn_8c0fc598, 0x8c0d4170);
rows_copied:
    r[1] = f.ld8(st::kScene305RowByte) & 0xff;
    r[13] = r[15] + st::kScene305RowSize * (r[1] == 1 || r[1] == 2 ? r[1] : 0);
    switch (f.ld32(st::kScene305Step)) {
    case 0: goto step0;
    case 1: goto step1;
    case 16: goto step16;
    case 17: goto step17;
    case 32: goto step32;
    case 33: goto step33;
    case 48: goto step48;
    default: goto done;
    }

step0:
    background_args(f, kWhite);
    f.call(0x8c010978, fn_8c010978, 0x8c0d4180);
background_drawn:
    f.call(0x8c060ff2, fn_8c060ff2, 0x8c0d4184);
elements_reset:
    f.st32(r[14], f.ld32(r[13]));
    start_args(f, f.ld32(r[14]));
    f.call(0x8c06154c, fn_8c06154c, 0x8c0d4188);
opening_started:
    f.st32(st::kScene304Frames, 60);
    f.st32(st::kScene304Seconds, 9);
    f.st32(st::kScene305Step, 1);
step1:
    finished_args(f, f.ld32(r[14]));
    f.call(0x8c06175a, fn_8c06175a, 0x8c0d4190);
opening_tested:
    if (r[0] == 0) goto done;
    f.call(0x8c061388, fn_8c061388, 0x8c0d4194);
opening_stopped:
    f.st32(st::kScene305Step, 16);
step16:
    f.call(0x8c060ff2, fn_8c060ff2, 0x8c0d41a0);
question_reset:
    f.st32(r[14], f.ld32(r[13] + 4));
    start_args(f, f.ld32(r[14]));
    f.call(0x8c06154c, fn_8c06154c, 0x8c0d41a4);
question_started:
    f.st32(st::kScene305Step, 17);
step17:
    r[0] = 0;
    r[4] = u32(first_joined(f));
    if (s32(r[4]) >= 0) {
        r[5] = 2;
        f.call(0x8c07a47e, fn_8c07a47e, 0x8c0d41b0);
    }
input_read:
    r[12] = r[0];
    if (s32(f.ld32(st::kScene304Frames)) < 0) {
        f.st32(st::kScene304Frames, 60);
        f.st32(st::kScene304Seconds, f.ld32(st::kScene304Seconds) - 1);
    }
    f.st32(st::kScene304Frames, f.ld32(st::kScene304Frames) - 1);
    if (s32(f.ld32(st::kScene304Seconds)) < 0) {
        r[12] |= 0x800;
        f.st32(st::kScene304Seconds, 0);
    }
    if (r[12] & 0x700) {
        r[1] = r[12] & 0x100 ? 0 : r[12] & 0x200 ? 1 : 2;
        f.st8(st::kChoiceBits, 1u << r[1]);
        f.st32(r[14], f.ld32(r[13] + 8 + 4 * r[1]));
        f.st32(st::kScene305Step, 32);
    } else if (r[12] & 0x800) {
        f.st8(st::kChoiceBits, 0);
        f.st32(r[14], f.ld32(r[13] + 20));
        f.st32(st::kScene305Step, 32);
    }
    goto done;

step32:
    r[4] = 294;
    r[5] = 0;
    f.call(0x8c0a2060, fn_8c0a2060, 0x8c0d41c0);
event_posted:
    f.call(0x8c0a1d8e, fn_8c0a1d8e, 0x8c0d41c4);
fade_started:
    start_args(f, f.ld32(r[14]));
    f.call(0x8c06154c, fn_8c06154c, 0x8c0d41c8);
answer_started:
    f.st32(st::kScene305Step, 33);
    goto done;

step33:
    finished_args(f, f.ld32(r[14]));
    f.call(0x8c06175a, fn_8c06175a, 0x8c0d41d0);
answer_tested:
    if (r[0] == 0) goto done;
    background_args(f, kBlack);
    f.call(0x8c010978, fn_8c010978, 0x8c0d41d4);
blacked_out:
    f.st32(st::kScene305Step, 48);
    goto done;

step48:
    f.st8(st::kScene305Done, 1);
done:
    r[15] += st::kScene305RowsSize;
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Scene 0x306: one element, played once.
TAVUN_FUNCTION(fn_8c0d76f8) {
    Fn f(ctx, mem, resume_pc, 0x8c0d76f8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d76f8: goto entry;
    case 0x8c0d7710: goto background_drawn;
    case 0x8c0d7714: goto elements_reset;
    case 0x8c0d7718: goto started;
    case 0x8c0d7720: goto tested;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    switch (f.ld32(st::kScene306Step)) {
    case 0: goto step0;
    case 1: goto step1;
    case 48: goto step48;
    default: goto done;
    }
step0:
    background_args(f, kWhite);
    f.call(0x8c010978, fn_8c010978, 0x8c0d7710);
background_drawn:
    f.call(0x8c060ff2, fn_8c060ff2, 0x8c0d7714);
elements_reset:
    start_args(f, 0);
    f.call(0x8c06154c, fn_8c06154c, 0x8c0d7718);
started:
    f.st32(st::kScene306Step, 1);
    goto done;
step1:
    finished_args(f, 0);
    f.call(0x8c06175a, fn_8c06175a, 0x8c0d7720);
tested:
    if (r[0] != 0) f.st32(st::kScene306Step, 48);
    goto done;
step48:
    f.st8(st::kScene306Done, 1);
done:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0d277c, fn_8c0d277c, 0x8c0d2adc),
    TAVUN_ROW(0x8c0d3cb4, fn_8c0d3cb4, 0x8c0d3ee6),
    TAVUN_ROW(0x8c0d414e, fn_8c0d414e, 0x8c0d44e4),
    TAVUN_ROW(0x8c0d76f8, fn_8c0d76f8, 0x8c0d7780),
};

}  // namespace orvex::gen
