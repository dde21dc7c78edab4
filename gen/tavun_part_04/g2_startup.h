#pragma once

// The G2 DMA transfer driver's start-up: builds G2TransferState and installs the four channel
// completion handlers.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c04f83c);  // G2 DMA driver start-up; r0 = 0

}  // namespace orvex::gen
