#pragma once

// The data-block loader: one transfer of the caller's block, or chunks through the library's
// load record.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c01be14);  // load: r4 block holding the image, r5 kind, r6 area index
TAVUN_DECLARE(fn_8c01bf72);  // single-transfer load: as fn_8c01be14
TAVUN_DECLARE(fn_8c01c058);  // chunk completion: r4 = the load record

}  // namespace orvex::gen
