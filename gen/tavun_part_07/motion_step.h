#pragma once

// The actor motion step and its motion body.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c084142);  // motion body of actor r4 with facing byte r6
TAVUN_DECLARE(fn_8c0844fc);  // motion step of actor r4 (state r5, facing byte r6)

}  // namespace orvex::gen
