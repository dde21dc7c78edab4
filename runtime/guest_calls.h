#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "runtime/ctx.h"
#include "runtime/hooks.h"

namespace orvex::sh4 {

// Function table, override table, lookup cache and interpret ranges. Addresses are compared in
// their 29-bit form, so 0x8C..., 0xAC... and 0x0C... name the same function.

void register_functions(const FunctionEntry* rows, u64 count);
// Replaces the override table; pairs with a null function are skipped. Throws
// std::invalid_argument when two pairs name the same address.
void set_function_overrides(const std::vector<std::pair<u32, GuestFn>>& overrides);
// The translated function that starts at `address`; `mem` (may be null) serves signature rows.
GuestFn find_function(u32 address, Memory* mem);
// The end of the first registered row that starts at `address` and knows its end, in the region
// of `address`; 0 when no such row exists.
u32 function_end(u32 address);

// The four transfers of translated code.
void call_direct(Ctx& ctx, Memory& mem, u32 target, GuestFn entry);          // tail, known target
void call_indirect(Ctx& ctx, Memory& mem, u32 target);                       // tail, computed
void call_guest_direct(Ctx& ctx, Memory& mem, u32 target, GuestFn entry);    // guarded call
void call_guest_indirect(Ctx& ctx, Memory& mem, u32 target);                 // guarded call

// Runs guest code from an address (or native entry) until it returns, across non-local returns.
void run_guest(Ctx& ctx, Memory& mem, u32 entry_address);
void run_guest(Ctx& ctx, Memory& mem, GuestFn entry);
// Continues translated code at any guest pc.
void resume_at(Ctx& ctx, Memory& mem, u32 pc);
// A pc at which no translated code can continue: the hooks interpret, else throws.
void resume_miss(Ctx& ctx, Memory& mem, u32 pc);
// A guest return to an unexpected address: throws NonLocalReturn.
[[noreturn]] void nonlocal_return(Ctx& ctx, Memory& mem, u32 target);

void set_interpret_range(u32 lo, u32 hi);  // equal values switch the range off
void set_interpret_functions(const std::vector<std::pair<u32, u32>>& ranges);

// The override table as set (29-bit addresses), so that a tool can set it aside and restore it.
std::vector<std::pair<u32, GuestFn>> function_overrides();

// One line of the return trace (ORVEX_TRACE_RETURNS), written by the interpreter at each RTS.
void trace_return(Ctx& ctx, Memory& mem, u32 pc);

// Non-local return statistics.
extern u64 g_nonlocal_count;
extern u64 g_nonlocal_ns;
extern u64 g_nonlocal_t0;  // steady-clock nanoseconds of the last throw; 0 = none pending

// The translated-versus-interpreted check as seen by ReplayScope.
class CallCheck {
public:
    virtual ~CallCheck() = default;
    virtual void enter(u32 address, u32 mode) = 0;
    virtual void exit(u32 address) = 0;
};
void set_call_check(CallCheck* check);  // null stops checking
CallCheck* call_check();

// Opened by instrumented translated functions: reports entry and normal exit to the active check.
// Mode flags: bit 0 PR fixed, bit 1 its value, bit 2 SZ fixed, bit 3 its value.
class ReplayScope {
public:
    ReplayScope(u32 address, u32 mode);
    ~ReplayScope();
    ReplayScope(const ReplayScope&) = delete;
    ReplayScope& operator=(const ReplayScope&) = delete;
private:
    u32 address_;
    int exceptions_;
};

}  // namespace orvex::sh4
