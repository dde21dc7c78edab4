#pragma once

// The task heap: a first-fit allocator over an address-ordered, gap-free chain of blocks with
// 8-byte headers, and the merge pass the runner makes once per frame.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c079cd8);  // allocate: r4 bytes; r0 = block + 8, or 0
TAVUN_DECLARE(fn_8c079e08);  // release: r4 = an allocated address, or 0
TAVUN_DECLARE(fn_8c079ed8);  // merge pass

}  // namespace orvex::gen
