#pragma once

// Light-gun input: the set-up, the mapping of the latched beam position and of the triggers
// into each gun player's record, and the choice of the gun sampled in each Maple transfer.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0fd484);  // set-up: r4 calibration selector, r5 gun port mask
TAVUN_DECLARE(fn_8c0fd40c);  // sampling colour: r4 colour word
TAVUN_DECLARE(fn_8c0fdb24);  // calibration row: r4 selector; r0 = 0 for 1, else 1
TAVUN_DECLARE(fn_8c0fd5c8);  // calibrate: r4 raw value, r5 raw row, r6 screen row
TAVUN_DECLARE(fn_8c0fd6a4);  // calibrate and range-check; stack: highest, flag address
TAVUN_DECLARE(fn_8c0fd700);  // position mapping, once per frame
TAVUN_DECLARE(fn_8c0fdbdc);  // trigger copy, once per frame
TAVUN_DECLARE(fn_8c0fd8c6);  // selection hook, before each transfer; r0 = 0
TAVUN_DECLARE(fn_8c0fdcd2);  // frame step of the selection

}  // namespace orvex::gen
