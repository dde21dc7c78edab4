// The scene table routine: by the scene that has just ended, the rank, the rank mode and the
// players' join and control marks, installs the first routine of the next scene into its task.
// The rank tables are branch offsets inside the routine's own code, read from guest memory: a
// listed case body runs here, any other offset goes through the runtime's indirect jump.
#include "gen/tavun_part_12/scene_table.h"

#include "gen/records/player.h"
#include "gen/records/scene_dispatch.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_08/players.h"
#include "gen/tavun_part_08/scene_flags.h"
#include "gen/tavun_part_09/team_queries.h"
#include "gen/tavun_part_12/credit_checks.h"
#include "gen/tavun_part_12/scene_dispatch.h"
#include "gen/tavun_part_12/top_ten.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {
namespace gs = game_state;
namespace sd = scene_dispatch;

constexpr u32 kBoardState = 0x8c0d49ee;
constexpr u32 k0ea218 = 0x8c0ea218, k0ea078 = 0x8c0ea078, k0d95bc = 0x8c0d95bc;
constexpr u32 k0a5ec8 = 0x8c0a5ec8, k0951d8 = 0x8c0951d8, k0669ee = 0x8c0669ee;
constexpr u32 k0699bc = 0x8c0699bc, k0d3754 = 0x8c0d3754, k0d73f8 = 0x8c0d73f8;
constexpr u32 k0e9cd4 = 0x8c0e9cd4, k0e9e9c = 0x8c0e9e9c, k0ea880 = 0x8c0ea880;
constexpr u32 k0ea4f0 = 0x8c0ea4f0, k0ea6b8 = 0x8c0ea6b8, k0e994c = 0x8c0e994c;
constexpr u32 k06625c = 0x8c06625c, k0ead2c = 0x8c0ead2c;

constexpr u32 kRankTable = 0x8c0cde74;  // targets 6 bytes before the table plus the entry
constexpr u32 kRankHigh = 17;
// Mode 4, 6 and 7 tables of the three paths; targets 10 bytes before the table plus the entry.
constexpr u32 kTables308[3] = {0x8c0ce10c, 0x8c0ce198, 0x8c0ce224};
constexpr u32 kTables308Marked[3] = {0x8c0ce410, 0x8c0ce49c, 0x8c0ce528};
constexpr u32 kTables30f[3] = {0x8c0ce9d8, 0x8c0cea64, 0x8c0ceaf0};

// Frame offsets from the lowered r15.
constexpr u32 kOutcome = 0, kOther = 5, kPick = 6, kActive = 7, kControl = 8, kMarks = 9,
              kCount = 10, kJoinIndex = 11, kBoard = 12, kScene = 14, kTask = 16;

// What the rank decision leads to.
enum Decision {
    kOtherMode, kOutcomeCode, kMode4High, kMode6High, kMode7High,
    kM4at44, kM4at68, kM6at44, kM6at68, kM7at44, kM7at68, kM7at92, kGone,
};

// The rank decision of modes 4, 6 and 7 on one path's tables; mode 3 when the path has it.
Decision decide(Fn& f, const u32 (&tables)[3], u32 site, bool mode3) {
    const u32 mode = f.ld8(sd::kRankMode) & 0xff;
    if (mode == 3 && mode3) return kOutcomeCode;
    const int m = mode == 4 ? 0 : mode == 6 ? 1 : mode == 7 ? 2 : -1;
    if (m < 0) return kOtherMode;
    const u32 rank = f.ld8(gs::kRank) & 0xff;
    if (rank >= kRankHigh) return Decision(kMode4High + m);
    const u32 t = tables[m];
    const u32 target = t - 10 + f.ld16(t + 2 * rank);
    const u32 at = site + 4 * u32(m);
    const int k = m == 2 ? f.table_jump(at, target, {t - 10 + 44, t - 10 + 68, t - 10 + 92})
                         : f.table_jump(at, target, {t - 10 + 44, t - 10 + 68});
    if (k < 0) return kGone;
    static constexpr Decision kBodies[3][3] = {
        {kM4at44, kM4at68, kGone}, {kM6at44, kM6at68, kGone}, {kM7at44, kM7at68, kM7at92}};
    return kBodies[m][k];
}

