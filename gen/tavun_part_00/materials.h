#pragma once

// Material records: select, defaults, whole-record copy and the TSP field setters of the
// current material (r0 = the TSP word stored).

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c01049c);  // select record r4
TAVUN_DECLARE(fn_8c0104b0);  // defaults into the record at r4
TAVUN_DECLARE(fn_8c01091a);  // copy the record at r5 to the address held at r3
TAVUN_DECLARE(fn_8c010516);  // filter mode
TAVUN_DECLARE(fn_8c010528);  // super-sampling on (1) or off (0)
TAVUN_DECLARE(fn_8c010550);  // UV clamp
TAVUN_DECLARE(fn_8c010586);  // blend factor of side r4
TAVUN_DECLARE(fn_8c010704);  // fog control

}  // namespace orvex::gen
