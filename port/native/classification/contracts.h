#pragma once

// CPU contracts of the action classification, the cancel classification, the command gauge check
// and the side resource reader: each rebuilds its guest function's frame, stores (with their
// pcs), calls, registers and cycles. The `_runtime` forms call their callees through the
// runtime, so that installed overrides and the call tracer apply; the others call the native
// contracts of their callees directly. The `_logged` entries run a contract and announce their
// first call.

#include "runtime/ctx.h"

namespace tavun {

void call_team_resource_raw(orvex::sh4::Ctx& ctx, orvex::Memory& mem);          // 0x8c0a5a50
void copy_classification_table(orvex::sh4::Ctx& ctx, orvex::Memory& mem);       // 0x8c0fc658
void resolve_classification_record(orvex::sh4::Ctx& ctx, orvex::Memory& mem);   // 0x8c0bca26
void call_action_classification_isolated(orvex::sh4::Ctx& ctx, orvex::Memory& mem);  // 0x8c0b6388
void call_action_classification_runtime(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_cancel_classification(orvex::sh4::Ctx& ctx, orvex::Memory& mem);     // 0x8c07ee94
void call_cancel_classification_runtime(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_command_resources_available(orvex::sh4::Ctx& ctx, orvex::Memory& mem);  // 0x8c07e94c

void call_command_resources_logged(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_cancel_classification_logged(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_action_classification_logged(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_team_resource_raw_logged(orvex::sh4::Ctx& ctx, orvex::Memory& mem);

}  // namespace tavun
