#pragma once

// The sound driver image check, the request pump wrapper, the channel hand-over word's getter
// and setter and the error callback registration.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c04ccdc);  // driver check: eight ARM branch vectors at sound-RAM offset 0
TAVUN_DECLARE(fn_8c04cd64);  // run the request pump, report its result
TAVUN_DECLARE(fn_8c04cd90);  // channel hand-over word into the word at r4
TAVUN_DECLARE(fn_8c04ce08);  // channel hand-over word = r4
TAVUN_DECLARE(fn_8c04ce70);  // error callback = r4

}  // namespace orvex::gen
