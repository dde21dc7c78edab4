#pragma once

// The movement batch's actor status bits: the per-frame step (default) and, opt-in, the end of a
// set of bits and the condition marks of one bit.

#include "port/native/records.h"
#include "runtime/ctx.h"

extern "C" {
std::uint32_t uni_8c0dc6b4(UniSec4Regs* regs, UniSec4Calls* calls);
std::uint32_t uni_8c0dcaa8(UniSec4Regs* regs, UniSec4Calls* calls);
std::uint32_t uni_8c0dcb04(UniSec4Regs* regs, UniSec4Calls* calls);
}

namespace tavun {
void call_transcribed_8c0dc6b4(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_transcribed_8c0dcaa8(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_transcribed_8c0dcb04(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
}  // namespace tavun
