#pragma once

// Sprite sub-tasks of an element: creation, the set-up of their sequence state and their
// attachment to a sprite and depth record.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0612ac);  // attach: r4 = element, r5 = record, r6 = task, r7 = group; r0 = -1/0
TAVUN_DECLARE(fn_8c061670);  // create: r4 = element, r5 = sequence, r6 = record, r7 = origin mode,
                             // stack +0 = layer, +4 = group
TAVUN_DECLARE(fn_8c061710);  // sequence state r6 of element r4, sequence r5, group r7

}  // namespace orvex::gen
