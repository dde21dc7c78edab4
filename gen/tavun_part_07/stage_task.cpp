// The stage task handler and the stage colour overlay.
#include "gen/tavun_part_07/stage_task.h"

#include "gen/records/stage_globals.h"
#include "gen/tavun_part_00/materials.h"
#include "gen/tavun_part_00/vertex_array_strips.h"
#include "gen/tavun_part_07/stage_data.h"
#include "gen/tavun_part_07/stage_shake.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

using namespace stage;

inline constexpr u32 kFlagBackgroundRequest = 0x0001;
inline constexpr u32 kFlagStagePolygons = 0x0008;

// The overlay's values in the program image.
inline constexpr u32 kOverlayColour = 0x8c12a938;  // u32 ARGB
inline constexpr u32 kOverlayDepth = 0x8c087c78;   // f32
inline constexpr u32 kOverlayBottom = 0x8c087c80;  // f32
inline constexpr u32 kOverlayRight = 0x8c087c84;   // f32

// The overlay's frame below the pushed pr: four 16-byte vertices (x, y, z, colour) at +0.
inline constexpr u32 kVertexSize = 16;
inline constexpr u32 kFrame = 4 * kVertexSize;

void overlay_vertex(Fn& f, u32 v, u32 x_bits, u32 y_bits) {
    f.st32(v, x_bits);
    f.st32(v + 4, y_bits);
    f.st32(v + 8, f.ld32(kOverlayDepth));
    f.st32(v + 12, f.ld32(kOverlayColour));
}

}  // namespace

// Each frame: a pending background request is consumed (drawn only while the stage is shown),
// the overlay is drawn while its bit is set, then the shake steps.
TAVUN_FUNCTION(fn_8c0864ca) {
    Fn f(ctx, mem, resume_pc, 0x8c0864ca);
    switch (f.at()) {
    case 0x8c0864ca: goto entry;
    case 0x8c0864da: goto filled;
    case 0x8c0864ee: goto overlaid;
    case 0x8c0864f6: goto shaken;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if ((f.ld16(kFlags) & kFlagBackgroundRequest) == 0) goto overlay;
    if (f.ld16(kFlags) & kFlagStageHidden) goto consumed;
    f.call(0x8c08733c, fn_8c08733c, 0x8c0864da);
filled:
consumed:
    f.st16(kFlags, f.ld16(kFlags) & 0xfffe);
overlay:
    if ((f.ld16(kFlags) & kFlagStagePolygons) == 0) goto shake;
    f.call(0x8c087be8, fn_8c087be8, 0x8c0864ee);
overlaid:
shake:
    f.call(0x8c08709e, fn_8c08709e, 0x8c0864f6);
shaken:
    ctx.pr = f.pop();
    return f.rts();
}

// Blend factors source 5 / destination 11, the rectangle (0, 0)-(R, B) as one strip in mode 1,
// then source 8 / destination 6 (the earlier factors are not restored).
TAVUN_FUNCTION(fn_8c087be8) {
    Fn f(ctx, mem, resume_pc, 0x8c087be8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c087be8: goto entry;
    case 0x8c087bf4: goto source_set;
    case 0x8c087c00: goto destination_set;
    case 0x8c087c3c: goto drawn;
    case 0x8c087c48: goto source_back;
    case 0x8c087c54: goto destination_back;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kFrame;
    r[4] = 0;
    r[5] = 5;
    f.call(0x8c010586, fn_8c010586, 0x8c087bf4);
source_set:
    r[4] = 1;
    r[5] = 11;
    f.call(0x8c010586, fn_8c010586, 0x8c087c00);
destination_set:
    overlay_vertex(f, r[15], 0, 0);
    overlay_vertex(f, r[15] + kVertexSize, 0, f.ld32(kOverlayBottom));
    overlay_vertex(f, r[15] + 2 * kVertexSize, f.ld32(kOverlayRight), 0);
    overlay_vertex(f, r[15] + 3 * kVertexSize, f.ld32(kOverlayRight), f.ld32(kOverlayBottom));
    r[4] = r[15];
    r[5] = 4;
    r[6] = 1;
    f.call(0x8c013554, fn_8c013554, 0x8c087c3c);
drawn:
    r[4] = 0;
    r[5] = 8;
    f.call(0x8c010586, fn_8c010586, 0x8c087c48);
source_back:
    r[4] = 1;
    r[5] = 6;
    f.call(0x8c010586, fn_8c010586, 0x8c087c54);
destination_back:
    r[15] += kFrame;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c0864ca, fn_8c0864ca, 0x8c08651c),
    TAVUN_ROW(0x8c087be8, fn_8c087be8, 0x8c087caa),
};

}  // namespace orvex::gen
