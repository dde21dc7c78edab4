// SpriteRecord set-up by object class. A class is the descriptor with its low byte cleared and
// must be one of 17 single bits; anything else, and a copied record that does not fit the new
// object, stops the game.
#include "gen/tavun_part_08/sprite_setup.h"

#include "gen/tavun_part_08/stop_loop.h"
#include "gen/tavun_part_11/char_getters.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kCharClasses = 0x1f8bf00;
constexpr u32 kSharedClasses = 0x70000;
constexpr u32 kBareClass = 0x4000;
constexpr u32 kCharTextureSet = 0x8c12afec;
constexpr u32 kSharedTextureSet = 0x8c12f154;
constexpr u32 kSpriteMarker = 0xa5a5f00f;
constexpr u32 kCharDataOf = 0x8c0bca62;  // r4 = character selector

// SpriteRecord fields.
constexpr u32 kCharData = 0;
constexpr u32 kTextureSet = 4;
constexpr u32 kWord08 = 8;
constexpr u32 kWord0c = 12;
constexpr u32 kWord10 = 16;
constexpr u32 kMarker = 20;
constexpr u32 kColour = 24;
constexpr u32 kOffsetColour = 40;
constexpr u32 kHalf38 = 56;
constexpr u32 kHalf3a = 58;
constexpr u32 kByte3c = 60;
constexpr u32 kCharBound = 61;

enum Group : u32 { kInvalid, kCharacter, kShared, kBare };

Group group_of(u32 cls) {
    if (cls == 0 || (cls & (cls - 1)) != 0) return kInvalid;
    if (cls & kCharClasses) return kCharacter;
    if (cls & kSharedClasses) return kShared;
    if (cls == kBareClass) return kBare;
    return kInvalid;
}
}  // namespace

// Builder: r8 = class, r9 = character, r10 = the record; pr and r8-r10 saved.
TAVUN_FUNCTION(fn_8c093a22) {
    Fn f(ctx, mem, resume_pc, 0x8c093a22);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c093a22: goto entry;
    case 0x8c093a50: goto looked_up;
    case 0x8c093a90: goto out;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    for (int n = 10; n >= 8; --n) f.push(r[n]);
    r[8] = r[4] & 0xffffff00;
    r[9] = u32(s32(s16(r[5])));
    r[10] = r[6];
    if (group_of(r[8]) == kInvalid) {
        f.call(0x8c0950ee, fn_8c0950ee, 0x8c093a90);
        goto out;
    }
    r[0] = 0;
    if (group_of(r[8]) == kCharacter) {
        r[4] = r[9];
        f.call(kCharDataOf, fn_8c0bca62, 0x8c093a50);
    }
looked_up:
    f.st32(r[10] + kCharData, r[0]);
    r[1] = group_of(r[8]) == kCharacter ? kCharTextureSet : group_of(r[8]) == kShared ? kSharedTextureSet : 0;
    f.st32(r[10] + kTextureSet, r[1]);
    f.st32(r[10] + kWord08, 0x2000);
    f.st32(r[10] + kWord0c, 1);
    for (u32 k = 0; k < 4; ++k) f.st32(r[10] + kColour + 4 * k, 0x00ffffff);
    f.st32(r[10] + kWord10, 0);
    f.st16(r[10] + kHalf38, 0);
    f.st16(r[10] + kHalf3a, 0);
    f.st8(r[10] + kByte3c, 0);
    f.st8(r[10] + kCharBound, group_of(r[8]) == kCharacter ? 1 : 0);
    f.st32(r[10] + kMarker, kSpriteMarker);
out:
    r[0] = 0;
    for (int n = 8; n <= 10; ++n) r[n] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Copier: r8 = class, r9 = character, r10 = destination, r11 = source; pr and r8-r11 saved.
TAVUN_FUNCTION(fn_8c093e18) {
    Fn f(ctx, mem, resume_pc, 0x8c093e18);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c093e18: goto entry;
    case 0x8c093e70: goto colours;
    case 0x8c093ed0: goto checked_char;
    case 0x8c093f00: goto out;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    for (int n = 11; n >= 8; --n) f.push(r[n]);
    r[8] = r[4] & 0xffffff00;
    r[9] = u32(s32(s16(r[5])));
    r[10] = r[6];
    r[11] = r[7];
    f.st32(r[10] + kCharData, f.ld32(r[11] + kCharData));
    f.st32(r[10] + kTextureSet, f.ld32(r[11] + kTextureSet));
    if (group_of(r[8]) == kInvalid) goto stop;
    f.st32(r[10] + kWord08, 0x2000);
    f.st32(r[10] + kWord0c, f.ld32(r[11] + kWord0c));
    r[1] = 0;
colours:
    f.st32(r[10] + kColour + 4 * r[1], f.ld32(r[11] + kColour + 4 * r[1]));
    f.st32(r[10] + kOffsetColour + 4 * r[1], f.ld32(r[11] + kOffsetColour + 4 * r[1]));
    r[1] += 1;
    if (r[1] < 4) {
        f.loop_head(0x8c093e70);
        goto colours;
    }
    f.st32(r[10] + kWord10, f.ld32(r[11] + kWord10));
    f.st16(r[10] + kHalf38, f.ld16(r[11] + kHalf38));
    f.st16(r[10] + kHalf3a, f.ld16(r[11] + kHalf3a));
    f.st8(r[10] + kByte3c, f.ld8(r[11] + kByte3c));
    f.st8(r[10] + kCharBound, f.ld8(r[11] + kCharBound));
    if (group_of(r[8]) == kBare) goto marked;
    r[1] = f.ld32(r[10] + kTextureSet);
    if (r[1] != (group_of(r[8]) == kCharacter ? kCharTextureSet : kSharedTextureSet)) goto stop;
    r[0] = 0;
    if (group_of(r[8]) == kCharacter) {
        r[4] = r[9];
        f.call(kCharDataOf, fn_8c0bca62, 0x8c093ed0);
    }
checked_char:
    if (f.ld32(r[10] + kCharData) != r[0]) goto stop;
marked:
    f.st32(r[10] + kMarker, kSpriteMarker);
    goto out;
stop:
    f.call(0x8c0950ee, fn_8c0950ee, 0x8c093f00);
out:
    r[0] = 0;
    for (int n = 8; n <= 11; ++n) r[n] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c093a22, fn_8c093a22, 0x8c093e18),
    TAVUN_ROW(0x8c093e18, fn_8c093e18, 0x8c0941bc),
};

}  // namespace orvex::gen
