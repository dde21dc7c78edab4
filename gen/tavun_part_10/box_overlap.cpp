// Box overlap. Positions, offsets and sizes are 16-bit: stores keep the low half, comparisons
// are signed 16-bit. Products are made in fr0 (fr1 the scale) and truncated through FPUL, so
// PR is read from the context. No frame: r1 and r2 the party values read, r3 the distance on the
// axis under test, r7 the sum of the half-sizes; the centre leaves x in r4, y in r5 and the box
// block in r3.
#include "gen/tavun_part_10/box_overlap.h"

#include <algorithm>

#include "gen/fpu.h"
#include "gen/records/collision.h"
#include "gen/tavun_part_10/collision_steps.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace collision;

namespace {

constexpr u32 kNo = 0xffffffff;

// FPUL = trunc(float(value) * the scale at `scale`), the product kept at `product`.
u32 scaled(Fn& f, u32 value, u32 scale, u32 product) {
    f.c.fpul = static_cast<u32>(s16_of(value));
    fpu::float_(f.c, 0);
    f.fld(1, scale);
    fpu::fmul(f.c, 1, 0);
    f.fst(0, product);
    fpu::ftrc(f.c, 0);
    return f.c.fpul;
}

// The party's box centre on one axis: its origin plus the offset, mirrored when the flip bit is
// clear, times the scale.
void place(Fn& f, u32 base, u32 hit_box, bool vertical) {
    const u32 pos = base + (vertical ? party::kY : party::kX);
    const u32 off = base + (vertical ? party::kDy : party::kDx);
    const u32 scale = base + (vertical ? party::kScaleY : party::kScaleX);
    const u32 product = base + (vertical ? party::kScaledY : party::kScaledX);
    f.r[1] = f.ld32(base + party::kOrigin);
    f.st16(pos, f.ld16(f.r[1] + (vertical ? 2 : 0)));
    f.st16(off, f.ld16(hit_box + (vertical ? box::kDy : box::kDx)));
    if ((f.ld8(base + party::kFlip) & (vertical ? 1 : 2)) == 0) f.st16(off, 0 - f.ld16(off));
    f.r[2] = scaled(f, f.ld16(off), scale, product);
    f.st16(pos, f.ld16(pos) + f.r[2]);
}

// The party's scaled half-size on one axis.
void size(Fn& f, u32 base, u32 hit_box, bool vertical) {
    const u32 half = base + (vertical ? party::kHalfH : party::kHalfW);
    f.st16(half, f.ld8(hit_box + (vertical ? box::kHalfH : box::kHalfW)) & 0xff);
    f.r[2] = scaled(f, f.ld16(half), base + (vertical ? party::kScaleY : party::kScaleX),
                    base + (vertical ? party::kScaledY : party::kScaledX));
    f.st16(half, f.r[2]);
}

// Both parties on one axis: r3 = the distance of the centres, r7 = the sum of the half-sizes;
// true when they overlap on it.
bool overlaps_on(Fn& f, u32 p, u32 q, bool vertical) {
    const u32 pos = vertical ? party::kY : party::kX;
    const u32 half = vertical ? party::kHalfH : party::kHalfW;
    place(f, kSecondParty, q, vertical);
    place(f, kFirstParty, p, vertical);
    f.r[3] = (f.ld16(kSecondParty + pos) - f.ld16(kFirstParty + pos)) & 0xffff;
    if (s16_of(f.r[3]) < 0) f.r[3] = (0 - f.r[3]) & 0xffff;
    size(f, kSecondParty, q, vertical);
    size(f, kFirstParty, p, vertical);
    f.r[7] = (f.ld16(kSecondParty + half) + f.ld16(kFirstParty + half)) & 0xffff;
    return s16_of(f.r[3]) < s16_of(f.r[7]);
}

// The middle of the shared extent on one axis, rounded toward minus infinity.
u32 centre(Fn& f, bool vertical) {
    const u32 pos = vertical ? party::kY : party::kX;
    const u32 half = vertical ? party::kHalfH : party::kHalfW;
    f.r[1] = f.ld16(kFirstParty + pos);
    f.r[2] = f.ld16(kFirstParty + half);
    const s32 first_low = s16_of(f.r[1] - f.r[2]);
    const s32 first_high = s16_of(f.r[1] + f.r[2]);
    f.r[1] = f.ld16(kSecondParty + pos);
    f.r[2] = f.ld16(kSecondParty + half);
    const s32 low = std::max(first_low, s16_of(f.r[1] - f.r[2]));
    const s32 high = std::min(first_high, s16_of(f.r[1] + f.r[2]));
    return static_cast<u32>((low + high) >> 1);
}

}  // namespace

TAVUN_FUNCTION(fn_8c0b4dc0) {
    Fn f(ctx, mem, resume_pc, 0x8c0b4dc0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b4dc0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = kNo;
    if (s16_of(r[6]) > 0) return f.rts();
    if (!overlaps_on(f, r[4], r[5], false)) return f.rts();
    f.st16(kOverlapX, r[7] - r[3]);
    if (overlaps_on(f, r[4], r[5], true)) r[0] = 0;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0b5096) {
    Fn f(ctx, mem, resume_pc, 0x8c0b5096);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b5096: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[4] = centre(f, false);
    r[5] = centre(f, true);
    r[3] = f.ld32(kSecondParty + party::kBoxes);
    f.st8(r[3] + kBlockContactFlip, f.ld8(kSecondParty + party::kFlip));
    f.st16(r[3] + kBlockContactPoint, r[4]);
    f.st16(r[3] + kBlockContactPoint + 2, r[5]);
    f.st8(r[3] + kBlockContactParam, f.ld8(kFirstHitParam));
    return f.rts();
}

TAVUN_ROWS(tavun_part_10) = {
    TAVUN_ROW(0x8c0b4dc0, fn_8c0b4dc0, 0x8c0b5096),
    TAVUN_ROW(0x8c0b5096, fn_8c0b5096, 0x8c0b51b8),
};

}  // namespace orvex::gen
