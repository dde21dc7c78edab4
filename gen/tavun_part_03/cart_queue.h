#pragma once

// Cart I/O handles and request queue: opens, release, stop request, state query, the reads
// that queue requests, and the service that steps the head request.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c03e69a);  // queue service: one step of the head request
TAVUN_DECLARE(fn_8c03e7a6);  // open by name: r4 = name; handle, -6 or -9
TAVUN_DECLARE(fn_8c03e8c0);  // open extent: r4 = start, r5 = size; handle or -6
TAVUN_DECLARE(fn_8c03e954);  // release: r4 = handle; the cleared record
TAVUN_DECLARE(fn_8c03e984);  // state query: r4 = handle; its status, or -8
TAVUN_DECLARE(fn_8c03ea58);  // read: r4 = handle, r5 = dest, r6 = bytes, r7 = progress word
TAVUN_DECLARE(fn_8c03ec10);  // direct read: as the read, aligned
TAVUN_DECLARE(fn_8c03ed94);  // stop request: r4 = handle; 0 or -8

}  // namespace orvex::gen
