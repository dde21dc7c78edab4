// Phase 1 contact test. The test pushes pr under 32 bytes: +28 the box owner X, +24 the
// defender Y, +20 the PendingContact, u8 +19 the box index, +12 the guard loop index (read
// again at its loop head), u8 +10 the box type (then type - 1), u8 +9 the code (then the
// rule), u8 +8 the level (then the hit parameter), u8 +7 the flags with the facing bit, +0 the
// code table. The rules lower sp by 8 (+4 r4, +0 r5); the two that ask the first rule push pr
// first. Levels compare as unsigned words after sign extension, so 0xff is the highest.
#include "gen/tavun_part_10/phase1_contact.h"

#include "gen/records/actor.h"
#include "gen/records/collision.h"
#include "gen/tavun_part_11/variant_tables.h"
#include "gen/tavun_part_10/collision_steps.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace collision;

namespace {

void rule_frame(Fn& f) {
    f.r[15] -= 8;
    f.st32(f.r[15] + 4, f.r[4]);
    f.st32(f.r[15], f.r[5]);
}

u32 body_type(Fn& f) { return f.ld8(f.ld32(f.r[15]) + kBodyBoxType) & 0xff; }
u32 guard_flags(Fn& f) { return f.ld32(f.ld32(f.r[15]) + actor::kActionFlags494) & kGuardFlags494; }

// A ContactRecord image at `image` of the box fields and `descriptor`, `actor`.
void fill_image(Fn& f, u32 image, u32 descriptor, u32 actor_address) {
    f.st8(image + contact::kValid, 2);
    f.st8(image + contact::kOtherFlags, f.ld8(f.r[15] + 7));
    f.st8(image + contact::kOtherType, f.ld8(f.r[15] + 10));
    f.st8(image + contact::kOtherHitParam, f.ld8(f.r[15] + 8));
    f.st32(image + contact::kOtherDescriptor, descriptor);
    f.st32(image + contact::kOtherActor, actor_address);
    f.st8(image + contact::kOwnType, f.ld8(f.r[15] + 10));
    f.st8(image + contact::kOwnFlags, f.ld8(f.r[15] + 7));
}

}  // namespace

// A rule routine answering from the defender's body box type and guard flags alone.
template <u32 kSelf, int kRule>
void leaf_rule(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, kSelf);
    switch (f.at()) {
    case kSelf: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    rule_frame(f);
    switch (kRule) {
    case 0: f.r[0] = (body_type(f) <= 1 && guard_flags(f) == 0) ? 1 : 0; break;
    case 3: f.r[0] = body_type(f) == 2 ? 1 : 0; break;
    case 4: f.r[0] = 1; break;
    default: f.r[0] = guard_flags(f) != 0 ? 1 : 0; break;
    }
    f.r[15] += 8;
    return f.rts();
}

