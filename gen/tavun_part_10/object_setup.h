#pragma once

// Object record set-up (a fresh effect or projectile record from its owner, or defaults without
// one) and the placement of an object beside its owner.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0b0ccc);  // r4 the object's task, r5 the owner or 0, r6 kind bits
TAVUN_DECLARE(fn_8c0b1370);  // r4 the object, r5 the owner

}  // namespace orvex::gen
