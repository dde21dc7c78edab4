// The interpreter's main loop: fetch, delayed branches, hand-offs to translated code and polls.

#include "runtime/interpreter.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "runtime/guest_calls.h"
#include "runtime/interpreter_machine.h"
#include "runtime/sh4_exceptions.h"

namespace orvex::devinterp {

using sh4::Instr;
using sh4::Op;

namespace {

u64 trace_limit() {
    static const u64 limit = [] {
        const char* v = std::getenv("ORVEX_DEVINTERP_TRACE");
        return v ? std::strtoull(v, nullptr, 0) : 0;
    }();
    return limit;
}

void poll(sh4::Ctx& ctx, Memory& mem) {
    if (ctx.cycles >= ctx.deadline) sh4::deliver_irq(ctx, mem);
}

bool is_conditional(Op op) { return op == Op::BT || op == Op::BF; }

// Delayed instructions and bt/bf may not sit in a delay slot.
bool illegal_in_slot(Op op) {
    return sh4::has_delay_slot(op) || is_conditional(op);
}

[[gnu::cold, gnu::noinline]] void trace(const sh4::Ctx& ctx, u32 pc, const Instr& in) {
    std::fprintf(stderr, "  interp %08x  %04x  %-28s r0=%08x r15=%08x pr=%08x sr=%08x spc=%08x ssr=%08x\n",
                 pc, in.raw, sh4::format(in, pc).c_str(), ctx.r[0], ctx.r[15], ctx.pr,
                 ctx.architectural_sr(), ctx.spc, ctx.ssr);
}

// Every instruction word decoded once, on first use: the loop then never decodes again, and a
// table keyed by the word itself cannot go stale when the guest rewrites its code.
const Instr* decoded_words() {
    static const std::vector<Instr> table = [] {
        std::vector<Instr> t(0x10000);
        for (u32 w = 0; w < 0x10000; ++w) t[w] = sh4::decode(static_cast<u16>(w));
        return t;
    }();
    return table.data();
}

}  // namespace

Machine::Machine(sh4::Ctx& ctx, Memory& mem, const Options& options, Stats& stats)
    : ctx(ctx), mem(mem), options(options), stats(stats), decoded_(decoded_words()),
      trace_limit_(trace_limit()) {}

inline Instr Machine::fetch(u32 pc) {
    // Code in main RAM is read directly, as translated code reads it; anything else goes through
    // the address map.
    u16 word;
    if (mem.read_base && Memory::is_direct_ram(pc)) {
        std::memcpy(&word, mem.read_base + Memory::ram_offset(pc), sizeof word);
    } else {
        word = mem.read16(pc);
    }
    const Instr& in = decoded_[word];
    if (stats.instructions < trace_limit_) [[unlikely]] trace(ctx, pc, in);
    return in;
}

namespace {

enum class Kind { Jump, Call, Return, ExceptionReturn };

class Runner {
public:
    Runner(Machine& machine, u32 stop_pc) : m_(machine), ctx_(machine.ctx), stop_(stop_pc) {}

    int run() {
        for (;;) {
            try {
                const int result = loop();
                return result;
            } catch (const sh4::NonLocalReturn& nl) {
                // Only hand-offs let a non-local return through to here (see hand_off).
                if (!following_) throw;
                following_ = false;
                ctx_.pc = nl.target();
                poll(ctx_, m_.mem);
            }
        }
    }

private:
    bool may_hand_over(u32 target) const {
        const Options& o = m_.options;
        return o.call_translated || (o.translated_lo <= target && target < o.translated_hi);
    }

    // Runs a translated function; a non-local return it throws is followed only when asked.
    void hand_off(sh4::GuestFn fn) {
        ++m_.stats.translated_calls;
        following_ = m_.options.follow_nonlocal;
        fn(ctx_, m_.mem);
        following_ = false;
    }

