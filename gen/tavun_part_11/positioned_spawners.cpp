// Positioned a029 effect spawners: four members of the positioned family, and the two-effect
// member, which keeps both tasks in its frame.
#include "gen/tavun_part_11/positioned_spawners.h"

#include "gen/tavun_part_11/positioned_family.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace a029;

namespace {

using enum Step;

u32 fixed_ten(u32) { return 10; }
u32 two_below(u32 n) { return n + 0xfffe; }
u32 eleven_above(u32 n) { return (n + 11) | 0x100; }
u32 six_below(u32 n) { return (n + 250) & 0xff; }

constexpr Member k2354 = {0x8c0c2354, 0x8c12ca92, {anim, desc, data, facing, pos, sig}, 6,
                          fixed_ten, false, no_event, no_raise, 0, false, false, true,
                          0x8c0c2354 + 0x18};
constexpr Member k25b4 = {0x8c0c25b4, 0x8c12ca94, {anim, desc, data, facing, ev, pos, sig}, 7,
                          two_below, false, eleven_above, no_raise, 0, false, false, true,
                          0x8c0c25b4 + 0x18};
constexpr Member k299c = {0x8c0c299c, 0x8c12ca9a, {anim, desc, data, facing, pos, sig}, 6,
                          six_below, true, no_event, no_raise, 0, false, false, true,
                          0x8c0c299c + 0x18};

}  // namespace

TAVUN_FUNCTION(fn_8c0c2354) { positioned_spawner<k2354>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0c25b4) { positioned_spawner<k25b4>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0c299c) { positioned_spawner<k299c>(ctx, mem, resume_pc); }

namespace {

// fn_8c0c2758: the remainder (n - 16) rem 3 comes from the runtime's signed remainder, so its
// animation is worked out in the body rather than by the family's steps.
constexpr u32 kRem = 0x8c0c2758 + 0x30;
constexpr u32 kRemAnimated = 0x8c0c2758 + 0x34;
constexpr u32 kRemEvent = 0x8c0c2758 + 0x38;

u32 remainder_event(u32 n) {
    if (n == 19) return 0x11e;
    if (n == 20 || n == 21) return 0x11f;
    return 0;
}

}  // namespace

TAVUN_FUNCTION(fn_8c0c2758) {
    using namespace family;
    Fn f(ctx, mem, resume_pc, 0x8c0c2758);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c2758: goto entry;
    case 0x8c0c2758 + kPositioned: goto positioned;
    case 0x8c0c2758 + kAllocatedAt: goto allocated;
    case kRem: goto remainder_done;
    case kRemAnimated: goto animated;
    case kRemEvent: goto event_sent;
    case 0x8c0c2758 + 0x18: goto listed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kFrame;
    family_keep(f, 0);
    family_position(f, 0);
    f.call(0x8c0bf2b8, fn_8c0bf2b8, 0x8c0c2758 + kPositioned);
positioned:
    if (r[0] == 0) goto done;
    stand_alone_allocation(f, f.ld32(r[15] + kTarget), kEffectStep);
    f.call(0x8c0b16d4, fn_8c0b16d4, 0x8c0c2758 + kAllocatedAt);
allocated:
    r[15] += 8;
    f.st32(r[15] + kTask, r[0]);
    if (r[0] == 0) goto tail;
    f.st32(r[15] + kEffect, f.ld32(r[0] + task::kData));
    r[1] = frame_index(f) - 16;
    r[0] = 3;
    f.call(0x8c0fc374, libc_smod, kRem);
remainder_done:
    r[4] = r[0] + 15;
    r[5] = f.ld32(r[15] + kEffect) + kAnimRecord;
    f.call(0x8c0825e4, fn_8c0825e4, kRemAnimated);
animated:
    r[1] = f.ld32(r[15] + kEffect);
    r[2] = f.ld32(r[15] + kOwner);
    owner_descriptor(f, r[1], r[2], kStandAloneClass);
    f.st32(r[1] + kEffectProgram, 0x8c12ca96);
    owner_facing(f, r[1], r[2]);
    if (f.ld8(r[2] + kFlags59c) & kFlagBusy) goto event_sent;
    r[4] = remainder_event(frame_index(f));
    if (r[4] == 0) goto event_sent;
    r[5] = 0;
    f.call(0x8c0a2060, fn_8c0a2060, kRemEvent);
event_sent:
    r[1] = f.ld32(r[15] + kEffect);
    f.st16(r[1] + actor::kX, f.ld16(r[15] + kX));
    f.st16(r[1] + actor::kY, f.ld16(r[15] + kY));
    fresh_effect(f, r[1]);
tail:
    family_tail(f, 0);
    f.call(0x8c0c62d6, fn_8c0c62d6, 0x8c0c2758 + 0x18);
listed:
    r[0] = f.ld32(r[15] + kTask);
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    return f.rts();
}

