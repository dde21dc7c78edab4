// Owner action-class condition. The owner and the collected condition bits live in 8 bytes
// above the handler's arguments across the class look-ups. An absent owner (0) skips the tests
// and the signal, so nothing is read or written through it.
#include "gen/tavun_part_08/script_owner_class.h"

#include "gen/records/actor_script.h"
#include "gen/script_handler.h"
#include "gen/tavun_part_08/outcodes.h"
#include "gen/tavun_part_08/script_helpers.h"
#include "gen/tavun_part_10/action_classes.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace actor;
using namespace script;

namespace {

constexpr u32 kClassify = 0x8c0b6388;  // r4 char_id, r5 sub-table, r6 action; r0 class code
constexpr u32 kLocals = 8;
constexpr u32 kOwnerSlot = kHandlerFrameSize;     // u32 owner ActorRecord
constexpr u32 kBitsSlot = kHandlerFrameSize + 4;  // u32 condition bits that held

constexpr u32 kAllMode = 0x0001;
constexpr u32 kFlagTest = 0x0004;
constexpr u32 kTakeFlag = 0x0001;  // action_flags_494 bit 0

// r1 = mask w3 (16 bits).
void load_mask(Fn& f) {
    operand_at(f, 3);
    f.r[1] &= 0xffff;
}

// r0 = the saved owner.
void load_owner(Fn& f) { f.r[0] = f.ld32(f.r[15] + kOwnerSlot); }

// True when mask bit `bit` asks for a class test and the owner's action_flags_494 bit 0 is
// clear; then r4-r6 hold the classification's arguments.
bool class_test_wanted(Fn& f, u32 bit) {
    u32* r = f.r;
    load_mask(f);
    if ((r[1] & bit) == 0) return false;
    load_owner(f);
    if (f.ld32(r[0] + kActionFlags494) & kTakeFlag) return false;
    r[4] = f.ld16(r[0] + kCharId) & 0xffff;
    r[5] = f.ld8(r[0] + kScriptByteF7);
    r[6] = f.ld16(r[0] + kActionId);
    return true;
}

// ORs `bit` into the saved condition bits when the class in r0 (a signed byte) is `code`.
void collect_class(Fn& f, u32 bit, u32 code) {
    u32* r = f.r;
    if (u32(s32(s8(r[0]))) != code) return;
    r[1] = f.ld32(r[15] + kBitsSlot) | bit;
    f.st32(r[15] + kBitsSlot, r[1]);
}

}  // namespace

TAVUN_FUNCTION(fn_8c09bea0) {
    Fn f(ctx, mem, resume_pc, 0x8c09bea0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09bea0: goto entry;
    case 0x8c09bec8: goto owner;
    case 0x8c09bf1c: goto class_00;
    case 0x8c09bf60: goto class_50;
    case 0x8c09bf8c: goto class_30;
    case 0x8c09bfb8: goto class_40;
    case 0x8c09c0b4: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kLocals;
    open_frame(f);
    load_actor(f);
    r[4] = r[2];
    f.call(0x8c096792, fn_8c096792, 0x8c09bec8);
owner:
    f.st32(r[15] + kOwnerSlot, r[0]);
    f.st32(r[15] + kBitsSlot, 0);
    if (r[0] == 0) goto done;
    load_mask(f);
    if (r[1] == 0 || r[1] == kAllMode) goto matched;
    if (!class_test_wanted(f, 0x0002)) goto flag_test;
    f.call(kClassify, fn_8c0b6388, 0x8c09bf1c);
class_00:
    collect_class(f, 0x0002, 0x00);
flag_test:
    load_mask(f);
    if ((r[1] & kFlagTest) == 0) goto test_50;
    load_owner(f);
    if ((f.ld32(r[0] + kActionFlags494) & kTakeFlag) == 0) goto test_50;
    r[1] = f.ld32(r[15] + kBitsSlot) | kFlagTest;
    f.st32(r[15] + kBitsSlot, r[1]);
test_50:
    if (!class_test_wanted(f, 0x0008)) goto test_30;
    f.call(kClassify, fn_8c0b6388, 0x8c09bf60);
class_50:
    collect_class(f, 0x0008, 0x50);
test_30:
    if (!class_test_wanted(f, 0x0010)) goto test_40;
    f.call(kClassify, fn_8c0b6388, 0x8c09bf8c);
class_30:
    collect_class(f, 0x0010, 0x30);
test_40:
    if (!class_test_wanted(f, 0x0020)) goto evaluate;
    f.call(kClassify, fn_8c0b6388, 0x8c09bfb8);
class_40:
    collect_class(f, 0x0020, 0x40);
evaluate:
    // The flag test satisfies the mask in either mode; all-mode needs every asked bit.
    r[2] = f.ld32(r[15] + kBitsSlot);
    load_mask(f);
    if (r[2] & kFlagTest) goto matched;
    if (r[1] & kAllMode) {
        if ((r[2] | kAllMode) != r[1]) goto done;
    } else if ((r[2] & r[1]) == 0) {
        goto done;
    }
matched:
    load_owner(f);
    r[4] = r[0];
    if (f.ld32(r[0] + kStateFlags490) & kStateFlags490Bit13) {
        operand_at(f, 2);
    } else if (f.ld32(r[0] + kStateFlags48c) & 0x8) {
        operand_at(f, 1);
    } else {
        operand_at(f, 0);
    }
    r[5] = r[1];
    f.call(0x8c097d08, fn_8c097d08, 0x8c09c0b4);
done:
    r[0] = 4;
    close_frame(f);
    r[15] += kLocals;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c09bea0, fn_8c09bea0, 0x8c09c0d4),
};

}  // namespace orvex::gen
