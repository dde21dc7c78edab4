#pragma once

// The projection scales of the view block from the two view sizes.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c025d44);  // fr4 = horizontal view size, fr5 = vertical view size

}  // namespace orvex::gen
