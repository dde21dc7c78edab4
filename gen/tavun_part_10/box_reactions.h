#pragma once

// The box reaction handlers of the two reaction tables: r4 the first box's kind, r5 its type,
// r6 the first box's hit parameter (first table) or the second box's type (second table);
// r0 0 lets the pair react, -1 stops it.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0b29e8);  // always -1
TAVUN_DECLARE(fn_8c0b2a0a);  // first table: records the hit parameter's field 0; 0
TAVUN_DECLARE(fn_8c0b2a48);  // first table: 0
TAVUN_DECLARE(fn_8c0b2a6a);  // first table: the entry of a substitute first type
TAVUN_DECLARE(fn_8c0b2b50);
TAVUN_DECLARE(fn_8c0b2b72);  // second table: -1 in the band or with immunity bit 4, else 0
TAVUN_DECLARE(fn_8c0b2bc8);  // immunity bit 3
TAVUN_DECLARE(fn_8c0b2c1c);  // immunity bit 2
TAVUN_DECLARE(fn_8c0b2c70);  // immunity bit 1
TAVUN_DECLARE(fn_8c0b2cc4);  // immunity bit 0
TAVUN_DECLARE(fn_8c0b2d18);  // 0 for first type 111, else -1
TAVUN_DECLARE(fn_8c0b2d4e);  // -1 in the band, else 0
TAVUN_DECLARE(fn_8c0b2d8e);  // second table: the entry of a substitute second type
TAVUN_DECLARE(fn_8c0b2e1c);  // in the band, 0 for a projectile or effect second party; else -1
TAVUN_DECLARE(fn_8c0b2e6e);  // 0 in the band, else -1
TAVUN_DECLARE(fn_8c0b2eae);  // 0 in the band, else -1
TAVUN_DECLARE(fn_8c0b2eee);
TAVUN_DECLARE(fn_8c0b2f10);
TAVUN_DECLARE(fn_8c0b2f32);
TAVUN_DECLARE(fn_8c0b2f54);
TAVUN_DECLARE(fn_8c0b2f76);
TAVUN_DECLARE(fn_8c0b2f98);
TAVUN_DECLARE(fn_8c0b2fba);
TAVUN_DECLARE(fn_8c0b2fdc);
TAVUN_DECLARE(fn_8c0b2ffe);
TAVUN_DECLARE(fn_8c0b3020);
TAVUN_DECLARE(fn_8c0b3042);
TAVUN_DECLARE(fn_8c0b3064);
TAVUN_DECLARE(fn_8c0b3086);
TAVUN_DECLARE(fn_8c0b30ca);
TAVUN_DECLARE(fn_8c0b30ec);
TAVUN_DECLARE(fn_8c0b310e);
TAVUN_DECLARE(fn_8c0b3130);
TAVUN_DECLARE(fn_8c0b3152);
TAVUN_DECLARE(fn_8c0b3174);
TAVUN_DECLARE(fn_8c0b3196);
TAVUN_DECLARE(fn_8c0b31b8);
TAVUN_DECLARE(fn_8c0b31da);
TAVUN_DECLARE(fn_8c0b31fc);
TAVUN_DECLARE(fn_8c0b321e);
TAVUN_DECLARE(fn_8c0b3240);
TAVUN_DECLARE(fn_8c0b3262);
TAVUN_DECLARE(fn_8c0b3284);
TAVUN_DECLARE(fn_8c0b32a6);
TAVUN_DECLARE(fn_8c0b32c8);
TAVUN_DECLARE(fn_8c0b32ea);
TAVUN_DECLARE(fn_8c0b330c);
TAVUN_DECLARE(fn_8c0b332e);
TAVUN_DECLARE(fn_8c0b3350);
TAVUN_DECLARE(fn_8c0b3394);
TAVUN_DECLARE(fn_8c0b33b6);
TAVUN_DECLARE(fn_8c0b33d8);
TAVUN_DECLARE(fn_8c0b33fa);
TAVUN_DECLARE(fn_8c0b341c);
TAVUN_DECLARE(fn_8c0b343e);
TAVUN_DECLARE(fn_8c0b3460);
TAVUN_DECLARE(fn_8c0b3482);
TAVUN_DECLARE(fn_8c0b34a4);
TAVUN_DECLARE(fn_8c0b34c6);
TAVUN_DECLARE(fn_8c0b34e8);
TAVUN_DECLARE(fn_8c0b350a);
TAVUN_DECLARE(fn_8c0b352c);
TAVUN_DECLARE(fn_8c0b354e);
TAVUN_DECLARE(fn_8c0b3570);
TAVUN_DECLARE(fn_8c0b3592);
TAVUN_DECLARE(fn_8c0b35b4);
TAVUN_DECLARE(fn_8c0b35d6);
TAVUN_DECLARE(fn_8c0b35f8);
TAVUN_DECLARE(fn_8c0b361a);
TAVUN_DECLARE(fn_8c0b365e);
TAVUN_DECLARE(fn_8c0b3680);
TAVUN_DECLARE(fn_8c0b36a2);
TAVUN_DECLARE(fn_8c0b36c4);
TAVUN_DECLARE(fn_8c0b36e6);
TAVUN_DECLARE(fn_8c0b3708);
TAVUN_DECLARE(fn_8c0b372a);

}  // namespace orvex::gen