    int loop() {
        Stats& stats = m_.stats;
        const u64 limit = m_.options.max_instructions;
        for (;;) {
            if (limit != 0 && stats.instructions >= limit) return kInstructionLimit;
            const u32 pc = ctx_.pc;
            const Instr in = m_.fetch(pc);
            ++stats.instructions;
            ++ctx_.cycles;

            if (!sh4::has_delay_slot(in.op)) {
                if (!is_conditional(in.op)) {
                    m_.exec(pc, in);
                    ctx_.pc = pc + 2;
                    continue;
                }
                const bool taken = (in.op == Op::BT) == (ctx_.t != 0);
                if (!taken) {
                    ctx_.pc = pc + 2;
                    continue;
                }
                ++ctx_.cycles;
                const u32 target = sh4::pcrel_target(in, pc);
                if (target == stop_) return kReachedStop;
                ctx_.pc = target;
                if (target <= pc) poll(ctx_, m_.mem);
                continue;
            }

            // A delayed instruction: fetch its slot, work out the target, run the slot.
            const Instr slot = m_.fetch(pc + 2);
            ++stats.instructions;
            ++ctx_.cycles;
            Kind kind = Kind::Jump;
            bool taken = true;
            u32 target = 0;
            switch (in.op) {
            case Op::BFS: taken = ctx_.t == 0; target = sh4::pcrel_target(in, pc); break;
            case Op::BTS: taken = ctx_.t != 0; target = sh4::pcrel_target(in, pc); break;
            case Op::BRA: target = sh4::pcrel_target(in, pc); break;
            case Op::BRAF: target = ctx_.r[in.m] + pc + 4; break;
            case Op::JMP: target = ctx_.r[in.m]; break;
            case Op::BSR: kind = Kind::Call; target = sh4::pcrel_target(in, pc); break;
            case Op::BSRF: kind = Kind::Call; target = ctx_.r[in.m] + pc + 4; break;
            case Op::JSR: kind = Kind::Call; target = ctx_.r[in.m]; break;
            case Op::RTS: kind = Kind::Return; target = ctx_.pr; break;
            default: kind = Kind::ExceptionReturn; break;  // rte
            }
            if (kind == Kind::Call) ctx_.pr = pc + 4;
            if (illegal_in_slot(slot.op)) sh4::unimplemented(ctx_, slot.raw, pc + 2);
            ctx_.pc = pc + 2;
            m_.exec(pc + 2, slot);
            ctx_.pc = pc;

            switch (kind) {
            case Kind::ExceptionReturn:
                if (sh4::rte(ctx_, m_.mem)) return kExceptionFrameEnded;
                target = ctx_.pc;
                break;
            case Kind::Return:
                sh4::trace_return(ctx_, m_.mem, pc);
                if (target == stop_) return kReachedStop;
                ctx_.pc = target;
                poll(ctx_, m_.mem);
                continue;
            case Kind::Call:
                if (may_hand_over(target)) {
                    if (sh4::GuestFn fn = sh4::find_function(target, &m_.mem)) {
                        ctx_.pc = pc;
                        hand_off(fn);
                        ctx_.pc = pc + 4;
                        poll(ctx_, m_.mem);
                        continue;
                    }
                }
                ctx_.pc = target;
                continue;
            case Kind::Jump:
                break;
            }

            // Jumps, and rte continuing at its new pc.
            if (!taken) {
                ctx_.pc = pc + 4;
                continue;
            }
            if (kind != Kind::ExceptionReturn && target == stop_) return kReachedStop;
            if ((in.op == Op::BRAF || in.op == Op::JMP || kind == Kind::ExceptionReturn) &&
                may_hand_over(target)) {
                if (sh4::GuestFn fn = sh4::find_function(target, &m_.mem)) {
                    ctx_.pc = target;
                    hand_off(fn);
                    if (ctx_.pr == stop_) return kReachedStop;
                    ctx_.pc = ctx_.pr;
                    poll(ctx_, m_.mem);
                    continue;
                }
            }
            ctx_.pc = target;
            if (target <= pc) poll(ctx_, m_.mem);
        }
    }

    Machine& m_;
    sh4::Ctx& ctx_;
    const u32 stop_;
    bool following_ = false;  // a hand-off is running whose non-local return we follow
};

}  // namespace

int run(sh4::Ctx& ctx, Memory& mem, u32 stop_pc, const Options& options, Stats* stats) {
    Stats local;
    Stats& s = stats ? *stats : local;
    ++s.runs;
    if (ctx.cycles >= ctx.deadline) sh4::deliver_irq(ctx, mem);
    Machine machine(ctx, mem, options, s);
    return Runner(machine, stop_pc).run();
}

}  // namespace orvex::devinterp
