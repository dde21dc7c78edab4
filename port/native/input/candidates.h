#pragma once

// The input batch's candidate selectors around the command matcher, their dispatcher, the
// partner response check and the small helpers they call.

#include "port/native/records.h"
#include "runtime/ctx.h"

extern "C" {
std::uint32_t uni_8c07ffd8(UniSec4Regs* regs, UniSec4Calls* calls);
std::uint32_t uni_8c080034(UniSec4Regs* regs, UniSec4Calls* calls);
std::uint32_t uni_8c080842(UniSec4Regs* regs, UniSec4Calls* calls);
std::uint32_t uni_8c080a6c(UniSec4Regs* regs, UniSec4Calls* calls);
std::uint32_t uni_8c080cd0(UniSec4Regs* regs, UniSec4Calls* calls);
std::uint32_t uni_8c080d10(UniSec4Regs* regs, UniSec4Calls* calls);
std::uint32_t uni_8c080d84(UniSec4Regs* regs, UniSec4Calls* calls);
std::uint32_t uni_8c080dd0(UniSec4Regs* regs, UniSec4Calls* calls);
std::uint32_t uni_8c080828(UniSec4Regs* regs, UniSec4Calls* calls);
std::uint32_t uni_8c080120(UniSec4Regs* regs, UniSec4Calls* calls);
std::uint32_t uni_8c08026c(UniSec4Regs* regs, UniSec4Calls* calls);
std::uint32_t uni_8c0803d8(UniSec4Regs* regs, UniSec4Calls* calls);
std::uint32_t uni_8c080488(UniSec4Regs* regs, UniSec4Calls* calls);
std::uint32_t uni_8c080534(UniSec4Regs* regs, UniSec4Calls* calls);
std::uint32_t uni_8c0805e0(UniSec4Regs* regs, UniSec4Calls* calls);
std::uint32_t uni_8c080688(UniSec4Regs* regs, UniSec4Calls* calls);
std::uint32_t uni_8c080764(UniSec4Regs* regs, UniSec4Calls* calls);
std::uint32_t uni_8c07914e(UniSec4Regs* regs, UniSec4Calls* calls);
std::uint32_t uni_8c0a3668(UniSec4Regs* regs, UniSec4Calls* calls);
std::uint32_t uni_8c0a36ea(UniSec4Regs* regs, UniSec4Calls* calls);
std::uint32_t uni_8c0a3cac(UniSec4Regs* regs, UniSec4Calls* calls);
}

namespace tavun {
void call_transcribed_8c07ffd8(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_transcribed_8c080034(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_transcribed_8c080842(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_transcribed_8c080a6c(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_transcribed_8c080cd0(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_transcribed_8c080d10(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_transcribed_8c080d84(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_transcribed_8c080dd0(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_transcribed_8c080828(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_transcribed_8c080120(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_transcribed_8c08026c(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_transcribed_8c0803d8(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_transcribed_8c080488(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_transcribed_8c080534(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_transcribed_8c0805e0(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_transcribed_8c080688(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_transcribed_8c080764(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_transcribed_8c07914e(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_transcribed_8c0a3668(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_transcribed_8c0a36ea(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_transcribed_8c0a3cac(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
}  // namespace tavun
