// The button candidates. A fresh press of button bit 0 picks the direction variant from the
// exact pressed word (5 or 9, swapped when the facing and the mirror word disagree) and records
// it in bits 29-30 of the state flags; the second candidate reuses the recorded variant. The
// extended rows 2 and 3 come with a slot record request.
#include "gen/tavun_part_06/button_candidates.h"

#include "gen/records/fighter_control.h"
#include "gen/tavun_part_06/callees.h"
#include "gen/tavun_part_06/input_records.h"
#include "gen/tavun_part_06/slot_request.h"
#include "gen/tavun_part_07/input_candidates.h"
#include "gen/tavun_part_07/motion_helpers.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace fighter_control;
using namespace fighter_callees;

namespace {

constexpr u32 kButtonActions = 0x8c1296c0;  // 4 rows of 3 s16 action numbers
constexpr u32 kCommandCheck = 0x8c080e40;   // r4 actor: sets bit 1 of +0x498 on command 48
constexpr u32 kVariant1 = 0x20000000;
constexpr u32 kVariant2 = 0x40000000;
constexpr u32 kButtonLatch49c = 0x40000;
constexpr u32 kExtendedRows48c = 0x380000;
constexpr u32 kPressButton = 1;
constexpr u32 kPressForward = 5;
constexpr u32 kPressBack = 9;

u32 entry(Fn& f, u32 row, u32 k) { return f.ld16(kButtonActions + 6 * row + 2 * k); }

// The gate tests shared by both: -1 on +0x490 & 3, +0x494 & 0x08000400, +0x48c & 0x840.
bool blocked(Fn& f) {
    u32* r = f.r;
    return (f.ld32(r[4] + actor::kStateFlags490) & 3) || (f.ld32(r[4] + actor::kActionFlags494) & 0x08000400) ||
           (f.ld32(r[4] + kStateFlags48c) & 0x840);
}

void count_and_latch(Fn& f, u32 actor_record) {
    f.st8(actor_record + kRepeatCount264, f.ld8(actor_record + kRepeatCount264) + 1);
    f.st32(actor_record + actor::kActionFlags49c, f.ld32(actor_record + actor::kActionFlags49c) | kButtonLatch49c);
}

}  // namespace

