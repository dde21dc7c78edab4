// First-party reaction gates: three groups of seven with one skeleton. Steps in order, the first
// that decides ends the gate: descriptor bits 10-11 refuse; box types 15 to 28 refuse; the hit
// parameter's bit 2 (groups 2 and 3); state bit 13; bit 7 of the immunity byte; the action class
// (bits 4-7 of the classification). Frames are bytes: the classifying members push pr under 8
// bytes (+7 r4, +6 r5, +5 r6, +4 r5 then t, +3 the class result (groups 2 and 3: then c),
// group 1: +2 the match flag); the short members lower sp by 4 (group 1: +3 r4, +2 r5, +1 r6,
// +0 r5 then t) or by 8 (+7, +6, +5, +4 the same).
#include "gen/tavun_part_10/reaction_gates.h"

#include "gen/records/actor.h"
#include "gen/records/collision.h"
#include "gen/tavun_part_10/action_classes.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace collision;

namespace {

constexpr u32 kNo = 0xffffffff;
constexpr u32 kTypeBandWidth = 13;  // types 15 to 28

enum Param { no_param_test, param_bit2_clear, param_bit2_set };
enum State { no_state_test, state_refuses_if_set, state_accepts_if_set, state_accepts_if_clear };
enum Immunity { no_immunity_test, immunity_refuses_if_set, immunity_refuses_if_clear };
enum Class { class_is_0x20, class_0x30_to_0x60, class_bit_5, class_bits_4_to_6 };

bool class_accepts(Class test, u32 c) {
    switch (test) {
    case class_is_0x20: return c == 0x20;
    case class_0x30_to_0x60: return c >= 0x30 && c <= 0x60;
    case class_bit_5: return (c & 0x20) != 0;
    case class_bits_4_to_6: return (c & 0x70) != 0;
    }
    return false;
}

// The descriptor and type steps over a frame whose r5 byte is at `base` + 2 and t at `base`:
// true when they refuse.
bool refused_by_descriptor_or_type(Fn& f, u32 base) {
    f.r[1] = f.ld32(kFirstParty + party::kDescriptor);
    if (f.r[1] & 0xc00) return true;
    f.st8(base, f.ld8(base + 2));
    f.st8(base, f.ld8(base) + kBandOffset);
    f.r[1] = f.ld8(base) & 0xff;
    return f.r[1] <= kTypeBandWidth;
}

// The parameter step: true when it refuses.
bool refused_by_param(Fn& f, Param p) {
    if (p == no_param_test) return false;
    f.r[1] = f.ld8(kFirstHitParam) & 0x04;
    return p == param_bit2_clear ? f.r[1] != 0 : f.r[1] == 0;
}

void store_arguments(Fn& f, u32 top) {
    f.st8(top, f.r[4]);
    f.st8(top - 1, f.r[5]);
    f.st8(top - 2, f.r[6]);
}

}  // namespace

template <u32 kSelf, Param kParam, State kState, Immunity kImmunity, Class kClass>
void classifying_gate(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr u32 kClassified = kSelf + 0x94;
    constexpr bool kFlag = kParam == no_param_test;  // group 1 decides through its match flag
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case kClassified: goto classified;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 8;
    store_arguments(f, r[15] + 7);
    if (kFlag) f.st8(r[15] + 2, 0);
    if (refused_by_descriptor_or_type(f, r[15] + 4) || refused_by_param(f, kParam)) goto no;
    if (kState != no_state_test) {
        r[2] = f.ld32(kPairActors);
        r[1] = f.ld32(r[2] + actor::kStateFlags490) & actor::kStateFlags490Bit13;
        if (kState == state_refuses_if_set && r[1] != 0) goto no;
        if (kState == state_accepts_if_set && r[1] != 0) goto yes;
        if (kState == state_accepts_if_clear && r[1] == 0) goto yes;
    }
    if (kImmunity != no_immunity_test) {
        r[2] = f.ld32(kFirstParty + party::kBoxes);
        r[1] = f.ld8(r[2] + kBlockImmunity) & 0x80;
        if (kImmunity == immunity_refuses_if_set && r[1] != 0) goto no;
        if (kImmunity == immunity_refuses_if_clear && r[1] == 0) goto no;
    }
    r[2] = f.ld32(kPairActors);
    r[4] = f.ld16(r[2] + actor::kCharId) & 0xffff;
    r[5] = f.ld8(r[2] + actor::kScriptByteF7);
    r[6] = f.ld16(r[2] + actor::kActionId);
    f.call(kActionClass, fn_8c0b6388, kClassified);
classified:
    f.st8(r[15] + 3, r[0]);
    if (kFlag) {
        r[1] = f.ld8(r[15] + 3) & 0xf0;
        if (class_accepts(kClass, r[1])) f.st8(r[15] + 2, 1);
        if (f.ld8(r[15] + 2) != 0) goto yes;
        goto no;
    }
    f.st8(r[15] + 3, f.ld8(r[15] + 3) & 0xf0);
    r[1] = f.ld8(r[15] + 3) & 0xff;
    if (class_accepts(kClass, r[1])) goto yes;
no:
    r[0] = kNo;
    goto out;
yes:
    r[0] = 0;
out:
    r[15] += 8;
    ctx.pr = f.pop();
    return f.rts();
}

