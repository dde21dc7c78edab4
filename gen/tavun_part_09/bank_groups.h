#pragma once

// Sound bank groups and sound object sets: the library made to forget or clear the banks of a
// group, and a set of eight sound objects with its two blocks released.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c09f4fc);  // r4 bank group: every bank unregistered
TAVUN_DECLARE(fn_8c09f798);  // r4 bank group: every bank's sound memory cleared
TAVUN_DECLARE(fn_8c09fb52);  // r4 SoundObjectSet released

}  // namespace orvex::gen
