// The action candidates step for step as their translated functions, with their exact block
// counts: a wrapper charges its share before the routine it calls (14, or 20 behind the +0x494
// gate) and the rest after it; the selector 33, 40 or 39 before its first routine (6, 8 or 21
// routines), 23 before each further one, 9 after a proposal and 17 when every routine declined.
#include "port/native/classification/candidates.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "port/native/bridges.h"
#include "port/native/ram_view.h"

namespace tavun {
namespace {

constexpr u32 kMinusOne = 0xffffffff, kNoAction = 0xffff;
constexpr u32 kDescriptor = 0xdc, kActionId = 0xec, kSignalF2 = 0xf2, kSignalF4 = 0xf4, kTeamRequest = 0xf6;
constexpr u32 kAnimationRecord = 0x268, kStateFlags48c = 0x48c, kActionFlags494 = 0x494, kBlockFlags49c = 0x49c;
constexpr u32 kSel57d = 0x57d;
constexpr u32 kPendingHeld = 0x08000000, kInputBlocked = 0x08000100, kStateGate = 0x1, kHeightBit = 0x8;
constexpr u32 kCallinFlags = 0x16, kCallinReady = 3;  // team state record u8
constexpr u32 kCallInAction = 78, kCallInProposal = 148, kCallInTeamState = 6, kCommandTeamState = 2;
constexpr u32 kTeamStateOf = 0x8c0a36ea, kCallInTest = 0x8c077b92, kAnimationTest = 0x8c083904;
constexpr u32 kTurnGate = 0x8c07880c, kTurnFlag = 0x8c0a4b16, kTransitionCheck = 0x8c0b6440;

u32 sign16(u32 v) { return u32(s32(int16_t(v & 0xffff))); }

struct Live {
    Ctx* ctx;
    Memory* mem;
};

u32 run_call(void* user, u32 target, u32 ret) {
    auto* live = static_cast<Live*>(user);
    call_guest(*live->ctx, *live->mem, target, ret - 4, ret);
    return live->ctx->r[0];
}

u32 nested_call(void* user, u32 target, u32 r4, u32 r15, u32 ret, u32 r0, u32 r1, u32 r2, u32 r3) {
    u32* r = static_cast<Live*>(user)->ctx->r;
    r[0] = r0, r[1] = r1, r[2] = r2, r[3] = r3, r[4] = r4, r[15] = r15;
    return run_call(user, target, ret);
}

u32 action_call(void* user, u32 target, u32 r4, u32 r15, u32 ret, u32 r0, u32 r1, u32 r2, u32 r3, u32 r5, u32 r6,
                u32 r7) {
    u32* r = static_cast<Live*>(user)->ctx->r;
    r[5] = r5, r[6] = r6, r[7] = r7;
    return nested_call(user, target, r4, r15, ret, r0, r1, r2, r3);
}

u32 selector_call(void* user, u32 target, u32 r4, u32 r15, u32 ret) {
    const u32 index_byte = view::ld32(0x8c0a44a8);
    return nested_call(user, target, r4, r15, ret, target, view::ld8u(index_byte), view::ld32(r15), index_byte);
}

// The steps of one entry: the RAM view, the entry poll, stores at the function's own address,
// guest calls through the candidate call table.
struct Steps {
    Ctx& ctx;
    Memory& mem;
    u32 self;
    u32* r = ctx.r;
    u32 entry_pr = 0;
    Live live{&ctx, &mem};
    UniActionCandidateCalls calls{selector_call, &live, nested_call, action_call};

