#pragma once

// The per-frame animation update with its frame step, and the side freeze that precedes it.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c082616);  // animation update of actor r4 (task r5): start, then frame step
TAVUN_DECLARE(fn_8c082712);  // side freeze of actor r4 (task r5)
TAVUN_DECLARE(fn_8c0829ac);  // frame step of actor r4 (task r5)

}  // namespace orvex::gen
