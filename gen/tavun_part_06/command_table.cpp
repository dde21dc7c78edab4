// Command-table look-up and command list address. The look-up keeps its arguments in a 20-byte
// frame below the pushed pr: +0 character, +4 index, +8 the CommandEntry, +12 the entry count,
// +16 word 0 of the packed entry. An index not below the count leaves the entry untouched.
#include "gen/tavun_part_06/command_table.h"

#include "gen/records/command.h"
#include "gen/tavun_part_11/entry_resolvers.h"
#include "gen/tavun_part_11/external_params.h"
#include "gen/tavun_part_11/variant_tables.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

constexpr u32 kCharacter = 0, kIndex = 4, kEntry = 8, kCount = 12, kWord0 = 16, kFrame = 20;

u32 bit(u32 word, u32 n, u32 value) { return (word >> n) & 1 ? value : 0; }

// Unpacks the eleven words at r1 into the CommandEntry at r2, in the order the game stores.
void unpack(Fn& f) {
    u32* r = f.r;
    using namespace command;
    u32 w[11];
    auto word = [&](u32 n) { return w[n] = f.ld16(r[1] + 2 * n) & 0xffff; };
    auto or_flags = [&](u32 bits) { f.st16(r[2] + kFlags, f.ld16(r[2] + kFlags) | bits); };
    f.st16(r[15] + kWord0, word(0));
    f.st16(r[2] + kCommand, word(1) & 0xff);
    word(2);
    f.st16(r[2] + kCondition, w[2] >> 8);
    f.st8(r[2] + kRapidInput, (w[2] >> 4) & 15);
    f.st16(r[2] + kConditionMode, (w[2] >> 2) & 3);
    f.st8(r[2] + kKind, w[2] & 3);
    word(3);
    if (w[3] & 0x4000) or_flags(0x100);
    f.st8(r[2] + kCost0, ((w[3] >> 5) & 0x1f) | bit(w[3], 13, 0x80) | bit(w[3], 11, 0x40));
    f.st8(r[2] + kCost1, (w[3] & 0x1f) | bit(w[3], 12, 0x80) | bit(w[3], 10, 0x40));
    word(4);
    f.st8(r[2] + kExcludedScriptBits, w[4] >> 8);
    or_flags(w[4] & 0xff);
    word(5);
    f.st16(r[2] + kButtons, w[5] & 0x3f00);
    f.st16(r[2] + kButtonSet, f.ld16(r[2] + kButtons) | ((w[5] & 0x3f) << 8));
    word(6);
    f.st16(r[2] + kHoldCount, w[6] & 0x1fff);
    f.st8(r[2] + kGroup, w[6] >> 13);
    word(7);
    f.st8(r[2] + kOpponentStateMode, (w[7] >> 12) & 3);
    f.st8(r[2] + kCompareModes, w[7] >> 8);
    f.st16(r[2] + kOwnHeightLimit, (w[7] & 0xff) * 2);
    word(8);
    f.st16(r[2] + kDistanceLimit, (w[8] >> 8) * 2);
    f.st16(r[2] + kOpponentHeightLimit, (w[8] & 0xff) * 2);
    f.st8(r[2] + kScanIndex, 0);
    word(9);
    f.st8(r[2] + kSwitchIndex, w[9] >> 12);
    f.st16(r[2] + kConditionFlags, w[9] & 0x0fff);
    word(10);
    f.st8(r[2] + kRequiredScriptBits, w[10] >> 8);
    if (w[10] & 0x80) or_flags(0x200);
    f.st8(r[2] + kFrameAge, (w[10] & 0x1f) | bit(w[10], 4, 0xf0));
}

}  // namespace

// Look-up of entry r5 of character r4's command table into the CommandEntry at r6.
TAVUN_FUNCTION(fn_8c07d114) {
    Fn f(ctx, mem, resume_pc, 0x8c07d114);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07d114: goto entry;
    case 0x8c07d130: goto table_found;
    case 0x8c07d3f0: goto param_found;
    case 0x8c07d420: goto item_found;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kFrame;
    f.st32(r[15] + kCharacter, r[4]);
    f.st32(r[15] + kIndex, r[5]);
    f.st32(r[15] + kEntry, r[6]);
    r[5] = command::kTableOffsetIndex;
    f.call(0x8c0bce94, fn_8c0bce94, 0x8c07d130);
table_found:
    f.st32(r[15] + kCount, f.ld16(r[0]) & 0xffff);
    r[3] = f.ld32(r[15] + kIndex);
    if (!(s32(f.ld32(r[15] + kCount)) > s32(r[3]))) {
        r[0] = 0;
        goto done;
    }
    r[1] = r[0] + command::kTableHeader + command::kPackedSize * r[3];
    r[2] = f.ld32(r[15] + kEntry);
    f.st16(r[2] + command::kFlags, 0);
    unpack(f);
    r[2] = f.ld32(r[15] + kEntry);
    r[3] = f.ld8(r[2] + command::kKind) & 0xff;
    if (r[3] == 0 || r[3] == 2) {
        f.st16(r[2] + command::kAction, f.ld16(r[15] + kWord0));
        f.st16(r[2] + command::kSecondAction, 0xffff);
        goto counted;
    }
    f.st16(r[2] + command::kSecondAction, f.ld16(r[15] + kWord0));
    r[4] = f.ld32(r[15] + kCharacter);
    r[5] = 1;
    r[6] = f.ld16(r[15] + kWord0) & 0xffff;
    f.call(0x8c0bd30e, fn_8c0bd30e, 0x8c07d3f0);
param_found:
    if (r[0] == 0) {
        f.st16(f.ld32(r[15] + kEntry) + command::kAction, 0);
        goto counted;
    }
    r[6] = ((f.ld16(r[0]) >> 8) & 0xff) + 255;
    r[4] = f.ld32(r[15] + kCharacter);
    r[5] = 1;
    f.call(0x8c0bc848, fn_8c0bc848, 0x8c07d420);
item_found:
    f.st16(f.ld32(r[15] + kEntry) + command::kAction, r[0]);
counted:
    r[0] = f.ld32(r[15] + kCount);
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    return f.rts();
}

// Command list of scan mode r5 (low byte, 0-3) of character r4. Another mode returns the
// result slot of the frame unwritten.
TAVUN_FUNCTION(fn_8c07d494) {
    Fn f(ctx, mem, resume_pc, 0x8c07d494);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07d494: goto entry;
    case 0x8c07d4c0: goto found;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 8;
    r[5] &= 0xff;
    if (r[5] > 3) goto done;
    f.call(0x8c0bce94, fn_8c0bce94, 0x8c07d4c0);
found:
    f.st32(r[15], r[0]);
done:
    r[0] = f.ld32(r[15]);
    r[15] += 8;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_06) = {
    TAVUN_ROW(0x8c07d114, fn_8c07d114, 0x8c07d494),
    TAVUN_ROW(0x8c07d494, fn_8c07d494, 0x8c07d51a),
};

}  // namespace orvex::gen
