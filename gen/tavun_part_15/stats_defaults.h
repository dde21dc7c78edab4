#pragma once

// Default statistics records: each built in guest RAM and written to both of its images.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c100190);  // default play-time block: r4 block; r0 status of the second write
TAVUN_DECLARE(fn_8c100250);  // default statistics block: r4 block; r0 status of the second write
TAVUN_DECLARE(fn_8c1006fe);  // both defaults; r0 that of the statistics block

}  // namespace orvex::gen
