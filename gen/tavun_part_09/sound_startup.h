#pragma once

// Sound system start-up and shutdown: the library opened with its driver loaded and started,
// the bank-loader records prepared; the message callback.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c09ec24);  // start-up
TAVUN_DECLARE(fn_8c09ecd8);  // shutdown: r0 the library close's result
TAVUN_DECLARE(fn_8c09ecec);  // bank-loader records: r0 = 1
TAVUN_DECLARE(fn_8c09fbb8);  // message callback: ignores its arguments

}  // namespace orvex::gen
