#pragma once

// The gauge display task of a fight side and its level-element stop.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0a71bc);  // task routine: r4 = the task, work record GaugeDisplayWork
TAVUN_DECLARE(fn_8c0a76e0);  // r4 side: stops the side's level elements

}  // namespace orvex::gen
