// The damage pipeline. Single precision throughout; every float-to-integer step truncates
// (FTRC) and a value held as a halfword is cut to 16 bits. Literal-pool constants are read
// from guest memory.
//
// The scaled parameter, the receiver and bucket scales and the damage effect charge the guest's
// cycle totals less what their callees charge themselves (gen/README.md, cycle splits).
#include "gen/tavun_part_09/damage.h"

#include "gen/fpu.h"
#include "gen/records/actor_context.h"
#include "gen/records/libc.h"
#include "gen/tavun_part_09/team_queries.h"
#include "gen/tavun_part_11/external_params.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace actor_context;

namespace {

// Literal-pool constants.
constexpr u32 kFactorBit0 = 0x8c0a511c;      // 1.25
constexpr u32 kFactorBits2And11 = 0x8c0a5120;  // 1.125
constexpr u32 kFactorBit26 = 0x8c0a5124;     // 1.5
constexpr u32 kScaleDivisor = 0x8c0a52ac;    // 100.0
constexpr u32 kFullHealth = 0x8c0a5324;      // 112.0
constexpr u32 kPercent = 0x8c0a5328;         // 100.0
constexpr u32 kSpread = 0x8c0a53ec;          // 9/32768
constexpr u32 kEffectDivisor = 0x8c0a545c;   // 100.0
constexpr u32 kGuardDivisor = 0x8c0a54dc;
constexpr u32 kStunDivisor = 0x8c0a5560;
constexpr u32 kBucketTable = 0x8c111494;     // three (threshold, factor) f32 pairs
constexpr u32 kBucketTableSize = 24;

// The columns of an attack kind (kinds above 3 as kind 0).
constexpr u32 health_column(u32 kind) { return kind == 1 ? 3 : kind == 2 || kind == 3 ? 8 : 2; }
constexpr u32 kind_cycles(u32 kind) { return kind <= 3 ? 518 + 2 * kind : 525; }

// The factor literal of status bit i and its extra cycles, or 0 for a bit without one.
u32 factor_of(u32 bit) {
    switch (bit) {
    case 0: return kFactorBit0;
    case 2:
    case 11: return kFactorBits2And11;
    case 26: return kFactorBit26;
    default: return 0;
    }
}
u32 bit_cycles(u32 bit) {
    switch (bit) {
    case 0: return 14;
    case 2: return 16;
    case 11: return 18;
    case 26: return 20;
    default: return 12;
    }
}

// fpul = trunc(float(r[n]) * fr[m]); the product in fr1, the integer in fr0 first.
void scale_by(Fn& f, u32 value, unsigned factor) {
    f.c.fpul = value;
    fpu::float_(f.c, 1);
    fpu::fmul(f.c, factor, 1);
    fpu::ftrc(f.c, 1);
}

// -max(v, 1) of the 16-bit truncation of fpul, sign-extended.
u32 taken_amount(Fn& f) {
    s32 v = s16(f.c.fpul);
    if (v <= 0) v = 1;
    return u32(-v);
}

// r0 = 0 for a base (r0) of 0, else -max(trunc(base * (coefficient / divisor)), 1) with the
// coefficient in r14 and the divisor at `divisor`.
void coefficient_amount(Fn& f, u32 divisor) {
    u32* r = f.r;
    if ((r[0] & 0xffff) == 0) {
        r[0] = 0;
        return;
    }
    f.c.fpul = r[14];
    fpu::float_(f.c, 2);
    f.fld(3, divisor);
    fpu::fdiv(f.c, 3, 2);
    scale_by(f, u32(s16(r[0])), 2);
    r[0] = taken_amount(f);
}

// The stacked words of a damage routine after `pushed` bytes of its own: the attacker's
// selector, the source fighter's status bits, the record index and the attack kind.
u32 stacked(Fn& f, u32 pushed, u32 word) { return f.ld32(f.r[15] + pushed + 4 * word); }

}  // namespace

// Pushes r14 (the status bits), r13 (the bit number), r12 (the value) and pr. Cycles: 48 + the
// kind's count + each set bit's, less the hit-parameter read's own: 10 and the kind's
// share before the read, 38 after it, 16 per bit and the set bit's count in the loop.
TAVUN_FUNCTION(fn_8c0a500c) {
    Fn f(ctx, mem, resume_pc, 0x8c0a500c, Cycles::exact);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a500c: goto entry;
    case 0x8c0a5046: goto column;
    case 0x8c0a5056: goto bit;
    default: return f.miss();
    }
