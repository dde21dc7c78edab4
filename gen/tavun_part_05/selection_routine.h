#pragma once

// The character-selection routine (the loader task's handler once the loading is done, one
// sel_phase step per frame) and the release of what the loader loaded.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c066f5e);  // r4 = the loader task
TAVUN_DECLARE(fn_8c067658);  // releases the selection images, textures and data

}  // namespace orvex::gen
