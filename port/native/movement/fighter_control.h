#pragma once

// The movement batch's per-frame fighter control with the two routines it calls that carry
// logic of their own: the out-of-play and counter step and the turn check.

#include "port/native/records.h"
#include "runtime/ctx.h"

extern "C" {
std::uint32_t uni_8c076870(UniSec4Regs* regs, UniSec4Calls* calls);
std::uint32_t uni_8c0773f8(UniSec4Regs* regs, UniSec4Calls* calls);
std::uint32_t uni_8c0a4a78(UniSec4Regs* regs, UniSec4Calls* calls);
}

namespace tavun {
void call_transcribed_8c076870(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_transcribed_8c0773f8(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_transcribed_8c0a4a78(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
}  // namespace tavun
