#pragma once

// Helpers of the fight's input debug displays: one command's input sequence as a row of labels,
// and the clear of a player's input log record.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0ba950);  // r4 column, r5 row, r6 entry, r7 colour mode: the step count
TAVUN_DECLARE(fn_8c0bafbc);  // r4 record number: the input log record cleared

}  // namespace orvex::gen
