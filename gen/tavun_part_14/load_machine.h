#pragma once

// The asynchronous texture-set load machine: its nine state handlers, run through the handler
// table by the state dispatch, and its reset.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0f3512);  // 1 prepare
TAVUN_DECLARE(fn_8c0f35cc);  // 2 open
TAVUN_DECLARE(fn_8c0f365e);  // 3 start a piece
TAVUN_DECLARE(fn_8c0f3758);  // 4 poll the read
TAVUN_DECLARE(fn_8c0f385c);  // 5 parse the first piece
TAVUN_DECLARE(fn_8c0f38ea);  // 6 in-memory image
TAVUN_DECLARE(fn_8c0f3988);  // 7 texture header
TAVUN_DECLARE(fn_8c0f3a78);  // 8 write a piece
TAVUN_DECLARE(fn_8c0f3b32);  // 9 check the write
TAVUN_DECLARE(fn_8c0f3bf4);  // reset: r0 1, or -1 when ending the file's transfer failed

}  // namespace orvex::gen
