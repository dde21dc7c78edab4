#pragma once

#include "runtime/ctx.h"

// SH-4 instructions whose semantics the translated code, the interpreter, the machine object and
// the BIOS share, so that every path produces the same bits.
namespace orvex::sh4 {

constexpr u32 kSrMask = 0x700083F3u;     // bits SR keeps
constexpr u32 kSrPollBits = 0x100000F0u;  // BL and IMASK: a change must poll
constexpr u32 kSrRb = 1u << 29;
constexpr u32 kSrS = 1u << 1;
constexpr u32 kSrQ = 1u << 8;
constexpr u32 kSrM = 1u << 9;
constexpr u32 kFpscrMask = 0x003FFFFFu;
constexpr u32 kFpscrFr = 1u << 21;
constexpr u32 kFpscrHostBits = 0x00040003u;  // RM (bits 0-1) and DN (bit 18)

// FPSCR write: bank swap on a change of FR; the host mode follows RM and DN.
void write_fpscr(Ctx& ctx, u32 value);
// SR write: bank swap on a change of RB, poll on a change of BL or IMASK. Answers the stored SR.
u32 write_sr(Ctx& ctx, u32 value);
void frchg(Ctx& ctx);
// One DIV1 step; answers the new dividend register value.
u32 div1(Ctx& ctx, u32 rn, u32 rm);
void mac_w(Ctx& ctx, s16 a, s16 b);
void mac_l(Ctx& ctx, s32 a, s32 b);
u32 shad(u32 value, u32 shift);
u32 shld(u32 value, u32 shift);
// CMP/STR: true when any byte position holds equal bytes.
bool cmp_str(u32 a, u32 b);

// Swaps R0-R7 with the other bank.
void swap_banks(Ctx& ctx);
// Swaps FR0-FR15 with XF0-XF15.
void swap_fp_banks(Ctx& ctx);

namespace detail {

// The RM and DN bits last applied to this thread's host mode (0 = host default).
extern thread_local u32 applied_fp_mode_bits;

struct SinCos {
    float sin;
    float cos;
};
// Sine of index i (65536 steps per turn) for i < 32768, as FSCA delivers it.
extern const float kCoefs[32768];
// The 65536-entry FSCA table, built on first use.
const SinCos* fsca_table();

}  // namespace detail

// FSCA FPUL, DRn: FRn = sine, FRn+1 = cosine.
inline void fsca(Ctx& ctx, unsigned n) {
    const detail::SinCos& e = detail::fsca_table()[ctx.fpul & 0xFFFF];
    ctx.fr[n] = e.sin;
    ctx.fr[n + 1] = e.cos;
}

}  // namespace orvex::sh4
