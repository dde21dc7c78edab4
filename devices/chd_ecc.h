#pragma once

#include "runtime/memory.h"

namespace orvex::gdrom::chd {

// The 12-byte sync pattern that opens every data sector.
extern const u8 kCdSync[12];

// Fills in the P and Q error-correction bytes (offsets 0x81C-0x92F) of a 2352-byte mode 1 sector
// from its header and data. Compressed CD hunks drop sync and ECC when they can be rebuilt so.
void cd_ecc_generate(u8* sector);

}  // namespace orvex::gdrom::chd
