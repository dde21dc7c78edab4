#pragma once

// The stream output's playback control: the request pump, start, stop, the play position and
// the number of channels in use.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c04d3a4);  // request pump
TAVUN_DECLARE(fn_8c04d3c8);  // start
TAVUN_DECLARE(fn_8c04d418);  // stop
TAVUN_DECLARE(fn_8c04d452);  // channels in use = r5, settings sent again
TAVUN_DECLARE(fn_8c04d514);  // r0 = play position of part r5 in samples, or 0

}  // namespace orvex::gen
