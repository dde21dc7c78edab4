// The classification-gated action candidates. Each pushes pr and r4, runs its gates in order
// (each reads its word afresh; a timer gate refuses on any non-zero i16, negative included) and
// only then asks the classification whether its action is allowed.
#include "gen/tavun_part_06/gated_candidates.h"

#include "gen/records/fighter_control.h"
#include "gen/tavun_part_06/callees.h"
#include "gen/tavun_part_10/action_classes.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace fighter_control;
using namespace fighter_callees;

namespace {

constexpr u32 kStates = kStateFlags48c;
constexpr u32 kStates490 = actor::kStateFlags490;
constexpr u32 kActions494 = actor::kActionFlags494;

// A gate refuses when the u32 at `offset` has a bit of `mask`, or with mask 0 when the i16 at
// `offset` is not 0.
struct Gate {
    u32 offset;
    u32 mask;
};
struct Member {
    u32 action;
    u32 classified;  // return address of the classification call
    u32 count;
    Gate gates[5];
};

constexpr Member member_of(u32 self) {
    switch (self) {
    case 0x8c0789ec:
        return {0, 0x8c078a40, 3, {{kStates, 0x1fe0}, {kStates, 0x380001}, {kStates, 0x4000000}}};
    case 0x8c078a74: return {4, 0x8c078ab0, 2, {{kStates, 0x1}, {kCountdown4fe, 0}}};
    case 0x8c078ad8:
        return {4, 0x8c078b40, 4,
                {{kStates, 0x380000}, {kActions494, 0x200}, {kStates, 0x1}, {kCountdown4fe, 0}}};
    case 0x8c078b6e:
        return {4, 0x8c078bc0, 3, {{kActions494, 0x200}, {kStates, 0x1}, {kCountdown4fe, 0}}};
    case 0x8c078bea: return {1, 0x8c078c30, 2, {{kStates, 0x380000}, {kCountdown4fe, 0}}};
    case 0x8c078c56:
        return {2, 0x8c078cb0, 3, {{kStates, 0x380000}, {kActions494, 0x200}, {kCountdown4fe, 0}}};
    case 0x8c078ce4:
        return {8, 0x8c078d60, 5,
                {{kStates, 0xfe0}, {kStates, 0x380000}, {kStates490, 0x2000}, {kCountdown500, 0},
                 {kCountdown4fe, 0}}};
    case 0x8c078d92:
        return {9, 0x8c078e00, 4,
                {{kStates, 0xfe0}, {kStates490, 0x2000}, {kCountdown500, 0}, {kCountdown4fe, 0}}};
    default:  // 0x8c078e30
        return {10, 0x8c078ea0, 4,
                {{kStates, 0xfe0}, {kStates490, 0x2000}, {kCountdown500, 0}, {kCountdown4fe, 0}}};
    }
}

bool gate_refuses(Fn& f, const Gate& g) {
    u32* r = f.r;
    r[0] = g.mask ? f.ld32(r[4] + g.offset) & g.mask : f.ld16(r[4] + g.offset) & 0xffff;
    return r[0] != 0;
}

template <u32 kSelf>
void gated_candidate(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr Member kMember = member_of(kSelf);
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case kMember.classified: goto classified;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[4]);
    for (u32 i = 0; i < kMember.count; ++i)
        if (gate_refuses(f, kMember.gates[i])) goto refused;
    r[5] = kMember.action;
    r[6] = 0;
    f.call(kClassification, fn_8c0b6440, kMember.classified);
classified:
    if ((r[0] & 0xffff) == 0) goto refused;
    r[0] = kMember.action;
    goto done;
refused:
    r[0] = 0xffffffff;
done:
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c0789ec) { gated_candidate<0x8c0789ec>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c078a74) { gated_candidate<0x8c078a74>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c078ad8) { gated_candidate<0x8c078ad8>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c078b6e) { gated_candidate<0x8c078b6e>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c078bea) { gated_candidate<0x8c078bea>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c078c56) { gated_candidate<0x8c078c56>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c078ce4) { gated_candidate<0x8c078ce4>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c078d92) { gated_candidate<0x8c078d92>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c078e30) { gated_candidate<0x8c078e30>(ctx, mem, resume_pc); }

// Proposes nothing; reads and writes nothing.
TAVUN_FUNCTION(fn_8c078eca) {
    Fn f(ctx, mem, resume_pc, 0x8c078eca);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c078eca: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0xffffffff;
    return f.rts();
}

TAVUN_ROWS(tavun_part_06) = {
    TAVUN_ROW(0x8c0789ec, fn_8c0789ec, 0x8c078a74),
    TAVUN_ROW(0x8c078a74, fn_8c078a74, 0x8c078ad8),
    TAVUN_ROW(0x8c078ad8, fn_8c078ad8, 0x8c078b6e),
    TAVUN_ROW(0x8c078b6e, fn_8c078b6e, 0x8c078bea),
    TAVUN_ROW(0x8c078bea, fn_8c078bea, 0x8c078c56),
    TAVUN_ROW(0x8c078c56, fn_8c078c56, 0x8c078ce4),
    TAVUN_ROW(0x8c078ce4, fn_8c078ce4, 0x8c078d92),
    TAVUN_ROW(0x8c078d92, fn_8c078d92, 0x8c078e30),
    TAVUN_ROW(0x8c078e30, fn_8c078e30, 0x8c078eca),
    TAVUN_ROW(0x8c078eca, fn_8c078eca, 0x8c078edc),
};

}  // namespace orvex::gen
