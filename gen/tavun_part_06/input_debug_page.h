#pragma once

// The developer page showing one live input record: both logs and the record's words.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c07c100);  // r4 channel whose raw record pages the display

}  // namespace orvex::gen
