#pragma once

// Maple DMA control: the stop routine, the end-of-table marker and its locked form, the DMA
// address conversion and the accessors of the driver's per-unit and per-port records.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0503a0);  // stop Maple DMA, restore the register block
TAVUN_DECLARE(fn_8c0504de);  // MapleDeviceRecord of unit r4
TAVUN_DECLARE(fn_8c050510);  // MaplePortRecord of unit r4
TAVUN_DECLARE(fn_8c050532);  // MaplePortEntry of port r4
TAVUN_DECLARE(fn_8c050556);  // unit r4's completed ticket == r5
TAVUN_DECLARE(fn_8c05058a);  // unit r4's change flag
TAVUN_DECLARE(fn_8c0505ac);  // acknowledge unit r4's change flag
TAVUN_DECLARE(fn_8c052564);  // end-of-table marker under the command lock
TAVUN_DECLARE(fn_8c0525b4);  // end-of-table marker
TAVUN_DECLARE(fn_8c052620);  // DMA address of r4

}  // namespace orvex::gen
