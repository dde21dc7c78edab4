#pragma once

// The native entries of the action-script opcode handlers: CPU contracts that leave what their
// translated twins leave (the handler frame and its stores, calls, registers and cycles), each
// announcing itself on every call.

#include "runtime/ctx.h"

namespace tavun {
void call_script_a000(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_script_a006(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_script_a009(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_script_a011(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_script_a01e(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_script_a021(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_script_a022(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_script_a02f(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_script_a031(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_script_a033(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_script_a034(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_script_a035(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_script_a03a(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_script_a03f(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_script_a042(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_script_a04d(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_script_a060(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_script_a061(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_script_a075(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_script_a078(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_script_a093(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
// The creation handlers, counted by the translation's fixed rule as their twins are.
void uni_script_a002_cpu(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void uni_script_a003_cpu(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
}  // namespace tavun
