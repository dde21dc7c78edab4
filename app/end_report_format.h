#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>

// Appends one formatted piece of the end-of-run report; like the report's other pieces it is
// cut at 511 characters.
[[gnu::format(printf, 2, 3)]] inline void report_line(std::string& out, const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    out += buffer;
}
