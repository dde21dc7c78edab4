#pragma once

// Fog state: the register images in guest RAM at 0x8c148c40 with their pending bits, written
// to the PVR core at a render start; the start-up reset and the table's transfer descriptor.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c045220);    // zero the table image and the FOG_TABLE registers, 127 down to 0
TAVUN_DECLARE(fn_8c045258);    // start-up reset: the whole image cleared, then the table zeroed
TAVUN_DECLARE(gfx_fog_flush);  // write the pending table, vertex colour, table colour, density
TAVUN_DECLARE(fn_8c045342);    // r4 = descriptor: the whole table image as one PVR-DMA; r0 = 0

}  // namespace orvex::gen
