#pragma once

// The input batch's record routines: the channel of a descriptor, the reset of a channel by mode
// and the reader of a channel's frame history.

#include "port/native/records.h"
#include "runtime/ctx.h"

extern "C" {
std::uint32_t uni_8c07a3e2(UniSec4Regs* regs, UniSec4Calls* calls);
std::uint32_t uni_8c07a210(UniSec4Regs* regs, UniSec4Calls* calls);
std::uint32_t uni_8c07a920(UniSec4Regs* regs, UniSec4Calls* calls);
}

namespace tavun {
void call_transcribed_8c07a3e2(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_transcribed_8c07a210(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_transcribed_8c07a920(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
}  // namespace tavun
