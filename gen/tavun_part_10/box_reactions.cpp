// Box reaction handlers. Leaf handlers lower sp by 4 and keep the low bytes of r4, r5, r6 at
// +3, +2, +1; the band testers keep the first type minus 15 (mod 256) at +0, the type test its
// first type. The hit-parameter handler pushes pr under the same 4 bytes. The redirects push pr
// under 16 bytes: +15 r4, +14 r5, +13 r6, +12 the substitution offset, +11 the substitute type,
// u16 +8 its kind, u16 +6 the result, u32 +0 the section address.
#include "gen/tavun_part_10/box_reactions.h"

#include "gen/records/actor.h"
#include "gen/records/collision.h"
#include "gen/tavun_part_10/contact_parties.h"
#include "gen/tavun_part_11/variant_tables.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace collision;

namespace {

constexpr u32 kNo = 0xffffffff;

void leaf_frame(Fn& f) {
    f.r[15] -= 4;
    f.st8(f.r[15] + 3, f.r[4]);
    f.st8(f.r[15] + 2, f.r[5]);
    f.st8(f.r[15] + 1, f.r[6]);
}

// Whether the first type (+2) lies in the contact band, through the byte at +0.
bool first_type_in_band(Fn& f) {
    f.st8(f.r[15], f.ld8(f.r[15] + 2));
    f.st8(f.r[15], f.ld8(f.r[15]) + kBandOffset);
    f.r[1] = f.ld8(f.r[15]) & 0xff;
    return f.r[1] <= kBandWidth;
}

// A leaf handler's end: r0 = `answer`.
void leaf_return(Fn& f, u32 answer) {
    f.r[0] = answer;
    f.r[15] += 4;
}

}  // namespace

// The common member: every pair refused.
template <u32 kSelf>
void refuse_pair(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, kSelf);
    switch (f.at()) {
    case kSelf: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    leaf_frame(f);
    leaf_return(f, kNo);
    return f.rts();
}

// -1 in the band; outside it -1 when bit `kBit` of the first actor's contact_immunity_3a0 is
// set, else 0.
template <u32 kSelf, u32 kBit>
void immunity_gate(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, kSelf);
    switch (f.at()) {
    case kSelf: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    leaf_frame(f);
    if (first_type_in_band(f)) {
        leaf_return(f, kNo);
        return f.rts();
    }
    f.r[1] = f.ld32(kFirstParty + party::kBoxes);
    f.r[2] = f.ld8(f.r[1] + kBlockImmunity);
    leaf_return(f, (f.r[2] & kBit) ? kNo : 0);
    return f.rts();
}

// The answer depends on the band alone.
template <u32 kSelf, bool kReactInBand>
void band_gate(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, kSelf);
    switch (f.at()) {
    case kSelf: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    leaf_frame(f);
    leaf_return(f, first_type_in_band(f) == kReactInBand ? 0 : kNo);
    return f.rts();
}

