// Fighter palette rows: per sprite part, the palette row by the actor's object class and the
// part's variant, and the colours registered for it with the upload list: the fighter's primary
// or alternative block, or a row of the common or flat palette chosen by the palette effect in
// force (fixed row, a stepped sequence, or a three-phase glow that also sets the colour word).
#include "gen/tavun_part_12/palette_rows.h"

#include "gen/fpu.h"
#include "gen/records/actor.h"
#include "gen/records/palette_block.h"
#include "gen/records/player.h"
#include "gen/tavun_part_00/float_helpers.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_11/external_params.h"
#include "gen/tavun_part_12/palette_records.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {
namespace pb = palette_block;

constexpr u32 kVariantDefaults = 0x8c12f310;  // s8 per variant
constexpr u32 kCharacterDefaults = 48;
constexpr u32 kVariantSection = 6;
constexpr u32 kGlowScale = 0x8c0cfd98, kGlowGain = 0x8c0cfda0;  // f32 K1, K2
constexpr u32 kOwnerEffect = 30;
constexpr u32 kAlternativeColours = 3072;

// ActorRecord fields of this routine.
constexpr u32 kColourWords = 0xc4;        // u32[4]
constexpr u32 kAltPaletteDescriptor = 0xe4;  // u8
constexpr u32 kPaletteOwner = 0x5e2;      // u16: bit 15, bits 0-5 a side and slot
constexpr u32 kEffectRecord = pb::kEffectRecord;
// SpriteDrawRecord.
constexpr u32 kDrawColour = 4;    // u32
constexpr u32 kDrawVariant = 0x13;  // u8
// PaletteEffect.
constexpr u32 kMode = 1, kSource = 2, kRow = 3, kSteps = 4, kStepCount = 8, kStepFrames = 9;

// Frame of the routine: +0 variant x (u8), +4 bank offset o, +8 row (u16), +12 block k,
// +16 register flag (u8), +20 descriptor d, +24 character c, +28 variant byte v (u8),
// +32 the effect entry P, +36 the phase or step index.
constexpr u32 kX = 0, kO = 4, kRowAt = 8, kK = 12, kFlag = 16, kD = 20, kC = 24, kV = 28, kP = 32,
              kQ = 36, kFrame = 40;

u32 slot_of(u32 d) { return player::team_slot((d >> 2) & 3, (d >> 4) & 3); }
u32 fighter_row(Fn& f, u32 row) {
    return pb::kFighterPalettes +
           2 * (256 * f.ld32(f.r[15] + kK) + 16 * row + f.ld32(f.r[15] + kO));
}
u32 common_row(u32 row) { return pb::kCommonPalette + pb::kRowBytes * row; }
u32 flat_row(u32 row) { return pb::kFlatPalette + pb::kRowBytes * row; }
// The source of a fixed-row source byte 0, 1 or 2, else 0 (nothing registered).
u32 source_row(Fn& f, u32 source, u32 row) {
    switch (source) {
    case 0: return fighter_row(f, row);
    case 1: return common_row(row);
    case 2: return flat_row(row);
    default: return 0;
    }
}
}  // namespace

