#pragma once

// The frame-buffer part of the display set-up: the parameter set worked out from the display
// mode, packed into the register images, and nine images written to the PVR core.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c04469c);  // nine images to their registers, display off and video blanked; r0 = 1
TAVUN_DECLARE(fn_8c044740);  // the 116-byte parameter record at r15 packed into the images
TAVUN_DECLARE(fn_8c0448e0);  // r4 = pixel-format index, r5 = 0; r0 = 0
TAVUN_DECLARE(fn_8c0451ec);  // r4 = pixel-format index: stored, images computed and written; r0 = 0

}  // namespace orvex::gen
