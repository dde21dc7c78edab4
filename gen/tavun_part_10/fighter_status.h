#pragma once

// The fighter status debug display: a table of 36 values per team fighter of both players,
// drawn by a task of its own while its debug flag is set.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0b94dc);  // the display task started once while the flag is set
TAVUN_DECLARE(fn_8c0b9538);  // r4 column, r5 first row, r6 first line, r7 count: labels
TAVUN_DECLARE(fn_8c0b95a4);  // r4 fighter, r5 column, r6 first row: its 36 values
TAVUN_DECLARE(fn_8c0b9af0);  // r4 the display task: one frame of the table

}  // namespace orvex::gen
