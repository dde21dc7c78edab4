#pragma once

// The computer opponent's follow-on scan over the script bytes after the current one, its wait
// operation, and the action runner built on it.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0e6ef0);  // r4 wait offset, r5 fighter: 1 while the wait lasts
TAVUN_DECLARE(fn_8c0e6fd0);  // r4 fighter: class of the action byte found, or -1
TAVUN_DECLARE(fn_8c0e71b0);  // r4 fighter: runs the next action byte's routine, if any
TAVUN_DECLARE(fn_8c0e72ce);  // r4 fighter: code 0-6 of a class-8 byte after the current one

}  // namespace orvex::gen
