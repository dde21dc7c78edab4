// Scroll clamps: signed comparisons, the stage size unsigned; the upper bound is applied last and
// wins, so on a stage smaller than the view the position ends negative.
#include "gen/tavun_part_13/camera_clamps.h"

#include "gen/records/camera.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

template <u32 Self, u32 Position, u32 StageSize, u32 ViewSize>
void scroll_clamp(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (s32(f.ld16(Position)) <= 0) {
        r[1] = 0;
        f.st16(Position, r[1]);
    }
    r[2] = (f.ld16(StageSize) & 0xffff) - ViewSize;
    if (s32(f.ld16(Position)) >= s32(r[2])) f.st16(Position, r[2]);
    return f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c0dbd2c) {
    scroll_clamp<0x8c0dbd2c, camera::kCameraX, camera::kStageWidth, camera::kViewWidth>(ctx, mem, resume_pc);
}

TAVUN_FUNCTION(fn_8c0dbd64) {
    scroll_clamp<0x8c0dbd64, camera::kCameraY, camera::kStageHeight, camera::kViewHeight>(ctx, mem, resume_pc);
}

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0dbd2c, fn_8c0dbd2c, 0x8c0dbd64),
    TAVUN_ROW(0x8c0dbd64, fn_8c0dbd64, 0x8c0dbeb6),
};

}  // namespace orvex::gen
