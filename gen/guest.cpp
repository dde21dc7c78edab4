#include "gen/guest.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace orvex::gen {

thread_local u32 detail::t_depth = 0;
u32 detail::g_depth_limit = kDefaultGuestDepthLimit;
bool detail::g_listing = false;

namespace {

std::string depth_message(u32 pc, u32 depth) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "guest call depth %u exceeded at pc 0x%08x", depth, pc);
    return buf;
}

float bits_to_float(u32 v) {
    float f;
    std::memcpy(&f, &v, sizeof f);
    return f;
}
u32 float_to_bits(float f) {
    u32 v;
    std::memcpy(&v, &f, sizeof v);
    return v;
}

constexpr u32 kFpscrSz = 1u << 20;

}  // namespace

GuestDepthFault::GuestDepthFault(u32 pc, u32 depth)
    : std::runtime_error(depth_message(pc, depth)), pc_(pc), depth_(depth) {}

u32 guest_depth() { return detail::t_depth; }
u32 guest_depth_limit() { return detail::g_depth_limit; }
void set_guest_depth_limit(u32 limit) { detail::g_depth_limit = limit; }

void Fn::depth_fault() const { throw GuestDepthFault(at(), detail::t_depth + 1); }

void Fn::entry_poll() {
    c.pc = at();
    try {
        sh4::deliver_irq(c, m);
    } catch (...) {
        --detail::t_depth;  // the destructor does not run for a constructor that throws
        throw;
    }
}

void Fn::spin(u32 pc, u32& counter, u32 cycles_per_pass) {
    const u64 k = cycles_per_pass ? cycles_per_pass : 1;
    // DT decrements before it tests, so a counter of 0 wraps and runs 2^32 passes.
    u64 left = counter ? counter : u64(1) << 32;
    for (;;) {
        // Passes until a loop-head check finds the deadline reached (at least one).
        u64 passes = 1;
        if (c.cycles < c.deadline) {
            const u64 d = c.deadline - c.cycles;
            passes = d / k + (d % k != 0);
        }
        if (passes >= left) {
            // The loop ends first: the last pass does not branch back, so it does not poll.
            c.cycles += k * left;
            counter = 0;
            c.t = 1;
            return;
        }
        c.cycles += k * passes;
        left -= passes;
        counter = u32(left);
        c.t = 0;
        poll(pc);
        left = counter ? counter : u64(1) << 32;
    }
}

void Fn::fld(unsigned n, u32 a) {
    if (c.fpscr & kFpscrSz) {
        const unsigned even = n & ~1u;
        c.fr[even] = bits_to_float(m.read32(a));
        c.fr[even + 1] = bits_to_float(m.read32(a + 4));
        by_rule(2 * rule::kLoadStore);
        return;
    }
    c.fr[n] = bits_to_float(ld32(a));
}

void Fn::fst_at(u32 pc, unsigned n, u32 a) {
    if (c.fpscr & kFpscrSz) {
        const unsigned even = n & ~1u;
        m.write32(a, float_to_bits(c.fr[even]));
        m.write32(a + 4, float_to_bits(c.fr[even + 1]));
        by_rule(2 * rule::kLoadStore);
        return;
    }
    st32_at(pc, a, float_to_bits(c.fr[n]));
}

}  // namespace orvex::gen
