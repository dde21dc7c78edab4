#pragma once

// Register-level forms of the a029 dispatcher (guest 0x8c0c6338) and of the a029 handler that
// spawns a pair of flash effects beside the target (guest 0x8c0c3b34), and their native entries.
// Each body leaves what the translated function leaves: its frame and stack stores with the
// function's own address as store pc, every guest call through the call slot with pc the call
// site and pr the return address, the float store by FPSCR.SZ, r0, T, its cycles, and pc = pr.
// Each polls at its own address on entry and throws std::logic_error naming that address when
// a table or a slot it needs is missing.

#include <cstdint>

#include "port/native/records.h"
#include "runtime/ctx.h"

extern "C" {

std::uint32_t uni_a029_0c6338_regs(UniExtraFpuRegs* regs, const UniExtraFpuCalls* calls,
                                   const UniMemoryCalls* memory);
std::uint32_t uni_a029_0c3b34_regs(UniExtraFpuRegs* regs, const UniExtraFpuCalls* calls,
                                   const UniMemoryCalls* memory);

}  // extern "C"

namespace tavun {

// The handler entries: the poll at the guest address when due, the record from the context
// (pc 0), the body on the FPU bridge's tables with the register-body poll and call, the record
// back, and a non-local return when the body left pr elsewhere than the caller's.
void call_a029_0c6338(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_a029_0c3b34(orvex::sh4::Ctx& ctx, orvex::Memory& mem);

}  // namespace tavun
