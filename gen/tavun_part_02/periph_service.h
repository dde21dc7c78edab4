#pragma once

// The per-vertical-blank peripheral service between the Holly interrupts and the Maple driver:
// set-up and start, the vertical-blank, Maple DMA-end and vertical-blank-over handlers, the Maple
// service step, the light gun and the refresh of the 24 peripheral unit records.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c03a984);  // vertical-blank handler
TAVUN_DECLARE(fn_8c03a9e4);  // Maple DMA-end handler
TAVUN_DECLARE(fn_8c03aab6);  // gun-mode transfer
TAVUN_DECLARE(fn_8c03ab7c);  // vertical-blank-over handler
TAVUN_DECLARE(fn_8c03aba2);  // unit record refresh
TAVUN_DECLARE(fn_8c03ac44);  // set-up
TAVUN_DECLARE(fn_8c03ad80);  // start, variant 1
TAVUN_DECLARE(fn_8c03ae10);  // start, variant 2
TAVUN_DECLARE(fn_8c03aea0);  // vertical-blank step
TAVUN_DECLARE(fn_8c03b118);  // light-gun trigger scan
TAVUN_DECLARE(fn_8c03b1f8);  // Maple service step

}  // namespace orvex::gen
