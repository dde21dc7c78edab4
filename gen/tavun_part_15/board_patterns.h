#pragma once

// The display test pictures: a colour-scale chart and a grid chart with rulers.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c103abc);  // colour-scale chart step
TAVUN_DECLARE(fn_8c103cf8);  // grid chart step

}  // namespace orvex::gen
