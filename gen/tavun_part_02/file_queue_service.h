#pragma once

// The file queue service walk and the queue-empty callback.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c036428);  // record step of every open record, mask raised
TAVUN_DECLARE(fn_8c0366d2);  // the queue-empty callback, when set

}  // namespace orvex::gen
