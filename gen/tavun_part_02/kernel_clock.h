#pragma once

// The calendar clock over the AICA real-time clock: the cached seconds count refreshed at every
// vertical blank, conversions between seconds since 1950 and calendar records, setting the
// hardware clock, day of the week and age of the moon.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c039e40);  // start-up
TAVUN_DECLARE(fn_8c039e6a);  // stop
TAVUN_DECLARE(fn_8c039e78);  // vertical-blank refresh
TAVUN_DECLARE(fn_8c039ea2);  // query into a record
TAVUN_DECLARE(fn_8c039f08);  // set the hardware clock
TAVUN_DECLARE(fn_8c039f66);  // compare two records
TAVUN_DECLARE(fn_8c039f98);  // record -> seconds
TAVUN_DECLARE(fn_8c03a02c);  // seconds -> record
TAVUN_DECLARE(fn_8c03a18e);  // two-read sample
TAVUN_DECLARE(fn_8c03a204);  // confirmed read
TAVUN_DECLARE(fn_8c03a290);  // raw read
TAVUN_DECLARE(fn_8c03a2ec);  // write enable
TAVUN_DECLARE(fn_8c03a314);  // low register
TAVUN_DECLARE(fn_8c03a33a);  // high register
TAVUN_DECLARE(fn_8c03a360);  // day of the week
TAVUN_DECLARE(fn_8c03a3bc);  // age of the moon
TAVUN_DECLARE(fn_8c03a418);  // raw-word trace (off)

}  // namespace orvex::gen
