#pragma once

// The per-character a029 handlers that spawn effect objects, as register-level bodies on the
// record with the FPU state.

#include "port/native/records.h"

extern "C" {
std::uint32_t uni_a029_0c4ace_regs(UniExtraFpuRegs* regs, const UniExtraFpuCalls* calls, const UniMemoryCalls* memory);
std::uint32_t uni_a029_0c4c32_regs(UniExtraFpuRegs* regs, const UniExtraFpuCalls* calls, const UniMemoryCalls* memory);
std::uint32_t uni_a029_0c5588_regs(UniExtraFpuRegs* regs, const UniExtraFpuCalls* calls, const UniMemoryCalls* memory);
std::uint32_t uni_a029_0c5c38_regs(UniExtraFpuRegs* regs, const UniExtraFpuCalls* calls, const UniMemoryCalls* memory);
std::uint32_t uni_a029_0c5238_regs(UniExtraFpuRegs* regs, const UniExtraFpuCalls* calls, const UniMemoryCalls* memory);
std::uint32_t uni_a029_0c53e0_regs(UniExtraFpuRegs* regs, const UniExtraFpuCalls* calls, const UniMemoryCalls* memory);
std::uint32_t uni_a029_0c56f4_regs(UniExtraFpuRegs* regs, const UniExtraFpuCalls* calls, const UniMemoryCalls* memory);
}

extern "C" {
std::uint32_t uni_a029_0c5854_regs(UniExtraFpuRegs* regs, const UniExtraFpuCalls* calls, const UniMemoryCalls* memory);
std::uint32_t uni_a029_0c4f9c_regs(UniExtraFpuRegs* regs, const UniExtraFpuCalls* calls, const UniMemoryCalls* memory);
std::uint32_t uni_a029_0c59e0_regs(UniExtraFpuRegs* regs, const UniExtraFpuCalls* calls, const UniMemoryCalls* memory);
std::uint32_t uni_a029_0c5b42_regs(UniExtraFpuRegs* regs, const UniExtraFpuCalls* calls, const UniMemoryCalls* memory);
std::uint32_t uni_a029_0c4d9c_regs(UniExtraFpuRegs* regs, const UniExtraFpuCalls* calls, const UniMemoryCalls* memory);
}
