#pragma once

// Palette-effect records of the actors, the palette block's flat rows and colour cycling, the
// palette upload list and the choice of the effect in force.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0cf0d8);  // r4 descriptor: r0 = base palette row
TAVUN_DECLARE(fn_8c0cf110);  // r4 PaletteEffectRecord, r5 base row: reset; r0 = 1
TAVUN_DECLARE(fn_8c0cf610);  // r4 u16 array, r5 index, r6 value: r0 = r4
TAVUN_DECLARE(fn_8c0cf1ca);  // flat rows set up, cycling unpaused; r0 = 1
TAVUN_DECLARE(fn_8c0cf4da);  // colour-cycling step; r0 = 0
TAVUN_DECLARE(fn_8c0cfde6);  // upload list cleared
TAVUN_DECLARE(fn_8c0cfe40);  // r4 first entry, r5 count, r6 source: r0 = 0 appended, else -1
TAVUN_DECLARE(fn_8c0cff44);  // upload list into palette RAM
TAVUN_DECLARE(fn_8c0cf1b8);  // r4 actor: effect in force cleared
TAVUN_DECLARE(fn_8c0cf5ca);  // r4 actor, r5 effect: offered against the effect in force
TAVUN_DECLARE(fn_8c0cf588);  // r4 actor: effect in force chosen from the request cells

}  // namespace orvex::gen
