#pragma once

// A fighter's afterimage task: its start at fight set-up and the controls that find, arm and
// hold its record by the fighter's descriptor.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0b6cec);  // r4 descriptor: the fighter's AfterimageRecord, or 0
TAVUN_DECLARE(fn_8c0b6d3c);  // r4 fighter task, r5 descriptor: the new afterimage task, or 0
TAVUN_DECLARE(fn_8c0b6db0);  // r4 descriptor, r5-r7 and two stack words: settings; 0
TAVUN_DECLARE(fn_8c0b6e26);  // r4 descriptor: hold set; 0

}  // namespace orvex::gen
