#pragma once

// Cart I/O handle records: allocation and seek.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c03f3a6);          // allocation: the 0-based index taken, or -6
TAVUN_DECLARE(cart_io_handle_seek);  // r4 = handle, r5 = byte offset, r6 = mode: 0, -8 or -11

}  // namespace orvex::gen
