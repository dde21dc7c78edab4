// Member pick controller. r8 and pr are pushed, then a 200-byte frame: +0 the marker elements
// (u32[2][3][3]), +72 the closing elements (same layout), +144 the side panel modes (u8[3][3]),
// +156 a 9-byte table copied but not read, +168 the own work, +172 the side panel's work,
// +176 a slot panel's work, +180 the element sequence task's work, +184 the member pick task's
// work, +188 the slot panel task being worked on, +192 the slot counter, +196 the TaskRecord.
// The four tables are copied on every call, before the phase is read.
#include "gen/tavun_part_05/pick_controllers.h"

#include "gen/records/player.h"
#include "gen/records/select_scene.h"
#include "gen/records/task.h"
#include "gen/tavun_part_05/element_cues.h"
#include "gen/tavun_part_05/element_tasks.h"
#include "gen/tavun_part_05/member_picks.h"
#include "gen/tavun_part_05/side_panels.h"
#include "gen/tavun_part_05/slot_panels.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

namespace pc = pick_control;
namespace sel = select_scene;

constexpr u32 kFrame = 200;
constexpr u32 kMarkers = 0, kClosings = 72, kModes = 144, kUnread = 156, kOwn = 168,
              kSide = 172, kSlot = 176, kSeq = 180, kPick = 184, kSlotTask = 188,
              kCounter = 192, kTask = 196;
constexpr u32 kUnreadSource = 0x8c110713;
constexpr u32 kModeSource = 0x8c11071c;
constexpr u32 kClosingSource = 0x8c110728;
constexpr u32 kMarkerSource = 0x8c110770;
constexpr u32 kBlinkingLabel = 6;

u32 own(Fn& f) { return f.ld32(f.r[15] + kOwn); }
u32 player_of(Fn& f) { return f.ld8(own(f) + pc::kPlayer) & 0xff; }
u32 size_of(Fn& f) { return f.ld8(player::record(player_of(f)) + player::kSize) & 0xff; }
u32 work_of(Fn& f, u32 table_entry) { return f.ld32(f.ld32(table_entry) + task::kData); }
// Entry [player][size - 1][index] of a frame table of u32.
u32 element_at(Fn& f, u32 table) {
    const u32 i = u32(s32(s8(u8(f.ld8(f.ld32(f.r[15] + kPick) + member_pick::kIndex)))));
    return f.ld32(f.r[15] + table + 4 * (9 * player_of(f) + 3 * (size_of(f) - 1) + i)) & 0xff;
}

}  // namespace

