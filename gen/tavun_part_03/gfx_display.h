#pragma once

// The graphics library's display helpers: the blank switch, the picture position, the
// frame-buffer records and start addresses, mode-dependent counts, and the interrupt table
// setter, mask restore and upload gate.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(gfx_display_update);  // r4 = 1 blanks the picture, other values show it
TAVUN_DECLARE(fn_8c040740);         // picture position: r4, r5 = signed offsets; 0 or 18
TAVUN_DECLARE(fn_8c041760);         // free every frame-buffer record
TAVUN_DECLARE(fn_8c041776);         // take a frame-buffer record: r4 = start address
TAVUN_DECLARE(fn_8c041846);         // record address query: r4 = record, r5 = result word
TAVUN_DECLARE(fn_8c0418c0);         // release a frame-buffer record
TAVUN_DECLARE(gfx_fb_set_sof);      // frame-buffer starts: r4, r5 = records
TAVUN_DECLARE(fn_8c0419c8);         // frame-buffer size: r4 = pixel format
TAVUN_DECLARE(fn_8c042220);         // mode count: r4 = mode, r5 = flag, r6, r7 = result words
TAVUN_DECLARE(fn_8c042380);         // tile counts: r4 = mode, r5, r6 = result words, r7 = doubling
TAVUN_DECLARE(fn_8c040da0);         // set interrupt handler: r4 = event, r5 = routine, r6 = argument
TAVUN_DECLARE(fn_8c041700);         // restore the table's mask level
TAVUN_DECLARE(fn_8c041620);         // upload gate: r4 = allow DMA uploads

}  // namespace orvex::gen
