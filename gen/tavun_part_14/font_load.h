#pragma once

// The font file load: a task that loads the font through the data loader over frames, then
// publishes it as the font data and raises the text-load flag.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0f20b8);  // start: r4 file name, r5 task list
TAVUN_DECLARE(fn_8c0f2110);  // the task handler: r4 its TaskRecord

}  // namespace orvex::gen
