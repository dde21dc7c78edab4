#pragma once

// World-space drawing helpers: each converts its elements to screen coordinates (camera
// subtracted, y mirrored in the view-transformed mode) into a work array on its frame and hands
// that to a drawing primitive.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0932d8);  // textured strip: r4 = TexturedVertex array, r5 = count, r6 = header choice
TAVUN_DECLARE(fn_8c0937f8);  // colour strip: r4 = ColourVertex array, r5 = count, r6 = list choice
TAVUN_DECLARE(fn_8c0934ae);  // line segments: r4 colour, r5 list, r6 LinePoint array, r7 count, fr4 half-width, fr5 z
TAVUN_DECLARE(fn_8c093654);  // polyline, arguments as the segments

}  // namespace orvex::gen
