#pragma once

// Sound-RAM fill and word read through the kernel's G2-safe block copies.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0328fc);  // fill (r4 = offset, r5 = bytes) with the image's fill word
TAVUN_DECLARE(fn_8c03293c);  // word read (r4 = offset, r5 = destination)

}  // namespace orvex::gen
