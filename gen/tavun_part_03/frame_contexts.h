#pragma once

// The frame context creation of a render set-up: the two contexts' parameter areas reserved,
// the contexts allocated and laid out, and each TA list pass's TA_ALLOC_CTRL word built.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c045c80);  // r4 = render set-up record; r0 = 0, or the reservation's code

}  // namespace orvex::gen
