// The classification and resource contracts, step for step as their translated functions: the
// reader, the table copy, the class-table look-up and the classification charge their exact
// block counts (the classification 27 + g of its own, the copy and the look-up their share of
// the callees' 101); the cancel classification and the gauge check charge 1 per load or store,
// 2 per call and for the return, 1 at entry. Stores carry the function's own address as their
// pc where the function names none.
#include "port/native/classification/contracts.h"

#include <tuple>
#include <utility>

#include "port/native/classification/classification.h"
#include "port/native/creation/rule_contract.h"
#include "runtime/guest_calls.h"

namespace tavun {
namespace {

using orvex::sh4::GuestFn;

constexpr u32 kTeamResources = 0x8c27cbdc, kPlayerRecordSize = 0x1f8;
constexpr u32 kDataRowIndex = 0x8c35b058, kClassTables = 0x8c35b1fc, kCharDataSize = 152;
constexpr u32 kClassMap = 0x8c111630, kClassMapSize = 16, kClassBytes = 0x50, kNoOffset = 0xffff;
constexpr u32 kDescriptor = 0xdc, kCharId = 0xea, kActionId = 0xec, kSubTable = 0xf7, kFlagWord = 0xf8;
constexpr u32 kCommandAction = 0x00, kCost0 = 0x22, kCancelMode = 0x2a;
constexpr u32 kCancelSurcharge = 112, kCostUnit = 28;

constexpr u32 kResourceReader = 0x8c0a5a50, kTableCopy = 0x8c0fc658, kClassTableOf = 0x8c0bca26;
constexpr u32 kClassification = 0x8c0b6388, kCancelClassification = 0x8c07ee94;

// A guest call from the call site before `ret`: through the runtime (overrides and the tracer
// apply, `native` the fallback) or straight into the native contract.
void call_callee(Ctx& ctx, Memory& mem, bool runtime, u32 target, GuestFn native, u32 ret) {
    ctx.pc = ret - 4;
    ctx.pr = ret;
    if (runtime)
        orvex::sh4::call_guest_direct(ctx, mem, target, native);
    else
        native(ctx, mem);
}

// Entry of every contract: the RAM view and the poll at the function's own address.
u32 begin(Ctx& ctx, Memory& mem, u32 address) {
    view::enter(mem);
    entry_poll(ctx, mem, address);
    return ctx.pr;
}

void push_exact(Ctx& ctx, u32 pc, u32 v) {
    ctx.r[15] -= 4;
    view::st32(pc, ctx.r[15], v);
}
u32 pop_exact(Ctx& ctx) {
    const u32 v = view::ld32(ctx.r[15]);
    ctx.r[15] += 4;
    return v;
}

// Frame of the classification (offsets from the lowered r15, E - 52): the class map copy at +0,
// the action key +16, the class bytes' offset +20, the sub-table +24, its offset +28, the class
// table +32, the class byte +39, the action +40, the sub-table byte +43, r4 +44, pr +48.
void action_classification(Ctx& ctx, Memory& mem, bool runtime) {
    constexpr u32 self = kClassification;
    const u32 entry_pr = begin(ctx, mem, self);
    u32* r = ctx.r;
    ctx.cycles += 12;
    view::st32(self, r[15] - 4, ctx.pr);
    view::st32(self, r[15] - 8, r[4]);
    view::st8(self, r[15] - 9, r[5]);
    view::st16(self, r[15] - 12, r[6]);
    view::st8(self, r[15] - 13, 0);
    r[15] -= 52;
    r[0] = kClassMapSize;
    r[1] = r[15];
    r[2] = kClassMap;
    r[3] = kTableCopy;
    call_callee(ctx, mem, runtime, kTableCopy, copy_classification_table, 0x8c0b63a8);
    ctx.cycles += 2;
    view::st32(self, r[15] + 16, view::ld16u(r[15] + 40) + kClassBytes);
    r[4] = view::ld32(r[15] + 44);
    call_callee(ctx, mem, runtime, kClassTableOf, resolve_classification_record, 0x8c0b63b6);
    view::st32(self, r[15] + 32, r[0]);
    if (r[0] == 0) {
        ctx.cycles += 13 + 17;
        ctx.t = 1;
    } else {
        r[1] = view::ld16u(r[0] + 2 * view::ld8u(r[15] + 43));
        view::st32(self, r[15] + 28, r[1]);
        ctx.t = r[1] == kNoOffset;
        if (ctx.t) {
            ctx.cycles += 13 + 53;
            r[1] = view::ld16u(r[0]);
            view::st32(self, r[15] + 28, r[1]);
        } else {
            ctx.cycles += 13 + 50;
        }
        r[2] = r[0] + r[1];
        view::st32(self, r[15] + 24, r[2]);
        r[3] = view::ld16u(r[2]);
        view::st32(self, r[15] + 20, r[3]);
        view::st8(self, r[15] + 39, view::ld8s(r[2] + r[3] + view::ld32(r[15] + 16)));
    }
    r[2] = r[15];
    r[3] = 0xfffffffc;
    r[0] = view::ld8s(r[2] + (view::ld8u(r[15] + 39) >> 4));
    ctx.pr = view::ld32(r[15] + 48);
    r[15] += 52;
    leave(ctx, mem, entry_pr);
}

// Frame (entry r15 = E): pr E-4, the position (u16) E-6, the sub-table byte E-7, the actions
// (u16) E-10 and E-12, their classes E-14 and E-16, the result byte E-19; the flag word is the
// caller's stacked fifth argument at E.
void cancel_classification(Ctx& ctx, Memory& mem, bool runtime) {
    constexpr u32 self = kCancelClassification;
    const u32 entry_pr = begin(ctx, mem, self);
    RuleContract g{ctx, mem};
    u32* r = ctx.r;
    const GuestFn classify = runtime ? call_action_classification_runtime : call_action_classification_isolated;
    ctx.cycles += 1;
    g.push(self, ctx.pr);
    r[15] -= 16;
    g.st16(self, r[15] + 14, r[4]);
    g.st8(self, r[15] + 13, r[5]);
    g.st16(self, r[15] + 10, r[6]);
    g.st16(self, r[15] + 8, r[7]);
    g.st8(self, r[15] + 1, 0);
    for (auto [action, ret, keep] : {std::tuple{10u, 0x8c07eec8u, 6u}, std::tuple{8u, 0x8c07eee8u, 4u}}) {
        r[4] = g.ld16(r[15] + 14) & 0xffff;
        r[5] = g.ld8s(r[15] + 13);
        r[6] = g.ld16(r[15] + action) & 0xffff;
        ctx.cycles += 2;
        call_callee(ctx, mem, runtime, kClassification, classify, ret);
        g.st16(self, r[15] + keep, r[0] & 0xf0);
    }
    r[1] = g.ld16(r[15] + 6) & 0xffff;
    r[2] = g.ld16(r[15] + 4) & 0xffff;
    r[3] = g.ld32(r[15] + 20);
    g.st8(self, r[15] + 1, cancel_kind(r[1], r[2], r[3]));
    r[0] = g.ld8s(r[15] + 1);
    r[15] += 16;
    ctx.pr = g.pop();
    ctx.cycles += 2;
    leave(ctx, mem, entry_pr);
}

// The gauge check's 36-byte frame (offsets from the lowered r15): the cost +0, the cancel kind
// +7, the gauges (s16) +8 and +10, the covered count +12, the side +20, the command +24, the
// actor +28, pr +32.
constexpr u32 kCost = 0, kKind = 7, kGauge0 = 8, kCovered = 12, kSide = 20, kCommand = 24, kActor = 28;

bool cancel_mode(RuleContract& g) {
    return (g.ld8(g.ld32(g.r[15] + kCommand) + kCancelMode) & 0xff) < 2;
}

// The cancel classification of the command against the current action, the flag word pushed as
// its fifth argument; its kind sets the cost of gauge `index`.
void classify_command(RuleContract& g, u32 index, u32 ret) {
    constexpr u32 self = 0x8c07e94c;
    u32* r = g.r;
    r[1] = g.ld32(r[15] + kActor);
    r[2] = g.ld32(r[15] + kCommand);
    g.push(self, g.ld32(r[1] + kFlagWord));
    r[4] = g.ld16(r[1] + kCharId) & 0xffff;
    r[5] = g.ld8s(r[1] + kSubTable);
    r[6] = g.ld16(r[1] + kActionId);
    r[7] = g.ld16(r[2] + kCommandAction);
    g.ctx.cycles += 2;
    call_callee(g.ctx, g.mem, true, kCancelClassification, call_cancel_classification_runtime, ret);
    r[15] += 4;
    g.st8(self, r[15] + kKind, r[0]);
    r[0] = g.ld8s(r[15] + kKind);
    if (r[0] & 3)
        g.st32(self, r[15] + kCost, kCancelSurcharge * index);
    else if (r[0] & 4)
        g.st32(self, r[15] + kCost, 0);
}

// Adds gauge `index`'s cost byte to the cost (112 per bits 2-4, then 28 per bits 0-1) and counts
// the gauge when it covers it.
void price(RuleContract& g, u32 index) {
    constexpr u32 self = 0x8c07e94c;
    u32* r = g.r;
    r[2] = kCost0 + index;
    r[1] = g.ld8(g.ld32(r[15] + kCommand) + r[2]) & 0xff;
    r[3] = kCancelSurcharge;
    g.st32(self, r[15] + kCost, g.ld32(r[15] + kCost) + ((r[1] >> 2) & 7) * r[3]);
    g.st32(self, r[15] + kCost, g.ld32(r[15] + kCost) + (r[1] & 3) * kCostUnit);
    if (s32(g.ld16(r[15] + kGauge0 + 2 * index)) >= s32(g.ld32(r[15] + kCost)))
        g.st32(self, r[15] + kCovered, g.ld32(r[15] + kCovered) + 1);
}

}  // namespace

void call_team_resource_raw(Ctx& ctx, Memory& mem) {
    const u32 entry_pr = begin(ctx, mem, kResourceReader);
    u32* r = ctx.r;
    ctx.cycles += 17;
    const u32 top = r[15];
    r[15] -= 12;
    view::st32(0x8c0a5a52, top - 4, r[4]);
    view::st32(0x8c0a5a54, top - 8, r[5]);
    r[0] = uni_team_resource_raw(r[4], r[5]);
    r[1] = r[5] << 2;
    r[2] = kTeamResources;
    r[3] = kPlayerRecordSize;
    ctx.macl = r[4] * kPlayerRecordSize;
    view::st16(0x8c0a5a6a, top - 10, r[0]);
    r[15] = top;
    leave(ctx, mem, entry_pr);
}

// Byte moves in passes of four (store pcs 0x8c0fc668 to 0x8c0fc680), r2 the source, r1 the
// destination, r0 the count: 7 at entry, 4 per byte and 1 per taken branch (18 for a pass that
// loops back, polling at 0x8c0fc666; 17 for a full last pass), 4 for the exit.
void copy_classification_table(Ctx& ctx, Memory& mem) {
    const u32 entry_pr = begin(ctx, mem, kTableCopy);
    u32* r = ctx.r;
    push_exact(ctx, 0x8c0fc658, r[2]);
    push_exact(ctx, 0x8c0fc65a, r[3]);
    push_exact(ctx, 0x8c0fc65c, r[4]);
    ctx.t = r[0] == 0;
    ctx.cycles += 7;
    if (!ctx.t) {
        r[4] = r[2] + r[0];
        for (bool more = true; more;) {
            for (u32 k = 0; k < 4; ++k) {
                r[0] = view::ld8s(r[2]);
                r[2] += 1;
                view::st8(0x8c0fc668 + 8 * k, r[1] + k, r[0]);
                if (k == 3) break;
                ctx.t = r[4] > r[2];
                if (!ctx.t) {
                    ctx.cycles += 4 * (k + 1) + 1;
                    more = false;
                    break;
                }
            }
            if (!more) break;
            ctx.t = r[4] > r[2];
            r[1] += 4;
            more = ctx.t;
            ctx.cycles += more ? 18 : 17;
            if (more) entry_poll(ctx, mem, 0x8c0fc666);
        }
    }
    r[4] = pop_exact(ctx);
    r[3] = pop_exact(ctx);
    r[2] = pop_exact(ctx);
    ctx.cycles += 4;
    leave(ctx, mem, entry_pr);
}

void resolve_classification_record(Ctx& ctx, Memory& mem) {
    const u32 entry_pr = begin(ctx, mem, kClassTableOf);
    u32* r = ctx.r;
    ctx.cycles += 19;
    r[15] -= 4;
    view::st16(0x8c0bca2c, r[15] + 2, r[4]);
    r[1] = kDataRowIndex;
    view::st8(0x8c0bca36, r[15] + 1, view::ld8s(r[1] + view::ld16u(r[15] + 2)));
    r[2] = kClassTables;
    r[3] = kCharDataSize;
    ctx.macl = kCharDataSize * view::ld8u(r[15] + 1);
    r[0] = view::ld32(r[2] + ctx.macl);
    r[15] += 4;
    leave(ctx, mem, entry_pr);
}

void call_action_classification_isolated(Ctx& ctx, Memory& mem) { action_classification(ctx, mem, false); }
void call_action_classification_runtime(Ctx& ctx, Memory& mem) { action_classification(ctx, mem, true); }
void call_cancel_classification(Ctx& ctx, Memory& mem) { cancel_classification(ctx, mem, false); }
void call_cancel_classification_runtime(Ctx& ctx, Memory& mem) { cancel_classification(ctx, mem, true); }

void call_command_resources_available(Ctx& ctx, Memory& mem) {
    constexpr u32 self = 0x8c07e94c;
    const u32 entry_pr = begin(ctx, mem, self);
    RuleContract g{ctx, mem};
    u32* r = ctx.r;
    ctx.cycles += 1;
    g.push(self, ctx.pr);
    r[15] -= 32;
    g.st32(self, r[15] + kActor, r[4]);
    g.st32(self, r[15] + kCommand, r[5]);
    g.st32(self, r[15] + kSide, (g.ld32(r[4] + kDescriptor) >> 2) & 3);
    g.st32(self, r[15] + kCovered, 0);
    for (auto [index, ret] : {std::pair{0u, 0x8c07e978u}, std::pair{1u, 0x8c07e98cu}}) {
        r[4] = g.ld32(r[15] + kSide);
        r[5] = index;
        ctx.cycles += 2;
        call_callee(ctx, mem, true, kResourceReader, call_team_resource_raw, ret);
        g.st16(self, r[15] + kGauge0 + 2 * index, r[0]);
    }
    for (auto [index, ret] : {std::pair{0u, 0x8c07e9dcu}, std::pair{1u, 0x8c07ea5cu}}) {
        g.st32(self, r[15] + kCost, 0);
        if (cancel_mode(g)) classify_command(g, index, ret);
        price(g, index);
    }
    r[0] = g.ld32(r[15] + kCovered) == 2 ? 1 : 0;
    ctx.t = r[0];
    r[15] += 32;
    ctx.pr = g.pop();
    ctx.cycles += 2;
    leave(ctx, mem, entry_pr);
}

void call_command_resources_logged(Ctx& ctx, Memory& mem) {
    static bool entered = false;
    call_command_resources_available(ctx, mem);
    announce_once(entered, 0x8c07e94c, "uni_command_resources_available");
}
void call_cancel_classification_logged(Ctx& ctx, Memory& mem) {
    static bool entered = false;
    call_cancel_classification_runtime(ctx, mem);
    announce_once(entered, kCancelClassification, "uni_action_cancel_classification");
}
void call_action_classification_logged(Ctx& ctx, Memory& mem) {
    static bool entered = false;
    call_action_classification_runtime(ctx, mem);
    announce_once(entered, kClassification, "uni_action_classification");
}
void call_team_resource_raw_logged(Ctx& ctx, Memory& mem) {
    static bool entered = false;
    call_team_resource_raw(ctx, mem);
    announce_once(entered, kResourceReader, "uni_team_resource_raw");
}

}  // namespace tavun
