#pragma once

// The scene stream module's per-frame release of the texture sets (and on request the data) of
// segments the scene has finished with.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0d7dd4);  // release step, once per frame

}  // namespace orvex::gen
