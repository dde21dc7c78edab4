#pragma once

// The movement batch's fighter action switch: the new action's handler and entry routine, its
// property and class bytes, the gains and the animation change.

#include "port/native/records.h"
#include "runtime/ctx.h"

extern "C" std::uint32_t uni_8c06e3a8(UniSec4Regs* regs, UniSec4Calls* calls);

namespace tavun {
void call_transcribed_8c06e3a8(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
}  // namespace tavun
