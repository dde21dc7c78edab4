// The palette effect in force: cleared, then each of the three request cells offered in turn;
// an offer wins when its precedence (the effect table's byte +0) is not below the current one's.
#include "gen/records/palette_block.h"
#include "gen/tavun_part_12/palette_records.h"
#include "gen/units.h"

namespace orvex::gen {
namespace pb = palette_block;

namespace {
constexpr u32 kEffectInForce = pb::kEffectRecord + pb::kEffect;  // in the ActorRecord
}

TAVUN_FUNCTION(fn_8c0cf1b8) {
    Fn f(ctx, mem, resume_pc, 0x8c0cf1b8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0cf1b8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st16(r[4] + kEffectInForce, 0);
    return f.rts();
}

// r4 = actor, r5 = effect number (its precedence looked up with the full value); r1, r2 the two
// precedences.
TAVUN_FUNCTION(fn_8c0cf5ca) {
    Fn f(ctx, mem, resume_pc, 0x8c0cf5ca);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0cf5ca: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld8(r[4] + kEffectInForce) & 0xff;
    r[1] = f.ld8(pb::kEffectTable + pb::kEffectEntrySize * r[1] + pb::kPrecedence) & 0xff;
    r[2] = f.ld8(pb::kEffectTable + pb::kEffectEntrySize * r[5] + pb::kPrecedence) & 0xff;
    if (r[1] <= r[2]) f.st16(r[4] + kEffectInForce, r[5]);
    return f.rts();
}

// r4 = actor. Pushes r14 (actor), r13 (cell index) and pr.
TAVUN_FUNCTION(fn_8c0cf588) {
    constexpr u32 kCleared = 0x8c0cf59a, kLoop = 0x8c0cf59c, kOffered = 0x8c0cf5b0;
    Fn f(ctx, mem, resume_pc, 0x8c0cf588);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0cf588: goto entry;
    case kCleared: goto cleared;
    case kLoop: goto loop;
    case kOffered: goto offered;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(0x8c0cf1b8, fn_8c0cf1b8, kCleared);
cleared:
    r[13] = 0;
loop:
    if (s32(r[13]) >= s32(pb::kCellCount)) goto done;
    r[4] = r[14];
    r[5] = f.ld16(r[14] + pb::kEffectRecord + pb::kCells + 2 * r[13]) & 0xffff;
    f.call(0x8c0cf5ca, fn_8c0cf5ca, kOffered);
offered:
    r[13] += 1;
    f.loop_head(kLoop);
    goto loop;
done:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0cf1b8, fn_8c0cf1b8, 0x8c0cf1ca),
    TAVUN_ROW(0x8c0cf588, fn_8c0cf588, 0x8c0cf5ca),
    TAVUN_ROW(0x8c0cf5ca, fn_8c0cf5ca, 0x8c0cf610),
};

}  // namespace orvex::gen
