#include "app/interpret_functions.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "runtime/guest_calls.h"

namespace orvex {

namespace {

std::string refusal(const char* format, u32 a, u32 b = 0) {
    char line[128];
    std::snprintf(line, sizeof line, format, a, b);
    return line;
}

}  // namespace

InterpretFunctions read_interpret_functions(const std::string& text) {
    InterpretFunctions result;
    std::stringstream items(text);
    std::string item;
    while (std::getline(items, item, ',')) {
        char* end = nullptr;
        const u32 lo = static_cast<u32>(std::strtoul(item.c_str(), &end, 0));
        if (end == item.c_str()) break;
        if (*end != ':') {
            const u32 hi = sh4::function_end(lo);
            if (hi == 0)
                result.refused.push_back(
                    refusal("ORVEX_INTERP_FUNCS: no translated function starts at 0x%08x", lo));
            else
                result.ranges.emplace_back(lo, hi);
            continue;
        }
        const u32 hi = static_cast<u32>(std::strtoul(end + 1, nullptr, 0));
        if (hi <= lo)
            result.refused.push_back(
                refusal("ORVEX_INTERP_FUNCS: 0x%08x:0x%08x is an empty range", lo, hi));
        else
            result.ranges.emplace_back(lo, hi);
    }
    return result;
}

}  // namespace orvex
