#pragma once

// The file queue record step and its three parts: start the head entry's file transfer, follow
// it, end it (queueing it again when the record repeats).

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c04e768);  // start the head entry of record r4
TAVUN_DECLARE(fn_8c04e818);  // follow the head entry's transfer
TAVUN_DECLARE(fn_8c04e8a4);  // end the head entry
TAVUN_DECLARE(fn_8c04e93a);  // record step

}  // namespace orvex::gen
