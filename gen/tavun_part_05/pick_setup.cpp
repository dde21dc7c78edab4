// Member pick set-up. Its frame (below pr) holds, from +0: the player counter, the slot
// counter, the preset row (a signed byte), the file-number list (7 bytes at +12), the block
// just loaded (+20, released through its address), the TaskRecord (+24), the file counter
// (+28), the drawn character (+32) and the slot's old colour (+36). Nothing of it survives a run.
#include "gen/tavun_part_05/pick_setup.h"

#include "gen/fpu.h"
#include "gen/records/game_state.h"
#include "gen/records/player.h"
#include "gen/records/select_scene.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_05/char_picks.h"
#include "gen/tavun_part_05/element_tables.h"
#include "gen/tavun_part_05/random_draw.h"
#include "gen/tavun_part_06/colour_variants.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_08/player_records.h"
#include "gen/tavun_part_08/texture_load_table.h"
#include "gen/tavun_part_09/load_slots.h"
#include "gen/tavun_part_11/char_data.h"
#include "gen/tavun_part_14/packed_block.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

namespace sel = select_scene;
namespace gs = game_state;

constexpr u32 kFrame = 40;
constexpr u32 kPlayer = 0, kSlot = 4, kRow = 8, kFiles = 12, kBlock = 20, kTask = 24,
              kFile = 28, kDrawn = 32, kOldColour = 36;

// pick_phase values of the set-up.
constexpr u32 kPhaseTeams = 0, kPhaseFiles = 16, kPhaseRecords = 32, kPhaseQueue = 33,
              kPhaseTextures = 34, kPhaseDataSet = 48;

constexpr u32 kRowScale = 0x8c069bdc;     // K1
constexpr u32 kCharScale = 0x8c069be0;    // K2
constexpr u32 kPickedScale = 0x8c069d0c;  // K3
constexpr u32 kCpuScale = 0x8c069e4c;     // K4
constexpr u32 kCpuTeamRow = 0x8c27ca9d;   // u8
constexpr u32 kFileNames = 0x8c1293fc;    // u32[42]
constexpr u32 kLastFile = 41;
constexpr u32 kDataSetNames = 0x8c1294ac;
constexpr u32 kGroupParams = 0x8c129018;
constexpr u32 kGroupParams2 = 0x8c129034;
constexpr u32 kHeldBlocks = 0x8c35b158;
constexpr u32 kUnpack = 0x8c0ebeec;
constexpr u32 kQueueTextures = 0x8c091f22;
constexpr u32 kTexturesIdle = 0x8c091e82;
constexpr u32 kPickSceneTask = 0x8c06a218;
constexpr u32 kFirstRankedChar = 32;

u32 rec(Fn& f) { return player::record(f.ld32(f.r[15] + kPlayer)); }
u32 slot(Fn& f) { return rec(f) + player::kTeam + player::kSlotSize * f.ld32(f.r[15] + kSlot); }
u32 sext8(u32 v) { return u32(s32(s8(u8(v)))); }

// FPUL = FTRC((FLOAT(r0) x FLOAT(size)) x the constant at `scale`), single or double as FPSCR.PR.
void scaled_by_size(Fn& f, u32 size, u32 scale) {
    f.c.fpul = f.r[0];
    fpu::float_(f.c, 0);
    f.c.fpul = size;
    fpu::float_(f.c, 2);
    fpu::fmul(f.c, 2, 0);
    f.c.fr[2] = fpu::from_bits(f.ld32(scale));
    fpu::fmul(f.c, 2, 0);
    fpu::ftrc(f.c, 0);
}

}  // namespace

