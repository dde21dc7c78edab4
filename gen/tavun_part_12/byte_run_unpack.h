#pragma once

// The byte-run unpacker: literal runs and short back-references behind one control byte each.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0cc5b6);  // r4 destination or 0, r5 packed block: r0 the destination

}  // namespace orvex::gen
