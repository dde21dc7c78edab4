#pragma once

// The scene stream module's reset and set-up: scene-flag tests, the package look-up, the scene
// arena, the package read and unpack start, the extra-data look-up and the scene number store.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0d77a4);  // r4 = cell of an arena block: free it into the scene arena, clear
TAVUN_DECLARE(fn_8c0d77cc);  // scene flags of r4 & 0x01
TAVUN_DECLARE(fn_8c0d77f6);  // scene flags of r4 & 0x02
TAVUN_DECLARE(fn_8c0d7818);  // scene flags of r4 & 0x04
TAVUN_DECLARE(fn_8c0d7836);  // scene flags of r4 & 0x08
TAVUN_DECLARE(fn_8c0d7a6c);  // module reset
TAVUN_DECLARE(fn_8c0d7b54);  // scene flags of the low byte of r4 & 0x08
TAVUN_DECLARE(fn_8c0d7b76);  // scene set-up: r4 = the root scene task's work record
TAVUN_DECLARE(fn_8c0d7d80);  // r0 = 1 when the package source is set
TAVUN_DECLARE(fn_8c0d7d9c);  // package unpack start
TAVUN_DECLARE(fn_8c0d93ec);  // extra-data look-up: r4 = scene number, r5 = variant
TAVUN_DECLARE(fn_8c0d94fc);  // scene number store: r4

}  // namespace orvex::gen