// The pair is answered by the entry of a substitute type: the first type through the first
// table with the first party's character (the substitute kind passed as r4), or the second type
// through the second table with the second party's (the arguments passed as they came).
template <u32 kSelf, bool kSecond>
void substitute_redirect(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr u32 kSectionRead = kSelf + 0x2c;
    constexpr u32 kAnswered = kSelf + 0x6c;
    constexpr u32 kParty = kSecond ? kSecondParty : kFirstParty;
    constexpr u32 kTable = kSecond ? kBoxReactionsSecond : kBoxReactionsFirst;
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case kSectionRead: goto section_known;
    case kAnswered: goto answered;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 16;
    f.st8(r[15] + 15, r[4]);
    f.st8(r[15] + 14, r[5]);
    f.st8(r[15] + 13, r[6]);
    f.st8(r[15] + 12, f.ld8(r[15] + (kSecond ? 13 : 14)) + kSubstituteOffset);
    r[4] = f.ld16(kParty + party::kCharId);
    r[5] = kSubstituteSection;
    f.call(0x8c0bc7f0, fn_8c0bc7f0, kSectionRead);
section_known:
    f.st32(r[15], r[0]);
    f.st8(r[15] + 11, f.ld8(f.ld32(r[15]) + (f.ld8(r[15] + 12) & 0xff)));
    f.st8(r[15] + 11, f.ld8(r[15] + 11) + kSubstituteBias);
    f.st16(r[15] + 8, f.ld8(kBoxKindTable + (f.ld8(r[15] + 11) & 0xff)) & 0xff);
    r[2] = f.ld32(kTable + 4 * (f.ld16(r[15] + 8) & 0xffff));
    r[4] = kSecond ? f.ld8(r[15] + 15) : f.ld16(r[15] + 8);
    r[5] = f.ld8(r[15] + 14);
    r[6] = f.ld8(r[15] + 13);
    f.call_reg(r[2], kAnswered);
answered:
    f.st16(r[15] + 6, r[0]);
    r[0] = f.ld16(r[15] + 6);
    r[15] += 16;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0b29e8) { refuse_pair<0x8c0b29e8>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b2b50) { refuse_pair<0x8c0b2b50>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b2eee) { refuse_pair<0x8c0b2eee>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b2f10) { refuse_pair<0x8c0b2f10>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b2f32) { refuse_pair<0x8c0b2f32>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b2f54) { refuse_pair<0x8c0b2f54>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b2f76) { refuse_pair<0x8c0b2f76>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b2f98) { refuse_pair<0x8c0b2f98>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b2fba) { refuse_pair<0x8c0b2fba>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b2fdc) { refuse_pair<0x8c0b2fdc>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b2ffe) { refuse_pair<0x8c0b2ffe>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b3020) { refuse_pair<0x8c0b3020>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b3042) { refuse_pair<0x8c0b3042>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b3064) { refuse_pair<0x8c0b3064>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b3086) { refuse_pair<0x8c0b3086>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b30ca) { refuse_pair<0x8c0b30ca>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b30ec) { refuse_pair<0x8c0b30ec>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b310e) { refuse_pair<0x8c0b310e>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b3130) { refuse_pair<0x8c0b3130>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b3152) { refuse_pair<0x8c0b3152>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b3174) { refuse_pair<0x8c0b3174>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b3196) { refuse_pair<0x8c0b3196>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b31b8) { refuse_pair<0x8c0b31b8>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b31da) { refuse_pair<0x8c0b31da>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b31fc) { refuse_pair<0x8c0b31fc>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b321e) { refuse_pair<0x8c0b321e>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b3240) { refuse_pair<0x8c0b3240>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b3262) { refuse_pair<0x8c0b3262>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b3284) { refuse_pair<0x8c0b3284>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b32a6) { refuse_pair<0x8c0b32a6>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b32c8) { refuse_pair<0x8c0b32c8>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b32ea) { refuse_pair<0x8c0b32ea>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b330c) { refuse_pair<0x8c0b330c>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b332e) { refuse_pair<0x8c0b332e>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b3350) { refuse_pair<0x8c0b3350>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b3394) { refuse_pair<0x8c0b3394>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b33b6) { refuse_pair<0x8c0b33b6>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b33d8) { refuse_pair<0x8c0b33d8>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b33fa) { refuse_pair<0x8c0b33fa>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b341c) { refuse_pair<0x8c0b341c>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b343e) { refuse_pair<0x8c0b343e>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b3460) { refuse_pair<0x8c0b3460>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b3482) { refuse_pair<0x8c0b3482>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b34a4) { refuse_pair<0x8c0b34a4>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b34c6) { refuse_pair<0x8c0b34c6>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b34e8) { refuse_pair<0x8c0b34e8>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b350a) { refuse_pair<0x8c0b350a>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b352c) { refuse_pair<0x8c0b352c>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b354e) { refuse_pair<0x8c0b354e>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b3570) { refuse_pair<0x8c0b3570>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b3592) { refuse_pair<0x8c0b3592>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b35b4) { refuse_pair<0x8c0b35b4>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b35d6) { refuse_pair<0x8c0b35d6>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b35f8) { refuse_pair<0x8c0b35f8>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b361a) { refuse_pair<0x8c0b361a>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b365e) { refuse_pair<0x8c0b365e>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b3680) { refuse_pair<0x8c0b3680>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b36a2) { refuse_pair<0x8c0b36a2>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b36c4) { refuse_pair<0x8c0b36c4>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b36e6) { refuse_pair<0x8c0b36e6>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b3708) { refuse_pair<0x8c0b3708>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b372a) { refuse_pair<0x8c0b372a>(ctx, mem, resume_pc); }

