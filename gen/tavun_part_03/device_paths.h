#pragma once

// The device layer's operations on a path without a handle: each resolves the device from the
// path and calls one method slot with the file part.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c03d632);  // slot +8 (dev_size_by_name)
TAVUN_DECLARE(fn_8c03d6ca);  // slot +92 (dev_size_by_name_in), r5 passed on
TAVUN_DECLARE(fn_8c03d8e4);  // slot +60
TAVUN_DECLARE(fn_8c03d962);  // slot +64
TAVUN_DECLARE(fn_8c03dcf8);  // slot +80
TAVUN_DECLARE(fn_8c03dd78);  // slot +84
TAVUN_DECLARE(fn_8c03ddf8);  // slot +88

}  // namespace orvex::gen
