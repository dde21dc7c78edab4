#pragma once

// Single fields of the element tables for the scene code: depth ramps and depth reads of the
// sprite and depth records, and an element slot's position, hide word and signal.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c061084);  // depth ramp: r4 = first, r5 = last record, fr4 = start, fr5 = step
TAVUN_DECLARE(fn_8c0610ec);  // fr0 = depth of record r4 of group r5's range
TAVUN_DECLARE(fn_8c061128);  // depth ramp over element r4's range in group r6
TAVUN_DECLARE(fn_8c0611cc);  // fr0 = depth of record r5
TAVUN_DECLARE(fn_8c0611f8);  // hide word of element r4, group r6 = r5
TAVUN_DECLARE(fn_8c0614e8);  // position of element r4, group r7 = (r5, r6)
TAVUN_DECLARE(fn_8c061514);  // r0 = signal of element r4, group r5

}  // namespace orvex::gen
