// Button entry checks of a command.
#include "gen/tavun_part_07/button_tests.h"

#include "gen/records/actor.h"
#include "gen/records/command.h"
#include "gen/records/input.h"
#include "gen/tavun_part_06/button_conditions.h"
#include "gen/tavun_part_06/input_history.h"
#include "gen/tavun_part_06/input_records.h"
#include "gen/tavun_part_07/sequence_matcher.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

constexpr u32 kCommandKey = 0x8c07f4dc;  // r4 input word: direction code and buttons
constexpr u32 kPressesNeeded = 4;
constexpr u32 kFramesPerSecond = 60;

}  // namespace

// Button condition at the frame distance of the entry's scan index. Frame: pr pushed, then +12
// actor, +8 entry, +6 the tested set (u16; left as the stack holds it for modes above 3), +0
// channel. Bit 8 of the condition flags allows only distance 0.
TAVUN_FUNCTION(fn_8c07dd9c) {
    Fn f(ctx, mem, resume_pc, 0x8c07dd9c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07dd9c: goto entry;
    case 0x8c07ddb8: goto channel_found;
    case 0x8c07de1c: goto history_read;
    case 0x8c07de7c: goto compared;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 16;
    f.st32(r[15] + 12, r[4]);
    f.st32(r[15] + 8, r[5]);
    r[4] = f.ld32(r[4] + actor::kDescriptor);
    f.call(0x8c07a3e2, fn_8c07a3e2, 0x8c07ddb8);
channel_found:
    f.st32(r[15], r[0]);
    r[1] = f.ld32(r[15] + 8);
    if ((f.ld16(r[1] + command::kConditionFlags) & 0x0100) && (f.ld8(r[1] + command::kScanIndex) & 0xff)) {
        r[0] = 0;
        goto done;
    }
    r[2] = f.ld16(r[1] + command::kConditionMode) & 0xffff;
    if (r[2] > 3) goto compare;
    r[4] = f.ld32(r[15]);
    r[5] = r[2] == 0 ? 2 : r[2] == 1 ? 3 : 1;  // press edges, release edges, state
    r[6] = f.ld8(r[1] + command::kScanIndex) & 0xff;
    f.call(0x8c07a920, fn_8c07a920, 0x8c07de1c);
history_read:
    if ((f.ld16(f.ld32(r[15] + 8) + command::kConditionMode) & 0xffff) == 3) r[0] = ~r[0];
    f.st16(r[15] + 6, r[0] & 0x3f00);
compare:
    r[1] = f.ld32(r[15] + 8);
    r[4] = f.ld16(r[15] + 6);
    r[5] = f.ld16(r[1] + command::kButtons);
    r[6] = f.ld16(r[1] + command::kButtonSet);
    r[7] = f.ld16(r[1] + command::kFlags) & 2;
    f.call(0x8c07bf58, fn_8c07bf58, 0x8c07de7c);
compared:
done:
    r[15] += 16;
    ctx.pr = f.pop();
    return f.rts();
}

// Hold or rapid-input condition. Frame: pr pushed, then +0 channel, +4 entry, +8 all.
TAVUN_FUNCTION(fn_8c07dea8) {
    Fn f(ctx, mem, resume_pc, 0x8c07dea8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07dea8: goto entry;
    case 0x8c07debc: goto channel_found;
    case 0x8c07df30: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 12;
    f.st32(r[15] + 4, r[5]);
    r[4] = f.ld32(r[4] + actor::kDescriptor);
    f.call(0x8c07a3e2, fn_8c07a3e2, 0x8c07debc);
channel_found:
    f.st32(r[15], r[0]);
    r[1] = f.ld32(r[15] + 4);
    f.st32(r[15] + 8, (f.ld16(r[1] + command::kFlags) & 2) ? 1 : 0);
    r[4] = f.ld32(r[15]);
    r[5] = f.ld16(r[1] + command::kButtons);
    r[7] = f.ld32(r[15] + 8);
    r[6] = f.ld8(r[1] + command::kRapidInput) & 0xff;
    if (r[6] != 0) {
        f.call(0x8c07f570, fn_8c07f570, 0x8c07df30);
        goto done;
    }
    r[6] = f.ld16(r[1] + command::kHoldCount);
    if (r[6] == 0) {
        r[0] = 1;
        goto done;
    }
    f.call(0x8c07bfec, fn_8c07bfec, 0x8c07df30);
done:
    r[15] += 12;
    ctx.pr = f.pop();
    return f.rts();
}

// Rapid-input test: four presses of the mask in the change log, counted from the newest, each
// within 60 / rate frames of the one before (the first of the present update). Frame: pr
// pushed, then +0 channel, +4 mask (u16), +8 all, +12 gap, +16 remaining, +20 hits, +24
// elapsed, +28 k, +32 matched.
TAVUN_FUNCTION(fn_8c07f570) {
    Fn f(ctx, mem, resume_pc, 0x8c07f570);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07f570: goto entry;
    case 0x8c07f594: goto divided;
    case 0x8c07f5c0: goto pressed_read;
    case 0x8c07f5d0: goto key_built;
    case 0x8c07f5e8: goto run_read;
    case 0x8c07f640: goto scan;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 36;
    f.st32(r[15], r[4]);
    f.st16(r[15] + 4, r[5]);
    f.st32(r[15] + 8, r[7]);
    r[1] = kFramesPerSecond;
    r[0] = r[6] & 0xff;
    f.call(0x8c0fc218, libc_sdiv, 0x8c07f594);
divided:
    f.st32(r[15] + 12, r[0]);
    f.st32(r[15] + 16, r[0]);
    f.st32(r[15] + 20, 0);
    f.st32(r[15] + 24, 0);
    f.st32(r[15] + 28, 0);
scan:
    r[4] = f.ld32(r[15]);
    r[5] = input::kSelectPress;
    r[6] = f.ld32(r[15] + 28);
    f.call(0x8c07a5ba, fn_8c07a5ba, 0x8c07f5c0);
pressed_read:
    r[4] = r[0];
    f.call(kCommandKey, fn_8c07f4dc, 0x8c07f5d0);
key_built:
    r[1] = f.ld16(r[15] + 4) & 0xffff;
    r[0] &= r[1];
    f.st32(r[15] + 32, f.ld32(r[15] + 8) ? (r[0] == r[1] ? 1 : 0) : (r[0] != 0 ? 1 : 0));
    r[4] = f.ld32(r[15]);
    r[5] = input::kSelectRunLength;
    r[6] = f.ld32(r[15] + 28);
    f.call(0x8c07a5ba, fn_8c07a5ba, 0x8c07f5e8);
run_read:
    f.st32(r[15] + 24, f.ld32(r[15] + 24) + (r[0] & 0xffff));
    if (f.ld32(r[15] + 20) >= kPressesNeeded) {
        r[0] = 1;
        goto done;
    }
    if (f.ld32(r[15] + 32)) {
        f.st32(r[15] + 16, f.ld32(r[15] + 16) - f.ld32(r[15] + 24));
        if (static_cast<s32>(f.ld32(r[15] + 16)) < 0) {
            r[0] = 0;
            goto done;
        }
        f.st32(r[15] + 20, f.ld32(r[15] + 20) + 1);
        f.st32(r[15] + 16, f.ld32(r[15] + 12));
        f.st32(r[15] + 24, 0);
    }
    f.st32(r[15] + 28, f.ld32(r[15] + 28) + 1);
    if (f.ld32(r[15] + 28) < input::kLogEntries) {
        f.loop_head(0x8c07f640);
        goto scan;
    }
    r[0] = 0;
done:
    r[15] += 36;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c07dd9c, fn_8c07dd9c, 0x8c07dea8),
    TAVUN_ROW(0x8c07dea8, fn_8c07dea8, 0x8c07df88),
    TAVUN_ROW(0x8c07f570, fn_8c07f570, 0x8c07f67e),
};

}  // namespace orvex::gen
