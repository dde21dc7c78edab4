#pragma once

// Entry points of the scene stream module: release of a previous scene, the package read test,
// the start of the segment streaming and the end of a segment read.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0d8de4);  // release what a previous scene left, module reset
TAVUN_DECLARE(fn_8c0d8e0c);  // r0 = 1 when the stream player has read the package
TAVUN_DECLARE(fn_8c0d8e4e);  // stream start once the package is unpacked
TAVUN_DECLARE(fn_8c0d8f68);  // end of a segment read: r4 = segment, r5 = status; r0

}  // namespace orvex::gen
