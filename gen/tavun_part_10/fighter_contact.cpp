// The contact result step of a fighter and its per-frame object step. The contact step's frame (20 bytes below the saved r10-r14 and pr): +0 the
// result (i16, -1 at entry), +2 the reaction flags the look-ups fill, +4 the attacker, +8 the
// saved signal_f7, +12 the 8-byte copy of the reaction mode table. r14 holds the fighter, r13
// the attacker (or the other actor of a delivered hit), r12 the masked kind or code, r11 the
// attacker's level and r10 the effect target or fighter context of an a029 request. The requests
// push their words last to first and release them after the call.
#include "gen/tavun_part_10/fighter_contact.h"

#include "gen/records/actor.h"
#include "gen/records/collision.h"
#include "gen/records/player.h"
#include "gen/tavun_part_01/fill_copy.h"
#include "gen/tavun_part_06/actor_helpers.h"
#include "gen/tavun_part_06/fighter_gauges.h"
#include "gen/tavun_part_06/pending_substate.h"
#include "gen/tavun_part_07/motion_helpers.h"
#include "gen/tavun_part_08/creation_counters.h"
#include "gen/tavun_part_08/script_runner.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_09/facing.h"
#include "gen/tavun_part_09/hit_application.h"
#include "gen/tavun_part_09/hit_records.h"
#include "gen/tavun_part_09/interruption_reset.h"
#include "gen/tavun_part_10/contact_resolution.h"
#include "gen/tavun_part_10/hit_descriptions.h"
#include "gen/tavun_part_10/hit_kinds.h"
#include "gen/tavun_part_10/hit_record_add.h"
#include "gen/tavun_part_10/latch_mode.h"
#include "gen/tavun_part_10/reaction_lookups.h"
#include "gen/tavun_part_10/status_reaction.h"
#include "gen/tavun_part_10/step_sequences.h"
#include "gen/tavun_part_11/a029_dispatch.h"
#include "gen/tavun_part_12/palette_records.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {
namespace contact = collision::contact;

constexpr u32 kGiven = actor::kContactMade35c, kTaken = actor::kContactReceived36c;
constexpr u32 kPending = 1;
constexpr u32 kTakenKind = kTaken + contact::kOtherType, kTakenFlags = kTaken + contact::kOtherFlags,
              kTakenKey = kTaken + contact::kOtherDescriptor, kTakenOther = kTaken + contact::kOtherActor,
              kTakenCode = kTaken + contact::kOwnType;
constexpr u32 kGivenKind = kGiven + contact::kOtherType, kGivenKey = kGiven + contact::kOtherDescriptor,
              kGivenOther = kGiven + contact::kOtherActor, kGivenCode = kGiven + contact::kOwnType;
constexpr u32 kTakenCopy = actor::kBytes520;
constexpr u32 kContactBits287 = 0x287, kHitMark4eb = 0x4eb, kPauseStrength = 0x57d, kPauseMode = 0x57e;
constexpr u32 kItemHits = actor::kContactLock39a;  // u16 item-class hit count
constexpr u32 kHitClass27e = 0x27e, kHitLevel27f = actor::kHitRow27f;
constexpr u32 kParamX = actor::kContactPoint37c, kParamY = actor::kContactPoint37c + 2;
constexpr u32 kContactIndex = actor::kContactParam381;
constexpr u32 kShake = actor::kShake;
constexpr u32 kCellWrite = 0x8c0cf610, kA029Dispatch = 0x8c0c6338;
constexpr u32 kModeTable = 0x8c111610;
constexpr u32 kNoReaction = 111, kFirstItem = 112, kItemBase = 144, kSameKeyKind = 48;
constexpr u32 kItemClass12 = 0x400, kItemClass3 = 0x800, kNoReactionHit = 0x1000;  // seq_flags_530
constexpr u32 kNone = 0xffff;
constexpr u32 kToggleFacing7 = 0x40000, kToggleFacing1 = 0x80000, kExchangeArmed = 0x100000;  // 530
constexpr u32 kExchangeReady = 0x20000;  // flags_49c
constexpr u32 kHitPause = 0x8000000;     // action_flags_494
// Frame.
constexpr u32 kResult = 0, kReactionFlags = 2, kAttacker = 4, kSavedF7 = 8, kModes = 12, kFrame = 20;

