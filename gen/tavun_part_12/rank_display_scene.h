#pragma once

// The rank display scene's programs: entries, wait and leave steps, release.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0d9520);  // entry without scene change: r4 = running task
TAVUN_DECLARE(fn_8c0d95bc);  // entry with scene change: r4 = running task
TAVUN_DECLARE(fn_8c0d96a0);  // wait step: r4 = running task
TAVUN_DECLARE(fn_8c0d96c6);  // leave step: r4 = running task
TAVUN_DECLARE(fn_8c0d9bdc);  // release of the scene's blocks and textures

}  // namespace orvex::gen
