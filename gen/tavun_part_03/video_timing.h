#pragma once

// The display node's attach with its default timing routine and table-selector hook, and the
// timing routine: SPG and video output images from a timing record, written to the PVR core.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c044680);  // default table-selector hook: query word +4 = 1
TAVUN_DECLARE(fn_8c044686);  // display node attach (r4 = node); ends in the frame-buffer record reset
TAVUN_DECLARE(fn_8c044f00);  // r4 = timing record; r0 = 1

}  // namespace orvex::gen
