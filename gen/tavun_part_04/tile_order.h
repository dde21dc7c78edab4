#pragma once

// The render contexts' tile order callbacks: a tile's running number to its column and row,
// and the outside flag for tiles beyond the pass state's tile window.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c054520);  // row by row from the top left
TAVUN_DECLARE(fn_8c0545a0);  // column by column from the rightmost column, each downwards

}  // namespace orvex::gen
