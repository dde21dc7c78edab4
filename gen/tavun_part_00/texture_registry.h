#pragma once

// The texture registry: pool set-up and release of everything, the texture status reset, the
// current material's texture set, two record fillers, the texture memory figures and the
// refresh of every header in use.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c01304c);  // pools: headers r4/r5, source records r6/r7
TAVUN_DECLARE(fn_8c013064);  // release every texture
TAVUN_DECLARE(fn_8c013144);  // texture status reset
TAVUN_DECLARE(fn_8c01306a);  // current material's texture set = r4; r0 = 1
TAVUN_DECLARE(fn_8c013074);  // r0 = current material's texture set
TAVUN_DECLARE(fn_8c0129b4);  // record r4: +0 r5, +16 r7, +20 stack word, +4 r6
TAVUN_DECLARE(fn_8c0129c0);  // record r4: +0 r5, +4 r7, +8 r6
TAVUN_DECLARE(fn_8c0130ac);  // r0 = texture memory figure r4 (2: the baseline)
TAVUN_DECLARE(fn_8c0130e8);  // library maintenance, then every header in use composed again

}  // namespace orvex::gen
