#pragma once

// The vector block's return entries at VBR+0x000 and VBR+0x004 (code the guest copies there).

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c00f400_8c00f400);  // rte
TAVUN_DECLARE(fn_8c00f404_8c00f400);  // hook call, then rte

}  // namespace orvex::gen