namespace {

// fn_8c0c2b24's frame: the family's, with the second task below it.
constexpr u32 kTwoFrame = 40;
constexpr u32 kFirstSelector = 10;
constexpr u32 kSecondSelector = 9;
constexpr u32 kTwoProgram = 0x8c12ca9c;
constexpr u32 kTwoEvent = 0x508;

// desc, data and facing of one of the two effects.
void two_setup(Fn& f, u32 a, u32 owner) {
    owner_descriptor(f, a, owner, kStandAloneClass);
    f.st32(a + kEffectProgram, kTwoProgram);
    owner_facing(f, a, owner);
}

}  // namespace

// Frame: the family's 36 bytes at r15 + 4 (so its offsets + 4), T2 at r15, then pr.
TAVUN_FUNCTION(fn_8c0c2b24) {
    constexpr u32 F = 4;  // the family frame's base above the second task word
    Fn f(ctx, mem, resume_pc, 0x8c0c2b24);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c2b24: goto entry;
    case 0x8c0c2b34: goto positioned;
    case 0x8c0c2b38: goto allocated;
    case 0x8c0c2b40: goto event_sent;
    case 0x8c0c2b44: goto animated;
    case 0x8c0c2b48: goto counted;
    case 0x8c0c2b4c: goto second_allocated;
    case 0x8c0c2b50: goto deleted;
    case 0x8c0c2b54: goto second_animated;
    case 0x8c0c2b58: goto second_counted;
    case 0x8c0c2b5c: goto first_listed;
    case 0x8c0c2b60: goto listed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kTwoFrame;
    f.st32(r[15], 0);
    family_keep(f, F);
    family_position(f, F);
    f.call(0x8c0bf2b8, fn_8c0bf2b8, 0x8c0c2b34);
positioned:
    if (r[0] == 0) goto done;
    stand_alone_allocation(f, f.ld32(r[15] + F + family::kTarget), kEffectStep);
    f.call(0x8c0b16d4, fn_8c0b16d4, 0x8c0c2b38);
allocated:
    r[15] += 8;
    f.st32(r[15] + F + family::kTask, r[0]);
    if (r[0] == 0) goto tail;
    f.st32(r[15] + F + family::kEffect, f.ld32(r[0] + task::kData));
    two_setup(f, f.ld32(r[15] + F + family::kEffect), f.ld32(r[15] + F + family::kOwner));
    r[1] = f.ld8(r[15] + F + family::kIndex) & 0xff;
    if (r[1] != 28 && r[1] != 30) goto event_sent;
    r[2] = f.ld32(r[15] + F + family::kOwner);
    if (f.ld8(r[2] + kFlags59c) & kFlagBusy) goto event_sent;
    r[4] = kTwoEvent;
    r[5] = r[2];
    f.call(0x8c0a2060, fn_8c0a2060, 0x8c0c2b40);
event_sent:
    r[1] = f.ld8(r[15] + F + family::kIndex) & 0xff;
    if (r[1] == 27 || r[1] == 28) f.st8(r[15] + F + family::kAnimation, 22);
    if (r[1] == 29 || r[1] == 30) f.st8(r[15] + F + family::kAnimation, 23);
    r[4] = f.ld8(r[15] + F + family::kAnimation) & 0xff;
    r[5] = f.ld32(r[15] + F + family::kEffect) + kAnimRecord;
    f.call(0x8c0825e4, fn_8c0825e4, 0x8c0c2b44);
animated:
    r[1] = f.ld32(r[15] + F + family::kEffect);
    f.st16(r[1] + actor::kX, f.ld16(r[15] + F + family::kX));
    f.st16(r[1] + actor::kY, f.ld16(r[15] + F + family::kY));
    f.st8(r[1] + kCreationKind, kFirstSelector);
    r[4] = f.ld32(r[1] + actor::kDescriptor);
    r[5] = f.ld8(r[1] + kCreationKind);
    f.call(0x8c08d170, fn_8c08d170, 0x8c0c2b48);
counted:
    r[1] = f.ld32(r[15] + F + family::kEffect);
    f.fst(0, r[1] + kCreationOffset);
    fresh_effect(f, r[1]);
    if ((f.ld8(r[15] + F + family::kIndex) & 0xff) < 29) goto tail;
    stand_alone_allocation(f, f.ld32(r[15] + F + family::kTarget), kEffectStep);
    f.call(0x8c0b16d4, fn_8c0b16d4, 0x8c0c2b4c);
second_allocated:
    r[15] += 8;
    f.st32(r[15], r[0]);
    if (r[0] != 0) goto second_setup;
    r[4] = f.ld32(r[15] + F + family::kTask);
    f.call(0x8c0b1788, fn_8c0b1788, 0x8c0c2b50);
deleted:
    f.st32(r[15] + F + family::kTask, 0);
    goto tail;
second_setup:
    r[4] = 24;
    r[5] = f.ld32(r[0] + task::kData) + kAnimRecord;
    f.call(0x8c0825e4, fn_8c0825e4, 0x8c0c2b54);
second_animated:
    r[1] = f.ld32(f.ld32(r[15]) + task::kData);
    two_setup(f, r[1], f.ld32(r[15] + F + family::kOwner));
    f.st16(r[1] + actor::kX, f.ld16(r[15] + F + family::kX));
    f.st16(r[1] + actor::kY, f.ld16(r[15] + F + family::kY));
    f.st8(r[1] + kCreationKind, kSecondSelector);
    r[4] = f.ld32(r[1] + actor::kDescriptor);
    r[5] = f.ld8(r[1] + kCreationKind);
    f.call(0x8c08d170, fn_8c08d170, 0x8c0c2b58);
second_counted:
    r[1] = f.ld32(f.ld32(r[15]) + task::kData);
    f.fst(0, r[1] + kCreationOffset);
    fresh_effect(f, r[1]);
tail:
    family_tail(f, F);
    f.call(0x8c0c62d6, fn_8c0c62d6, 0x8c0c2b5c);
first_listed:
    family_tail(f, F);
    r[4] = f.ld32(r[15]);
    f.call(0x8c0c62d6, fn_8c0c62d6, 0x8c0c2b60);
listed:
    r[0] = f.ld32(r[15] + F + family::kTask);
done:
    r[15] += kTwoFrame;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0c2354, fn_8c0c2354, 0x8c0c24c4),
    TAVUN_ROW(0x8c0c25b4, fn_8c0c25b4, 0x8c0c2750),
    TAVUN_ROW(0x8c0c2758, fn_8c0c2758, 0x8c0c2936),
    TAVUN_ROW(0x8c0c299c, fn_8c0c299c, 0x8c0c2b1c),
    TAVUN_ROW(0x8c0c2b24, fn_8c0c2b24, 0x8c0c2e44),
};

}  // namespace orvex::gen
