#pragma once

// SpriteRecord set-up by object class (builder and checked copier) and the quad list drawer.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c093a22);  // builder: r4 descriptor, r5 character, r6 SpriteRecord
TAVUN_DECLARE(fn_8c093e18);  // copier: r4 descriptor, r5 character, r6 destination, r7 source
TAVUN_DECLARE(fn_8c0941bc);  // quad list drawer: r4 records, r5 count, r6/r7 offsets, fr4 depth

}  // namespace orvex::gen
