// Team slot replacement: a task whose work record names a side and a team slot. One step per
// frame: release the old character (unless the opposing team uses it too) and draw a new one,
// load it, rebuild the slot's TeamSlot and actor records, delete the task.
#include "gen/tavun_part_12/team_slot_swap.h"

#include "gen/records/actor.h"
#include "gen/records/fight_scene.h"
#include "gen/records/player.h"
#include "gen/records/task.h"
#include "gen/tavun_part_05/char_picks.h"
#include "gen/tavun_part_06/actor_init.h"
#include "gen/tavun_part_06/fighter_setup.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_07/motion_helpers.h"
#include "gen/tavun_part_08/creation_counters.h"
#include "gen/tavun_part_08/sprite_objects.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_11/char_getters.h"
#include "gen/tavun_part_11/external_params.h"
#include "gen/tavun_part_12/fighter_loading.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

using namespace fight_scene;

constexpr u32 kSetUpSprite = 0x8c0939b0;  // not translated yet: r4 sprite, r5 texture set, r6 data

// The work record.
constexpr u32 kSide = 0x00;
constexpr u32 kSlot = 0x04;
constexpr u32 kStep = 0x08;

// The rebuild's frame: the stack word of the fighter data set-up.
constexpr u32 kFrame = 4;

constexpr u32 kSwapping = 0x08;  // ActorRecord +0x4f0 bit while the slot is replaced
constexpr u32 kActorFlag100 = 0x100;
constexpr u32 kSecondAction = 5;
constexpr u32 kEntryAction = 87;
constexpr u32 kTwoF = 0x40000000;  // 2.0f
constexpr u32 kFacingRight = 60, kFacingLeft = 62;
constexpr u32 kCpuControl = 0x200;
constexpr u32 kCharDataWord = 0x4a4;  // ActorRecord u8: bits 8-15 of the character's parameter
constexpr u32 kSprite = 0x9c;         // ActorRecord: the fighter's sprite object record

u32 side(Fn& f) { return f.ld32(f.r[13] + kSide); }
u32 slot(Fn& f) { return f.ld32(f.r[13] + kSlot); }
u32 team_slot(Fn& f) { return player::team_slot(side(f), slot(f)); }
// The data word of the task in the side's per-slot array at `field`.
u32 slot_actor(Fn& f, u32 field) {
    const u32 task = f.ld32(player::record(side(f)) + field + 4 * slot(f));
    return f.ld32(task + task::kData);
}

}  // namespace

