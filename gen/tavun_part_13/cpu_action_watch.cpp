// Per-frame bookkeeping of a computer-controlled fighter: situation bits are only ever set here;
// the action watch fires once per action-changed mark, or counts frames that started another
// action and drops the script after too many.
#include "gen/tavun_part_13/cpu_action_watch.h"

#include "gen/records/actor.h"
#include "gen/records/cpu_opponent.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace cpu;

namespace {

constexpr u32 kActionChanged = 0x20;  // action_flags_498: the action-changed mark
constexpr u32 kOpponentHit = 0x10000;

void set_bits(Fn& f, u32 address, u32 bits) { f.st32(address, f.ld32(address) | bits); }
void clear_bits(Fn& f, u32 address, u32 bits) { f.st32(address, f.ld32(address) & ~bits); }

}  // namespace

// Frame: +4 the fighter, +0 its opponent.
TAVUN_FUNCTION(fn_8c0e6290) {
    constexpr u32 kOpponentFound = 0x8c0e62a8, kFrame = 8;
    Fn f(ctx, mem, resume_pc, 0x8c0e6290);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e6290: goto entry;
    case kOpponentFound: goto opponent_found;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kFrame;
    f.st32(r[15] + 4, r[4]);
    r[4] = f.ld32(r[4] + actor::kDescriptor);
    f.call(0x8c0a3836, fn_8c0a3836, kOpponentFound);
opponent_found: {
    f.st32(r[15] + 0, r[0]);
    if (r[0] == 0) goto done;
    const u32 a = f.ld32(r[15] + 4), o = f.ld32(r[15] + 0);
    const u32 flags = a + kFlags, flags23c = a + kFlags23c;
    if (f.ld32(a + actor::kActionFlags494) & 0x80000) set_bits(f, flags, kSituationOwn80000);
    if (f.ld32(a + actor::kActionFlags494) & 0x1000000) set_bits(f, flags, kSituationOwn1000000);
    if (f.ld32(o + actor::kActionFlags494) & 0x200) set_bits(f, flags, kSituationOpponent200);
    if (f.ld32(a + actor::kActionFlags494) & 0x20000) set_bits(f, flags, kSituationOwn20000);
    if (f.ld32(o + actor::kObjectFlags530) & kOpponentHit) set_bits(f, flags, kSituationOpponentHit);
    if ((f.ld32(a + actor::kActionFlags498) & kActionChanged) == 0) {
        clear_bits(f, flags23c, kMarkHandled);
        goto done;
    }
    const u32 action = f.ld16(a + actor::kActionId);
    if (f.ld16(a + kNotedAction) != action) clear_bits(f, flags23c, kMarkHandled);
    if ((f.ld32(flags23c) & kWatchArmed) != 0) {
        const u32 watched = f.ld16(a + kWatchAction);
        if (watched == action || watched == 0) {
            if ((f.ld32(flags23c) & kMarkHandled) == 0) {
                set_bits(f, flags, kFlagCommandStarted);
                f.st16(a + kNotedAction, action);
                f.st16(a + kWatchAction, 0);
                clear_bits(f, flags23c, kWatchArmed);
            }
        } else if (action != 0) {
            const u32 misses = f.ld8(a + kWatchMisses) & 0xff;
            if (misses > kWatchMissLimit) f.st32(a + kScript, 0);
            f.st8(a + kWatchMisses, misses + 1);
        }
    }
    set_bits(f, flags23c, kMarkHandled);
}
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0e6290, fn_8c0e6290, 0x8c0e6444),
};

}  // namespace orvex::gen
