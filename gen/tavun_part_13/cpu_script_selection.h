#pragma once

// The computer opponent's choice of its next byte script.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0e44ae);  // r4 fighter: points cpu_script at the chosen script

}  // namespace orvex::gen
