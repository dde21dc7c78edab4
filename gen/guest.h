#pragma once

// The helper layer every translated guest function is written with (see gen/README.md).
//
// A translated function is a pair fn_X / fn_X__resume. fn_X__resume opens one `Fn` frame, which
// remembers the entry pr and makes the entry poll, dispatches on `f.at()` to a block, and from
// there works only on the context and guest memory through the frame's operations: loads and
// stores that carry their store pc, calls and jumps through the runtime, loop-head polls, the
// RTS rule and cycle charging. Guest registers live in the context; a C++ local never holds one
// across a call or a poll, because either may change registers or unwind the native frame.

#include <initializer_list>
#include <stdexcept>

#include "runtime/ctx.h"
#include "runtime/guest_calls.h"
#include "runtime/sh4_exceptions.h"
#include "runtime/sh4_ops.h"

namespace orvex::gen {

using sh4::Ctx;
using sh4::GuestFn;
using sh4::ResumeFn;

// The fixed cycle rule for code whose counts no description gives.
namespace rule {
inline constexpr u32 kEntry = 1;      // the entry block, once per run from the entry
inline constexpr u32 kLoadStore = 1;  // each guest load or store
inline constexpr u32 kCall = 2;       // each call
inline constexpr u32 kJump = 2;       // each jump out of the function (tail transfer)
inline constexpr u32 kReturn = 2;     // each RTS
inline constexpr u32 kLoopHead = 1;   // each pass through a loop head
}  // namespace rule

// How a function charges cycles: by the fixed rule, or only by its own charge() calls, for
// functions whose block counts are known.
enum class Cycles { rule, exact };

// Runaway guest recursion: the guest call depth passed the limit.
class GuestDepthFault : public std::runtime_error {
public:
    GuestDepthFault(u32 pc, u32 depth);
    u32 pc() const { return pc_; }
    u32 depth() const { return depth_; }

private:
    u32 pc_;
    u32 depth_;
};

namespace detail {
extern thread_local u32 t_depth;
extern u32 g_depth_limit;
// Set only while the test kit lists a row's resume points: every run then polls at its first
// check, so that a block looping on registers alone still stops.
extern bool g_listing;
}  // namespace detail

// Nesting of translated functions on this thread, and the limit past which a call faults.
u32 guest_depth();
u32 guest_depth_limit();
void set_guest_depth_limit(u32 limit);
inline constexpr u32 kDefaultGuestDepthLimit = 3000;

// The resume points of an unrolled step table, whose resume pc names the step to go on with
// (calls or stores at evenly spaced pcs): the index of `pc` among the `count` pcs from `first`,
// `stride` bytes apart, or -1 when it is none of them. A function's `switch (f.at())` lists its
// other resume points as cases and asks this in its default before it misses.
constexpr int step_at(u32 pc, u32 first, u32 count, u32 stride = 4) {
    if (pc < first || (pc - first) % stride != 0 || (pc - first) / stride >= count) return -1;
    return int((pc - first) / stride);
}

// One run of a translated function (or of a continuation row that runs as a fresh call).
class Fn {
public:
    // Remembers the entry pr, makes the entry poll (before any cycle of the function) and counts
    // the guest depth.
    Fn(Ctx& ctx, Memory& mem, u32 resume_pc_, u32 self_, Cycles mode = Cycles::rule)
        : c(ctx), m(mem), r(ctx.r), self(self_), resume_pc(resume_pc_), entry_pr(ctx.pr),
          exact(mode == Cycles::exact) {
        if (detail::t_depth >= detail::g_depth_limit) depth_fault();
        ++detail::t_depth;
        if (c.cycles >= c.deadline) entry_poll();
    }
    ~Fn() { --detail::t_depth; }
    Fn(const Fn&) = delete;
    Fn& operator=(const Fn&) = delete;

    Ctx& c;
    Memory& m;
    u32* const r;         // c.r
    const u32 self;       // guest address of the row
    const u32 resume_pc;  // 0 = the entry
    const u32 entry_pr;
    const bool exact;

    // The block to start at: the resume pc, or the entry.
    u32 at() const {
        if (detail::g_listing) c.deadline = 0;
        return resume_pc ? resume_pc : self;
    }
    // A resume pc that is not a resume point of this row.
    void miss() { sh4::resume_miss(c, m, resume_pc); }

