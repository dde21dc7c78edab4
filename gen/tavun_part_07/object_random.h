#pragma once

// Object-script operations: the random spawn, the random signal time, the x direction bit and
// the random setting of an own script variable.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c08c646);  // random spawn of a child with one of two set-ups
TAVUN_DECLARE(fn_8c08c794);  // signal once frame_count reaches a frame drawn on a first pass
TAVUN_DECLARE(fn_8c08c848);  // direction bit 1 set (mode 0) or cleared (mode 1)
TAVUN_DECLARE(fn_8c08c8a0);  // own variable := random amount

}  // namespace orvex::gen
