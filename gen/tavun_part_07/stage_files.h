#pragma once

// The stage files loaded and set up within one call: the files, the stage palette and both
// texture sets made resident at once.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c088c24);  // r4 stage number: stage file, stage texture file, common files
TAVUN_DECLARE(fn_8c088c74);  // continuation rows of fn_8c088c24's body, entered at their blocks
TAVUN_DECLARE(fn_8c088d0a);
TAVUN_DECLARE(fn_8c088d0e);
TAVUN_DECLARE(fn_8c088d54);
TAVUN_DECLARE(fn_8c088d84);
TAVUN_DECLARE(fn_8c088dc2);  // both texture sets filled and made resident
TAVUN_DECLARE(fn_8c088fa0);  // the stage palette

}  // namespace orvex::gen
