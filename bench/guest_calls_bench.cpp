// Cost of a guarded guest call through call_guest_direct and of a cache-hit call_indirect.
#include <chrono>
#include <cstdio>

#include "runtime/guest_calls.h"

namespace {

using namespace orvex;
using namespace orvex::sh4;

class NullMemory : public Memory {
public:
    u8 read8(u32) override { return 0; }
    u16 read16(u32) override { return 0; }
    u32 read32(u32) override { return 0; }
    u64 read64(u32) override { return 0; }
    void write8(u32, u8) override {}
    void write16(u32, u16) override {}
    void write32(u32, u32) override {}
    void write64(u32, u64) override {}
    void sq_write32(u32, u32) override {}
    void sq_flush(u32) override {}
};

// A leaf in the translated form: entry check, one block, RTS.
void fn_8c020000(Ctx& ctx, Memory&) {
    const u32 entry_pr = ctx.pr;
    if (ctx.cycles >= ctx.deadline) ctx.deadline = kNoDeadline;
    ctx.cycles += 3;
    ctx.r[0] += ctx.r[4];
    if (ctx.pr != entry_pr) throw NonLocalReturn(ctx.pr);
}

const FunctionEntry kRows[] = {
    {0x8C020000, fn_8c020000, nullptr, 0, 0x8C020010, nullptr},
};

template <class F>
double ns_per_call(u64 n, F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    for (u64 i = 0; i < n; ++i) f();
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(t1 - t0).count() / double(n);
}

}  // namespace

int main() {
    register_functions(kRows, 1);
    set_function_overrides({{0x8C0A0000, fn_8c020000}});  // present but not hit: one search
    Ctx ctx{};
    NullMemory mem;
    ctx.deadline = kNoDeadline;
    ctx.r[4] = 1;
    GuestFn volatile plain = fn_8c020000;
    constexpr u64 kCalls = 20'000'000;

    const double native = ns_per_call(kCalls, [&] { plain(ctx, mem); });
    const double direct = ns_per_call(kCalls, [&] {
        ctx.pc = 0x8C010004;
        ctx.pr = 0x8C010008;
        call_guest_direct(ctx, mem, 0x8C020000, fn_8c020000);
    });
    const double indirect = ns_per_call(kCalls, [&] { call_indirect(ctx, mem, 0x8C020000); });
    const double guarded_indirect = ns_per_call(kCalls, [&] {
        ctx.pc = 0x8C010004;
        ctx.pr = 0x8C010008;
        call_guest_indirect(ctx, mem, 0x8C020000);
    });

    std::printf("guest calls (%llu calls each, r0 = %u)\n", (unsigned long long)kCalls, ctx.r[0]);
    std::printf("  native call of the entry:           %6.2f ns/call\n", native);
    std::printf("  call_guest_direct:                  %6.2f ns/call\n", direct);
    std::printf("  call_indirect, cache hit:           %6.2f ns/call\n", indirect);
    std::printf("  call_guest_indirect, cache hit:     %6.2f ns/call\n", guarded_indirect);
    return 0;
}
