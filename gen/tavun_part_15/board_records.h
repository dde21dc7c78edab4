#pragma once

// Board records: the board state block in the backup area, the backup flash work records and
// the board control register's bit fields and level step.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c102fe4);  // save the board state block: r4 offset, r5 copy selector
TAVUN_DECLARE(fn_8c1030f0);  // load one copy: r4 offset
TAVUN_DECLARE(fn_8c103212);  // load with fallback to copy 1
TAVUN_DECLARE(fn_8c103298);  // reset the ten fields: r4 the board state record

TAVUN_DECLARE(fn_8c1052bc);  // flash work: prepare
TAVUN_DECLARE(fn_8c1052ea);  // flash work: choose the first valid sector
TAVUN_DECLARE(fn_8c105338);  // flash work: release
TAVUN_DECLARE(fn_8c105354);  // load and verify one sector
TAVUN_DECLARE(fn_8c1053d6);  // signature check
TAVUN_DECLARE(fn_8c105420);  // checksum
TAVUN_DECLARE(fn_8c10547a);  // checksum check

TAVUN_DECLARE(fn_8c1032f4);  // control register write
TAVUN_DECLARE(fn_8c103304);  // control register read
TAVUN_DECLARE(fn_8c103314);  // bits 0-4
TAVUN_DECLARE(fn_8c10334a);  // bit 7
TAVUN_DECLARE(fn_8c103394);  // bit 0
TAVUN_DECLARE(fn_8c103498);  // level setter
TAVUN_DECLARE(fn_8c1033e8);  // level step

}  // namespace orvex::gen