    // --- cycles ---------------------------------------------------------------------------
    void charge(u32 n) { c.cycles += n; }
    // Charged by the rule only; exact functions charge their blocks themselves.
    void by_rule(u32 n) {
        if (!exact) c.cycles += n;
    }
    void enter() { by_rule(rule::kEntry); }

    // --- polls ----------------------------------------------------------------------------
    // The poll check with pc set to `pc`.
    void poll(u32 pc) {
        if (c.cycles >= c.deadline) {
            c.pc = pc;
            sh4::deliver_irq(c, m);
        }
    }
    // A backward branch to the loop head at `pc`: the loop head's cycle, then the poll check.
    void loop_head(u32 pc) {
        by_rule(rule::kLoopHead);
        poll(pc);
    }
    // A bulk delay loop run in one step: `counter` (a context register) counts down to 0, each
    // pass costs `cycles_per_pass`, and the loop polls at `pc` after every pass that branches
    // back, exactly when the pass-by-pass loop would. T ends 1, as after the last DT; a counter
    // of 0 wraps, as DT does, and runs 2^32 passes.
    void spin(u32 pc, u32& counter, u32 cycles_per_pass);

    // --- memory ---------------------------------------------------------------------------
    // Loads as the guest's MOV: bytes and words sign-extended.
    u32 ld8(u32 a) {
        by_rule(rule::kLoadStore);
        return u32(s32(s8(m.read8_fast(a))));
    }
    u32 ld16(u32 a) {
        by_rule(rule::kLoadStore);
        return u32(s32(s16(m.read16_fast(a))));
    }
    u32 ld32(u32 a) {
        by_rule(rule::kLoadStore);
        return m.read32_fast(a);
    }
    // Loads through the virtual path with their pc recorded, for functions that must show it.
    u32 ld8_at(u32 pc, u32 a) {
        by_rule(rule::kLoadStore);
        return u32(s32(s8(m.read8_at(pc, a))));
    }
    u32 ld16_at(u32 pc, u32 a) {
        by_rule(rule::kLoadStore);
        return u32(s32(s16(m.read16_at(pc, a))));
    }
    u32 ld32_at(u32 pc, u32 a) {
        by_rule(rule::kLoadStore);
        return m.read32_at(pc, a);
    }
    // Stores carry the pc of the storing instruction: the named one, else the function's own.
    void st8(u32 a, u32 v) { st8_at(self, a, v); }
    void st16(u32 a, u32 v) { st16_at(self, a, v); }
    void st32(u32 a, u32 v) { st32_at(self, a, v); }
    void st8_at(u32 pc, u32 a, u32 v) {
        by_rule(rule::kLoadStore);
        m.write8_at(pc, a, u8(v));
    }
    void st16_at(u32 pc, u32 a, u32 v) {
        by_rule(rule::kLoadStore);
        m.write16_at(pc, a, u16(v));
    }
    void st32_at(u32 pc, u32 a, u32 v) {
        by_rule(rule::kLoadStore);
        m.write32_at(pc, a, v);
    }
    // MOV.L Rm,@-R15 and MOV.L @R15+,Rn.
    void push(u32 v) { push_at(self, v); }
    void push_at(u32 pc, u32 v) {
        r[15] -= 4;
        st32_at(pc, r[15], v);
    }
    u32 pop() {
        const u32 v = ld32(r[15]);
        r[15] += 4;
        return v;
    }
    // GBR-relative addressing: MOV.x @(disp,GBR) and its stores (disp already scaled).
    u32 ld8_gbr(u32 disp) { return ld8(c.gbr + disp); }
    u32 ld16_gbr(u32 disp) { return ld16(c.gbr + disp); }
    u32 ld32_gbr(u32 disp) { return ld32(c.gbr + disp); }
    void st8_gbr(u32 disp, u32 v) { st8(c.gbr + disp, v); }
    void st16_gbr(u32 disp, u32 v) { st16(c.gbr + disp, v); }
    void st32_gbr(u32 disp, u32 v) { st32(c.gbr + disp, v); }
    // Stack-word arguments: the word `offset` bytes above the current r15 (the fifth argument is
    // at offset 0 on entry).
    u32 stack_word(u32 offset) { return ld32(r[15] + offset); }
    // Floating-point moves with FPSCR.SZ read at run time: one word, or with SZ set the pair
    // DRn as two plain 32-bit accesses (even register at the lower address).
    void fld(unsigned n, u32 a);
    void fst(unsigned n, u32 a) { fst_at(self, n, a); }
    void fst_at(u32 pc, unsigned n, u32 a);

