// The action-script runner of effects and projectiles. A run starts at the block start every
// script frame and goes forward through opcode words, each calling its handler from the
// handler table; the runner keeps its position in r10 only, so handlers change where later
// frames start, never the rest of the current run.
#include "gen/tavun_part_08/script_runner.h"

#include "gen/records/actor.h"
#include "gen/records/game_state.h"
#include "gen/records/task.h"
#include "gen/tavun_part_06/action_switches.h"
#include "gen/tavun_part_07/frame_step.h"
#include "gen/tavun_part_08/outcodes.h"
#include "gen/tavun_part_08/script_object_step.h"
#include "gen/tavun_part_08/stop_loop.h"
#include "gen/tavun_part_09/action_branches.h"
#include "gen/tavun_part_09/facing.h"
#include "gen/tavun_part_09/script_passes.h"
#include "gen/tavun_part_10/effect_objects.h"
#include "gen/tavun_part_10/object_contact.h"
#include "gen/tavun_part_10/object_setup.h"
#include "gen/tavun_part_10/projectile_pair.h"
#include "gen/tavun_part_11/char_getters.h"
#include "gen/tavun_part_11/variant_tables.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace actor;

namespace {
constexpr u32 kHandlerTable = 0x8c12b0b0;
constexpr u32 kLastOpcode = 0x09c;  // the handler table runs to opcode 0xa09c
constexpr u32 kEndWord = 0xffff;
constexpr u32 kStopCode = 0x10;
constexpr u32 kEndCode = 0x20;
constexpr u32 kSuppressingStates = 0x49200;
constexpr u32 kScriptHeld494 = 0x8000000;
constexpr u32 kScriptAllowed498 = 0x20;

constexpr u32 kTurnCheck = 0x8c0a4a78;
constexpr u32 kScriptStep = 0x8c09df02;
constexpr u32 kEffectActionSwitch = 0x8c06eddc;
constexpr u32 kProjectileActionSwitch = 0x8c06eae4;
constexpr u32 kPlaceBesideAnchor = 0x8c0b1370;
constexpr u32 kAnimate = 0x8c082712;
constexpr u32 kA029Handler = 0x8c0991be;
constexpr u32 kScriptPreStep = 0x8c09e974;
constexpr u32 kActionEntryTable = 0x8c0bc976;
constexpr u32 kScriptSection = 0x8c0bc8e8;
constexpr u32 kEndProjectile = 0x8c0b162c;
constexpr u32 kEndEffect = 0x8c0b1788;
constexpr u32 kEndFirstTask = 0x8c0b15dc;
constexpr u32 kObjectStep = 0x8c0b08a0;
constexpr u32 kOwnerOf = 0x8c096792;
}  // namespace