// The seventh members: 0 once the cheap steps pass. Group 1 keeps a 4-byte frame.
template <u32 kSelf, Param kParam>
void short_gate(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr u32 kFrame = kParam == no_param_test ? 4 : 8;
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= kFrame;
    store_arguments(f, r[15] + kFrame - 1);
    if (refused_by_descriptor_or_type(f, r[15] + kFrame - 4) || refused_by_param(f, kParam))
        r[0] = kNo;
    else
        r[0] = 0;
    r[15] += kFrame;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0b374c) {
    classifying_gate<0x8c0b374c, no_param_test, state_refuses_if_set, immunity_refuses_if_set,
                     class_is_0x20>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0b3826) {
    classifying_gate<0x8c0b3826, no_param_test, state_refuses_if_set, immunity_refuses_if_clear,
                     class_is_0x20>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0b3900) {
    classifying_gate<0x8c0b3900, no_param_test, state_refuses_if_set, no_immunity_test,
                     class_is_0x20>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0b39c2) {
    classifying_gate<0x8c0b39c2, no_param_test, state_accepts_if_set, immunity_refuses_if_set,
                     class_0x30_to_0x60>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0b3ab4) {
    classifying_gate<0x8c0b3ab4, no_param_test, state_refuses_if_set, immunity_refuses_if_clear,
                     class_0x30_to_0x60>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0b3b98) {
    classifying_gate<0x8c0b3b98, no_param_test, state_accepts_if_clear, no_immunity_test,
                     class_0x30_to_0x60>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0b3c78) {
    short_gate<0x8c0b3c78, no_param_test>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0b3cd0) {
    classifying_gate<0x8c0b3cd0, param_bit2_clear, state_refuses_if_set, immunity_refuses_if_set,
                     class_bit_5>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0b3da4) {
    classifying_gate<0x8c0b3da4, param_bit2_clear, state_refuses_if_set, immunity_refuses_if_set,
                     class_bit_5>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0b3e78) {
    classifying_gate<0x8c0b3e78, param_bit2_clear, state_refuses_if_set, no_immunity_test,
                     class_bit_5>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0b3f36) {
    classifying_gate<0x8c0b3f36, param_bit2_clear, state_accepts_if_clear, immunity_refuses_if_set,
                     class_bits_4_to_6>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0b4014) {
    classifying_gate<0x8c0b4014, param_bit2_clear, state_refuses_if_set, immunity_refuses_if_set,
                     class_bits_4_to_6>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0b40e8) {
    classifying_gate<0x8c0b40e8, param_bit2_clear, state_accepts_if_clear, no_immunity_test,
                     class_bits_4_to_6>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0b41b4) {
    short_gate<0x8c0b41b4, param_bit2_clear>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0b421c) {
    classifying_gate<0x8c0b421c, param_bit2_set, state_refuses_if_set, immunity_refuses_if_set,
                     class_bit_5>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0b42f0) {
    classifying_gate<0x8c0b42f0, param_bit2_set, state_refuses_if_set, immunity_refuses_if_set,
                     class_bit_5>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0b43c4) {
    classifying_gate<0x8c0b43c4, param_bit2_set, state_refuses_if_set, no_immunity_test,
                     class_bit_5>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0b4482) {
    classifying_gate<0x8c0b4482, param_bit2_set, state_accepts_if_clear, immunity_refuses_if_set,
                     class_bits_4_to_6>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0b4560) {
    classifying_gate<0x8c0b4560, param_bit2_set, state_refuses_if_set, immunity_refuses_if_set,
                     class_bits_4_to_6>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0b4634) {
    classifying_gate<0x8c0b4634, param_bit2_set, state_accepts_if_clear, no_immunity_test,
                     class_bits_4_to_6>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0b4700) {
    short_gate<0x8c0b4700, param_bit2_set>(ctx, mem, resume_pc);
}

TAVUN_ROWS(tavun_part_10) = {
    TAVUN_ROW(0x8c0b374c, fn_8c0b374c, 0x8c0b3826),
    TAVUN_ROW(0x8c0b3826, fn_8c0b3826, 0x8c0b3900),
    TAVUN_ROW(0x8c0b3900, fn_8c0b3900, 0x8c0b39c2),
    TAVUN_ROW(0x8c0b39c2, fn_8c0b39c2, 0x8c0b3ab4),
    TAVUN_ROW(0x8c0b3ab4, fn_8c0b3ab4, 0x8c0b3b98),
    TAVUN_ROW(0x8c0b3b98, fn_8c0b3b98, 0x8c0b3c78),
    TAVUN_ROW(0x8c0b3c78, fn_8c0b3c78, 0x8c0b3cd0),
    TAVUN_ROW(0x8c0b3cd0, fn_8c0b3cd0, 0x8c0b3da4),
    TAVUN_ROW(0x8c0b3da4, fn_8c0b3da4, 0x8c0b3e78),
    TAVUN_ROW(0x8c0b3e78, fn_8c0b3e78, 0x8c0b3f36),
    TAVUN_ROW(0x8c0b3f36, fn_8c0b3f36, 0x8c0b4014),
    TAVUN_ROW(0x8c0b4014, fn_8c0b4014, 0x8c0b40e8),
    TAVUN_ROW(0x8c0b40e8, fn_8c0b40e8, 0x8c0b41b4),
    TAVUN_ROW(0x8c0b41b4, fn_8c0b41b4, 0x8c0b421c),
    TAVUN_ROW(0x8c0b421c, fn_8c0b421c, 0x8c0b42f0),
    TAVUN_ROW(0x8c0b42f0, fn_8c0b42f0, 0x8c0b43c4),
    TAVUN_ROW(0x8c0b43c4, fn_8c0b43c4, 0x8c0b4482),
    TAVUN_ROW(0x8c0b4482, fn_8c0b4482, 0x8c0b4560),
    TAVUN_ROW(0x8c0b4560, fn_8c0b4560, 0x8c0b4634),
    TAVUN_ROW(0x8c0b4634, fn_8c0b4634, 0x8c0b4700),
    TAVUN_ROW(0x8c0b4700, fn_8c0b4700, 0x8c0b4768),
};

}  // namespace orvex::gen
