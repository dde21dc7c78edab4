#pragma once

// Texture release: references handed back by header, by header index, by entry of the current
// material's texture set, or for a whole set. r0 = 1, or -1 when a header had no source record.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c012850);  // release header r4
TAVUN_DECLARE(fn_8c012f88);  // release header number r4
TAVUN_DECLARE(fn_8c0128a6);  // release entry r4 of the current material's set
TAVUN_DECLARE(fn_8c012928);  // release every resident entry of set r4

}  // namespace orvex::gen