void or32(Fn& f, u32 a, u32 bits) { f.st32(a, f.ld32(a) | bits); }
void and32(Fn& f, u32 a, u32 bits) { f.st32(a, f.ld32(a) & bits); }
void facing_bits(Fn& f, u32 a, u32 clear, u32 set) {
    f.st8(a + actor::kFacing, (f.ld8(a + actor::kFacing) & ~clear) | set);
}
u32 sext8(u32 v) { return u32(s32(s8(v))); }
u32 sext16(u32 v) { return u32(s32(s16(v))); }
}  // namespace

TAVUN_FUNCTION(fn_8c0ad8ae) {
    constexpr u32 kCopied = 0x8c0ad8d2, kClassNoted = 0x8c0ad8e6, kSubstate = 0x8c0ad90e,
                  kTakenCopied = 0x8c0ad92a, kInputStep = 0x8c0ad946, kSameKeyCopied = 0x8c0ad9c2,
                  kTableCleared = 0x8c0ad9c6, kItemClass = 0x8c0ad9e2, kItemLooked = 0x8c0ada12,
                  kItemPause = 0x8c0ada4e, kReacted = 0x8c0ada7e, kReactPause = 0x8c0ada92,
                  kTurned = 0x8c0adaae, kTurnFlag = 0x8c0adab6, kPNoted = 0x8c0adac6,
                  kPApplied = 0x8c0adad2, kPPause = 0x8c0adae6, kPLatched = 0x8c0adaf6,
                  kPCleared = 0x8c0adb02, kPAdded = 0x8c0adb12, kPContext = 0x8c0adb26,
                  kPRequested = 0x8c0adb52, kQNoted = 0x8c0adb6a, kQApplied = 0x8c0adb76,
                  kQPause = 0x8c0adb8a, kQLatched = 0x8c0adb9a, kQCleared = 0x8c0adba6,
                  kQTarget = 0x8c0adbba, kQRequested = 0x8c0adbe6, kNNoted = 0x8c0adbfa,
                  kNSignal = 0x8c0adc0a, kMStats = 0x8c0adc2a, kMRow = 0x8c0adc3a,
                  kM4Applied = 0x8c0adc56, kM4Latched = 0x8c0adc66, kM4Cleared = 0x8c0adc72,
                  kM5Applied = 0x8c0adc86, kM5Latched = 0x8c0adc9a, kM5Cleared = 0x8c0adca6,
                  kM5Added = 0x8c0adcc2, kM5Target = 0x8c0adcd6, kM5Requested = 0x8c0add0a,
                  kLevelCell = 0x8c0add22, kLevelContext = 0x8c0add32, kLevelRequested = 0x8c0add4a,
                  kZeroCell = 0x8c0add5e, kShaken = 0x8c0add7a, kGRefused = 0x8c0add96,
                  kGRow = 0x8c0addc2, kGNone = 0x8c0addde, kGItemClass = 0x8c0addfa,
                  kGLooked = 0x8c0ade16, kGEndNoted = 0x8c0ade26, kGAdmitted = 0x8c0ade3e,
                  kGPause = 0x8c0ade66, kGLatched = 0x8c0ade76, kGCleared = 0x8c0ade86;
    Fn f(ctx, mem, resume_pc, 0x8c0ad8ae);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ad8ae: goto entry;
    case kCopied: goto copied;
    case kClassNoted: goto class_noted;
    case kSubstate: goto substate;
    case kTakenCopied: goto taken_copied;
    case kInputStep: goto input_step;
    case kSameKeyCopied: goto same_key_copied;
    case kTableCleared: goto table_cleared;
    case kItemClass: goto item_class;
    case kItemLooked: goto item_looked;
    case kItemPause: goto item_pause;
    case kReacted: goto reacted;
    case kReactPause: goto react_pause;
    case kTurned: goto turned;
    case kTurnFlag: goto turn_flag;
    case kPNoted: goto p_noted;
    case kPApplied: goto p_applied;
    case kPPause: goto p_pause;
    case kPLatched: goto p_latched;
    case kPCleared: goto p_cleared;
    case kPAdded: goto p_added;
    case kPContext: goto p_context;
    case kPRequested: goto p_requested;
    case kQNoted: goto q_noted;
    case kQApplied: goto q_applied;
    case kQPause: goto q_pause;
    case kQLatched: goto q_latched;
    case kQCleared: goto q_cleared;
    case kQTarget: goto q_target;
    case kQRequested: goto q_requested;
    case kNNoted: goto n_noted;
    case kNSignal: goto n_signal;
    case kMStats: goto m_stats;
    case kMRow: goto m_row;
    case kM4Applied: goto m4_applied;
    case kM4Latched: goto m4_latched;
    case kM4Cleared: goto level;
    case kM5Applied: goto m5_applied;
    case kM5Latched: goto m5_latched;
    case kM5Cleared: goto m5_cleared;
    case kM5Added: goto m5_added;
    case kM5Target: goto m5_target;
    case kM5Requested: goto m5_requested;
    case kLevelCell: goto level_cell;
    case kLevelContext: goto level_context;
    case kLevelRequested: goto level_requested;
    case kZeroCell: goto level_done;
    case kShaken: goto result;
    case kGRefused: goto result;
    case kGRow: goto g_row;
    case kGNone: goto result;
    case kGItemClass: goto g_item_class;
    case kGLooked: goto g_looked;
    case kGEndNoted: goto g_end_noted;
    case kGAdmitted: goto g_admitted;
    case kGPause: goto g_pause;
    case kGLatched: goto g_latched;
    case kGCleared: goto result;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 10; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    r[14] = r[4];
    f.st16(r[15] + kResult, kNone);
    f.st16(r[15] + kReactionFlags, 0);
    r[0] = 8;
    r[1] = r[15] + kModes;
    r[2] = kModeTable;
    f.call(0x8c0fc658, libc_movmem_bytes, kCopied);
copied:
    f.st8(r[14] + kHitMark4eb, 0);
    if (f.ld8(r[14] + kGiven) != kPending) goto class_noted;
    r[4] = r[14];
    f.call(0x8c075974, fn_8c075974, kClassNoted);
class_noted:
    if (f.ld8(r[14] + kTaken) == kPending) goto received;
    if (f.ld8(r[14] + kGiven) == kPending) goto delivered;
    goto result;

    // --- a received hit: the evaluation ----------------------------------------------------------
received:
    r[13] = f.ld32(r[14] + kTakenOther);
    f.st32(r[15] + kAttacker, r[13]);
    and32(f, r[14] + actor::kActionFlags498, 0xfffff3ff);
    r[4] = r[14];
    f.call(0x8c079130, fn_8c079130, kSubstate);
substate:
    f.st8(r[15] + kSavedF7, f.ld8(r[14] + actor::kScriptByteF7));
    f.st8(r[14] + kTakenKind, f.ld8(r[14] + kTakenKind) & 0x7f);
    r[4] = r[14] + kTakenCopy;
    r[5] = r[14] + kTaken;
    r[6] = 16;
    f.call(0x8c022b34, fn_8c022b34, kTakenCopied);
taken_copied:
    r[12] = f.ld8(r[14] + kTakenKind) & 0xff;
    f.st32(r[14] + actor::kWord518, r[13]);
    if (f.ld8(r[14] + kTakenFlags) & 0x20) f.st8(r[14] + kHitMark4eb, 1);
    if (r[12] == kNoReaction) goto facing_mode;
    r[4] = r[14];
    f.call(0x8c0aaf3c, fn_8c0aaf3c, kInputStep);
input_step:
    f.st16(r[14] + actor::kSignalF2, kNone);
    and32(f, r[14] + actor::kStateFlags270, 0xffedb7ff);
facing_mode:
    switch (f.ld8(r[14] + kTakenFlags) & 3) {
    case 0:
        and32(f, r[14] + actor::kObjectFlags530, 0xffffff3f);
        facing_bits(f, r[14], 0x80, 0);
        break;
    case 1: or32(f, r[14] + actor::kObjectFlags530, 0x40); break;
    case 2: or32(f, r[14] + actor::kObjectFlags530, 0x80); break;
    default: facing_bits(f, r[14], 0, 0x80); break;
    }
    if (r[12] != kNoReaction) {
        if (f.ld8(r[14] + kTakenFlags) & 4) or32(f, r[14] + actor::kObjectFlags530, 0x100);
        if (((f.ld8(r[14] + actor::kFacing) ^ f.ld8(r[13] + actor::kFacing)) & 2) == 0) {
            f.st8(r[14] + actor::kFacing, f.ld8(r[14] + actor::kFacing) ^ 0x80);
        }
        f.st8(r[14] + kPauseMode, 1);
    }
    if (f.ld8(r[13] + kContactBits287) & 1) {
        or32(f, r[14] + actor::kActionFlags49c, 0x20000000);
    } else {
        and32(f, r[14] + actor::kActionFlags49c, 0xdfffffff);
    }
    // Two item-class hits with one key are evaluated as an ordinary reaction of kind 48.
    if (r[12] > kNoReaction && f.ld8(r[14] + kGiven) == kPending &&
        f.ld32(r[14] + kTakenKey) == f.ld32(r[14] + kGivenKey)) {
        f.st8(r[14] + kTakenKind, kSameKeyKind);
        r[12] = kSameKeyKind;
        r[4] = r[14] + kTakenCopy;
        r[5] = r[14] + kTaken;
        r[6] = 16;
        f.call(0x8c022b34, fn_8c022b34, kSameKeyCopied);
    same_key_copied:
        f.call(0x8c0aad5a, fn_8c0aad5a, kTableCleared);
    }
table_cleared:
    if (r[12] == kNoReaction) {
        f.st16(r[15] + kResult, kNone);
        or32(f, r[14] + actor::kObjectFlags530, kNoReactionHit);
        f.st8(r[14] + kPauseStrength, 0);
        goto branch;
    }
    if (r[12] < kNoReaction) goto ordinary;
    f.st32(r[14] + actor::kWord51c, r[13]);
    r[4] = f.ld32(r[14] + actor::kWord51c);
    r[5] = f.ld8(r[14] + kTakenCode);
    f.call(0x8c0ac4c2, fn_8c0ac4c2, kItemClass);
item_class:
    if (r[0] == 1 || r[0] == 2) or32(f, r[14] + actor::kObjectFlags530, kItemClass12);
    if (r[0] == 3) or32(f, r[14] + actor::kObjectFlags530, kItemClass3);
    if (r[0] != 0) goto item_pause_call;
    r[4] = f.ld32(r[14] + actor::kWord51c);
    r[5] = 0;
    r[6] = kItemBase + r[12];
    r[7] = r[15] + kReactionFlags;
    f.call(0x8c0ac5e8, fn_8c0ac5e8, kItemLooked);
item_looked:
    f.st16(r[15] + kResult, r[0]);
    if ((f.ld16(r[15] + kReactionFlags) & 0x200) == 0) {
        facing_bits(f, r[14], 0x80, 0);
        if (f.ld8(r[14] + kTakenFlags) & 0x40) facing_bits(f, r[14], 2, 0);
        else facing_bits(f, r[14], 0, 2);
    }
    f.st16(r[14] + actor::kActionWord50c, f.ld16(r[15] + kResult));
item_pause_call:
    r[4] = r[14];
    r[5] = 0;
    r[6] = 0;
    f.call(0x8c0ac298, fn_8c0ac298, kItemPause);
item_pause:
    f.st8(r[14] + kPauseStrength, r[0]);
    f.st16(r[14] + kItemHits, f.ld16(r[14] + kItemHits) + 2);
    goto branch;
ordinary:
    r[4] = r[14];
    r[5] = r[14] + kTaken;
    f.call(0x8c0acd14, fn_8c0acd14, kReacted);
reacted:
    f.st16(r[15] + kResult, r[0]);
    f.st16(r[14] + actor::kActionWord50c, r[0]);
    r[4] = r[14];
    r[5] = 0;
    r[6] = 1;
    f.call(0x8c0ac298, fn_8c0ac298, kReactPause);
react_pause:
    f.st8(r[14] + kPauseStrength, r[0]);

    // --- the application branches ----------------------------------------------------------------
branch:
    r[11] = (f.ld8(r[13] + kHitLevel27f) & 0xff) >> 4;
    if (f.ld32(r[14] + actor::kObjectFlags530) & kItemClass12) goto branch_p;
    if (f.ld32(r[14] + actor::kObjectFlags530) & kItemClass3) goto branch_q;
    if ((f.ld16(r[15] + kResult) & 0xffff) != kNone) goto branch_n;
    goto branch_m;

branch_p:
    r[4] = r[14];
    f.call(0x8c0a4a78, fn_8c0a4a78, kTurned);
turned:
    r[4] = r[14];
    f.call(0x8c0a4b16, fn_8c0a4b16, kTurnFlag);
turn_flag:
    if (r[0] & 0xff) f.st8(r[14] + actor::kFacing, f.ld8(r[14] + actor::kFacing) ^ 0x80);
    r[4] = r[14];
    f.call(0x8c0ac848, fn_8c0ac848, kPNoted);
p_noted:
    r[4] = r[14];
    r[5] = 1;
    f.call(0x8c0a55a4, fn_8c0a55a4, kPApplied);
p_applied:
    f.st8(r[14] + kPauseMode, 1);
    r[4] = r[14];
    r[5] = 0;
    r[6] = 2;
    f.call(0x8c0ac298, fn_8c0ac298, kPPause);
p_pause:
    f.st8(r[14] + kPauseStrength, r[0]);
    r[4] = r[14];
    r[5] = f.ld8(r[14] + kPauseStrength);
    r[6] = 0;
    f.call(0x8c0ad356, fn_8c0ad356, kPLatched);
p_latched:
    r[4] = r[14];
    f.call(0x8c0ac8a4, fn_8c0ac8a4, kPCleared);
p_cleared:
    f.st16(r[14] + actor::kBits534, 0);
    r[4] = r[14];
    r[5] = f.ld16(r[14] + actor::kBits534);
    f.call(0x8c0abf18, fn_8c0abf18, kPAdded);
p_added:
    if (f.ld8(r[14] + kTakenFlags) & 0x10) goto result;
    r[4] = f.ld32(r[14] + actor::kDescriptor);
    f.call(0x8c0a377a, fn_8c0a377a, kPContext);
p_context:
    r[10] = r[0];
    f.push(0);
    f.push(f.ld8(r[14] + kContactIndex) & 0xff);
    f.push(f.ld16(r[14] + kParamY));
    f.push(f.ld16(r[14] + kParamX));
    f.push(r[10]);
    r[4] = 0x101;
    f.call(kA029Dispatch, fn_8c0c6338, kPRequested);
p_requested:
    r[15] += 20;
    goto result;

branch_q:
    facing_bits(f, r[14], 0x80, 0);
    r[4] = r[14];
    f.call(0x8c0ac848, fn_8c0ac848, kQNoted);
q_noted:
    r[4] = r[14];
    r[5] = 2;
    f.call(0x8c0a55a4, fn_8c0a55a4, kQApplied);
q_applied:
    f.st8(r[14] + kPauseMode, 0);
    r[4] = r[14];
    r[5] = 0;
    r[6] = 0;
    f.call(0x8c0ac298, fn_8c0ac298, kQPause);
q_pause:
    f.st8(r[14] + kPauseStrength, r[0]);
    r[4] = r[14];
    r[5] = f.ld8(r[14] + kPauseStrength);
    r[6] = 0;
    f.call(0x8c0ad356, fn_8c0ad356, kQLatched);
q_latched:
    r[4] = r[14];
    f.call(0x8c0ac8a4, fn_8c0ac8a4, kQCleared);
q_cleared:
    f.st16(r[15] + kResult, kNone);
    if (f.ld8(r[14] + kTakenFlags) & 0x10) goto result;
    r[10] = f.ld32(r[13] + actor::kObjectTask);
    if (r[10] != 0) goto q_target_known;
    r[4] = f.ld32(r[14] + actor::kDescriptor);
    f.call(0x8c0a37b8, fn_8c0a37b8, kQTarget);
q_target:
    r[10] = r[0];
q_target_known:
    f.push(0);
    f.push(f.ld8(r[14] + kContactIndex) & 0xff);
    f.push(f.ld16(r[14] + kParamY));
    f.push(f.ld16(r[14] + kParamX));
    f.push(r[10]);
    r[4] = 0x101;
    f.call(kA029Dispatch, fn_8c0c6338, kQRequested);
q_requested:
    r[15] += 20;
    goto result;

branch_n:
    r[4] = r[14];
    f.call(0x8c0ac848, fn_8c0ac848, kNNoted);
n_noted:
    r[4] = r[14];
    r[5] = f.ld8(r[15] + kSavedF7);
    f.call(0x8c0ad548, fn_8c0ad548, kNSignal);
n_signal:
    r[1] = player::record((f.ld32(r[13] + actor::kDescriptor) >> 2) & 3) + player::kComboFlag;
    f.st8(r[1], f.ld8(r[1]) + 1);
branch_m:
    r[4] = r[13];
    r[5] = 0;
    f.call(0x8c095918, fn_8c095918, kMStats);
m_stats:
    r[4] = f.ld32(r[14] + actor::kDescriptor);
    r[5] = 1;
    f.call(0x8c08d528, fn_8c08d528, kMRow);
m_row:
    f.st8(r[14] + actor::kByte28a, 0);
    if ((f.ld32(r[14] + actor::kObjectFlags530) & kNoReactionHit) == 0) goto m5;
    r[4] = r[14];
    r[5] = 0;
    f.call(0x8c0a55a4, fn_8c0a55a4, kM4Applied);
m4_applied:
    f.st8(r[14] + kPauseStrength, 0);
    r[4] = r[14];
    r[5] = 0;
    r[6] = 0;
    f.call(0x8c0ad356, fn_8c0ad356, kM4Latched);
m4_latched:
    r[4] = r[14];
    f.call(0x8c0ac8a4, fn_8c0ac8a4, kM4Cleared);
    goto level;
m5:
    r[4] = r[14];
    r[5] = 0;
    f.call(0x8c0a55a4, fn_8c0a55a4, kM5Applied);
m5_applied:
    r[4] = r[14];
    r[5] = f.ld8(r[14] + kPauseStrength);
    r[6] = f.ld16(r[15] + kReactionFlags);
    f.call(0x8c0ad356, fn_8c0ad356, kM5Latched);
m5_latched:
    r[4] = r[14];
    f.call(0x8c0ac8a4, fn_8c0ac8a4, kM5Cleared);
m5_cleared:
    r[1] = f.ld16(r[15] + kReactionFlags);
    f.st16(r[14] + actor::kBits534, f.ld8(r[14] + kPauseStrength) ? r[1] : r[1] & 0xffbf);
    r[4] = r[14];
    r[5] = f.ld16(r[14] + actor::kBits534);
    f.call(0x8c0abf18, fn_8c0abf18, kM5Added);
m5_added:
    if (f.ld8(r[14] + kTakenFlags) & 0x08) goto level;
    r[10] = f.ld32(r[13] + actor::kObjectTask);
    if (r[10] != 0) goto m5_target_known;
    r[4] = f.ld32(r[14] + actor::kDescriptor);
    f.call(0x8c0a37b8, fn_8c0a37b8, kM5Target);
m5_target:
    r[10] = r[0];
m5_target_known:
    f.push(r[11]);
    f.push((f.ld8(r[13] + kHitClass27e) >> 4) & 7);
    f.push(f.ld8(r[14] + kContactIndex) & 0xff);
    f.push(f.ld16(r[14] + kParamY));
    f.push(f.ld16(r[14] + kParamX));
    f.push(r[10]);
    r[4] = 0x100;
    f.call(kA029Dispatch, fn_8c0c6338, kM5Requested);
m5_requested:
    r[15] += 24;
    // The attacker's level in cell 1 and the a029 request 0x102 (M4 and M5 alike).
level:
    if (r[11] == 0) {
        r[4] = r[14] + actor::kCells28c;
        r[5] = 1;
        r[6] = 0;
        f.call(kCellWrite, fn_8c0cf610, kZeroCell);
        goto level_done;
    }
    r[4] = r[14] + actor::kCells28c;
    r[5] = 1;
    r[6] = r[11] + 1;
    f.call(kCellWrite, fn_8c0cf610, kLevelCell);
level_cell:
    r[4] = f.ld32(r[14] + actor::kDescriptor);
    f.call(0x8c0a377a, fn_8c0a377a, kLevelContext);
level_context:
    f.push(r[11]);
    f.push(r[0]);
    r[4] = 0x102;
    f.call(kA029Dispatch, fn_8c0c6338, kLevelRequested);
level_requested:
    r[15] += 8;
level_done:
    if ((f.ld32(r[14] + actor::kObjectFlags530) & kNoReactionHit) || f.ld8(r[14] + kPauseStrength) == 0) goto result;
    r[4] = r[14] + kShake;
    r[5] = f.ld8(r[15] + kModes + (f.ld8(r[14] + kContactIndex) & 0xff)) & 0xff;
    f.call(0x8c0849c8, fn_8c0849c8, kShaken);
    goto result;

    // --- a delivered hit -------------------------------------------------------------------------
delivered:
    r[13] = f.ld32(r[14] + kGivenOther);
    if ((f.ld32(r[13] + actor::kDescriptor) & 0x300) == 0) {
        r[4] = r[14];
        f.call(0x8c0ac8a4, fn_8c0ac8a4, kGRefused);
        goto result;
    }
    if (f.ld8(r[14] + kContactBits287) & 2) and32(f, r[14] + actor::kActionFlags49c, ~0x10000000u);
    else or32(f, r[14] + actor::kActionFlags49c, 0x10000000);
    and32(f, r[14] + actor::kStateFlags270, 0xfffff9ff);
    f.st32(r[14] + actor::kWord518, r[13]);
    r[4] = f.ld32(r[14] + actor::kDescriptor);
    r[5] = 0;
    f.call(0x8c08d528, fn_8c08d528, kGRow);
g_row:
    f.st8(r[14] + actor::kByte28a, 0);
    f.st8(r[14] + kPauseMode, 0);
    f.st8(r[14] + kGivenCode, f.ld8(r[14] + kGivenCode) & 0x7f);
    r[12] = f.ld8(r[14] + kGivenCode) & 0xff;
    if (r[12] == kNoReaction) {
        r[4] = r[14];
        f.call(0x8c0ac8a4, fn_8c0ac8a4, kGNone);
        goto result;
    }
    if (r[12] <= kNoReaction) goto g_end;
    f.st32(r[14] + actor::kWord51c, f.ld32(r[14] + kGivenOther));
    r[4] = r[14];
    r[5] = f.ld8(r[14] + kGivenKind);
    f.call(0x8c0ac4c2, fn_8c0ac4c2, kGItemClass);
g_item_class:
    if (r[0] & 0xff) goto g_end;
    r[4] = r[14];
    r[5] = 0;
    r[6] = kItemBase + r[12];
    r[7] = r[15] + kReactionFlags;
    f.call(0x8c0ac53c, fn_8c0ac53c, kGLooked);
g_looked:
    f.st16(r[15] + kResult, r[0]);
g_end:
    r[4] = r[14];
    f.call(0x8c0ac80c, fn_8c0ac80c, kGEndNoted);
g_end_noted:
    r[4] = r[13];
    r[5] = r[14];
    r[6] = f.ld8(r[14] + kGivenKind);
    f.call(0x8c0ac994, fn_8c0ac994, kGAdmitted);
g_admitted:
    if ((r[0] & 0xffff) == 0) {
        or32(f, r[14] + actor::kActionFlags494, 0x80000);
        if (r[12] > kNoReaction) f.st16(r[14] + kItemHits, f.ld16(r[14] + kItemHits) + 1);
    }
    r[4] = r[14];
    r[5] = 1;
    r[6] = 0;
    f.call(0x8c0ac298, fn_8c0ac298, kGPause);
g_pause:
    f.st8(r[14] + kPauseStrength, r[0]);
    r[4] = r[14];
    r[5] = f.ld8(r[14] + kPauseStrength);
    r[6] = 0;
    f.call(0x8c0ad356, fn_8c0ad356, kGLatched);
g_latched:
    r[4] = r[14];
    f.call(0x8c0ac8a4, fn_8c0ac8a4, kGCleared);
result:
    r[0] = sext16(f.ld16(r[15] + kResult));
    r[15] += kFrame;
    ctx.pr = f.pop();
    for (int n = 10; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Facing exchange of a fighter and its reaction actor, armed by bit 20 of the fighter's
// seq_flags_530 and bit 17 of the partner's flags_49c; the partner's bit is spent.
TAVUN_FUNCTION(fn_8c0ae41e) {
    Fn f(ctx, mem, resume_pc, 0x8c0ae41e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ae41e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0xffffffff;
    if ((f.ld32(r[4] + actor::kObjectFlags530) & kExchangeArmed) == 0) return f.rts();
    r[1] = f.ld32(r[4] + actor::kWord51c);
    if (r[1] == 0 || (f.ld32(r[1] + actor::kActionFlags49c) & kExchangeReady) == 0) return f.rts();
    f.st8(r[4] + actor::kFacing, f.ld8(r[4] + actor::kFacing) ^ 2);
    f.st8(r[1] + actor::kFacing, f.ld8(r[1] + actor::kFacing) ^ 2);
    and32(f, r[1] + actor::kActionFlags49c, ~kExchangeReady);
    return f.rts();
}

// Per-frame object step: r14 holds the fighter, r13 the result (an i16, -1 at first).
TAVUN_FUNCTION(fn_8c0ae4ee) {
    constexpr u32 kLinkChecked = 0x8c0ae50a, kPartnerChecked = 0x8c0ae522, kStepped = 0x8c0ae5a2,
                  kLiveContact = 0x8c0ae5ae, kContacts = 0x8c0ae5c6, kGauges = 0x8c0ae5de,
                  kStatus = 0x8c0ae5e6;
    Fn f(ctx, mem, resume_pc, 0x8c0ae4ee);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ae4ee: goto entry;
    case kLinkChecked: goto link_checked;
    case kPartnerChecked: goto partner_checked;
    case kStepped: goto stepped;
    case kLiveContact: goto live_contact;
    case kContacts: goto contacts;
    case kGauges: goto gauges;
    case kStatus: goto status;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = 0xffffffff;
    r[4] = f.ld32(r[14] + actor::kWord518);
    f.call(0x8c0abdd4, fn_8c0abdd4, kLinkChecked);
link_checked:
    if (r[0] & 0xff) f.st32(r[14] + actor::kWord518, 0);
    r[4] = f.ld32(r[14] + actor::kWord51c);
    f.call(0x8c0abdd4, fn_8c0abdd4, kPartnerChecked);
partner_checked:
    if (r[0] & 0xff) f.st32(r[14] + actor::kWord51c, 0);
    if (f.ld32(r[14] + actor::kObjectFlags530) & kToggleFacing7) {
        f.st8(r[14] + actor::kFacing, f.ld8(r[14] + actor::kFacing) ^ 0x80);
        and32(f, r[14] + actor::kObjectFlags530, ~kToggleFacing7);
    }
    if (f.ld32(r[14] + actor::kObjectFlags530) & kToggleFacing1) {
        f.st8(r[14] + actor::kFacing, f.ld8(r[14] + actor::kFacing) ^ 2);
        and32(f, r[14] + actor::kObjectFlags530, ~kToggleFacing1);
    }
    if (f.ld32(r[14] + actor::kActionFlags494) & kHitPause) goto stepped;
    r[4] = r[14];
    r[5] = 1;
    f.call(0x8c0af75a, fn_8c0af75a, kStepped);
stepped:
    r[4] = r[14];
    f.call(0x8c0ad5a8, fn_8c0ad5a8, kLiveContact);
live_contact:
    if ((r[0] & 0xffff) != kNone) r[13] = sext16(r[0]);
    r[4] = r[14];
    f.call(0x8c0ad8ae, fn_8c0ad8ae, kContacts);
contacts:
    if ((r[0] & 0xffff) != kNone) r[13] = sext16(r[0]);
    r[4] = r[14];
    f.call(0x8c076f10, fn_8c076f10, kGauges);
gauges:
    r[4] = r[14];
    f.call(0x8c0acdec, fn_8c0acdec, kStatus);
status:
    if ((r[0] & 0xffff) != kNone) r[13] = sext16(r[0]);
    r[0] = r[13];
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_10) = {
    TAVUN_ROW(0x8c0ad8ae, fn_8c0ad8ae, 0x8c0ae41e),
    TAVUN_ROW(0x8c0ae41e, fn_8c0ae41e, 0x8c0ae4ee),
    TAVUN_ROW(0x8c0ae4ee, fn_8c0ae4ee, 0x8c0ae658),
};

}  // namespace orvex::gen
