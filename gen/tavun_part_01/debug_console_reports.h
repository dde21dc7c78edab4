#pragma once

// Debug console commands that report: the command list, a scan of main RAM for marked text
// lines, free memory, the date and time, a halt and a file request.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c02c162);  // command list
TAVUN_DECLARE(fn_8c02c1f8);  // line check of the scan (line address r4, line buffer r5)
TAVUN_DECLARE(fn_8c02c256);  // memory text scan
TAVUN_DECLARE(fn_8c02c314);  // free memory
TAVUN_DECLARE(fn_8c02c6b4);  // file request (argument slot 1)
TAVUN_DECLARE(fn_8c02c6d8);  // date and time
TAVUN_DECLARE(fn_8c02c920);  // halt: never returns

}  // namespace orvex::gen
