#pragma once

// The frame scheduler run and the node stages it drives: retirement, list submission, render
// start, flip arming, the field-pair run end, and the per-tile callback of tiled renders.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(gfx_frame_node_retire_if_done);  // r4 = node; r0 = 0 retired, 1 not
TAVUN_DECLARE(gfx_frame_node_submit_lists);    // r4 = closed node; r0 = 0
TAVUN_DECLARE(fn_8c0292e0);                    // per-tile callback: r4 = tile record; r0 = tile
TAVUN_DECLARE(gfx_frame_node_start_render);    // r4 = node; r0 = 0 started, 0xeeee refused
TAVUN_DECLARE(gfx_frame_node_arm_vblank);      // r4 = rendered node; r0 = 0
TAVUN_DECLARE(gfx_frame_scheduler_finish);     // r4 = at_vblank, r5 = a render started
TAVUN_DECLARE(gfx_frame_scheduler_run);        // r4 = at_vblank; r0 = 0

}  // namespace orvex::gen
