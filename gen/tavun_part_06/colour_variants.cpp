// Colour variants. The clash resolution copies its two program-image tables into its frame on
// every call; it flags the colours held by slots of the character and, on a clash, takes the
// first free colour of preference row 3.
#include "gen/tavun_part_06/colour_variants.h"

#include "gen/records/player.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

constexpr u32 kPreferenceTable = 0x8c11089d;  // 4 rows x 12 colour numbers
constexpr u32 kTakenTable = 0x8c1108cd;       // 12 initial flags
constexpr u32 kColours = 12;
constexpr u32 kPreferenceRow = 3;

// The clash resolution's frame below the saved pr (84 bytes with it).
constexpr u32 kFrame = 80;
constexpr u32 kPreference = 0;   // u8[48]
constexpr u32 kTaken = 48;       // u8[12]
constexpr u32 kCharacter = 60;   // u8 a
constexpr u32 kWanted = 61;      // u8 b
constexpr u32 kResult = 62;      // u8
constexpr u32 kClash = 64;       // u32

u32 sext8(u32 v) { return u32(s32(s8(u8(v)))); }

}  // namespace

// Clash resolution: r6 = player, r7 = slot, r3 = the slot record while scanning; r6 = k over
// preference row 3 after. A matching slot whose colour is 12 or more has no flag among the
// twelve: it counts for the clash but flags nothing (and nothing past the flags is touched).
TAVUN_FUNCTION(fn_8c06e138) {
    constexpr u32 kPreferenceCopied = 0x8c06e164;
    constexpr u32 kTakenCopied = 0x8c06e178;
    constexpr u32 kSlotLoop = 0x8c06e19c;
    constexpr u32 kPlayerLoop = 0x8c06e1e0;
    constexpr u32 kPreferenceLoop = 0x8c06e220;
    Fn f(ctx, mem, resume_pc, 0x8c06e138);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c06e138: goto entry;
    case kPreferenceCopied: goto preference_copied;
    case kTakenCopied: goto taken_copied;
    case kSlotLoop: goto slot_loop;
    case kPlayerLoop: goto player_loop;
    case kPreferenceLoop: goto preference_loop;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kFrame;
    f.st8(r[15] + kCharacter, r[4]);
    f.st8(r[15] + kWanted, r[5]);
    f.st32(r[15] + kClash, 0);
    r[0] = kColours * 4;
    r[1] = r[15] + kPreference;
    r[2] = kPreferenceTable;
    f.call(0x8c0fc658, libc_movmem_bytes, kPreferenceCopied);
preference_copied:
    r[0] = kColours;
    r[1] = r[15] + kTaken;
    r[2] = kTakenTable;
    f.call(0x8c0fc658, libc_movmem_bytes, kTakenCopied);
taken_copied:
    f.st8(r[15] + kResult, f.ld8(r[15] + kWanted));
    r[6] = 0;
player_loop:
    r[7] = 0;
slot_loop:
    r[3] = player::team_slot(0, 0) + player::kRecordSize * r[6] + player::kSlotSize * r[7];
    if (f.ld8(r[3] + player::kSlotCharId) == f.ld8(r[15] + kCharacter)) {
        r[0] = f.ld8(r[3] + player::kSlotField05) & 0xff;
        if (sext8(r[0]) == f.ld8(r[15] + kWanted)) f.st32(r[15] + kClash, 1);
        if (r[0] < kColours) f.st8(r[15] + kTaken + r[0], 1);
    }
    r[7] += 1;
    if (r[7] < player::kSlotCount) {
        f.loop_head(kSlotLoop);
        goto slot_loop;
    }
    r[6] += 1;
    if (r[6] < player::kRecordCount) {
        f.loop_head(kPlayerLoop);
        goto player_loop;
    }
    if (f.ld32(r[15] + kClash) == 0) goto done;
    r[6] = 0;
preference_loop:
    r[0] = f.ld8(r[15] + kPreference + kColours * kPreferenceRow + r[6]) & 0xff;
    if (f.ld8(r[15] + kTaken + r[0]) == 0) {
        f.st8(r[15] + kResult, r[0]);
        goto done;
    }
    r[6] += 1;
    if (r[6] < kColours) {
        f.loop_head(kPreferenceLoop);
        goto preference_loop;
    }
done:
    r[0] = f.ld8(r[15] + kResult);
    r[15] += kFrame;
    ctx.pr = f.pop();
    return f.rts();
}

// Button word to colour number. Frame (12 bytes): +0 the word, +4 the base, +8 the result.
TAVUN_FUNCTION(fn_8c06e2b4) {
    Fn f(ctx, mem, resume_pc, 0x8c06e2b4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c06e2b4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 12;
    f.st16(r[15], r[4]);
    r[1] = f.ld16(r[15]) & 0xffff;
    r[2] = (r[1] & 0x1000) ? 4 : (r[1] & 0x2000) ? 8 : 0;
    f.st32(r[15] + 4, r[2]);
    if (r[1] & 0x100) r[0] = r[2];
    else if (r[1] & 0x200) r[0] = r[2] + 1;
    else if (r[1] & 0x400) r[0] = r[2] + 2;
    else if (r[1] & 0x800) r[0] = r[2] + 3;
    else r[0] = 0;
    f.st32(r[15] + 8, r[0]);
    r[0] = f.ld32(r[15] + 8);
    r[15] += 12;
    return f.rts();
}

TAVUN_ROWS(tavun_part_06) = {
    TAVUN_ROW(0x8c06e138, fn_8c06e138, 0x8c06e2b4),
    TAVUN_ROW(0x8c06e2b4, fn_8c06e2b4, 0x8c06e348),
};

}  // namespace orvex::gen
