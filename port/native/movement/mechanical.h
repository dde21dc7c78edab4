#pragma once

// The mechanical transcriptions of the movement batch: timer steps, the command-mark clear, the
// pending mask apply, the cell write and the character class word. Each works on a register record
// with the translated function's frame, stores, registers and cycles, and a native entry per row.

#include "port/native/records.h"
#include "runtime/ctx.h"

extern "C" {
std::uint32_t uni_8c076eac(UniSec4Regs* regs, UniSec4Calls* calls);
std::uint32_t uni_8c076ede(UniSec4Regs* regs, UniSec4Calls* calls);
std::uint32_t uni_8c07cbd8(UniSec4Regs* regs, UniSec4Calls* calls);
std::uint32_t uni_8c09eb60(UniSec4Regs* regs, UniSec4Calls* calls);
std::uint32_t uni_8c0cf610(UniSec4Regs* regs, UniSec4Calls* calls);
std::uint32_t uni_8c0bca26(UniSec4Regs* regs, UniSec4Calls* calls);
}

namespace tavun {
// The batch rows' native entries.
void call_transcribed_8c076eac(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_transcribed_8c076ede(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_transcribed_8c07cbd8(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_transcribed_8c09eb60(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_transcribed_8c0cf610(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_transcribed_8c0bca26(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
}  // namespace tavun
