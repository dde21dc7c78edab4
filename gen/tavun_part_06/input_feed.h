#pragma once

// Command-input feed writer: one update of a live input record with a word entered by the
// computer opponent.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c07bc1c);  // r4 channel, r5 input word, r6 duration

}  // namespace orvex::gen