    // --- transfers ------------------------------------------------------------------------
    // A guest call (JSR/BSR, or JSR through a register loaded with a constant) to a known
    // function; `ret` is the return address, a resume point of the calling row. pc becomes the
    // call site (ret - 4), pr the return address.
    void call(u32 target, GuestFn entry, u32 ret) {
        by_rule(rule::kCall);
        c.pc = ret - 4;
        c.pr = ret;
        sh4::call_guest_direct(c, m, target, entry);
    }
    // A guest call whose target is computed at run time.
    void call_reg(u32 target, u32 ret) {
        by_rule(rule::kCall);
        c.pc = ret - 4;
        c.pr = ret;
        sh4::call_guest_indirect(c, m, target);
    }
    // A branch out of the function into a known function's entry; `return f.jump(...)`.
    void jump(u32 target, GuestFn entry) {
        by_rule(rule::kJump);
        sh4::call_direct(c, m, target, entry);
    }
    // Straight-line code running on into the next row's entry (no branch, no jump cycles);
    // `return f.fall_through(...)`.
    void fall_through(u32 target, GuestFn entry) { sh4::call_direct(c, m, target, entry); }
    // A computed jump (JMP @Rn, jump tables with targets outside this function).
    void jump_reg(u32 site, u32 target) {
        by_rule(rule::kJump);
        c.pc = site;
        sh4::call_indirect(c, m, target);
    }
    // A jump-table transfer at `site`: the index of `target` among this function's own blocks,
    // which the caller then jumps to; any other target goes through the runtime's indirect
    // transfer and the answer is -1 (the caller returns at once).
    int table_jump(u32 site, u32 target, std::initializer_list<u32> blocks) {
        int i = 0;
        for (u32 b : blocks) {
            if (b == target) {
                by_rule(rule::kJump);
                return i;
            }
            ++i;
        }
        jump_reg(site, target);
        return -1;
    }
    // RTS: a resumed run returns to its native caller; a run from the entry returns when pr is
    // the entry pr and otherwise makes a non-local return to pr.
    void rts() {
        by_rule(rule::kReturn);
        if (resume_pc != 0) return;
        if (c.pr != entry_pr) sh4::nonlocal_return(c, m, c.pr);
    }
    // RTE at `site`.
    void rte(u32 site) {
        c.pc = site;
        if (!sh4::rte(c, m)) sh4::nonlocal_return(c, m, c.pc);
    }
    // TRAPA #imm at `site`; the handler has run when this returns.
    void trapa(u32 site, u32 imm) {
        c.pc = site;
        sh4::trapa(c, m, imm);
    }
    // An instruction word with no translation.
    [[noreturn]] void unimplemented(u32 site, u32 opcode) { sh4::unimplemented(c, opcode, site); }

private:
    [[noreturn]] void depth_fault() const;
    void entry_poll();
};

}  // namespace orvex::gen

// Declares the pair of a translated function, for headers of other units.
#define TAVUN_DECLARE(name)                                                                   \
    void name(::orvex::sh4::Ctx& ctx, ::orvex::Memory& mem);                                  \
    void name##__resume(::orvex::sh4::Ctx& ctx, ::orvex::Memory& mem, ::orvex::u32 resume_pc)

// Defines fn_X as fn_X__resume from the entry; follow with the body of fn_X__resume.
#define TAVUN_FUNCTION(name)                                                                  \
    void name##__resume(::orvex::sh4::Ctx& ctx, ::orvex::Memory& mem, ::orvex::u32 resume_pc); \
    void name(::orvex::sh4::Ctx& ctx, ::orvex::Memory& mem) { name##__resume(ctx, mem, 0); } \
    void name##__resume(::orvex::sh4::Ctx& ctx, ::orvex::Memory& mem, ::orvex::u32 resume_pc)
