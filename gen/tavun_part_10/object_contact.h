#pragma once

// The contact result step of a projectile or other object: the hits its two contact records
// hold applied once per frame.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0b08a0);  // r4 the object's ActorRecord

}  // namespace orvex::gen
