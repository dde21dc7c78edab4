#pragma once

// The background plane: the polygon header copy and the dispatchers to the vertex converters,
// the converters of TA vertex types 0 to 16, and the routine beside them that answers 120.

#include "gen/guest.h"

namespace orvex::gen {

// Dispatchers.
TAVUN_DECLARE(fn_8c02a260);  // r4 = header, r5 = type, r6, r7, @r15 = vertices; converter's r0
TAVUN_DECLARE(fn_8c02a4c0);  // header copy from the polygon record r4; r0 = 0
TAVUN_DECLARE(fn_8c02a600);  // r4 = three vertex addresses, r5 = type; converter's r0

// Converters: r4 = header, r5, r6, r7 = vertex records; r0 = 0.
TAVUN_DECLARE(fn_8c02a680);  // 0: untextured, packed colour
TAVUN_DECLARE(fn_8c02a720);  // 1: untextured, float colour
TAVUN_DECLARE(fn_8c02a840);  // 2: untextured, intensity
TAVUN_DECLARE(fn_8c02a8fe);  // 3: textured, packed colour
TAVUN_DECLARE(fn_8c02a998);  // 4: textured, packed colour, 16-bit UV
TAVUN_DECLARE(fn_8c02aa40);  // 5: textured, float colour
TAVUN_DECLARE(fn_8c02abf8);  // 6: textured, float colour, 16-bit UV
TAVUN_DECLARE(fn_8c02ad90);  // 7: textured, intensity
TAVUN_DECLARE(fn_8c02aecc);  // 8: textured, intensity, 16-bit UV
TAVUN_DECLARE(fn_8c02b020);  // 9: as 0, two volumes
TAVUN_DECLARE(fn_8c02b08e);  // 10: as 2, two volumes
TAVUN_DECLARE(fn_8c02b14c);  // 11: as 3, two volumes
TAVUN_DECLARE(fn_8c02b1e6);  // 12: as 4, two volumes
TAVUN_DECLARE(fn_8c02b2a0);  // 13: as 7, two volumes
TAVUN_DECLARE(fn_8c02b3dc);  // 14: as 8, two volumes
TAVUN_DECLARE(fn_8c02b540);  // 15: untextured sprite
TAVUN_DECLARE(fn_8c02b5e8);  // 16: textured sprite
TAVUN_DECLARE(fn_8c02b6a6);  // r0 = 120

}  // namespace orvex::gen
