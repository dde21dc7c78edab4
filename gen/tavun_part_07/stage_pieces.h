#pragma once

// Stage pieces: one task per list-10 item, each queuing its quad every frame.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c085d20);  // creates the piece tasks of the stage, r4 = the stage task
TAVUN_DECLARE(fn_8c08617c);  // piece task handler: queues the quad unless the stage is hidden

}  // namespace orvex::gen