// Palette variant byte of character r4 (16 bits), variant r5 (byte). Pushes r14 (the variant)
// and pr.
TAVUN_FUNCTION(fn_8c0cf05c) {
    constexpr u32 kSection = 0x8c0cf08e;
    Fn f(ctx, mem, resume_pc, 0x8c0cf05c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0cf05c: goto entry;
    case kSection: goto section;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[5] & 0xff;
    if ((r[4] & 0xffff) == kCharacterDefaults) goto defaults;
    if (r[14] >= 15) r[14] &= 15;
    r[4] &= 0xffff;
    r[5] = kVariantSection;
    f.call(0x8c0bcf20, fn_8c0bcf20, kSection);
section:
    if (r[0] != 0) {
        r[0] = f.ld8(r[0] + r[14]);
        goto done;
    }
defaults:
    r[0] = f.ld8(kVariantDefaults + r[14]);
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r4 = actor A, r5 = draw record R, r6 = base row B, r7 = effect E. Pushes r14 (A), r13 (R),
// r12 (B), r11 (E) and pr; the 40-byte frame above. r0 = the row, signed 16 bits.
TAVUN_FUNCTION(fn_8c0cf628) {
    constexpr u32 kOwnerFound = 0x8c0cf6c2, kFighterFound = 0x8c0cf73a, kVariant = 0x8c0cf7aa,
                  kRegistered = 0x8c0cf8e2, kCounted = 0x8c0cf9a6, kStepped = 0x8c0cf9d2,
                  kPhased = 0x8c0cfa80, kGlowRegistered = 0x8c0cfab2, kAngled = 0x8c0cfb02,
                  kSine = 0x8c0cfb3a, kCopyLoop = 0x8c0cfd4a;
    Fn f(ctx, mem, resume_pc, 0x8c0cf628);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0cf628: goto entry;
    case kOwnerFound: goto owner_found;
    case kFighterFound: goto fighter_found;
    case kVariant: goto variant;
    case kRegistered: goto copy;
    case kCounted: goto counted;
    case kStepped: goto stepped;
    case kPhased: goto phased;
    case kGlowRegistered: goto glow_registered;
    case kAngled: goto angled;
    case kSine: goto sine;
    case kCopyLoop: goto copy_loop;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6] & 0xff;
    r[11] = r[7] & 0xff;
    f.st32(r[15] + kO, 0);
    f.st8(r[15] + kFlag, 0);
    f.st8(r[15] + kX, f.ld8(r[13] + kDrawVariant));
    // Change check.
    if ((f.ld8(r[14] + kEffectRecord + pb::kFlags) & 1) == 0 &&
        f.ld16(r[14] + kEffectRecord + pb::kEffect) != f.ld16(r[14] + kEffectRecord + pb::kPreviousEffect)) {
        f.st16(r[14] + kEffectRecord + pb::kAngle, 0);
        f.st8(r[14] + kEffectRecord + pb::kStep, 0);
        f.st8(r[14] + kEffectRecord + pb::kFrameCount, 0);
        for (u32 i = 0; i < 4; ++i) f.st32(r[14] + kColourWords + 4 * i, 0);
    }
    if (r[11] == kOwnerEffect) {
        r[4] = f.ld32(r[14] + actor::kDescriptor);
        f.call(0x8c0a3806, fn_8c0a3806, kOwnerFound);
        goto owner_found;
    }
    f.st32(r[15] + kP, pb::kEffectTable + pb::kEffectEntrySize * r[11]);
    goto descriptor;
owner_found:
    f.st8(r[14] + kEffectRecord + pb::kStep, f.ld8(r[0] + kEffectRecord + pb::kStep));
    f.st32(r[15] + kP, pb::kEffectTable +
                           pb::kEffectEntrySize * (f.ld16(r[0] + kEffectRecord + pb::kEffect) & 0xffff));
descriptor:
    r[1] = f.ld32(r[14] + actor::kDescriptor);
    if ((r[1] & 0x1e03c00) != 0 && (f.ld16(r[14] + kPaletteOwner) & 0x8000) != 0) {
        r[2] = f.ld16(r[14] + kPaletteOwner) & 0x3f;
        f.st32(r[15] + kD, r[2]);
        f.st32(r[15] + kC, f.ld8(slot_of(r[2]) + player::kSlotFightCharId) & 0xff);
        goto alternative;
    }
    if ((r[1] & 0x1e08000) != 0) {
        r[4] = r[1];
        f.call(0x8c0a3806, fn_8c0a3806, kFighterFound);
        goto fighter_found;
    }
    f.st32(r[15] + kD, r[1]);
    f.st32(r[15] + kC, f.ld16(r[14] + actor::kCharId) & 0xffff);
    goto alternative;
fighter_found:
    f.st32(r[15] + kD, f.ld32(r[0] + actor::kDescriptor));
    f.st32(r[15] + kC, f.ld16(r[0] + actor::kCharId) & 0xffff);
alternative:
    r[1] = f.ld32(r[15] + kD);
    if (f.ld32(r[15] + kC) != (f.ld8(slot_of(r[1]) + player::kSlotFightCharId) & 0xff)) {
        f.st32(r[15] + kD, (r[1] & 0xffffff00) | (f.ld8(r[14] + kAltPaletteDescriptor) & 0xff));
        f.st32(r[15] + kO, kAlternativeColours);
    }
    r[4] = f.ld32(r[15] + kC);
    r[5] = f.ld8(r[15] + kX);
    f.call(0x8c0cf05c, fn_8c0cf05c, kVariant);
variant:
    f.st8(r[15] + kV, r[0]);
    r[1] = f.ld32(r[15] + kD);
    r[2] = f.ld8(r[15] + kV) & 0x7f;  // w
    switch (r[1] & 0xffffff00) {
    case 0x80000:
        f.st16(r[15] + kRowAt, r[12] + r[2]);
        goto copy;
    case 0x4000:
    case 0x10000:
    case 0x20000:
    case 0x40000:
        f.st16(r[15] + kRowAt, r[12] + (f.ld8(r[15] + kX) & 0xff));
        goto copy;
    case 0x100000:
        f.st8(r[15] + kX, 0);
        f.st16(r[15] + kRowAt, r[12] + 1);
        break;
    default:
        f.st8(r[15] + kX, f.ld8(r[15] + kX) & 15);
        f.st16(r[15] + kRowAt, r[12] + r[2]);
        break;
    }
    f.st32(r[15] + kK, ((r[1] >> 2) & 3) * 3 + ((r[1] >> 4) & 3));
    f.st8(r[15] + kFlag, 1);
    if ((f.ld8(r[15] + kV) & 0x80) == 0) {
        f.st32(r[13] + kDrawColour, 0);
        r[6] = fighter_row(f, f.ld8(r[15] + kX) & 0xff);
        goto register_row;
    }
    r[3] = f.ld32(r[15] + kP);
    switch (f.ld8(r[3] + kMode) & 0xff) {
    case 0:
        f.st32(r[13] + kDrawColour, 0);
        r[6] = fighter_row(f, f.ld8(r[15] + kX) & 0xff);
        goto register_row;
    case 1:
        f.st32(r[13] + kDrawColour, 0);
        r[6] = source_row(f, f.ld8(r[3] + kSource) & 0xff, f.ld8(r[3] + kRow) & 0xff);
        if (r[6] == 0) goto copy;
        goto register_row;
    case 2: goto sequence;
    case 3: goto glow;
    default: goto copy;
    }

sequence:
    f.st32(r[13] + kDrawColour, 0);
    if ((f.ld8(r[14] + kEffectRecord + pb::kFlags) & 1) != 0) goto step_index;
    f.st8(r[14] + kEffectRecord + pb::kFlags, f.ld8(r[14] + kEffectRecord + pb::kFlags) | 1);
    r[1] = f.ld8(r[14] + kEffectRecord + pb::kFrameCount) & 0xff;
    r[0] = f.ld8(f.ld32(r[15] + kP) + kStepFrames) & 0xff;
    f.call(0x8c0fc374, libc_smod, kCounted);
counted:
    if (r[0] == 0)
        f.st8(r[14] + kEffectRecord + pb::kStep, f.ld8(r[14] + kEffectRecord + pb::kStep) + 1);
    f.st8(r[14] + kEffectRecord + pb::kFrameCount, f.ld8(r[14] + kEffectRecord + pb::kFrameCount) + 1);
step_index:
    r[1] = f.ld8(r[14] + kEffectRecord + pb::kStep) & 0xff;
    r[0] = f.ld8(f.ld32(r[15] + kP) + kStepCount) & 0xff;
    f.call(0x8c0fc374, libc_smod, kStepped);
stepped:
    r[3] = f.ld32(f.ld32(r[15] + kP) + kSteps) + 2 * r[0];
    r[1] = f.ld8(r[3]) & 0xff;  // kind
    r[2] = f.ld8(r[3] + 1) & 0xff;  // row
    if (r[1] == 0 && r[2] == 0xff) r[2] = f.ld8(r[15] + kX) & 0xff;
    r[6] = source_row(f, r[1], r[2]);
    if (r[6] == 0) goto copy;
    goto register_row;

glow:
    if ((f.ld8(r[14] + kEffectRecord + pb::kFlags) & 1) == 0)
        f.st8(r[14] + kEffectRecord + pb::kStep, f.ld8(r[14] + kEffectRecord + pb::kStep) + 1);
    r[1] = f.ld8(r[14] + kEffectRecord + pb::kStep) & 0xff;
    r[0] = 3;
    f.call(0x8c0fc374, libc_smod, kPhased);
phased:
    f.st32(r[15] + kQ, r[0]);
    r[3] = f.ld32(r[15] + kP);
    r[6] = source_row(f, f.ld8(r[3] + kSource) & 0xff, f.ld8(r[3] + kRow) & 0xff);
    if (r[6] == 0) goto glow_registered;
    r[4] = 16 * (f.ld16(r[15] + kRowAt) & 0xffff);
    r[5] = 16;
    f.call(0x8c0cfe40, fn_8c0cfe40, kGlowRegistered);
glow_registered:
    if (f.ld32(r[15] + kQ) != 1) goto glow_done;
    if ((f.ld8(r[14] + kEffectRecord + pb::kFlags) & 1) != 0) goto angled_now;
    f.st16(r[14] + kEffectRecord + pb::kAngle, f.ld16(r[14] + kEffectRecord + pb::kAngle) + 10);
    r[1] = f.ld16(r[14] + kEffectRecord + pb::kAngle) & 0xffff;
    r[0] = 360;
    f.call(0x8c0fc374, libc_smod, kAngled);
angled:
    f.st16(r[14] + kEffectRecord + pb::kAngle, r[0]);
angled_now:
    ctx.fpul = f.ld16(r[14] + kEffectRecord + pb::kAngle) & 0xffff;
    fpu::float_(ctx, 1);
    ctx.fr[2] = fpu::from_bits(f.ld32(kGlowScale));
    fpu::fmul(ctx, 2, 1);
    fpu::ftrc(ctx, 1);
    r[4] = ctx.fpul;
    f.call(0x8c013518, fn_8c013518, kSine);
sine:
    ctx.fr[1] = fpu::from_bits(f.ld32(kGlowGain));
    fpu::fmul(ctx, 1, 0);
    fpu::fabs_(ctx, 0);
    fpu::ftrc(ctx, 0);
    r[1] = ctx.fpul & 0xff;
    f.st32(r[13] + kDrawColour, (r[1] << 16) | ((r[1] << 7) & 0x7f00));
glow_done:
    if ((f.ld8(r[14] + kEffectRecord + pb::kFlags) & 1) == 0)
        f.st8(r[14] + kEffectRecord + pb::kFlags, f.ld8(r[14] + kEffectRecord + pb::kFlags) | 1);
    goto copy;

register_row:
    r[4] = 16 * (f.ld16(r[15] + kRowAt) & 0xffff);
    r[5] = 16;
    f.call(0x8c0cfe40, fn_8c0cfe40, kRegistered);
copy:
    r[1] = 0;
copy_loop:
    if (s32(r[1]) < 4) {
        f.st32(r[14] + kColourWords + 4 * r[1], f.ld32(r[13] + kDrawColour));
        r[1] += 1;
        f.loop_head(kCopyLoop);
        goto copy_loop;
    }
    r[0] = f.ld16(r[15] + kRowAt);
    r[15] += kFrame;
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0cf05c, fn_8c0cf05c, 0x8c0cf0d8),
    TAVUN_ROW(0x8c0cf628, fn_8c0cf628, 0x8c0cfde6),
};

}  // namespace orvex::gen
