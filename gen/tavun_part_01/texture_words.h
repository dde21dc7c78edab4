#pragma once

// The TSP size bits and texture control word of a texture header, and the palettised-format
// test.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c024360);  // size code of a dimension
TAVUN_DECLARE(fn_8c0243b6);  // compose a header's size bits and control word
TAVUN_DECLARE(fn_8c024502);  // 1 for a palettised data format

}  // namespace orvex::gen
