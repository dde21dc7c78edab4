// The computer opponent's record of its opponent and the commands it enters on its fighter's
// input channel (side + 4), as a player's controller would.
#include "gen/tavun_part_13/cpu_command_issue.h"

#include "gen/records/actor.h"
#include "gen/records/cpu_opponent.h"
#include "gen/tavun_part_06/input_records.h"
#include "gen/tavun_part_07/computer_commands.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace cpu;

namespace {
constexpr u32 kCommandOnKindFour = 7;
constexpr u32 kCommandOtherwise = 8;
constexpr u32 kHold = 1;

// The kind of the action category of the actor at r[1], in r0 (r2 = the category).
void category_kind(Fn& f) {
    f.r[2] = f.ld8(f.r[1] + actor::kActionCategory) & 0xff;
    f.r[0] = f.ld8(kCategoryKind + f.r[2]) & 0xff;
}
}  // namespace

// pr pushed, then 12 bytes: +8 r4, +4 r5 (then the opponent looked up), +0 the kind.
TAVUN_FUNCTION(fn_8c0e4710) {
    constexpr u32 kLookedUp = 0x8c0e472c;
    Fn f(ctx, mem, resume_pc, 0x8c0e4710);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e4710: goto entry;
    case kLookedUp: goto looked_up;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 12;
    f.st32(r[15] + 8, r[4]);
    f.st32(r[15] + 4, r[5]);
    if (f.ld32(r[15] + 4) != 0) goto known;
    r[1] = f.ld32(r[15] + 8);
    r[4] = f.ld32(r[1] + actor::kDescriptor);
    f.call(0x8c0a3836, fn_8c0a3836, kLookedUp);
looked_up:
    f.st32(r[15] + 4, r[0]);
    if (f.ld32(r[15] + 4) == 0) goto done;
known:
    r[1] = f.ld32(r[15] + 4);
    f.st32(kOpponent, r[1]);
    category_kind(f);
    f.st32(r[15], r[0]);
    r[0] = f.ld32(r[15]) == kKindFour ? 2 : 1;
    f.st8(kOpponentKind, r[0]);
done:
    r[15] += 12;
    ctx.pr = f.pop();
    return f.rts();
}

// pr pushed, then 16 bytes: +12 r4, +8 r5, +4 the kind, +0 the channel.
TAVUN_FUNCTION(fn_8c0e47a0) {
    constexpr u32 kChannelFound = 0x8c0e47c8, kEntered = 0x8c0e4820;
    Fn f(ctx, mem, resume_pc, 0x8c0e47a0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e47a0: goto entry;
    case kChannelFound: goto channel_found;
    case kEntered: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 16;
    f.st32(r[15] + 12, r[4]);
    f.st32(r[15] + 8, r[5]);
    r[1] = f.ld32(r[15] + 12);
    f.st32(r[1] + kFlags23c, f.ld32(r[1] + kFlags23c) | kReactionMode2);
    r[4] = f.ld32(r[1] + actor::kDescriptor);
    f.call(0x8c07a3e2, fn_8c07a3e2, kChannelFound);
channel_found:
    f.st32(r[15], r[0]);
    r[1] = f.ld32(r[15] + 8);
    category_kind(f);
    f.st32(r[15] + 4, r[0]);
    r[4] = f.ld32(r[15]);
    r[5] = f.ld32(r[15] + 4) == kKindFour ? kCommandOnKindFour : kCommandOtherwise;
    r[6] = 0;
    r[7] = kHold;
    f.call(0x8c08104c, fn_8c08104c, kEntered);
done:
    r[15] += 16;
    ctx.pr = f.pop();
    return f.rts();
}

// pr pushed, then 8 bytes: +4 r4, +0 the channel. The command number goes zero-extended, the
// buttons sign-extended.
TAVUN_FUNCTION(fn_8c0e483c) {
    constexpr u32 kChannelFound = 0x8c0e485c, kEntered = 0x8c0e4880;
    Fn f(ctx, mem, resume_pc, 0x8c0e483c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e483c: goto entry;
    case kChannelFound: goto channel_found;
    case kEntered: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 8;
    f.st32(r[15] + 4, r[4]);
    r[1] = f.ld32(r[15] + 4);
    if (f.ld16(r[1] + kWord248) == 0 && f.ld16(r[1] + kWord24a) == 0) goto done;
    r[4] = f.ld32(r[1] + actor::kDescriptor);
    f.call(0x8c07a3e2, fn_8c07a3e2, kChannelFound);
channel_found:
    f.st32(r[15], r[0]);
    r[1] = f.ld32(r[15] + 4);
    r[4] = f.ld32(r[15]);
    r[5] = f.ld16(r[1] + kWord24a) & 0xffff;
    r[6] = f.ld16(r[1] + kWord248);
    r[7] = kHold;
    f.call(0x8c08104c, fn_8c08104c, kEntered);
done:
    r[15] += 8;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0e4710, fn_8c0e4710, 0x8c0e47a0),
    TAVUN_ROW(0x8c0e47a0, fn_8c0e47a0, 0x8c0e483c),
    TAVUN_ROW(0x8c0e483c, fn_8c0e483c, 0x8c0e4896),
};

}  // namespace orvex::gen
