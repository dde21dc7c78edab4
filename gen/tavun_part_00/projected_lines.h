#pragma once

// Projected sprite lines: 3D points transformed by XMTRX and projected, then drawn as sprite
// lines into the open sprite-line entry, segments nearer than depth 1 cut at depth 1.

#include "gen/guest.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c014c2c);  // polyline of r5 3D points from r4
TAVUN_DECLARE(fn_8c014c72);  // point pairs of r5 3D points from r4
TAVUN_DECLARE(fn_8c0148f4);  // project r6 points from r4 into r5; r0 = points not in front
TAVUN_DECLARE(fn_8c01496c);  // r5 segments from projected point r4, stride r6, no depth test
TAVUN_DECLARE(fn_8c014a28);  // the segment at r4, cut or dropped by depth
TAVUN_DECLARE(fn_8c014af8);  // the segment at r4 cut at depth 1

}  // namespace orvex::gen
