#pragma once

// Transfers over the G2 bus with the G2 DMA channels suspended and the FIFO drained, and the
// release of a G2 DMA channel record.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c03a45c);  // channel release
TAVUN_DECLARE(fn_8c03a4a0);  // block read
TAVUN_DECLARE(fn_8c03a60c);  // block write

}  // namespace orvex::gen
