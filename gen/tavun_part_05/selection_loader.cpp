// Selection loader task, one step of sel_phase per frame (steps 0 -> 16 and 32 -> 33 run on in
// the same call). r14 = the task, r13 = the loop index of the 47 images; [r15] holds a packed
// block between its load and its release.
#include "gen/tavun_part_05/selection_loader.h"

#include "gen/records/char_data.h"
#include "gen/records/player.h"
#include "gen/records/select_scene.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_05/element_tables.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_08/texture_load_table.h"
#include "gen/tavun_part_09/load_slots.h"
#include "gen/tavun_part_11/char_data.h"
#include "gen/tavun_part_14/packed_block.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {
namespace sel = select_scene;

constexpr u32 kUnpack = 0x8c0ebeec;
constexpr u32 kQueueTextureSet = 0x8c091f22;
constexpr u32 kTextureSetIdle = 0x8c091e82;
constexpr u32 kSelectionRoutine = 0x8c066f5e;
}  // namespace

TAVUN_FUNCTION(fn_8c066c00) {
    constexpr u32 kPlayer = 0x8c066c40;
    constexpr u32 kSlot = 0x8c066c60;
    constexpr u32 kImage = 0x8c066c90;
    constexpr u32 kLoaded = 0x8c066ca0;
    constexpr u32 kUnpacked = 0x8c066cac;
    constexpr u32 kPackedFreed = 0x8c066cb8;
    constexpr u32 kEntry = 0x8c066cd0;
    constexpr u32 kFilled = 0x8c066ce0;
    constexpr u32 kQueued = 0x8c066cf0;
    constexpr u32 kIdleAsked = 0x8c066d00;
    constexpr u32 kFree = 0x8c066d10;
    constexpr u32 kFreed = 0x8c066d20;
    constexpr u32 kSlotsReset = 0x8c066d30;
    constexpr u32 kHeldCleared = 0x8c066d40;
    constexpr u32 kDataLoaded = 0x8c066d50;
    constexpr u32 kElementsReset = 0x8c066d60;
    constexpr u32 kDataSetAsked = 0x8c066d70;
    constexpr u32 kRegistered = 0x8c066d80;
    constexpr u32 kGroupHeldCleared = 0x8c066d90;
    constexpr u32 kHandedOver = 0x8c066da0;
    Fn f(ctx, mem, resume_pc, 0x8c066c00);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c066c00: goto entry;
    case kPlayer: goto player;
    case kSlot: goto slot;
    case kImage: goto image;
    case kLoaded: goto loaded;
    case kUnpacked: goto unpacked;
    case kPackedFreed: goto packed_freed;
    case kEntry: goto texture_entry;
    case kFilled: goto filled;
    case kQueued: goto queued;
    case kIdleAsked: goto idle_asked;
    case kFree: goto free_image;
    case kFreed: goto freed;
    case kSlotsReset: goto slots_reset;
    case kHeldCleared: goto held_cleared;
    case kDataLoaded: goto data_loaded;
    case kElementsReset: goto elements_reset;
    case kDataSetAsked: goto data_set_asked;
    case kRegistered: goto registered;
    case kGroupHeldCleared: goto group_held_cleared;
    case kHandedOver: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[14] = r[4];
    r[1] = f.ld32(sel::kSelPhase);
    if (r[1] == sel::kPhaseStart) goto start;
    if (r[1] == sel::kPhaseUnpack) goto unpack;
    if (r[1] == sel::kPhaseTextures) goto textures;
    if (r[1] == sel::kPhaseQueue) goto queue;
    if (r[1] == sel::kPhaseWaitTextures) goto wait_textures;
    if (r[1] == sel::kPhaseDataFile) goto data_file;
    if (r[1] == sel::kPhaseDataSet) goto data_set;
    goto done;

start:
    f.st8(sel::kSelFrame, 0);
    f.st8(sel::kSideSlot, 0);
    f.st8(sel::kSideSlot + 1, 1);
    f.st8(sel::kSlotOwner, 0);
    f.st8(sel::kSlotOwner + 1, 1);
    f.st8(sel::kSlotOwner + 2, 0xff);
    f.st32(sel::kSelPhase, sel::kPhaseUnpack);
    for (u32 i = 0; i < 4; ++i) f.st8(sel::kShownChar + i, 0xff);  // four fixed stores
    r[1] = 0;  // player
player:
    r[2] = player::record(r[1]);
    r[3] = f.ld8(r[2] + player::kFlags50) & 0xff;
    if ((r[3] & player::kKeepTeam) != 0 && (f.ld8(r[2] + player::kHuman) & 0xff) == 1) goto keep_team;
    r[6] = 0;  // slot
slot:
    r[7] = r[2] + player::kTeam + player::kSlotSize * r[6];
    f.st8(r[7] + player::kSlotFightCharId, 0xff);
    f.st8(r[7] + player::kSlotCharId, 0xff);
    r[6] += 1;
    if (r[6] < player::kSlotCount) {
        f.loop_head(kSlot);
        goto slot;
    }
    f.st8(r[2] + player::kSize, 3);
    f.st8(r[2] + player::kFlags50, f.ld8(r[2] + player::kFlags50) & ~player::kKeepTeam);
keep_team:
    f.st8(r[2] + player::kFlags50, f.ld8(r[2] + player::kFlags50) & ~player::kFlags50Bit1);
    r[1] += 1;
    if (r[1] < player::kRecordCount) {
        f.loop_head(kPlayer);
        goto player;
    }
    f.st8(sel::kDoneBits, 0);

unpack:
    r[13] = 0;
image:
    r[4] = f.ld32(sel::kSelImageNames + 4 * r[13]);
    f.call(0x8c0bd75e, fn_8c0bd75e, kLoaded);
loaded:
    f.st32(r[15], r[0]);
    r[4] = r[0];
    f.call(kUnpack, fn_8c0ebeec, kUnpacked);
unpacked:
    f.st32(sel::kSelImages + 4 * r[13], r[0]);
    r[4] = r[15];
    f.call(0x8c0beb70, fn_8c0beb70, kPackedFreed);
packed_freed:
    r[13] += 1;
    if (r[13] < sel::kSelImageCount) {
        f.loop_head(kImage);
        goto image;
    }
    f.st32(sel::kSelPhase, sel::kPhaseTextures);
    goto done;

textures:
    r[13] = 0;
texture_entry:
    r[4] = sel::kSelTextureEntries + sel::kSelTextureEntrySize * r[13];
    r[5] = f.ld32(sel::kSelImages + 4 * r[13]);
    r[6] = sel::kSelTextureFirst + r[13];
    r[7] = sel::kSelTextureControl;
    f.call(0x8c0129c0, fn_8c0129c0, kFilled);
filled:
    r[13] += 1;
    if (r[13] < sel::kSelImageCount) {
        f.loop_head(kEntry);
        goto texture_entry;
    }
    f.st32(sel::kSelPhase, sel::kPhaseQueue);
queue:
    r[4] = sel::kSelTextureSet;
    f.call(kQueueTextureSet, fn_8c091f22, kQueued);
queued:
    f.st32(sel::kSelPhase, sel::kPhaseWaitTextures);
    goto done;

wait_textures:
    f.call(kTextureSetIdle, fn_8c091e82, kIdleAsked);
idle_asked:
    if (r[0] == 0) goto done;
    r[13] = 0;
free_image:
    r[4] = sel::kSelImages + 4 * r[13];
    f.call(0x8c0beb70, fn_8c0beb70, kFreed);
freed:
    r[13] += 1;
    if (r[13] < sel::kSelImageCount) {
        f.loop_head(kFree);
        goto free_image;
    }
    f.call(0x8c0a9cb8, fn_8c0a9cb8, kSlotsReset);
slots_reset:
    f.call(0x8c0beb96, fn_8c0beb96, kHeldCleared);
held_cleared:
    f.st32(sel::kSelPhase, sel::kPhaseDataFile);
    goto done;

data_file:
    f.st32(sel::kSelDataBlock, 0);
    r[4] = sel::kSelDataName;
    f.call(0x8c0bd75e, fn_8c0bd75e, kDataLoaded);
data_loaded:
    f.st32(sel::kSelDataBlock, r[0]);
    f.call(0x8c060b48, fn_8c060b48, kElementsReset);
elements_reset:
    f.st32(sel::kSelPhase, sel::kPhaseDataSet);
    goto done;

data_set:
    r[4] = sel::kSelDataSetNames;
    r[5] = 1;
    f.call(0x8c0bebca, fn_8c0bebca, kDataSetAsked);
data_set_asked:
    if ((r[0] & 0xffff) == 0) goto done;
    r[4] = f.ld32(char_data::kHeldBlocks);
    r[5] = 0;
    r[6] = sel::kSelTextureSet;
    r[7] = sel::kSelGroupTableA;
    r[15] -= 12;
    f.st32(r[15], sel::kSelGroupTableB);
    f.st32(r[15] + 4, 0);
    f.st32(r[15] + 8, 0);
    f.call(0x8c060bf8, fn_8c060bf8, kRegistered);
registered:
    r[15] += 12;
    f.call(0x8c0beb96, fn_8c0beb96, kGroupHeldCleared);
group_held_cleared:
    f.st32(sel::kSelPhase, sel::kPhaseStart);
    r[4] = kSelectionRoutine;
    r[5] = r[14];
    f.call(0x8c079b32, fn_8c079b32, kHandedOver);
done:
    r[15] += 4;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_05) = {
    TAVUN_ROW(0x8c066c00, fn_8c066c00, 0x8c066f5e),
};

}  // namespace orvex::gen
