#pragma once

// The sound request consumer: moves pending ring slots into the packet buffer and sends it.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c04b3d4);  // consumer (r0 = 0 or the code it reported)

}  // namespace orvex::gen
