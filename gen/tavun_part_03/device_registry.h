#pragma once

// The device layer's registry: start-up and shut-down, registration, look-up and removal of
// devices, the current device name, the path split and the error report.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c03ceb4);  // hook call: r5 = message, r6 = detail
TAVUN_DECLARE(fn_8c03cecc);  // error report: r4 = message
TAVUN_DECLARE(fn_8c03ceda);  // start-up
TAVUN_DECLARE(fn_8c03cf2a);  // shut-down
TAVUN_DECLARE(fn_8c03cf9e);  // register: r4 = name, r5 = method-table getter
TAVUN_DECLARE(fn_8c03cffe);  // registration step: the getter's table, or 0
TAVUN_DECLARE(fn_8c03d068);  // find: r4 = name; method table or 0
TAVUN_DECLARE(fn_8c03d0d4);  // upper-case in place
TAVUN_DECLARE(fn_8c03d116);  // remove: r4 = name; 0 when freed
TAVUN_DECLARE(fn_8c03d18a);  // set current device: r4 = name
TAVUN_DECLARE(fn_8c03d206);  // name test: r4 = name, r5 = length; 1 or 0
TAVUN_DECLARE(fn_8c03d35a);  // split path: r4 = device part, r5 = file name, r6 = path
TAVUN_DECLARE(fn_8c03d408);  // copy current device name: r4 = destination

}  // namespace orvex::gen
