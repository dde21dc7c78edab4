// Action classification and transition rules. The classification copies the class code table
// into its frame at every call and reads the result from that copy; the transition lookup walks
// the rule lists of the current action's class key, subclass key and action key in that order,
// and the first matching rule whose condition word has a condition that holds gives the answer.
#include "gen/tavun_part_10/action_classes.h"

#include "gen/records/action_class.h"
#include "gen/records/actor.h"
#include "gen/records/player.h"
#include "gen/records/task.h"
#include "gen/tavun_part_11/char_getters.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

using namespace action_class;

constexpr u32 kMovmemBytes = 0x8c0fc658;
constexpr u32 kClassTableOf = 0x8c0bca26;

// Flag bits the condition tests read.
constexpr u32 kGrounded490 = 0x2;         // state_flags_490
constexpr u32 kCancel494 = 0x20000;       // action_flags_494
constexpr u32 kSpecial494 = 0x80000;
constexpr u32 kSuper494 = 0x8000000;
constexpr u32 kCancel49c = 0x80000;       // action_flags_49c
constexpr u32 kFlag498 = 0x40000000;      // action_flags_498

}  // namespace

// Frame of the classification, from the entry r15 (E): pr E-4, r4 E-8, byte r5 E-9, u16 r6
// E-12, the class byte E-13 (0 first); then r15 = E-52: the code table copy at r15, action
// key (r6 + 0x50) at E-36, the offset of the set's class bytes E-32, the set E-28, the set
// offset E-24, the class table E-20. Exact cycles: 12 before the copy, 2 before the table
// look-up and 13 + g after it (g = 17 without a class table, 53 for an offset of 0xffff, else
// 50); the two callees charge their own.
TAVUN_FUNCTION(fn_8c0b6388) {
    Fn f(ctx, mem, resume_pc, 0x8c0b6388, Cycles::exact);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b6388: goto entry;
    case 0x8c0b63a8: goto copied;
    case 0x8c0b63b6: goto have_table;
    default: return f.miss();
    }
entry:
    f.charge(12);
    f.st32(r[15] - 4, ctx.pr);
    f.st32(r[15] - 8, r[4]);
    f.st8(r[15] - 9, r[5]);
    f.st16(r[15] - 12, r[6]);
    f.st8(r[15] - 13, 0);
    r[15] -= 52;
    r[0] = kClassCodeCount;
    r[1] = r[15];
    r[2] = kClassCodeTable;
    r[3] = kMovmemBytes;
    f.call(kMovmemBytes, libc_movmem_bytes, 0x8c0b63a8);
copied:
    f.charge(2);
    f.st32(r[15] + 16, (f.ld16(r[15] + 40) & 0xffff) + kActionKeyBase);
    r[4] = f.ld32(r[15] + 44);
    f.call(kClassTableOf, fn_8c0bca26, 0x8c0b63b6);
have_table:
    f.st32(r[15] + 32, r[0]);
    if (r[0] == 0) {
        f.charge(13 + 17);
        ctx.t = true;
    } else {
        r[1] = f.ld16(r[0] + 2 * (f.ld8(r[15] + 43) & 0xff)) & 0xffff;
        f.st32(r[15] + 28, r[1]);
        ctx.t = r[1] == kNoSet;
        if (ctx.t) {
            f.charge(13 + 53);
            r[1] = f.ld16(r[0]) & 0xffff;
            f.st32(r[15] + 28, r[1]);
        } else {
            f.charge(13 + 50);
        }
        r[2] = r[0] + r[1];
        f.st32(r[15] + 24, r[2]);
        r[3] = f.ld16(r[2] + kClassBytesOffset) & 0xffff;
        f.st32(r[15] + 20, r[3]);
        f.st8(r[15] + 39, f.ld8(r[2] + r[3] + f.ld32(r[15] + 16)));
    }
    r[2] = r[15];
    r[3] = 0xfffffffc;
    r[0] = f.ld8(r[2] + ((f.ld8(r[15] + 39) & 0xff) >> 4));
    ctx.pr = f.ld32(r[15] + 48);
    r[15] += 52;
    return f.rts();
}