entry:
    f.charge(10 + kind_cycles(r[7]) - 512);
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = r[5];
    r[4] = u32(s16(r[4]));
    r[5] = r[6] & 0xffff;
    r[6] = health_column(r[7]);
    f.call(0x8c0bcfee, fn_8c0bcfee, 0x8c0a5046);
column:
    f.charge(38);
    r[12] = u32(s16(r[0]));
    r[13] = 0;
bit:
    f.charge(16);
    if ((r[14] >> r[13] & 1) != 0) {
        f.charge(bit_cycles(r[13]));
        if (const u32 literal = factor_of(r[13]); literal != 0) {
            f.fld(2, literal);
            scale_by(f, r[12], 2);
            r[12] = u32(s16(ctx.fpul));
        }
    }
    r[13] += 1;
    if (r[13] < 32) {
        f.loop_head(0x8c0a5056);
        goto bit;
    }
    r[0] = r[12];
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Column 9, through a multiply by 1.0.
TAVUN_FUNCTION(fn_8c0a5148) {
    Fn f(ctx, mem, resume_pc, 0x8c0a5148);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a5148: goto entry;
    case 0x8c0a5162: goto column;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = u32(s16(r[4]));
    r[5] &= 0xffff;
    r[6] = 9;
    f.call(0x8c0bcfee, fn_8c0bcfee, 0x8c0a5162);
column:
    ctx.fr[2] = 1.0f;
    scale_by(f, u32(s16(r[0])), 2);
    r[0] = u32(s16(ctx.fpul));
    ctx.pr = f.pop();
    return f.rts();
}

// Column 6 (kind 1: 7) through a multiply by 1.0; kinds 2 and 3 give 0 without a read.
TAVUN_FUNCTION(fn_8c0a5190) {
    Fn f(ctx, mem, resume_pc, 0x8c0a5190);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a5190: goto entry;
    case 0x8c0a51b6: goto column;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[6] == 2 || r[6] == 3) {
        r[0] = 0;
        return f.rts();
    }
    f.push(ctx.pr);
    r[4] = u32(s16(r[4]));
    r[5] &= 0xffff;
    r[6] = r[6] == 1 ? 7 : 6;
    f.call(0x8c0bcfee, fn_8c0bcfee, 0x8c0a51b6);
column:
    ctx.fr[2] = 1.0f;
    scale_by(f, u32(s16(r[0])), 2);
    r[0] = u32(s16(ctx.fpul));
    ctx.pr = f.pop();
    return f.rts();
}

// Pushes pr. 35 cycles for a combo count of 2 or less; else 30 before column 1's read and 65
// (column 0 or absent) or 78 after it, the read's own count apart.
TAVUN_FUNCTION(fn_8c0a522c) {
    Fn f(ctx, mem, resume_pc, 0x8c0a522c, Cycles::exact);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a522c: goto entry;
    case 0x8c0a5256: goto column;
    default: return f.miss();
    }
entry:
    f.push(ctx.pr);
    r[1] = f.ld8(player_word(descriptor_side(r[4]), game_state::kComboFlag)) & 0xff;
    if (r[1] <= 2) {
        f.charge(35);
        ctx.fr[0] = 1.0f;
        goto done;
    }
    f.charge(30);
    f.push(r[1]);
    r[4] = u32(s16(r[5]));
    r[5] = r[6] & 0xffff;
    r[6] = 1;
    f.call(0x8c0bcfee, fn_8c0bcfee, 0x8c0a5256);
column:
    r[1] = f.pop();
    if ((r[0] & 0xff) == 0) {
        f.charge(65);
        ctx.fr[0] = 1.0f;
        goto done;
    }
    f.charge(78);
    ctx.fpul = 75 - 5 * (r[1] >> 1);
    fpu::float_(ctx, 0);
    f.fld(1, kScaleDivisor);
    fpu::fdiv(ctx, 1, 0);
done:
    ctx.pr = f.pop();
    return f.rts();
}

// Pushes r14 (the descriptor) and pr and copies the bucket table into a 24-byte frame. With
// the table copy's 18 and the health read's 30 the totals are 115, 136, 157 or 161: 40 before
// the copy, 4 between the calls, then 23 for the first entry, 44 for the second, 65 for the
// third and 69 for none. An entry is taken unless its threshold is greater than x (NaN takes
// it).
TAVUN_FUNCTION(fn_8c0a52ca) {
    Fn f(ctx, mem, resume_pc, 0x8c0a52ca, Cycles::exact);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a52ca: goto entry;
    case 0x8c0a52e2: goto copied;
    case 0x8c0a52ea: goto health;
    default: return f.miss();
    }