// The hit-parameter handler: field 0 of the first box's record, kept for the later handlers and
// the overlap record whatever the second table answers.
TAVUN_FUNCTION(fn_8c0b2a0a) {
    Fn f(ctx, mem, resume_pc, 0x8c0b2a0a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b2a0a: goto entry;
    case 0x8c0b2a2c: goto read;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    leaf_frame(f);
    r[4] = f.ld8(r[15] + 1);
    f.call(0x8c0b51de, fn_8c0b51de, 0x8c0b2a2c);
read:
    f.st8(kFirstHitParam, r[0]);
    r[0] = 0;
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0b2a48) {
    Fn f(ctx, mem, resume_pc, 0x8c0b2a48);
    switch (f.at()) {
    case 0x8c0b2a48: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    leaf_frame(f);
    leaf_return(f, 0);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0b2a6a) { substitute_redirect<0x8c0b2a6a, false>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b2b72) { immunity_gate<0x8c0b2b72, 0x10>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b2bc8) { immunity_gate<0x8c0b2bc8, 0x08>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b2c1c) { immunity_gate<0x8c0b2c1c, 0x04>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b2c70) { immunity_gate<0x8c0b2c70, 0x02>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b2cc4) { immunity_gate<0x8c0b2cc4, 0x01>(ctx, mem, resume_pc); }

// Only a first box of type 111 reacts.
TAVUN_FUNCTION(fn_8c0b2d18) {
    Fn f(ctx, mem, resume_pc, 0x8c0b2d18);
    switch (f.at()) {
    case 0x8c0b2d18: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    leaf_frame(f);
    f.st8(f.r[15], f.ld8(f.r[15] + 2));
    f.r[1] = f.ld8(f.r[15]) & 0xff;
    leaf_return(f, f.r[1] == 0x6f ? 0 : kNo);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0b2d4e) { band_gate<0x8c0b2d4e, false>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b2d8e) { substitute_redirect<0x8c0b2d8e, true>(ctx, mem, resume_pc); }

// In the band, only against a projectile or effect of the second party.
TAVUN_FUNCTION(fn_8c0b2e1c) {
    Fn f(ctx, mem, resume_pc, 0x8c0b2e1c);
    switch (f.at()) {
    case 0x8c0b2e1c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    leaf_frame(f);
    if (!first_type_in_band(f)) {
        leaf_return(f, kNo);
        return f.rts();
    }
    f.r[1] = f.ld32(kSecondParty + party::kDescriptor);
    leaf_return(f, (f.r[1] & actor::kProjectileClasses) ? 0 : kNo);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0b2e6e) { band_gate<0x8c0b2e6e, true>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0b2eae) { band_gate<0x8c0b2eae, true>(ctx, mem, resume_pc); }

TAVUN_ROWS(tavun_part_10) = {
    TAVUN_ROW(0x8c0b29e8, fn_8c0b29e8, 0x8c0b2a0a),
    TAVUN_ROW(0x8c0b2a0a, fn_8c0b2a0a, 0x8c0b2a48),
    TAVUN_ROW(0x8c0b2a48, fn_8c0b2a48, 0x8c0b2a6a),
    TAVUN_ROW(0x8c0b2a6a, fn_8c0b2a6a, 0x8c0b2af8),
    TAVUN_ROW(0x8c0b2b50, fn_8c0b2b50, 0x8c0b2b72),
    TAVUN_ROW(0x8c0b2b72, fn_8c0b2b72, 0x8c0b2bc8),
    TAVUN_ROW(0x8c0b2bc8, fn_8c0b2bc8, 0x8c0b2c1c),
    TAVUN_ROW(0x8c0b2c1c, fn_8c0b2c1c, 0x8c0b2c70),
    TAVUN_ROW(0x8c0b2c70, fn_8c0b2c70, 0x8c0b2cc4),
    TAVUN_ROW(0x8c0b2cc4, fn_8c0b2cc4, 0x8c0b2d18),
    TAVUN_ROW(0x8c0b2d18, fn_8c0b2d18, 0x8c0b2d4e),
    TAVUN_ROW(0x8c0b2d4e, fn_8c0b2d4e, 0x8c0b2d8e),
    TAVUN_ROW(0x8c0b2d8e, fn_8c0b2d8e, 0x8c0b2e1c),
    TAVUN_ROW(0x8c0b2e1c, fn_8c0b2e1c, 0x8c0b2e6e),
    TAVUN_ROW(0x8c0b2e6e, fn_8c0b2e6e, 0x8c0b2eae),
    TAVUN_ROW(0x8c0b2eae, fn_8c0b2eae, 0x8c0b2eee),
    TAVUN_ROW(0x8c0b2eee, fn_8c0b2eee, 0x8c0b2f10),
    TAVUN_ROW(0x8c0b2f10, fn_8c0b2f10, 0x8c0b2f32),
    TAVUN_ROW(0x8c0b2f32, fn_8c0b2f32, 0x8c0b2f54),
    TAVUN_ROW(0x8c0b2f54, fn_8c0b2f54, 0x8c0b2f76),
    TAVUN_ROW(0x8c0b2f76, fn_8c0b2f76, 0x8c0b2f98),
    TAVUN_ROW(0x8c0b2f98, fn_8c0b2f98, 0x8c0b2fba),
    TAVUN_ROW(0x8c0b2fba, fn_8c0b2fba, 0x8c0b2fdc),
    TAVUN_ROW(0x8c0b2fdc, fn_8c0b2fdc, 0x8c0b2ffe),
    TAVUN_ROW(0x8c0b2ffe, fn_8c0b2ffe, 0x8c0b3020),
    TAVUN_ROW(0x8c0b3020, fn_8c0b3020, 0x8c0b3042),
    TAVUN_ROW(0x8c0b3042, fn_8c0b3042, 0x8c0b3064),
    TAVUN_ROW(0x8c0b3064, fn_8c0b3064, 0x8c0b3086),
    TAVUN_ROW(0x8c0b3086, fn_8c0b3086, 0x8c0b30ca),
    TAVUN_ROW(0x8c0b30ca, fn_8c0b30ca, 0x8c0b30ec),
    TAVUN_ROW(0x8c0b30ec, fn_8c0b30ec, 0x8c0b310e),
    TAVUN_ROW(0x8c0b310e, fn_8c0b310e, 0x8c0b3130),
    TAVUN_ROW(0x8c0b3130, fn_8c0b3130, 0x8c0b3152),
    TAVUN_ROW(0x8c0b3152, fn_8c0b3152, 0x8c0b3174),
    TAVUN_ROW(0x8c0b3174, fn_8c0b3174, 0x8c0b3196),
    TAVUN_ROW(0x8c0b3196, fn_8c0b3196, 0x8c0b31b8),
    TAVUN_ROW(0x8c0b31b8, fn_8c0b31b8, 0x8c0b31da),
    TAVUN_ROW(0x8c0b31da, fn_8c0b31da, 0x8c0b31fc),
    TAVUN_ROW(0x8c0b31fc, fn_8c0b31fc, 0x8c0b321e),
    TAVUN_ROW(0x8c0b321e, fn_8c0b321e, 0x8c0b3240),
    TAVUN_ROW(0x8c0b3240, fn_8c0b3240, 0x8c0b3262),
    TAVUN_ROW(0x8c0b3262, fn_8c0b3262, 0x8c0b3284),
    TAVUN_ROW(0x8c0b3284, fn_8c0b3284, 0x8c0b32a6),
    TAVUN_ROW(0x8c0b32a6, fn_8c0b32a6, 0x8c0b32c8),
    TAVUN_ROW(0x8c0b32c8, fn_8c0b32c8, 0x8c0b32ea),
    TAVUN_ROW(0x8c0b32ea, fn_8c0b32ea, 0x8c0b330c),
    TAVUN_ROW(0x8c0b330c, fn_8c0b330c, 0x8c0b332e),
    TAVUN_ROW(0x8c0b332e, fn_8c0b332e, 0x8c0b3350),
    TAVUN_ROW(0x8c0b3350, fn_8c0b3350, 0x8c0b3394),
    TAVUN_ROW(0x8c0b3394, fn_8c0b3394, 0x8c0b33b6),
    TAVUN_ROW(0x8c0b33b6, fn_8c0b33b6, 0x8c0b33d8),
    TAVUN_ROW(0x8c0b33d8, fn_8c0b33d8, 0x8c0b33fa),
    TAVUN_ROW(0x8c0b33fa, fn_8c0b33fa, 0x8c0b341c),
    TAVUN_ROW(0x8c0b341c, fn_8c0b341c, 0x8c0b343e),
    TAVUN_ROW(0x8c0b343e, fn_8c0b343e, 0x8c0b3460),
    TAVUN_ROW(0x8c0b3460, fn_8c0b3460, 0x8c0b3482),
    TAVUN_ROW(0x8c0b3482, fn_8c0b3482, 0x8c0b34a4),
    TAVUN_ROW(0x8c0b34a4, fn_8c0b34a4, 0x8c0b34c6),
    TAVUN_ROW(0x8c0b34c6, fn_8c0b34c6, 0x8c0b34e8),
    TAVUN_ROW(0x8c0b34e8, fn_8c0b34e8, 0x8c0b350a),
    TAVUN_ROW(0x8c0b350a, fn_8c0b350a, 0x8c0b352c),
    TAVUN_ROW(0x8c0b352c, fn_8c0b352c, 0x8c0b354e),
    TAVUN_ROW(0x8c0b354e, fn_8c0b354e, 0x8c0b3570),
    TAVUN_ROW(0x8c0b3570, fn_8c0b3570, 0x8c0b3592),
    TAVUN_ROW(0x8c0b3592, fn_8c0b3592, 0x8c0b35b4),
    TAVUN_ROW(0x8c0b35b4, fn_8c0b35b4, 0x8c0b35d6),
    TAVUN_ROW(0x8c0b35d6, fn_8c0b35d6, 0x8c0b35f8),
    TAVUN_ROW(0x8c0b35f8, fn_8c0b35f8, 0x8c0b361a),
    TAVUN_ROW(0x8c0b361a, fn_8c0b361a, 0x8c0b365e),
    TAVUN_ROW(0x8c0b365e, fn_8c0b365e, 0x8c0b3680),
    TAVUN_ROW(0x8c0b3680, fn_8c0b3680, 0x8c0b36a2),
    TAVUN_ROW(0x8c0b36a2, fn_8c0b36a2, 0x8c0b36c4),
    TAVUN_ROW(0x8c0b36c4, fn_8c0b36c4, 0x8c0b36e6),
    TAVUN_ROW(0x8c0b36e6, fn_8c0b36e6, 0x8c0b3708),
    TAVUN_ROW(0x8c0b3708, fn_8c0b3708, 0x8c0b372a),
    TAVUN_ROW(0x8c0b372a, fn_8c0b372a, 0x8c0b374c),
};

}  // namespace orvex::gen