// Transition lookup. Pushes r14 to r8 and pr, then a 16-byte frame: +0 the rule-offset array,
// +4 the class key, +8 the subclass key, +12 the action key. r14 the fighter, r13 the requested
// action, r12 the set selector, r11 the class set, r10 its class bytes, r9 the rule, r8 the key
// number (0-2). Without a class table it answers 0.
TAVUN_FUNCTION(fn_8c0b6440) {
    Fn f(ctx, mem, resume_pc, 0x8c0b6440);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b6440: goto entry;
    case 0x8c0b6460: goto have_table;
    case 0x8c0b64c0: goto walk_key;
    case 0x8c0b6500: goto walk_rule;
    case 0x8c0b6520: goto tested;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 8; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 16;
    r[14] = r[4];
    r[13] = r[5] & 0xffff;
    r[12] = r[6];
    r[4] = f.ld16(r[14] + actor::kCharId) & 0xffff;
    f.call(kClassTableOf, fn_8c0bca26, 0x8c0b6460);
have_table:
    if (r[0] == 0) goto refuse;
    r[1] = f.ld8(r[14] + actor::kScriptByteF7) & 0xff;
    r[1] = f.ld16(r[0] + 2 * r[1]) & 0xffff;
    if (r[1] == kNoSet) r[1] = f.ld16(r[0]) & 0xffff;
    r[11] = r[0] + r[1];
    r[2] = f.ld16(r[11] + kClassBytesOffset) & 0xffff;
    r[3] = f.ld16(r[11] + kRuleOffsetsOffset) & 0xffff;
    r[10] = r[11] + r[2];
    f.st32(r[15], r[11] + r[3]);
    r[1] = kActionKeyBase + (f.ld16(r[14] + actor::kActionId) & 0xffff);
    if (s32(r[1]) >= s32(r[3] - r[2])) goto refuse;
    f.st32(r[15] + 12, r[1]);
    r[2] = f.ld8(r[10] + r[1]) & 0xff;
    f.st32(r[15] + 4, kClassKeyBase + (r[2] >> 4));
    r[3] = 4 * (r[2] >> 4);
    if (r[2] & 2) r[3] += 1;
    if (r[2] & 4) r[3] += 2;
    if (r[2] & 8) r[3] += 3;
    f.st32(r[15] + 8, r[3]);
    r[8] = 0;
walk_key:
    r[1] = f.ld32(r[15] + 4 + 4 * r[8]);
    r[9] = r[11] + (f.ld16(f.ld32(r[15]) + 2 * r[1]) & 0xffff);
walk_rule:
    r[1] = f.ld16(r[9] + kRuleTarget) & 0xffff;
    if (r[1] == kEndOfRules) {
        r[8] += 1;
        if (r[8] >= 3) goto refuse;
        f.loop_head(0x8c0b64c0);
        goto walk_key;
    }
    if (r[1] == kActionKeyBase + r[13]) goto matched;
    if (r[1] > kActionKeyBase) goto skip;
    if (r[13] == (f.ld16(r[14] + actor::kActionId) & 0xffff)) goto skip;
    r[2] = f.ld8(r[10] + r[1]) & 0xff;
    r[3] = f.ld8(r[10] + kActionKeyBase + r[13]) & 0xff;
    if ((r[2] >> 4) != (r[3] >> 4) || (r[2] & r[3] & 0xf) == 0) goto skip;
matched:
    r[4] = r[14];
    r[5] = f.ld16(r[9] + kRuleConditions) & 0xffff;
    if (r[12] == 0)
        f.call(0x8c0b66cc, fn_8c0b66cc, 0x8c0b6520);
    else
        f.call(0x8c0b6960, fn_8c0b6960, 0x8c0b6520);
tested:
    r[0] &= 0xffff;
    if (r[0] != 0) goto done;
skip:
    r[9] += kRuleSize;
    f.loop_head(0x8c0b6500);
    goto walk_rule;
refuse:
    r[0] = 0;
done:
    r[15] += 16;
    ctx.pr = f.pop();
    for (int n = 8; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

namespace {

// One row of a condition set: the bit and the flags that must be set and clear in
// state_flags_490, action_flags_494, action_flags_498 and action_flags_49c.
struct Condition {
    u32 bit;
    u32 need490, need494, lack494, need498, lack49c;
};

// Rows 1 to 9 of both sets (no partner test), in the order they are tried.
constexpr Condition kSet0Head[] = {
    {0x8000, 0, 0, 0, 0, 0},
    {0x4000, kGrounded490, 0, 0, 0, 0},
    {0x2000, kGrounded490, kSpecial494 | kCancel494, 0, 0, 0},
    {0x1000, kGrounded490, kCancel494, kSpecial494, 0, 0},
    {0x0800, kGrounded490, 0x800, kSpecial494, 0, 0},
    {0x0400, kGrounded490, kSuper494 | kCancel494, 0, 0, 0},
    {0x0200, kGrounded490, kCancel494 | kSuper494, 0, 0, kCancel49c},
    {0x0080, 0, 0x4000, 0, 0, 0},
    {0x0100, 0, 0x2000, 0, 0, 0},
};
constexpr Condition kSet1Head[] = {
    {0x8000, 0, 0, 0, 0, 0},
    {0x4000, kGrounded490, 0, 0, 0, 0},
    {0x2000, kGrounded490, kSpecial494 | kCancel494, 0, 0, 0},
    {0x1000, kGrounded490, kCancel494, kSpecial494, 0, 0},
    {0x0800, kGrounded490, 0x800, kSpecial494, 0, 0},
    {0x0400, kGrounded490, kCancel494, 0, 0, 0},
    {0x0200, kGrounded490, kCancel494, 0, 0, kCancel49c},
    {0x0080, 0, 0x4000, 0, 0, 0},
    {0x0100, 0, 0x2000, 0, 0, 0},
};
// Rows 12 to 15, after the two partner rows.
constexpr Condition kSet0Tail[] = {
    {0x0010, 0, 0, 0, 0, 0},
    {0x0008, 0, kSuper494 | 0x400, 0, 0, 0},
    {0x0004, 0, 0x8000, 0, 0, 0},
    {0x0002, 0, 0, 0, kFlag498, 0},
};
constexpr Condition kSet1Tail[] = {
    {0x0010, kGrounded490, kSpecial494 | kCancel494, 0, 0, 0},
    {0x0008, 0, 0x400, kSuper494, 0, 0},
    {0x0004, 0, 0x8000, 0, 0, 0},
    {0x0002, 0, 0, 0, kFlag498, 0},
};

// Whether the row holds for the actor in r14, its flag words read now.
bool holds(Fn& f, const Condition& c) {
    const u32 actor = f.r[14];
    if (c.need494 | c.lack494) {
        const u32 w = f.ld32(actor + actor::kActionFlags494);
        if ((w & c.need494) != c.need494 || (w & c.lack494) != 0) return false;
    }
    if (c.lack49c && (f.ld32(actor + actor::kActionFlags49c) & c.lack49c) != 0) return false;
    if (c.need498 && (f.ld32(actor + actor::kActionFlags498) & c.need498) == 0) return false;
    if (c.need490 && (f.ld32(actor + actor::kStateFlags490) & c.need490) == 0) return false;
    return true;
}

// The first row of `rows` whose bit is set in the word in r13 and holds: its bit, else 0.
template <std::size_t N>
u32 first_holding(Fn& f, const Condition (&rows)[N]) {
    for (const Condition& c : rows)
        if ((f.r[13] & c.bit) != 0 && holds(f, c)) return c.bit;
    return 0;
}

// Both condition sets: pushes r14, r13 and pr; r14 the actor, r13 the condition word.
template <u32 kSelf>
void condition_test(sh4::Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr bool kSet1 = kSelf == 0x8c0b6960;
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case kSelf + 0x40: goto partners_both;
    case kSelf + 0x60: goto partners_plain;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[0] = first_holding(f, kSet1 ? kSet1Head : kSet0Head);
    if (r[0] != 0) goto done;
    if (r[13] & 0x40) {
        r[4] = r[14];
        f.call(0x8c0b6c04, fn_8c0b6c04, kSelf + 0x40);
    partners_both:
        if (r[0] & 2) {
            r[0] = 0x40;
            goto done;
        }
    }
    if (r[13] & 0x20) {
        r[4] = r[14];
        f.call(0x8c0b6c04, fn_8c0b6c04, kSelf + 0x60);
    partners_plain:
        if (r[0] & 1) {
            r[0] = 0x20;
            goto done;
        }
    }
    r[0] = first_holding(f, kSet1 ? kSet1Tail : kSet0Tail);
done:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c0b66cc) { condition_test<0x8c0b66cc>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c0b6960) { condition_test<0x8c0b6960>(ctx, mem, resume_pc); }

// Projectile partner flags: r0 the flags, r1 the side's partner word, r2 the words left.
TAVUN_FUNCTION(fn_8c0b6c04) {
    Fn f(ctx, mem, resume_pc, 0x8c0b6c04);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b6c04: goto entry;
    case 0x8c0b6c20: goto partner;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = (f.ld32(r[4] + actor::kDescriptor) >> 2) & 3;
    r[1] = player::record(r[1]) + player::kPartnerSlot;
    r[2] = 8;
    r[0] = 0;
partner:
    r[3] = f.ld32(r[1]);
    if (r[3] != 0) {
        r[3] = f.ld32(f.ld32(r[3] + task::kData) + actor::kActionFlags494);
        if (r[3] & kCancel494) r[0] |= (r[3] & kSpecial494) ? 2 : 1;
    }
    r[1] += 4;
    r[2] -= 1;
    if (r[2] != 0) {
        f.loop_head(0x8c0b6c20);
        goto partner;
    }
    return f.rts();
}

TAVUN_ROWS(tavun_part_10) = {
    TAVUN_ROW(0x8c0b6388, fn_8c0b6388, 0x8c0b6440),
    TAVUN_ROW(0x8c0b6440, fn_8c0b6440, 0x8c0b66cc),
    TAVUN_ROW(0x8c0b66cc, fn_8c0b66cc, 0x8c0b6960),
    TAVUN_ROW(0x8c0b6960, fn_8c0b6960, 0x8c0b6c04),
    TAVUN_ROW(0x8c0b6c04, fn_8c0b6c04, 0x8c0b6cec),
};

}  // namespace orvex::gen
