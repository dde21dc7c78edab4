#pragma once

// The native entries of the sound request queue: CPU contracts in place of the guest's packet
// transfer, confirm, send and consumer, leaving the registers, stack words, store pcs, interrupt
// mask changes, guest calls and cycles their translated twins leave.

#include "runtime/ctx.h"

namespace tavun {

void call_request_transfer_override(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_request_confirm_override(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_request_send_override(orvex::sh4::Ctx& ctx, orvex::Memory& mem);
void call_request_consumer_override(orvex::sh4::Ctx& ctx, orvex::Memory& mem);

}  // namespace tavun
