#pragma once

// The stream output table (start-up, shut-down, free-record search) and the stream output's plain
// accessors.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c04ceb0);  // start-up: table cleared, buffer slots numbered
TAVUN_DECLARE(fn_8c04cec6);  // shut-down: table cleared
TAVUN_DECLARE(fn_8c04ced0);  // r0 = the first free record, or 0
TAVUN_DECLARE(fn_8c04d43e);  // r0 = buffer length in samples
TAVUN_DECLARE(fn_8c04d56a);  // rate = r5
TAVUN_DECLARE(fn_8c04d56e);  // r0 = rate
TAVUN_DECLARE(fn_8c04d572);  // bits = r5
TAVUN_DECLARE(fn_8c04d576);  // r0 = bits
TAVUN_DECLARE(fn_8c04d658);  // r0 = volume
TAVUN_DECLARE(fn_8c04d6b0);  // r0 = pan of channel r5
TAVUN_DECLARE(fn_8c04d754);  // @r5, @r6 = parameter 0
TAVUN_DECLARE(fn_8c04d7f2);  // @r5, @r6 = parameter 1
TAVUN_DECLARE(fn_8c04d86a);  // r0 = parameter 2

}  // namespace orvex::gen