// Body box type `kType`, then the guard flags through the first rule.
template <u32 kSelf, u32 kType>
void typed_rule(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr u32 kAsked = kSelf + 0x20;
    Fn f(ctx, mem, resume_pc, kSelf);
    switch (f.at()) {
    case kSelf: goto entry;
    case kAsked: goto out;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    rule_frame(f);
    f.r[0] = 0;
    if (body_type(f) != kType) goto out;
    f.r[4] = f.ld32(f.r[15] + 4);
    f.r[5] = f.ld32(f.r[15]);
    f.call(0x8c0b1c98, fn_8c0b1c98, kAsked);
out:
    f.r[15] += 8;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0b1c98) { leaf_rule<0x8c0b1c98, 0>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b1cd8) { typed_rule<0x8c0b1cd8, 0>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b1d0e) { typed_rule<0x8c0b1d0e, 1>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b1d46) { leaf_rule<0x8c0b1d46, 3>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b1d6e) { leaf_rule<0x8c0b1d6e, 4>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b1d84) { leaf_rule<0x8c0b1d84, 5>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c0b1dac) {
    Fn f(ctx, mem, resume_pc, 0x8c0b1dac);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b1dac: goto entry;
    case 0x8c0b1e04: goto table_known;
    case 0x8c0b1e40: goto guard;
    case 0x8c0b1e84: goto ruled;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 32;
    f.st32(r[15] + 28, r[4]);
    f.st32(r[15] + 24, r[5]);
    f.st32(r[15] + 20, r[6]);
    f.st8(r[15] + 19, r[7]);
    r[1] = f.ld32(r[15] + 28) + actor::kCollisionBoxes + box::kSize * (f.ld8(r[15] + 19) & 0xff);
    f.st8(r[15] + 10, f.ld8(r[1] + box::kType));
    r[0] = 0;
    if ((f.ld32(f.ld32(r[15] + 24) + actor::kDescriptor) & kControllerClasses) == 0) goto out;
    r[2] = f.ld8(r[15] + 10) & 0xff;
    if (r[2] == 0 || r[2] > 16) goto out;
    f.st8(r[15] + 10, r[2] - 1);
    r[4] = f.ld16(f.ld32(r[15] + 28) + actor::kCharId);
    r[5] = kContactCodeSection;
    f.call(0x8c0bc7f0, fn_8c0bc7f0, 0x8c0b1e04);
table_known:
    f.st32(r[15], r[0]);
    f.st8(r[15] + 9, f.ld8(f.ld32(r[15]) + (f.ld8(r[15] + 10) & 0xff)));
    r[2] = f.ld8(r[15] + 9) & 0xff;
    f.st8(r[15] + 8, r[2] ? (r[2] - 1) & 3 : 0xff);
    f.st8(r[15] + 9, r[2] ? (r[2] - 1) >> 2 : 0);
    r[0] = 0;
    r[3] = f.ld32(r[15] + 20);
    if (f.ld8(r[3] + pending::kTaken) != 0 &&
        sign_extended(f.ld8(r[15] + 8)) < sign_extended(f.ld8(r[3] + pending::kLevel)))
        goto out;
    if ((f.ld8(r[15] + 9) & 0xff) == kGuardFreeRule) goto rule;
    f.st32(r[15] + 12, 3);
guard:
    r[2] = f.ld32(r[15] + 12);
    if (static_cast<s32>(r[2]) >= 0) {
        r[3] = f.ld8(f.ld32(r[15] + 24) + kLevelGuard283);
        if ((r[3] & (1u << r[2])) && (f.ld8(r[15] + 8) & 0xff) == r[2]) {
            r[0] = 0;
            goto out;
        }
        f.st32(r[15] + 12, r[2] - 1);
        f.loop_head(0x8c0b1e40);
        goto guard;
    }
rule:
    r[2] = f.ld32(kPhase1Rules + 4 * (f.ld8(r[15] + 9) & 0xff));
    r[4] = f.ld32(r[15] + 28);
    r[5] = f.ld32(r[15] + 24);
    f.call_reg(r[2], 0x8c0b1e84);
ruled:
    if (r[0] == 0) goto out;
    r[3] = f.ld32(r[15] + 20);
    f.st8(r[3] + pending::kTaken, 1);
    f.st8(r[3] + pending::kLevel, f.ld8(r[15] + 8));
    r[1] = f.ld8(f.ld32(r[15] + 24) + actor::kDescriptor);
    f.st8(r[3] + pending::kSide, (r[1] >> 2) & 3);
    f.st8(r[3] + pending::kSlot, (r[1] >> 4) & 3);
    r[1] = f.ld8(f.ld32(r[15] + 28) + actor::kDescriptor);
    f.st8(r[3] + pending::kOtherSide, (r[1] >> 2) & 3);
    f.st8(r[3] + pending::kOtherSlot, (r[1] >> 4) & 3);
    r[1] = f.ld32(r[15] + 28) + actor::kCollisionBoxes + box::kSize * (f.ld8(r[15] + 19) & 0xff);
    f.st8(r[15] + 8, f.ld8(r[1] + box::kHitParam));
    r[2] = f.ld8(r[1] + box::kFlags);
    r[2] = (f.ld8(f.ld32(r[15] + 28) + actor::kFacing) & 2) ? (r[2] | box::kMirrored)
                                                             : (r[2] & ~box::kMirrored);
    f.st8(r[15] + 7, r[2]);
    fill_image(f, f.ld32(r[15] + 20) + pending::kReceived,
               f.ld32(kFirstParty + party::kDescriptor), f.ld32(r[15] + 28));
    fill_image(f, f.ld32(r[15] + 20) + pending::kMade, f.ld32(kSecondParty + party::kDescriptor),
               f.ld32(r[15] + 24));
    r[0] = 1;
out:
    r[15] += 32;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_10) = {
    TAVUN_ROW(0x8c0b1c98, fn_8c0b1c98, 0x8c0b1cd8),
    TAVUN_ROW(0x8c0b1cd8, fn_8c0b1cd8, 0x8c0b1d0e),
    TAVUN_ROW(0x8c0b1d0e, fn_8c0b1d0e, 0x8c0b1d46),
    TAVUN_ROW(0x8c0b1d46, fn_8c0b1d46, 0x8c0b1d6e),
    TAVUN_ROW(0x8c0b1d6e, fn_8c0b1d6e, 0x8c0b1d84),
    TAVUN_ROW(0x8c0b1d84, fn_8c0b1d84, 0x8c0b1dac),
    TAVUN_ROW(0x8c0b1dac, fn_8c0b1dac, 0x8c0b2050),
};

}  // namespace orvex::gen
