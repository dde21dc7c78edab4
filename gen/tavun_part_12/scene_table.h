#pragma once

// The scene table routine: the next scene after every scene that hands back to it.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0cdb98);  // r4 task: installs the next scene's routine by the scene ended

}  // namespace orvex::gen
