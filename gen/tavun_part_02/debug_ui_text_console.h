#pragma once

// The text methods of the debug UI's text console widget.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c02dcd4);  // scroll up r5 lines
TAVUN_DECLARE(fn_8c02dd5e);  // new line
TAVUN_DECLARE(fn_8c02dd80);  // clear
TAVUN_DECLARE(fn_8c02ddba);  // write the text r5
TAVUN_DECLARE(fn_8c02de48);  // write a formatted text: format and values on the stack

}  // namespace orvex::gen
