#pragma once

// Sound-RAM word and byte writes of the stream and mailbox routines.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c058d0c);  // byte write (r4 offset, r5 value; r0 = 0)
TAVUN_DECLARE(fn_8c05a754);  // word write (r4 offset, r5 value; r0 = 0 or 0x0f010101)

}  // namespace orvex::gen
