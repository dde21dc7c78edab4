#pragma once

// The C library's formatted output: the sprintf and vsprintf entry points, the core, the
// integer and floating-point conversions and the output sink.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0fc934);  // sprintf
TAVUN_DECLARE(fn_8c0fca24);  // vsprintf
TAVUN_DECLARE(fn_8c1056d4);  // the formatted-output core
TAVUN_DECLARE(fn_8c105e14);  // integer conversion
TAVUN_DECLARE(fn_8c10601e);  // sink output
TAVUN_DECLARE(fn_8c106076);  // sink finish
TAVUN_DECLARE(fn_8c106086);  // sink error test
TAVUN_DECLARE(fn_8c106f30);  // floating-point conversion

// A bounded string for the core: r4-r7 set so that fn_8c1056d4 writes at most `size` - 1
// characters and the zero byte into `buffer` (the sink's bounded string mode; the guest's own
// sprintf and vsprintf have no bound). The caller pushes the argument cursor as the core's
// first stack word, calls fn_8c1056d4 from its own site and drops the word; r0 = the number of
// characters formatted, as for vsprintf.
inline void bounded_string_args(u32* r, u32 buffer, u32 size, u32 format) {
    r[4] = 2;  // print::sink::kBoundedString
    r[5] = buffer + size - 1;
    r[6] = buffer;
    r[7] = format;
}

}  // namespace orvex::gen

namespace orvex::gen {

TAVUN_DECLARE(fn_8c107968);  // significand search: 17 digits and a decimal exponent
TAVUN_DECLARE(fn_8c107838);  // digit writer, least significant digit first
TAVUN_DECLARE(fn_8c10762e);  // decimal rounder, half up

}  // namespace orvex::gen
