#pragma once

// The C library's substring search, search for a byte of a set, and tokenizer.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c107734);  // strstr
TAVUN_DECLARE(fn_8c107c7c);  // first byte of a string that occurs in a set
TAVUN_DECLARE(fn_8c1077b0);  // strtok

}  // namespace orvex::gen
