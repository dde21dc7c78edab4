#pragma once

// Transfer start of a sound memory block into sound RAM, and the DMA completion poll.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c03205c);  // completion poll (acts only at SR.IMASK 15)
TAVUN_DECLARE(fn_8c0320dc);  // start (r4 = handle, r5 = sound-RAM offset)
TAVUN_DECLARE(fn_8c03223a);  // tail jump to the service tick

}  // namespace orvex::gen