    Steps(Ctx& c, Memory& m, u32 address) : ctx(c), mem(m), self(address) {
        view::enter(mem);
        entry_poll(ctx, mem, self);
        entry_pr = ctx.pr;
    }
    void push(u32 v) {
        r[15] -= 4;
        view::st32(self, r[15], v);
    }
    u32 pop() {
        const u32 v = view::ld32(r[15]);
        r[15] += 4;
        return v;
    }
    // A call with the registers as they stand (r5-r7 kept when `with_r5_r7` is false).
    void call(u32 target, u32 ret, bool with_r5_r7 = false) {
        if (with_r5_r7)
            calls.action(calls.user, target, r[4], r[15], ret, r[0], r[1], r[2], r[3], r[5], r[6], r[7]);
        else
            calls.nested(calls.user, target, r[4], r[15], ret, r[0], r[1], r[2], r[3]);
    }
    // The epilogue after `frame` bytes above the pushed pr, and the return.
    void finish(u32 frame, const char* name) {
        r[15] += frame;
        ctx.pr = pop();
        done(name);
    }
    void done(const char* name) {
        std::fprintf(stderr, "tavun C override entered: 0x%08x %s\n", self, name);
        leave(ctx, mem, entry_pr);
    }
};

template <u32 kField>
void pending_candidate(Ctx& ctx, Memory& mem, u32 self, const char* name) {
    Steps s(ctx, mem, self);
    u32* r = s.r;
    r[3] = kPendingHeld;
    if (view::ld32(r[4] + kActionFlags494) & kPendingHeld) {
        const bool f2 = kField == kSignalF2;
        r[1] = f2 ? r[4] : view::ld32(r[4] + kActionFlags494);
        r[2] = f2 ? view::ld32(r[4] + kActionFlags494) : r[4];
        r[0] = kMinusOne;
        ctx.cycles += 13;
        return s.done(name);
    }
    r[0] = view::ld16s(r[4] + kField);
    r[2] = kNoAction;
    if ((r[0] & 0xffff) == kNoAction) {
        r[1] = kNoAction;
        ctx.cycles += 20;
        return s.done(name);
    }
    r[1] = kField;
    r[3] = r[4];
    view::st16(self, r[4] + kField, kNoAction);
    ctx.cycles += 26;
    s.done(name);
}

// A command-candidate wrapper: refused while +0x49c blocks input (and for 0x8c077d12 while bit 0
// of +0x494 is set), else the routine's 16-bit proposal; 0x8c077c4e also asks for the command
// team state on a proposal.
void input_wrapper(Ctx& ctx, Memory& mem, u32 self, u32 routine, u32 ret, const char* name) {
    const bool state_gate = self == 0x8c077d12;
    const bool asks_team_state = self == 0x8c077c4e;
    Steps s(ctx, mem, self);
    u32* r = s.r;
    r[0] = kMinusOne;
    if (view::ld32(r[4] + kBlockFlags49c) & kInputBlocked) {
        ctx.cycles += 14;
        return s.done(name);
    }
    if (state_gate && (view::ld32(r[4] + kActionFlags494) & kStateGate)) {
        ctx.cycles += 20;
        return s.done(name);
    }
    s.push(ctx.pr);
    s.push(r[4]);
    ctx.cycles += state_gate ? 20 : 14;
    s.call(routine, ret);
    r[3] = kNoAction;
    r[0] &= 0xffff;
    ctx.t = r[0] == kNoAction ? 1 : 0;
    if (r[0] == kNoAction) {
        ctx.cycles += 10;
    } else if (asks_team_state) {
        r[3] = view::ld32(r[15]);
        view::st8(self, r[3] + kTeamRequest, kCommandTeamState);
        r[2] = 0;
        view::st8(self, r[3] + kSel57d, 0);
        ctx.cycles += 19;
    } else {
        ctx.cycles += 11;
    }
    r[0] = sign16(r[0]);
    s.finish(4, name);
}

// One line per call of the call-in test while TAVUN_ACTION_CANDIDATE_CALL_TRACE names a file.
void trace_call_in_test(const Ctx& ctx) {
    static std::FILE* trace = nullptr;
    const char* path = std::getenv("TAVUN_ACTION_CANDIDATE_CALL_TRACE");
    if (!path || !*path) return;
    if (!trace && !(trace = std::fopen(path, "a")))
        throw std::runtime_error("cannot open action-candidate call trace");
    const u32 pr = ctx.pr;
    std::fprintf(trace,
                 "{\"target\":%u,\"return_pc\":%u,\"call_pc\":%u,\"actor\":%u,\"sp\":%u,\"cycles\":%llu,\"r0\":%u,"
                 "\"r1\":%u,\"r2\":%u,\"r3\":%u}\n",
                 kCallInTest, pr, pr < 4 ? 0 : pr - 4, ctx.r[4], ctx.r[15], (unsigned long long)ctx.cycles, ctx.r[0],
                 ctx.r[1], ctx.r[2], ctx.r[3]);
    std::fflush(trace);
}

}  // namespace

// Pushes pr and keeps the 20-byte selection record below it: +0x00 the list, +0x04 its length,
// +0x08 the index, +0x0e the last proposal (u16), +0x10 the actor. Field offsets, mask, lists
// and the index byte's address come from the guest function's literal pool.
void call_select_input_action(Ctx& ctx, Memory& mem) {
    constexpr u32 self = 0x8c0a4410;
    Steps s(ctx, mem, self);
    u32* r = s.r;
    s.push(ctx.pr);
    u32 list, length;
    if (view::ld32(r[4] + view::ld16u(0x8c0a442c)) & 1) {
        ctx.cycles += 33;
        list = view::ld32(0x8c0a4430), length = 6;
    } else if (view::ld32(r[4] + view::ld16u(0x8c0a449a)) & view::ld32(0x8c0a449c)) {
        ctx.cycles += 40;
        list = view::ld32(0x8c0a44a0), length = 8;
    } else {
        ctx.cycles += 39;
        list = view::ld32(0x8c0a44a4), length = 21;
    }
    r[15] -= 20;
    view::st32(self, r[15] + 0x10, r[4]);
    view::st32(self, r[15] + 0x00, list);
    view::st32(self, r[15] + 0x04, length);
    view::st32(self, r[15] + 0x08, 0);
    for (;;) {
        const u32 index = view::ld32(r[15] + 0x08);
        view::st8(0x8c0a4460, view::ld32(0x8c0a44a8), index);
        s.calls.call(s.calls.user, view::ld32(view::ld32(r[15] + 0x00) + 4 * index), view::ld32(r[15] + 0x10), r[15],
                     0x8c0a4470);
        view::st16(0x8c0a4470, r[15] + 0x0e, r[0]);
        r[0] = view::ld16s(r[15] + 0x0e);
        if (r[0] != kMinusOne) {
            ctx.t = 0;
            break;
        }
        r[1] = view::ld32(r[15] + 0x08) + 1;
        view::st32(self, r[15] + 0x08, r[1]);
        if (s32(r[1]) >= s32(view::ld32(r[15] + 0x04))) {
            r[1] = r[2] = r[3] = view::ld32(r[15] + 0x04);
            ctx.t = 1;
            break;
        }
        ctx.cycles += 23;
        entry_poll(ctx, mem, 0x8c0a4458);
    }
    ctx.cycles += ctx.t ? 17 : 9;
    s.finish(20, "uni_select_input_action");
}

void call_action_candidate_pending_f2(Ctx& ctx, Memory& mem) {
    pending_candidate<kSignalF2>(ctx, mem, 0x8c07794c, "uni_action_candidate_consume_pending_f2");
}
void call_action_candidate_pending_f4(Ctx& ctx, Memory& mem) {
    pending_candidate<kSignalF4>(ctx, mem, 0x8c07799c, "uni_action_candidate_consume_pending_f4");
}
void call_action_candidate_input(Ctx& ctx, Memory& mem) {
    input_wrapper(ctx, mem, 0x8c077a44, 0x8c080d84, 0x8c077a62, "uni_action_candidate_input_08000100");
}
void call_action_candidate_input_d10(Ctx& ctx, Memory& mem) {
    input_wrapper(ctx, mem, 0x8c077a9c, 0x8c080d10, 0x8c077aba, "uni_action_candidate_input_080d10");
}
void call_action_candidate_input_a6c(Ctx& ctx, Memory& mem) {
    input_wrapper(ctx, mem, 0x8c0779ec, 0x8c080a6c, 0x8c077a0a, "uni_action_candidate_input_080a6c");
}
void call_action_candidate_input_cd0(Ctx& ctx, Memory& mem) {
    input_wrapper(ctx, mem, 0x8c077bfc, 0x8c080cd0, 0x8c077c1a, "uni_action_candidate_input_080cd0");
}
void call_action_candidate_input_842(Ctx& ctx, Memory& mem) {
    input_wrapper(ctx, mem, 0x8c077c4e, 0x8c080842, 0x8c077c6c, "uni_action_candidate_input_080842");
}
void call_action_candidate_input_dd0(Ctx& ctx, Memory& mem) {
    input_wrapper(ctx, mem, 0x8c077d82, 0x8c080dd0, 0x8c077da0, "uni_action_candidate_input_080dd0");
}
void call_action_candidate_input_0034(Ctx& ctx, Memory& mem) {
    input_wrapper(ctx, mem, 0x8c077d12, 0x8c080034, 0x8c077d3c, "uni_action_candidate_input_080034");
}
void call_action_candidate_input_ffd8(Ctx& ctx, Memory& mem) {
    input_wrapper(ctx, mem, 0x8c077cb6, 0x8c07ffd8, 0x8c077cd4, "uni_action_candidate_input_07ffd8");
}

// Pushes pr and r4; 9 before the team-state look-up, then 12 in action 78, else 25 with the
// call-in ready, 26 with only bit 0, 20 without it. r1 is the offset last tested.
void call_action_candidate_input_state_flags(Ctx& ctx, Memory& mem) {
    trace_call_in_test(ctx);
    Steps s(ctx, mem, kCallInTest);
    u32* r = s.r;
    s.push(ctx.pr);
    s.push(r[4]);
    r[4] = view::ld32(r[4] + kDescriptor);
    ctx.cycles += 9;
    s.call(kTeamStateOf, 0x8c077ba4);
    r[3] = view::ld32(r[15]);
    if (view::ld16u(r[3] + kActionId) == kCallInAction) {
        r[1] = kActionId;
        r[0] = 0;
        ctx.cycles += 12;
    } else {
        r[1] = kCallinFlags;
        r[0] = view::ld8u(r[0] + kCallinFlags);
        if (!(r[0] & 1)) {
            r[0] = kMinusOne;
            ctx.cycles += 20;
        } else {
            r[2] = kCallinFlags;
            const bool ready = (r[0] & 2) != 0;
            r[0] = ready ? 0 : kMinusOne;
            ctx.cycles += ready ? 25 : 26;
        }
    }
    s.finish(4, "uni_action_candidate_input_state_flags");
}

// Pushes pr and r4 and keeps the team state record at [sp]: 9 before its look-up, 4 before the
// call-in test; then 9 when the test refuses, 26 with the call-in ready, else 18 (24 with only
// bit 0 of the call-in flags) before the animation test and 20 or 26 after it.
void call_action_candidate_state94(Ctx& ctx, Memory& mem) {
    constexpr const char* name = "uni_action_candidate_input_state_94";
    Steps s(ctx, mem, 0x8c077af4);
    u32* r = s.r;
    s.push(ctx.pr);
    s.push(r[4]);
    r[15] -= 4;
    r[4] = view::ld32(r[4] + kDescriptor);
    ctx.cycles += 9;
    s.call(kTeamStateOf, 0x8c077b06);
    view::st32(s.self, r[15], r[0]);
    r[4] = view::ld32(r[15] + 4);
    ctx.cycles += 4;
    s.call(kCallInTest, 0x8c077b12);
    if ((r[0] & 0xffff) != 0) {
        r[0] = kMinusOne;
        ctx.cycles += 9;
        return s.finish(8, name);
    }
    r[1] = view::ld32(r[15]);
    r[0] = view::ld8u(r[1] + kCallinFlags);
    if ((r[0] & kCallinReady) == kCallinReady) {
        r[2] = view::ld32(r[15] + 4);
        view::st8(s.self, r[2] + kTeamRequest, kCallInTeamState);
        r[0] = kMinusOne;
        ctx.cycles += 26;
        return s.finish(8, name);
    }
    ctx.cycles += (r[0] & 1) ? 24 : 18;
    r[4] = view::ld32(r[15] + 4) + kAnimationRecord;
    s.call(kAnimationTest, 0x8c077b4e);
    if ((r[0] & 0xffff) == 0) {
        r[0] = kMinusOne;
        ctx.cycles += 20;
        return s.finish(8, name);
    }
    r[2] = view::ld32(r[15] + 4);
    r[3] = kCallInTeamState;
    view::st8(s.self, r[2] + kTeamRequest, r[3]);
    r[1] = kCallinFlags;
    r[4] = r[2] + kAnimationRecord;
    r[0] = kCallInProposal;
    ctx.cycles += 26;
    s.finish(8, name);
}

// Pushes pr and r4; charged at the end: 14 when the gate refuses, 22 without the turn flag,
// else 37, one more for a refusal by the transition check and one more for action 37.
void call_action_candidate_input_078768(Ctx& ctx, Memory& mem) {
    constexpr const char* name = "uni_action_candidate_input_078768";
    Steps s(ctx, mem, 0x8c078768);
    u32* r = s.r;
    s.push(ctx.pr);
    s.push(r[4]);
    s.call(kTurnGate, 0x8c078778);
    if (r[0] & 0x80) {
        r[0] = kMinusOne;
        ctx.cycles += 14;
        return s.finish(4, name);
    }
    r[4] = view::ld32(r[15]);
    s.call(kTurnFlag, 0x8c078788);
    if ((r[0] & 0xff) == 0) {
        r[0] = kMinusOne;
        ctx.cycles += 22;
        return s.finish(4, name);
    }
    r[4] = view::ld32(r[15]);
    r[5] = (view::ld32(r[4] + kStateFlags48c) & kHeightBit) ? 38 : 37;
    r[6] = 0;
    s.call(kTransitionCheck, 0x8c0787c0, true);
    r[3] = kNoAction;
    ctx.t = (r[0] & 0xffff) == 0 ? 1 : 0;
    r[1] = view::ld32(r[15]);
    r[2] = view::ld32(r[1] + kStateFlags48c) & kHeightBit;
    ctx.cycles += 37 + (r[2] ? 0 : 1) + ctx.t;
    r[0] = ctx.t ? kMinusOne : r[2] ? 38 : 37;
    s.finish(4, name);
}

}  // namespace tavun
