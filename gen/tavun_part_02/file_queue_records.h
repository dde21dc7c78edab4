#pragma once

// File queue records: the module's start-up and shutdown, opening, closing, starting and stopping
// a record, queueing files by sector range or by name, and the accessors.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0360c0);  // r0 = the first free record, or 0
TAVUN_DECLARE(fn_8c0360e8);  // open a record over source r4; r0 = it or 0
TAVUN_DECLARE(fn_8c036184);  // close record r4
TAVUN_DECLARE(fn_8c0361dc);  // queue the whole file named r5; r0 = its id or -1
TAVUN_DECLARE(fn_8c03623a);  // queue name r5, open arg r6, first sector r7, count @r15; r0 = id or -1
TAVUN_DECLARE(fn_8c036340);  // start
TAVUN_DECLARE(fn_8c03638a);  // stop
TAVUN_DECLARE(fn_8c0363ec);  // paused = (r5 == 1)
TAVUN_DECLARE(fn_8c036474);  // r0 = state
TAVUN_DECLARE(fn_8c036492);  // r0 = count
TAVUN_DECLARE(fn_8c0364b0);  // r0 = id of the queue's entry r5
TAVUN_DECLARE(fn_8c03650c);  // r0 = address of the name of entry id r5
TAVUN_DECLARE(fn_8c036590);  // r0 = entry_state of entry id r5
TAVUN_DECLARE(fn_8c0365f2);  // r0 = progress of entry id r5
TAVUN_DECLARE(fn_8c036654);  // fill_threshold = r5 (0 to capacity)
TAVUN_DECLARE(fn_8c036692);  // r0 = fill_threshold
TAVUN_DECLARE(fn_8c0366ee);  // repeat = low byte of r5
TAVUN_DECLARE(fn_8c03672c);  // empty (start-up)
TAVUN_DECLARE(fn_8c036730);  // empty (shutdown)
TAVUN_DECLARE(fn_8c036734);  // module start-up (counted)
TAVUN_DECLARE(fn_8c036772);  // module shutdown (counted)

}  // namespace orvex::gen
