// Action cancel classification. The action classification goes by address until it is
// translated; a class is bits 4-7 of its answer, and only classes 0x40-0x60 can cancel.
#include "gen/tavun_part_07/cancel_kinds.h"

#include "gen/records/actor.h"
#include "gen/records/command.h"
#include "gen/records/player.h"
#include "gen/tavun_part_06/pending_substate.h"
#include "gen/tavun_part_10/action_classes.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

constexpr u32 kClassify = 0x8c0b6388;
constexpr u32 kKind4Flags = 0x00800010;  // flag word bits that let class 0x40 cancel into 0x40
constexpr u32 kKind4Mark = 0x80000000;   // action_flags_498

u32 kind_of(u32 first, u32 second, u32 flags) {
    if (first == 0x40) {
        if (second == 0x40) return (flags & kKind4Flags) ? 4 : 0;
        return (second == 0x50 || second == 0x60) ? 1 : 0;
    }
    if (first != 0x50 && first != 0x60) return 0;
    if (second == 0x50) return 1;
    return second == 0x60 ? 2 : 0;
}

// The record-0 fields the application reads.
constexpr u32 kRecord0Action = actor::kCommandInputs + command::kInputAction;
constexpr u32 kRecord0Link = actor::kCommandInputs + command::kInputLinkCode;
constexpr u32 kRecord0Mode = actor::kCommandInputs + command::kInputMode;

}  // namespace

// Frame (entry r15 = E): pr at E-4, position (u16) at E-6, variant at E-7, the actions (u16) at
// E-10 and E-12, the classes at E-14 (current) and E-16 (candidate), the result byte at E-19;
// the flag word is the caller's stacked argument at E.
TAVUN_FUNCTION(fn_8c07ee94) {
    Fn f(ctx, mem, resume_pc, 0x8c07ee94);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07ee94: goto entry;
    case 0x8c07eec8: goto first_classified;
    case 0x8c07eee8: goto second_classified;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 16;
    f.st16(r[15] + 14, r[4]);
    f.st8(r[15] + 13, r[5]);
    f.st16(r[15] + 10, r[6]);
    f.st16(r[15] + 8, r[7]);
    f.st8(r[15] + 1, 0);
    r[4] = f.ld16(r[15] + 14) & 0xffff;
    r[5] = f.ld8(r[15] + 13);
    r[6] = f.ld16(r[15] + 10) & 0xffff;
    f.call(kClassify, fn_8c0b6388, 0x8c07eec8);
first_classified:
    f.st16(r[15] + 6, r[0] & 0xf0);
    r[4] = f.ld16(r[15] + 14) & 0xffff;
    r[5] = f.ld8(r[15] + 13);
    r[6] = f.ld16(r[15] + 8) & 0xffff;
    f.call(kClassify, fn_8c0b6388, 0x8c07eee8);
second_classified:
    f.st16(r[15] + 4, r[0] & 0xf0);
    r[1] = f.ld16(r[15] + 6) & 0xffff;
    r[2] = f.ld16(r[15] + 4) & 0xffff;
    r[3] = f.ld32(r[15] + 20);
    f.st8(r[15] + 1, kind_of(r[1], r[2], r[3]));
    r[0] = f.ld8(r[15] + 1);
    r[15] += 16;
    ctx.pr = f.pop();
    return f.rts();
}

// Frame: pr pushed, then +0 actor, +4 side. A command of mode 2 or more changes nothing; link
// code bits 0x0180 ask for sub-state (1, 8) first; kind 1 and 2 mark the player's flag word
// and ask for (3, 8), kind 4 asks for (1, 8) and marks action_flags_498.
TAVUN_FUNCTION(fn_8c07efaa) {
    Fn f(ctx, mem, resume_pc, 0x8c07efaa);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07efaa: goto entry;
    case 0x8c07efd8: goto classify;
    case 0x8c07f004: goto classified;
    case 0x8c07f03c: goto done;
    case 0x8c07f06c: goto kind4_requested;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 8;
    f.st32(r[15], r[4]);
    f.st32(r[15] + 4, (f.ld32(r[4] + actor::kDescriptor) >> 2) & 3);
    if ((f.ld8(r[4] + kRecord0Mode) & 0xff) >= 2) goto done;
    if ((f.ld16(r[4] + kRecord0Link) & 0x0180) == 0) goto classify;
    r[5] = 1;
    r[6] = 8;
    f.call(0x8c07914e, fn_8c07914e, 0x8c07efd8);
classify:
    r[1] = f.ld32(r[15]);
    f.push(f.ld32(r[1] + actor::kStatusBitsF8));
    r[4] = f.ld16(r[1] + actor::kCharId) & 0xffff;
    r[5] = f.ld8(r[1] + actor::kScriptByteF7);
    r[6] = f.ld16(r[1] + actor::kActionId);
    r[7] = f.ld16(r[1] + kRecord0Action);
    f.call(0x8c07ee94, fn_8c07ee94, 0x8c07f004);
classified:
    r[15] += 4;
    r[4] = f.ld32(r[15]);
    r[1] = player::record(f.ld32(r[15] + 4)) + player::kFlags0c;
    if (r[0] & 3) {
        f.st32(r[1], f.ld32(r[1]) | ((r[0] & 1) ? 0x08 : 0x10));
        r[5] = 3;
        r[6] = 8;
        f.call(0x8c07914e, fn_8c07914e, 0x8c07f03c);
        goto done;
    }
    if ((r[0] & 4) == 0) goto done;
    r[5] = 1;
    r[6] = 8;
    f.call(0x8c07914e, fn_8c07914e, 0x8c07f06c);
kind4_requested:
    r[1] = f.ld32(r[15]) + actor::kActionFlags498;
    f.st32(r[1], f.ld32(r[1]) | kKind4Mark);
done:
    r[15] += 8;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c07ee94, fn_8c07ee94, 0x8c07efaa),
    TAVUN_ROW(0x8c07efaa, fn_8c07efaa, 0x8c07f0c4),
};

}  // namespace orvex::gen
