#pragma once

// The peripheral API's settings by identifier and the input-system words it hands out: the
// latched flash position and port, the flash request, the trigger-scan gate and the handler
// slots of the Maple DMA-end routine.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c03bcda);  // set setting r4 to r5: 0, or -1 for no such identifier
TAVUN_DECLARE(fn_8c03bdcc);  // get setting r4, or -1 for no such identifier
TAVUN_DECLARE(fn_8c03bed4);  // latched position into @r4, @r5
TAVUN_DECLARE(fn_8c03bef8);  // latched port
TAVUN_DECLARE(fn_8c03bf04);  // flash request for port r4
TAVUN_DECLARE(fn_8c03bf20);  // trigger-scan gate = r4
TAVUN_DECLARE(fn_8c03bf30);  // DMA-end handler slot r4 = r5 (slots 0-31)

}  // namespace orvex::gen
