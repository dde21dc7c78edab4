#pragma once

// RAM arenas: the heap's next-fit allocator over a pool that the caller hands over, with the
// control record as first argument (r4) and an AllocatorTable of its own.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c023584);  // set-up: r4 record, r5 pool start, r6 pool size
TAVUN_DECLARE(fn_8c0235c4);  // table switch: r4 record, r5 table (0 = default); r0 = previous
TAVUN_DECLARE(fn_8c0235d6);  // shutdown entry: nothing
TAVUN_DECLARE(fn_8c0235da);  // statistics: r4 record, r5 -> total free, r6 -> largest
TAVUN_DECLARE(fn_8c02364e);  // allocate entry (slot 0)
TAVUN_DECLARE(fn_8c02365c);  // allocate: r4 record, r5 bytes
TAVUN_DECLARE(fn_8c0236fc);  // release entry (slot 1)
TAVUN_DECLARE(fn_8c023708);  // release: r4 record, r5 payload
TAVUN_DECLARE(fn_8c0237a2);  // resize entry (slot 3)
TAVUN_DECLARE(fn_8c0237b0);  // resize: r4 record, r5 payload, r6 bytes
TAVUN_DECLARE(fn_8c02393e);  // allocate zeroed: r4 record, r5 count, r6 element size

}  // namespace orvex::gen
