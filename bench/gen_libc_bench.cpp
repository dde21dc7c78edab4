// Cost of translated C runtime routines written with the helper layer, called as guest code
// calls them (guarded calls through the runtime) against the guest address map.
#include <chrono>
#include <cstdio>
#include <cstring>

#include "gen/tavun_part_15/libc_div.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/tavun_part_15/libc_string.h"
#include "runtime/dc_memory.h"
#include "runtime/guest_calls.h"

namespace {

using namespace orvex;
using namespace orvex::sh4;

template <class F>
double ns_per_call(u64 n, F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    for (u64 i = 0; i < n; ++i) f(i);
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(t1 - t0).count() / double(n);
}

}  // namespace

int main() {
    mem::DcMemory mem;
    mem.enable_fast_writes();
    Ctx ctx{};
    ctx.deadline = kNoDeadline;
    ctx.r[15] = 0x8c7f0000;
    const u32 text = 0x8c200000, dst = 0x8c300000;
    const char* s = "a string of thirty-one letters.";
    for (u32 i = 0; i <= std::strlen(s); ++i) mem.write8(text + i, u8(s[i]));

    auto call = [&](u32 target, GuestFn fn) {
        ctx.pc = 0x8c7e0000;
        ctx.pr = 0x8c7e0004;
        call_guest_direct(ctx, mem, target, fn);
    };
    const u64 n = 2000000;
    const double sdiv = ns_per_call(n, [&](u64 i) {
        ctx.r[1] = u32(i) * 2654435761u;
        ctx.r[0] = 7 + u32(i & 15);
        call(0x8c0fc218, orvex::gen::libc_sdiv);
    });
    const double strlen31 = ns_per_call(n, [&](u64) {
        ctx.r[4] = text;
        call(0x8c0fc9a4, orvex::gen::fn_8c0fc9a4);
    });
    const double memset64 = ns_per_call(n, [&](u64 i) {
        ctx.r[4] = dst;
        ctx.r[5] = u32(i);
        ctx.r[6] = 64;
        call(0x8c0fc8a0, orvex::gen::libc_memset);
    });
    const double memmove64 = ns_per_call(n, [&](u64) {
        ctx.r[4] = dst;
        ctx.r[5] = text;
        ctx.r[6] = 32;
        call(0x8c0fc7e0, orvex::gen::libc_memmove);
    });
    const double strcpy31 = ns_per_call(n, [&](u64) {
        ctx.r[4] = dst;
        ctx.r[5] = text;
        call(0x8c0fc990, orvex::gen::fn_8c0fc990);
    });
    std::printf("libc_sdiv (32 divide steps):    %7.1f ns/call\n", sdiv);
    std::printf("strlen, 31 bytes:               %7.1f ns/call\n", strlen31);
    std::printf("memset, 64 bytes:               %7.1f ns/call\n", memset64);
    std::printf("memmove, 32 bytes by words:     %7.1f ns/call\n", memmove64);
    std::printf("strcpy, 31 bytes (two calls):   %7.1f ns/call\n", strcpy31);
    return 0;
}
