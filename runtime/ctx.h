#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

#include "runtime/memory.h"

namespace orvex::sh4 {

// The whole architectural state of the guest CPU, plus the cycle counter and the next poll
// deadline. Machine snapshots store this record verbatim, so its layout is fixed.
struct Ctx {
    u32 r[16];        // R0-R15; elements 0-7 hold the bank selected by SR.RB
    u32 r_bank[8];    // the other bank of R0-R7
    u32 pc;           // kept current only at calls, polls, traps and exception returns
    u32 pr;
    u32 gbr;
    u32 vbr;
    u32 sr;           // bit 0 is not authoritative: T lives in `t`
    u32 ssr;          // complete, T included
    u32 spc;
    u32 sgr;
    u32 dbr;
    u32 mach;
    u32 macl;
    u32 fpul;
    u32 fpscr;        // 22 bits
    u32 t;            // 0 or 1
    float fr[16];     // bank selected by FPSCR.FR
    float xf[16];     // the other bank
    u64 cycles;       // guest cycles since power-on
    u64 deadline;     // poll when cycles reaches it; all ones = nothing due, 0 = poll at next check

    // SR as the guest sees it: `sr` with bit 0 replaced by T.
    u32 architectural_sr() const { return (sr & ~1u) | (t & 1u); }
};

static_assert(sizeof(float) == 4);
static_assert(std::is_standard_layout_v<Ctx>);
static_assert(sizeof(Ctx) == 296);
static_assert(offsetof(Ctx, r) == 0);
static_assert(offsetof(Ctx, r_bank) == 64);
static_assert(offsetof(Ctx, pc) == 96);
static_assert(offsetof(Ctx, pr) == 100);
static_assert(offsetof(Ctx, gbr) == 104);
static_assert(offsetof(Ctx, vbr) == 108);
static_assert(offsetof(Ctx, sr) == 112);
static_assert(offsetof(Ctx, ssr) == 116);
static_assert(offsetof(Ctx, spc) == 120);
static_assert(offsetof(Ctx, sgr) == 124);
static_assert(offsetof(Ctx, dbr) == 128);
static_assert(offsetof(Ctx, mach) == 132);
static_assert(offsetof(Ctx, macl) == 136);
static_assert(offsetof(Ctx, fpul) == 140);
static_assert(offsetof(Ctx, fpscr) == 144);
static_assert(offsetof(Ctx, t) == 148);
static_assert(offsetof(Ctx, fr) == 152);
static_assert(offsetof(Ctx, xf) == 216);
static_assert(offsetof(Ctx, cycles) == 280);
static_assert(offsetof(Ctx, deadline) == 288);

constexpr u64 kNoDeadline = ~u64(0);
constexpr u32 kAddrMask = 0x1FFFFFFFu;  // guest addresses without the region bits

// fn_X: runs guest function X from its entry.
using GuestFn = void (*)(Ctx&, Memory&);
// fn_X__resume: runs guest function X from a resume pc (0 = the entry).
using ResumeFn = void (*)(Ctx&, Memory&, u32 resume_pc);

// One row of a translation unit's function table.
struct FunctionEntry {
    u32 address;              // first instruction as the guest uses it (0x8C...)
    GuestFn entry;
    const u16* signature;     // guest halfwords this translation was made from, or null
    u32 signature_length;     // halfwords in `signature`
    u32 end_address;          // just past the last instruction; 0 when unknown
    ResumeFn resume;          // or null
};

// A guarded guest call, on the native stack, linked into a per-thread chain.
struct GuestCallFrame {
    GuestCallFrame* prev = nullptr;
    Ctx* ctx = nullptr;
    u32 pr = 0;                 // guest return address of this call
    u32 r15 = 0;
    u32 gbr = 0;
    bool rte_returned = false;  // an RTE inside the call returned to `pr`
};

// Head of this thread's chain of guarded calls; null when no guarded call is active.
extern thread_local GuestCallFrame* guest_call_frame;

// Carries a guest return to an address other than the native caller's up to run_guest.
class NonLocalReturn {
public:
    explicit NonLocalReturn(u32 target) : target_(target) {}
    u32 target() const { return target_; }
private:
    u32 target_;
};

// Tracer hooks, empty unless a developer trace installs them.
extern std::function<void(Ctx&, Memory&, u32 target)> guest_call_hook;
extern std::function<void(Ctx&, Memory&, u32 target, u32 call_pc, u32 return_address)>
    guest_call_return_hook;

}  // namespace orvex::sh4
