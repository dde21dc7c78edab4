#pragma once

// The device layer's walks over every registered device: the two broadcasts, the file count
// and the file listing with the devices' names as labels.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c03d5c4);  // broadcast of slot +0
TAVUN_DECLARE(fn_8c03d750);  // broadcast of slot +12 to the devices a name begins
TAVUN_DECLARE(fn_8c03d9de);  // file count: r4 = name or 0
TAVUN_DECLARE(fn_8c03da30);  // file count of all devices
TAVUN_DECLARE(fn_8c03da6e);  // file count of the first matching device
TAVUN_DECLARE(fn_8c03dadc);  // listing: r4 = name or 0, r5 = buffer, r6 = records
TAVUN_DECLARE(fn_8c03db4a);  // listing of all devices: r4 = buffer, r5 = records
TAVUN_DECLARE(fn_8c03dbb8);  // listing of the first matching device: r4 = name, r5, r6
TAVUN_DECLARE(fn_8c03dc5c);  // labelling: r4 = buffer, r5 = first, r6 = count, r7 = label

}  // namespace orvex::gen
