#pragma once

// The TLB-miss entry at VBR+0x400 (code the guest copies there); the machine never raises it.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c00f800_8c00f800);

}  // namespace orvex::gen
