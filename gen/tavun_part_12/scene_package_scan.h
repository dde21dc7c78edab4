#pragma once

// The scene package scan (pair table of the segments the command list names) and the stream
// index of a scene's stream file, and the look-up of a segment's package record.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0d785a);  // scan: r4 = unpacked package
TAVUN_DECLARE(fn_8c0d787c);  // count pass: r4 = package; r0 = command-list offset
TAVUN_DECLARE(fn_8c0d7990);  // fill pass: r4 = package, r5 = command-list offset
TAVUN_DECLARE(fn_8c0d8460);  // stream index load: r4 = file name; r0 = open file or 0
TAVUN_DECLARE(fn_8c0d8670);  // r4 = segment: r0 = its package record's file name

}  // namespace orvex::gen