// Runner: r8 = the task, r9 = the ActorRecord, r10 = the run's position, r11 = a handler's
// result; pr and r8-r11 saved.
TAVUN_FUNCTION(fn_8c096074) {
    Fn f(ctx, mem, resume_pc, 0x8c096074);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c096074: goto entry;
    case 0x8c096090: goto turned;
    case 0x8c096098: goto stepped;
    case 0x8c0960b0: goto placed_check;
    case 0x8c0960cc: goto placed_check;
    case 0x8c0960f0: goto animate;
    case 0x8c0960fc: goto animated;
    case 0x8c096140: goto relay;
    case 0x8c096160: goto pre_stepped;
    case 0x8c096180: goto table_found;
    case 0x8c0961b0: goto entry_found;
    case 0x8c0961f0: goto opcode;
    case 0x8c096210: goto relay;
    case 0x8c096230: goto handled;
    case 0x8c096260: goto done;
    case 0x8c096270: goto done;
    case 0x8c0962a0: goto owner_found;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    for (int n = 11; n >= 8; --n) f.push(r[n]);
    r[8] = r[4];
    r[9] = f.ld32(r[8] + task::kData);
    // 1. The effect's action step: the script step's action, else a pending signal.
    if ((f.ld32(r[9] + kDescriptor) & kEffectClasses) == 0) goto placed_check;
    r[4] = r[9];
    f.call(kTurnCheck, fn_8c0a4a78, 0x8c096090);
turned:
    r[4] = r[9];
    f.call(kScriptStep, fn_8c09df02, 0x8c096098);
stepped:
    if (s16(r[0]) != -1) {
        f.st16(r[9] + kRequestedActionF0, r[0]);
        r[4] = r[9];
        f.call(kEffectActionSwitch, fn_8c06eddc, 0x8c0960b0);
    } else {
        r[0] = f.ld16(r[9] + kSignalF2);
        if (s16(r[0]) == -1) goto placed_check;
        f.st16(r[9] + kRequestedActionF0, r[0]);
        f.st16(r[9] + kSignalF2, 0xffff);
        r[4] = r[9];
        f.call(kEffectActionSwitch, fn_8c06eddc, 0x8c0960cc);
    }
placed_check:
    // 2. A created object's first run: placed beside its anchor.
    if ((f.ld32(r[9] + kDescriptor) & kCreatedClasses) == 0) goto animate;
    if ((f.ld16(r[8] + task::kAge) & 0xffff) != 0) goto animate;
    r[4] = r[9];
    r[5] = f.ld32(r[9] + kAnchor5f4);
    f.call(kPlaceBesideAnchor, fn_8c0b1370, 0x8c0960f0);
animate:
    r[4] = r[9];
    r[5] = r[8];
    f.call(kAnimate, fn_8c082712, 0x8c0960fc);
animated:
    r[0] = f.ld8(r[9] + kScriptFlags438) & 0x1f;
    f.st8(r[9] + kScriptFlags438, r[0]);
    // 5. A suppressed frame runs only the a029 handler.
    if ((f.ld32(r[9] + kStateFlags270) & kSuppressingStates) != 0 ||
        ((f.ld32(r[9] + kActionFlags494) & kScriptHeld494) != 0 &&
         (f.ld32(r[9] + kActionFlags498) & kScriptAllowed498) == 0)) {
        r[5] = r[9];
        r[6] = r[8];
        f.call(kA029Handler, fn_8c0991be, 0x8c096140);
        goto relay;
    }
    r[0] = f.ld8(r[9] + kScriptFlags438) | 0x20;
    f.st8(r[9] + kScriptFlags438, r[0]);
    f.st16(r[9] + kSignalF2, 0xffff);
    r[4] = r[9];
    f.call(kScriptPreStep, fn_8c09e974, 0x8c096160);
pre_stepped:
    // 7. A restart request: the script of the current action from its entry.
    if ((f.ld8(r[9] + kScriptFlags438) & 1) == 0) goto counted;
    r[4] = f.ld32(r[9] + kDescriptor);
    r[5] = f.ld16(r[9] + kCharId);
    r[6] = f.ld8(r[9] + kScriptByteF7) & 0xff;
    f.call(kActionEntryTable, fn_8c0bc976, 0x8c096180);
table_found:
    r[1] = f.ld16(r[0]) & 0xffff;
    r[2] = f.ld16(r[9] + kActionId) & 0xffff;
    if (r[2] < r[1]) {
        r[1] = f.ld16(r[0] + 6 + 4 * r[2]);
        f.st16(r[9] + kScriptNumber482, r[1]);
    }
    r[4] = f.ld16(r[9] + kCharId);
    r[5] = f.ld32(r[9] + kDescriptor);
    r[6] = f.ld16(r[9] + kScriptNumber482) & 0xffff;
    f.call(0x8c096016, fn_8c096016, 0x8c0961b0);
entry_found:
    f.st32(r[9] + kCursor3f8, r[0]);
    f.st32(r[9] + kCursor3fc, r[0]);
    r[0] = f.ld8(r[9] + kScriptFlags438) & 0xfe;
    f.st8(r[9] + kScriptFlags438, r[0]);
    f.st16(r[9] + kScriptStops404, 0);
counted:
    r[0] = f.ld16(r[9] + kScriptFrames400) + 1;
    f.st16(r[9] + kScriptFrames400, r[0]);
    f.st32(r[9] + kScriptRequests410, 0);
    f.st16(r[9] + kFrameFlags46c, 0);
    f.st32(r[9] + kDeferredChecks470, 0);
    f.st32(r[9] + kFrameWord474, 0);
    r[10] = f.ld32(r[9] + kCursor3f8);
opcode:
    r[1] = f.ld16(r[10]) & 0xffff;
    r[10] += 2;
    if (r[1] == kEndWord) goto stop;
    // A word that is no opcode, or an opcode the handler table has no entry for: fatal.
    if ((r[1] >> 12) != 0xa || (r[1] & 0xfff) > kLastOpcode) {
        f.call(0x8c0950ee, fn_8c0950ee, 0x8c096210);
        goto relay;
    }
    r[0] = f.ld32(kHandlerTable + 4 * (r[1] & 0xfff));
    r[4] = r[10];
    r[5] = r[9];
    r[6] = r[8];
    f.call_reg(r[0], 0x8c096230);
handled:
    r[11] = r[0];
    r[10] += 2 * (r[11] & 0xf);
    if ((r[11] & 0xf0) == kEndCode) {
        r[4] = r[8];
        r[0] = f.ld32(r[9] + kDescriptor);
        if ((r[0] & kProjectileClasses) != 0) {
            f.call(kEndProjectile, fn_8c0b162c, 0x8c096260);
        } else if ((r[0] & kEffectClasses) != 0) {
            f.call(kEndEffect, fn_8c0b1788, 0x8c096270);
        }
        goto done;
    }
    if ((r[11] & 0xf0) != kStopCode) {
        f.loop_head(0x8c0961f0);
        goto opcode;
    }
stop:
    r[0] = f.ld16(r[9] + kScriptStops404) + 1;
    f.st16(r[9] + kScriptStops404, r[0]);
relay:
    // 10. The relay byte: cleared for the 0x300 classes, passed up to an owner that exists.
    r[0] = f.ld32(r[9] + kDescriptor);
    if ((r[0] & kRelayClearClasses) != 0) {
        f.st8(r[9] + kRelay3e9, 0);
    } else if ((r[0] & kRelayClasses) != 0) {
        r[4] = r[9];
        f.call(kOwnerOf, fn_8c096792, 0x8c0962a0);
    owner_found:
        if (r[0] != 0) {
            r[1] = f.ld8(r[0] + kRelay3e9) | f.ld8(r[9] + kRelay3e9);
            f.st8(r[0] + kRelay3e9, r[1]);
        }
    }
done:
    for (int n = 8; n <= 11; ++n) r[n] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Script entry: section + 2 + 2n + offset[k] of the section that the descriptor selects.
// r8 = the selector.
TAVUN_FUNCTION(fn_8c096016) {
    Fn f(ctx, mem, resume_pc, 0x8c096016);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c096016: goto entry;
    case 0x8c096024: goto found;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[8]);
    r[8] = r[6] & 0xffff;
    f.call(kScriptSection, fn_8c0bc8e8, 0x8c096024);
found:
    r[1] = f.ld16(r[0]) & 0xffff;
    r[2] = f.ld16(r[0] + 2 + 2 * r[8]) & 0xffff;
    r[0] = r[0] + 2 + 2 * r[1] + r[2];
    r[8] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Projectile's first task: flags cleared, turn check and object step, then the end when the
// second task has ended, else the script step's action and then a pending signal. r8 = the
// task, r9 = the ActorRecord.
TAVUN_FUNCTION(fn_8c095aa0) {
    Fn f(ctx, mem, resume_pc, 0x8c095aa0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c095aa0: goto entry;
    case 0x8c095ae0: goto turned;
    case 0x8c095ae8: goto stepped_object;
    case 0x8c095b00: goto done;
    case 0x8c095b10: goto script_stepped;
    case 0x8c095b28: goto switched;
    case 0x8c095b48: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[9]);
    f.push(r[8]);
    r[8] = r[4];
    r[9] = f.ld32(r[8] + task::kData);
    r[0] = f.ld32(r[9] + kActionFlags494) & 0xfdffffff;
    f.st32(r[9] + kActionFlags494, r[0]);
    r[0] = f.ld32(r[9] + kActionFlags498) & 0xffffffdf;
    f.st32(r[9] + kActionFlags498, r[0]);
    r[0] = f.ld32(r[9] + kActionFlags498) & 0xffffff7f;
    f.st32(r[9] + kActionFlags498, r[0]);
    r[4] = r[9];
    f.call(kTurnCheck, fn_8c0a4a78, 0x8c095ae0);
turned:
    r[4] = r[9];
    f.call(kObjectStep, fn_8c0b08a0, 0x8c095ae8);
stepped_object:
    if ((f.ld16(r[9] + kPairFlags5e0) & 0x8000) != 0) {
        r[4] = r[8];
        f.call(kEndFirstTask, fn_8c0b15dc, 0x8c095b00);
        goto done;
    }
    r[4] = r[9];
    f.call(kScriptStep, fn_8c09df02, 0x8c095b10);
script_stepped:
    if (s16(r[0]) != -1) {
        f.st16(r[9] + kRequestedActionF0, r[0]);
        r[4] = r[9];
        f.call(kProjectileActionSwitch, fn_8c06eae4, 0x8c095b28);
    }
switched:
    r[0] = f.ld16(r[9] + kSignalF2);
    if ((r[0] & 0xffff) != 0xffff) {
        f.st16(r[9] + kRequestedActionF0, r[0]);
        r[4] = r[9];
        f.call(kProjectileActionSwitch, fn_8c06eae4, 0x8c095b48);
    }
done:
    r[8] = f.pop();
    r[9] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Action statistics: the entry chosen by the action's class and the flag counts one more and
// keeps the player's combo byte.
TAVUN_FUNCTION(fn_8c095918) {
    Fn f(ctx, mem, resume_pc, 0x8c095918);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c095918: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = (f.ld32(r[4] + kDescriptor) >> 2) & 3;
    r[2] = game_state::player_record(r[1]);
    r[3] = f.ld8(r[4] + kStatClass3ec) & 0xff;
    switch (r[3]) {
    case 0:
    case 16:
    case 32:
        if (r[5] != 0) {
            r[6] = 2;
        } else {
            r[6] = (f.ld8(r[4] + kStatSub4ea) & 3) != 0 ? 1 : 0;
        }
        break;
    case 48: r[6] = r[5] != 0 ? 4 : 3; break;
    case 64: r[6] = r[5] != 0 ? 6 : 5; break;
    case 80: r[6] = r[5] != 0 ? 8 : 7; break;
    case 96: r[6] = r[5] != 0 ? 10 : 9; break;
    default: r[6] = 0; break;
    }
    r[7] = r[2] + game_state::kActionStats + game_state::kActionStatSize * r[6];
    r[0] = f.ld16(r[7]) + 1;
    f.st16(r[7], r[0]);
    r[0] = f.ld8(r[2] + game_state::kComboFlag) & 0xff;
    f.st16(r[7] + 2, r[0]);
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c095918, fn_8c095918, 0x8c095aa0),
    TAVUN_ROW(0x8c095aa0, fn_8c095aa0, 0x8c095b80),
    TAVUN_ROW(0x8c096016, fn_8c096016, 0x8c096074),
    TAVUN_ROW(0x8c096074, fn_8c096074, 0x8c0965a4),
};

}  // namespace orvex::gen
