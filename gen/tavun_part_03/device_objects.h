#pragma once

// The device layer's remaining operations on an open file (method slots +44 to +100) and the
// query that names the device of an open file.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c03d5f6);  // status (dev_status); 3 on a failure
TAVUN_DECLARE(fn_8c03d822);  // slot +48
TAVUN_DECLARE(fn_8c03d85e);  // slot +52
TAVUN_DECLARE(fn_8c03d884);  // slot +56
TAVUN_DECLARE(fn_8c03dcba);  // slot +76
TAVUN_DECLARE(fn_8c03deb0);  // device name of an open file
TAVUN_DECLARE(fn_8c03df06);  // slot +96
TAVUN_DECLARE(fn_8c03df48);  // slot +100

}  // namespace orvex::gen