// Pushes pr, then 12 bytes: +8 the actor, +6 the pressed word (u16, 0 at entry), +4 the
// variant (u16), +0 the result (u16).
TAVUN_FUNCTION(fn_8c077fdc) {
    Fn f(ctx, mem, resume_pc, 0x8c077fdc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c077fdc: goto entry;
    case 0x8c077ff4: goto channel_found;
    case 0x8c078000: goto pressed_read;
    case 0x8c078014: goto gated;
    case 0x8c078024: goto animation_tested;
    case 0x8c078060: goto command_checked;
    case 0x8c0780a0: goto row_done;
    case 0x8c0780c0: goto row_done;
    case 0x8c0780e0: goto row_done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 12;
    f.st32(r[15] + 8, r[4]);
    f.st16(r[15] + 6, 0);
    if (f.ld32(r[4] + actor::kActionFlags49c) & kInputBlocked49c) goto inputs_read;
    r[4] = f.ld32(r[4] + actor::kDescriptor);
    f.call(kInputChannel, fn_8c07a3e2, 0x8c077ff4);
channel_found:
    r[4] = r[0];
    r[5] = kPressedField;
    f.call(kInputWord, fn_8c07a47e, 0x8c078000);
pressed_read:
    f.st16(r[15] + 6, r[0]);
inputs_read:
    r[4] = f.ld32(r[15] + 8);
    if (f.ld32(r[4] + actor::kActionFlags494) & 1) goto refused;
    f.call(0x8c0781c4, fn_8c0781c4, 0x8c078014);
gated:
    if (r[0] & 0xff) goto refused;
    r[4] = f.ld32(r[15] + 8) + kAnimationRecord;
    f.call(0x8c083904, fn_8c083904, 0x8c078024);
animation_tested:
    if ((r[0] & 0xffff) == 0) goto refused;
    r[4] = f.ld32(r[15] + 8);
    r[1] = f.ld32(r[4] + kStateFlags48c);
    f.st16(r[15] + 4, (r[1] & kVariant2) ? 2 : (r[1] & kVariant1) ? 1 : 0);
    count_and_latch(f, r[4]);
    f.call(kCommandCheck, fn_8c080e40, 0x8c078060);
command_checked:
    r[4] = f.ld32(r[15] + 8);
    r[1] = f.ld16(r[15] + 6) & kPressButton;
    r[2] = f.ld16(r[15] + 4) & 0xffff;
    if (f.ld32(r[4] + kStateFlags48c) & kExtendedRows48c) {
        f.st16(r[15], entry(f, r[1] ? 3 : 2, r[2]));
        f.st32(r[4] + actor::kActionFlags498, f.ld32(r[4] + actor::kActionFlags498) | kExtendedCommand498);
        f.call(0x8c077f92, fn_8c077f92, 0x8c0780a0);
        goto row_done;
    }
    if (!(f.ld32(r[4] + actor::kActionFlags498) & kExtendedCommand498)) {
        f.st16(r[15], entry(f, r[1] ? 0 : 1, r[2]));
        goto row_done;
    }
    f.st16(r[15], entry(f, r[1] ? 3 : 2, r[2]));
    if (r[1]) {
        f.call(0x8c077f92, fn_8c077f92, 0x8c0780c0);
    } else {
        f.call(0x8c077f92, fn_8c077f92, 0x8c0780e0);
    }
row_done:
    r[4] = f.ld32(r[15] + 8);
    f.st32(r[4] + actor::kActionFlags498, f.ld32(r[4] + actor::kActionFlags498) & 0xfffffffd);
    r[0] = f.ld16(r[15]);
    goto done;
refused:
    r[0] = 0xffffffff;
done:
    r[15] += 12;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0784d0) {
    Fn f(ctx, mem, resume_pc, 0x8c0784d0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0784d0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0xffffffff;
    if (!(f.ld8(r[4] + kCandidateEnable4a4) & 0x40)) return f.rts();
    if (blocked(f)) return f.rts();
    if (f.ld32(r[4] + kStateFlags48c) & 0x780) r[0] = 0;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0781c4) {
    Fn f(ctx, mem, resume_pc, 0x8c0781c4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0781c4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0xffffffff;
    if (blocked(f)) return f.rts();
    if (f.ld32(r[4] + kStateFlags48c) & 0x20) r[0] = 0;
    return f.rts();
}

// Pushes pr, then 16 bytes: +12 the actor, +8 the channel, +6 the pressed word (u16, 0 at
// entry), +4 the result (u16), +2 the variant (u16), +0 the facing bit A (u8).
TAVUN_FUNCTION(fn_8c07822e) {
    Fn f(ctx, mem, resume_pc, 0x8c07822e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07822e: goto entry;
    case 0x8c07824a: goto channel_found;
    case 0x8c07825a: goto channel_again;
    case 0x8c078266: goto pressed_read;
    case 0x8c078276: goto gated;
    case 0x8c0782b2: goto mirror_read;
    case 0x8c078300: goto command_checked;
    case 0x8c078340: goto requested;
    case 0x8c078380: goto requested;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 16;
    f.st32(r[15] + 12, r[4]);
    f.st16(r[15] + 4, kNoAction);
    f.st16(r[15] + 6, 0);
    r[4] = f.ld32(r[4] + actor::kDescriptor);
    f.call(kInputChannel, fn_8c07a3e2, 0x8c07824a);
channel_found:
    f.st32(r[15] + 8, r[0]);
    r[4] = f.ld32(r[15] + 12);
    if (f.ld32(r[4] + actor::kActionFlags49c) & kInputBlocked49c) goto inputs_read;
    r[4] = f.ld32(r[4] + actor::kDescriptor);
    f.call(kInputChannel, fn_8c07a3e2, 0x8c07825a);
channel_again:
    f.st32(r[15] + 8, r[0]);
    r[4] = r[0];
    r[5] = kPressedField;
    f.call(kInputWord, fn_8c07a47e, 0x8c078266);
pressed_read:
    f.st16(r[15] + 6, r[0]);
inputs_read:
    r[4] = f.ld32(r[15] + 12);
    if (f.ld32(r[4] + actor::kActionFlags494) & 1) goto refused;
    f.call(0x8c0784d0, fn_8c0784d0, 0x8c078276);
gated:
    if (r[0] & 0xff) goto refused;
    r[4] = f.ld32(r[15] + 12);
    r[1] = f.ld16(r[15] + 6) & 0xffff;
    if (r[1] == 0)
        f.st32(r[4] + actor::kActionFlags49c, f.ld32(r[4] + actor::kActionFlags49c) & ~kButtonLatch49c);
    if (f.ld32(r[4] + actor::kActionFlags49c) & kButtonLatch49c) goto refused;
    if (f.ld8(r[4] + kRepeatCount264) >= 2) goto refused;
    if (!(r[1] & kPressButton)) goto refused;
    f.st32(r[4] + kStateFlags48c, f.ld32(r[4] + kStateFlags48c) & ~(kVariant1 | kVariant2));
    f.st16(r[15] + 2, 0);
    f.st8(r[15], (f.ld8(r[4] + kFacing) & 2) ? 1 : 0);
    r[4] = f.ld32(r[15] + 8);
    r[5] = kMirrorField;
    f.call(kInputWord, fn_8c07a47e, 0x8c0782b2);
mirror_read:
    r[2] = (r[0] & 0xffff) != 0 ? 1 : 0;  // B
    r[1] = f.ld16(r[15] + 6) & 0xffff;
    r[4] = f.ld32(r[15] + 12);
    if (r[1] == kPressForward || r[1] == kPressBack) {
        const bool same = u32(f.ld8(r[15])) == r[2];
        const bool first = (r[1] == kPressForward) == same;  // variant 1 on a same-side forward press
        f.st32(r[4] + kStateFlags48c, f.ld32(r[4] + kStateFlags48c) | (first ? kVariant1 : kVariant2));
        f.st16(r[15] + 2, first ? 1 : 2);
    }
    count_and_latch(f, r[4]);
    f.call(kCommandCheck, fn_8c080e40, 0x8c078300);
command_checked:
    r[4] = f.ld32(r[15] + 12);
    r[1] = f.ld32(r[4] + kStateFlags48c);
    r[2] = f.ld16(r[15] + 2) & 0xffff;
    if (r[1] & 0x80) {
        f.st16(r[15] + 4, entry(f, 0, r[2]));
        goto done;
    }
    if (r[1] & 0x100) {
        f.st16(r[15] + 4, entry(f, 1, r[2]));
        goto done;
    }
    f.st16(r[15] + 4, entry(f, (r[1] & 0x200) ? 2 : 3, r[2]));
    f.push(0);
    f.push(5);
    r[5] = 0;
    r[6] = 2;
    r[7] = 15;
    if (r[1] & 0x200) {
        f.call(0x8c0797c4, fn_8c0797c4, 0x8c078340);
    } else {
        f.call(0x8c0797c4, fn_8c0797c4, 0x8c078380);
    }
requested:
    r[15] += 8;
    goto done;
refused:
    r[0] = 0xffffffff;
    r[15] += 16;
    ctx.pr = f.pop();
    return f.rts();
done:
    r[0] = f.ld16(r[15] + 4);
    r[15] += 16;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_06) = {
    TAVUN_ROW(0x8c077fdc, fn_8c077fdc, 0x8c0781c4),
    TAVUN_ROW(0x8c0781c4, fn_8c0781c4, 0x8c07822e),
    TAVUN_ROW(0x8c07822e, fn_8c07822e, 0x8c0784d0),
    TAVUN_ROW(0x8c0784d0, fn_8c0784d0, 0x8c078556),
};

}  // namespace orvex::gen
