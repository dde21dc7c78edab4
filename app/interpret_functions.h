#pragma once

#include <string>
#include <utility>
#include <vector>

#include "runtime/ctx.h"

namespace orvex {

// The functions ORVEX_INTERP_FUNCS hands to the interpreter: items "start[:end]" separated by
// commas, read up to the first item that does not begin with a number. A bare start names the
// registered function that starts there, up to its end.
struct InterpretFunctions {
    std::vector<std::pair<u32, u32>> ranges;  // each non-empty: these take effect
    std::vector<std::string> refused;         // one line per item that names no range
};

InterpretFunctions read_interpret_functions(const std::string& text);

}  // namespace orvex
