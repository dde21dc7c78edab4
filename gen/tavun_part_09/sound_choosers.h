#pragma once

// Sound variant choosers: r4 a type-5 sound event, r5 the address of the dispatcher's actor
// value; r0 the concrete event that replaces it, or -1 to drop it.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0a1334);  // random type 2, index 0-2, or dropped
TAVUN_DECLARE(fn_8c0a13b4);  // random type 2, index 3-5, or dropped
TAVUN_DECLARE(fn_8c0a143a);  // type 2, index 42-44 by the chooser's own index
TAVUN_DECLARE(fn_8c0a14a0);  // type 1 by the actor's state flags
TAVUN_DECLARE(fn_8c0a1548);  // type 6 by the chooser's own index and the stage zone
TAVUN_DECLARE(fn_8c0a1602);  // type 6 by the character test and the stage zone
TAVUN_DECLARE(fn_8c0a16aa);  // type 6 by the stage zone (recorded), type 3 for some characters
TAVUN_DECLARE(fn_8c0a17d4);  // type 1, index 48 or 49 by the character test
TAVUN_DECLARE(fn_8c0a1820);  // random type 1, index 1, 3, 5 or 7
TAVUN_DECLARE(fn_8c0a1894);  // random type 1, index 10 or 11
TAVUN_DECLARE(fn_8c0a1904);  // type 1, index 0
TAVUN_DECLARE(fn_8c0a1936);  // type 3, index 2 for the opponent, which becomes the actor

}  // namespace orvex::gen
