#pragma once

// Return of the data-file cache's selector tables and CharDataRecord rows to the empty state.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0bbde4);  // both selector tables 255, all 19 rows cleared, count 0
TAVUN_DECLARE(fn_8c0bbe64);  // r4 CharDataRecord: every stored field 0

}  // namespace orvex::gen