entry:
    f.charge(40);
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= kBucketTableSize;
    r[14] = r[4];
    r[1] = r[15];
    r[2] = kBucketTable;
    r[0] = kBucketTableSize;
    f.call(0x8c0fc4f4, libc_movmem_words, 0x8c0a52e2);
copied:
    f.charge(4);
    r[4] = r[14];
    f.call(0x8c0a3a18, fn_8c0a3a18, 0x8c0a52ea);
health:
    ctx.fpul = u32(s16(r[0]));
    fpu::float_(ctx, 1);
    f.fld(2, kFullHealth);
    fpu::fdiv(ctx, 2, 1);
    f.fld(2, kPercent);
    fpu::fmul(ctx, 2, 1);
    ctx.fr[0] = 1.0f;
    r[2] = 0;
    for (u32 entry = 0; entry < 3; ++entry) {
        f.fld(2, r[15] + 8 * entry);
        fpu::fcmp_gt(ctx, 1, 2);  // threshold > x
        if (ctx.t == 0) {
            f.fld(0, r[15] + 8 * entry + 4);
            r[2] = entry + 1;
            break;
        }
    }
    f.charge(r[2] == 1 ? 23 : r[2] == 2 ? 44 : r[2] == 3 ? 65 : 69);
    r[15] += kBucketTableSize;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Damage effect. Pushes r14 (receiver descriptor), r13 (receiver selector), r12 (attacker
// descriptor), r11 (the scaled parameter), r10 (coefficient + spread) and pr, then keeps G at
// +0 of a 4-byte frame. Cycles: with the scaled parameter 0, 30 after it; else the total
// P + U + R + C + b8 - c20 + z + 3 less the callees' own counts, which leaves 138 when the
// coefficient's section exists (fn_8c0bcf8c returns with r1 = 0x100) and 148 + b8 when it
// does not, then - c20 + z.
TAVUN_FUNCTION(fn_8c0a5378) {
    Fn f(ctx, mem, resume_pc, 0x8c0a5378, Cycles::exact);
    u32* r = f.r;
    constexpr u32 kPushed = 28;  // six registers and the frame word
    switch (f.at()) {
    case 0x8c0a5378: goto entry;
    case 0x8c0a53a2: goto scaled;
    case 0x8c0a53b0: goto coefficient;
    case 0x8c0a53b8: goto drawn;
    case 0x8c0a53c6: goto receiver_scale;
    case 0x8c0a53d0: goto bucket;
    default: return f.miss();
    }
entry:
    f.charge(10);
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(r[10]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[7];
    r[4] = stacked(f, kPushed, 0);
    r[5] = stacked(f, kPushed, 1);
    r[6] = stacked(f, kPushed, 2);
    r[7] = stacked(f, kPushed, 3);
    f.call(0x8c0a500c, fn_8c0a500c, 0x8c0a53a2);
scaled:
    r[11] = r[0];
    if ((r[11] & 0xffff) == 0) {
        f.charge(20);
        r[0] = 0;
        goto done;
    }
    f.charge(20);
    r[4] = r[14];
    r[5] = r[13];
    r[6] = 0;
    f.call(0x8c0bcf8c, fn_8c0bcf8c, 0x8c0a53b0);
coefficient:
    f.charge(r[1] == 0x100 ? 40 : 50 + (r[14] >> 8 & 1));
    r[10] = r[0];
    f.call(0x8c0fc8b8, fn_8c0fc8b8, 0x8c0a53b8);
drawn:
    f.charge(20);
    f.fld(2, kSpread);
    scale_by(f, r[0], 2);
    r[10] += ctx.fpul - 4;
    r[4] = r[12];
    r[5] = stacked(f, kPushed, 0);
    r[6] = stacked(f, kPushed, 2);
    f.call(0x8c0a522c, fn_8c0a522c, 0x8c0a53c6);
receiver_scale:
    f.charge(20);
    f.fst(0, r[15]);
    r[4] = r[14];
    f.call(0x8c0a52ca, fn_8c0a52ca, 0x8c0a53d0);
bucket:
    ctx.fpul = r[10];
    fpu::float_(ctx, 1);
    f.fld(2, kEffectDivisor);
    fpu::fdiv(ctx, 2, 1);
    f.fld(2, r[15]);
    fpu::fmul(ctx, 2, 1);
    fpu::fmul(ctx, 0, 1);
    ctx.fr[2] = ctx.fr[1];
    scale_by(f, u32(s16(r[11])), 2);
    r[0] = taken_amount(f);
    f.charge(28 - ((r[12] & 0x100000) == 0 ? 1 : 0) + (s16(ctx.fpul) <= 0 ? 1 : 0));
    if ((r[12] & 0x100000) != 0) r[0] = u32(-1);
done:
    r[15] += 4;
    ctx.pr = f.pop();
    r[10] = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Guard damage. Pushes r14 (the coefficient) and pr.
TAVUN_FUNCTION(fn_8c0a5464) {
    Fn f(ctx, mem, resume_pc, 0x8c0a5464);
    u32* r = f.r;
    constexpr u32 kPushed = 8;
    switch (f.at()) {
    case 0x8c0a5464: goto entry;
    case 0x8c0a5476: goto coefficient;
    case 0x8c0a5484: goto base;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[6] = 2;
    f.call(0x8c0bcf8c, fn_8c0bcf8c, 0x8c0a5476);
coefficient:
    r[14] = r[0];
    r[4] = stacked(f, kPushed, 0);
    r[5] = stacked(f, kPushed, 2);
    f.call(0x8c0a5148, fn_8c0a5148, 0x8c0a5484);
base:
    coefficient_amount(f, kGuardDivisor);
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Stun damage. Pushes r14 (the coefficient) and pr.
TAVUN_FUNCTION(fn_8c0a54e8) {
    Fn f(ctx, mem, resume_pc, 0x8c0a54e8);
    u32* r = f.r;
    constexpr u32 kPushed = 8;
    switch (f.at()) {
    case 0x8c0a54e8: goto entry;
    case 0x8c0a54fa: goto coefficient;
    case 0x8c0a550c: goto base;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[6] = 5;
    f.call(0x8c0bcf8c, fn_8c0bcf8c, 0x8c0a54fa);
coefficient:
    r[14] = r[0];
    r[4] = stacked(f, kPushed, 0);
    r[5] = stacked(f, kPushed, 2);
    r[6] = stacked(f, kPushed, 3);
    f.call(0x8c0a5190, fn_8c0a5190, 0x8c0a550c);
base:
    coefficient_amount(f, kStunDivisor);
    if ((stacked(f, kPushed, 1) & 0x10) != 0) r[0] = 0;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0a557c) {
    Fn f(ctx, mem, resume_pc, 0x8c0a557c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a557c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = s16(r[4]) >= s16(r[5]) ? u32(s16(r[4])) : u32(s16(r[5]));
    return f.rts();
}

// A 4-byte leaf frame whose u16 +2 takes the word's low half; 17 cycles.
TAVUN_FUNCTION(fn_8c0a5a50) {
    Fn f(ctx, mem, resume_pc, 0x8c0a5a50, Cycles::exact);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a5a50: goto entry;
    default: return f.miss();
    }
entry:
    f.charge(17);
    r[15] -= 12;
    f.st32_at(0x8c0a5a52, r[15] + 8, r[4]);
    f.st32_at(0x8c0a5a54, r[15] + 4, r[5]);
    r[0] = f.ld32((player_word(r[4], game_state::kTeamResource) + 4 * r[5]) & ~3u);
    r[1] = r[5] << 2;
    r[2] = player_word(0, game_state::kTeamResource);
    r[3] = game_state::kPlayerRecordSize;
    ctx.macl = r[4] * game_state::kPlayerRecordSize;
    f.st16_at(0x8c0a5a6a, r[15] + 2, r[0]);
    r[15] += 12;
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c0a500c, fn_8c0a500c, 0x8c0a5148),
    TAVUN_ROW(0x8c0a5148, fn_8c0a5148, 0x8c0a5190),
    TAVUN_ROW(0x8c0a5190, fn_8c0a5190, 0x8c0a522c),
    TAVUN_ROW(0x8c0a522c, fn_8c0a522c, 0x8c0a52ca),
    TAVUN_ROW(0x8c0a52ca, fn_8c0a52ca, 0x8c0a5378),
    TAVUN_ROW(0x8c0a5378, fn_8c0a5378, 0x8c0a5464),
    TAVUN_ROW(0x8c0a5464, fn_8c0a5464, 0x8c0a54e8),
    TAVUN_ROW(0x8c0a54e8, fn_8c0a54e8, 0x8c0a557c),
    TAVUN_ROW(0x8c0a557c, fn_8c0a557c, 0x8c0a55a4),
    TAVUN_ROW(0x8c0a5a50, fn_8c0a5a50, 0x8c0a5a80),
};

}  // namespace orvex::gen
