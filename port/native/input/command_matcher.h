#pragma once

// The input batch's command routines: the button test built from a command sub-record and the
// command matcher over a table of command entries.

#include "port/native/records.h"
#include "runtime/ctx.h"

extern "C" {
std::uint32_t uni_8c07dd9c(UniSec4Regs* regs, UniSec4Calls* calls);
std::uint32_t uni_8c07f724(UniSec4Regs* regs, UniSec4Calls* calls);
}

namespace tavun {
void call_transcribed_8c07dd9c(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_transcribed_8c07f724(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
}  // namespace tavun
