#include "tests/gen/kit/callee_stubs.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <utility>

#include "runtime/guest_calls.h"

namespace orvex::gen::test {

namespace {

CalleeStubs* g_active = nullptr;

template <int I>
void trampoline(sh4::Ctx& ctx, Memory& mem) {
    g_active->run(I, ctx, mem);
}

template <int... I>
constexpr std::array<sh4::GuestFn, sizeof...(I)> make_trampolines(
    std::integer_sequence<int, I...>) {
    return {&trampoline<I>...};
}
constexpr auto kTrampolines =
    make_trampolines(std::make_integer_sequence<int, CalleeStubs::kMaxStubs>{});

u32 phys(u32 a) { return a & sh4::kAddrMask; }

}  // namespace

CalleeStubs::~CalleeStubs() { uninstall(); }

void CalleeStubs::stub(u32 target, StubResult result) { script(target, {std::move(result)}); }

void CalleeStubs::script(u32 target, std::vector<StubResult> results) {
    if (results.empty()) results.emplace_back();
    for (Stub& s : stubs_) {
        if (phys(s.target) == phys(target)) {
            s.results = std::move(results);
            s.next = 0;
            return;
        }
    }
    if (stubs_.size() == kMaxStubs) throw std::length_error("too many callee stubs");
    stubs_.push_back({target, std::move(results), 0});
    if (installed_) install();
}

void CalleeStubs::allow(u32 target) { allowed_.push_back(phys(target)); }

bool CalleeStubs::known(u32 target) const {
    for (const Stub& s : stubs_)
        if (phys(s.target) == phys(target)) return true;
    for (u32 a : allowed_)
        if (a == phys(target)) return true;
    return false;
}

void CalleeStubs::install() {
    std::vector<std::pair<u32, sh4::GuestFn>> list;
    for (std::size_t i = 0; i < stubs_.size(); ++i) list.emplace_back(stubs_[i].target, kTrampolines[i]);
    sh4::set_function_overrides(list);
    g_active = this;
    installed_ = true;
    sh4::guest_call_hook = [this](sh4::Ctx& ctx, Memory&, u32 target) {
        if (!strict_ || known(target)) return;
        unexpected.push_back(target);
        char buf[96];
        std::snprintf(buf, sizeof buf, "unexpected guest call to 0x%08x from pc 0x%08x", target,
                      ctx.pc);
        if (report_unexpected) ADD_FAILURE() << buf;
        throw UnexpectedGuestCall(buf);
    };
}

void CalleeStubs::uninstall() {
    if (!installed_) return;
    sh4::set_function_overrides({});
    sh4::guest_call_hook = nullptr;
    if (g_active == this) g_active = nullptr;
    installed_ = false;
}

std::vector<StubCall> CalleeStubs::calls_to(u32 target) const {
    std::vector<StubCall> out;
    for (const StubCall& c : calls)
        if (phys(c.target) == phys(target)) out.push_back(c);
    return out;
}

void CalleeStubs::run(int slot, sh4::Ctx& ctx, Memory& mem) {
    Stub& s = stubs_.at(std::size_t(slot));
    StubCall call{s.target, ctx.pc, ctx.pr, {}, {}, {}};
    for (int i = 0; i < 4; ++i) {
        call.r[i] = ctx.r[4 + i];
        call.fr[i] = ctx.fr[4 + i];
        call.stack[i] = mem.read32_fast(ctx.r[15] + 4 * u32(i));
    }
    calls.push_back(call);
    const StubResult& result = s.results[std::min(s.next, s.results.size() - 1)];
    ++s.next;
    ctx.cycles += result.cycles;
    if (result.action) result.action(ctx, mem);
    if (result.r0) ctx.r[0] = *result.r0;
    if (result.fr0) ctx.fr[0] = *result.fr0;
}

}  // namespace orvex::gen::test
