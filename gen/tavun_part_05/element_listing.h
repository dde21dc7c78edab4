#pragma once

// The developer listing of the element draw records in use, as lines of screen text.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c066030);  // no arguments: header, then one line per record in use

}  // namespace orvex::gen