// r14 the task, r13 its work record, r12 the fighter's ActorRecord, r11 the new descriptor (the
// keep flag in the first step), r10 the character.
TAVUN_FUNCTION(fn_8c0cd2c8) {
    Fn f(ctx, mem, resume_pc, 0x8c0cd2c8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0cd2c8: goto entry;
    case 0x8c0cd358: goto opponent_known;
    case 0x8c0cd3a8: goto old_released;
    case 0x8c0cd3b8: goto drawn;
    case 0x8c0cd3f8: goto loaded;
    case 0x8c0cd4b8: goto actor_set_up;
    case 0x8c0cd4d0: goto placed;
    case 0x8c0cd4ec: goto depth_known;
    case 0x8c0cd520: goto char_word_known;
    case 0x8c0cd548: goto fighter_set_up;
    case 0x8c0cd570: goto char_data_known;
    case 0x8c0cd588: goto sprite_set_up;
    case 0x8c0cd5c8: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(r[10]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    r[14] = r[4];
    r[13] = f.ld32(r[14] + task::kData);
    r[1] = f.ld32(r[13] + kStep);
    if (r[1] == 0) goto release_and_draw;
    if (r[1] == 1) goto load;
    if (r[1] == 2) goto rebuild;
    if (r[1] == 3) goto end;
    goto done;

release_and_draw:
    r[12] = slot_actor(f, player::kFighterContext);
    f.st8(r[12] + actor::kStatus4f0, f.ld8(r[12] + actor::kStatus4f0) | kSwapping);
    r[1] = 3 * side(f) + slot(f);
    f.st32(kFightSlotCurrent, r[1]);
    f.st32(kFightSlotIndex + 4 * r[1], f.ld32(kFightSlotCurrent));
    f.st32(kFightSlotTable + 4 * r[1], team_slot(f));
    r[10] = f.ld8(team_slot(f) + player::kSlotCharId);
    r[11] = 1;
    r[4] = side(f);
    f.call(0x8c0a3614, fn_8c0a3614, 0x8c0cd358);
opponent_known:
    r[0] &= 0xff;
    for (u32 i = 0; i < player::kSlotCount; ++i) {
        if (f.ld8(player::team_slot(r[0], i) + player::kSlotCharId) == r[10]) {
            r[11] = 0;
            break;
        }
    }
    if (r[11] == 0) goto old_released;
    r[1] = f.ld32(kFightSlotCurrent);
    r[4] = f.ld32(kFightSlotTable + 4 * r[1]);
    r[5] = f.ld32(kFightSlotIndex + 4 * r[1]);
    f.call(0x8c0cc184, fn_8c0cc184, 0x8c0cd3a8);
old_released:
    r[4] = side(f);
    f.call(0x8c06796c, fn_8c06796c, 0x8c0cd3b8);
drawn:
    f.st8(team_slot(f) + player::kSlotCharId, r[0]);
    f.st8(team_slot(f) + player::kSlotFightCharId, f.ld8(team_slot(f) + player::kSlotCharId));
    f.st32(r[13] + kStep, 1);
    goto done;

load:
    r[1] = f.ld32(kFightSlotCurrent);
    r[4] = f.ld32(kFightSlotTable + 4 * r[1]);
    r[5] = f.ld32(kFightSlotIndex + 4 * r[1]);
    f.call(0x8c0cd0dc, fn_8c0cd0dc, 0x8c0cd3f8);
loaded:
    if ((r[0] & 0xff) == 0) goto done;
    f.st32(r[13] + kStep, 2);
    goto done;

rebuild:
    r[12] = slot_actor(f, player::kFighterContext);
    f.st8(r[12] + actor::kStatus4f0, f.ld8(r[12] + actor::kStatus4f0) & ~kSwapping);
    if ((f.ld32(kFightFlags) & kFightEnding) != 0) {
        f.st32(r[13] + kStep, 3);
        goto done;
    }
    r[1] = team_slot(f);
    f.st16(r[1] + player::kSlotHealth, player::kFullHealth);
    f.st16(r[1] + player::kSlotField0a, f.ld16(r[1] + player::kSlotHealth));
    f.st16(r[1] + player::kSlotStun, player::kFullHealth);
    f.st16(r[1] + player::kSlotGuard, player::kFullHealth);
    r[2] = side(f);
    r[3] = slot(f);
    r[11] = (r[2] & 3) | ((r[2] << 2) & 0xc) | ((r[3] << 4) & 0x30) | kCpuControl;
    r[10] = f.ld8(r[1] + player::kSlotFightCharId) & 0xff;
    r[2] = slot_actor(f, player::kSlotTask5c);
    f.st32(r[2] + actor::kDescriptor, r[11]);
    f.st16(r[2] + actor::kCharId, r[10]);
    f.st8(r[2] + actor::kSignalF6, kSecondAction);
    f.st16(r[2] + actor::kActionId, kSecondAction);
    r[12] = slot_actor(f, player::kFighterContext);
    r[4] = r[11];
    r[5] = u32(s32(s16(r[10])));
    r[6] = r[12];
    f.call(0x8c07961e, fn_8c07961e, 0x8c0cd4b8);
actor_set_up:
    r[4] = r[12];
    r[5] = f.ld32(kStartXTable + 12 * side(f) + 4 * slot(f));
    r[6] = kStartY;
    f.call(0x8c0840ac, fn_8c0840ac, 0x8c0cd4d0);
placed:
    f.st8(r[12] + actor::kDepthSelector, 0);
    r[4] = f.ld32(r[12] + actor::kDescriptor);
    r[5] = f.ld8(r[12] + actor::kDepthSelector);
    f.call(0x8c08d170, fn_8c08d170, 0x8c0cd4ec);
depth_known:
    f.fst(0, r[12] + actor::kDepth);
    f.st32(r[12] + actor::kScaleX, kTwoF);
    f.st32(r[12] + actor::kScaleY, kTwoF);
    f.st32(r[12] + actor::kActionFlags49c, f.ld32(r[12] + actor::kActionFlags49c) | kActorFlag100);
    r[4] = f.ld16(r[12] + actor::kCharId);
    f.call(0x8c0bd284, fn_8c0bd284, 0x8c0cd520);
char_word_known:
    f.st8(r[12] + kCharDataWord, r[0] >> 8);
    f.st32(r[15], slot(f));
    r[4] = r[11];
    r[5] = u32(s32(s16(r[10])));
    r[6] = r[12];
    r[7] = side(f);
    f.call(0x8c07929a, fn_8c07929a, 0x8c0cd548);
fighter_set_up:
    f.st8(r[12] + actor::kFacing, side(f) == 0 ? kFacingLeft : kFacingRight);
    r[4] = f.ld8(team_slot(f) + player::kSlotFightCharId) & 0xff;
    f.call(0x8c0bca62, fn_8c0bca62, 0x8c0cd570);
char_data_known:
    r[4] = r[12] + kSprite;
    r[5] = kCellTextureSet;
    r[6] = r[0];
    f.call(kSetUpSprite, fn_8c0939b0, 0x8c0cd588);
sprite_set_up:
    f.st8(r[12] + actor::kStatus4f0, 0);
    f.st16(r[12] + actor::kSignalF2, kEntryAction);
    f.st16(r[12] + actor::kActionId, kEntryAction);
    f.st32(r[13] + kStep, 3);
    goto done;

end:
    r[4] = r[14];
    f.call(0x8c079a54, fn_8c079a54, 0x8c0cd5c8);
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    r[10] = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0cd2c8, fn_8c0cd2c8, 0x8c0cd7b0),
};

}  // namespace orvex::gen