TAVUN_FUNCTION(fn_8c06acf4) {
    constexpr u32 kUnreadCopied = 0x8c06ad1c, kModesCopied = 0x8c06ad30,
                  kClosingsCopied = 0x8c06ad44, kMarkersCopied = 0x8c06ad58,
                  kLabelLoop = 0x8c06ae40, kDeleteLoop = 0x8c06af20, kDeleted = 0x8c06af80,
                  kMarkerStarted = 0x8c06b020, kClosingStarted = 0x8c06b070,
                  kTested = 0x8c06b0c0;
    Fn f(ctx, mem, resume_pc, 0x8c06acf4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c06acf4: goto entry;
    case kUnreadCopied: goto unread_copied;
    case kModesCopied: goto modes_copied;
    case kClosingsCopied: goto closings_copied;
    case kMarkersCopied: goto markers_copied;
    case kLabelLoop: goto label_loop;
    case kDeleteLoop: goto delete_loop;
    case kDeleted: goto deleted;
    case kMarkerStarted: goto marker_started;
    case kClosingStarted: goto closing_started;
    case kTested: goto tested;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    f.st32(r[15] + kTask, r[4]);
    r[0] = 9;
    r[1] = r[15] + kUnread;
    r[2] = kUnreadSource;
    f.call(0x8c0fc658, libc_movmem_bytes, kUnreadCopied);
unread_copied:
    r[0] = 9;
    r[1] = r[15] + kModes;
    r[2] = kModeSource;
    f.call(0x8c0fc658, libc_movmem_bytes, kModesCopied);
modes_copied:
    r[0] = 72;
    r[1] = r[15] + kClosings;
    r[2] = kClosingSource;
    f.call(0x8c0fc598, fn_8c0fc598, kClosingsCopied);
closings_copied:
    r[0] = 72;
    r[1] = r[15] + kMarkers;
    r[2] = kMarkerSource;
    f.call(0x8c0fc598, fn_8c0fc598, kMarkersCopied);
markers_copied:
    r[8] = f.ld32(f.ld32(r[15] + kTask) + task::kData);
    f.st32(r[15] + kOwn, r[8]);
    r[1] = player_of(f);
    f.st32(r[15] + kPick, work_of(f, sel::kMemberPickTasks + 4 * r[1]));
    f.st32(r[15] + kSeq, work_of(f, sel::kSeqTasks + 4 * r[1]));
    f.st32(r[15] + kSide, work_of(f, sel::kSidePanelTasks + 4 * r[1]));
    r[0] = f.ld8(own(f) + pc::kPhase) & 0xff;
    if (r[0] == 0) goto phase_0;
    if (r[0] == 1) goto phase_1;
    if (r[0] == 2) goto phase_2;
    if (r[0] == 3) goto phase_3;
    goto done;

phase_0:
    f.st8(f.ld32(r[15] + kPick) + member_pick::kState, 0);
    f.st8(f.ld32(r[15] + kSeq) + element_cue::kCue, 0);
    f.st8(own(f) + pc::kPhase, 1);
    goto done;

phase_1:
    r[1] = player_of(f);
    r[2] = u32(s32(s8(u8(f.ld8(f.ld32(r[15] + kPick) + member_pick::kIndex)))));
    if (f.ld8(sel::kCursorOff + r[1]) == 0) {
        r[3] = f.ld8(r[15] + kModes + 3 * (size_of(f) - 1) + r[2]);
    } else {
        r[3] = side_panel::kHidden;
    }
    f.st8(f.ld32(r[15] + kSide) + side_panel::kMode, r[3]);
    f.st32(r[15] + kCounter, 0);
    if (size_of(f) == 0) goto labels_done;
label_loop:
    r[1] = player_of(f);
    r[2] = f.ld32(r[15] + kCounter);
    f.st32(r[15] + kSlot, work_of(f, sel::kSlotPanelTasks + 12 * r[1] + 4 * r[2]));
    r[3] = u32(s32(s8(u8(f.ld8(f.ld32(r[15] + kPick) + member_pick::kIndex)))));
    if (f.ld8(player::record(r[1]) + player::kHuman) == 1 && r[2] == r[3]) {
        r[0] = kBlinkingLabel;
    } else {
        r[0] = r[1] + 1;
    }
    f.st32(f.ld32(r[15] + kSlot) + slot_panel::kLabel, r[0]);
    f.st32(r[15] + kCounter, r[2] + 1);
    if (s32(r[2] + 1) < s32(size_of(f))) {
        f.loop_head(kLabelLoop);
        goto label_loop;
    }
labels_done:
    if (f.ld8(f.ld32(r[15] + kPick) + member_pick::kState) != 0) {
        f.st8(own(f) + pc::kPhase, 2);
        f.st32(own(f) + pc::kWord4, 0);
    }
    goto done;

phase_2:
    f.st8(f.ld32(r[15] + kSeq) + element_cue::kCue, element_cue::kCueServed);
    f.st8(f.ld32(r[15] + kSide) + side_panel::kMode, side_panel::kHidden);
    f.st32(r[15] + kCounter, 0);
    if (size_of(f) == 0) goto panels_deleted;
delete_loop:
    r[1] = sel::kSlotPanelTasks + 12 * player_of(f) + 4 * f.ld32(r[15] + kCounter);
    f.st32(r[15] + kSlotTask, f.ld32(r[1]));
    r[2] = f.ld32(f.ld32(r[15] + kSlotTask) + task::kData);
    f.st32(r[15] + kSlot, r[2]);
    f.st32(r[2] + slot_panel::kLabel, u32(-1));
    f.st32(r[2] + slot_panel::kFlash, u32(-1));
    f.st32(r[2] + slot_panel::kBackdrop, u32(-1));
    f.st32(r[2] + slot_panel::kIcon, u32(-1));
    r[4] = f.ld32(r[15] + kSlotTask);
    f.call(0x8c079a54, fn_8c079a54, kDeleted);
deleted:
    r[1] = f.ld32(r[15] + kCounter) + 1;
    f.st32(r[15] + kCounter, r[1]);
    if (s32(r[1]) < s32(size_of(f))) {
        f.loop_head(kDeleteLoop);
        goto delete_loop;
    }
panels_deleted:
    if (f.ld8(sel::kCursorOff + player_of(f)) != 0) goto marker_started;
    f.st8(own(f) + pc::kElement, element_at(f, kMarkers));
    r[4] = f.ld8(own(f) + pc::kElement) & 0xff;
    r[5] = 1;
    r[6] = 0;
    f.call(0x8c06154c, fn_8c06154c, kMarkerStarted);
marker_started:
    f.st8(own(f) + pc::kElement, element_at(f, kClosings));
    r[4] = f.ld8(own(f) + pc::kElement) & 0xff;
    r[5] = 1;
    r[6] = 0;
    f.call(0x8c06154c, fn_8c06154c, kClosingStarted);
closing_started:
    f.st8(own(f) + pc::kPhase, 3);
    goto done;

phase_3:
    r[4] = f.ld8(own(f) + pc::kElement) & 0xff;
    r[5] = 0;
    f.call(0x8c06175a, fn_8c06175a, kTested);
tested:
    if (r[0] == 1) f.st8(own(f) + pc::kPhase, pc::kFinished);
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_05) = {
    TAVUN_ROW(0x8c06acf4, fn_8c06acf4, 0x8c06b1e0),
};

}  // namespace orvex::gen
