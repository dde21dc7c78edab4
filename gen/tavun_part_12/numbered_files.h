#pragma once

// The size table of the numbered data files and the routines that use it.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c0cbfde);  // builds the size table of the 64 numbered files
TAVUN_DECLARE(fn_8c0cc068);  // r4 file number: r0 its recorded size
TAVUN_DECLARE(fn_8c0cc090);  // r4 file number: r0 a buffer of whole sectors for it
TAVUN_DECLARE(fn_8c0cc0e4);  // r4 TeamSlot: puts a loaded character in when its data would not fit

}  // namespace orvex::gen
