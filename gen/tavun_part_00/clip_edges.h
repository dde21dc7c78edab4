#pragma once

// The clip edges relative to the screen centre, from the clip rectangle just stored: right,
// left, bottom, top. Shared by the clip setter and the clip reset.

#include "gen/fpu.h"
#include "gen/guest.h"
#include "gen/records/ta_header.h"

namespace orvex::gen {

inline void store_clip_edges(Fn& f) {
    namespace th = ta_header;
    const float cx = fpu::from_bits(f.ld32(th::kViewBlock + th::kViewCentreX));
    const float cy = fpu::from_bits(f.ld32(th::kViewBlock + th::kViewCentreY));
    const u32 from[4] = {8, 0, 12, 4};  // x1, x0, y1, y0
    for (u32 k = 0; k < 4; ++k) {
        const float edge = fpu::from_bits(f.ld32(th::kClipRect + from[k]));
        f.st32(th::kClipEdges + 4 * k, fpu::bits(edge - (k < 2 ? cx : cy)));
    }
}

}  // namespace orvex::gen
