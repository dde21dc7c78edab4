#pragma once

// The game's fixed sound set (a multi-bank file, three single banks and six data blocks in main
// memory), the loads of banks from images in main memory, and the stream load with a report.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c09fa1e);  // reads a stream file whole: r4 name; r0 = report text or 0
TAVUN_DECLARE(fn_8c09fbc8);  // loads the set again through the bank file loaders
TAVUN_DECLARE(fn_8c09fd22);  // releases the six data blocks
TAVUN_DECLARE(fn_8c09fd94);  // multi-bank load from memory: r4 image, r5 size; r0 handle free result
TAVUN_DECLARE(fn_8c09fe0c);  // bank load from memory: r4 image, r5 size, r6 kind, r7 number
TAVUN_DECLARE(fn_8c09fe8c);  // loads the start-up set

}  // namespace orvex::gen
