#pragma once

// Store-queue windows: the UTLB pages that map the store-queue area onto main RAM and the tile
// accelerator, and the conversions between target and window addresses.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c039cd4);            // maps the 25 window pages when MMUCR.AT is set
TAVUN_DECLARE(fn_8c039d82);            // releases their UTLB entries
TAVUN_DECLARE(fn_8c039dc8);            // target address -> window address
TAVUN_DECLARE(gfx_dma_src_translate);  // 0x8c039dea: window address -> DMA source address

}  // namespace orvex::gen
