#pragma once

// Render-context check, parameter-area layout, the setters of single context and render
// register values, and two queries of context values. Each routine but the check answers 0xeeee for an address that is not a
// context entry, with nothing changed, and 0 after its work.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(gfx_ctx_valid);         // r0 = 1 when r4 starts a context entry, else 0
TAVUN_DECLARE(fn_8c043f40);           // layout: r5 tile columns, r6 tile rows, r7 passes
TAVUN_DECLARE(fn_8c053278);           // background address into the word at r5
TAVUN_DECLARE(gfx_ctx_set_callback);  // tile order routine r5 (0 refused)
TAVUN_DECLARE(gfx_ctx_set_mode);      // SCALER_CTL interlace, field select when r5 != 0
TAVUN_DECLARE(gfx_ctx_set_low16);     // SCALER_CTL vertical factor of scale index r5
TAVUN_DECLARE(gfx_ctx_set_pair_a);    // FB_X_CLIP from r5, r6
TAVUN_DECLARE(gfx_ctx_set_pair_b);    // FB_Y_CLIP from r5, r6
TAVUN_DECLARE(gfx_ctx_set_low3);      // FB_W_CTRL pixel mode of format code r5
TAVUN_DECLARE(gfx_ctx_set_bit3);      // FB_W_CTRL dither bit from r5
TAVUN_DECLARE(fn_8c0537e0);           // ISP_BACKGND_D from fr4
TAVUN_DECLARE(fn_8c053a20);           // Y_COEFF image and word from r5, r6
TAVUN_DECLARE(fn_8c053220);           // ISP_BACKGND_T skip count of the ISP/TSP word r5
TAVUN_DECLARE(fn_8c043940);           // object-list limit up (r5 != 0) or down by r6
TAVUN_DECLARE(fn_8c042600);           // area and list limits into six words at r5 (0 refused)
TAVUN_DECLARE(fn_8c042680);           // TA_ALLOC_CTRL of pass r5 into @r6, bit 28 cleared

}  // namespace orvex::gen
