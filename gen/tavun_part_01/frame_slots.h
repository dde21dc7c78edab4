#pragma once

// The frame scheduler's small routines and interrupt side: the node scans, the slot queries,
// the render-context slot allocator and claim, the scheduler reset, the vertical-blank and
// end-of-render handlers, the render watchdog and the two TA overflow hooks.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c027bc0);                // TA object-list overflow hook
TAVUN_DECLARE(fn_8c027c00);                // TA parameter overflow hook; phase 8's result
TAVUN_DECLARE(fn_8c027ce0);                // scheduler reset; r0 = 0
TAVUN_DECLARE(fn_8c027ee0);                // r0 = the first free node, or 0
TAVUN_DECLARE(gfx_frame_node_find_head);   // r0 = the head of the frame list, or 0
TAVUN_DECLARE(fn_8c027f60);                // r0 = the tail of the frame list, or 0
TAVUN_DECLARE(fn_8c027f8c);                // r0 = 1 while list-buffer slot r4 is held
TAVUN_DECLARE(gfx_vblank_slot_busy);       // r0 = 1 while framebuffer slot r4 is locked
TAVUN_DECLARE(gfx_slot_arm_mask);          // claims render-context slot r4
TAVUN_DECLARE(gfx_slot_alloc);             // r0 = a free render-context slot, or -1
TAVUN_DECLARE(gfx_render_watchdog);        // closes a render that never ended
TAVUN_DECLARE(gfx_vblank_in_handler);      // graphics event 29; r0 = 0
TAVUN_DECLARE(gfx_end_of_render_handler);  // graphics event 20; r0 = 0

}  // namespace orvex::gen
