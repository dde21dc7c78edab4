#pragma once

// Sound data areas: lookup, release and clear, the checksum step and the load chunk setter.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c01c3f8);  // checksum step: r4 = bytes, r5 = count
TAVUN_DECLARE(fn_8c01c4dc);  // load chunk setter: r4
TAVUN_DECLARE(fn_8c01c8ec);  // area clear: r4 = kind, r5 = index
TAVUN_DECLARE(fn_8c01c938);  // area release: r4 = kind, r5 = index
TAVUN_DECLARE(fn_8c01c968);  // area lookup: r4 kind, r5 index, r6 -> offset, r7 -> size

}  // namespace orvex::gen
