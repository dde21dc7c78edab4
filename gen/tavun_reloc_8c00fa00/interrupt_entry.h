#pragma once

// The interrupt entries at VBR+0x600 and VBR+0x60c (code the guest copies there).

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c00fa00_8c00fa00);  // interrupt entry: branches over the hook sequence
TAVUN_DECLARE(fn_8c00fa0c_8c00fa00);  // hook call, then the interrupt entry

}  // namespace orvex::gen
