// The script restart pass, the pending mask apply and the automatic turn pass. Stores carry the
// function's own address.
#include "gen/tavun_part_09/script_passes.h"

#include "gen/records/action_branches.h"
#include "gen/records/objects.h"
#include "gen/tavun_part_08/script_state.h"
#include "gen/tavun_part_09/facing.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace actor;
using namespace branches;

namespace {

// A taken bit the restart pass tests, in its order.
struct TakenBit {
    u32 offset;
    bool halfword;
    u32 bit;
};

constexpr TakenBit kTakenBits[] = {
    {kBranchBits410, false, 0x200000},  {kBranchBits410, false, 0x400000},
    {kBranchBits410, false, 0x800000},  {kBranchBits410, false, 0x1000000},
    {kBranchBits410, false, 0x20000},   {kBranchBits410, false, 0x40000},
    {kBranchBits410, false, 0x80000},   {kBranchBits410, false, 0x100000},
    {kBranchBits410, false, 0x2000000}, {kBoundBits46c, true, 0x100},
    {kBoundBits46c, true, 0x200},       {kBoundBits46c, true, 0x400},
    {kBoundBits46c, true, 0x800},       {kBoundBits46c, true, 0x1000},
    {kBoundBits46c, true, 0x2000},      {kBoundBits46c, true, 0x4000},
    {kBoundBits46c, true, 0x8000},      {kRangeResults474, false, 0x1},
    {kRangeResults474, false, 0x2},
};
constexpr u32 kTakenBitCount = sizeof(kTakenBits) / sizeof(kTakenBits[0]);
constexpr u32 kRestartReturns = 0x8c09ea00;  // + 4n: the restart for taken bit n

}  // namespace

// Frame: pr, then the actor at [r15]. One call of the script restart per set taken bit; the
// taken bits of flag branches 9 and 10 are not tested. r0 is left as found.
TAVUN_FUNCTION(fn_8c09e974) {
    Fn f(ctx, mem, resume_pc, 0x8c09e974);
    u32* r = f.r;
    u32 n = 0;
    switch (f.at()) {
    case 0x8c09e974: goto entry;
    default: {
        const int at = step_at(f.at(), kRestartReturns, kTakenBitCount);
        if (at < 0) return f.miss();
        n = u32(at) + 1;
        goto tests;
    }
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[4]);
tests:
    for (; n < kTakenBitCount; ++n) {
        const TakenBit& t = kTakenBits[n];
        r[2] = f.ld32(r[15]);
        r[1] = t.halfword ? f.ld16(r[2] + t.offset) : f.ld32(r[2] + t.offset);
        if ((r[1] & t.bit) == 0) continue;
        r[4] = f.ld32(r[15]);
        f.call(0x8c095fd6, fn_8c095fd6, kRestartReturns + 4 * n);
    }
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

// Cycles 25 in all. Frame: r4 pushed and read back before every use.
TAVUN_FUNCTION(fn_8c09eb60) {
    Fn f(ctx, mem, resume_pc, 0x8c09eb60, Cycles::exact);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09eb60: goto entry;
    default: return f.miss();
    }
entry:
    f.push(r[4]);
    r[1] = f.ld32(r[15]);
    r[2] = f.ld16(r[1] + kMaskSet);
    r[3] = f.ld16(r[1] + kMaskValue) | r[2];
    f.st16(r[1] + kMaskValue, r[3]);
    r[1] = f.ld32(r[15]);
    f.st16(r[1] + kMaskSet, 0);
    r[1] = f.ld32(r[15]);
    r[2] = f.ld16(r[1] + kMaskClear);
    r[3] = f.ld16(r[1] + kMaskValue) & ~r[2];
    f.st16(r[1] + kMaskValue, r[3]);
    r[1] = f.ld32(r[15]);
    f.st16(r[1] + kMaskClear, 0);
    r[0] = 0;
    r[15] += 4;
    f.charge(25);
    return f.rts();
}

// Frame: pr pushed, then 12 bytes: +8 r4 (never read), +4 the slot index, +0 the slot's actor.
// The object count is read again before every slot.
TAVUN_FUNCTION(fn_8c09eb98) {
    Fn f(ctx, mem, resume_pc, 0x8c09eb98);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09eb98: goto entry;
    case 0x8c09ebb0: goto slot;
    case 0x8c09ebd6: goto checked;
    case 0x8c09ebe2: goto next;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 12;
    f.st32(r[15] + 8, r[4]);
    f.st32(r[15] + 4, 0);
slot:
    r[1] = f.ld32(objects::kObjectCount);
    r[2] = f.ld32(r[15] + 4);
    if (r[2] >= r[1]) goto finished;
    r[3] = f.ld32(objects::kObjects + 4 * r[2]);
    f.st32(r[15], r[3]);
    r[1] = f.ld8(r[3] + kScriptFlags438);
    if ((r[1] & kFlagAutoTurn) == 0) goto next;
    r[4] = f.ld32(r[15]);
    f.call(0x8c0a4a78, fn_8c0a4a78, 0x8c09ebd6);
checked:
    r[4] = f.ld32(r[15]);
    f.call(0x8c0a4b6c, fn_8c0a4b6c, 0x8c09ebe2);
next:
    r[1] = f.ld32(r[15] + 4) + 1;
    f.st32(r[15] + 4, r[1]);
    f.loop_head(0x8c09ebb0);
    goto slot;
finished:
    r[15] += 12;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c09e974, fn_8c09e974, 0x8c09eb60),
    TAVUN_ROW(0x8c09eb60, fn_8c09eb60, 0x8c09eb98),
    TAVUN_ROW(0x8c09eb98, fn_8c09eb98, 0x8c09ec24),
};

}  // namespace orvex::gen
