#pragma once

// The device layer's open and close, its handle slots and the forwarding operations of method
// slots +24 to +40 on an open file.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c03d24e);  // open: r4 = path, r5 and r6 for dev_open; handle or 0
TAVUN_DECLARE(fn_8c03d324);  // take slot: a free handle_slot or 0
TAVUN_DECLARE(fn_8c03d352);  // release slot: r4 = handle_slot
TAVUN_DECLARE(fn_8c03d448);  // close: r4 = handle
TAVUN_DECLARE(fn_8c03d47a);  // position
TAVUN_DECLARE(fn_8c03d4b4);  // seek
TAVUN_DECLARE(fn_8c03d4ee);  // asynchronous read
TAVUN_DECLARE(fn_8c03d528);  // slot +36
TAVUN_DECLARE(fn_8c03d562);  // stop

}  // namespace orvex::gen
