#pragma once

// The clip setter: user clip mode r4 and rectangle r5 (four floats) for the current material,
// the lists in use in the current pass and the clip rectangle words.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c010758);

}  // namespace orvex::gen
