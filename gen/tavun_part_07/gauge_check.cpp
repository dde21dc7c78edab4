// Command gauge cost check. The side's gauge reader goes by address until it is translated; only
// the low halfword of each gauge counts, signed. A cost byte gives 28 per unit in bits 0-4; a
// command of mode 0 or 1 performed as a cancel of kind 1 or 2 costs 112 more of gauge 1.
#include "gen/tavun_part_07/gauge_check.h"

#include "gen/records/actor.h"
#include "gen/records/command.h"
#include "gen/tavun_part_07/cancel_kinds.h"
#include "gen/tavun_part_09/damage.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

constexpr u32 kGaugeReader = 0x8c0a5a50;  // r4 side, r5 index: the gauge word
constexpr u32 kCancelExtra = 112;

// The 36-byte frame below the entry r15 (offsets from the lowered r15).
constexpr u32 kCost = 0;      // u32: the cost of the gauge being tested
constexpr u32 kKind = 7;      // u8: the cancel kind
constexpr u32 kGauge0 = 8;    // s16
constexpr u32 kGauge1 = 10;   // s16
constexpr u32 kCovered = 12;  // u32: gauges that cover their cost
constexpr u32 kSide = 20;     // u32
constexpr u32 kEntry = 24;    // u32: the CommandEntry
constexpr u32 kActor = 28;    // u32

// Sets up the cancel classification of the command against the current action, with the
// flag word pushed as its fifth argument.
void classification_args(Fn& f) {
    u32* r = f.r;
    r[1] = f.ld32(r[15] + kActor);
    r[2] = f.ld32(r[15] + kEntry);
    f.push(f.ld32(r[1] + actor::kStatusBitsF8));
    r[4] = f.ld16(r[1] + actor::kCharId) & 0xffff;
    r[5] = f.ld8(r[1] + actor::kScriptByteF7);
    r[6] = f.ld16(r[1] + actor::kActionId);
    r[7] = f.ld16(r[2] + command::kAction);
}
bool classified_mode(Fn& f) {
    return (f.ld8(f.ld32(f.r[15] + kEntry) + command::kMode) & 0xff) < 2;
}
// After the classification: the kind is kept and sets the extra cost of gauge `index`.
void apply_kind(Fn& f, u32 index) {
    u32* r = f.r;
    r[15] += 4;
    f.st8(r[15] + kKind, r[0]);
    r[0] = f.ld8(r[15] + kKind);
    if (r[0] & 3) f.st32(r[15] + kCost, kCancelExtra * index);
    else if (r[0] & 4) f.st32(r[15] + kCost, 0);
}
// Adds the cost byte of gauge `index` to the cost (112 per bits 2-4, then 28 per bits 0-1) and
// counts the gauge when it covers it.
void price(Fn& f, u32 index, u32 gauge) {
    u32* r = f.r;
    r[2] = command::kCost0 + index;
    r[1] = f.ld8(f.ld32(r[15] + kEntry) + r[2]) & 0xff;
    r[3] = kCancelExtra;
    f.st32(r[15] + kCost, f.ld32(r[15] + kCost) + ((r[1] >> 2) & 7) * r[3]);
    f.st32(r[15] + kCost, f.ld32(r[15] + kCost) + (r[1] & 3) * 28);
    if (static_cast<s32>(f.ld16(r[15] + gauge)) >= static_cast<s32>(f.ld32(r[15] + kCost)))
        f.st32(r[15] + kCovered, f.ld32(r[15] + kCovered) + 1);
}

}  // namespace

TAVUN_FUNCTION(fn_8c07e94c) {
    Fn f(ctx, mem, resume_pc, 0x8c07e94c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07e94c: goto entry;
    case 0x8c07e978: goto gauge0_read;
    case 0x8c07e98c: goto gauge1_read;
    case 0x8c07e9dc: goto kind0;
    case 0x8c07ea5c: goto kind1;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 32;
    f.st32(r[15] + kActor, r[4]);
    f.st32(r[15] + kEntry, r[5]);
    f.st32(r[15] + kSide, (f.ld32(r[4] + actor::kDescriptor) >> 2) & 3);
    f.st32(r[15] + kCovered, 0);
    r[4] = f.ld32(r[15] + kSide);
    r[5] = 0;
    f.call(kGaugeReader, fn_8c0a5a50, 0x8c07e978);
gauge0_read:
    f.st16(r[15] + kGauge0, r[0]);
    r[4] = f.ld32(r[15] + kSide);
    r[5] = 1;
    f.call(kGaugeReader, fn_8c0a5a50, 0x8c07e98c);
gauge1_read:
    f.st16(r[15] + kGauge1, r[0]);
    f.st32(r[15] + kCost, 0);
    if (!classified_mode(f)) goto price0;
    classification_args(f);
    f.call(0x8c07ee94, fn_8c07ee94, 0x8c07e9dc);
kind0:
    apply_kind(f, 0);
price0:
    price(f, 0, kGauge0);
    f.st32(r[15] + kCost, 0);
    if (!classified_mode(f)) goto price1;
    classification_args(f);
    f.call(0x8c07ee94, fn_8c07ee94, 0x8c07ea5c);
kind1:
    apply_kind(f, 1);
price1:
    price(f, 1, kGauge1);
    r[0] = f.ld32(r[15] + kCovered) == 2 ? 1 : 0;
    ctx.t = r[0];
    r[15] += 32;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c07e94c, fn_8c07e94c, 0x8c07eb0a),
};

}  // namespace orvex::gen
