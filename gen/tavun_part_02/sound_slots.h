#pragma once

// Sound data slots: allocation by kind, free, the music slot release and the parameter reset.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c03298c);  // free (r4 = slot)
TAVUN_DECLARE(fn_8c0329c8);  // allocate (r4 = result word, r5 = kind)
TAVUN_DECLARE(fn_8c032af0);  // release a music slot
TAVUN_DECLARE(fn_8c032d3c);  // reset the three parameter blocks

}  // namespace orvex::gen
