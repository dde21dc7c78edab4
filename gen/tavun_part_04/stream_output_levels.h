#pragma once

// The stream output's volume, pan and output parameters, sent to the parts of its stream and
// stored in the record.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c04d5c0);  // volume setting r5 to every part in use
TAVUN_DECLARE(fn_8c04d65e);  // pan r6 of channel r5
TAVUN_DECLARE(fn_8c04d6bc);  // parameter 0: value r5, level setting r6
TAVUN_DECLARE(fn_8c04d762);  // parameter 1: coarse r5, fine r6
TAVUN_DECLARE(fn_8c04d800);  // parameter 2: level setting r5
TAVUN_DECLARE(fn_8c04d870);  // set parameter kind r5 from r6, r7
TAVUN_DECLARE(fn_8c04d8a8);  // read parameter kind r5 into @r6, @r7

}  // namespace orvex::gen
