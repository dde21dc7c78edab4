// Development interpreter speed on compute-bound guest loops, in millions of guest instructions a
// second, and the cost of one interrupt delivery round trip (poll, entry, handler, RTE).

#include <chrono>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "runtime/guest_calls.h"
#include "runtime/interpreter.h"
#include "runtime/machine/system.h"
#include "runtime/sh4_exceptions.h"
#include "runtime/sh4_ops.h"

namespace {

using namespace orvex;
using Clock = std::chrono::steady_clock;

constexpr u32 kCode = 0x8C010000;
constexpr u32 kReturn = 0x8C00FF00;
constexpr u32 kVbr = 0x8C020000;

void code(System& sys, u32 at, std::initializer_list<u16> words) {
    for (u16 w : words) {
        std::memcpy(sys.memory.ram.get() + (at & 0xFFFFFF), &w, 2);
        at += 2;
    }
}

double seconds_since(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Runs the loop at kCode for `iterations` rounds (count in r4) and prints the rate.
void measure_loop(const char* name, std::initializer_list<u16> body, u32 iterations) {
    System sys;
    code(sys, kCode, body);
    sys.ctx.r[4] = iterations;
    sys.ctx.r[5] = 0x8C100000;
    sys.ctx.fr[1] = 1.0001f;
    sys.ctx.fr[2] = 0.9999f;
    sys.ctx.deadline = sh4::kNoDeadline;
    sys.ctx.pc = kCode;
    sys.ctx.pr = kReturn;
    devinterp::Stats stats;
    const auto t0 = Clock::now();
    devinterp::run(sys.ctx, sys.memory, kReturn, devinterp::Options{}, &stats);
    const double s = seconds_since(t0);
    std::printf("interpreter %-28s %8.1f million guest instructions/s (%llu in %.3f s)\n", name,
                static_cast<double>(stats.instructions) / s / 1e6,
                static_cast<unsigned long long>(stats.instructions), s);
}

// Acknowledges the interrupt: a store to it clears timer 0's request.
struct Ack : mem::MmioHandler {
    sh4::Intc* intc = nullptr;
    u32 read(u32, u32) override { return 0; }
    void write(u32, u32, u32) override { intc->set_pending(sh4::Irq::Tmu0, false); }
};

System* g_native_sys = nullptr;
void native_handler(sh4::Ctx& ctx, Memory& mem) {
    g_native_sys->intc.set_pending(sh4::Irq::Tmu0, false);
    ctx.pc = kVbr + 0x602;
    sh4::rte(ctx, mem);
}
const sh4::FunctionEntry kNativeRows[] = {
    {kVbr + 0x10600, native_handler, nullptr, 0, kVbr + 0x10604, nullptr},
};

void measure_interrupts(bool interpreted, int rounds) {
    System sys;
    sys.install();
    Ack ack;
    ack.intc = &sys.intc;
    sys.memory.map_p4(0xFFF00000, 0xFFF00004, &ack);
    sys.interpret_exceptions = interpreted;
    // Guest handler: store to the acknowledge register, rte.
    code(sys, kVbr + 0x600, {0xD101 /* mov.l @(4,pc),r1 */, 0x2102 /* mov.l r0,@r1 */,
                             0x002B /* rte */, 0x0009, 0x0000, 0xFFF0});
    g_native_sys = &sys;
    sys.ctx.vbr = interpreted ? kVbr : kVbr + 0x10000;
    sh4::write_sr(sys.ctx, 0x40000000);
    sys.intc.state.ipra = 0x1000;
    sys.ctx.pc = kCode;
    const auto t0 = Clock::now();
    for (int i = 0; i < rounds; ++i) {
        sys.intc.set_pending(sh4::Irq::Tmu0, true);
        sys.ctx.deadline = 0;
        sh4::deliver_irq(sys.ctx, sys.memory);
    }
    const double s = seconds_since(t0);
    if (sys.interrupts_delivered != static_cast<u64>(rounds)) std::printf("(deliveries missing!)\n");
    std::printf("interrupt round trip, %-20s %8.1f ns\n",
                interpreted ? "interpreted handler" : "translated handler", s * 1e9 / rounds);
    sh4::set_hooks(nullptr);
}

}  // namespace

int main() {
    sh4::register_functions(kNativeRows, 1);
    // add r1,r2; xor r2,r3; shll r3; mov.l r3,@r5; mov.l @r5,r6; dt r4; bf loop; rts; nop
    measure_loop("integer loop:", {0x321C, 0x232A, 0x4300, 0x2532, 0x6652, 0x4410, 0x8BF8, 0x000B,
                                   0x0009},
                 5'000'000);
    // fadd fr1,fr0; fmul fr2,fr1; fmov fr0,fr3; fmac fr0,fr1,fr2; dt r4; bf loop; rts; nop
    measure_loop("floating-point loop:", {0xF010, 0xF122, 0xF30C, 0xF21E, 0x4410, 0x8BF9, 0x000B,
                                          0x0009},
                 5'000'000);
    // add r1,r2; fadd fr1,fr0; mov.l r2,@r5; fmov.s fr0,@r5; fmul fr2,fr1; dt r4; bf loop
    measure_loop("mixed loop:", {0x321C, 0xF010, 0x2522, 0xF50A, 0xF122, 0x4410, 0x8BF8, 0x000B,
                                 0x0009},
                 5'000'000);
    measure_interrupts(true, 200'000);
    measure_interrupts(false, 200'000);
    return 0;
}
