#pragma once

// Starting one memory block's copy into sound RAM: by the processor (mode 0) or by the G2 DMA
// channel (mode 1), with the DMA starts' fault count and transfer log.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c04b598);  // processor copy start (r4 block, r5 sound-RAM offset)
TAVUN_DECLARE(fn_8c04b630);  // DMA start (r4 block, r5 sound-RAM offset)
TAVUN_DECLARE(fn_8c04b7c6);  // count one failed G2 channel call

}  // namespace orvex::gen