// Limit test: value_14 of player k reaches the limit (signed, the limit sign-extended).
bool reaches_limit(Fn& f, u32 k) {
    const u32 limit = f.ld16(sd::kValue14Limit);
    if (limit == 0xffffffff) return false;
    return s32(f.ld16(player::record(k) + player::kCount14) & 0xffff) >= s32(limit);
}
}  // namespace

// r4 = task. Pushes pr; a 20-byte frame (offsets above). Every path installs one routine.
TAVUN_FUNCTION(fn_8c0cdb98) {
    constexpr u32 kFlagged = 0x8c0cdbac, kMarked = 0x8c0cdbb4, kEntryLoop = 0x8c0cdbc4,
                  kBoardRead = 0x8c0cdc30, kInstalled = 0x8c0cdc50, kJoinLoop = 0x8c0cdf80,
                  kRankSite = 0x8c0cde60, kMarked308 = 0x8c0ce000, kPick308 = 0x8c0ce010,
                  kTables308Site = 0x8c0ce020, kTables308MarkedSite = 0x8c0ce030,
                  kCoded = 0x8c0ce040, kMarked30f = 0x8c0ce600, kPick30f = 0x8c0ce610,
                  kKept30f = 0x8c0ce620, kJoined30f = 0x8c0ce628, kTables30fSite = 0x8c0ce630,
                  kPlaced1 = 0x8c0cec00 - 0x80, kPlaced2 = 0x8c0cec00 - 0x78,
                  kGated1 = 0x8c0cec00 - 0x70, kGated2 = 0x8c0cec00 - 0x68,
                  k306a = 0x8c0ceba0, k306b = 0x8c0ceba8, k306c = 0x8c0cebb0,
                  k304a = 0x8c0cebb8, k304b = 0x8c0cebc0, k304c = 0x8c0cebc8,
                  k30ca = 0x8c0cebd0, k30cb = 0x8c0cebd8;
    Fn f(ctx, mem, resume_pc, 0x8c0cdb98);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0cdb98: goto entry;
    case kFlagged: goto flagged;
    case kMarked: goto marked;
    case kEntryLoop: goto entry_loop;
    case kBoardRead: goto board_read;
    case kInstalled: goto finish;
    case kJoinLoop: goto join_loop;
    case kMarked308: goto marked_308;
    case kPick308: goto pick_308;
    case kCoded: goto coded;
    case kMarked30f: goto marked_30f;
    case kPick30f: goto pick_30f;
    case kKept30f: goto kept_30f;
    case kJoined30f: goto joined_30f;
    case kPlaced1: goto placed_1;
    case kPlaced2: goto placed_2;
    case kGated1: goto gated_1;
    case kGated2: goto gated_2;
    case k306a: goto e306_installed;
    case k306b: goto e306_committed;
    case k306c: goto finish;
    case k304a: goto e304_installed;
    case k304b: goto e304_committed;
    case k304c: goto finish;
    case k30ca: goto e30c_installed;
    case k30cb: goto finish;
    // Case bodies of the rank table and of the nine tables of the after-fight branches.
    case 0x8c0cde96: goto rank_40;
    case 0x8c0cde9c: goto rank_46;
    case 0x8c0cdeae: goto rank_64;
    case 0x8c0cdec0: goto rank_82;
    case 0x8c0cded8: goto rank_106;
    case 0x8c0cdef0: goto rank_130;
    case 0x8c0cdf08: goto rank_154;
    case 0x8c0cdf20: goto rank_178;
    case 0x8c0cdf4c: goto rank_222;
    case 0x8c0cdf64: goto placement;
    case 0x8c0ce12e: goto mode4_44;
    case 0x8c0ce146: goto mode4_68;
    case 0x8c0ce432: goto mode4_44;
    case 0x8c0ce44a: goto mode4_68;
    case 0x8c0ce9fa: goto mode4_44;
    case 0x8c0cea12: goto mode4_68;
    case 0x8c0ce1ba: goto mode6_44;
    case 0x8c0ce1d2: goto mode6_68;
    case 0x8c0ce4be: goto mode6_44;
    case 0x8c0ce4d6: goto mode6_68;
    case 0x8c0cea86: goto mode6_44;
    case 0x8c0cea9e: goto mode6_68;
    case 0x8c0ce246: goto mode7_44;
    case 0x8c0ce25e: goto mode7_68;
    case 0x8c0ce276: goto mode7_92;
    case 0x8c0ce54a: goto mode7_44;
    case 0x8c0ce562: goto mode7_68;
    case 0x8c0ce57a: goto mode7_92;
    case 0x8c0ceb12: goto mode7_44;
    case 0x8c0ceb2a: goto mode7_68;
    case 0x8c0ceb42: goto mode7_92;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 20;
    f.st32(r[15] + kTask, r[4]);
    f.call(0x8c095814, fn_8c095814, kFlagged);
flagged:
    f.call(0x8c0a39c8, fn_8c0a39c8, kMarked);
marked:
    f.st8(r[15] + kMarks, r[0]);
    f.st8(r[15] + kMarks, r[0] & 3);
    f.st8(r[15] + kCount, 0);
entry_loop:
    r[1] = f.ld8(r[15] + kCount) & 0xff;
    if (r[1] < 4 && ((f.ld8(r[15] + kMarks) >> r[1]) & 1) != 0) {
        f.st8(r[15] + kCount, r[1] + 1);
        f.loop_head(kEntryLoop);
        goto entry_loop;
    }
    f.st16(r[15] + kScene, f.ld16(gs::kScene));
    switch (s32(f.ld16(r[15] + kScene))) {
    case 0x001:
    case 0x005:
    case 0x007:
        f.call(kBoardState, fn_8c0d49ee, kBoardRead);
        goto board_read;
    case 0x304: goto exit_306;
    case 0x305: r[4] = k0669ee; goto install;
    case 0x306: r[4] = k0951d8; goto install;
    case 0x307:
        if ((f.ld8(gs::kRank) & 0xff) >= kRankHigh) goto branch_308;
        {
            const int k = f.table_jump(
                kRankSite, kRankTable - 6 + f.ld16(kRankTable + 2 * (f.ld8(gs::kRank) & 0xff)),
                {0x8c0cde96, 0x8c0cde9c, 0x8c0cdeae, 0x8c0cdec0, 0x8c0cded8, 0x8c0cdef0,
                 0x8c0cdf08, 0x8c0cdf20, 0x8c0cdf4c, 0x8c0cdf64});
            switch (k) {
            case 0: goto rank_40;
            case 1: goto rank_46;
            case 2: goto rank_64;
            case 3: goto rank_82;
            case 4: goto rank_106;
            case 5: goto rank_130;
            case 6: goto rank_154;
            case 7: goto rank_178;
            case 8: goto rank_222;
            case 9: goto placement;
            default: return;
            }
        }
    case 0x308: goto branch_308;
    case 0x309: r[4] = k0669ee; goto install;
    case 0x30a: goto branch_30a;
    case 0x30b: r[4] = k0699bc; goto install;
    case 0x30c: goto branch_30c;
    case 0x30d: r[4] = k0699bc; goto install;
    case 0x30e: r[4] = k0669ee; goto install;
    case 0x30f: goto branch_30f;
    default: goto exit_306;  // the end piece, run as this routine's own block
    }

board_read:
    f.st16(r[15] + kBoard, r[0]);
    switch (s32(f.ld16(r[15] + kBoard))) {
    case 0: r[4] = k0ea218; goto install;
    case 1: r[4] = k0ea078; goto install;
    case 2: r[4] = (f.ld16(r[15] + kScene) & 0xffff) == 0x007 ? k0a5ec8 : k0d95bc; goto install;
    default: goto finish;  // the board state gives no other value
    }

rank_40:
    f.st8(gs::kRank, 0);
    r[4] = k0699bc;
    goto install;
rank_46:
rank_64:
    r[4] = k0699bc;
    goto install;
rank_82:
    f.st8(gs::kRank, 8);
    r[4] = k0699bc;
    goto install;
rank_106:
    f.st8(gs::kRank, 6);
    r[4] = k0699bc;
    goto install;
rank_130:
    f.st8(gs::kRank, 7);
    r[4] = k0699bc;
    goto install;
rank_154:
    f.st8(gs::kRank, 14);
    r[4] = k0e9cd4;
    goto install;
rank_178:
    f.st8(gs::kRank, 15);
    r[4] = k0e9e9c;
    goto install;
rank_222:
    f.st8(gs::kRank, 16);
    r[4] = k0ea880;
    goto install;

branch_30a:
    f.st8(r[15] + kMarks, 0);
    f.st8(r[15] + kJoinIndex, 0);
join_loop:
    r[1] = f.ld8(r[15] + kJoinIndex) & 0xff;
    if (r[1] < 4) {
        if (((f.ld8(gs::kJoinBits) >> r[1]) & 1) == 0)
            f.st8(r[15] + kMarks, f.ld8(r[15] + kMarks) | (1u << r[1]));
        f.st8(r[15] + kJoinIndex, r[1] + 1);
        f.loop_head(kJoinLoop);
        goto join_loop;
    }
    if ((f.ld8(r[15] + kMarks) & 3) == 0) {
        r[4] = k0669ee;
        goto install;
    }
    r[1] = f.ld8(gs::kRank) & 0xff;
    r[4] = (r[1] >= 1 && r[1] <= 5) ? k0699bc : k0669ee;
    goto install;

branch_30c:
    f.st16(sd::kSideBits, 0);
    if ((f.ld8(gs::kGate) & 4) == 0) goto exit_306;
    if (s32(f.ld8(gs::kRank)) >= 12) goto exit_306;
    if ((f.ld8(gs::kPlayersInGame) & 3) == 3) goto exit_306;
    if (f.ld16(sd::kValue14Limit) == 0xffffffff) goto exit_304;
    if (reaches_limit(f, 0)) goto exit_306;
    if (!reaches_limit(f, 1)) goto exit_304;
    goto exit_306;

    Decision step;  // set from the rank decision, read at `decided` with no call between
branch_308:
    if (f.ld8(r[15] + kMarks) != 0) {
        f.call(0x8c0a3b50, fn_8c0a3b50, kMarked308);
        goto marked_308;
    }
    f.call(0x8c0a3af0, fn_8c0a3af0, kPick308);
    goto pick_308;
marked_308:
    f.st8(r[15] + kControl, r[0]);
    if ((f.ld8(r[15] + kControl) & 0xff) != 0) goto placement_gated;
    step = decide(f, kTables308Marked, kTables308MarkedSite, true);
    r[4] = f.ld8(r[15] + kCount) & 0xff;
    goto decided;
pick_308:
    f.st8(r[15] + kActive, r[0]);
    f.st8(r[15] + kPick, 1);
    f.st8(r[15] + kOther, 0);
    if ((f.ld8(r[15] + kActive) & 1) != 0) {
        f.st8(r[15] + kPick, 0);
        f.st8(r[15] + kOther, 1);
    }
    if (reaches_limit(f, f.ld8(r[15] + kPick) & 0xff)) goto placement;
    step = decide(f, kTables308, kTables308Site, true);
    r[4] = f.ld8(r[15] + kPick) & 0xff;
    goto decided;

branch_30f:
    if (f.ld8(r[15] + kMarks) != 0) {
        f.call(0x8c0a3b50, fn_8c0a3b50, kMarked30f);
        goto marked_30f;
    }
    if ((f.ld16(gs::kScenePrevious) & 0xffff) != 0x308) goto exit_306;
    f.call(0x8c0a3af0, fn_8c0a3af0, kPick30f);
    goto pick_30f;
pick_30f:
    f.st8(r[15] + kActive, r[0]);
    f.st8(r[15] + kPick, 1);
    f.st8(r[15] + kOther, 0);
    if ((f.ld8(r[15] + kActive) & 1) != 0) {
        f.st8(r[15] + kPick, 0);
        f.st8(r[15] + kOther, 1);
    }
    if (reaches_limit(f, f.ld8(r[15] + kPick) & 0xff)) goto placement;
    r[4] = f.ld8(r[15] + kPick);
    f.call(0x8c0cec3c, fn_8c0cec3c, kKept30f);
kept_30f:
    r[4] = f.ld8(r[15] + kOther);
    f.call(0x8c0cec4a, fn_8c0cec4a, kJoined30f);
joined_30f:
    r[4] = k0699bc;
    goto install;
marked_30f:
    f.st8(r[15] + kControl, r[0]);
    if ((f.ld8(r[15] + kControl) & 0xff) != 0) goto placement_gated;
    step = decide(f, kTables30f, kTables30fSite, false);
    goto decided;

decided:
    switch (step) {
    case kOutcomeCode:
        f.call(0x8c0cef3c, fn_8c0cef3c, kCoded);
        goto coded;
    case kOtherMode: r[4] = k0699bc; goto install;
    case kMode4High: f.st8(gs::kRank, 8); r[4] = k0699bc; goto install;
    case kMode6High: f.st8(gs::kRank, 6); r[4] = k0699bc; goto install;
    case kMode7High: f.st8(gs::kRank, 7); r[4] = k0699bc; goto install;
    case kM4at44: goto mode4_44;
    case kM4at68: goto mode4_68;
    case kM6at44: goto mode6_44;
    case kM6at68: goto mode6_68;
    case kM7at44: goto mode7_44;
    case kM7at68: goto mode7_68;
    case kM7at92: goto mode7_92;
    case kGone: return;
    }
    return;
coded:
    f.st32(r[15] + kOutcome, r[0]);
    f.st8(gs::kRank, f.ld32(r[15] + kOutcome));
    r[4] = k06625c;
    goto install;
mode4_44:
    f.st8(gs::kRank, 10);
    r[4] = k0ea4f0;
    goto install;
mode4_68:
    f.st8(gs::kRank, 8);
    r[4] = k0699bc;
    goto install;
mode6_44:
    f.st8(gs::kRank, 11);
    r[4] = k0ea6b8;
    goto install;
mode6_68:
    f.st8(gs::kRank, 6);
    r[4] = k0699bc;
    goto install;
mode7_44:
mode7_92:
    f.st8(gs::kRank, 7);
    r[4] = k0699bc;
    goto install;
mode7_68:
    f.st8(gs::kRank, 12);
    r[4] = k0e994c;
    goto install;

placement:
    f.call(0x8c0cecec, fn_8c0cecec, kPlaced1);
placed_1:
    f.call(0x8c0ced80, fn_8c0ced80, kPlaced2);
placed_2:
    if ((f.ld16(sd::kSideBits) & 3) != 0) goto exit_30c;
    goto exit_306;
placement_gated:
    f.call(0x8c0cecec, fn_8c0cecec, kGated1);
gated_1:
    f.call(0x8c0ced80, fn_8c0ced80, kGated2);
gated_2:
    if ((f.ld16(sd::kSideBits) & 3) != 0) goto exit_30c;
    if ((f.ld8(gs::kGate) & 4) != 0) goto exit_304;
    goto exit_306;

exit_306:
    r[4] = k0d73f8;
    r[5] = f.ld32(r[15] + kTask);
    f.call(0x8c079b32, fn_8c079b32, k306a);
e306_installed:
    f.call(0x8c095568, fn_8c095568, k306b);
e306_committed:
    f.call(0x8c095668, fn_8c095668, k306c);
    goto finish;
exit_304:
    r[4] = k0d3754;
    r[5] = f.ld32(r[15] + kTask);
    f.call(0x8c079b32, fn_8c079b32, k304a);
e304_installed:
    f.call(0x8c095568, fn_8c095568, k304b);
e304_committed:
    f.call(0x8c095600, fn_8c095600, k304c);
    goto finish;
exit_30c:
    r[4] = k0ead2c;
    r[5] = f.ld32(r[15] + kTask);
    f.call(0x8c079b32, fn_8c079b32, k30ca);
e30c_installed:
    f.call(0x8c095568, fn_8c095568, k30cb);
    goto finish;
install:
    r[5] = f.ld32(r[15] + kTask);
    f.call(0x8c079b32, fn_8c079b32, kInstalled);
finish:
    r[15] += 20;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0cdb98, fn_8c0cdb98, 0x8c0cebfa),
};

}  // namespace orvex::gen