// Single-character team: r14 = the PlayerRecord, r13 = the character (pushed with pr).
TAVUN_FUNCTION(fn_8c06abe8) {
    constexpr u32 kWanted = 0x8c06ac60, kResolved = 0x8c06ac6c;
    Fn f(ctx, mem, resume_pc, 0x8c06abe8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c06abe8: goto entry;
    case kWanted: goto wanted;
    case kResolved: goto resolved;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = player::record(r[4]);
    r[13] = u32(s32(s16(u16(r[5]))));
    f.st8(r[14] + player::kB1, 0);
    f.st8(r[14] + player::kPickedMemberConfirm, 0);
    for (u32 s = 0; s < player::kSlotCount; ++s) {
        r[1] = r[14] + player::kTeam + player::kSlotSize * s;
        f.st8(r[1] + player::kSlotColor, 0xff);
        f.st8(r[1] + player::kSlotCharId, 0xff);
    }
    r[1] = r[14] + player::kTeam;
    f.st8(r[1] + player::kSlotPickKind, 0);
    f.st8(r[1] + player::kSlotCharId, r[13]);
    f.st8(r[1] + player::kSlotColor, 0xff);
    r[4] = 0x100;
    f.call(0x8c06e2b4, fn_8c06e2b4, kWanted);
wanted:
    r[4] = r[13];
    r[5] = r[0];
    f.call(0x8c06e138, fn_8c06e138, kResolved);
resolved:
    r[1] = r[14] + player::kTeam;
    f.st8(r[1] + player::kSlotColor, r[0]);
    f.st8(r[1] + player::kSlotColorCopy, r[0]);
    for (u32 s = 1; s < player::kSlotCount; ++s) {
        r[1] = r[14] + player::kTeam + player::kSlotSize * s;
        f.st8(r[1] + player::kSlotPickKind, 0);
        f.st8(r[1] + player::kSlotCharId, r[13]);
        f.st8(r[1] + player::kSlotColor, 0);
        f.st8(r[1] + player::kSlotColorCopy, 0);
    }
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c069ad0) {
    constexpr u32 kPlayerLoop = 0x8c069b00, kRowDrawn = 0x8c069b20, kSlotLoop = 0x8c069b40,
                  kRedraw = 0x8c069b60, kCharDrawn = 0x8c069b70, kChecked = 0x8c069b80,
                  kResolved = 0x8c069ba0, kPickedDrawn = 0x8c069bc0, kRankedTeam = 0x8c069c10,
                  kCpuDrawn = 0x8c069c30, kCpuSlotLoop = 0x8c069c50, kCpuWanted = 0x8c069c70,
                  kCpuResolved = 0x8c069c80, kStatsCleared = 0x8c069cc0,
                  kElementsReset = 0x8c069d40, kFileLoop = 0x8c069d60, kLoaded = 0x8c069d80,
                  kUnpacked = 0x8c069d90, kReleased = 0x8c069da0, kRecordLoop = 0x8c069dc0,
                  kRecorded = 0x8c069dd0, kQueued = 0x8c069df0, kIdleTested = 0x8c069e10,
                  kSlotsReset = 0x8c069e20, kHeldForgotten = 0x8c069e30,
                  kDataSetTested = 0x8c069e60, kRegistered = 0x8c069e80,
                  kSetHeldForgotten = 0x8c069e90, kHandlerSet = 0x8c069ea0;
    Fn f(ctx, mem, resume_pc, 0x8c069ad0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c069ad0: goto entry;
    case kPlayerLoop: goto player_loop;
    case kRowDrawn: goto row_drawn;
    case kSlotLoop: goto slot_loop;
    case kRedraw: goto redraw;
    case kCharDrawn: goto char_drawn;
    case kChecked: goto checked;
    case kResolved: goto resolved;
    case kPickedDrawn: goto picked_drawn;
    case kRankedTeam: goto computer_done;
    case kCpuDrawn: goto cpu_drawn;
    case kCpuSlotLoop: goto cpu_slot_loop;
    case kCpuWanted: goto cpu_wanted;
    case kCpuResolved: goto cpu_resolved;
    case kStatsCleared: goto stats_cleared;
    case kElementsReset: goto elements_reset;
    case kFileLoop: goto file_loop;
    case kLoaded: goto loaded;
    case kUnpacked: goto unpacked;
    case kReleased: goto released;
    case kRecordLoop: goto record_loop;
    case kRecorded: goto recorded;
    case kQueued: goto queued;
    case kIdleTested: goto idle_tested;
    case kSlotsReset: goto slots_reset;
    case kHeldForgotten: goto done;
    case kDataSetTested: goto data_set_tested;
    case kRegistered: goto registered;
    case kSetHeldForgotten: goto set_held_forgotten;
    case kHandlerSet: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kFrame;
    f.st32(r[15] + kTask, r[4]);
    r[0] = f.ld8(sel::kPickPhase) & 0xff;
    if (r[0] == kPhaseTeams) goto phase_teams;
    if (r[0] == kPhaseFiles) goto phase_files;
    if (r[0] == kPhaseRecords) goto phase_records;
    if (r[0] == kPhaseQueue) goto phase_queue;
    if (r[0] == kPhaseTextures) goto phase_textures;
    if (r[0] == kPhaseDataSet) goto phase_data_set;
    goto done;

phase_teams:
    f.st32(r[15] + kPlayer, 0);
    if (s32(f.ld8(gs::kPlayerCount)) <= 0) goto teams_done;
player_loop:
    if (f.ld8(rec(f) + player::kHuman) != 1) goto computer;
    if (f.ld8(rec(f) + player::kSelectFlags) & player::kSelectConfirmed) goto picked_member;
    f.call(0x8c0fc8b8, fn_8c0fc8b8, kRowDrawn);
row_drawn:
    scaled_random(f, kRowScale);
    f.st32(r[15] + kRow, sext8(ctx.fpul));
    f.st32(r[15] + kSlot, 0);
slot_loop:
    r[0] = f.ld8(slot(f) + player::kSlotPickKind) & 0xff;
    if (r[0] == 1) goto redraw;
    if (r[0] == 2) {
        r[1] = f.ld8(sel::kTeamPresets + 3 * f.ld32(r[15] + kRow) + f.ld32(r[15] + kSlot));
        f.st8(slot(f) + player::kSlotCharId, r[1]);
    }
    goto colour;
redraw:
    f.call(0x8c0fc8b8, fn_8c0fc8b8, kCharDrawn);
char_drawn:
    scaled_random(f, kCharScale);
    f.st32(r[15] + kDrawn, ctx.fpul);
    r[4] = f.ld32(r[15] + kPlayer);
    r[5] = f.ld32(r[15] + kDrawn);
    r[6] = 1;
    f.call(0x8c06779c, fn_8c06779c, kChecked);
checked:
    if (r[0] != 0) {
        f.loop_head(kRedraw);
        goto redraw;
    }
    f.st8(slot(f) + player::kSlotCharId, f.ld32(r[15] + kDrawn));
colour:
    r[0] = f.ld8(slot(f) + player::kSlotPickKind) & 0xff;
    if (r[0] != 1 && r[0] != 2) goto next_slot;
    f.st32(r[15] + kOldColour, f.ld8(slot(f) + player::kSlotColor));
    f.st8(slot(f) + player::kSlotColor, 0xff);
    r[4] = f.ld8(slot(f) + player::kSlotCharId) & 0xff;
    r[5] = f.ld32(r[15] + kOldColour);
    f.call(0x8c06e138, fn_8c06e138, kResolved);
resolved:
    f.st8(slot(f) + player::kSlotColor, r[0]);
    f.st8(slot(f) + player::kSlotColorCopy, r[0]);
next_slot:
    r[1] = f.ld32(r[15] + kSlot) + 1;
    f.st32(r[15] + kSlot, r[1]);
    if (r[1] < player::kSlotCount) {
        f.loop_head(kSlotLoop);
        goto slot_loop;
    }
picked_member:
    if ((f.ld8(rec(f) + player::kSelectFlags) & player::kSelectPicked) == 0) goto next_player;
    if ((f.ld8(rec(f) + player::kPickedMemberConfirm) & 1) == 0) goto next_player;
    f.call(0x8c0fc8b8, fn_8c0fc8b8, kPickedDrawn);
picked_drawn:
    scaled_by_size(f, f.ld8(rec(f) + player::kSize) & 0xff, kPickedScale);
    f.st8(rec(f) + player::kB1, ctx.fpul);
    goto next_player;

computer:
    r[1] = f.ld8(gs::kRank) & 0xff;
    if (r[1] >= 1 && r[1] <= 7) {
        f.st8(rec(f) + player::kSize, 1);
        r[4] = f.ld32(r[15] + kPlayer);
        r[5] = kFirstRankedChar + (f.ld8(gs::kRank) & 0xff);
        f.call(0x8c06abe8, fn_8c06abe8, kRankedTeam);
        goto computer_done;
    }
    f.st8(rec(f) + player::kSize, 3);
    f.call(0x8c0fc8b8, fn_8c0fc8b8, kCpuDrawn);
cpu_drawn:
    scaled_by_size(f, f.ld8(rec(f) + player::kSize) & 0xff, kCpuScale);
    f.st8(rec(f) + player::kB1, ctx.fpul);
    for (u32 s = 0; s < player::kSlotCount; ++s) {
        r[1] = rec(f) + player::kTeam + player::kSlotSize * s;
        f.st8(r[1] + player::kSlotColor, 0xff);
        f.st8(r[1] + player::kSlotCharId, 0xff);
    }
    f.st32(r[15] + kSlot, 0);
cpu_slot_loop:
    f.st8(slot(f) + player::kSlotPickKind, 0);
    f.st8(slot(f) + player::kSlotColor, 0xff);
    r[1] = sel::drawn_team(f.ld8(kCpuTeamRow) & 0xff, f.ld32(r[15] + kPlayer)) + 2 * f.ld32(r[15] + kSlot);
    f.st32(r[15] + kDrawn, f.ld8(r[1]) & 0xff);
    r[4] = 0x100;
    f.call(0x8c06e2b4, fn_8c06e2b4, kCpuWanted);
cpu_wanted:
    r[4] = f.ld32(r[15] + kDrawn);
    r[5] = r[0];
    f.call(0x8c06e138, fn_8c06e138, kCpuResolved);
cpu_resolved:
    f.st8(slot(f) + player::kSlotCharId, f.ld32(r[15] + kDrawn));
    f.st8(slot(f) + player::kSlotColor, r[0]);
    f.st8(slot(f) + player::kSlotColorCopy, r[0]);
    r[1] = f.ld32(r[15] + kSlot) + 1;
    f.st32(r[15] + kSlot, r[1]);
    if (r[1] < player::kSlotCount) {
        f.loop_head(kCpuSlotLoop);
        goto cpu_slot_loop;
    }
computer_done:
    f.st8(rec(f) + player::kHuman, 2);
    f.st32(rec(f) + player::kAccumulator44, 0);
    f.st32(rec(f) + player::kField48, 0);
    f.st32(rec(f) + player::kField4c, 0);
    r[4] = f.ld32(r[15] + kPlayer);
    f.call(0x8c094958, fn_8c094958, kStatsCleared);
stats_cleared:
next_player:
    r[1] = f.ld32(r[15] + kPlayer) + 1;
    f.st32(r[15] + kPlayer, r[1]);
    if (s32(r[1]) < s32(f.ld8(gs::kPlayerCount))) {
        f.loop_head(kPlayerLoop);
        goto player_loop;
    }
teams_done:
    for (u32 i = 0; i < player::kRecordCount; ++i) {
        for (u32 s = 0; s < player::kSlotCount; ++s) {
            f.st8(player::team_slot(i, s) + player::kSlotFlags, 0xff);
            f.st8(player::record(i) + player::kOrder + s, 0xff);
        }
    }
    f.st8(r[15] + kFiles, 0);
    for (u32 k = 0; k < 6; ++k)
        f.st8(r[15] + kFiles + 1 + k,
              f.ld8(player::team_slot(k / 3, k % 3) + player::kSlotCharId) + 1);
    for (u32 k = 0; k < 7; ++k)
        if ((f.ld8(r[15] + kFiles + k) & 0xff) >= kLastFile) f.st8(r[15] + kFiles + k, kLastFile);
    f.call(0x8c060b48, fn_8c060b48, kElementsReset);
elements_reset:
    f.st8(sel::kPickPhase, kPhaseFiles);
    f.st8(sel::kDoneBits, 0);

phase_files:
    f.st32(r[15] + kFile, 0);
file_loop:
    r[4] = f.ld32(kFileNames + 4 * (f.ld8(r[15] + kFiles + f.ld32(r[15] + kFile)) & 0xff));
    f.call(0x8c0bd75e, fn_8c0bd75e, kLoaded);
loaded:
    f.st32(r[15] + kBlock, r[0]);
    r[4] = r[0];
    f.call(kUnpack, fn_8c0ebeec, kUnpacked);
unpacked:
    f.st32(sel::kSelectBlocks + 4 * f.ld32(r[15] + kFile), r[0]);
    r[4] = r[15] + kBlock;
    f.call(0x8c0beb70, fn_8c0beb70, kReleased);
released:
    r[1] = f.ld32(r[15] + kFile) + 1;
    f.st32(r[15] + kFile, r[1]);
    if (r[1] < sel::kSelectBlockCount) {
        f.loop_head(kFileLoop);
        goto file_loop;
    }
    f.st8(sel::kPickPhase, kPhaseRecords);
    goto done;

phase_records:
    f.st32(r[15] + kFile, 0);
record_loop:
    r[1] = f.ld32(r[15] + kFile);
    r[4] = sel::kSelectBlockRecords + 12 * r[1];
    r[5] = f.ld32(sel::kSelectBlocks + 4 * r[1]);
    r[6] = sel::kSelTextureFirst + r[1];
    r[7] = sel::kSelTextureControl;
    f.call(0x8c0129c0, fn_8c0129c0, kRecorded);
recorded:
    r[1] = f.ld32(r[15] + kFile) + 1;
    f.st32(r[15] + kFile, r[1]);
    if (r[1] < sel::kSelectBlockCount) {
        f.loop_head(kRecordLoop);
        goto record_loop;
    }
    f.st8(sel::kPickPhase, kPhaseQueue);
phase_queue:
    r[4] = sel::kPickTextureSet;
    f.call(kQueueTextures, fn_8c091f22, kQueued);
queued:
    f.st8(sel::kPickPhase, kPhaseTextures);
    goto done;

phase_textures:
    f.call(kTexturesIdle, fn_8c091e82, kIdleTested);
idle_tested:
    if (r[0] == 0) goto done;
    f.st8(sel::kPickPhase, kPhaseDataSet);
    f.call(0x8c0a9cb8, fn_8c0a9cb8, kSlotsReset);
slots_reset:
    f.call(0x8c0beb96, fn_8c0beb96, kHeldForgotten);
    goto done;

phase_data_set:
    r[4] = kDataSetNames;
    r[5] = 1;
    f.call(0x8c0bebca, fn_8c0bebca, kDataSetTested);
data_set_tested:
    if ((r[0] & 0xffff) == 0) goto done;
    f.push(0);
    f.push(0);
    f.push(kGroupParams2);
    r[4] = f.ld32(kHeldBlocks);
    r[5] = 0;
    r[6] = sel::kPickTextureSet;
    r[7] = kGroupParams;
    f.call(0x8c060bf8, fn_8c060bf8, kRegistered);
registered:
    r[15] += 12;
    f.call(0x8c0beb96, fn_8c0beb96, kSetHeldForgotten);
set_held_forgotten:
    f.st8(sel::kPickPhase, kPhaseTeams);
    r[4] = kPickSceneTask;
    r[5] = f.ld32(r[15] + kTask);
    f.call(0x8c079b32, fn_8c079b32, kHandlerSet);
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_05) = {
    TAVUN_ROW(0x8c069ad0, fn_8c069ad0, 0x8c06a218),
    TAVUN_ROW(0x8c06abe8, fn_8c06abe8, 0x8c06acf4),
};

}  // namespace orvex::gen
