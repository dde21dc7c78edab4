// Action link code lookups. The classification lookup (evaluator 0) goes by address until it is
// translated; its low 16 bits are the link code, 0 for none. Both keep their arguments in an
// 8-byte frame below the pushed pr: +0 actor, +4 the CommandEntry (entry check) or the action
// (u16) and the link code (u16 at +6) (availability check).
#include "gen/tavun_part_07/link_codes.h"

#include "gen/records/command.h"
#include "gen/tavun_part_07/class_masks.h"
#include "gen/tavun_part_10/action_classes.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

constexpr u32 kLinkLookup = 0x8c0b6440;

void open_frame(Fn& f) {
    u32* r = f.r;
    f.push(f.c.pr);
    r[15] -= 8;
    f.st32(r[15], r[4]);
}
void close_frame(Fn& f) {
    f.r[15] += 8;
    f.c.pr = f.pop();
}

}  // namespace

// Entry check: the command's link code goes into the entry; a command without one is refused.
TAVUN_FUNCTION(fn_8c07e8fc) {
    Fn f(ctx, mem, resume_pc, 0x8c07e8fc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07e8fc: goto entry;
    case 0x8c07e91a: goto looked_up;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    f.st32(r[15] + 4, r[5]);
    r[5] = f.ld16(r[5] + command::kAction);
    r[6] = 0;
    f.call(kLinkLookup, fn_8c0b6440, 0x8c07e91a);
looked_up:
    r[1] = f.ld32(r[15] + 4);
    f.st16(r[1] + command::kLinkCode, r[0]);
    r[0] = (f.ld16(r[1] + command::kLinkCode) & 0xffff) != 0 ? 1 : 0;
    close_frame(f);
    return f.rts();
}

// Availability check: the action's link code, unless it has none or the refusal test refuses
// it (mode 0); the code comes back sign-extended from 16 bits.
TAVUN_FUNCTION(fn_8c07f6c0) {
    Fn f(ctx, mem, resume_pc, 0x8c07f6c0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07f6c0: goto entry;
    case 0x8c07f6dc: goto looked_up;
    case 0x8c07f6fc: goto checked;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    f.st16(r[15] + 4, r[5]);
    r[5] = static_cast<u32>(static_cast<s32>(static_cast<s16>(r[5])));
    r[6] = 0;
    f.call(kLinkLookup, fn_8c0b6440, 0x8c07f6dc);
looked_up:
    r[0] &= 0xffff;
    f.st16(r[15] + 6, r[0]);
    if (r[0] == 0) goto done;
    r[4] = f.ld32(r[15]);
    r[5] = f.ld16(r[15] + 4);
    r[6] = f.ld16(r[15] + 6) & 0xffff;
    r[7] = 0;
    f.call(0x8c07da5a, fn_8c07da5a, 0x8c07f6fc);
checked:
    if (r[0] != 0) {
        r[0] = 0;
        goto done;
    }
    r[0] = f.ld16(r[15] + 6);
done:
    close_frame(f);
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c07e8fc, fn_8c07e8fc, 0x8c07e94c),
    TAVUN_ROW(0x8c07f6c0, fn_8c07f6c0, 0x8c07f724),
};

}  // namespace orvex::gen
