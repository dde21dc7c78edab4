#pragma once

// The sound server's tick pass.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c01e384);  // one tick pass over the stream table, voices, objects and files

}  // namespace orvex::gen
