#pragma once

// A point rotated about a pivot by three angles.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0d130c);  // r4 pivot, r5 point, r6 angle triple, r7 output vector

}  // namespace orvex::gen
