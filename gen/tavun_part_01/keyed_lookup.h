#pragma once

// Binary searches over tables of fixed-size entries with ascending 32-bit or 16-bit keys, and
// the interpolating look-ups that bracket a float position between two entries.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c025b4e);  // u32 keys: r0 = lower index
TAVUN_DECLARE(fn_8c025b80);  // u32 keys, interpolating (fr4 = position)
TAVUN_DECLARE(fn_8c025c5e);  // u16 keys: r0 = lower index
TAVUN_DECLARE(fn_8c025c94);  // u16 keys, interpolating

}  // namespace orvex::gen
