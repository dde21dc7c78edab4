#pragma once

// The initial state of a new fighter's or object's ActorRecord.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c079474);  // r4 actor: every byte of the combat block +0x4a6..+0x4ef = 0
TAVUN_DECLARE(fn_8c07961e);  // r4 descriptor, r5 character, r6 actor: the whole record reset

}  // namespace orvex::gen
